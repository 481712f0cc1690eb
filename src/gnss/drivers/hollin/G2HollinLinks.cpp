// The correction links, the internal radio, the modem, the base and the timer thread.
#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "gnss/drivers/hollin/KeyPath.h"
#include "gnss/drivers/hollin/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <cmath>

using namespace std::chrono_literals;
using KeyPath::countOf;
using KeyPath::isOneOf;
using KeyPath::number;

namespace {

// Models whose internal radio answers the detail keys (spacing, mode, FEC, scrambler, power).
// readRadio() and programRadio() limit themselves to frequency and channel for the others, and
// GetCapabilities() uses the same list.
constexpr quint32 kRadioDetailModels[] = {0x02000001, 0x02000002, 0x80110004, 0x80420001};

// Network status numbers of "NETWORK.STATUS" that end the wait for a mount point.
constexpr int kConnected = 418;
constexpr int kConnectedToo = 437;
// With kPollPause between polls, 45 polls wait at least 45 s for the caster, plus the time the
// replies take.
constexpr int kMountpointPolls = 45;
constexpr int kListAttempts = 2;
// Command time-outs are in seconds, the pauses and waits below in milliseconds.
constexpr int kListTimeout = 30;
constexpr int kReconnectTimeout = 60;

constexpr int kLongCommand = 7;

constexpr auto kTimerFirstWait = 5000ms;
constexpr auto kTimerIdle = 5000ms;
constexpr auto kTimerAsking = 10000ms;
// Correction updates that must have been counted before the timer asks for the reference station.
constexpr int kTimerUpdates = 5;

constexpr auto kPollPause = 1000ms;
constexpr auto kListPause = 500ms;
constexpr auto kDisconnectPause = 100ms;

// The receiver's internal radio, as the profile's radio model names it.
constexpr int kInternalRadio = 0x01000000;

// Power levels as the radio's list of powers numbers them; programRadio() turns them into the
// receiver's words.
constexpr int kRadioHigh = 1, kRadioMedium = 2, kRadioLow = 3;

// The network modem.
constexpr int kModemDialUp = 2, kModemNtrip = 8, kModemTcp = 32;
constexpr auto kModemReadyWait = 60000ms;

} // namespace

// Correction links and the base

bool G2Hollin::StartRoverLink(LinkOperation operation)
{
    // The base start hands the base's position and station over in the settings.
    if (operation == LinkOperation::Base && settings().reference) {
        // Replaces the position of an earlier StartBase(). Without a reference in the settings the
        // earlier one stays and is used again.
        m_startedBase = *settings().reference;
        m_stationId = QString::number(settings().referenceId);
    }
    return startLinkOnce(operation);
}

// Wraps startLink() so that the receiver's output is off while the link's commands run and on
// again afterwards, whether they passed or not. The missing base position is checked first, so
// that this early return never leaves the output stopped.
bool G2Hollin::startLinkOnce(LinkOperation operation)
{
    if (operation == LinkOperation::Base && !m_startedBase) {
        setLastError(CLoadStr(Text::KeyPathNoBasePosition));
        return false;
    }
    StopOutput();
    const bool ok = startLink(operation);
    StartOutput();
    m_linkActive = true; // also after a failure: the task then stops the link
    return ok;
}

// Both conditions are needed: the profile may name the internal radio while the link in use is
// another one. startLink() skips all radio steps when this is false.
bool G2Hollin::HasRadioSettings() const
{
    return settings().correctionMode == CorrectionLink::Radio &&
           settings().profile.Radio.Model == kInternalRadio;
}

bool G2Hollin::hasRadioDetails() const
{
    return isOneOf(settings().model, kRadioDetailModels);
}

