/*
 * Builds the GNSS task menu from a table and runs the entry that is chosen. Each row names its
 * text, icon, task and what it needs; the needs are checked against the manager while the menu is
 * built, and rows that cannot run are shown disabled. The number of the task travels through the
 * menu as the item's id and comes back as the task to run. The choice of instrument is no row but
 * the menu's OK button. Most tasks open one dialog, and the helpers above the dispatcher serve
 * those that take more steps.
 */
#include "gnssui/CGnssTaskMenu.h"

#include "gnss/G2.h"
#include "gnssui/console/CGPSDlgTerminal.h"
#include "gnssui/glonass/CGPSDlgGlonassBias.h"
#include "gnssui/icons.h"
#include "gnssui/info/CGPSDlgDatumInfo.h"
#include "gnssui/info/CGPSDlgInfo.h"
#include "gnssui/lband/CGPSDlgLBand.h"
#include "gnssui/link/CGPSDlgLinkInfo.h"
#include "gnssui/logging/CGPSDlgLogCtrl.h"
#include "gnssui/nmea/CGPSDlgNMEA.h"
#include "gnssui/profiles/CGPSDlgNTRIP.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/satellites/CGPSDlgSkyPlot.h"
#include "gnssui/seed/CGPSDlgSeed.h"
#include "gnssui/seed/texts.h"
#include "gnssui/texts.h"
#include "services/CTYBaseApp.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/settings/CSettingsXML.h"

