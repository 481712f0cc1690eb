#pragma once

#include "measure/setup/TraverseCtrl.h"
#include "platform/geometry/Pnt.h"
#include "services/InstrumentType.h"
#include "services/ProgramSettings.h"
#include "stake/StkManager.h"
#include "ui/units/CSurveyUtility.h"

#include <optional>

/// What the files of the stake strip share: the staking settings, the instrument in use and the names of
/// the strip's sketches on the map.
namespace StakeBarSupport {

// An offset smaller than this is on the centre line.
inline constexpr double kCentreLineOffset = 0.001;
/// The design point, its tolerance and the guiding lines.
inline const QString kSketch = QStringLiteral("staking");
/// The alignment staked along.
inline const QString kRoadSketch = QStringLiteral("stakeline");

[[nodiscard]] inline bool isTotalStation()
{
    return IsTotalStation(ProgramSettings::instance().instrumentType);
}

[[nodiscard]] inline StkManager& manager()
{
    return StkManager::instance();
}

/// A length in the project's units, as the strip shows it.
[[nodiscard]] inline QString length(double value)
{
    return GetUtility().FormatLength(value);
}

/// The point the total station stands on; nothing without a setup.
[[nodiscard]] inline std::optional<Pnt> occupiedPoint()
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    return traverse ? traverse->GetSetup().GetOccupiedPnt() : std::nullopt;
}

/// A robot that stakes the project by itself: it leaves the map, the sketch and the sounds alone, and no
/// dialog stands between one point and the next.
[[nodiscard]] inline bool robotProjects()
{
    return manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::Project) ||
           manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid);
}

/// A robot that places the prism on the points by itself: what it measures is where it put the prism.
[[nodiscard]] inline bool robotPlaces()
{
    return manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::AutoPoints) ||
           manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::AutoLine);
}

} // namespace StakeBarSupport