// Counts refused steps rather than ending at the first, so most links send their whole sequence
// and then report false if one step failed. The modem is the exception: it takes the count so far
// and gives up at once if it is not 0.
bool G2Hollin::startLink(LinkOperation operation)
{
    const G2ReceiverSettings& s = settings();
    const bool linking = operation == LinkOperation::Rover || operation == LinkOperation::Base;
    int failed = 0;
    // Reading or programming the radio must not change the receiver's mode or format, so only the
    // rover and base operations come through here. StartRoverLink() or StartBase() has filled
    // m_startedBase by now; startLinkOnce() refuses a base without it.
    if (s.correctionMode != CorrectionLink::None && linking) {
        SetWaitText(CLoadStr(Text::LinkStageStartingLink));
        if (operation == LinkOperation::Rover)
            failed += SetRoverInputFormat(s.correctionFormat) ? 0 : 1;
        else if (operation == LinkOperation::Base && !startBaseSettings(*m_startedBase, m_stationId))
            ++failed;
    }
    switch (s.correctionMode) {
    case CorrectionLink::None: failed += countOf(send("SET,DEVICE.CUR_DATALINK,NO_DATALINK")); break;
    case CorrectionLink::ExternalDevice:
        SetWaitText(CLoadStr(Text::KeyPathStageExternalPort));
        // The elements of a braced list are evaluated from left to right, so the port becomes the
        // data link before its speed is set. Both commands are sent even when the first is
        // refused.
        failed += countOf({send("SET,DEVICE.CUR_DATALINK,EXT"),
                           send("SET,EXTERNAL.BAUD," + QByteArray::number(s.relayPort.Baud))});
        break;
    case CorrectionLink::Radio:
        // An external radio on the receiver's port is not the receiver's to set.
        if (!HasRadioSettings())
            break;
        if (operation == LinkOperation::ReadRadio) {
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
            failed += readRadio() ? 0 : 1;
        } else if (operation == LinkOperation::ProgramRadio) {
            SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
            failed += programRadio() ? 0 : 1;
        } else {
            SetWaitText(CLoadStr(Text::KeyPathStageInternalRadio));
            failed += startRadioLink() ? 0 : 1;
        }
        break;
    case CorrectionLink::Modem:
        if (!startModemLink(operation, failed))
            return false;
        break;
    case CorrectionLink::Internet: {
        SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
        stopCorrectionLinks(); // a server's link holds the port
        // Run for a server too: it sets the receiver's data link and proves that the controller
        // port can be opened, before the port is released again for the link.
        failed += startInternetRoute() ? 0 : 1;
        if (s.internetMode == InternetLink::NtripServer)
            stopInternetRoute(); // the link reads the base's corrections from the port
        // A client without a mount point only fetches the caster's table here; the connection
        // follows through ConnectMountpoint() once one is chosen.
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink() ? 0 : 1;
        break;
    }
    default: setLastError(CLoadStr(Text::KeyPathLinkNotHere)); return false;
    }
    // The base starts last and only when its position, format, id and link were all accepted, so
    // it does not send with half of its settings. Without a link no base settings were sent above,
    // so there is nothing to start.
    if (failed == 0 && linking && operation == LinkOperation::Base &&
        s.correctionMode != CorrectionLink::None)
        failed += countOf(send("SET,DEVICE.STARTBASE", kLongCommand));
    return failed == 0;
}

// The open state of m_correctionOutput is the result that counts later: WriteCorrections() uses
// the port when it is open and the command link otherwise. Closing it first keeps a port of an
// earlier link from being used for a new one.
bool G2Hollin::startInternetRoute()
{
    const COMSetting& output = settings().correctionOutput;
    m_correctionOutput.Close();
    // Port 0 means that the profile names no controller port, so the corrections share the command
    // link.
    if (output.Port == 0)
        return send("SET,DEVICE.CUR_DATALINK,BLUE") == CommandResult::Pass;
    const int failed = countOf(
        {send("SET,DEVICE.CUR_DATALINK,EXT"), send("SET,EXTERNAL.BAUD," + QByteArray::number(output.Baud))});
    if (m_correctionOutput.Open(output) != CGPSSerial::OpenResult::Done) {
        setLastError(CLoadStr(Text::KeyPathCorrectionPortBusy).arg(output.Port));
        return false;
    }
    return failed == 0;
}

void G2Hollin::stopInternetRoute()
{
    m_correctionOutput.Close();
}

