/*
 * Opens the serial or Bluetooth links, wakes and configures the instrument, and tracks whether it
 * still answers. Connect runs prepare and then establish, whose steps return false to stop; a
 * failure goes through Disconnect and shutDown back to the unconnected state. Afterwards the
 * channel's signals take over: a message can revive a silent instrument, silence ends its alive
 * state, and a dead link shuts everything down. announceChanges compares the present state with
 * the last announced one, so listeners hear of differences only.
 */
#include "instrument/ts/TsConnection.h"

#include "instrument/link/BluetoothSearch.h"
#include "instrument/link/PortTable.h"
#include "instrument/link/texts.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/ts/TsMenus.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/TsRadioSetup.h"
#include "instrument/ts/texts.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/Product.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"

namespace {

// Matches the four nextStep calls in a full run of establish; a further step there needs a higher
// number here.
constexpr int kConnectSteps = 4;
constexpr int kBusyRepeats = 3;
// Added to the model's reply timeout: with 5 seconds the port counts as inactive after 7, so a
// reply that just makes the timeout is not taken for silence.
constexpr int kSilenceMarginSec = 2;

/// Returns false, for the step that has failed.
bool complain(CProgressWnd& progress, const Caption& message, const QString& helpPage = {})
{
    const ProgressAside aside(&progress);
    CPrompt prompt(Text::TsMessageTitle);
    prompt.SetHelpPage(helpPage);
    prompt.ShowInfo(message);
    return false;
}

bool complainOfSilence(CProgressWnd& progress, TextId message)
{
    return complain(progress, message, u"no_communication.htm"_s);
}

/// False once the user has cancelled.
bool nextStep(CProgressWnd& progress, TextId text)
{
    progress.SetText(text);
    progress.StepIt();
    return progress.PeekAndPump();
}

BatteryLevel levelOf(BatteryClass battery)
{
    switch (battery) {
    case BatteryClass::High: return BatteryLevel::High;
    case BatteryClass::Low: return BatteryLevel::Low;
    case BatteryClass::Critical: return BatteryLevel::Critical;
    default: return BatteryLevel::Unknown;
    }
}

} // namespace

// The lambdas capture this without a context object, so Qt does not end the connections with this
// object; it has to live as long as the channel can emit.
TsConnection::TsConnection(TsParts& parts) : TsPart(parts)
{
    QObject::connect(&channel(), &CommandChannel::messageParsed,
                     [this](const ReplyEffects& effects) { onMessage(effects); });
    QObject::connect(&channel(), &CommandChannel::wentSilent, [this] { onSilence(); });
    QObject::connect(&channel(), &CommandChannel::linkDied, [this] { shutDown(); });
}

void TsConnection::LoadModelRow(ModelCode code)
{
    const ModelEntry* entry = TsModelTable::find(code);
    row() = entry ? ModelRow(*entry) : ModelRow();
}

// Works as a toggle: with an open channel it disconnects and returns false.
bool TsConnection::Connect(CProgressWnd* callersProgress)
{
    // Connecting pumps messages, so the user can get here a second time while the first call is
    // still running.
    if (m_connecting)
        return false;
    if (channel().isOpen()) {
        Disconnect();
        return false;
    }
    prepare();
    // The demo counts as alive without an open channel, so nothing is sent and no status cycle
    // starts.
    if (ProgramSettings::instance().instrumentType == InstrumentType::TotalStationDemo) {
        m_alive = true;
        announceChanges();
        return true;
    }

    // Filled only when the caller brings no window. The optional lives to the end of the function,
    // so the reference below stays valid.
    std::optional<CProgressWnd> ownProgress;
    CProgressWnd& progress =
        callersProgress ? *callersProgress : ownProgress.emplace(Text::TsConnectingTitle);
    progress.SetRange(0, kConnectSteps);
    progress.Show();
    m_connecting = true;
    // The last step pumps messages too, and the link may die during it, so m_alive is checked
    // again.
    const bool connected = establish(progress) && m_alive;
    m_connecting = false;
    progress.Hide();
    // Closes whatever establish had opened before it failed.
    if (!connected) {
        Disconnect();
        return false;
    }

    if (needsStatusCycle())
        parts().statusCycle.start();
    channel().watchSilence(row()[Slot::StatusPoll].isPresent());
    if (driver().IsAngleReadReady())
        runTsDialog(TsDialog::Level);
    return true;
}

