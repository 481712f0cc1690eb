/*
 * Turns the marker that the traverse controller gives a point into the icon for lists. Without a
 * controller the marker counts as None, which ends in the empty icon.
 */
#include "model/points/PointIcon.h"

#include "model/points/icons.h"
#include "services/TraverseCtrlBase.h"

IconId pointIcon(const CgPoint& point)
{
    const TraverseCtrlBase* setup = TraverseCtrlBase::find();
    // There is no default label, so a compiler that warns of unhandled enumerators can point to a
    // marker added later.
    switch (setup ? setup->GetPointMarker(&point) : PointMarker::None) {
    case PointMarker::Occupied: return Icon::ListedOccupiedPoint;
    case PointMarker::Backsight: return Icon::ListedBacksightPoint;
    case PointMarker::Measured: return Icon::ListedMeasuredPoint;
    case PointMarker::ToStake: return Icon::ListedPointToStake;
    case PointMarker::Staked: return Icon::ListedStakedPoint;
    case PointMarker::Calculated: return Icon::ListedCalculatedPoint;
    case PointMarker::Entered: return Icon::ListedEnteredPoint;
    case PointMarker::Control: return Icon::ListedControlPoint;
    case PointMarker::StoredWhileStaking: return Icon::ListedAsStakedPoint;
    case PointMarker::None: break;
    }
    return {};
}