// Choosing by the open port on each call means that stopInternetRoute() also switches the
// corrections back to the command link.
bool G2Hollin::WriteCorrections(QByteArrayView bytes)
{
    if (m_correctionOutput.IsOpen())
        return m_correctionOutput.Write(bytes.toByteArray());
    return G2KeyPath::WriteCorrections(bytes);
}

bool G2Hollin::readRadio()
{
    // Values of an earlier read must not survive: programRadio() takes an empty list or an invalid
    // flag as "not reported" and leaves that setting alone.
    m_radioConfig.Reset();
    // The replies fill the radio's record as they are parsed; the return value only says whether
    // each key was answered with a pass.
    int failed = countOf({send("GET,RADIO.FREQUENCY"), send("GET,RADIO.CHANNEL")});
    if (hasRadioDetails())
        for (const char* key :
             {"GET,RADIO.INFO.MODEL", "GET,RADIO.CHANNEL_SPACING", "GET,RADIO.AVAILABLE_MODE",
              "GET,RADIO.MODE", "GET,RADIO.FEC", "GET,RADIO.SCRAMBLER", "GET,RADIO.POWER"})
            failed += countOf(send(key));
    return failed == 0;
}

bool G2Hollin::programRadio()
{
    const G2DataRadioConfig& r = m_radioConfig;
    // The channel is sent in every case, also for models without the detail keys.
    int failed = countOf(send("SET,RADIO.CHANNEL," + QByteArray::number(r.GetSelectedChannel())));
    if (hasRadioDetails()) {
        // A list the radio did not report has nothing selected, and nothing of it is sent.
        if (r.bandwidths.GetSelected() >= 0)
            failed +=
                countOf(send("SET,RADIO.CHANNEL_SPACING," + number(r.bandwidths.GetSelected() * 0.001, 1)));
        if (r.protocols.GetSelected() >= 0)
            failed += countOf(send("SET,RADIO.MODE," + QByteArray::number(r.protocols.GetSelected())));
        // A flag has three states here: not valid sends nothing, valid sends ON or OFF.
        if (r.fec.valid)
            failed += countOf(send(r.fec.value ? "SET,RADIO.FEC,ON" : "SET,RADIO.FEC,OFF"));
        if (r.scrambling.valid)
            failed +=
                countOf(send(r.scrambling.value ? "SET,RADIO.SCRAMBLER,ON" : "SET,RADIO.SCRAMBLER,OFF"));
        if (!r.powers.empty()) {
            const int level = r.powers.GetSelected();
            const QByteArray word = level == kRadioHigh     ? "HIGH"
                                    : level == kRadioMedium ? "MID"
                                    : level == kRadioLow    ? "LOW"
                                                            : "";
            failed += countOf(send("SET,RADIO.POWER," + word));
        }
    }
    return failed == 0;
}

// Has to run before the command that carries the secret, since that command and its echo are
// traced.
void G2Hollin::hideSecret(const QString& secret)
{
    // The receiver echoes a value in upper case: both forms stay out of the trace.
    if (secret.isEmpty())
        return;
    port().addSecret(secret.toUtf8());
    port().addSecret(secret.toUpper().toUtf8());
}

// The value becomes part of the command line, so it is checked before it is joined to the command.
// An unsafe value is never sent and gives Fail, just as a refusal by the receiver can.
CommandResult G2Hollin::sendModemValue(QByteArrayView command, const QString& value, int timeoutSeconds)
{
    if (!KeyPath::isSafeValue(value)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return CommandResult::Fail;
    }
    return send(command.toByteArray() + value.toUtf8(), timeoutSeconds);
}