void TsConnection::prepare()
{
    m_alive = false;
    // Comes first, because the steps that follow depend on the row of the newly chosen model.
    LoadModelRow(driver().GetModelCode());
    // Everything known about the previous instrument is dropped, except basicMeasure, which is
    // carried over.
    state() = {.basicMeasure = state().basicMeasure};
    parts().modes.restart();
    parts().targets.list.SyncTargetsToFamily(driver().GetTargetFamily());
    for (const TargetSide side : {TargetSide::Foresight, TargetSide::Backsight})
        parts().targets.current(side);
    CGPSSerial::setTracing(ProgramSettings::instance().traceLog);
    emit driver().connecting();
}

bool TsConnection::establish(CProgressWnd& progress)
{
    if (row().code() == TsModel::None && !driver().Is3DDistoSelected())
        return complain(progress, Text::TsNoModelChosen);
    channel().open();
    if (!openLink(LinkIndex::Primary, progress))
        return false;
    if (CGPSSerial::isTracing()) {
        const ProgressAside aside(&progress);
        Prompt::info(GetProductName(), Text::TraceIsOn);
    }
    if (!nextStep(progress, Text::TsWaking))
        return false;
    // Both sides of the && give false; the test only spares a user who has cancelled the message
    // about silence.
    if (!WakeInstrument(&progress))
        return !progress.Cancelled() && complainOfSilence(progress, Text::TsNoCommunication);
    if (!connectSecondary(progress) || !nextStep(progress, Text::TsConfiguring))
        return false;

    // The link may have died during waking, so this asks the channel. From here on onSilence takes
    // effect, and the check further down catches an instrument that fell silent while being
    // configured.
    m_alive = channel().isOpen();
    ConfigureAfterConnect(progress);
    if (row()[Slot::SecondaryInit].isStored())
        sendSecondary(row()[Slot::SecondaryInit].text);
    announceChanges();
    if (auto* screens = TsScreens::find())
        screens->Initialize();
    // After a cancel the settings are not queried, and the nextStep at the end returns the
    // failure.
    if (nextStep(progress, Text::TsConfiguring) && row().values().hasInstrumentSettings)
        driver().GetInstrumentSettings();
    if (!m_alive)
        return complainOfSilence(progress, Text::TsNoCommunication);
    return nextStep(progress, Text::TsConfiguring);
}

bool TsConnection::openLink(LinkIndex link, CProgressWnd& progress)
{
    const ModelEntry& model = row().entry();
    const bool primary = link == LinkIndex::Primary;
    COMSetting setting = driver().GetPortSetting(link);
    CGPSSerial& port = channel().port(link);
    // The port is fully set up before it is opened, so the first bytes are already split by the
    // model's framing.
    port.SetTraceFile(Paths::dataFile(u"TraceTS.txt"_s), driver().GetModelName());
    port.SetMessageMode(model.wire.framing);
    port.SetTerminators(model.wire.terminators);
    port.setInactivityInterval(std::chrono::seconds(model.timeoutSec + kSilenceMarginSec));

    // The radios that lead a search have a line of their own.
    const SearchMode search = profile().search.Mode;
    if (!primary && (search == SearchMode::RadioOnce || search == SearchMode::RadioPolled)) {
        // Only the port number survives; the other fields fall back to their defaults. RadioOnce
        // runs at 4800 baud, RadioPolled at 9600, and line framing replaces the model's own.
        setting = {.Port = setting.Port, .Baud = search == SearchMode::RadioOnce ? 4800 : 9600};
        port.SetMessageMode(FramingMode::Line);
    }
    if (setting.Port == kBluetoothPort)
        return openBluetooth(link, progress);
    if (port.Open(setting) == CGPSSerial::OpenResult::Done)
        return true;
    const QString name = PortTable::displayName(setting.Port);
    return complain(progress, primary ? CLoadStr(Text::TsPortFailed).arg(name, PortTable::filePath())
                                      : CLoadStr(Text::TsRadioPortFailed).arg(name));
}

