#include "measure/setup/TraverseCtrl.h"

#include "instrument/ts/TsScreens.h"
#include "model/points/CSvPnts.h"
#include "services/ProgramSettings.h"

namespace {

PointMarker markerOfRole(SurveyRole role)
{
    switch (role) {
    case SurveyRole::Measured: return PointMarker::Measured;
    case SurveyRole::ToStake: return PointMarker::ToStake;
    case SurveyRole::Staked: return PointMarker::Staked;
    case SurveyRole::StoredWhileStaking: return PointMarker::StoredWhileStaking;
    case SurveyRole::Calculated: return PointMarker::Calculated;
    case SurveyRole::Entered: return PointMarker::Entered;
    case SurveyRole::Control: return PointMarker::Control;
    default: return PointMarker::None;
    }
}

} // namespace

void TraverseCtrl::ResetSetup()
{
    GetTscStat().InitStatus();
    m_setup.Reset();
}

void TraverseCtrl::dropSetup()
{
    m_setup.Reset();
    DrawSetup();
    if (auto* strip = TsScreens::find())
        strip->SetMeasureMode(MeasureMode::NotSetUp);
}

void TraverseCtrl::DrawSetup(const COrientate* setup)
{
    // PENDING(measure): the station and backsight markers and the orientation line
    Q_UNUSED(setup)
}

void TraverseCtrl::SetNextPointId(const QString& proposed)
{
    if (!proposed.isEmpty() && CSvPnts::ValidatePointName(proposed))
        m_nextPointId = proposed;
    else if (m_nextPointId.isEmpty())
        m_nextPointId = ProgramSettings::instance().pointIdRangeMin;
    if (const PointStoreBase* points = PointStoreBase::find())
        m_nextPointId = points->NextFreePointName(m_nextPointId);
    emit nextPointIdChanged(m_nextPointId);
}

void TraverseCtrl::ResetNextPointId()
{
    m_nextPointId.clear();
    SetNextPointId({});
}

PointMarker TraverseCtrl::GetPointMarker(const CgPoint* point) const
{
    if (!point)
        return PointMarker::None;
    if (m_setup.IsOriented() && point->name == m_setup.occupiedName)
        return PointMarker::Occupied;
    if (m_setup.IsOriented() && point->name == m_setup.backsightName)
        return PointMarker::Backsight;
    return markerOfRole(point->role);
}
