#pragma once

#include "instrument/ts/TsPart.h"
#include "instrument/ts/TsScreens.h"

/// The menus through which the user works and configures the instrument.
class TsMenus : public TsPart {
public:
    using TsPart::TsPart;

    void ShowSettingsMenu();
    void ShowConfiguration();
    void ChooseEdmMode(bool prism, bool reflectorless);

private:
    class Items;

    void addSwitches(Items& items);
    void addTools(Items& items);
    void addSettings(Items& items);
    void showInformation();
    void addLicences(InstrumentInfo& info, CProgressWnd* progress);
    void disconnect();
};

/// Runs one of the instrument dialogs with the map held still. False also when the program has none.
bool runTsDialog(TsDialog dialog);
/// The same for a dialog that edits the profile, which is saved afterwards.
void runProfileDialog(T2& driver, TsDialog dialog);
/// The lines that are not empty, with the values after their colons in one column.
[[nodiscard]] QString alignedInformation(const InstrumentInfo& info);
