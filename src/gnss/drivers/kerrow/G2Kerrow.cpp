/*
 * Drives a receiver through text commands: it opens the port, sets the receiver up, starts and
 * stops the rover or base link and reads or programs its radio. Methods send lines with SendLine()
 * or sendAll() and then read what the replies left in m_replies and m_ports, which m_fieldsMutex
 * guards. Most operations stop the output first and start it again at the end, so that command
 * replies do not mix with the streams. StartRoverLink() ties these parts together: port speed,
 * then the link by correction mode, then the correction format or the base.
 */
#include "gnss/drivers/kerrow/G2Kerrow.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"
#include "gnss/drivers/kerrow/KerrowLBand.h"
#include "gnss/drivers/kerrow/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

namespace {

// These models get shorter command sequences: no signal selection in Configure(), "all" as rover
// modes, and a reset that leaves the tracking alone.
constexpr quint32 kDaisyChainModels[] = {0x00010008, 0x80200002};
constexpr int kShortTimeout = 1;
/// The internal radio that knows only its channel number, 1 to 20.
constexpr int kChannelRadio = 0x800;
constexpr int kWakeTimeout = 2;
// Seconds, used when the correction port is given its new input.
constexpr int kLongTimeout = 200;
constexpr QByteArrayView kWakeUp = "SSSSSSSSSS";
// COM3 is the port on which the driver itself talks to the receiver, so this gives it back its
// commands along with the VRX and NMEA output.
constexpr QByteArrayView kCommandMode = "setDataInOut, COM3, CMD, VRX+NMEA";
// Stands where a model code would, for an antenna without a model. The blanks pad it as the model
// codes are padded.
constexpr QByteArrayView kNullAntenna = "NULL                ";

// The version suffix does not matter: "CMRv2" and "RTCMv3" both match.
bool carriesCorrections(QByteArrayView outputMode)
{
    return outputMode.contains("CMR") || outputMode.contains("RTCM");
}

} // namespace

// The height taken starts as the height from the settings; SetAntenna() changes it only after the
// receiver has accepted a new one.
G2Kerrow::G2Kerrow(const G2ReceiverSettings& settings)
    : G2KerrowFamily(settings), m_heightTaken(settings.antennaHeightToPhaseCentre)
{
}

double G2Kerrow::heightToReferencePoint() const
{
    const G2ReceiverSettings& s = settings();
    return antennaHeight() - (s.antennaHeightToPhaseCentre - s.antennaHeightToReferencePoint);
}

G2Kerrow::~G2Kerrow()
{
    // A reconnection runs the rover link on its own thread: it ends before the driver does.
    joinReconnect();
    shutDown();
    // Closed after the reconnection has ended, because StartRoverLink() on that thread could open
    // the port again.
    m_correctionOutput.Close();
}

bool G2Kerrow::isDaisyChainModel() const
{
    return std::ranges::find(kDaisyChainModels, settings().model) != std::end(kDaisyChainModels);
}

// The setting 0 means COM3 and any other value means COM2.
QByteArray G2Kerrow::correctionPort() const
{
    return settings().correctionPort == 0 ? "COM3" : "COM2";
}

// Returns a copy made under the lock, so the caller can work on it while new replies arrive.
QByteArray G2Kerrow::roverModes() const
{
    const QMutexLocker lock(&m_fieldsMutex);
    return m_replies.roverModes;
}

// Ports count from 1, so COM3 is element 2; the caller must pass a number of an existing port.
G2Kerrow::PortModes G2Kerrow::portModes(int port) const
{
    const QMutexLocker lock(&m_fieldsMutex);
    return m_ports[size_t(port - 1)];
}

CommandResult G2Kerrow::SendLine(QByteArrayView command, int timeoutSeconds, int attempts, int pauseMs)
{
    // Cleared before each command, so that the status of an earlier reply is not taken for this
    // one's.
    m_replyStatus = int(CommandResult::NoReply);
    return SendCommandLine(command, timeoutSeconds, attempts, pauseMs);
}

// Sends the commands in their order and goes on after a failure. The result is the number that did
// not pass, so 0 means that all were accepted, and callers can add up several results.
int G2Kerrow::sendAll(std::initializer_list<QByteArray> commands, int timeoutSeconds)
{
    int failed = 0;
    for (const QByteArray& command : commands)
        failed += SendLine(command, timeoutSeconds) == CommandResult::Pass ? 0 : 1;
    return failed;
}

