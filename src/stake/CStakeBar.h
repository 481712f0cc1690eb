#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "platform/geometry/SlopeStake.h"
#include "platform/geometry/StationOffset.h"
#include "roads/PntList2D.h"
#include "services/CTYBaseApp.h"
#include "services/StkManagerBase.h"
#include "stake/AlignmentDeltas.h"
#include "stake/StakeDeltas.h"
#include "ui/controls/CZVToolbar.h"

#include <array>
#include <optional>
#include <vector>

class AlignmentTY;
class CAlignSectionView;
class CAlignStakeRefDlg;
class CBtn;
class CComboEx;
class CStakeViewDlg;
class CStaticEx;
class QTimer;
struct G2Data;
struct MapPosition;

/// One row of the stake read-out: the word that says where to go, and how far.
struct StakeRow {
    QString caption;
    QString value;
    /// Within the tolerance: drawn green; outside: red; nothing: plain.
    std::optional<bool> within;
};

/// The stake strip: while a design point is staked, it turns every position of the rod or the prism into
/// the deltas that lead to the design, shows them, and stores the staked point. It lies under the map,
/// beside the instrument strip, whose Measure updates the deltas in the staking mode and whose Store stores.
class CStakeBar : public CZVToolbar {
    Q_OBJECT

public:
    CStakeBar();
    ~CStakeBar() override;

    /// Starts staking a point. False when it was refused or the instrument could not turn.
    /// `offsetFrom` names a target that lies off its design point, which the target then has no name of.
    bool StakePoint(const Pnt& target, const QString& offsetFrom = {});
    /// Starts staking along a line: the point at a station and offset of it, or with none the line itself,
    /// with the rod's station and offset shown live. The alignment is the caller's and outlives the staking.
    /// With `refLine`, the point was found against a reference line, which each stored point's note relates
    /// to.
    bool StakeLine(const AlignmentTY& alignment, const std::optional<Pnt>& point, double station,
                   double offset, CAlignStakeRefDlg* refLine = nullptr);
    /// Starts slope staking: the side slope that leaves the road at `hinge`, `hingeOffset` from the centre
    /// line at `station`, is followed to where it meets the ground. The catch point moves with the rod; the
    /// cut and fill slopes are the staking settings'. `centreElevation` is the centre line's design
    /// elevation.
    bool StakeSlope(const AlignmentTY& alignment, const Pnt& hinge, double station, double hingeOffset,
                    double centreElevation, double referenceOffset = 0.0);
    /// What the rows show; the values are those of the settings.
    enum class DeltaOption {
        TurnAngle = 1,
        AlongAcross = 2,
        DirectionDistance = 4,
        StationOffset = 8,
        Moves = 16
    };
    /// The options the present staking offers, in the chooser's order.
    [[nodiscard]] std::vector<DeltaOption> deltaOptions() const;
    [[nodiscard]] DeltaOption deltaOption() const { return m_deltaOption; }
    /// Chooses what the rows show; an option the staking does not offer is refused.
    bool setDeltaOption(DeltaOption option);
    /// Shows or hides the guidance picture over the map.
    void ShowGuidance(bool show);
    /// How the strip guides: its rows only, or with the compass, the deltas or the turn over the map.
    enum class DisplayMode { Rows = 0, Compass = 1, Deltas = 2, Turn = 3 };
    /// Applies a display mode and gives the one before.
    DisplayMode SetStakeView(DisplayMode mode);
    /// The chooser of the display mode.
    void OnMethodMenu();
    /// The design section at the station of the next staking along a road, which the section button shows;
    /// empty for none. It holds until the staking ends.
    void SetSection(std::vector<PntList2D> lines) { m_sectionLines = std::move(lines); }
    /// Shows or hides the section at the station below the map, with the rod and, while slope staking,
    /// the slopes from the catch point.
    void ShowSectionView(bool show);
    /// The section picture, once it was shown.
    [[nodiscard]] const CAlignSectionView* sectionView() const { return m_sectionView; }
    /// Zooms the map onto the rod and the design point, or onto the tolerance round the point when the rod
    /// is within it.
    void OnZoomToTarget();
    /// Whether the point being staked lies within the map as it is shown; true when that cannot be told.
    [[nodiscard]] bool targetOnMap();
    /// The guidance picture, once it was shown.
    [[nodiscard]] CStakeViewDlg* guidance() const { return m_guidance; }
    /// Whether the guidance picture is up; the instrument's readings are kept coming while it is.
    [[nodiscard]] bool guidanceShown() const;
    [[nodiscard]] bool isSlopeStaking() const { return m_kind == Kind::Slope; }
    /// The slope followed while slope staking.
    [[nodiscard]] const SlopeStake& slope() const { return m_slope; }
    /// Starts staking the project's surface: the cut or fill to it wherever the rod stands.
    void StakeSurface(const QString& surfaceName);
    /// Starts staking a design elevation anywhere: only cut and fill count.
    void StakeElevation(double elevation);
    [[nodiscard]] bool isElevationStaking() const { return heightOnly(); }
    /// Leaves the staking; unless `silent`, point staking goes on with the next point.
    void ExitStaking(bool silent);
    [[nodiscard]] bool isStaking() const { return m_staking; }
    /// The alignment staked along, which belongs to the dialog that started the staking; null for none.
    [[nodiscard]] const AlignmentTY* alignment() const { return m_alignment; }

