/*
 * Builds the menus for operating and configuring the instrument and runs what the user picks. Each
 * menu is an Items object that pairs every line with an action; lines are added according to what
 * the driver, the model and the instrument type allow, and an action runs only after the whole
 * menu has been built and shown. The settings menu needs a working link and handles one choice,
 * while the configuration menu comes back until the user leaves it or a link is made. Dialogs go
 * through runTsDialog, which keeps the map still.
 */
#include "instrument/ts/TsMenus.h"

#include "instrument/targets/icons.h"
#include "instrument/ts/CBasicMeasureDlg.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/icons.h"
#include "instrument/ts/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/KRVUpdateLock.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/icons.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/texts.h"

namespace {

InstrumentType instrumentType()
{
    return ProgramSettings::instance().instrumentType;
}

void initialiseStrip()
{
    // The screens may be absent, in which case there is no strip to set up.
    if (auto* screens = TsScreens::find())
        screens->Initialize();
}

} // namespace

/// A menu whose items carry their actions.
class TsMenus::Items {
public:
    Items(TextId title, const char* helpPage)
    {
        m_menu.SetTitle(title);
        m_menu.SetButtonLayout(ButtonLayout::BackOnly);
        m_menu.SetHelpPage(QLatin1String(helpPage));
    }

    void add(const Caption& text, IconId icon, std::function<void()> action, bool enabled = true)
    {
        // The item's number is the position its action is about to take in m_actions: the first
        // gets 0, the second 1. The item must therefore be added before the action is stored, and
        // the two never separately.
        m_menu.AddItem(text, static_cast<int>(m_actions.size()), icon, false, enabled);
        m_actions.push_back(std::move(action));
    }

    void addDialog(TsDialog dialog, TextId text, IconId icon, std::function<void()> action)
    {
        const TsScreens* screens = TsScreens::find();
        // A dialog that the program lacks leaves its line visible but disabled.
        add(text, icon, std::move(action), screens && screens->hasDialog(dialog));
    }

    /// False when the user left without choosing.
    bool run()
    {
        const auto chosen = m_menu.choose();
        // The chosen number leads straight back to the action stored under it. The action runs
        // after the menu has closed, so it can open windows of its own.
        if (chosen)
            m_actions.at (*chosen)();
        return chosen.has_value();
    }

private:
    CMenu1Dlg m_menu;
    std::vector<std::function<void()>> m_actions;
};

void TsMenus::ShowSettingsMenu()
{
    // Without a link none of the items could work, so what is left of the connection is closed and
    // the user is taken to the choice of instrument instead.
    if (!driver().CheckLink()) {
        driver().Disconnect();
        CTYBaseApp::instance().RunTool(Tool::SelectInstrument);
        return;
    }
    Items items(Text::TsSettingsMenuTitle, "Instrument_Settings.htm");
    addSwitches(items);
    addTools(items);
    addSettings(items);
    // Offered only while the plain query says yes and the one with true says no.
    if (driver().SupportsAutoLocation() && !driver().SupportsAutoLocation(true))
        items.add(Text::TsEnableAutoLocation, Icon::TsAutoLocation, initialiseStrip);
    items.add(Text::TsDisconnectItem, Icon::TsDisconnect, [this] { disconnect(); });
    items.run();
}

void TsMenus::addSwitches(Items& items)
{
    // The caption names what a choice will do, not the present state: a light that is on is
    // offered as "off". Note the order of the texts, off before on.
    const auto addSwitch = [&](bool isOn, TextId offText, TextId onText, IconId icon,
                               void (T2::*set)(bool, CProgressWnd*)) {
        // The action runs after addSwitches has returned, so it holds copies of isOn and set; a
        // reference to these parameters would be dangling by then.
        items.add(isOn ? offText : onText, icon, [this, isOn, set] {
            (driver().*set)(!isOn, driver().ShowProgress());
            driver().HideProgress();
        });
    };
    // For this model the ATR switch is worded as auto pointing; the function behind it is the
    // same.
    const bool autoPointing = row().code() == TsModel::PellamPR1;
    if (driver().HasGuideLight())
        addSwitch(state().guideLightOn, Text::TsGuideLightOff, Text::TsGuideLightOn, Icon::TsGuideLight,
                  &T2::SetGuideLight);
    if (driver().HasLaserPointer())
        addSwitch(state().laserPointerOn, Text::TsLaserPointerOff, Text::TsLaserPointerOn,
                  Icon::TsLaserPointer, &T2::SetLaserPointer);
    if (driver().HasAtr())
        addSwitch(state().atrOn, autoPointing ? Text::TsAutoPointingOff : Text::TsAtrOff,
                  autoPointing ? Text::TsAutoPointingOn : Text::TsAtrOn, Icon::TsAtr, &T2::SetAtr);
    if (driver().HasMeasureProgramCommands()) {
        items.add(state().continuous ? Text::TsContinuousOff : Text::TsContinuousOn, Icon::TsContinuous,
                  [this] { state().continuous = !state().continuous; });
    }
}