bool G2Kerrow::Open()
{
    port().SetMessageMode(FramingMode::TextAndBlocks);
    Clock::instance().pause(kSettle);
    // The attempt to stop the output also shows whether the port listens to commands at all.
    if (!StopOutput()) {
        // The port may be in another mode: wake it and give it back its commands.
        (void)SendLine(kWakeUp, kWakeTimeout);
        (void)SendLine(kCommandMode, kShortTimeout);
    }
    // This reply alone decides whether the receiver is there; the wake-up lines above are not
    // counted.
    return SendLine("getReceiverCapabilities") == CommandResult::Pass;
}

bool G2Kerrow::Configure()
{
    // The ports may still be routed to the radio, where the receiver would not get the commands
    // below.
    restorePortsFromRadioTool();
    port().setPostWritePause({});
    // The receiver is silent while it is being set up, so the watch for silence is off until the
    // end. The early return has to switch it on again as well.
    port().setInactivityCheck(false);
    port().setInactivityInterval(std::chrono::seconds(kDefaultTimeoutSeconds));
    if (!awaitStart("exeVRXOnce, COM3, ReceiverStatus")) {
        port().setInactivityCheck(true);
        return false;
    }

    // While this is set, SetAntenna() leaves the output alone, since it is already stopped here
    // and must stay so until the set-up is done.
    m_configuring = true;
    (void)sendAll(
        {"setCOMSettings, COM1, baud2400, bits8, No, bit1, none",
         // Stream 8 carries the GGA for a caster and stays on.
         "setNMEAOutput, Stream1+Stream2+Stream3+Stream4+Stream5+Stream6+Stream7+Stream9+Stream10, none, "
         "none, off",
         // Stream 7 records and stays on.
         "setVRXOutput, Stream1+Stream2+Stream3+Stream4+Stream5+Stream6+Stream8+Stream9+Stream10, none, "
         "none, off",
         "setDatainOut, COM1, CMD, VRX", kCommandMode.toByteArray()});
    (void)StopOutput();
    (void)sendAll({"setGeodeticDatum, WGS84", "setGeoidUndulation, manual, 0.0", "setNMEATalkerID, GN",
                   "SetSmoothingInterval, all, 0, 0", "lstInternalFile, Permissions"});
    if (!isDaisyChainModel()) {
        (void)sendAll({"setSignalTracking, all", "setSignalUsage, all, all"});
        // A receiver that refuses the first form is given the other command instead.
        if (SendLine("setDiffCorrMaxAge, 120, 20, 360, 600") != CommandResult::Pass)
            (void)SendLine("setDiffCorrUsage, LowLatency, 20, auto, 0, off");
    }
    // A rover that can take any correction format is offered that alone.
    if (settings().rover)
        narrowCorrectionFormats(CorrectionFormat::Automatic);
    // Up to three attempts each for the modes and the mask, because these two decide the result of
    // the whole set-up. Failures of the other commands are not reported.
    constexpr int kTries = 3;
    bool modes = false;
    for (int attempt = 0; attempt < kTries && !modes; ++attempt)
        modes = SetRoverModes("StandAlone+DGPS", {});
    bool mask = false;
    for (int attempt = 0; attempt < kTries && !mask; ++attempt)
        mask = SetElevationMask();
    // An antenna the receiver lacks is a warning for the user; the receiver still works.
    if (QString warning; !SetAntenna(&warning) && !warning.isEmpty())
        SetWaitResultText(warning);
    // From here on SetAntenna() stops and restarts the output itself again.
    m_configuring = false;
    port().setInactivityCheck(true);
    return modes && mask;
}

// Looks up the name under which the receiver knows an antenna. Two ids can share a name, as 185
// and 229 do, and a single id is written twice to fill its pair. An id that is not listed gives
// the null antenna.
QByteArray G2Kerrow::antennaModelCode(int antennaId)
{
    constexpr struct {
        int ids[2];
        QByteArrayView code;
    } kModels[] = {{{101, 103}, "ZLRZLR-3        NONE"}, {{185, 229}, "ZLRZLR-3L       NONE"},
                   {{102, 102}, "MRVVX40         NONE"}, {{104, 104}, "QTPQX20A        NONE"},
                   {{192, 192}, "QTPQX30         NONE"}, {{193, 217}, "QTPQX20B        NONE"}};
    for (const auto& model : kModels)
        if (antennaId == model.ids[0] || antennaId == model.ids[1])
            return model.code.toByteArray();
    return kNullAntenna.toByteArray();
}

