#include "measure/modes/MeasureModeTable.h"

#include "measure/checks/CheckModes.h"
#include "measure/setup/TraverseCtrl.h"

#include <algorithm>

namespace {

bool storeAtOnce(TraverseCtrl& traverse, const Shot& shot)
{
    return traverse.StoreSideshot(shot);
}

bool storeWithDialog(TraverseCtrl& traverse, const Shot& shot)
{
    return traverse.StoreShot(shot, MeasureCode::Plain);
}

bool openSetup(TraverseCtrl& traverse)
{
    traverse.ObserveBacksight(SetupStep::Open);
    return true;
}

bool takeBacksight(TraverseCtrl& traverse, const Shot& shot)
{
    traverse.SuspendTracking();
    traverse.ObserveBacksight(SetupStep::BacksightShot, nullptr, &shot);
    return true;
}

constexpr MeasureModeRow kModes[] = {
    {.mode = MeasureMode::MeasureOnly},
    {.mode = MeasureMode::SideshotAuto, .shot = storeAtOnce},
    {.mode = MeasureMode::Sideshot, .shot = storeWithDialog},
    {.mode = MeasureMode::GroupCode, .shot = storeWithDialog},
    {.mode = MeasureMode::GroupCodeAuto, .shot = storeAtOnce},
    {.mode = MeasureMode::OccupyPoint, .start = openSetup, .shot = takeBacksight, .needsSetup = false},
    {.mode = MeasureMode::CheckBacksight,
     .start = CheckModes::SearchBacksightTarget,
     .shot = CheckModes::ProcessCheckBacksightShot},
    {.mode = MeasureMode::CheckPoint,
     .start = CheckModes::StartPointPrompt,
     .shot = CheckModes::ProcessCheckShot},
};

} // namespace

std::span<const MeasureModeRow> measureModeTable()
{
    return kModes;
}

const MeasureModeRow* findMeasureMode(MeasureMode mode)
{
    const auto* row = std::ranges::find(kModes, mode, &MeasureModeRow::mode);
    return row == std::end(kModes) ? nullptr : row;
}