    /// The central computation, for every position of the instrument; an undefined one counts as lost.
    void UpdateStakePosition(Coord3 position, double speed = 0.0, double heading = 0.0);

    /// Stores the staked point: with a total station where the last staking shot of this staking found the
    /// prism, with a receiver through its measure dialog.
    void StoreCurrentPosition();
    /// The store steps of a GNSS staked point before its dialog stores or records it: the surveyor's choice,
    /// and for a point to store its staked name.
    StkManagerBase::StakedPoint PrepareStakedPoint(Pnt& point);
    /// The GNSS measure dialog is about to journal a staked point: the stake records that its record closes.
    void JournalStakeRecords(const Pnt& staked);
    /// The staked point was stored and journalled: the design point's mark and what comes next.
    void AfterPointStored(const Pnt& stored);
    void ApplyStakeSettings();

    [[nodiscard]] const Pnt& targetPnt() const { return m_target; }
    [[nodiscard]] const Pnt& currentPnt() const { return m_current; }
    [[nodiscard]] const StakeDeltas& deltas() const { return m_deltas; }
    /// Where the reference direction meets the line, while a whole line is staked.
    [[nodiscard]] const AlignmentStakeDeltas& lineDeltas() const { return m_lineDeltas; }
    /// Where the map's guidance leads the rod while staking along an alignment: the centre line at the rod's
    /// station and, for the whole line led along the reference direction, the crossings with it.
    struct RoadGuidance {
        Coord2 alignmentPnt;
        std::vector<Coord2> crossings;
    };
    [[nodiscard]] RoadGuidance roadGuidance() const;
    [[nodiscard]] double cutFill() const { return m_cutFill; }
    /// The face-one reading that aims the instrument at the design point.
    [[nodiscard]] const Shot& stakeShot() const { return m_stakeShot; }
    /// The rows as shown: along, across, cut or fill.
    [[nodiscard]] const std::array<StakeRow, 3>& readout() const { return m_rows; }
    [[nodiscard]] QString titleText() const;
    /// The sound of the last crossing of the tolerance; nothing before the first.
    [[nodiscard]] std::optional<AppSound> lastSound() const { return m_lastSound; }
    /// No position arrives: the link stalled or the fix was lost.
    [[nodiscard]] bool isStale() const { return m_stale; }
    /// Whether a staked point may be stored now: a position, and in the robot's own staking modes both
    /// deltas within the tolerance.
    [[nodiscard]] bool storeAllowed() const;

    /// What the report button shows: the staking, the design point, how the instrument aims at it, and
    /// where the rod is on the alignment.
    [[nodiscard]] QString reportText() const;
    /// The results shown before a staked point is stored.
    [[nodiscard]] QString resultsText(const Pnt& staked, double distance, bool outside) const;

