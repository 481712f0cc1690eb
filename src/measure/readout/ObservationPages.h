#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

/// Which set of pages the read-out shows.
enum class ReadoutKind {
    None = 0,
    TotalStation = 1,
    TotalStationStaking = 2,
    Gnss = 3,
    GnssStaking = 4,
};

/// What a page shows, by group and number.
enum class PageGroup { Reading = 1, Optional = 2, StakeRow = 3 };

/// The page numbers. Those of the readings depend on the instrument kind; see ObservationPages::build.
namespace ReadoutPage {
inline constexpr int Angles = 1;          ///< total station: HA, ZA, SD; GNSS: latitude, longitude, height
inline constexpr int Distances = 2;       ///< total station: HA, HD, VD; GNSS: grid coordinates
inline constexpr int Coordinates = 3;     ///< total station: grid coordinates; GNSS: precisions
inline constexpr int Motion = 4;          ///< GNSS: speed, heading, time
inline constexpr int FirstStakeRow = 7;   ///< to 10
inline constexpr int AlignmentPlace = 11; ///< on the current alignment
inline constexpr int Tilt = 12;           ///< GNSS: the tilt display in place of the texts
} // namespace ReadoutPage

/// One page of the read-out: three rows of a label and a value.
struct ObservationPage {
    PageGroup group = PageGroup::Reading;
    int id = 0;
    bool enabled = true; ///< only enabled pages are stepped to
    std::array<QString, 3> labels;
    std::array<QString, 3> values;
    std::array<QColor, 3> colours{Qt::black, Qt::black, Qt::black};
};

/// The pages of the read-out, in the order they are stepped through, and the one shown. UI thread only.
class ObservationPages {
public:
    using Texts = std::array<QString, 3>;
    using Colours = std::array<QColor, 3>;

    /// Sets up the pages of `kind`. Between a kind and its staking form the pages and their contents stay;
    /// otherwise they are made anew. Stake rows are always removed. `None` changes no pages.
    void build(ReadoutKind kind);
    [[nodiscard]] ReadoutKind kind() const { return m_kind; }
    /// Labels the grid page in the project's coordinate order, which its values follow at every reading.
    void followCoordinateOrder();

    /// Appends a page unless one of that group and id exists.
    void AddPage(PageGroup group, int id, bool enabled, const Texts& labels = {});
    void SetPageLabels(PageGroup group, int id, const Texts& labels);
    void SetPageValues(PageGroup group, int id, const Texts& values, const Colours& colours);
    void SetPageEnabled(PageGroup group, int id, bool enabled);
    [[nodiscard]] std::optional<int> FindPage(PageGroup group, int id) const;
    void RemoveStakeRowPages();

    [[nodiscard]] const std::vector<ObservationPage>& pages() const { return m_pages; }
    [[nodiscard]] const ObservationPage* current() const;
    [[nodiscard]] int currentIndex() const { return m_current; }
    /// Makes the page of that group and id current, if there is one.
    void setCurrent(PageGroup group, int id);
    /// Steps to the next enabled page, wrapping at the end; stays after two wraps without one.
    void next();

private:
    ObservationPage* find(PageGroup group, int id);

    std::vector<ObservationPage> m_pages;
    int m_current = 0;
    ReadoutKind m_kind = ReadoutKind::None;
};