// Logs the modem in, then follows the profile's modem mode. NTRIP brings the network up and sets
// the caster's address, leaving the mount point to ConnectMountpoint(); TCP sets the address first
// and connects by itself; dial-up needs no network wait. An unknown mode only has its signal level
// asked.
bool G2Hollin::startModemLink(LinkOperation, int failedBefore)
{
    if (failedBefore != 0)
        return false;
    const G2ReceiverSettings& s = settings();
    const structProfileG2& profile = s.profile;
    hideSecret(s.modem.password);
    // The results of the access point and user name are not looked at; the password's decides
    // whether the link goes on.
    sendModemValue("SET,NETWORK.APN,", s.modem.apn, 0);
    sendModemValue("SET,NETWORK.APNUSER,", s.modem.user, 0);
    if (sendModemValue("SET,NETWORK.APNPASS,", s.modem.password) != CommandResult::Pass)
        return false;
    // Waits up to 60 s and returns early when the flag is set. Running out of time is not counted
    // as a failure itself; the commands that follow show whether the network is there.
    const auto waitForNetwork = [&] {
        Clock::instance().waitUntil([&] { return m_networkReady.load(); }, kModemReadyWait);
    };
    int failed = 0;
    switch (s.modem.mode) {
    case kModemDialUp: failed += startDialUp(-1); break;
    case kModemNtrip:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        // GetSourceTable() returns at once when the table has entries, so the last caster's list
        // has to go before a new connection.
        m_sourceTable.DeleteAllAndRemoveAll();
        // Cleared before the mode change and the reset. Cleared any later, it could wipe out the
        // ready report of a modem that came up quickly, and the wait would run its full 60 s.
        m_networkReady = false;
        failed += countOf(send("SET,NETWORK.MODE,NTRIP"));
        send("SET,NETWORK.ATTNET,ENABLE");
        failed += countOf(send(KeyPath::kResetCommand));
        failed += countOf(send("SET,DEVICE.CUR_DATALINK,NETWORK"));
        waitForNetwork();
        SetWaitText(CLoadStr(Text::KeyPathStageCaster));
        send("GET,NETWORK.LOCAL_SP");
        failed += countOf(send("GET,NETWORK.STATUS"));
        failed += countOf(sendModemValue("SET,NETWORK.ADDR,", profile.NTRIP.IPAddress));
        failed += countOf(send("SET,NETWORK.PORT," + QByteArray::number(profile.NTRIP.Port)));
        break;
    case kModemTcp:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        failed += countOf(sendModemValue("SET,NETWORK.ADDR,", profile.PPP.IPAddress));
        failed += countOf(send("SET,NETWORK.PORT," + QByteArray::number(profile.PPP.Port)));
        // Cleared before the mode change for the same reason as with NTRIP: the wait below must
        // see only a report that follows these commands.
        m_networkReady = false;
        failed += countOf(send("SET,NETWORK.MODE,PPP"));
        send("SET,NETWORK.ATTNET,ENABLE");
        failed += countOf(send(KeyPath::kResetCommand));
        failed += countOf(send("SET,DEVICE.CUR_DATALINK,NETWORK"));
        waitForNetwork();
        SetWaitText(CLoadStr(Text::KeyPathStageNetworkStatus));
        // Connecting to the server can take far longer than an ordinary command, hence its own
        // time-out of 60 s.
        failed += countOf(send("SET,NETWORK.RECONNECT", kReconnectTimeout));
        break;
    default: break;
    }
    failed += countOf(send("GET,NETWORK.SIGNAL_LEVEL"));
    return failed == 0;
}

// The timer goes first, so that it sends no more requests while the link is taken down, and the
// controller's links end before the port they write to is closed. Every step runs even after a
// refusal, and the link counts as inactive in any case; the return value alone tells of a failed
// step.
bool G2Hollin::StopLink()
{
    stopTimerThread();
    stopCorrectionLinks();
    stopInternetRoute();
    int failed = 0;
    // A base is stopped whatever its link. A rover only has a modem connection to end, and its
    // refusal is not counted, as there may be no connection.
    if (!settings().rover)
        failed += countOf(send("SET,DEVICE.STOPBASE"));
    else if (settings().correctionMode == CorrectionLink::Modem)
        send("SET,NETWORK.DISCONNECT");
    // Forgotten before the question, so that an old number cannot pass for the receiver's answer.
    m_dataLink = -1;
    failed += countOf(send("GET,DEVICE.CUR_DATALINK"));
    failed += countOf(send("SET,DEVICE.CUR_DATALINK,NO_DATALINK"));
    m_linkActive = false;
    // The reference station's health belongs to the link that ended.
    withParser([this] {
        m_working.correction.stationHealth.clear();
        UpdateData(false);
    });
    return failed == 0;
}