// Tries the receiver's own antenna model first and falls back to a plain height without a model.
// If the model attempt fails the result is false even when the fallback is accepted, since the
// failure has already been counted.
bool G2Kerrow::SetAntenna(QString* warning)
{
    if (!m_configuring)
        (void)StopOutput();
    int failed = 0;
    bool known = false;
    // Taken back before the attempt, because StartBase() chooses its height by this flag and must
    // not rely on a former antenna.
    m_antennaKnown = false;
    const G2Antenna& antenna = settings().antenna;
    // An antenna the receiver knows by its model: it is given the height to the reference point and applies
    // the model itself; the report says whether it has that model.
    if (antenna.receiverModel) {
        const QByteArray code = antennaModelCode(antenna.id);
        // The height goes to the reference point here, because the receiver adds the model's phase
        // centre itself. Sending the phase centre height would count that distance twice.
        const bool sent = SendLine("setAntennaOffset, MAIN, 0.0000, 0.0000, " +
                                   QByteArray::number(heightToReferencePoint(), 'f', 4) + ", \"" + code +
                                   "\", ZLR-3") == CommandResult::Pass;
        if (sent)
            m_heightTaken = antennaHeight();
        // The report is given a full minute, and it is requested only if the receiver has accepted
        // the offset.
        constexpr int kReportTimeout = 60;
        const bool reported = sent && SendLine("lstAntennaInfo, Main", kReportTimeout) == CommandResult::Pass;
        Clock::instance().pause(2s);
        known = sent && reported;
        m_antennaKnown = known;
        failed += known ? 0 : 1;
        if (known)
            takeReportedPhaseCentres();
        QByteArray name;
        // The name is copied under the lock and compared outside it.
        underFieldsLock([&] { name = m_replies.antenna.name; });
        // A name that differs from the code sent means that the receiver does not have the model.
        // This is checked only for a caller that passed a place for the warning.
        if (warning && name != code) {
            *warning = CLoadStr(Text::KerrowAntennaModelMissing);
            ++failed;
        }
    }
    // Otherwise the receiver reduces its heights by this: the height to the phase centre, with no model.
    if (!known) {
        // The null antenna keeps the receiver from adding a model's phase centre to a height that
        // already contains it.
        if (SendLine("setAntennaOffset, MAIN, 0.0000, 0.0000, " +
                     QByteArray::number(antennaHeight(), 'f', 4) + ", \"" + kNullAntenna.toByteArray() +
                     "\", ZLR-3") == CommandResult::Pass)
            m_heightTaken = antennaHeight();
        else
            ++failed;
    }
    // During Configure() the output stays off, so it is restarted only for a call made on its own.
    if (!m_configuring)
        (void)StartOutput();
    return failed == 0;
}

bool G2Kerrow::SetElevationMask()
{
    Clock::instance().pause(1s);
    return SetElevationMaskValue(int(settings().elevationMask));
}

bool G2Kerrow::StartOutput()
{
    // These two commands alone decide the result. Stream 5 carries the position every second, and
    // stream 6 is sent when its content changes. Stream 6 is defined here first because the
    // commands below add to it with "+".
    const int failed = sendAll(
        {"setVRXOutput, Stream5, COM3, PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+EndOfPVT, sec1",
         "setVRXOutput, Stream6, COM3, BaseStation+InputLink, Onchange"});
    // The additions to stream 6 are for the link screens; a receiver without them still positions.
    (void)sendAll({"setVRXOutput, Stream6, COM3, +ASCIIIn, Onchange",
                   "setVRXOutput, Stream6, COM3, +LBandTrackerStatus+VORA1DecoderStatus, Onchange"});
    return failed == 0;
}

bool G2Kerrow::QueryReceiverInfo()
{
    (void)StopOutput();
    // The set-up report comes first; if it fails the ports are never rerouted and need no
    // restoring.
    bool ok = SendLine("exeVRXOnce, COM3, ReceiverSetup") == CommandResult::Pass;
    if (ok) {
        // Both port modes are queried before the ports are crossed, since restorePortModes() needs
        // the modes as they were. Crossing COM1 and COM3 connects the driver's port with the power
        // controller behind COM1.
        ok = sendAll({"getDataInOut, COM1", "getDataInOut, COM3", "setDataInOut, COM1, DC1, DC2",
                      "setDataInOut, COM3, DC2, DC1"}) == 0;
        // The controller is asked only if all four commands passed; otherwise the lines would go
        // to the receiver instead.
        ok = ok && queryPowerController();
        // Whatever the power controller said, the ports go back: left routed to it, the receiver would
        // never answer again.
        ok = restorePortModes() && ok;
    }
    // A caller that has switched the inactivity check off wants the receiver quiet and starts the
    // output itself later.
    if (port().inactivityCheck())
        (void)StartOutput();
    // After a failure no half-filled report remains.
    if (!ok)
        m_hardware.Clear();
    return ok;
}

