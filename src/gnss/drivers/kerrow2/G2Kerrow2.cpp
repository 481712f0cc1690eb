/*
 * Runs a receiver by text commands and takes in the text replies and binary blocks that it sends
 * back. An operation builds its command lines and sends them through SendLine; incoming messages
 * reach ParseMessage, which stores what they say and tells whether they finish the pending
 * command. A query is therefore two steps: send the command, then read the stored field. Stored
 * replies are shared under m_fieldsMutex and the modem's state under m_cellMutex. Open has to come
 * first, because it learns the name of the port that Configure and StartOutput put into their
 * commands. StartRoverLink then sets up the corrections, for a rover or a base, and StopLink takes
 * them down.
 */
#include "gnss/drivers/kerrow2/G2Kerrow2.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"
#include "gnss/drivers/kerrow/KerrowLBand.h"
#include "gnss/drivers/kerrow/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

namespace {

// Ends in CR LF because WritePort is given it as it stands. SetDaisyChain cuts those two
// characters off and sends the rest as a command line.
constexpr QByteArrayView kWakeUp = "SSSSSSSSSS\r\n";
// The command follows the last comma directly, as in "fwd,Gnss_receiver,setGeodeticDatum, WGS84".
constexpr QByteArrayView kForward = "fwd,Gnss_receiver,";
// A prompt is a port name of four characters and a '>', so in "COM1>" the '>' is at index 4 and
// the first four characters are the name.
constexpr int kPromptAt = 4;
constexpr QByteArrayView kPromptPorts[] = {"COM", "BT", "USB", "IP1"};
// Compared after masking with VrxBlocks::kNumberMask, which drops the three top bits: 12275, which
// is 4083 + 8192, is still taken as 4083.
constexpr quint16 kBatteryStatus = 4083;
constexpr quint16 kCellularStatus = 4055;
constexpr quint8 kNoCapacity = 255;

} // namespace

G2Kerrow2::G2Kerrow2(const G2ReceiverSettings& settings) : G2KerrowFamily(settings) {}

// Returns a copy made under the lock, since parseText writes the name when a prompt arrives. It is
// empty until the first prompt has been seen.
QByteArray G2Kerrow2::portName() const
{
    const std::lock_guard lock(m_fieldsMutex);
    return m_portName;
}

CommandResult G2Kerrow2::SendLine(QByteArrayView command, int timeoutSeconds)
{
    // Cleared before sending, so that the prompt which ends this command cannot report the outcome
    // of the one before. parseText sets it from the reply and hands it over at the prompt.
    m_replyStatus = int(CommandResult::NoReply);
    // Corrections share the port: the receiver takes a command only after a pause and its wake-up.
    const bool sharing = internet().IsOpen();
    if (sharing) {
        internet().SetPaused(true);
        (void)WritePort(kWakeUp);
        Clock::instance().pause(kWakeTime);
    }
    const CommandResult result = SendCommandLine(command, timeoutSeconds);
    if (sharing)
        internet().SetPaused(false);
    return result;
}

// Goes through SendLine, so a forwarded command gets the same pause of the corrections and the
// same clearing of the reply status.
CommandResult G2Kerrow2::SendForwarded(QByteArrayView command, int timeoutSeconds)
{
    return SendLine(kForward.toByteArray() + command.toByteArray(), timeoutSeconds);
}

// Sends the whole list even when a command fails and returns the number of failures, so 0 means
// that all passed. The strings are built before the first one is sent: a command in the list
// cannot use the reply to an earlier one.
int G2Kerrow2::sendAll(std::initializer_list<QByteArray> commands)
{
    int failed = 0;
    for (const QByteArray& command : commands)
        failed += SendLine(command) == CommandResult::Pass ? 0 : 1;
    return failed;
}

int G2Kerrow2::forwardAll(std::initializer_list<QByteArray> commands)
{
    int failed = 0;
    for (const QByteArray& command : commands)
        failed += SendForwarded(command) == CommandResult::Pass ? 0 : 1;
    return failed;
}

// The framing is set before the wake-up so that the first answers are already split into text and
// blocks. The last test needs the replies before it: the port name comes from a prompt, and
// without it the output commands would have no destination.
bool G2Kerrow2::Open()
{
    port().SetMessageMode(FramingMode::TextAndBlocks);
    (void)WritePort(kWakeUp);
    Clock::instance().pause(kWakeTime);
    return StopOutput() && SendLine("getReceiverCapabilities") == CommandResult::Pass &&
           !portName().isEmpty();
}

// Brings the receiver to a known state before any link is started. Most replies are ignored, so a
// command that one model refuses does not stop the rest; the result rests on the rover modes and
// the elevation mask alone.
bool G2Kerrow2::Configure()
{
    // Held off while the receiver may be silent during its start. Both ways out of the method turn
    // it on again.
    port().setInactivityCheck(false);
    port().setInactivityInterval(std::chrono::seconds(kDefaultTimeoutSeconds));
    port().SetMessageMode(FramingMode::TextAndBlocks);
    // The status block that answers this command makes ParseMessage report Pass, without a prompt
    // being needed.
    if (!awaitStart("exeVRXOnce, " + portName() + ", ReceiverStatus")) {
        port().setInactivityCheck(true);
        return false;
    }
    (void)SendLine("setVRXOutput, Stream1+Stream2, none, none, off");
    (void)SendForwarded("setGeodeticDatum, WGS84");
    (void)SendLine("setGeoidUndulation, manual, 0.0");
    (void)forwardAll({"setSmoothingInterval, all, 0, 0"});
    (void)SendLine("getSatelliteTracking");
    (void)forwardAll({"setSignalTracking, all", "setSignalUsage, all, all"});
    (void)SetSatelliteUsage();
    const bool ok = SetRoverModes("StandAlone+DGPS", {}) && SetElevationMask();
    // An antenna that cannot be set leaves a warning for the user at most; the result in ok is
    // already decided.
    if (QString warning; !SetAntenna(&warning) && !warning.isEmpty())
        SetWaitResultText(warning);
    port().setInactivityCheck(true);
    return ok;
}

