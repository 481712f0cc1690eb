#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/landxml/CgPoint.h"
#include "roads/PntList2D.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "stake/StakeDeltas.h"

#include <memory>
#include <optional>
#include <span>

class CStakeBar;
class AlignmentTY;
class CAlignStakeDlg;
class CAlignStakeRefDlg;
class CStakeHgtDlg;
class CStkLineDlg;
class CTapeDlg;
class CStakeListDlg;
class CZVDialog;
class CStkPntDlg;
class CSvPnts;

/// One choice of a list of stake reference methods: its words and its stored number.
struct StakeReferenceChoice {
    TextId text;
    int method;
};

/// The methods that the settings offer with a total station, or with a GNSS receiver.
[[nodiscard]] std::span<const StakeReferenceChoice> stakeReferenceChoices(bool gnss);

/// How the next design point is looked for.
struct NextPointSearch {
    bool nearest = false;
    bool listOnly = false; ///< only the staking list
};

/// The point after `current` in storage order that can be staked, going round to the first: not staked yet,
/// neither staked nor control, and not the occupied point; nothing when there is none. With `listOnly`, the
/// staking list's next point that waits.
[[nodiscard]] const CgPoint* FindNextStakePoint(const CSvPnts& points, const QString& current, bool listOnly,
                                                bool backwards = false);

/// The staking manager: the program's one way into stakeout. It checks instrument and setup, chooses the
/// next design point, opens the stake points dialog and starts the stake strip. Its settings are
/// ProgramSettings::staking; the rest of its state lasts for the run. UI thread only.
class StkManager : public StkManagerBase {
public:
    /// The robotic staking modes of the staking menu.
    enum class RoboticStakeMode {
        NotChosen = 0,
        Ordinary = 1,
        AutoPoints = 2,
        AutoLine = 3,
        Project = 4,
        ProjectGrid = 5
    };

    StkManager();
    ~StkManager() override;
    Q_DISABLE_COPY_MOVE(StkManager)

    [[nodiscard]] static StkManager* find() { return dynamic_cast<StkManager*>(StkManagerBase::find()); }
    [[nodiscard]] static StkManager& instance()
    {
        return dynamic_cast<StkManager&>(StkManagerBase::instance());
    }

    [[nodiscard]] StakingSettings& settings() const;

    // Settings

    /// In the project unit.
    [[nodiscard]] double GetStakeTolerance() const;
    [[nodiscard]] double GetCompassThreshold() const;
    /// The method for the instrument in use: grid north without one.
    [[nodiscard]] StakeReference GetStakeReference() const;
    void SetStakeReference(StakeReference method);
    void SetCutSlope(double slope);
    void SetFillSlope(double slope);
    [[nodiscard]] bool useSurface() const { return m_useSurface; }
    void SetUseSurface(bool on) override { m_useSurface = on; }
    [[nodiscard]] bool IsRoboticStakeMode(RoboticStakeMode mode) const { return m_roboticStakeMode == mode; }
    [[nodiscard]] bool IsRoboticStaking() const override;
    void StoreCurrentPosition() override;
    void SetRoboticStakeMode(RoboticStakeMode mode);
    bool ShowStakingMenu() override;
    bool restakeConfirmed = false;
    /// With no point given, the last design point is staked again.
    bool repeatPoint = false;

    // Choosing points

    /// Whether the point can be staked; `ask` shows why not, or asks before staking a staked one again.
    [[nodiscard]] bool CheckPointStakeable(const Pnt& point, bool ask);
    /// The next point to stake, from `start` (or the occupied point); `current` is the one just staked.
    [[nodiscard]] std::optional<Pnt> SelectNextPoint(const Pnt& start, const Pnt& current,
                                                     const NextPointSearch& search) const;
    /// Where the instrument or the rod is now; nothing while neither gives a position.
    [[nodiscard]] std::optional<Pnt> GetCurrentPosition() const;
    [[nodiscard]] bool CheckInstrumentConnected() const;
    /// The instrument is connected and, for a total station, set up; each check offers its remedy.
    [[nodiscard]] bool CheckReadyToStake() const;

    // Staking

    /// Stakes `point`, or with none the next point. `continuing` says that the last staking just ended.
    bool StakePoint(std::optional<Pnt> point, bool continuing = false);
    void StakePoint(const QString& name) override;
    void StakePosition(const Pnt& position) override;
    void StakeLine(const FigureNodes& nodes, const QString& caption) override;
    /// Opens the stake strip on the point: what the stake points dialog's OK does. `offsetFrom` names a
    /// point that lies off its design point: the design point and the offset.
    bool StartPointStaking(const Pnt& point, const QString& offsetFrom = {});
    [[nodiscard]] QString targetName() const override;
    [[nodiscard]] std::optional<Shot> lastStakeShot() const override;
    [[nodiscard]] CStakeBar* stakeBar() const;
    /// The last design point of the strip; empty before the first.
    [[nodiscard]] const Pnt& lastDesignPoint() const { return m_lastDesign; }
    void setLastDesignPoint(const Pnt& point) { m_lastDesign = point; }

