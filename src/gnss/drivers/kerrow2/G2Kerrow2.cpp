#include "gnss/drivers/kerrow2/G2Kerrow2.h"

#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"
#include "gnss/drivers/kerrow/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

namespace {

constexpr QByteArrayView kWakeUp = "SSSSSSSSSS\r\n";
constexpr QByteArrayView kForward = "fwd,Gnss_receiver,";
constexpr int kStatusAttempts = 10;
constexpr auto kSettle = 2000ms;
constexpr int kPromptAt = 4;
constexpr QByteArrayView kPromptPorts[] = {"COM", "BT", "USB", "IP1"};
constexpr quint16 kBatteryStatus = 4083;
constexpr quint16 kCellularStatus = 4055;
constexpr quint8 kNoCapacity = 255;

} // namespace

G2Kerrow2::G2Kerrow2(const G2ReceiverSettings& settings) : G2Base(settings) {}

QByteArray G2Kerrow2::portName() const
{
    const std::lock_guard lock(m_fieldsMutex);
    return m_portName;
}

CommandResult G2Kerrow2::SendLine(QByteArrayView command, int timeoutSeconds)
{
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

CommandResult G2Kerrow2::SendForwarded(QByteArrayView command, int timeoutSeconds)
{
    return SendLine(kForward.toByteArray() + command.toByteArray(), timeoutSeconds);
}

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

bool G2Kerrow2::Open()
{
    port().SetMessageMode(FramingMode::TextAndBlocks);
    (void)WritePort(kWakeUp);
    Clock::instance().pause(kWakeTime);
    return StopOutput() && SendLine("getReceiverCapabilities") == CommandResult::Pass &&
           !portName().isEmpty();
}

bool G2Kerrow2::Configure()
{
    port().setInactivityCheck(false);
    port().setInactivityInterval(std::chrono::seconds(kDefaultTimeoutSeconds));
    port().SetMessageMode(FramingMode::TextAndBlocks);
    bool answered = false;
    for (int attempt = 0; attempt < kStatusAttempts && !answered; ++attempt) {
        answered = SendLine("exeVRXOnce, " + portName() + ", ReceiverStatus") == CommandResult::Pass;
        if (!answered)
            Clock::instance().pause(1s);
    }
    if (!answered) {
        port().setInactivityCheck(true);
        return false;
    }
    Clock::instance().pause(kSettle);
    const auto upTime = std::chrono::seconds(m_upTime.load());
    if (upTime < kStartUpTime)
        Clock::instance().pause(kStartUpTime - upTime);
    (void)SendLine("setVRXOutput, Stream1+Stream2, none, none, off");
    (void)SendForwarded("setGeodeticDatum, WGS84");
    (void)SendLine("setGeoidUndulation, manual, 0.0");
    (void)forwardAll({"setSmoothingInterval, all, 0, 0"});
    (void)SendLine("getSatelliteTracking");
    (void)forwardAll({"setSignalTracking, all", "setSignalUsage, all, all"});
    (void)SetSatelliteUsage();
    const bool ok = SetRoverModes("StandAlone+DGPS", {}) && SetElevationMask();
    (void)SetAntenna();
    port().setInactivityCheck(true);
    return ok;
}

bool G2Kerrow2::SetSatelliteUsage()
{
    return SendForwarded(constellationCommand("setSatelliteUsage", m_supportedConstellations)) ==
           CommandResult::Pass;
}

bool G2Kerrow2::SetAntenna(QString*)
{
    // Without an antenna model of the receiver's own, it is given the height to the phase centre: the
    // heights it reports are then those of the ground mark, as the epochs say.
    return SendLine("setAntennaOffset, MAIN, 0.0000, 0.0000, " +
                    QByteArray::number(antennaHeight(), 'f', 4)) == CommandResult::Pass;
}

bool G2Kerrow2::SetElevationMask()
{
    return SetElevationMaskValue(int(settings().elevationMask));
}

bool G2Kerrow2::SetElevationMaskValue(int degrees)
{
    return sendAll({"setElevationMask, PVT," + QByteArray::number(degrees),
                    "setElevationMask, Tracking," +
                        QByteArray::number(std::min(degrees, kTrackingMaskLimit))}) == 0;
}

bool G2Kerrow2::QueryReceiverInfo()
{
    return sendAll({"exeVRXOnce, " + portName() + ", ReceiverSetup",
                    "exeVRXOnce, " + portName() + ", BatteryStatus"}) == 0;
}

bool G2Kerrow2::StartOutput()
{
    const QByteArray name = portName();
    return sendAll(
               {"setVRXOutput, Stream5, " + name +
                    ", PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+CellularStatus+IPStatus+EndOfPVT, "
                    "sec1",
                "setVRXOutput, Stream6, " + name + ", BaseStation+InputLink+IPStatus, Onchange"}) == 0;
}

bool G2Kerrow2::StopOutput()
{
    return sendAll({"setVRXOutput, Stream5, none, none, off", "setVRXOutput, Stream6, none, none, off"}) == 0;
}

bool G2Kerrow2::SetConstellations(int constellations)
{
    if (SendLine(constellationCommand("setSatelliteTracking", constellations)) != CommandResult::Pass)
        return false;
    m_constellations = constellations;
    return true;
}

bool G2Kerrow2::SetSeedPosition(const G2DataPosGeod& position, bool use)
{
    return SendLine(use ? "exePPPSetSeedGeod, " + QByteArray::number(position.latitude, 'f', 9) + ", " +
                              QByteArray::number(position.longitude, 'f', 9) + ", " +
                              QByteArray::number(position.height + antennaHeight(), 'f', 4)
                        : QByteArray("exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000")) ==
           CommandResult::Pass;
}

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
    return tracking.isEmpty() || (SendLine("setSatelliteTracking, none") == CommandResult::Pass &&
                                  SendLine("setSatelliteTracking, " + tracking) == CommandResult::Pass);
}