// Names every supported constellation for use in the solution. Which of them are tracked is a
// separate command, sent by SetConstellations.
bool G2Kerrow2::SetSatelliteUsage()
{
    return SendForwarded(constellationCommand("setSatelliteUsage", m_supportedConstellations)) ==
           CommandResult::Pass;
}

// Tells the receiver the antenna's height, and for a model of its own also checks the antenna it
// reports. The choice between the two heights has to match givenAntennaHeight, which adds the same
// height back wherever a position is sent.
bool G2Kerrow2::SetAntenna(QString* warning)
{
    const G2Antenna& antenna = settings().antenna;
    // Without an antenna model of the receiver's own, it is given the height to the phase centre: the
    // heights it reports are then those of the ground mark, as the epochs say.
    if (!antenna.receiverModel)
        return SendLine("setAntennaOffset, MAIN, 0.0000, 0.0000, " +
                        QByteArray::number(antennaHeight(), 'f', 4)) == CommandResult::Pass;
    // The integrated antenna: the height to its reference point, and the receiver's report of its model.
    constexpr int kIntegratedAntenna = 196;
    const QByteArray expected = antenna.id == kIntegratedAntenna ? "ZLRZLR-NR2      NONE" : "";
    int failed = expected.isEmpty() ? 1 : 0;
    constexpr int kReportTimeout = 60;
    failed +=
        SendLine("setAntennaOffset, MAIN, 0.0000, 0.0000, " +
                 QByteArray::number(settings().antennaHeightToReferencePoint, 'f', 4)) == CommandResult::Pass
            ? 0
            : 1;
    // The plain acknowledgement does not count for this command: parseText takes the outcome from
    // the antenna report itself.
    failed += SendForwarded("lstAntennaInfo, Main", kReportTimeout) == CommandResult::Pass ? 0 : 1;
    // The phase centres are taken over only when the offset was accepted and the report came in
    // whole.
    if (failed == 0)
        takeReportedPhaseCentres();
    QByteArray name;
    underFieldsLock([&] { name = m_replies.antenna.name; });
    // The name is compared only for a caller that asks for the warning. With a null pointer a
    // different antenna does not change the result.
    if (warning && name != expected) {
        *warning = CLoadStr(Text::KerrowAntennaModelMissing);
        ++failed;
    }
    return failed == 0;
}

// The cast cuts a fraction off rather than rounding: 12.7 would be passed on as 12.
bool G2Kerrow2::SetElevationMask()
{
    return SetElevationMaskValue(int(settings().elevationMask));
}

// The prompts end these commands. The battery figures arrive as a block of their own, which
// parseBattery puts into m_hardware.
bool G2Kerrow2::QueryReceiverInfo()
{
    return sendAll({"exeVRXOnce, " + portName() + ", ReceiverSetup",
                    "exeVRXOnce, " + portName() + ", BatteryStatus"}) == 0;
}

// Stream5 comes once a second and Stream6 when something changes. The CellularStatus block in
// Stream5 is what waitForCellular looks for, so the wait for the modem depends on this output
// being on.
bool G2Kerrow2::StartOutput()
{
    const QByteArray name = portName();
    return sendAll(
               {"setVRXOutput, Stream5, " + name +
                    ", PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+CellularStatus+IPStatus+EndOfPVT, "
                    "sec1",
                "setVRXOutput, Stream6, " + name + ", BaseStation+InputLink+IPStatus, Onchange"}) == 0;
}

bool G2Kerrow2::SetConstellations(int constellations)
{
    if (SendLine(constellationCommand("setSatelliteTracking", constellations)) != CommandResult::Pass)
        return false;
    // Changed only after the receiver has accepted the command, so a refused choice leaves the old
    // value standing.
    m_constellations = constellations;
    return true;
}

// The height that SetAntenna gave the receiver. SetSeedPosition and StartBase add it to the height
// of the ground mark, so a mark at 100.000 m under an antenna height of 2.000 m is sent as
// 102.000.
double G2Kerrow2::givenAntennaHeight() const
{
    return settings().antenna.receiverModel ? settings().antennaHeightToReferencePoint : antennaHeight();
}

// With use false the position is ignored and a seed of zeros is sent in its place.
bool G2Kerrow2::SetSeedPosition(const G2DataPosGeod& position, bool use)
{
    return SendLine(use ? "exePPPSetSeedGeod, " + QByteArray::number(position.latitude, 'f', 9) + ", " +
                              QByteArray::number(position.longitude, 'f', 9) + ", " +
                              QByteArray::number(position.height + givenAntennaHeight(), 'f', 4)
                        : QByteArray("exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000")) ==
           CommandResult::Pass;
}

// Resets the navigation filter, then switches satellite tracking off and on again with the list it
// had. The list has to be asked for first, because after "none" the receiver could no longer tell
// it.
bool G2Kerrow2::ResetRTKEngine()
{
    if (SendForwarded("exeResetNavFilter, all") != CommandResult::Pass ||
        SendLine("getSatelliteTracking") != CommandResult::Pass)
        return false;
    QByteArray tracking;
    {
        const std::lock_guard lock(m_fieldsMutex);
        tracking = m_replies.trackingList;
    }
    // With no list known there is nothing to restore, so tracking is left alone and the filter
    // reset counts as success.
    return tracking.isEmpty() || (SendLine("setSatelliteTracking, none") == CommandResult::Pass &&
                                  SendLine("setSatelliteTracking, " + tracking) == CommandResult::Pass);
}