namespace {

// The values double as menu ids: show() passes int(task) to the menu and casts the selected id
// back. Instrument has no row in kTasks and is reached through the OK button alone.
enum class Task {
    Position,
    Receiver,
    Satellites,
    Link,
    OutputRate,
    Profile,
    Antenna,
    LinkSettings,
    Tolerance,
    Mountpoint,
    Console,
    RawLogging,
    NmeaOutput,
    GlonassBias,
    LBand,
    LBandStatus,
    Seed,
    Instrument
};

/// When an entry can be chosen.
enum class Needs { Nothing, Receiver, Caster, LBand };

// A row that leaves out its needs requires a connected receiver, so a new entry is disabled
// without one unless it says otherwise.
struct TaskEntry {
    TextId text;
    IconId icon;
    Task task;
    Needs needs = Needs::Receiver;
};

// The order here is the order on the screen. It is independent of the order in Task, because each
// row carries its own task.
constexpr TaskEntry kTasks[] = {
    {.text = Text::GnssTaskPosition,
     .icon = Icon::GnssPosition,
     .task = Task::Position,
     .needs = Needs::Nothing},
    {.text = Text::GnssTaskReceiver, .icon = Icon::GnssReceiverInfo, .task = Task::Receiver},
    {.text = Text::GnssTaskSatellites, .icon = Icon::SkyPlot, .task = Task::Satellites},
    {.text = Text::GnssTaskLink, .icon = Icon::GnssLink, .task = Task::Link},
    {.text = Text::GnssTaskMountpoint,
     .icon = Icon::GnssMountpoint,
     .task = Task::Mountpoint,
     .needs = Needs::Caster},
    {.text = Text::GnssTaskOutputRate, .icon = Icon::GnssRate, .task = Task::OutputRate},
    {.text = Text::GnssTaskProfile,
     .icon = Icon::GnssReceiver,
     .task = Task::Profile,
     .needs = Needs::Nothing},
    {.text = Text::GnssTaskAntenna, .icon = Icon::Antenna, .task = Task::Antenna, .needs = Needs::Nothing},
    {.text = Text::GnssTaskLinkSettings,
     .icon = Icon::CorrectionLink,
     .task = Task::LinkSettings,
     .needs = Needs::Nothing},
    {.text = Text::GnssTaskTolerance,
     .icon = Icon::ToleranceChoice,
     .task = Task::Tolerance,
     .needs = Needs::Nothing},
    {.text = Text::GnssTaskRawLogging, .icon = Icon::GnssRawLogging, .task = Task::RawLogging},
    {.text = Text::GnssTaskNmeaOutput, .icon = Icon::GnssNmeaOutput, .task = Task::NmeaOutput},
    {.text = Text::GnssTaskGlonassBias, .icon = Icon::GnssGlonassBias, .task = Task::GlonassBias},
    {.text = Text::GnssTaskLBand, .icon = Icon::CorrectionLink, .task = Task::LBand, .needs = Needs::LBand},
    {.text = Text::GnssTaskLBandStatus,
     .icon = Icon::GnssLink,
     .task = Task::LBandStatus,
     .needs = Needs::LBand},
    {.text = Text::GnssTaskSeed, .icon = Icon::GnssSeed, .task = Task::Seed},
    {.text = Text::GnssTaskConsole, .icon = Icon::GnssConsole, .task = Task::Console},
};

/// A rover that takes its corrections from an NTRIP caster through the controller.
bool usesCaster(const G2& manager)
{
    // These are the settings of the connection, not those of the profile being edited, so a mount
    // point is offered only for a link that the receiver really runs with.
    const G2ReceiverSettings& settings = manager.connectedSettings();
    return settings.rover && settings.correctionMode == CorrectionLink::Internet &&
           settings.internetMode == InternetLink::NtripClient;
}

// Caster and LBand include the test for a connection, so their further conditions are evaluated
// only for a connected receiver.
bool available(const TaskEntry& entry, const G2& manager)
{
    switch (entry.needs) {
    case Needs::Nothing: return true;
    case Needs::Receiver: return manager.isConnected();
    case Needs::Caster: return manager.isConnected() && usesCaster(manager);
    case Needs::LBand:
        return manager.isConnected() &&
               CGPSDlgLBand::familyOf(manager.config().model().linkKinds) != CGPSDlgLBand::None;
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new need has no case.
    return false;
}

/// Connects the rover to a mount point of its caster; the transformation messages of the new stream are
/// then watched as they arrive.
void chooseMountpoint()
{
    // A false result ends the task here, before the link information is opened.
    CGPSDlgNTRIP dialog;
    if (!dialog.Run())
        return;
    // Read after the dialog has run, so the test below sees the profile as the dialog left it.
    CGPSConfig& config = GnssProfilePages::config();
    if (!config.current.RTCMTransformation.Enable)
        return;
    // The reset comes before the link information opens, so that messages of the previous mount
    // point are not taken for those of the new stream.
    if (G2ReceiverControl* control = GnssProfilePages::receiver(); control && control->hasReceiver())
        control->ResetTransformationMessages();
    CGPSDlgLinkInfo(config.current.Correction.Mode, config.UseRTCMTransformation()).DoModal();
}

// The code is what SetOutputMode takes, not the rate in hertz.
struct RateEntry {
    TextId text;
    int code;
};

// The codes do not follow the rates throughout: 1 Hz is 1 and 2 Hz is 2, but 5 Hz is 4. A new rate
// needs the driver's code, not its number of hertz.
constexpr RateEntry kRates[] = {
    {.text = Text::GnssRate1Hz, .code = 1},
    {.text = Text::GnssRate2Hz, .code = 2},
    {.text = Text::GnssRate5Hz, .code = 4},
};

void chooseOutputRate(G2Base& driver)
{
    CMenu1Dlg menu(Text::GnssTaskOutputRate);
    for (const RateEntry& rate : kRates)
        menu.AddItem(rate.text, rate.code, Icon::GnssRate);
    // Closing the menu without a choice gives no code, so the driver is not called and no message
    // appears. The message is for a driver that refused the chosen rate.
    if (const auto code = menu.choose(); code && !driver.SetOutputMode(*code))
        Prompt::message(Caption(Text::GnssTaskOutputRate), Text::GnssRateRefused);
}

/// A receiver without the operation says so: the position would go nowhere.
void seed(G2& manager)
{
    CGPSDlgSeed dialog;
    // The position is sent only after OK, because the second operand is not evaluated otherwise.
    // Cancelling therefore shows no refusal.
    if (dialog.DoModal() == DialogResult::Ok && !manager.SetSeedPosition(dialog.GetPosition()))
        Prompt::message(Caption(Text::GnssTaskSeed), Text::SeedRefused);
}

/// The status of the model's L-band service: each service has its own rows, named by its link kind.
void showLBandStatus(const G2& manager)
{
    const CGPSConfig& config = manager.config();
    // The model is passed along with the link kinds here, while available() decides on the link
    // kinds alone. The family found becomes the mode of the link dialog, which is why its
    // enumerators are cast to int.
    if (const auto family = CGPSDlgLBand::familyOf(config.model().linkKinds, quint32(config.current.Model));
        family != CGPSDlgLBand::None)
        CGPSDlgLinkInfo(int(family)).DoModal();
}

void run(Task task)
{
    G2& manager = G2::instance();
    // Fetched once for the whole dispatch. The needs were checked when the menu was built and not
    // here, so the pointer is tested before it is used.
    G2Base* driver = manager.driver();
    switch (task) {
    case Task::Position: CGPSDlgDatumInfo().DoModal(); break;
    case Task::Receiver: CGPSDlgInfo().DoModal(); break;
    case Task::Satellites: CGPSDlgSkyPlot().DoModal(); break;
    case Task::Link: CGPSDlgLinkInfo(manager.connectedSettings().correctionMode).DoModal(); break;
    case Task::OutputRate:
        if (driver)
            chooseOutputRate(*driver);
        break;
    case Task::Profile: GnssProfilePages::EditProfile(); break;
    case Task::Antenna: GnssProfilePages::ShowAntennaPage(); break;
    // False opens the page for the settings only; the start of a base passes true to the same
    // page.
    case Task::LinkSettings: GnssProfilePages::ShowLinkPage(false); break;
    case Task::Tolerance: GnssProfilePages::SelectToleranceMode(); break;
    case Task::Mountpoint: chooseMountpoint(); break;
    case Task::RawLogging: CGPSDlgLogCtrl(manager).DoModal(); break;
    case Task::NmeaOutput: CGPSDlgNMEA(manager).DoModal(); break;
    case Task::GlonassBias: CGPSDlgGlonassBias(manager).DoModal(); break;
    case Task::LBand:
        CGPSDlgLBand(manager).DoModal();
        // The dialog may have changed the profile, whatever its result.
        if (CSettingsXML* settings = CSettingsXML::find())
            (void)settings->Save();
        break;
    case Task::LBandStatus: showLBandStatus(manager); break;
    case Task::Seed: seed(manager); break;
    case Task::Instrument:
        // The tool is started only if the application offers it; otherwise the button just closes
        // the menu.
        if (CTYBaseApp* app = CTYBaseApp::find(); app && app->HasTool(Tool::SelectInstrument))
            (void)app->RunTool(Tool::SelectInstrument);
        break;
    case Task::Console:
        // A reset receiver restarts on its own settings: the program connects again afresh.
        if (CGPSDlgTerminal(manager).DoModal() == DialogResult::Ok)
            manager.Disconnect();
        break;
    }
}

} // namespace

void CGnssTaskMenu::show()
{
    // The menu also opens when no manager exists. Then only the rows that need nothing are
    // enabled: position, profile, antenna, link settings and tolerance.
    const G2* manager = G2::find();
    CMenu1Dlg menu(Text::GnssTaskMenuTitle);
    for (const TaskEntry& entry : kTasks)
        menu.AddItem(entry.text, int(entry.task), entry.icon, false,
                     manager ? available(entry, *manager) : entry.needs == Needs::Nothing);
    // The way back to the choice of instrument, where the receiver is disconnected or another kind chosen,
    // stands beside Cancel, in view however many tasks there are.
    menu.SetButtonLayout(ButtonLayout::OkCancel);
    menu.SetOkButton(Text::GnssTaskInstrument, Icon::Disconnect);
    // Ok means the instrument button and Other a chosen row. Cancel matches neither branch, and a
    // result of Other without a selection is ignored, so that the id for no selection is never
    // cast to a task.
    const DialogResult result = menu.ShowMenu();
    if (result == DialogResult::Ok)
        run(Task::Instrument);
    else if (result == DialogResult::Other && menu.GetSelectedId() != CMenu1Dlg::kNoSelection)
        run(Task(menu.GetSelectedId()));
}