bool G2Kerrow::queryPowerController()
{
    // The controller answers in plain lines that end with "\n", unlike the receiver, so framing
    // and terminator change for the three queries. Both are set back before the return, whatever
    // the answers were, or the receiver's replies could not be cut.
    port().SetMessageMode(FramingMode::PrintableLine);
    port().SetTerminators("\n");
    int failed = 0;
    for (const QByteArrayView query : {"#BAFG\n", "#BBFG\n", "#BEFG\n"})
        failed += SendCommand(query, kShortTimeout) == CommandResult::Pass ? 0 : 1;
    port().SetTerminators("\r");
    port().SetMessageMode(FramingMode::TextAndBlocks);
    return failed == 0;
}

bool G2Kerrow::restorePortModes()
{
    (void)SendLine(kWakeUp, kDefaultTimeoutSeconds, 2);
    int failed = 0;
    // COM3 goes first because the driver's commands come in through it.
    for (const int number : {3, 1}) {
        const PortModes saved = portModes(number);
        const QByteArray name = "COM" + QByteArray::number(number);
        // A port whose input or output mode was not learned gets commands in and VRX+NMEA out, so
        // it can be reached in any case. With "CMD" and "VRX" saved for COM1 the line is
        // "setDataInOut, COM1, CMD, VRX".
        failed += SendLine(!saved.input.isEmpty() && !saved.output.isEmpty()
                               ? "setDataInOut, " + name + ", " + saved.input + ", " + saved.output
                               : "setDataInOut, " + name + ", CMD, VRX+NMEA") == CommandResult::Pass
                      ? 0
                      : 1;
    }
    return failed == 0;
}

bool G2Kerrow::SetConstellations(int constellations)
{
    const QByteArray command = constellationCommand("setSatelliteTracking", constellations);
    if (SendLine(command) != CommandResult::Pass)
        return false;
    // GPS is always added to the set that is kept. After a refusal the former set stays, because
    // this line is not reached.
    m_constellations = constellations | Constellation::Gps;
    return true;
}

std::optional<int> G2Kerrow::GetConstellations()
{
    {
        const QMutexLocker lock(&m_fieldsMutex);
        // Set to 0 first, so that a reply without a list does not return the systems of an earlier
        // query. The inner block ends the lock before the command is sent, leaving the fields free
        // for the reply.
        m_replies.tracked = 0;
    }
    if (SendLine("getSatelliteTracking") != CommandResult::Pass)
        return std::nullopt;
    const QMutexLocker lock(&m_fieldsMutex);
    m_constellations = m_replies.tracked;
    return m_replies.tracked;
}

// Resets the navigation filter and, on models outside the short list, also drops all satellites
// and takes them up again, which starts their tracking afresh.
bool G2Kerrow::ResetRTKEngine()
{
    const bool reset = SendLine("exeResetNavFilter, all") == CommandResult::Pass;
    if (isDaisyChainModel())
        return reset;
    if (!reset || SendLine("getSatelliteTracking") != CommandResult::Pass)
        return false;
    QByteArray tracking;
    {
        const QMutexLocker lock(&m_fieldsMutex);
        // The list is saved before tracking is switched off, because it is the only record of what
        // to switch on again.
        tracking = m_replies.trackingList;
    }
    // Without a list there would be nothing to restore, so the tracking is not touched and the
    // filter reset alone counts.
    if (tracking.isEmpty())
        return true;
    // The list is sent only after "none" has passed; if that is refused, the tracking is still as
    // it was.
    return SendLine("setSatelliteTracking, none") == CommandResult::Pass &&
           SendLine("setSatelliteTracking, " + tracking) == CommandResult::Pass;
}

bool G2Kerrow::SetRoverModes(QByteArrayView add, QByteArrayView remove)
{
    if (isDaisyChainModel())
        return SendLine("setPVTMode, Rover, all") == CommandResult::Pass;
    // The modes are read, edited and written back, so that modes named in neither argument are
    // kept. When the edit gives nothing, no command is sent.
    if (SendLine("getPVTMode") == CommandResult::Pass)
        if (const auto modes = editRoverModes(roverModes(), add, remove))
            (void)SendLine("setPVTMode, Rover, " + *modes);
    // The second query brings the stored modes up to date, and its answer is the result.
    return SendLine("getPVTMode") == CommandResult::Pass;
}

