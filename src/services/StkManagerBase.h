#pragma once

#include "platform/geometry/FigureNode.h"
#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "services/Service.h"

#include <QString>

#include <array>
#include <optional>

class AlignmentTY;

/// Stakeout as the lower folders see it; find() is null in a program without it. The staking options are
/// ProgramSettings::staking. UI thread only.
class StkManagerBase : public Service<StkManagerBase> {
public:
    virtual ~StkManagerBase() = default;

    /// Starts staking the named project point.
    virtual void StakePoint(const QString& name) = 0;
    /// Starts staking a position that is no project point, such as a point of a drawing. A position without
    /// easting or northing is refused.
    virtual void StakePosition(const Pnt& position) = 0;
    /// Opens staking along a line that is no project figure, such as a parcel's boundary, shown by
    /// `caption`: a point at a station and offset, or the whole line. Fewer than two nodes are refused.
    virtual void StakeLine(const FigureNodes& nodes, const QString& caption) = 0;

    /// The name of the design point being staked; empty when nothing is staked.
    [[nodiscard]] virtual QString targetName() const = 0;
    /// The horizontal and zenith angles (degrees) and the slope distance (project unit) from the instrument
    /// to the design point last aimed at; none while any of them is unknown.
    [[nodiscard]] virtual std::optional<Shot> lastStakeShot() const { return std::nullopt; }

    /// What the surveyor wants done with a staked point once its results are known.
    enum class StakedPoint {
        Store,      ///< stored as a project point, and journalled
        RecordOnly, ///< journalled with its stake records, but no project point
        Restake,    ///< nothing: the surveyor stakes it again
    };
    /// Before the GNSS measure dialog stores a staked point: shows the results when the settings ask for them
    /// and, for a point to store, gives it its staked name.
    virtual StakedPoint PrepareStakedPoint(Pnt& point) = 0;
    /// Just before the GNSS measure dialog journals a staked point, stored or recorded only: its stake
    /// records, which the point's own record then closes, as a total station's closes its.
    virtual void JournalStakeRecords(const Pnt& point) = 0;
    /// The GNSS measure dialog has journalled a staked point, stored or recorded only: the design point is
    /// marked staked and the next one is offered.
    virtual void StakedPointStored(const Pnt& point) = 0;

    /// While the total station locates the prism itself: the robotic staking modes to choose from. False when
    /// the user cancelled; true at once for any other instrument.
    virtual bool ShowStakingMenu() = 0;
    /// Whether one of the robot's own staking modes, in which it finds the points by itself, is chosen.
    [[nodiscard]] virtual bool IsRoboticStaking() const = 0;
    /// The instrument strip's store while staking: stores the staked point where the last staking shot
    /// found the prism. Nothing while nothing is staked.
    virtual void StoreCurrentPosition() = 0;

    /// Cut and fill are measured to the project's surface while this is on.
    virtual void SetUseSurface(bool on) = 0;
    /// After the staking settings were changed.
    virtual void ApplyStakeSettings() = 0;

    /// The alignment is about to be deleted: stakeout stops referring to it. A stakeout that keeps no
    /// alignment has nothing to do.
    virtual void ForgetAlignment(const AlignmentTY* alignment) = 0;
    /// The project closes: what was chosen to stake in it is not staked in the next.
    virtual void ForgetProject() {}

    /// Stakes `alignment` against a reference line through the vertices of `line`.
    virtual void ShowAlignStakeRef(const AlignmentTY* alignment, const std::vector<Coord3>& line) = 0;
    /// Once a reference line was chosen to stake against: where a point lies against it, as the read-out
    /// shows it (the station of its foot, its side and distance, the height to the stake point). Nothing
    /// without a reference line, or where the point cannot be related to it.
    [[nodiscard]] virtual std::optional<std::array<QString, 3>> refLineStakeValues(const Pnt& point) const
    {
        (void)point;
        return std::nullopt;
    }
};