// Sets the correction format, then the rover mode, then resets the RTK engine. A format the
// receiver has no name for is left out and does not fail, unlike in startBaseSettings().
bool G2Hollin::SetRoverInputFormat(int format)
{
    int failed = 0;
    if (const QByteArray name = diffType(format, false); !name.isEmpty())
        failed += countOf(send("SET,GPS.BASE.DIFF_TYPE," + name));
    failed += setSystemMode(2, "ROVER") ? 0 : 1;
    failed += ResetRTKEngine() ? 0 : 1;
    // May be reached several times for one link, from startLink() and again from
    // ConnectMountpoint(); startTimerThread() does nothing while the thread exists.
    if (boardLogs() && settings().correctionMode != CorrectionLink::None)
        startTimerThread();
    return failed == 0;
}

// Sends everything a base needs except its link and the start command, which startLink() adds. The
// mode is set first, and a refusal does not stop the later steps.
bool G2Hollin::startBaseSettings(const G2DataPosGeod& position, const QString& stationId)
{
    int failed = setSystemMode(1, "BASE") ? 0 : 1;
    // The receiver takes the antenna's position: longitude, latitude, height.
    const QByteArray where = number(position.longitude, 8) + '|' + number(position.latitude, 8) + '|' +
                             number(position.height + heightFor(HeightUse::Base).metres, 3);
    failed += countOf(send("SET,GPS.BASE.POSITION,REPEAT," + where));
    const int format = settings().correctionFormat;
    // An empty name has two meanings: format 0 leaves the receiver's format as it is where
    // keepsBaseFormat() allows that, while a format number without a name is a failure.
    if (const QByteArray name = diffType(format, true); !name.isEmpty())
        failed += countOf(send("SET,GPS.BASE.DIFF_TYPE," + name));
    else if (format != 0 || !keepsBaseFormat())
        ++failed;
    // Text that is no number, and a negative number, both become 0; "0012" becomes 12.
    const int id = std::max(0, stationId.toInt());
    failed += countOf(send("SET,GPS.BASE.SITE_ID," + QByteArray::number(id)));
    // One message stands for any refused step and replaces a more detailed one set before.
    if (failed != 0)
        setLastError(CLoadStr(Text::KeyPathBaseRefused));
    return failed == 0;
}

bool G2Hollin::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    m_startedBase = position;
    m_stationId = stationId;
    // Position and id are stored first because startLinkOnce() reads them from the members. They
    // stay stored after a failure, so a later base start can use them.
    if (!startLinkOnce(LinkOperation::Base))
        return false;
    m_baseStarted = true;
    return true;
}

// The reply is stored in m_basePosition, which is emptied first so that an old position is not
// returned as the new answer. The mutex is not held across send(): whoever stores the reply under
// it would be blocked while this call waits.
std::optional<G2DataPosGeod> G2Hollin::QueryBasePosition()
{
    {
        std::lock_guard lock(m_baseMutex);
        m_basePosition = {};
    }
    if (send("GET,GPS.BASE.POSITION") != CommandResult::Pass)
        return std::nullopt;
    std::lock_guard lock(m_baseMutex);
    return m_basePosition;
}