bool G2Kerrow::SetRoverInputFormat(int format)
{
    // The port queries come first because the loop below decides by the output modes they bring.
    int failed = sendAll({"setPVTMode, Rover", "getDataInOut, COM2", "getDataInOut, COM3"});
    // A port that fed corrections out, as a base's does, goes back to positions.
    for (const int number : {2, 3})
        if (carriesCorrections(portModes(number).output))
            failed += sendAll({"setDataInOut, COM" + QByteArray::number(number) + ", , VRX+NMEA"});
    // With -1 the caller wants the ports cleaned of a base's output but no new correction input.
    if (format == -1)
        return failed == 0;
    // A format without a case keeps "none", so the port then takes no corrections.
    QByteArray mode = "none";
    switch (format) {
    case CorrectionFormat::Rtcm2: failed += sendAll({"setRTCMv2Usage, all"}), mode = "RTCMv2"; break;
    case CorrectionFormat::Rtcm3: failed += sendAll({"setRTCMv3Usage, all"}), mode = "RTCMv3"; break;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: failed += sendAll({"setCMRv2Usage, all"}), mode = "CMRv2"; break;
    case CorrectionFormat::Automatic:
        failed += sendAll({"setRTCMv2Usage, all", "setRTCMv3Usage, all", "setCMRv2Usage, all"});
        mode = "auto";
        break;
    default: break;
    }
    // For RTCM3 on the second port this sends "setDataInOut, COM2, RTCMv3, VRX+NMEA". The usage
    // commands above come first, so the format is enabled before data can arrive.
    failed += sendAll({"setDataInOut, " + correctionPort() + ", " + mode + ", VRX+NMEA"}, kLongTimeout);
    return failed == 0;
}

bool G2Kerrow::SetSeedPosition(const G2DataPosGeod& position, bool use)
{
    // Without use the command carries zeros in place of the position, and the position argument is
    // ignored.
    const QByteArray command = use ? "exePPPSetSeedGeod, " + QByteArray::number(position.latitude, 'f', 9) +
                                         ", " + QByteArray::number(position.longitude, 'f', 9) + ", " +
                                         QByteArray::number(position.height, 'f', 4)
                                   : QByteArray("exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000");
    return SendLine(command) == CommandResult::Pass;
}

int G2Kerrow::GetCapabilities()
{
    constexpr int kRover = 103;
    constexpr int kRoverWithModem = 119;
    constexpr int kServerAddress = 0x20010;
    // A rover's answer depends only on whether its corrections come by modem. Otherwise there is a
    // value only for a modem that acts as TCP server, and 0 for the rest.
    if (settings().rover)
        return settings().correctionMode == CorrectionLink::Modem ? kRoverWithModem : kRover;
    return settings().correctionMode == CorrectionLink::Modem &&
                   settings().profile.Mobile.Mode == kModemTcpServer
               ? kServerAddress
               : 0;
}

// Keeps the input mode that startBaseOutput() later writes into the port command. StartRoverLink()
// sets it to "none" first, so a value from an earlier link does not survive.
void G2Kerrow::setBasePortInput(const QByteArray& input)
{
    const QMutexLocker lock(&m_fieldsMutex);
    m_basePortInput = input;
}

QByteArray G2Kerrow::simReply() const
{
    const QMutexLocker lock(&m_fieldsMutex);
    return m_simReply;
}

bool G2Kerrow::startRadioLink(LinkOperation operation)
{
    (void)SwitchModemPower(false);
    const int radio = settings().profile.Radio.Model;
    const int correctionPort = settings().correctionPort;
    constexpr int kLinesOther = 2;
    constexpr int kLinesInternal = 0;
    // The GPIO lines depend on the radio model, and for two models also on the port in use. Radios
    // that are not named here leave the lines as they are.
    if (radio == 0x800 || radio == 0x4000000)
        (void)SetGpioLines(correctionPort == 2 ? kLinesInternal : kLinesOther);
    else if (radio == 2 || radio == 0x2000000)
        (void)SetGpioLines(kLinesOther);
    bool ok = true;
    if (operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio) {
        SetWaitText(CLoadStr(operation == LinkOperation::ReadRadio ? Text::KerrowReadingRadio
                                                                   : Text::KerrowProgrammingRadio));
        (void)RouteModemPorts(true);
        // The channel radio has its own short commands; the other radios go through the external
        // radio methods. All of them need the modem ports routed through, which is undone after
        // the access whether it worked or not.
        if (radio == kChannelRadio) {
            ok = accessChannelRadio(operation);
        } else if (operation == LinkOperation::ReadRadio) {
            ok = QueryExternalRadio(radio);
            // A rover does not transmit: its radio offers no power.
            if (ok && radio == 0x4000000 && settings().rover)
                m_radioConfig.powers.RemoveAll();
        } else {
            ok = ConfigureExternalRadio(radio);
        }
        (void)RouteModemPorts(false);
    }
    // The modes are set before ok is looked at, so a failed radio access still leaves the receiver
    // ready for a fixed solution.
    return SetRoverModes("RTKFloat+RTKFixed", {}) && ok;
}