int G2Kerrow2::GetCapabilities()
{
    constexpr int kRover = 103;
    constexpr int kRoverWithModem = 119;
    if (settings().rover)
        return settings().correctionMode == CorrectionLink::Modem ? kRoverWithModem : kRover;
    return 0;
}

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

bool G2Kerrow2::SetRoverInputFormat(int format)
{
    int failed = sendAll({"setPVTMode, Rover"});
    if (format == -1)
        return failed == 0;
    QByteArray input = "auto";
    switch (format) {
    case CorrectionFormat::Rtcm2: failed += forwardAll({"setRTCMv2Usage, all"}), input = "RTCMv2"; break;
    case CorrectionFormat::Rtcm3: failed += forwardAll({"setRTCMv3Usage, all"}), input = "RTCMv3"; break;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: failed += forwardAll({"setCMRv2Usage, all"}), input = "CMRv2"; break;
    default: break;
    }
    if (settings().correctionMode == CorrectionLink::ExternalDevice ||
        settings().correctionMode == CorrectionLink::Radio)
        failed += sendAll({"setDataInOut, COM1, " + input});
    else if (settings().correctionMode == CorrectionLink::Internet)
        failed += sendAll({"setDataInOut, BT01, auto"});
    return failed == 0;
}

bool G2Kerrow2::StartRoverLink(LinkOperation operation)
{
    if (operation != LinkOperation::Rover && operation != LinkOperation::Base)
        return false;
    port().setInactivityCheck(false);
    (void)StopOutput();
    bool ok = true;
    switch (settings().correctionMode) {
    case CorrectionLink::Internet:
        ok = operation == LinkOperation::Rover && SetRoverModes("RTKFloat+RTKFixed", {}) &&
             SendLine("setNMEAOutput, Stream8, none, none, off") == CommandResult::Pass &&
             startInternetLink();
        break;
    case CorrectionLink::ExternalDevice:
    case CorrectionLink::Radio: ok = SetRoverModes("RTKFloat+RTKFixed", {}); break;
    case CorrectionLink::None: break;
    default:
        // PENDING(gnss/drivers/kerrow2): the receiver's cellular modem, its data call, TCP and NTRIP
        // services.
        ok = false;
        break;
    }
    if (ok)
        ok = operation == LinkOperation::Rover
                 ? SetRoverInputFormat(settings().correctionFormat)
                 : settings().reference &&
                       StartBase(*settings().reference, QString::number(settings().referenceId));
    (void)StartOutput();
    port().setInactivityCheck(true);
    m_linkActive = ok;
    return ok;
}

bool G2Kerrow2::StopLink()
{
    stopCorrectionLinks();
    (void)SetRoverModes("StandAlone+DGPS", {});
    m_working.correction.linkStatus = CLoadStr(Text::KerrowDisconnected);
    UpdateData(false);
    m_linkActive = false;
    return true;
}