    void OnCancel() override;

private:
    void connectPositions();
    /// Takes the position the instrument already has, or none, when a staking starts.
    void takeCurrentPosition();
    void onEpoch(const G2Data& data, bool newPosition);
    void onTsPosition(const MapPosition& position);
    void checkStale();
    /// Turns the map to a reference direction, once it has turned far enough from the last.
    void turnMap(double azimuth);
    /// The reference of the method in use at a position; along the alignment only while staking one.
    [[nodiscard]] StakeFrame frame(Coord2 position = {}) const;
    void followLine(Coord3 position);
    void computeStakeShot();
    [[nodiscard]] bool TurnToTarget();
    void formatRows()
    {
        m_rows = FormatStakeDeltas(m_deltaOption);
        nameAlongAcross();
    }
    void RefreshDisplay();
    void sound();
    /// The "staking" sketch: the design point, its tolerance circle (filled within it) and the reference.
    void DrawStakingLine(bool clearOnly);
    /// Draws the staked alignment into its own sketch, once when staking along it starts.
    void DrawAlignmentGeometry();
    /// Point staking more than ten times the tolerance from the point: the sketch leads the rod to it.
    [[nodiscard]] bool guidesToTarget() const;
    void UpdateTitle();

    enum class StoreChoice { Store, RecordOnly, Nothing };
    [[nodiscard]] StoreChoice BuildStakeReport(const Pnt& staked);
    [[nodiscard]] QString lineResultsText(const Pnt& staked) const;
    [[nodiscard]] QString alignmentSummary() const;
    [[nodiscard]] QString selectedAlignmentBlock(const Pnt& point) const;
    void NextStakeId(Pnt& point) const;
    void FillStakeResults(const Pnt& staked, const std::optional<Pnt>& stored, const Shot* shot);
    void markDesignStaked();
    /// After a slope stake with a reference offset: offers the stake that far beyond it. True when that
    /// staking started.
    bool OfferOffsetStake(const Pnt& stored);
    bool StoreStakedPoint(Pnt position, const Shot* shot);
    void OnStakeReport();
    void OnNextPointMenu();
    /// The next design point picked on the map.
    void PickNextPoint();
    void OnStakeSettings();

    enum class Kind { Point, Elevation, Surface, PointOnLine, Line, Slope };
    [[nodiscard]] bool heightOnly() const { return m_kind == Kind::Elevation || m_kind == Kind::Surface; }
    using StakeRows = std::array<StakeRow, 3>;
    /// The rows of one delta option for the last position.
    [[nodiscard]] StakeRows FormatStakeDeltas(DeltaOption option) const;
    void formatLineRows(StakeRows& rows, DeltaOption option, double tolerance) const;
    /// Options 8 and 16 of a whole line: the rod's station, and its offset or the way back to the line.
    void formatWholeLineRows(StakeRows& rows, DeltaOption option, double tolerance) const;
    void formatOptionRows(StakeRows& rows, DeltaOption option, double tolerance) const;
    void fillDeltaOptions();
    /// The along-and-across choice named by the words its rows show.
    void nameAlongAcross();
    void updateGuidance(double speed, double heading);
    /// What is still to turn to the design point, by hand; undefined for a robot or without a reading.
    [[nodiscard]] double guidanceTurnAngle() const;
    /// Where a point lies along the staked alignment, where it has several feet the one by the design
    /// station; nothing off the alignment or without one.
    [[nodiscard]] std::optional<StationOffset> alongAlignment(const Pnt& point) const;
    /// Where the rod stands on the road, as the strip and its report say: nothing before its start or past
    /// its end, where the lines at its ends would reach only by being drawn on.
    [[nodiscard]] std::optional<StationOffset> rodOnRoad(const Pnt& rod) const;
    /// Staking along a road or a line, the rod stands before its start or past its end.
    [[nodiscard]] bool rodOffRoad() const;
    /// Red for a station before the start of the staked road or past its end, green on it.
    [[nodiscard]] bool stationOnRoad(double station) const;
    void journalStationOffset(const Pnt& staked);
    /// The stake records of a point stored against a whole line, as for a station and offset: its design is
    /// the line's point at its own station.
    void journalWholeLine(const Pnt& staked);
    /// The design of a whole line for a point: the line's point at the point's station, at the line's
    /// elevation there, or the surface's where cut and fill go to it. Nothing off the line.
    [[nodiscard]] std::optional<Pnt> lineDesignAt(Coord3 point) const;
    /// Cut and fill are taken to the project's surface, which gives the design elevation.
    [[nodiscard]] bool cutToSurface() const;
    /// The design that a staked point is compared with: the target, at the surface's elevation under the
    /// point itself where cut and fill go to the surface, not under the rod's last position.
    [[nodiscard]] Pnt designFor(const Pnt& staked) const;
    void start(const Pnt& target, Kind kind);
    void formatElevationRows(StakeRows& rows, double tolerance) const;
    void followSlope(Coord3 position);
    /// The rod's cut (positive) or fill for a position: to the project's surface where it is used, which
    /// becomes the design elevation; `lineElevation` is the line's under the rod while staking a whole line.
    [[nodiscard]] double ComputeCutFill(Coord3 position, double lineElevation = kUndefined);
    void journalSlope(const Pnt& staked);
    [[nodiscard]] QString slopeResultsText(const Pnt& staked) const;