bool G2Kerrow::accessChannelRadio(LinkOperation operation)
{
    if (operation == LinkOperation::ReadRadio) {
        const CommandResult read = SendLine("CH?");
        // A refusal shows that the radio answered but gave no channel, while silence means that it
        // was not reached, so the user gets a different text for each.
        if (read != CommandResult::Pass)
            setLastError(CLoadStr(read == CommandResult::Fail ? Text::KerrowRadioNoChannel
                                                              : Text::ExternalRadioSilent));
        return read == CommandResult::Pass;
    }
    const int channel = m_radioConfig.GetSelectedChannel();
    // The channel must be at least 1 and in the list read from the radio; otherwise nothing is
    // sent.
    if (channel < 1 || !m_radioConfig.channelNumbered(channel)) {
        setLastError(CLoadStr(Text::KerrowRadioPickChannel));
        return false;
    }
    // Channel 7 is sent as "CH7", and the same text goes into the error if the radio refuses it.
    const QByteArray change = "CH" + QByteArray::number(channel);
    if (SendLine(change) == CommandResult::Pass)
        return true;
    setLastError(CLoadStr(Text::ExternalRadioRefused).arg(QString::fromLatin1(change)));
    return false;
}

bool G2Kerrow::StartRoverLink(LinkOperation operation)
{
    // The state of the watch is remembered, not assumed, because the caller may already have
    // switched it off. Both returns put it back.
    const bool watching = port().inactivityCheck();
    port().setInactivityCheck(false);
    restorePortsFromRadioTool();
    (void)StopOutput();
    setBasePortInput("none");
    // Stream 8 carries the GGA for a caster and is stopped before a new link. If this fails, no
    // link is tried, but the output is still started again below.
    bool ok = SendLine("setNMEAOutput, Stream8, none, none, off") == CommandResult::Pass;
    const int mode = settings().correctionMode;
    const bool radioAccess =
        operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio;
    const bool radioTool = mode == kRadioToolLink;
    if (mode == CorrectionLink::ExternalDevice || mode == CorrectionLink::Radio ||
        mode == CorrectionLink::Modem || mode == CorrectionLink::Internet || radioTool) {
        const COMSetting& link = settings().profile.Correction.Port;
        constexpr int kBauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800};
        int baud = link.Baud;
        int flow = link.Flow;
        constexpr int kFastBaud = 115200;
        constexpr int kRtsCts = 2;
        // The outside tool talks to the radio on the second port at full speed, whatever the profile says.
        if (radioTool) {
            // This changes the settings themselves, so correctionPort() gives COM2 from here on.
            settings().correctionPort = 2;
            baud = kFastBaud;
            flow = kRtsCts;
        } else if (settings().correctionPort == 2 &&
                   (mode == CorrectionLink::Radio || mode == CorrectionLink::Modem)) {
            baud = kFastBaud;
            // One modem family runs without handshake; the other devices on this port use RTS/CTS.
            flow = modemFamily() == 1 ? 0 : kRtsCts;
            // The device behind the second port runs only so: the profile in use keeps it.
            CGPSConfig::TakeFromReceiver([baud, flow](structProfileG2& profile) {
                profile.Correction.Port.Baud = baud;
                profile.Correction.Port.Flow = flow;
            });
        }
        // A speed outside the list fails at once and is never sent to the receiver.
        if (std::ranges::find(kBauds, baud) == std::end(kBauds))
            ok = false;
        else
            ok = SendLine("setCOMSettings, " + correctionPort() + ", baud" + QByteArray::number(baud) +
                          ", bits8, No, bit1, " + (flow == kRtsCts ? "RTS|CTS" : "none")) ==
                 CommandResult::Pass;
    }
    if (ok) {
        switch (mode) {
        case CorrectionLink::ExternalDevice:
            (void)SwitchModemPower(false);
            (void)SetGpioLines(2);
            // Reading or programming a radio makes sense only in the radio mode, so in the other
            // modes such an operation fails without changing the rover modes.
            ok = !radioAccess && SetRoverModes("RTKFloat+RTKFixed", {});
            break;
        case CorrectionLink::Radio: ok = startRadioLink(operation); break;
        case CorrectionLink::Modem:
            // The general text is used only if the modem sequence has not left a more exact one.
            ok = !radioAccess && modemSequence(operation);
            if (!ok && lastError().isEmpty())
                setLastError(CLoadStr(Text::KerrowModemFailed));
            break;
        case CorrectionLink::Internet:
            SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
            (void)SwitchModemPower(false);
            (void)SetGpioLines(2);
            ok = !radioAccess && SetRoverModes("RTKFloat+RTKFixed", {});
            // As NTRIP server the driver passes on what the receiver sends, so no output port for
            // incoming corrections is opened.
            if (ok && settings().internetMode == InternetLink::NtripServer) {
                // The link itself reads the corrections that the receiver puts out on the data port.
                SetWaitText(CLoadStr(Text::LinkStageInitializingNtripServer));
                ok = startInternetLink();
            } else if (ok && operation == LinkOperation::Rover) {
                // The port is closed and opened anew so that changed settings take effect, and it
                // is open before the link starts, as WriteCorrections() refuses bytes while it is
                // closed.
                m_correctionOutput.Close();
                ok = m_correctionOutput.Open(settings().correctionOutput) == CGPSSerial::OpenResult::Done;
                if (!ok)
                    setLastError(
                        CLoadStr(Text::KerrowCorrectionPortBusy).arg(settings().correctionOutput.Port));
                ok = ok && startInternetLink();
            }
            break;
        case kRadioToolLink:
            SetWaitText(CLoadStr(Text::KerrowAccessingInternalUhf));
            (void)SetGpioLines(0);
            ok = RouteModemPorts(true);
            if (ok) {
                // Set only when the routing worked. The next operation sees it and takes the ports
                // back.
                m_portsLeftToRadioTool = true;
                SetWaitResultText(CLoadStr(Text::KerrowInternalUhfReady));
            }
            break;
        default: ok = !radioAccess; break;
        }
    }
    if (radioTool) {
        // The ports stay with the radio until the next operation: the receiver streams nothing meanwhile.
        port().setInactivityCheck(watching);
        // Returning here skips StartOutput(), since the ports no longer lead to the receiver.
        m_linkActive = false;
        return ok;
    }
    if (ok && !radioAccess) {
        SetWaitText(CLoadStr(Text::KerrowSettingUpCorrections));
        // A rover gets its input format. Any other operation starts a base, which fails if the
        // settings hold no reference position.
        ok = operation == LinkOperation::Rover
                 ? SetRoverInputFormat(settings().correctionFormat)
                 : settings().reference &&
                       StartBase(*settings().reference, QString::number(settings().referenceId));
    }
    (void)StartOutput();
    // The watch resumes after the output has been started, so the quiet time before is not taken
    // for a lost receiver.
    port().setInactivityCheck(watching);
    // A radio access leaves no link behind, so StopLink() will not try to stop a modem after it.
    m_linkActive = ok && !radioAccess;
    return ok;
}