bool TsConnection::openBluetooth(LinkIndex link, CProgressWnd& progress)
{
    const bool primary = link == LinkIndex::Primary;
    COMSetting setting = driver().GetPortSetting(link);
    // A device is asked for only while no address is stored. The choice is saved at once, so it
    // lasts even if opening fails.
    if (setting.BluetoothAddress.isEmpty() && chooseBluetoothDevice(setting, &progress)) {
        driver().SetPortSetting(link, setting);
        CTYBaseApp::instance().SaveIniSettings();
    }
    progress.SetText(primary ? Text::TsOpeningBluetooth : Text::TsOpeningRadioBluetooth);
    progress.Show();
    const auto result = channel().port(link).OpenBluetooth(setting);
    if (result == CGPSSerial::BluetoothResult::Done)
        return true;
    // A radio gets one message for every cause; for the instrument itself, an unreachable device
    // is told apart from other failures.
    if (!primary)
        return complain(progress, Text::TsRadioBluetoothFailed);
    return complain(progress, result == CGPSSerial::BluetoothResult::Unreachable
                                  ? Text::TsBluetoothUnreachable
                                  : Text::TsBluetoothFailed);
}

bool TsConnection::WakeInstrument(CProgressWnd* progress)
{
    pauseSeconds(row().values().connectPreDelaySec);
    // The radio link has to stand first, since the wake command may travel over it.
    if (!TsRadioSetup(parts()).SetUpRadioLink(progress))
        return false;
    const TsCommand& wake = row()[Slot::Connect];
    // A model without a wake command counts as awake.
    if (!wake.isStored())
        return true;

    // Only silence uses up a try; a busy reply gives it back, up to three times. With connectTries
    // at 1 and an instrument that stays busy, the command goes out four times, and the fourth busy
    // reply counts as awake. Another error reply counts as awake too, since it proves the link
    // works.
    int busyRepeats = kBusyRepeats;
    for (int tries = row().values().connectTries; tries > 0; --tries) {
        const TsReply reply = send(wake.text, progress, Text::TsWaking);
        const bool busy = reply.outcome == TsOutcome{TsStatus::Error, GeoCom::InstrumentBusy};
        if (reply.answered && busy && busyRepeats-- > 0)
            ++tries;
        else if (reply.answered || reply.cancelled())
            return reply.answered;
    }
    return false;
}

bool TsConnection::connectSecondary(CProgressWnd& progress)
{
    const int port = driver().GetPortSetting(LinkIndex::Secondary).Port;
    // Bluetooth always counts as a link of its own. A serial port must be set and differ from the
    // primary one: with both on the same port there is nothing more to open.
    const bool ownLink = port == kBluetoothPort ||
                         (port != kNoPort && port != driver().GetPortSetting(LinkIndex::Primary).Port);
    if (!row()[Slot::SecondaryWake].isStored() || !ownLink)
        return true;
    progress.SetText(Text::TsOpeningRadio);
    if (!openLink(LinkIndex::Secondary, progress))
        return false;
    // The instrument is of use without its radio.
    if (!sendSecondary(row()[Slot::SecondaryWake].text).answered)
        complainOfSilence(progress, Text::TsRadioSilent);
    return true;
}

// prepare has emptied the state, so the instrument is brought to match it: modes, target and prism
// constant are sent, ATR and lights are switched off. The replies are not checked here.
void TsConnection::ConfigureAfterConnect(CProgressWnd& progress)
{
    TsModes& modes = parts().modes;
    send(Slot::Init, &progress, Text::TsConfiguring);
    // Continuous measurement starts at once only for a model that pushes data, and only when a
    // station is set up.
    modes.SetMeasureProgram(modes.pushesData() && driver().IsStationSetUp(), &progress);
    modes.SetTargetType(parts().targets.current(TargetSide::Foresight).EdmMode, true, &progress);
    modes.SendPrismConstant(true, &progress);
    modes.SetAtr(false, &progress);
    driver().SetLaserPointer(false, &progress);
    driver().SetGuideLight(false, &progress);
}

