/*
 * Maps a dialog's identifier to the code that runs it, through one table. Both public functions
 * look the identifier up with findRow, so what is reported as present and what can be run cannot
 * drift apart. A dialog object exists only while its row's function runs.
 */
#include "tsui/dialogs/InstrumentDialogs.h"

#include "instrument/ts/T2.h"
#include "tsui/config/CT2CfgEDMDlg.h"
#include "tsui/config/CT2CfgMakeDlg.h"
#include "tsui/config/CT2CfgSearchDlg.h"
#include "tsui/config/CT2CfgToleranceDlg.h"
#include "tsui/config/CT2SettingDlg.h"
#include "tsui/level/CT2LevelDlg.h"
#include "tsui/motion/CT2JoystickDlg.h"
#include "tsui/motion/CT2SetAngleDlg.h"
#include "tsui/targets/CTargetManager.h"

#include <algorithm>

namespace {

// Any target source other than the backsight opens the manager on the foresight side.
bool runTargetManager()
{
    const bool backsight = T2::instance().targetSource() == TargetSource::Backsight;
    return CTargetManager(backsight ? TargetSide::Backsight : TargetSide::Foresight).confirmed();
}

struct DialogRow {
    TsDialog dialog;
    // A plain function pointer, so the lambdas in the table must capture nothing. The temporary
    // dialog is destroyed before the function returns, and with it goes any clean-up in its
    // destructor.
    bool (*run)();
};

// One row for each dialog that the program has.
constexpr DialogRow kDialogs[] = {
    {.dialog = TsDialog::Targets, .run = runTargetManager},
    {.dialog = TsDialog::Level, .run = [] { return CT2LevelDlg().confirmed(); }},
    {.dialog = TsDialog::Joystick, .run = [] { return CT2JoystickDlg().confirmed(); }},
    {.dialog = TsDialog::SetAngle, .run = [] { return CT2SetAngleDlg().confirmed(); }},
    {.dialog = TsDialog::Edm, .run = [] { return CT2CfgEDMDlg().confirmed(); }},
    {.dialog = TsDialog::Tolerances, .run = [] { return CT2CfgToleranceDlg().confirmed(); }},
    {.dialog = TsDialog::Search, .run = [] { return CT2CfgSearchDlg().confirmed(); }},
    {.dialog = TsDialog::MakeAndModel, .run = [] { return CT2CfgMakeDlg().confirmed(); }},
    {.dialog = TsDialog::InstrumentSettings, .run = [] { return CT2SettingDlg().confirmed(); }},
};

const DialogRow* findRow(TsDialog dialog)
{
    // A linear search that compares only the dialog member; with duplicate rows the first would
    // win.
    const DialogRow* row = std::ranges::find(kDialogs, dialog, &DialogRow::dialog);
    return row == std::end(kDialogs) ? nullptr : row;
}

} // namespace

bool hasInstrumentDialog(TsDialog dialog)
{
    return findRow(dialog) != nullptr;
}

bool runInstrumentDialog(TsDialog dialog)
{
    const DialogRow* row = findRow(dialog);
    // The null test comes first, so an identifier without a row gives false and calls nothing.
    return row && row->run();
}