int G2Kerrow2::GetCapabilities()
{
    constexpr int kRover = 103;
    constexpr int kRoverWithModem = 119;
    // Rovers are settled here, so the modem's server mode below matters to a base only.
    if (settings().rover)
        return settings().correctionMode == CorrectionLink::Modem ? kRoverWithModem : kRover;
    // A base whose modem serves the rovers shows where they reach it.
    return settings().correctionMode == CorrectionLink::Modem && settings().profile.Mobile.Mode == kTcpServer
               ? LinkCapability::Server
               : 0;
}

// Edits the list of modes in the receiver rather than replacing it: asks for the present modes,
// applies add and remove, and sends the result if editRoverModes gives one. The closing query
// brings the stored modes up to date, and its outcome is what the method returns.
bool G2Kerrow2::SetRoverModes(QByteArrayView add, QByteArrayView remove)
{
    if (SendLine("getPVTMode") == CommandResult::Pass) {
        QByteArray stored;
        {
            const std::lock_guard lock(m_fieldsMutex);
            stored = m_replies.roverModes;
        }
        if (const auto modes = editRoverModes(stored, add, remove))
            (void)SendLine("setPVTMode, Rover, " + *modes);
    }
    return SendLine("getPVTMode") == CommandResult::Pass;
}

// Replaces the characters that would end or split a quoted parameter, so that "a,b$" becomes
// "a%%CMb%%DL". No replacement contains a character that a later step looks for, so the order of
// the steps does not matter.
QByteArray G2Kerrow2::EscapeParameter(const QString& text)
{
    QString escaped = text;
    // The receiver's own escapes, sent as they stand, percent signs included.
    escaped.replace(u'"', u"%%DQ"_s)
        .replace(u'\'', u"%%SQ"_s)
        .replace(u'$', u"%%DL"_s)
        .replace(u'&', u"%%AM"_s)
        .replace(u',', u"%%CM"_s);
    // The limit applies to the escaped text, in which each replaced character has become four.
    constexpr qsizetype kLongest = 199;
    return escaped.toLatin1().left(kLongest);
}

// An empty result means either that no status has come in since the last reset or that the lock
// was not free within kCellWait. Callers treat both alike and ask again.
std::optional<G2Kerrow2::CellularStatus> G2Kerrow2::GetCellularStatus() const
{
    std::unique_lock lock(m_cellMutex, std::defer_lock);
    if (!lock.try_lock_for(kCellWait) || !m_cell)
        return std::nullopt;
    return m_cell;
}

// Names the receiver port on which corrections arrive through the modem. For the other modes it is
// empty, and SetRoverInputFormat then sends no routing command.
QByteArray G2Kerrow2::modemInput() const
{
    switch (settings().profile.Mobile.Mode) {
    case kDataCall: return "DCL1";
    case kTcpClient: return "IPR1";
    default: return {};
    }
}

// Switches the receiver to rover mode, enables the messages of the chosen format and ties that
// format to the port where the corrections arrive.
bool G2Kerrow2::SetRoverInputFormat(int format)
{
    int failed = sendAll({"setPVTMode, Rover"});
    // A format of -1 asks for rover mode only and leaves formats and ports as they are.
    if (format == -1)
        return failed == 0;
    // Stays "auto" for a format that has no case below, so the receiver works out the kind of data
    // itself.
    QByteArray input = "auto";
    switch (format) {
    case CorrectionFormat::Rtcm2: failed += forwardAll({"setRTCMv2Usage, all"}), input = "RTCMv2"; break;
    case CorrectionFormat::Rtcm3: failed += forwardAll({"setRTCMv3Usage, all"}), input = "RTCMv3"; break;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: failed += forwardAll({"setCMRv2Usage, all"}), input = "CMRv2"; break;
    default: break;
    }
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice:
    case CorrectionLink::Radio: failed += sendAll({"setDataInOut, COM1, " + input}); break;
    case CorrectionLink::Modem:
        if (const QByteArray port = modemInput(); !port.isEmpty())
            failed += sendAll({"setDataInOut, " + port + ", " + input});
        break;
    // Corrections from the controller's internet come in on BT01, left on automatic detection
    // whatever format was chosen.
    case CorrectionLink::Internet: failed += sendAll({"setDataInOut, BT01, auto"}); break;
    default: break;
    }
    return failed == 0;
}