bool TsConnection::needsStatusCycle() const
{
    return row().hasAny({Slot::StatusPoll, Slot::TiltRead, Slot::BasicPoll}) || driver().IsMotorised() ||
           driver().SupportsAutoLocation(true);
}

void TsConnection::Disconnect()
{
    // Has to come before shutDown, which clears both conditions tested here.
    if (auto* frame = CTYBaseMainFrame::find(); frame && (m_alive || channel().isOpen()))
        frame->ShowObservationToolbar(false);
    parts().statusCycle.stop();
    // What is still queued may be the command that stops the motors. An instrument that fell silent may
    // still be streaming, so it is told to stop as well.
    if (channel().isOpen()) {
        channel().waitUntilIdle();
        send(Slot::Disconnect);
    }
    shutDown();
    // Without a link the rod's mark and its sight line would show a place the instrument no longer reports.
    clearPositionArrow();
}

// Resets this side without sending anything, so it also serves when the link has already died.
void TsConnection::shutDown()
{
    parts().statusCycle.stop();
    parts().accessories.forgetLevelMode();
    parts().motion.forgetPendingTurn();
    channel().close();
    // With m_silent cleared as well, a late message cannot make a closed connection look alive.
    m_alive = m_silent = m_resumeContinuous = false;
    state().setTracking(TrackingState::Off);
    state().pushed = {};
    state().battery = {};
    state().laserPointerOn = false;
    announceChanges();
}

void TsConnection::onMessage(const ReplyEffects& effects)
{
    // Only an instrument that had fallen silent is revived here. Messages during connecting do not
    // set m_alive; establish does that.
    if (std::exchange(m_silent, false))
        m_alive = true;
    announceChanges();
    if (effects.handheldDirection)
        emit driver().handheldDirectionRead();
    if (effects.handheldDistance)
        emit driver().handheldDistanceRead();
    if (effects.measureKey)
        emit driver().measureKeyPressed();
    // The exchange runs only once the prism is locked, so the wish to resume waits through the
    // messages before that.
    if (state().isLocked() && std::exchange(m_resumeContinuous, false))
        parts().modes.SetMeasureProgram(true);
}

void TsConnection::onSilence()
{
    // Covers an instrument that is still connecting and one already known to be silent.
    if (!m_alive)
        return;
    state().pushed = {};
    state().setTracking(TrackingState::Off);
    // In continuous measurement this family falls silent when it loses the prism.
    if (isFamily(ReplyFamily::St) && state().continuous) {
        parts().modes.SetMeasureProgram(false);
        // Sending the command above can itself end the connection, so resuming is planned only if
        // it is still alive.
        m_resumeContinuous = m_alive;
    } else {
        // The channel stays open, so the next message can bring the instrument back.
        m_alive = false;
        m_silent = true;
    }
    announceChanges();
}

void TsConnection::announceChanges()
{
    const InstrumentBattery battery = state().battery;
    // Without an application object the exchange is skipped, so the change is still pending when
    // one exists.
    if (auto* app = CTYBaseApp::find(); app && std::exchange(m_announcedBattery, battery) != battery)
        app->SetBatteryState(levelOf(battery.level), defined(battery.percent)
                                                         ? std::optional(qRound(battery.percent))
                                                         : std::nullopt);

    // Both exchanges are done before the test. Inside the || the second would be skipped after a
    // link change, and the same tracking change would be announced again by the next call.
    const bool linkChanged = std::exchange(m_announcedAlive, m_alive) != m_alive;
    const bool trackingChanged = std::exchange(m_announcedTracking, state().tracking) != state().tracking;
    if (linkChanged || trackingChanged)
        emit driver().statusChanged();
}
