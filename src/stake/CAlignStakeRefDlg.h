#pragma once

#include "stake/RefLineStake.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>
#include <memory>

class AlignmentTY;
class CEditEx;
class StkManager;

/// Reference-line staking: the point at a station of an alignment where its perpendicular crosses a line
/// beside it (a kerb, a wall), moved square to that line and up. Its buttons step the station and the
/// offset; OK stakes the point, and every stored point journals how it lies to the line. It keeps copies of
/// the alignment and the line, and lasts for the run. What is typed counts once a button or OK takes it
/// over; Cancel keeps nothing of it.
class CAlignStakeRefDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CAlignStakeRefDlg(StkManager& manager);
    ~CAlignStakeRefDlg() override;

    /// Binds an alignment and a reference line; the same alignment again without a line steps on, when
    /// auto-advance is on.
    void SetRefLine(const AlignmentTY* alignment, const std::vector<Coord3>& line);
    [[nodiscard]] const RefLineStake& logic() const { return m_logic; }
    /// The project's alignment of that name has gone: the dialog stakes along it no more, and goes when it is
    /// up.
    void ForgetAlignment(const QString& name);
    /// The centre-line point and the reference-line point at the design station; nothing without a line.
    [[nodiscard]] std::optional<std::pair<Coord3, Coord3>> designPoints() const;
    /// The journal note of a staked point; empty without a line.
    [[nodiscard]] QString BuildRefLineStakeRecord(const Pnt& measured) const;
    /// An alignment and a line are held.
    [[nodiscard]] bool IsReady() const { return m_alignment && !m_line.empty(); }
    /// Where a point lies against the reference line, as the read-out shows it: the station of its foot on
    /// the line, its side and distance from the line, and the height up to the stake point. Nothing when it
    /// cannot be related to the line.
    [[nodiscard]] std::optional<std::array<QString, 3>> FormatStakeValues(const Pnt& measured) const;
    /// The report's lines on the rod: where it stands against the line, how far to go along it, and how
    /// far out or in to the offset.
    [[nodiscard]] QString FormatStakeReport(const Pnt& current, const Pnt& target) const;
    /// "right 1.200m": the side of a distance from the line and its size.
    [[nodiscard]] static QString FormatSideDistance(double value);

protected:
    void OnOK() override;

private:
    /// The fields as typed; they reach the staking only when taken over.
    struct Fields {
        QString station;
        double interval = 0.0;
        double offset = 0.0;
        double offsetStep = 0.0;
        double verticalOffset = 0.0;
    };
    enum class Takes { Offsets, Station };
    /// Shows the staking's values in every field.
    void showLogic();
    /// Takes over what was typed: the station, the offset and the height only with `Takes::Station`, the
    /// intervals always. What is not taken over stays pending for the next take-over. False, with the reason
    /// shown, when the station was refused, or the interval while `intervalCounts`.
    bool commitFields(Takes takes, bool intervalCounts);
    /// A typed station, through the alignment's equations and within the reference line's stations.
    bool setStation(const QString& text);
    void showError(const QString& message);
    void step(bool forward);
    void stepOffset(double by);

    StkManager& m_manager;
    std::unique_ptr<AlignmentTY> m_alignment;
    std::vector<Coord3> m_line;
    RefLineStake m_logic;
    Fields m_fields;
    Fields m_shown; ///< the fields as they were last shown or taken over
    CEditEx* m_stationField = nullptr;
    bool m_autoAdvance = true;
    bool m_stepBackward = false;
};