void TsMenus::addTools(Items& items)
{
    // The level needs angle readings, so it is left out for a Disto and until the driver can read
    // angles.
    if (instrumentType() != InstrumentType::Disto && driver().IsAngleReadReady())
        items.addDialog(TsDialog::Level, Text::TsLevelItem, Icon::TsLevel,
                        [] { runTsDialog(TsDialog::Level); });
    if (instrumentType() == InstrumentType::TotalStation &&
        (driver().HasMeasureProgramCommands() || driver().HasBasicPoll()))
        items.add(Text::TsBasicMeasureItem, Icon::TsBasicMeasure,
                  [this] { CBasicMeasureDlg(driver()).DoModal(); });
    if (driver().CanTurn())
        items.addDialog(TsDialog::SetAngle, Text::TsSetAngleItem, Icon::TsSetAngle,
                        [] { runTsDialog(TsDialog::SetAngle); });
    if (driver().IsMotorised()) {
        items.addDialog(TsDialog::Joystick, Text::TsJoystickItem, Icon::TsJoystick, [this] {
            driver().SetGuideLight(true);
            runTsDialog(TsDialog::Joystick);
            driver().SetGuideLight(false);
        });
    }
    if (driver().HasInstrument())
        items.add(Text::TsInformationItem, Icon::TsInformation, [this] { showInformation(); });
}

void TsMenus::addSettings(Items& items)
{
    // Makes the action for a dialog that edits the profile. It copies the dialog's value, because
    // the helper and its parameter are gone when the user chooses.
    const auto saving = [this](TsDialog dialog) {
        return [this, dialog] { runProfileDialog(driver(), dialog); };
    };
    if (instrumentType() != InstrumentType::Disto)
        items.addDialog(TsDialog::Edm, Text::TsEdmSettingsItem, Icon::TsEdmSettings, saving(TsDialog::Edm));
    items.addDialog(TsDialog::Tolerances, Text::TsTolerancesItem, Icon::TsTolerances,
                    saving(TsDialog::Tolerances));
    if (driver().CanSearch())
        items.addDialog(TsDialog::Search, Text::TsSearchSettingsItem, Icon::TsSearchSettings,
                        saving(TsDialog::Search));
    // This dialog is run directly, without the profile being synchronised and saved after it.
    if (row().values().hasInstrumentSettings)
        items.addDialog(TsDialog::InstrumentSettings, Text::TsInstrumentSettingsItem, Icon::TsCorrections,
                        [] { runTsDialog(TsDialog::InstrumentSettings); });
}

void TsMenus::showInformation()
{
    // Held to the end of the function, so the map stays still while the information is read and
    // while it is shown.
    const KRVUpdateLock stillMap;
    CProgressWnd* progress = driver().ShowProgress(Text::PleaseWait, Text::TsReadingInformation);
    auto info = driver().ReadInstrumentInfo();
    // The licences are asked for while the progress window is still open, because they may need
    // further exchanges with the instrument. When the first reading fails they are skipped, and
    // the user gets the text for no information.
    if (info)
        addLicences(*info, progress);
    driver().HideProgress();
    const QString text = info ? alignedInformation(*info) : QString();
    CTextDlg().ShowText(Text::TsInformationItem, text.isEmpty() ? CLoadStr(Text::TsNoInformation) : text);
}

void TsMenus::addLicences(InstrumentInfo& info, CProgressWnd* progress)
{
    // The label is a pattern whose place marker takes the value's text. The result overwrites
    // whatever the line held.
    const auto set = [&info](InfoLine line, TextId label, TextId value) {
        info.at(static_cast<size_t>(line)) = CLoadStr(label).arg(CLoadStr(value));
    };
    const auto yesNo = [](bool present) { return present ? Text::TsOptionPresent : Text::TsOptionAbsent; };
    const ModelCode model = row().code();
    // A Nova uses three extra lines for its options, the other models concerned a single one for
    // the robotic licence; the rest keep their lines as they were read.
    if (model == TsModel::Nova) {
        const InstrumentOptions options = parts().accessories.ReadInstrumentOptions(progress);
        set(InfoLine::Extra1, Text::TsScanningLabel, yesNo(options.scanning));
        set(InfoLine::Extra2, Text::TsImagingLabel, yesNo(options.imaging));
        set(InfoLine::Extra3, Text::TsStreamingLabel, yesNo(options.streaming));
    } else if ((isGeoComRobot(model) && model != TsModel::Tps1100) || model == TsModel::IconBuilder60) {
        set(InfoLine::Extra1, Text::TsRoboticLabel,
            parts().accessories.hasRoboticLicence() ? Text::TsLicencePresent : Text::TsLicenceAbsent);
    }
}