bool G2Kerrow2::setCorrectionBaud()
{
    const int baud = settings().profile.Correction.Port.Baud;
    constexpr int kBauds[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
    // A rate outside the table, such as 14400, is refused before anything is sent.
    if (std::ranges::find(kBauds, baud) == std::end(kBauds))
        return false;
    return SendLine("setCOMSettings, COM1, baud" + QByteArray::number(baud)) == CommandResult::Pass;
}

// Polls the status that parseCellular stores until the modem is connected or has failed. It looks
// at once and then after each pause of a second, so 120 polls make about two minutes. Giving up
// and failing both leave a last error.
bool G2Kerrow2::waitForCellular()
{
    constexpr int kPolls = 120;
    constexpr quint8 kConnected = 4;
    constexpr quint8 kFailed = 254;
    constexpr auto kSettleAfterConnect = 3000ms;
    for (int poll = 0; poll < kPolls; ++poll) {
        if (poll > 0)
            Clock::instance().pause(1s);
        const auto status = GetCellularStatus();
        // No status yet, or the lock was busy: the text on the wait box stays and the poll still
        // counts.
        if (!status)
            continue;
        constexpr TextId kStates[] = {Text::CellularDisabled, Text::CellularInitializing,
                                      Text::CellularStandby, Text::CellularConnecting,
                                      Text::CellularConnected};
        // The state is an index into the table, and the size test keeps a larger value, 254 among
        // them, from reading past its end.
        SetWaitText(CLoadStr(status->state < std::size(kStates) ? kStates[status->state]
                                                                : Text::CellularUnknownState));
        if (status->state == kConnected) {
            // The connection is given three seconds to settle before the caller sends the commands
            // that use it.
            Clock::instance().pause(kSettleAfterConnect);
            return true;
        }
        if (status->state == kFailed) {
            constexpr TextId kErrors[] = {Text::CellularNoError, Text::CellularNoSim, Text::CellularBadPin,
                                          Text::CellularConnectionError, Text::CellularPukNeeded};
            setLastError(CLoadStr(status->error < std::size(kErrors) ? kErrors[status->error]
                                                                     : Text::CellularUnknownError));
            return false;
        }
    }
    setLastError(CLoadStr(Text::CellularNoConnection));
    return false;
}

// Brings the modem up and then sets the service that the profile asks for. The steps depend on
// each other: PIN first, then the network parameters, then the wait for the connection, and only
// then the client, server or caster settings.
bool G2Kerrow2::startCellular(LinkOperation operation)
{
    const structProfileG2& p = settings().profile;
    (void)SetRoverModes("RTKFloat+RTKFixed", {});
    const auto quoted = [](const QString& text) { return IsSafeCommandText(text); };
    // These four go into commands as they stand, so they are checked before the first of them is
    // sent.
    if (!quoted(p.Mobile.GSM.PIN) || !quoted(p.Mobile.GSM.APN) || !quoted(p.Mobile.GSM.Username) ||
        !quoted(p.Mobile.DialNumber)) {
        setLastError(CLoadStr(Text::CellularBadText));
        return false;
    }
    if (!p.Mobile.GSM.PIN.isEmpty() &&
        SendLine("setCellularPIN, " + p.Mobile.GSM.PIN.bytes()) != CommandResult::Pass)
        return false;
    const int mode = p.Mobile.Mode;
    // A data call uses no network connection, so it returns before the wait for one. The rover
    // dials the number, and any other operation makes the modem accept the call.
    if (mode == kDataCall)
        return sendAll({"setCellularParameters, on, off",
                        operation == LinkOperation::Rover
                            ? "SetCellularDataCall, on, Calling, " + p.Mobile.DialNumber.bytes() + ", auto"
                            : QByteArray("SetCellularDataCall, on, Accepting, , auto")}) == 0;
    {
        // Cleared before the modem is switched on, so that a "connected" left from an earlier link
        // cannot end the wait at once.
        const std::lock_guard lock(m_cellMutex);
        m_cell.reset();
    }
    if (SendLine("setCellularParameters, on, on, \"" + p.Mobile.GSM.APN.bytes() + "\", \"" +
                 p.Mobile.GSM.Username.bytes() + "\", \"" + EscapeParameter(p.Mobile.GSM.Password) + "\"") !=
            CommandResult::Pass ||
        !waitForCellular())
        return false;
    switch (mode) {
    case kTcpClient:
        if (!quoted(p.Network.IPAddress))
            return false;
        return SendLine("setIPReceiveSettings, IPR1, " + QByteArray::number(p.Network.Port) + ", TCP, " +
                        p.Network.IPAddress.bytes()) == CommandResult::Pass;
    case kTcpServer: {
        {
            const std::lock_guard lock(m_fieldsMutex);
            // Starts the collection afresh, since parseIpParameters appends to whatever is there.
            m_ipParameters.clear();
        }
        if (SendLine("setIPServerSettings, IPS1, " + QByteArray::number(p.Network.Port) + ", TCP") !=
            CommandResult::Pass)
            return false;
        constexpr int kTries = 6;
        // Asks up to six times with two seconds before each, so the modem has about twelve seconds
        // to produce the file. While the reply comes in, parseIpParameters picks the address out
        // of it for the text below.
        for (int attempt = 0; attempt < kTries; ++attempt) {
            Clock::instance().pause(2s);
            if (SendLine("lstInternalFile, ipparameters") == CommandResult::Pass) {
                const std::lock_guard lock(m_fieldsMutex);
                SetWaitResultText(
                    CLoadStr(Text::KerrowServerWaiting).arg(m_serverAddress).arg(p.Network.Port));
                return true;
            }
        }
        return false;
    }
    // A server like the one above, but reached by a host name: the name is registered for the
    // cellular interface first, and the server port is opened after it.
    case kDynamicDns: {
        const auto& ddns = p.DynamicDNS;
        if (!quoted(ddns.Username) || !quoted(ddns.HostName))
            return false;
        const QByteArray domain = ddns.Provider == 1 ? "dyndns.org" : ddns.Provider == 2 ? "no-ip.com" : "";
        return sendAll({"setDynamicDNS, " + domain + ", " + ddns.Username.bytes() + ", " +
                            EscapeParameter(ddns.Password) + ", " + ddns.HostName.bytes() + ", Cell",
                        "setIPServerSettings, IPS1, " + QByteArray::number(ddns.Port) + ", TCP"}) == 0;
    }
    // Sends the base's corrections to a caster through NTR1. A rover uses the same NTR1 as a
    // client, set up in ConnectMountpoint.
    case kNtripServer: {
        const auto& ntrip = p.NTRIP;
        if (!quoted(ntrip.IPAddress) || !quoted(ntrip.Username) || !quoted(ntrip.CasterMountpoint))
            return false;
        return SendLine("setNTRIPSettings, NTR1, Server, " + ntrip.IPAddress.bytes() + ", " +
                        QByteArray::number(ntrip.Port) + ", " + ntrip.Username.bytes() + ", " +
                        EscapeParameter(ntrip.Password) + ", " + ntrip.CasterMountpoint.bytes() + ", v2") ==
               CommandResult::Pass;
    }
    // Modes without a case need no more than the connection itself.
    default: return true;
    }
}

// Joins COM1 and BT01 through the receiver, so that the controller can talk to a radio on COM1.
// What enters BT01 goes to DC2, which COM1 sends out, and what enters COM1 goes back through DC1.
// The two getDataInOut queries stand before the changes because their replies are what switching
// off restores.
bool G2Kerrow2::SetDaisyChain(bool on)
{
    if (on)
        return sendAll({"setDaisyChainMode, all, Raw", "getDataInOut, COM1", "getDataInOut, BT01",
                        "setDataInOut, COM1, CMD, VRX+NMEA", "setDataInOut, COM1, DC1, DC2",
                        "setDataInOut, BT01, DC2, DC1"}) == 0;
    (void)SendCommandLine(kWakeUp.chopped(2), kDefaultTimeoutSeconds, 2);
    PortModes com1;
    PortModes bt01;
    {
        const std::lock_guard lock(m_fieldsMutex);
        com1 = m_com1;
        bt01 = m_bt01;
    }
    // A port counts as known only with both its input and its output. Otherwise it gets the fixed
    // setting given below.
    const auto known = [](const PortModes& modes) {
        return !modes.input.isEmpty() && !modes.output.isEmpty();
    };
    return sendAll({known(bt01) ? "setDataInOut, BT01, " + bt01.input + ", " + bt01.output
                                : QByteArray("setDataInOut, BT01, CMD, VRX+NMEA"),
                    known(com1) ? "setDataInOut, COM1, " + com1.input + ", " + com1.output
                                : QByteArray("setDataInOut, COM1, none, none")}) == 0;
}

// Sets up a link in three stages: the transport for the chosen correction mode, then the
// correction format for a rover or the station for a base, then the m_linkActive flag. Reading or
// programming a radio stops after the first stage, and only the Radio mode can do it; the radio
// tool's mode accepts any operation and does nothing.
bool G2Kerrow2::StartRoverLink(LinkOperation operation)
{
    port().setInactivityCheck(false);
    const bool radioAccess =
        operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio;
    bool ok = true;
    switch (settings().correctionMode) {
    case CorrectionLink::Internet:
        SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
        if (settings().internetMode == InternetLink::NtripServer)
            SetWaitText(CLoadStr(Text::LinkStageInitializingNtripServer));
        (void)StopOutput();
        // Each step runs only if those before it passed, and this mode serves rovers only. The
        // output was stopped for the set-up and is started again below whatever the result.
        ok = !radioAccess && operation == LinkOperation::Rover && SetRoverModes("RTKFloat+RTKFixed", {}) &&
             SendLine("setNMEAOutput, Stream8, none, none, off") == CommandResult::Pass &&
             startInternetLink();
        (void)StartOutput();
        break;
    case CorrectionLink::ExternalDevice:
        ok = !radioAccess && setCorrectionBaud() && SetRoverModes("RTKFloat+RTKFixed", {});
        break;
    case CorrectionLink::Radio:
        (void)StopOutput();
        ok = setCorrectionBaud();
        if (radioAccess) {
            const int radio = settings().profile.Radio.Model;
            // Only these three radio models can be read or programmed through the receiver. For
            // another model the operation fails without touching the ports.
            if (radio == 2 || radio == 0x2000000 || radio == 0x4000000) {
                SetWaitText(CLoadStr(operation == LinkOperation::ReadRadio ? Text::KerrowReadingRadio
                                                                           : Text::KerrowProgrammingRadio));
                (void)SetDaisyChain(true);
                if (operation == LinkOperation::ReadRadio) {
                    ok = QueryExternalRadio(radio) && ok;
                    // A rover does not transmit: its radio offers no power.
                    if (radio == 0x4000000 && settings().rover)
                        m_radioConfig.powers.RemoveAll();
                } else {
                    ok = ConfigureExternalRadio(radio) && ok;
                }
                // The call stands before "&& ok" so that it runs even after a failure. The other
                // way round, a failed radio would leave the ports tied together.
                ok = SetDaisyChain(false) && ok;
            } else {
                ok = false;
            }
        }
        ok = SetRoverModes("RTKFloat+RTKFixed", {}) && ok;
        (void)StartOutput();
        break;
    case CorrectionLink::Modem: ok = !radioAccess && startCellular(operation); break;
    case CorrectionLink::None: ok = !radioAccess; break;
    // The internal UHF radio's outside tool needs nothing of the receiver, whatever the operation.
    case kRadioToolLink: ok = true; break;
    default: ok = !radioAccess; break;
    }
    // Reached only with a working transport, because the commands below refer to ports that it has
    // set up.
    if (ok && !radioAccess && settings().correctionMode != kRadioToolLink) {
        SetWaitText(CLoadStr(Text::KerrowSettingUpCorrections));
        // A base also needs a reference position: without one the result is false and StartBase is
        // not called.
        ok = operation == LinkOperation::Rover
                 ? SetRoverInputFormat(settings().correctionFormat)
                 : settings().reference &&
                       StartBase(*settings().reference, QString::number(settings().referenceId));
    }
    port().setInactivityCheck(true);
    // The outside radio tool brings the receiver no corrections: no link is up.
    m_linkActive = ok && !radioAccess && settings().correctionMode != kRadioToolLink;
    return ok;
}

// Switches off each kind of link without asking which one was in use, so it can also follow a
// start that failed half way. One refused command does not hold up the others, but it makes the
// result false.
bool G2Kerrow2::StopLink()
{
    stopCorrectionLinks();
    const int failed =
        sendAll({"setDataInOut, COM1, , VRX+NMEA", "setDynamicDNS, off", "setNTRIPSettings, NTR1, off",
                 "SetCellularDataCall, off", "setCellularParameters, off, off"});
    constexpr auto kModemOff = 5000ms;
    // The modem gets five seconds to shut down before the next command and before the link is
    // shown as disconnected.
    Clock::instance().pause(kModemOff);
    (void)SetRoverModes("StandAlone+DGPS", {});
    m_linkActive = false;
    publishLinkStatus(Text::KerrowDisconnected);
    return failed == 0;
}

// With the modem the receiver fetches the table itself, and parseText fills m_sourceTable line by
// line while the command is pending. The periodic output is stopped meanwhile and started again
// whether or not the table came.
bool G2Kerrow2::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    const auto& ntrip = settings().profile.NTRIP;
    if (!IsSafeCommandText(ntrip.IPAddress.text()))
        return false;
    (void)StopOutput();
    m_sourceTable.DeleteAllAndRemoveAll();
    constexpr int kTimeout = 20;
    constexpr int kAttempts = 4;
    bool ok = false;
    // Four attempts of up to 20 seconds with 2 seconds between them: 86 seconds when no attempt is
    // answered.
    for (int attempt = 0; attempt < kAttempts && !ok; ++attempt) {
        if (attempt > 0)
            Clock::instance().pause(2s);
        ok = SendLine("lstNTRIPSourceTable, " + ntrip.IPAddress.bytes() + ", " +
                          QByteArray::number(ntrip.Port),
                      kTimeout) == CommandResult::Pass;
    }
    (void)StartOutput();
    return ok;
}