void G2Kerrow::restorePortsFromRadioTool()
{
    // The flag is cleared in the same step as it is read, so the ports are routed back once and
    // further calls do nothing.
    if (std::exchange(m_portsLeftToRadioTool, false))
        (void)RouteModemPorts(false);
}

bool G2Kerrow::StopLink()
{
    restorePortsFromRadioTool();
    (void)StopOutput();
    // The links end before their output port is closed, so that nothing is still being written to
    // it.
    stopCorrectionLinks();
    m_correctionOutput.Close();
    (void)SetRoverModes("StandAlone+DGPS", {});
    // Only a modem that was in use can make this false; the other steps do not affect the result.
    bool answered = true;
    if (m_linkActive && settings().correctionMode == CorrectionLink::Modem)
        answered = stopModem();
    // Off before the stream is back, so that its first epoch does not report the link idle instead.
    m_linkActive = false;
    publishLinkStatus(Text::KerrowDisconnected);
    (void)StartOutput();
    return answered;
}

std::optional<G2DataPosGeod> G2Kerrow::QueryBasePosition()
{
    // Both queries must pass, because the port modes tell whether the receiver is a base at all.
    if (sendAll({"getDataInOut, COM2", "getDataInOut, COM3"}) != 0)
        return std::nullopt;
    bool base = false;
    {
        const QMutexLocker lock(&m_fieldsMutex);
        // Elements 1 and 2 are COM2 and COM3. A port that puts out CMR or RTCM marks a base.
        for (const PortModes& modes : {m_ports[1], m_ports[2]})
            base = base || modes.output.contains("CMR") || modes.output.contains("RTCM");
        // An old position is dropped first, so a reply that brings none returns nothing instead of
        // the former base.
        m_replies.staticPosition.reset();
    }
    if (!base || SendLine("getStaticPosGeodetic, Geodetic1") != CommandResult::Pass)
        return std::nullopt;
    const QMutexLocker lock(&m_fieldsMutex);
    return m_replies.staticPosition;
}

bool G2Kerrow::WriteCorrections(QByteArrayView bytes)
{
    // Returns false while the port is closed, and the bytes are then dropped, not kept for later.
    return m_correctionOutput.IsOpen() && m_correctionOutput.Write(bytes.toByteArray());
}