void TsMenus::disconnect()
{
    driver().ShowProgress(Text::PleaseWait, Text::TsDisconnecting);
    driver().Disconnect();
    driver().HideProgress();
    // The strip and the traverse setup are refreshed only after the link is closed, so that they
    // show the new state.
    initialiseStrip();
    if (auto* traverse = TraverseCtrlBase::find())
        traverse->DrawSetup();
}

void TsMenus::ShowConfiguration()
{
    const bool disto = instrumentType() == InstrumentType::Disto;
    const bool demo = instrumentType() == InstrumentType::TotalStationDemo;
    // Set by the action below through a reference. This works because the menu runs inside this
    // function, while the variable still exists.
    bool connected = false;
    Items items(disto ? Text::TsDistoConfiguration : Text::TsConfigurationTitle,
                "Total_Station_Configuration.htm");
    if (!demo) {
        items.addDialog(TsDialog::MakeAndModel, Text::TsMakeAndModelItem, Icon::TsMakeAndModel, [&] {
            const bool wasDown = !driver().CheckLink();
            runTsDialog(TsDialog::MakeAndModel);
            // Only a link that this dialog has brought up ends the menu. If it was up before, the
            // menu comes back as after any other item.
            connected = wasDown && driver().CheckLink();
        });
    }
    if (!disto) {
        items.addDialog(TsDialog::Targets, Text::TsTargetsItem, Icon::TargetCircular, [] {
            // The target is applied only when the dialog reports true.
            if (runTsDialog(TsDialog::Targets))
                TsScreens::instance().ApplyTargetForMode(false, nullptr);
        });
        items.addDialog(TsDialog::Edm, Text::TsEdmSettingsItem, Icon::TsEdmSettings,
                        [] { runTsDialog(TsDialog::Edm); });
    }
    items.addDialog(TsDialog::Tolerances, Text::TsTolerancesItem, Icon::TsTolerances,
                    [] { runTsDialog(TsDialog::Tolerances); });
    if (!disto && !demo)
        items.addDialog(TsDialog::Search, Text::TsSearchSettingsItem, Icon::TsSearchSettings,
                        [] { runTsDialog(TsDialog::Search); });
    // The body is empty because run does the work: it shows the menu again after each choice and
    // gives false when the user leaves.
    while (items.run() && !connected) {
    }
    // Synchronised once for all the dialogs visited, which is why they are run here without
    // runProfileDialog.
    driver().SyncCurrentProfile();
}

void TsMenus::ChooseEdmMode(bool prism, bool reflectorless)
{
    Items items(Text::TsChooseEdmMode, "");
    // The driver's list of modes ends at the first empty name.
    for (int index = 0; !driver().GetEdmModeName(index).isEmpty(); ++index) {
        // Each mode is tested against the flag of its own kind: with prism true and reflectorless
        // false, the reflectorless modes are skipped and the others stay.
        if (driver().IsReflectorlessMode(index) ? !reflectorless : !prism)
            continue;
        // The action keeps the mode's index, which differs from the position in the menu as soon
        // as a mode has been skipped. The current mode is marked by its icon.
        items.add(driver().GetEdmModeName(index),
                  index == driver().GetEdmModeIndex() ? Icon::Ok : Icon::TsOtherMode, [this, index] {
                      driver().SetTargetType(index, false);
                      CTYBaseApp::instance().SaveIniSettings();
                  });
    }
    items.run();
}

bool runTsDialog(TsDialog dialog)
{
    const KRVUpdateLock stillMap;
    auto* screens = TsScreens::find();
    return screens && screens->runDialog(dialog);
}

void runProfileDialog(T2& driver, TsDialog dialog)
{
    // The dialog's result is not looked at, so synchronising and saving also follow a Cancel.
    runTsDialog(dialog);
    driver.SyncCurrentProfile();
    CTYBaseApp::instance().SaveIniSettings();
}

QString alignedInformation(const InstrumentInfo& info)
{
    qsizetype column = 0;
    // A line without a colon gives -1 and cannot move the column. Only the first colon counts, so
    // a time such as 10:30 in a value does no harm.
    for (const QString& line : info)
        column = std::max(column, line.indexOf(u':'));
    QStringList lines;
    for (QString line : info) {
        // The spaces go after the colon: with "Name: A" and "Battery: 80%" the colons stand at 4
        // and 7, so the first line gets three more spaces and both values start in the same
        // column.
        if (const qsizetype colon = line.indexOf(u':'); colon >= 0)
            line.insert(colon + 1, QString(column - colon, u' '));
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}