    Kind m_kind = Kind::Point;
    const AlignmentTY* m_alignment = nullptr; ///< while staking along a line
    CAlignStakeRefDlg* m_refLine = nullptr;   ///< the manager's, which lasts for the run
    double m_station = kUndefined;            ///< of the design point on the line, or of the rod
    double m_offset = kUndefined;
    DeltaOption m_deltaOption = DeltaOption::AlongAcross;
    SlopeStake m_slope;                    ///< while slope staking
    double m_centreElevation = kUndefined; ///< of the road at the slope's station
    double m_referenceOffset = 0.0;        ///< of the stake beyond the hinge, journalled with the slope
    Coord3 m_sketchAt;                     ///< the design point as the sketch shows it
    AlignmentStakeDeltas m_lineDeltas;     ///< while staking a whole line
    Coord2 m_reference;                    ///< of the reference direction while staking a whole line
    StakeReference m_lineMethod = StakeReference::GridNorth; ///< the method that found it
    Pnt m_target;
    QString m_offsetFrom; ///< a point staked off its design point: that point and the offset
    /// How the target is named: by its name, or by the design point it lies off.
    [[nodiscard]] const QString& targetLabel() const
    {
        return m_target.name.isEmpty() ? m_offsetFrom : m_target.name;
    }
    Pnt m_current;
    StakeDeltas m_deltas;
    double m_cutFill = kUndefined;
    double m_mapAzimuth = kUndefined;
    Shot m_stakeShot;
    Shot m_lastShot;
    bool m_staking = false;
    bool m_storing = false;
    bool m_exiting = false;
    bool m_stale = true;
    bool m_restoreProgram = false;      ///< each store ends with the instrument's continuous program
    std::optional<bool> m_sketchWithin; ///< as the sketch shows it; nothing before the first drawing
    bool m_sketchGuides = false;        ///< the sketch shows the dotted line to the design point
    bool m_followOnly = false;          ///< the next sketch changes only what follows the rod
    std::array<StakeRow, 3> m_rows;
    std::optional<AppSound> m_lastSound;
    EpochFilter m_epochs;

    CStaticEx* m_title;
    CStaticEx* m_showLabel;
    CComboEx* m_show;
    CStaticEx* m_distance;
    std::array<CStaticEx*, 3> m_captions{};
    std::array<CStaticEx*, 3> m_values{};
    CStaticEx* m_turn;
    CBtn* m_store;
    CBtn* m_next;
    CBtn* m_report;
    CBtn* m_guide;
    CBtn* m_zoom;
    CBtn* m_section;
    CAlignSectionView* m_sectionView = nullptr; ///< a child of the map, which deletes it
    std::vector<PntList2D> m_sectionLines;
    void DrawSectionView();
    DisplayMode m_displayMode = DisplayMode::Rows;
    bool m_displayModeSet = false; ///< a display mode was applied in this staking
    /// The delta options shown as rows of the read-out strip, as a set of their bits; none shows the chosen
    /// one.
    int m_observationRows = 0;
    /// How a point staking starts: rows for a robot that finds the prism, the turn for an instrument turned
    /// by hand, else the way the surveyor chose last.
    [[nodiscard]] DisplayMode startDisplayMode() const;
    /// No robot that runs its own measure programs: the instrument is turned by hand.
    [[nodiscard]] static bool turnedByHand();
    /// The total station finds the prism by itself.
    [[nodiscard]] static bool robotLocates();
    /// The stake rows of the read-out strip, `count` of them, which take the place of the strip's own.
    void showObservationRows(bool on, int count);
    /// Hands the rows of the options shown there to the read-out strip.
    void pushObservationRows() const;
    CStakeViewDlg* m_guidance = nullptr; ///< a child of the map, which deletes it
    CBtn* m_settings;
    CBtn* m_exit;
    QTimer* m_staleTimer;
};