bool G2Kerrow::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    // The text is checked before the first command, so a refused station changes nothing in the
    // receiver.
    if (!IsSafeCommandText(stationId))
        return false;
    // The antenna the receiver knows by its model is measured to its reference point, as it was given.
    const double height = position.height + (m_antennaKnown ? heightToReferencePoint() : antennaHeight());
    // The height sent is that of the antenna, not of the mark: 100.000 with 1.500 above it goes
    // out as 101.500.
    int failed =
        sendAll({"setStaticPosGeodetic, Geodetic1, " + QByteArray::number(position.latitude, 'f', 8) + ", " +
                     QByteArray::number(position.longitude, 'f', 8) + ", " +
                     QByteArray::number(height, 'f', 3) + ", WGS84",
                 "setPVTMode, Static, , Geodetic1"});
    failed += startBaseOutput();
    // A base whose position or output did not take sends nothing a rover could use.
    return failed == 0;
}

// Returns the number of commands that failed, which StartBase() adds to its own; a format or set
// that cannot be sent counts as one. Intervals and formatting are set before the output is
// switched on, so the first messages already go out as wanted.
int G2Kerrow::startBaseOutput()
{
    // A negative id is sent as 0.
    const QByteArray id = QByteArray::number(std::max(settings().referenceId, 0));
    const QByteArray port = correctionPort();
    QByteArray input;
    {
        const QMutexLocker lock(&m_fieldsMutex);
        input = m_basePortInput;
    }
    const bool beidou = (m_supportedConstellations & Constellation::BeiDou) != 0;
    switch (settings().correctionFormat) {
    case CorrectionFormat::Rtcm3: {
        int failed = sendAll({"setRTCMv3Interval, RTCM1001|2, 1", "setRTCMv3Interval, RTCM1003|4, 1",
                              "setRTCMv3Interval, RTCM1005|6, 15", "setRTCMv3Interval, RTCM1007|8, 15",
                              "setRTCMv3Interval, RTCM1009|10, 1", "setRTCMv3Interval, RTCM1011|12, 1",
                              "setRTCMv3Interval, RTCM1013, 60", "setRTCMv3Interval, RTCM1033, 15"});
        // The BeiDou messages need both this interval and RTCM1124 in the output list, so the same
        // flag controls the two.
        if (beidou)
            failed += sendAll({"setRTCMv3Interval, msm4, 1"});
        return failed +
               sendAll({"setRTCMv3Formatting, " + id, "setDataInOut, " + port + ", " + input + ", RTCMv3",
                        "setRTCMv3Output, " + port +
                            ", RTCM1004+RTCM1006+RTCM1008+RTCM1012+RTCM1013+RTCM1033" +
                            (beidou ? "+RTCM1124" : "")});
    }
    case CorrectionFormat::Rtcm2: {
        const int set = settings().rtcmSet;
        constexpr int kRtk = 1;
        constexpr int kDgps = 2;
        constexpr int kBoth = 4;
        // Only the sets 1, 2 and 4 have a message list. Another value returns before any command
        // is sent, which leaves the port as it was.
        if (set != kRtk && set != kDgps && set != kBoth)
            return 1;
        int failed = sendAll({"setRTCMv2Interval, RTCM1, 1", "setRTCMv2Interval, RTCM3, 15",
                              "setRTCMv2Interval, RTCM16, 15", "setRTCMv2Interval, RTCM22, 15",
                              "setRTCMv2Interval, RTCM23|24, 30"});
        if (set != kRtk)
            failed += sendAll({"setRTCMv2IntervalObs, RTCM18|19, 1"});
        return failed +
               sendAll({"setRTCMv2Formatting, " + id, "setDataInOut, " + port + ", " + input + ", RTCMv2",
                        "setRTCMv2Output, " + port + ", " +
                            (set == kRtk    ? "RTCM1+RTCM3+RTCM22+RTCM23|24"
                             : set == kDgps ? "RTCM3+RTCM18|19+RTCM22+RTCM23|24"
                                            : "RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24")});
    }
    case CorrectionFormat::Cmr:
        return sendAll({"setCMRv2Interval, CMR0, 1", "setCMRv2Interval, CMR1, 15",
                        "setCMRv2Interval, CMR3, 1", "setCMRv2Formatting, " + id,
                        "setDataInOut, " + port + ", " + input + ", CMRv2",
                        "setCMRv2Output, " + port + ", CMR0+CMR1+CMR3"});
    default:
        // A format the receiver cannot send is no base.
        return 1;
    }
}

// Lets code read or change several guarded fields in one step. The work should touch just those
// fields, since a command sent from inside it would hold the lock for the whole wait.
void G2Kerrow::underFieldsLock(const std::function<void()>& work) const
{
    const QMutexLocker lock(&m_fieldsMutex);
    work();
}