// With the modem the receiver is the caster's client itself, so the login and mount point go to it
// as a command. With sendPosition it is set to "sec5", otherwise to "off". The modem's connection
// has to be up already, which is the work of StartRoverLink.
bool G2Kerrow2::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedConnectMountpoint(mountpoint, format, sendPosition);
    const auto& ntrip = settings().profile.NTRIP;
    if (!G2Internet::IsValidMountpoint(mountpoint) || !IsSafeCommandText(mountpoint) ||
        !IsSafeCommandText(ntrip.IPAddress.text()) || !IsSafeCommandText(ntrip.Username.text())) {
        setLastError(CLoadStr(Text::CellularBadText));
        return false;
    }
    const bool ok =
        sendAll({"setNTRIPSettings, NTR1, Client, " + ntrip.IPAddress.bytes() + ", " +
                     QByteArray::number(ntrip.Port) + ", " + ntrip.Username.bytes() + ", " +
                     EscapeParameter(ntrip.Password) + ", " + mountpoint.toLatin1() + ", v2, " +
                     (sendPosition ? "sec5" : "off"),
                 "setVRXOutput, Stream6, " + portName() + ", BaseStation+InputLink, Onchange"}) == 0;
    (void)SetRoverInputFormat(settings().correctionFormat);
    return ok;
}