// For the modem, true means that the list command passed or that no new request was needed; the
// rows themselves are in m_sourceTable.
bool G2Hollin::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    // The receiver's modem fetches the caster's table; its lines arrive while the list is asked for.
    if (m_sourceTable.GetCount() > 0)
        return true;
    // Asked for its side effect: the reply refreshes m_networkStatus, which the next test reads.
    if (send("GET,NETWORK.STATUS") != CommandResult::Pass)
        return false;
    // A connected modem whose last list ended with error 0 is left alone. With any other list
    // result it is disconnected before the list is asked for again.
    if (m_networkStatus == kConnected) {
        if (m_mountpointListError == 0)
            return true;
        send("SET,NETWORK.DISCONNECT");
        Clock::instance().pause(kDisconnectPause);
    }
    StopOutput();
    bool listed = false;
    // Two tries of up to 30 s each, so a silent caster can hold this call for about a minute. The
    // status is asked after each try, also the last, to keep m_networkStatus current.
    for (int attempt = 0; attempt < kListAttempts && !listed; ++attempt) {
        listed = send("GET,NETWORK.MOUNTPOINTLIST", kListTimeout) == CommandResult::Pass;
        send("GET,NETWORK.STATUS");
        if (!listed)
            Clock::instance().pause(kListPause);
    }
    StartOutput();
    return listed;
}

bool G2Hollin::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    const G2ReceiverSettings& s = settings();
    if (s.correctionMode == CorrectionLink::Internet) {
        // A refused format does not stop the connection; the result is that of the mount point
        // alone.
        SetRoverInputFormat(format);
        return connectInternetMountpoint(mountpoint, sendPosition);
    }
    if (s.correctionMode != CorrectionLink::Modem)
        return true;
    const QString& user = s.profile.NTRIP.Username;
    const QString& password = s.profile.NTRIP.Password;
    // All three values are checked before the output is stopped and before the first command, so
    // that a bad one leaves the receiver as it was.
    if (!KeyPath::isSafeValue(mountpoint) || !KeyPath::isSafeValue(user) || !KeyPath::isSafeValue(password)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return false;
    }
    hideSecret(password);
    StopOutput();
    // The list's order is the order of sending: mount point, login and position upload have to be
    // set before the reconnect uses them. The last value of UPLOADGGA is 5 with the rover's
    // position and 0 without.
    int failed = countOf({send("SET,NETWORK.MOUNTPOINT," + mountpoint.toUtf8()),
                          send("SET,NETWORK.MOUNTPOINTUSERPASS," + user.toUtf8() + '|' + password.toUtf8()),
                          send(sendPosition ? "SET,NETWORK.UPLOADGGA,5" : "SET,NETWORK.UPLOADGGA,0"),
                          send("SET,NETWORK.RECONNECT", kReconnectTimeout)});
    // One more chance after a reset: if the second reconnect passes, the polls below decide. If it
    // fails, the output has to be started again here, because this return skips the common end.
    if (failed != 0) {
        send(KeyPath::kResetCommand);
        if (send("SET,NETWORK.RECONNECT", kReconnectTimeout) != CommandResult::Pass) {
            StartOutput();
            return false;
        }
    }
    // A caster that never takes the rover is a failed connection, not a quiet success.
    const MountpointWait wait = mountpointWait();
    bool connected = false;
    for (int poll = 0; poll < wait.polls; ++poll) {
        // A status that cannot be read ends the wait as not connected, rather than using up the
        // remaining polls on a silent receiver.
        if (send("GET,NETWORK.STATUS") != CommandResult::Pass)
            break;
        connected = isConnectedStatus(m_networkStatus);
        if (connected)
            break;
        Clock::instance().pause(kPollPause);
    }
    // With the default wait the format is set whether or not the caster answered; a make that sets
    // formatOnceConnected gets it only after a connection.
    if (connected || !wait.formatOnceConnected)
        SetRoverInputFormat(s.correctionFormat);
    StartOutput();
    return connected;
}

// A make of the same protocol overrides this, together with isConnectedStatus(), to change the
// wait in ConnectMountpoint() without repeating it.
G2Hollin::MountpointWait G2Hollin::mountpointWait() const
{
    return {.polls = kMountpointPolls, .formatOnceConnected = false};
}

bool G2Hollin::isConnectedStatus(int status) const
{
    return status == kConnected || status == kConnectedToo;
}

