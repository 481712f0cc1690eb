#include "tsui/strip/MeasureModes.h"

#include "services/CTYBaseApp.h"
#include "services/PointStoreBase.h"
#include "services/TraverseShotsBase.h"
#include "tsui/strip/CT2DialogBar.h"
#include "tsui/strip/icons.h"
#include "tsui/strip/texts.h"
#include "ui/menus/CMenu1Dlg.h"

#include <algorithm>

namespace {

using enum MeasureMode;

bool storesShots()
{
    return TraverseShotsBase::find();
}

TraverseShotsBase& shots()
{
    return TraverseShotsBase::instance();
}

/// For a mode that only a tool sets, never the user.
void selectsNothing(CT2DialogBar&) {}

void storeSideshot(CT2DialogBar&, const Shot& shot)
{
    shots().StoreSideshot(shot);
}

template <MeasureMode deferredFor>
void storeThroughDialog(CT2DialogBar&, const Shot& shot)
{
    shots().StoreShot(shot, StoreCode::Shot, deferredFor);
}

void storeAnglesOnly(CT2DialogBar&, const Shot& shot)
{
    shots().StoreShot(shot, StoreCode::Shot);
}

/// Starts the setup workflow at `step`; in a project without points the occupied point is keyed in first.
void startSetup(CT2DialogBar& strip, MeasureMode mode, BacksightStep step)
{
    strip.SetMeasureMode(mode);
    const PointStoreBase* points = PointStoreBase::find();
    if (points && points->GetPointCount() == 0 && !CTYBaseApp::instance().StorePointWithDialog())
        return strip.RestoreMeasureMode();
    shots().ObserveBacksight(step);
}

template <BacksightStep step>
void takeBacksight(CT2DialogBar&, const Shot& shot)
{
    shots().SuspendTracking();
    shots().ObserveBacksight(step, &shot);
}

void backsightOptions(CT2DialogBar& strip)
{
    CMenu1Dlg menu(Text::OptionsBacksight);
    menu.AddItem(Text::OptionAnglesAndDistance, 0);
    menu.AddItem(Text::OptionAnglesOnly, 1);
    menu.AddItem(Text::OptionCancelSetup, 2);
    switch (menu.choose().value_or(CMenu1Dlg::kNoSelection)) {
    case 0: strip.setBacksightKind(ShotKind::AnglesAndDistance); break;
    case 1: strip.setBacksightKind(ShotKind::AnglesOnly); break;
    case 2:
        shots().ObserveBacksight(BacksightStep::Abort);
        strip.RestoreMeasureMode();
        break;
    default: break;
    }
}

// The modes that this program has. The tools of the others add their rows here.
constexpr ModeRow kModes[] = {
    {.mode = MeasureOnly, .name = Text::ModeMeasureOnly, .icon = Icon::ModeMeasureOnly, .needsSetup = false},
    {.mode = SideshotAuto,
     .name = Text::ModeSideshotAuto,
     .icon = Icon::ModeSideshotAuto,
     .available = storesShots,
     .takeShot = storeSideshot},
    {.mode = Sideshot,
     .name = Text::ModeSideshot,
     .icon = Icon::ModeSideshot,
     .available = storesShots,
     .takeShot = storeThroughDialog<Sideshot>},
    {.mode = AnglesOnly,
     .name = Text::OptionAnglesOnly,
     .icon = Icon::ModeAnglesOnly,
     .step = MeasureStep::Angles,
     .available = storesShots,
     .select = selectsNothing,
     .takeShot = storeAnglesOnly},
    {.mode = OccupyPoint,
     .name = Text::ModeBacksight,
     .icon = Icon::ModeBacksight,
     .needsSetup = false,
     .step = MeasureStep::ByShotKind,
     .backsight = true,
     .available = storesShots,
     .select = [](CT2DialogBar& strip) { startSetup(strip, OccupyPoint, BacksightStep::Start); },
     .takeShot = takeBacksight<BacksightStep::TakeBacksight>,
     .options = backsightOptions},
    {.mode = BacksightRepeat,
     .name = {},
     .icon = Icon::ModeBacksight,
     .step = MeasureStep::ByShotKind,
     .available = storesShots,
     .select = selectsNothing,
     .takeShot = takeBacksight<BacksightStep::TakeQuickSetupShot>,
     .options = [](CT2DialogBar&) { shots().ObserveBacksight(BacksightStep::StartMultiBacksight); }},
    {.mode = OccupyMultiBacksight,
     .name = Text::ModeBacksight,
     .icon = Icon::ModeBacksight,
     .needsSetup = false,
     .step = MeasureStep::ByShotKind,
     .backsight = true,
     .available = storesShots,
     .select =
         [](CT2DialogBar& strip) {
             strip.SetMeasureMode(OccupyMultiBacksight);
             shots().ObserveBacksight(BacksightStep::StartMultiBacksight);
         },
     .takeShot = takeBacksight<BacksightStep::TakeMultiBacksight>,
     .options = backsightOptions},
    {.mode = QuickSetup,
     .name = {},
     .icon = {},
     .step = MeasureStep::None,
     .available = storesShots,
     .select = [](CT2DialogBar& strip) { startSetup(strip, QuickSetup, BacksightStep::StartQuickSetup); }},
    {.mode = NotSetUp,
     .name = Text::ModeNotSetUp,
     .icon = Icon::ModeNotSetUp,
     .step = MeasureStep::None,
     .select = selectsNothing},

    // PENDING(measure): ManualShot (CDlgManualShot), ManualDistance, DistanceOffset, VerticalPlane, MultiSet,
    // Resection, the angle offsets, the line tools, OccupyRoom, Benchmark, CheckBacksight, CheckPoint,
    // MoveInstrument, ReferenceLine, Trilateration, GroupCode and GroupCodeAuto (COffsets)
};

} // namespace

const ModeRow* findModeRow(MeasureMode mode)
{
    const ModeRow* row = std::ranges::find(kModes, mode, &ModeRow::mode);
    return row == std::end(kModes) ? nullptr : row;
}

std::optional<TargetSide> targetSideForMode(MeasureMode mode, TargetSide lastSelected)
{
    switch (mode) {
    case OccupyPoint:
    case OccupyMultiBacksight:
    case CheckBacksight: return TargetSide::Backsight;
    case MultiSet: return lastSelected;
    default: break;
    }
    const int number = static_cast<int>(mode);
    if ((number >= 32 && number <= 43) || number == 46 || number < 0 || number > 47)
        return std::nullopt;
    return TargetSide::Foresight;
}

bool IsToolMode(MeasureMode mode)
{
    const int number = static_cast<int>(mode);
    return (number >= 3 && number <= 6) || (number >= 11 && number <= 15) || number == 17 || number == 18 ||
           number == 20 || number == 21 || (number >= 24 && number <= 27);
}

bool isPlainMode(MeasureMode mode)
{
    return mode == MeasureOnly || mode == SideshotAuto || mode == Sideshot || mode == DistanceOffset ||
           mode == ManualDistance || mode == ManualShot || mode == NotSetUp;
}