// Fixes the receiver at a known point and sends corrections from it. The coordinates are stored as
// Geodetic1 before the static mode that refers to them is chosen.
bool G2Kerrow2::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    if (!IsSafeCommandText(stationId))
        return false;
    // The position is that of the ground mark: 250.123 m with an antenna height of 1.800 m is sent
    // as 251.923.
    const double height = position.height + givenAntennaHeight();
    if (sendAll({"setStaticPosGeodetic, Geodetic1, " + QByteArray::number(position.latitude, 'f', 8) + ", " +
                     QByteArray::number(position.longitude, 'f', 8) + ", " +
                     QByteArray::number(height, 'f', 3) + ", WGS84",
                 "setPVTMode, Static, , Geodetic1"}) != 0)
        return false;
    // The receiver port on which the corrections leave. It has to be one that StartRoverLink has
    // already prepared.
    QByteArray port;
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice:
    case CorrectionLink::Radio: port = "COM1"; break;
    case CorrectionLink::Modem:
        switch (settings().profile.Mobile.Mode) {
        case kDataCall: port = "DCL1"; break;
        case kNtripServer: port = "NTR1"; break;
        case kTcpServer:
        case kDynamicDns: port = "IPS1"; break;
        // Nothing else set up a caster or a server to take the corrections.
        default: return false;
        }
        break;
    default:
        // No base over the controller's internet.
        return false;
    }
    // Filled in by startBaseOutput, which therefore has to run first; the && sees to that. A base
    // on COM1 with RTCM 3 ends with "setDataInOut, COM1, auto, RTCMv3".
    QByteArray input;
    return startBaseOutput(port, input) == 0 &&
           SendLine("setDataInOut, " + port + ", auto, " + input) == CommandResult::Pass;
}