// Returns the number of refused steps, so that startModemLink() can add it to its own. The
// time-out given applies to the data link command only.
int G2Hollin::startDialUp(int dataLinkTimeout)
{
    const G2ReceiverSettings& s = settings();
    const auto& gsm = s.profile.Mobile.GSM;
    const QByteArray protocol = gsm.Protocol == 1 ? "ISDN110" : "ANALOG";
    // The profile's speed codes are not in order of speed alone: 7 gives 9600 and 17 gives 14400,
    // and any code not listed lets the modem choose with AUTO.
    const QByteArray speed = gsm.DataRate == 5    ? "2400"
                             : gsm.DataRate == 6  ? "4800"
                             : gsm.DataRate == 7  ? "9600"
                             : gsm.DataRate == 17 ? "14400"
                                                  : "AUTO";
    const QByteArray type = gsm.Element == 1 ? "NON_TRANSPARENT" : "TRANSPARENT";
    int failed = countOf({send("SET,DEVICE.CUR_DATALINK,NETWORK", dataLinkTimeout),
                          send("SET,NETWORK.MODE,CSD"), send("SET,NETWORK.CSD_PROTOCOL," + protocol),
                          send("SET,NETWORK.CSD_SPEED," + speed), send("SET,NETWORK.CSD_TYPE," + type)});
    if (s.rover) {
        failed += countOf(sendModemValue("SET,NETWORK.BASE_NUMBER,", s.modem.dialNumber));
        // Dialling waits up to 60 s, so it is tried only when all settings and the number were
        // accepted.
        if (failed == 0) {
            SetWaitText(CLoadStr(Text::KeyPathStageDialling));
            failed += countOf(send("SET,NETWORK.RECONNECT", kReconnectTimeout));
        }
    }
    return failed;
}

// What a rover's link can tell depends on where it comes from: the board's logs, or NMEA with or
// without the radio details. The board is tested first and wins for a model that is in both
// groups. A base reports nothing.
int G2Hollin::GetCapabilities()
{
    if (!settings().rover)
        return 0;
    if (boardLogs())
        return LinkCapability::Format | LinkCapability::Received | LinkCapability::Age |
               LinkCapability::Status | LinkCapability::ReferenceStation;
    if (isOneOf(settings().model, kRadioDetailModels))
        return LinkCapability::Received | LinkCapability::Age | LinkCapability::StationId |
               LinkCapability::ReferencePosition;
    return LinkCapability::Received | LinkCapability::Age | LinkCapability::StationId;
}

// The timer thread asks the board for its reference station while a fix holds.

void G2Hollin::startTimerThread()
{
    // A std::jthread stays joinable until it is joined, so this keeps a second thread from
    // starting beside the first.
    if (m_timer.joinable())
        return;
    m_timer = std::jthread([this](std::stop_token stop) { runTimer(stop); });
}

// Waits for the thread to end, so it must not be called from the timer thread itself. A command
// being sent is finished first; a wait ends early on the stop request.
void G2Hollin::stopTimerThread()
{
    if (!m_timer.joinable())
        return;
    m_timer.request_stop();
    m_timer.join();
    m_timer = {};
}

// The first look comes after 5 s. After a request the next look is 10 s later, otherwise 5 s: a
// thread that asks at once looks at 5, 15 and 25 s.
void G2Hollin::runTimer(std::stop_token stop)
{
    // A wait for the stop rather than a pause: it ends at once when the driver goes.
    const auto stopped = [&] { return stop.stop_requested(); };
    Clock::instance().waitUntil(stopped, kTimerFirstWait);
    while (!stop.stop_requested()) {
        // One copy of the atomic, so that all three comparisons see the same solution even when a
        // new position arrives between them.
        const int solution = m_solution;
        const bool corrected =
            solution == Solution::RtkFixed || solution == Solution::RtkFloat || solution == Solution::Dgps;
        auto interval = kTimerIdle;
        // All three must hold: nobody has paused the timer, the fix uses corrections, and at least
        // five updates have been counted. The request's result is ignored; the next round asks
        // again.
        if (!m_timerPaused && corrected && m_correctionUpdates >= kTimerUpdates) {
            send("LOG,REFSTATIONB,ONCE", 0);
            interval = kTimerAsking;
        }
        Clock::instance().waitUntil(stopped, interval);
    }
}