bool G2Kerrow2::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    if (!IsSafeCommandText(stationId))
        return false;
    if (sendAll({"setStaticPosGeodetic, Geodetic1, " + QByteArray::number(position.latitude, 'f', 8) + ", " +
                     QByteArray::number(position.longitude, 'f', 8) + ", " +
                     QByteArray::number(position.height + antennaHeight(), 'f', 3) + ", WGS84",
                 "setPVTMode, Static, , Geodetic1"}) != 0)
        return false;
    if (settings().correctionMode != CorrectionLink::ExternalDevice &&
        settings().correctionMode != CorrectionLink::Radio)
        return false;
    const QByteArray port = "COM1";
    QByteArray input;
    return startBaseOutput(port, input) == 0 &&
           SendLine("setDataInOut, " + port + ", auto, " + input) == CommandResult::Pass;
}

int G2Kerrow2::startBaseOutput(const QByteArray& port, QByteArray& input)
{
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
    default:
        // PENDING(gnss/drivers/kerrow2): RTCM 2 output with its message sets.
        return 1;
    }
}

bool G2Kerrow2::StartRawLogging(const QByteArray& file, int rate, int)
{
    const auto commands = startLoggingCommands(file, rate);
    if (!commands)
        return false;
    int failed = 0;
    for (const QByteArray& command : *commands)
        failed += SendLine(command) == CommandResult::Pass ? 0 : 1;
    return failed == 0;
}

bool G2Kerrow2::StopRawLogging()
{
    QList<QByteArray> commands;
    {
        const std::lock_guard lock(m_fieldsMutex);
        commands = stopLoggingCommands(m_replies.fileNamingMode, m_replies.fileNamingText);
    }
    int failed = 0;
    for (const QByteArray& command : commands)
        failed += SendLine(command) == CommandResult::Pass ? 0 : 1;
    return failed == 0;
}

bool G2Kerrow2::ParseMessage(const QByteArray& message, CommandResult& result)
{
    if (!VrxBlocks::isBlock(message))
        return parseText(message, result);
    const auto number = WireReader(message).u16(4);
    if (number && (*number & VrxBlocks::kNumberMask) == kBatteryStatus) {
        parseBattery(message);
        return false;
    }
    // PENDING(gnss/drivers/kerrow2): the cellular status, for the modem link.
    if (number && (*number & VrxBlocks::kNumberMask) == kCellularStatus)
        return false;
    const VrxBlocks::Outcome outcome = m_blocks.decode(message, m_working, m_hardware,
                                                       {.antennaHeight = antennaHeight(),
                                                        .leapSeconds = settings().leapSeconds,
                                                        .watchLink = m_linkActive,
                                                        .idleText = Text::KerrowNoData});
    if (outcome.upTime)
        m_upTime = *outcome.upTime;
    if (outcome.epochEnds)
        UpdateData(true);
    if (outcome.receiverStatus) {
        result = CommandResult::Pass;
        return true;
    }
    return false;
}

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
        if (!capacity || !status)
            return;
        QString text = *capacity == kNoCapacity ? QString() : u"%1%"_s.arg(*capacity);
        if (!(*status & 1))
            text = CLoadStr(Text::KerrowPowerNotPresent);
        else if (*status & 4)
            text += u" - "_s + CLoadStr(Text::KerrowPowerInUse);
        m_hardware.power[size_t(i)] = text;
    }
}

bool G2Kerrow2::parseText(QByteArrayView text, CommandResult& result)
{
    const QByteArray pending = pendingCommand();
    bool recognised = false;
    if (text.contains("$R?"))
        m_replyStatus = int(CommandResult::Fail);
    if ((text.contains("$R:") || text.contains("$R;")) && !pending.contains("lstAntennaInfo, Main") &&
        !pending.contains("lstNTRIPSourceTable, "))
        m_replyStatus = int(CommandResult::Pass);
    if (text.size() > kPromptAt && text[kPromptAt] == '>' &&
        std::ranges::any_of(kPromptPorts, [&](QByteArrayView p) { return text.contains(p); })) {
        recognised = true;
        result = CommandResult(m_replyStatus.load());
        const std::lock_guard lock(m_fieldsMutex);
        if (m_portName.isEmpty())
            m_portName = text.first(kPromptAt).toByteArray();
    }
    if (text.contains("NMEAOnce"))
        return false;
    if (text.startsWith("$R"))
        return recognised;
    const std::lock_guard lock(m_fieldsMutex);
    m_replies.read(text, pending);
    if (m_replies.supported)
        m_supportedConstellations = *m_replies.supported;
    if (pending.contains("getSatelliteTracking"))
        m_constellations = m_replies.tracked;
    return recognised;
}