// Sets the intervals, station number and message list of the chosen format on the port, and puts
// the format's name into input. Returns the number of failed commands; a format without a case
// returns 1, which makes StartBase fail.
int G2Kerrow2::startBaseOutput(const QByteArray& port, QByteArray& input)
{
    // A negative station number, such as -1, is sent as 0.
    const QByteArray id = QByteArray::number(std::max(settings().referenceId, 0));
    switch (settings().correctionFormat) {
    case CorrectionFormat::Rtcm3: {
        input = "RTCMv3";
        (void)StopOutput();
        const int failed =
            sendAll({"setRTCMv3Interval, RTCM1003|4, 1", "setRTCMv3Interval, RTCM1011|12, 1",
                     "setRTCMv3Interval, RTCM1005|6, 10", "setRTCMv3Interval, RTCM1033, 10",
                     "setRTCMv3Interval, RTCM1230, 10", "setRTCMv3Formatting, " + id,
                     "setRTCMv3Output, " + port + ", RTCM1004+RTCM1006+RTCM1012+RTCM1033+RTCM1230"});
        (void)StartOutput();
        return failed;
    }
    case CorrectionFormat::Cmr:
        input = "CMRv2";
        return sendAll({"setCMRv2Interval, CMR0, 1", "setCMRv2Interval, CMR1, 15",
                        "setCMRv2Interval, CMR3, 1", "setCMRv2Formatting, " + id,
                        "setCMRv2Output, " + port + ", CMR0+CMR1+CMR3"});
    case CorrectionFormat::Rtcm2: {
        input = "RTCMv2";
        const int set = settings().rtcmSet;
        constexpr int kRtk = 1;
        constexpr int kDgps = 2;
        constexpr int kBoth = 4;
        if (set != kRtk && set != kDgps && set != kBoth)
            return 0;
        int failed = sendAll({"setRTCMv2Interval, RTCM1, 1", "setRTCMv2Interval, RTCM3, 15",
                              "setRTCMv2Interval, RTCM16, 15", "setRTCMv2Interval, RTCM22, 15",
                              "setRTCMv2Interval, RTCM23|24, 30"});
        if (set != kRtk)
            failed += sendAll({"setRTCMv2IntervalObs, RTCM18|19, 1"});
        const QByteArray messages = set == kRtk    ? "RTCM1+RTCM3+RTCM22+RTCM23|24"
                                    : set == kDgps ? "RTCM3+RTCM18|19+RTCM22+RTCM23|24"
                                                   : "RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24";
        return failed + sendAll({"setRTCMv2Formatting, " + id, "setRTCMv2Output, " + port + ", " + messages});
    }
    default: return 1;
    }
}

// Returns true when the message completes the pending command, with its outcome in result. False
// means only that the command goes on waiting; the contents have been stored all the same.
bool G2Kerrow2::ParseMessage(const QByteArray& message, CommandResult& result)
{
    if (!VrxBlocks::isBlock(message))
        return parseText(message, result);
    // The number follows the two characters "$@" and the two bytes of the checksum, hence offset
    // 4. A message too short to hold it gives no number and goes on to the common decoder.
    const auto number = WireReader(message).u16(4);
    if (number && (*number & VrxBlocks::kNumberMask) == kBatteryStatus) {
        parseBattery(message);
        return false;
    }
    if (number && (*number & VrxBlocks::kNumberMask) == kCellularStatus) {
        parseCellular(message);
        return false;
    }
    const VrxBlocks::Outcome outcome = m_blocks.decode(message, m_working, m_hardware,
                                                       {.antennaHeight = antennaHeight(),
                                                        .leapSeconds = settings().leapSeconds,
                                                        .watchLink = m_linkActive,
                                                        .idleText = Text::KerrowNoData});
    if (outcome.upTime)
        m_upTime = *outcome.upTime;
    // Publishes the working record only here, once the blocks of an epoch have been gathered in
    // it.
    if (outcome.epochEnds)
        UpdateData(true);
    // The status block is itself the answer, so it completes the command.
    if (outcome.receiverStatus) {
        result = CommandResult::Pass;
        return true;
    }
    return false;
}

void G2Kerrow2::parseCellular(QByteArrayView block)
{
    // Offsets count from the start of the block, header included, so 14 is the first byte of the
    // body.
    const WireReader r(block);
    const auto first = r.u8(14);
    const auto second = r.u8(15);
    const auto state = r.u8(36);
    const auto error = r.u8(37);
    // A block too short for any of the four leaves the earlier status untouched.
    if (!first || !second || !state || !error)
        return;
    std::unique_lock lock(m_cellMutex, std::defer_lock);
    // When the lock is not free in time this status is dropped, which holds up the incoming data
    // for kCellWait at most. The next block brings a fresh one.
    if (lock.try_lock_for(kCellWait))
        m_cell = CellularStatus{*first, *second, *state, *error};
}

// Turns the first two battery records into display texts. The records start at byte 20 and are as
// long as the block says, so with a length of 4 the second starts at byte 24, and longer records
// are still stepped over correctly.
void G2Kerrow2::parseBattery(QByteArrayView block)
{
    const WireReader r(block);
    const auto count = r.u8(14);
    const auto length = r.u8(15);
    if (!count || !length)
        return;
    constexpr qsizetype kFirst = 20;
    constexpr int kShown = 2;
    for (int i = 0; i < std::min<int>(*count, kShown); ++i) {
        const qsizetype at = kFirst + qsizetype(i) * *length;
        const auto capacity = r.u8(at);
        const auto status = r.u8(at + 1);
        // A record that runs past the end of the block ends the reading; texts already set stay.
        if (!capacity || !status)
            return;
        QString text = *capacity == kNoCapacity ? QString() : u"%1%"_s.arg(*capacity);
        // A capacity of 85 with status 5 gives "85% - In Use" and with status 1 just "85%". With
        // bit 0 clear the capacity is dropped, whatever it says.
        if (!(*status & 1))
            text = CLoadStr(Text::KerrowPowerNotPresent);
        else if (*status & 4)
            text += u" - "_s + CLoadStr(Text::KerrowPowerInUse);
        m_hardware.power[size_t(i)] = text;
    }
}

