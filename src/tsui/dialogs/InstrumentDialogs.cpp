#include "tsui/dialogs/InstrumentDialogs.h"

#include <algorithm>

namespace {

struct DialogRow {
    TsDialog dialog;
    bool (*run)();
};

// One row for each dialog that the program has.
constexpr DialogRow kDialogs[] = {
    // PENDING(tsui): the target manager, the instrument's configuration dialogs, level, set angle, joystick
    {.dialog = TsDialog::Targets, .run = nullptr},
};

const DialogRow* findRow(TsDialog dialog)
{
    const DialogRow* row = std::ranges::find(kDialogs, dialog, &DialogRow::dialog);
    return row == std::end(kDialogs) || !row->run ? nullptr : row;
}

} // namespace

bool hasInstrumentDialog(TsDialog dialog)
{
    return findRow(dialog) != nullptr;
}

bool runInstrumentDialog(TsDialog dialog)
{
    const DialogRow* row = findRow(dialog);
    return row && row->run();
}