    StakedPoint PrepareStakedPoint(Pnt& point) override;
    void JournalStakeRecords(const Pnt& point) override;
    void StakedPointStored(const Pnt& point) override;
    void ApplyStakeSettings() override;
    /// The dialogs keep copies of alignments, so nothing points at the one deleted; they forget it by name,
    /// so that it is not staked after it was deleted.
    void ForgetAlignment(const AlignmentTY* alignment) override;
    /// The line chosen to stake along belongs to its project: the next one starts with none.
    void ForgetProject() override;

    /// The stake points dialog, made on first use.
    [[nodiscard]] CStkPntDlg& pointDialog();
    [[nodiscard]] bool HasPointOffsets() const;
    /// Stakes along an alignment of the project: the named one, or the current one, the only one, or the one
    /// the user chooses. With `reset` the alignment staking dialog starts afresh on it.
    void StakeAlignment(const QString& name = {}, bool reset = false);
    /// The reference-line dialog, once it was made.
    [[nodiscard]] CAlignStakeRefDlg* refLineDialog() const { return m_refLineDialog.get(); }
    /// The alignment staking dialog, once it was made.
    [[nodiscard]] CAlignStakeDlg* alignmentDialog() const { return m_alignDialog.get(); }
    /// The stake line dialog, made on first use; from the menu only once instrument and setup are ready.
    bool ShowLineDialog(bool checkInstrument = true);
    /// Stakes the line tapped on the map: the project figure of that number or, with 0, `line` shown by
    /// `caption`. An instrument that locates the prism itself stakes the node `tapped` instead.
    bool StakeTappedLine(int figure, const FigureNodes& line, const QString& caption,
                         const std::optional<Pnt>& tapped);
    /// Opens the stake strip along a line: on the point at a station and offset, or with none on the line
    /// itself.
    /// Slope staking from a hinge of the alignment; see `CStakeBar::StakeSlope`.
    /// `referenceOffset` is how far beyond the hinge the stake stands; alignment staking's horizontal offset.
    /// `section` is the design section at the station, which the strip can show.
    bool StartSlopeStaking(const AlignmentTY& alignment, Coord3 hinge, double station, double hingeOffset,
                           double centreElevation, double referenceOffset = 0.0,
                           std::vector<PntList2D> section = {});
    /// As StartLineStaking, from the alignment staking dialog, which comes back when the staking ends.
    bool StartAlignmentStaking(const AlignmentTY& alignment, const std::optional<Coord3>& point,
                               double station, double offset, std::vector<PntList2D> section = {});
    /// After a staking along a line ended: the dialog it came from comes back.
    void ResumeLineStaking();
    bool StartLineStaking(const AlignmentTY& alignment, const std::optional<Coord3>& point, double station,
                          double offset, CAlignStakeRefDlg* refLine = nullptr);
    /// Reference-line staking: binds the alignment and the line, or with none goes on with those held, and
    /// shows its dialog.
    void ShowAlignStakeRef(const AlignmentTY* alignment, const std::vector<Coord3>& line = {});
    [[nodiscard]] std::optional<std::array<QString, 3>> refLineStakeValues(const Pnt& point) const override;
    /// The tape staking dialog, made on first use.
    void ShowTapeStaking();
    /// Stakes the project's surface: cut and fill to it anywhere.
    bool StakeSurface();
    /// The stake elevation dialog, made on first use.
    void ShowStakeElevation();
    /// Opens the stake strip on a design elevation.
    bool StartElevationStaking(double elevation);
    /// Shows the staking list, made on first use, with `name` selected. Closed, it shows `owner` again, or
    /// without one goes back to the menu.
    void ShowStakeList(const QString& name = {}, CZVDialog* owner = nullptr);

private:
    [[nodiscard]] std::optional<Pnt> chooseFromDatabase() const;
    [[nodiscard]] std::optional<Pnt> nextWhenNoneGiven(bool continuing);

    std::unique_ptr<CStkPntDlg> m_pointDialog;
    std::unique_ptr<CStakeListDlg> m_listDialog;
    std::unique_ptr<CStakeHgtDlg> m_elevationDialog;
    std::unique_ptr<CTapeDlg> m_tapeDialog;
    std::unique_ptr<CStkLineDlg> m_lineDialog;
    std::unique_ptr<CAlignStakeRefDlg> m_refLineDialog;
    std::unique_ptr<CAlignStakeDlg> m_alignDialog;
    bool m_resumeAlignment = false; ///< the last staking along a line came from alignment staking
    RoboticStakeMode m_roboticStakeMode = RoboticStakeMode::NotChosen;
    bool m_useSurface = false;
    Pnt m_lastDesign;
};
