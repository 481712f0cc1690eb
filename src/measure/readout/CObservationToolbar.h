#pragma once

#include "measure/readout/ObservationPages.h"
#include "measure/readout/ReadoutValues.h"
#include "ui/controls/CZVToolbar.h"

#include <array>

class CBtn;
class CStaticEx;
class G2LevelCtrl;
struct G2Data;
struct structProfileG2;
struct LiveShot;

/// The read-out strip: the live reading of the connected instrument, three rows of a label and a value a
/// page, with a button to the next page and two for the size of the text. Total-station readings arrive from
/// the driver; GNSS epochs and stake rows are written in by their owners. UI thread only.
class CObservationToolbar : public CZVToolbar {
    Q_OBJECT

public:
    static constexpr int kSmallestFont = 9;
    static constexpr int kLargestFont = 18;

    CObservationToolbar();

    /// Sets up the pages for an instrument kind; see ObservationPages::build.
    void BuildPages(ReadoutKind kind);
    /// A reading; `error` (the level or a fault) replaces the values, `marker` stands before each. Without an
    /// error, an instrument whose last tilt is beyond the profile's level tolerance shows that it is not
    /// level.
    void UpdateFromTotalStation(const Shot& current, const Shot& last, const QString& error = {},
                                const QString& marker = {});
    void UpdateFromGnss(const GnssReadout& epoch);
    /// The tilt page of an epoch: offered while the receiver has a tilt sensor that the profile uses.
    void UpdateTilt(const G2Data& data, bool tiltSensor, bool electronicBubble,
                    const structProfileG2& profile);
    [[nodiscard]] const G2LevelCtrl& tiltDisplay() const { return *m_level; }
    /// While staking, `rowCount` (1 to 4) extra pages of stake deltas follow the readings.
    void ShowStakeRows(bool on, int rowCount = 0);
    /// Ignored unless staking pages are shown.
    void SetStakeRow(int row, const ObservationPages::Texts& labels, const ObservationPages::Texts& values,
                     const ObservationPages::Colours& colours);
    /// The station and offset page can be stepped to while the project has a current alignment.
    void SetAlignmentPageEnabled(bool on);

    void OnNextPage();
    /// -1 smaller, +1 larger, 0 to apply the stored size; kept within kSmallestFont to kLargestFont.
    void ChangeFontSize(int delta);

    [[nodiscard]] const ObservationPages& pages() const { return m_pages; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onShot(const LiveShot& shot);
    [[nodiscard]] static QString notLevelText();
    void followAlignment();
    void ShowPage();
    /// Shrinks a value's text below the chosen size where the strip is too narrow for it.
    void fitValues();

    ObservationPages m_pages;
    std::array<CStaticEx*, 3> m_labels{};
    std::array<CStaticEx*, 3> m_values{};
    QWidget* m_texts;     ///< the labels and values
    G2LevelCtrl* m_level; ///< in place of the texts on the tilt page
    CBtn* m_next;
    CBtn* m_larger;
    CBtn* m_smaller;
    bool m_stakeRowsShown = false;
    bool m_savedObservationState = false;
    bool m_alignmentShown = false;
    int m_fontSize = 11;
};