// Gathers the file line by line, because the interface and its address can stand in different
// messages, and searches it once the closing tag has come.
void G2Kerrow2::parseIpParameters(QByteArrayView text)
{
    QByteArray reply;
    {
        const std::lock_guard lock(m_fieldsMutex);
        constexpr qsizetype kLongest = 16384;
        // The size is tested before appending, so the text stops growing soon after the limit, at
        // most one message beyond it.
        if (m_ipParameters.size() < kLongest)
            m_ipParameters += text.toByteArray() + '\n';
        reply = m_ipParameters;
    }
    if (!text.contains("</ipparameters>"))
        return;
    // The address of the cellular interface: "inet addr=10.1.2.3 ..." after its type="Cellular".
    const qsizetype cellular = reply.indexOf("type=\"Cellular\"");
    if (cellular <= 0)
        return;
    // Each position is -1 if the one before was not found, so the single test of end covers all
    // three.
    const qsizetype at = reply.indexOf("inet addr", cellular);
    const qsizetype equals = at < 0 ? -1 : reply.indexOf('=', at);
    const qsizetype end = equals < 0 ? -1 : reply.indexOf(' ', equals);
    if (end < 0)
        return;
    QByteArray field = reply.mid(at, end - at);
    field.replace('=', ',');
    const QByteArray address = GetField(field, 2).value_or(QByteArray()).replace('"', QByteArray());
    m_working.correction.address = QString::fromLatin1(address);
    m_working.correction.port = settings().profile.Network.Port;
    const std::lock_guard lock(m_fieldsMutex);
    m_serverAddress = m_working.correction.address;
    UpdateData(false);
}

// Reads one text message in the light of the pending command. The acknowledgement is looked at
// before the prompt, so a message that holds both reports the right outcome. Only a prompt or the
// end of a source table completes a command here.
bool G2Kerrow2::parseText(QByteArrayView text, CommandResult& result)
{
    const QByteArray pending = pendingCommand();
    bool recognised = false;
    if (text.contains("$R?"))
        m_replyStatus = int(CommandResult::Fail);
    // The antenna report and the source table are left out because their acknowledgement says only
    // that the command was understood. Their contents decide whether it passed.
    if ((text.contains("$R:") || text.contains("$R;")) && !pending.contains("lstAntennaInfo, Main") &&
        !pending.contains("lstNTRIPSourceTable, "))
        m_replyStatus = int(CommandResult::Pass);
    if (text.size() > kPromptAt && text[kPromptAt] == '>' &&
        std::ranges::any_of(kPromptPorts, [&](QByteArrayView p) { return text.contains(p); })) {
        recognised = true;
        result = CommandResult(m_replyStatus.load());
        const std::lock_guard lock(m_fieldsMutex);
        // The first prompt fixes the name, and later ones do not change it.
        if (m_portName.isEmpty())
            m_portName = text.first(kPromptAt).toByteArray();
    }
    if (text.contains("NMEAOnce"))
        return false;
    if (pending.contains("lstNTRIPSourceTable, ")) {
        if (text.startsWith("SOURCETABLE")) {
            // Emptied at the header too, so a repeated attempt does not list the same mount points
            // twice.
            m_sourceTable.DeleteAllAndRemoveAll();
        } else if (text.startsWith("STR;")) {
            // An entry that cannot be parsed is left out and the table goes on.
            if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(text.trimmed().toByteArray()))
                m_sourceTable.Add(*entry);
        } else if (text.startsWith("ENDSOURCETABLE")) {
            result = CommandResult::Pass;
            return true;
        }
    }
    // Stands before the lock below because parseIpParameters takes the same mutex itself.
    if (text.contains('<') && pending.contains("lstInternalFile, ipparameters"))
        parseIpParameters(text);
    // The receiver's acknowledgement lines end here, so the readers below are not given them.
    if (text.startsWith("$R"))
        return recognised;
    const std::lock_guard lock(m_fieldsMutex);
    m_replies.read(text, pending);
    // Without a value from readAntenna the status stays as it was, so unrelated lines do not
    // decide the outcome.
    if (pending.contains("lstAntennaInfo, Main"))
        if (const auto reported = m_replies.readAntenna(text))
            m_replyStatus = int(*reported ? CommandResult::Pass : CommandResult::Fail);
    KerrowLBand::read(text, pending, m_lbandConfig);
    if (pending.contains("lstDiskInfo, DSK1"))
        readDiskInfo(text, m_fileList);
    if (text.contains("DataInOut") && pending.contains("getDataInOut")) {
        constexpr qsizetype kPortModeLimit = 49;
        // Field 2 of the reply names the port, field 3 its input and field 4 its output.
        // SetDaisyChain puts both back when the radio is done.
        const PortModes modes{.input = replyField(text, 3).left(kPortModeLimit),
                              .output = replyField(text, 4).left(kPortModeLimit)};
        if (replyField(text, 2) == "COM1")
            m_com1 = modes;
        else if (replyField(text, 2) == "BT01")
            m_bt01 = modes;
    }
    // Taken over only once a reply has named the supported constellations; until then the present
    // value stays.
    if (m_replies.supported)
        m_supportedConstellations = *m_replies.supported;
    if (pending.contains("getSatelliteTracking"))
        m_constellations = m_replies.tracked;
    return recognised;
}

// Lends the lock to work that copies several stored replies at once. The work runs with
// m_fieldsMutex held, so it should be short and call nothing that takes that mutex, portName for
// one.
void G2Kerrow2::underFieldsLock(const std::function<void()>& work) const
{
    const std::lock_guard lock(m_fieldsMutex);
    work();
}
