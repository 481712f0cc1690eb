#include "gnss/drivers/hollin/G2Hollin.h"

#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/hollin/KeyPath.h"
#include "gnss/drivers/hollin/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr quint32 kBoardLogModels[] = {0x80010001, 0x80020001};
constexpr quint32 kRadioDetailModels[] = {0x02000001, 0x02000002, 0x80110004, 0x80420001};

/// GGA quality 0..9 as this make reports it; 7 is a position entered by hand.
constexpr QualityTable kQualities = {
    Solution::None,     Solution::Autonomous, Solution::Dgps,   Solution::RtkFixed, Solution::RtkFixed,
    Solution::RtkFloat, Solution::None,       Solution::Manual, Solution::None,     Solution::Sbas};

// Fields of the NMEA sentences the receiver sends, after the address.
constexpr int kGgaFields = 14;
constexpr int kGstFields = 8;
constexpr int kZdaFields = 6;
constexpr int kGsaPdopField = 15;
constexpr double kNoDop = 9999.0;

constexpr int kValueField = 5;
constexpr int kRecordErrorField = 5;

// Record status numbers of "DEVICE.RECORD.STATUS".
constexpr int kNameExists = 208;
constexpr int kNoLogging = 501;
constexpr int kRecording = 502;
constexpr int kStarting = 503;
constexpr int kNoDynamicLogging = 504;
constexpr int kRecordingToo = 505;
constexpr int kStartingToo = 506;
constexpr int kLoggingError = 507;
constexpr int kNeedsUpgrade = 508;
constexpr int kOldNeedsUpgrade[] = {107, 110};
constexpr int kStartPolls = 7;

// Network status numbers of "NETWORK.STATUS" that end the wait for a mount point.
constexpr int kConnected = 418;
constexpr int kConnectedToo = 437;
constexpr int kMountpointPolls = 45;
constexpr int kListAttempts = 2;
constexpr int kListTimeout = 30;
constexpr int kReconnectTimeout = 60;

constexpr int kLongCommand = 7;
constexpr int kUnlogTimeout = 3;
constexpr int kBaseInfoPeriod = 26;
constexpr int kUhfAttempts = 4;
constexpr int kUhfPause = 2000;
constexpr int kUhfBaud = 38400;

// Binary logs of the board.
constexpr quint16 kBestPos = 42;
constexpr quint16 kRefStation = 175;
constexpr qsizetype kSolutionStatusAt = 0, kPositionTypeAt = 4, kLatitudeAt = 8, kLongitudeAt = 16,
                    kHeightAt = 24, kUndulationAt = 32, kSigmaLatitudeAt = 40, kSigmaLongitudeAt = 44,
                    kSigmaHeightAt = 48, kAgeAt = 56, kUsedAt = 65;
constexpr qsizetype kRefStatusAt = 0, kRefXAt = 4, kRefYAt = 12, kRefZAt = 20, kRefHealthAt = 28,
                    kRefTypeAt = 32, kRefIdAt = 36, kRefIdSize = 4;
constexpr int kMinimumSatellites = 4;
constexpr int kHealthNotWorking = 7;
constexpr int kHealthUnmonitored = 6;
constexpr double kSuspectAge = 60.0;
constexpr int kHealthPercent[] = {100, 75, 50, 33, 20, 10};

constexpr auto kTimerFirstWait = 5000ms;
constexpr auto kTimerIdle = 5000ms;
constexpr auto kTimerAsking = 10000ms;
constexpr int kTimerUpdates = 5;
constexpr auto kSettleAfterInfo = 3000ms;
constexpr auto kRecordStartDelay = 5000ms;
constexpr auto kPollPause = 1000ms;
constexpr auto kListPause = 500ms;
constexpr auto kDisconnectPause = 100ms;

// The receiver's internal radio, as the profile's radio model names it.
constexpr int kInternalRadio = 0x01000000;
constexpr int kRadioXdl = 1, kRadioSatel = 2, kRadioTrm = 3;
constexpr int kRadioHigh = 1, kRadioMedium = 2, kRadioLow = 3;
constexpr int kRadioChannels = 8;
constexpr int kLastRadioMode = 12;
constexpr int kDataLinkPolls = 11;
constexpr int kPollTimeout = 1;
/// The radio's protocols in the order they are offered; the value is the mode's bit number.
constexpr std::pair<int, const char*> kRadioProtocols[] = {{0, "SATEL"},
                                                           {1, "PCC-4FSK"},
                                                           {2, "PCC-GMSK"},
                                                           {12, "PCC-GMSK(4800)"},
                                                           {3, "TrimTalk 450S(T)"},
                                                           {5, "TrimTalk 450S(P)"},
                                                           {8, "TrimMask II"},
                                                           {9, "TrimMask III(19200)"},
                                                           {11, "TrimTalk(4800)"},
                                                           {4, "Ledmore"},
                                                           {10, "Ledmore(19200)"},
                                                           {6, "Quenby(9600)"},
                                                           {7, "Quenby(19200)"}};

// The network modem.
constexpr int kModemDialUp = 2, kModemNtrip = 8, kModemTcp = 32;
constexpr auto kModemReadyWait = 60000ms;
/// "WRITE FILE SUCCESSFUL": the memory the receiver has for files, in the file list's unit.
constexpr qint64 kFileMemory = 3937768;
constexpr qint64 kTotalMemory = 3859968;
constexpr int kWrittenField = 4;

// The antenna model: offsets in tenths of a millimetre from the receiver's fixed 71.1 mm.
constexpr int kOwnAntenna = 175;
constexpr double kFixedOffset = 71.1;
constexpr double kTenths = 10.0;

constexpr double kKmhToMetresPerSecond = 1.0 / 3.6;
constexpr double kMillimetres = 1000.0;
constexpr int kMillisecondsPerSecond = 1000;

bool isOneOf(quint32 model, std::span<const quint32> models)
{
    return std::ranges::find(models, model) != models.end();
}

QString stationFormat(quint32 type)
{
    constexpr const char* kFormats[] = {"None", "RTCMv2", "RTCA", "CMR", "RTCMv3", "Novatel X"};
    return type < std::size(kFormats) ? QString::fromLatin1(kFormats[type]) : u"Unknown"_s;
}

QByteArray formatName(int format, int generation)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return "RTCM2";
    case CorrectionFormat::Rtcm3: return "RTCM3";
    case CorrectionFormat::Cmr: return "CMR";
    case CorrectionFormat::CmrPlus: return "CMRPLUS";
    case CorrectionFormat::Rtcm3Msm: return generation >= 3 ? "RTCM32" : "RTCM32MSM";
    default: return {};
    }
}

QString logFailure(int status)
{
    switch (status) {
    case kNameExists: return CLoadStr(Text::LogFileExists);
    case kNoLogging: return CLoadStr(Text::LogNotAllowed);
    case kNoDynamicLogging: return CLoadStr(Text::LogNoDynamic);
    case kLoggingError: return CLoadStr(Text::LogError);
    case kNeedsUpgrade: return CLoadStr(Text::LogNeedsUpgrade);
    default: return CLoadStr(Text::LogDeviceUnavailable);
    }
}

int countOf(CommandResult result)
{
    return result == CommandResult::Pass ? 0 : 1;
}

/// The failures of several commands, sent in the order listed.
int countOf(std::initializer_list<CommandResult> results)
{
    return int(std::ranges::count_if(results, [](CommandResult r) { return r != CommandResult::Pass; }));
}

QByteArray number(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

} // namespace

G2Hollin::G2Hollin(const G2ReceiverSettings& settings) : G2Hollin(settings, kQualities) {}

G2Hollin::G2Hollin(const G2ReceiverSettings& settings, const QualityTable& qualities)
    : G2KeyPath(settings), m_nmea(qualities)
{
    m_supportedConstellations = Constellation::Glonass | Constellation::Sbas;
}

G2Hollin::~G2Hollin()
{
    stopTimerThread();
    shutDown();
}

bool G2Hollin::isBoardLogModel(quint32 model)
{
    return isOneOf(model, kBoardLogModels);
}

bool G2Hollin::boardLogs() const
{
    return isBoardLogModel(settings().model);
}

bool G2Hollin::takesNmeaTime() const
{
    return !boardLogs();
}

QByteArray G2Hollin::diffType(int format, bool base) const
{
    // A rover names the format as the first generations do; a base as its own generation does.
    return formatName(format, base ? m_generation.load() : 0);
}

bool G2Hollin::startRadioLink()
{
    const int failed =
        countOf({send("SET,EXTERNAL.BAUD," + QByteArray::number(kUhfBaud)),
                 send("SET,DEVICE.CUR_DATALINK,UHF", kDefaultTimeoutSeconds, kUhfAttempts, kUhfPause)});
    if (!hasRadioDetails())
        return failed == 0;
    // The radio may take longer to become the link than the command waits: the link it reports decides.
    for (int poll = 0; poll < kDataLinkPolls; ++poll)
        if (send("GET,DEVICE.CUR_DATALINK", kPollTimeout) == CommandResult::Pass)
            return true;
    return false;
}

int G2Hollin::generationOf(QByteArrayView version)
{
    if (version.contains("HLQ20") || version.contains("TWVB5"))
        return 2;
    if (version.contains("HLQ10") || version.contains("TWVB4"))
        return 1;
    if (version.startsWith("Q7") || version.contains("GNSS-V-"))
        return 3;
    return 0;
}

QByteArray G2Hollin::intervalText(int rate)
{
    const int ms = RateToMilliseconds(rate);
    if (ms <= 0)
        return {};
    if (ms < kMillisecondsPerSecond)
        return number(double(kMillisecondsPerSecond) / ms, 0) + "HZ";
    return QByteArray::number(ms / kMillisecondsPerSecond) + 'S';
}

G2Hollin::AntennaHeight G2Hollin::heightFor(HeightUse) const
{
    // The receiver applies its own antenna model and gives the reference point's position, except on the
    // models with the radio details, which give the phase centre's.
    return hasRadioDetails() ? toPhaseCentre() : toReferencePoint();
}

G2Hollin::AntennaHeight G2Hollin::toPhaseCentre() const
{
    return {antennaHeight(), AntennaHeightKind::PhaseCentre};
}

G2Hollin::AntennaHeight G2Hollin::toReferencePoint() const
{
    // The antenna's height may change while connected; the phase centre stays where it is above the point.
    const G2ReceiverSettings& s = settings();
    return {antennaHeight() - (s.antennaHeightToPhaseCentre - s.antennaHeightToReferencePoint),
            AntennaHeightKind::ReferencePoint};
}

bool G2Hollin::isRoverWithLink() const
{
    return settings().rover && settings().correctionMode != CorrectionLink::None;
}

// Connecting and setting up

FramingMode G2Hollin::framing() const
{
    return FramingMode::TextAndLogs;
}

bool G2Hollin::Open()
{
    port().SetMessageMode(framing());
    port().SetTerminators("\r\n");
    // The leading line end clears what the receiver may hold of a partial line.
    if (send("\r\nSET,DEVICE.CUR_LANGUAGE,ENGLISH") == CommandResult::Pass)
        return true;
    return send("SET,DEVICE.CUR_LANGUAGE,ENGLISH") == CommandResult::Pass;
}

bool G2Hollin::Configure()
{
    StopOutput();
    // The receiver may still run a base or a link from its last use; none of these is counted.
    send("SET,DEVICE.STOPBASE", 0);
    send("SET,GPS.BASE.AUTO_BASE,NO", 0);
    send("SET,GPS.BASE.PDOP_THRESHOLD,99.0");
    send("SET,DEVICE.CUR_DATALINK,NO_DATALINK", 0);
    send("SET,DEVICE.RECORD.PDOP_THRESHOLD,99.0");
    send("SET,DEVICE.RTK.RECORD_RAW,NO");
    send("SET,NETWORK.AUTO_CONNECT,NO");
    send("SET,GPS.RTKTIMEOUT,60", 0);
    send("SET,NETWORK.UPLOADGGA,0", 0);
    send(KeyPath::kResetCommand);
    QueryReceiverInfo();
    Clock::instance().pause(kSettleAfterInfo);
    SetAntenna();
    SetElevationMask();
    const int generation = m_generation;
    if (generation >= 2) {
        m_supportedConstellations |= Constellation::BeiDou;
        if (generation == 2) {
            send("SET,GPS.COMMAND,\"NMEAVERSION V41\"");
            send("SET,GPS.COMMAND,\"NMEATALKER AUTO\"");
        }
    }
    if (settings().rover)
        setSystemMode(2, "ROVER");
    return true;
}

bool G2Hollin::setSystemMode(int wanted, QByteArrayView name)
{
    m_systemMode = -1;
    const CommandResult asked = send("GET,DEVICE.SYS_MODE");
    if (asked == CommandResult::Pass && m_systemMode == wanted)
        return true;
    return asked == CommandResult::Pass &&
           send("SET,DEVICE.SYS_MODE," + name.toByteArray()) == CommandResult::Pass;
}

bool G2Hollin::SetAntenna(QString*)
{
    const double height = heightFor(HeightUse::Antenna).metres;
    if (send("SET,DEVICE.ANT_HEIGHT," + number(height * kMillimetres, 0)) != CommandResult::Pass)
        return false;
    // The receiver's antenna model: its type and phase centres, and the point the height is measured to.
    const G2Antenna& antenna = settings().antenna;
    const G2AntennaOffset* point = antenna.GetEntry(settings().profile.Antenna.ModelOffset);
    if (antenna.name.isEmpty() || !point)
        return true;
    const auto tenths = [](double millimetres) { return number((millimetres - kFixedOffset) * kTenths, 0); };
    if (antenna.id == kOwnAntenna) {
        send("SET,ANTENNA.TYPE,HLNQUARNEL", 0);
        send("SET,ANTENNA.HL2," + tenths(antenna.l2Offset), 0);
    } else {
        send("SET,ANTENNA.TYPE,USER", 0);
        send("SET,ANTENNA.HL2," + tenths(antenna.l1Offset), 0);
    }
    send("SET,ANTENNA.R," + number(point->radius * kTenths, 0), 0);
    send("SET,ANTENNA.H,711", 0);
    send("SET,ANTENNA.HL1," + tenths(antenna.l1Offset), 0);
    return true;
}

bool G2Hollin::QueryBaseInfo()
{
    const bool due = m_baseInfoCalls == 0;
    m_baseInfoCalls = (m_baseInfoCalls + 1) % kBaseInfoPeriod;
    return !due || send("GET,GPS.REFSTATION.ANTENNA_TYPE") == CommandResult::Pass;
}

bool G2Hollin::StartOutput()
{
    if (boardLogs()) {
        send("LOG,BESTPOSB,ONTIME,1HZ", 0);
        send("LOG,GEVCV,ONTIME,1S", 0);
        if (isRoverWithLink())
            m_timerPaused = false;
    } else {
        if (isRoverWithLink())
            send("LOG,GEREF,ONTIME,10S", 0);
        send("LOG,GGA,ONTIME,1HZ", 0);
        send("LOG,ZDA,ONTIME,1HZ", 0);
        send("LOG,GST,ONTIME,1HZ", 0);
    }
    send("LOG,GSA,ONTIME,1HZ", 0);
    send("LOG,GSV,ONTIME,1HZ", 0);
    send("LOG,VTG,ONTIME,1HZ", 0);
    return true;
}

bool G2Hollin::StopOutput()
{
    m_timerPaused = true;
    send("UNLOGALL", kUnlogTimeout);
    return true;
}

bool G2Hollin::SetConstellations(int mask)
{
    const auto onOff = [&](int bit) { return QByteArray(mask & bit ? "ENABLE" : "DISABLE"); };
    const int failed = countOf({send("SET,GPS.SBAS," + onOff(Constellation::Sbas)),
                                send("SET,GPS.GLONASS," + onOff(Constellation::Glonass)),
                                send("SET,GPS.BEIDOU," + onOff(Constellation::BeiDou))});
    if (failed != 0)
        return false;
    m_constellationMask = mask & (Constellation::Sbas | Constellation::Glonass | Constellation::BeiDou);
    m_constellations = m_constellationMask;
    return true;
}

std::optional<int> G2Hollin::GetConstellations()
{
    m_constellationMask = 0;
    const int failed = countOf({send("GET,GPS.GLONASS"), send("GET,GPS.BEIDOU"), send("GET,GPS.SBAS")});
    if (failed != 0)
        return std::nullopt;
    m_constellations = m_constellationMask;
    return int(m_constellationMask);
}

// Logging on the receiver

bool G2Hollin::GetLoggingStatus(QString& file)
{
    file = m_logName;
    m_recordStatus = -1;
    send("GET,DEVICE.RECORD.STATUS");
    const int status = m_recordStatus;
    if ((status == kRecording || status == kRecordingToo) && m_logName.isEmpty())
        m_logName = u"*unknown*"_s;
    return true;
}

bool G2Hollin::StopRawLogging()
{
    m_logName.clear();
    return send("SET,DEVICE.RECORD.STOPRECORD") == CommandResult::Pass;
}

bool G2Hollin::FormatMemory()
{
    return send("SET,DEVICE.FORMAT") != CommandResult::Fail;
}

bool G2Hollin::StartRawLogging(const QByteArray& file, int rate, int)
{
    const QString name = QString::fromUtf8(file);
    if (name.isEmpty() || !KeyPath::isSafeValue(name)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return false;
    }
    sendWith("SET,DEVICE.RECORD.POINTNAME,", name);
    send("SET,DEVICE.RECORD.INTERVAL," + intervalText(rate));
    send("SET,DEVICE.RECORD.CUTANGLE," + QByteArray::number(std::lround(settings().elevationMask)));
    m_recordStatus = -1;
    Clock::instance().pause(kRecordStartDelay);
    int failed = countOf(send("SET,DEVICE.RECORD.STARTRECORD", kLongCommand));
    if (std::ranges::find(kOldNeedsUpgrade, int(m_recordStatus)) != std::end(kOldNeedsUpgrade))
        m_recordStatus = kNeedsUpgrade;
    if (m_recordStatus != kNameExists && m_recordStatus < kNoLogging)
        failed += countOf(send("GET,DEVICE.RECORD.STATUS"));
    bool started = false;
    switch (m_recordStatus) {
    case kRecording:
    case kRecordingToo: started = failed == 0; break;
    case kStarting:
    case kStartingToo:
        for (int poll = 0; poll < kStartPolls; ++poll) {
            Clock::instance().pause(kPollPause);
            if (send("GET,DEVICE.RECORD.STATUS") != CommandResult::Pass || m_recordStatus != kStarting)
                break;
        }
        started = m_recordStatus == kRecording;
        break;
    default: break;
    }
    if (started) {
        m_logName = name;
        return true;
    }
    send("SET,DEVICE.RECORD.STOPRECORD", 0);
    m_logName.clear();
    setLastError(logFailure(m_recordStatus));
    return false;
}

// Correction links and the base

bool G2Hollin::StartRoverLink(LinkOperation operation)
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

bool G2Hollin::HasRadioSettings() const
{
    return settings().correctionMode == CorrectionLink::Radio &&
           settings().profile.Radio.Model == kInternalRadio;
}

bool G2Hollin::hasRadioDetails() const
{
    return isOneOf(settings().model, kRadioDetailModels);
}

bool G2Hollin::startLink(LinkOperation operation)
{
    const G2ReceiverSettings& s = settings();
    const bool linking = operation == LinkOperation::Rover || operation == LinkOperation::Base;
    int failed = 0;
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
        failed += startInternetRoute() ? 0 : 1;
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink() ? 0 : 1;
        break;
    }
    default: setLastError(CLoadStr(Text::KeyPathLinkNotHere)); return false;
    }
    if (failed == 0 && linking && operation == LinkOperation::Base &&
        s.correctionMode != CorrectionLink::None)
        failed += countOf(send("SET,DEVICE.STARTBASE", kLongCommand));
    return failed == 0;
}

bool G2Hollin::startInternetRoute()
{
    const COMSetting& output = settings().correctionOutput;
    m_correctionOutput.Close();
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

bool G2Hollin::WriteCorrections(QByteArrayView bytes)
{
    if (m_correctionOutput.IsOpen())
        return m_correctionOutput.Write(bytes.toByteArray());
    return G2KeyPath::WriteCorrections(bytes);
}

bool G2Hollin::readRadio()
{
    m_radioConfig.Reset();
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
    int failed = countOf(send("SET,RADIO.CHANNEL," + QByteArray::number(r.GetSelectedChannel())));
    if (hasRadioDetails()) {
        // A list the radio did not report has nothing selected, and nothing of it is sent.
        if (r.bandwidths.GetSelected() >= 0)
            failed +=
                countOf(send("SET,RADIO.CHANNEL_SPACING," + number(r.bandwidths.GetSelected() * 0.001, 1)));
        if (r.protocols.GetSelected() >= 0)
            failed += countOf(send("SET,RADIO.MODE," + QByteArray::number(r.protocols.GetSelected())));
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

void G2Hollin::hideSecret(const QString& secret)
{
    // The receiver echoes a value in upper case: both forms stay out of the trace.
    if (secret.isEmpty())
        return;
    port().addSecret(secret.toUtf8());
    port().addSecret(secret.toUpper().toUtf8());
}

CommandResult G2Hollin::sendModemValue(QByteArrayView command, const QString& value, int timeoutSeconds)
{
    if (!KeyPath::isSafeValue(value)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return CommandResult::Fail;
    }
    return send(command.toByteArray() + value.toUtf8(), timeoutSeconds);
}

bool G2Hollin::startModemLink(LinkOperation, int failedBefore)
{
    if (failedBefore != 0)
        return false;
    const G2ReceiverSettings& s = settings();
    const structProfileG2& profile = s.profile;
    hideSecret(s.modem.password);
    sendModemValue("SET,NETWORK.APN,", s.modem.apn, 0);
    sendModemValue("SET,NETWORK.APNUSER,", s.modem.user, 0);
    if (sendModemValue("SET,NETWORK.APNPASS,", s.modem.password) != CommandResult::Pass)
        return false;
    const auto waitForNetwork = [&] {
        Clock::instance().waitUntil([&] { return m_networkReady.load(); }, kModemReadyWait);
    };
    int failed = 0;
    switch (s.modem.mode) {
    case kModemDialUp: failed += startDialUp(-1); break;
    case kModemNtrip:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        m_sourceTable.DeleteAllAndRemoveAll();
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
        m_networkReady = false;
        failed += countOf(send("SET,NETWORK.MODE,PPP"));
        send("SET,NETWORK.ATTNET,ENABLE");
        failed += countOf(send(KeyPath::kResetCommand));
        failed += countOf(send("SET,DEVICE.CUR_DATALINK,NETWORK"));
        waitForNetwork();
        SetWaitText(CLoadStr(Text::KeyPathStageNetworkStatus));
        failed += countOf(send("SET,NETWORK.RECONNECT", kReconnectTimeout));
        break;
    default: break;
    }
    failed += countOf(send("GET,NETWORK.SIGNAL_LEVEL"));
    return failed == 0;
}

bool G2Hollin::StopLink()
{
    stopTimerThread();
    stopCorrectionLinks();
    stopInternetRoute();
    int failed = 0;
    if (!settings().rover)
        failed += countOf(send("SET,DEVICE.STOPBASE"));
    else if (settings().correctionMode == CorrectionLink::Modem)
        send("SET,NETWORK.DISCONNECT");
    m_dataLink = -1;
    failed += countOf(send("GET,DEVICE.CUR_DATALINK"));
    failed += countOf(send("SET,DEVICE.CUR_DATALINK,NO_DATALINK"));
    m_linkActive = false;
    return failed == 0;
}

bool G2Hollin::SetRoverInputFormat(int format)
{
    int failed = 0;
    if (const QByteArray name = diffType(format, false); !name.isEmpty())
        failed += countOf(send("SET,GPS.BASE.DIFF_TYPE," + name));
    failed += setSystemMode(2, "ROVER") ? 0 : 1;
    failed += ResetRTKEngine() ? 0 : 1;
    if (boardLogs() && settings().correctionMode != CorrectionLink::None)
        startTimerThread();
    return failed == 0;
}

bool G2Hollin::startBaseSettings(const G2DataPosGeod& position, const QString& stationId)
{
    int failed = setSystemMode(1, "BASE") ? 0 : 1;
    // The receiver takes the antenna's position: longitude, latitude, height.
    const QByteArray where = number(position.longitude, 8) + '|' + number(position.latitude, 8) + '|' +
                             number(position.height + heightFor(HeightUse::Base).metres, 3);
    failed += countOf(send("SET,GPS.BASE.POSITION,REPEAT," + where));
    const int format = settings().correctionFormat;
    if (const QByteArray name = diffType(format, true); !name.isEmpty())
        failed += countOf(send("SET,GPS.BASE.DIFF_TYPE," + name));
    else
        ++failed;
    const int id = std::max(0, stationId.toInt());
    failed += countOf(send("SET,GPS.BASE.SITE_ID," + QByteArray::number(id)));
    if (failed != 0)
        setLastError(CLoadStr(Text::KeyPathBaseRefused));
    return failed == 0;
}

bool G2Hollin::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    m_startedBase = position;
    m_stationId = stationId;
    if (!StartRoverLink(LinkOperation::Base))
        return false;
    m_baseStarted = true;
    return true;
}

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

bool G2Hollin::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    // The receiver's modem fetches the caster's table; its lines arrive while the list is asked for.
    if (m_sourceTable.GetCount() > 0)
        return true;
    if (send("GET,NETWORK.STATUS") != CommandResult::Pass)
        return false;
    if (m_networkStatus == kConnected) {
        if (m_mountpointListError == 0)
            return true;
        send("SET,NETWORK.DISCONNECT");
        Clock::instance().pause(kDisconnectPause);
    }
    StopOutput();
    bool listed = false;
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
        SetRoverInputFormat(format);
        return connectInternetMountpoint(mountpoint, sendPosition);
    }
    if (s.correctionMode != CorrectionLink::Modem)
        return true;
    const QString& user = s.profile.NTRIP.Username;
    const QString& password = s.profile.NTRIP.Password;
    if (!KeyPath::isSafeValue(mountpoint) || !KeyPath::isSafeValue(user) || !KeyPath::isSafeValue(password)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return false;
    }
    hideSecret(password);
    StopOutput();
    int failed = countOf({send("SET,NETWORK.MOUNTPOINT," + mountpoint.toUtf8()),
                          send("SET,NETWORK.MOUNTPOINTUSERPASS," + user.toUtf8() + '|' + password.toUtf8()),
                          send(sendPosition ? "SET,NETWORK.UPLOADGGA,5" : "SET,NETWORK.UPLOADGGA,0"),
                          send("SET,NETWORK.RECONNECT", kReconnectTimeout)});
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
        if (send("GET,NETWORK.STATUS") != CommandResult::Pass)
            break;
        connected = isConnectedStatus(m_networkStatus);
        if (connected)
            break;
        Clock::instance().pause(kPollPause);
    }
    if (connected || !wait.formatOnceConnected)
        SetRoverInputFormat(s.correctionFormat);
    StartOutput();
    return connected;
}

G2Hollin::MountpointWait G2Hollin::mountpointWait() const
{
    return {.polls = kMountpointPolls, .formatOnceConnected = false};
}

bool G2Hollin::isConnectedStatus(int status) const
{
    return status == kConnected || status == kConnectedToo;
}

int G2Hollin::startDialUp(int dataLinkTimeout)
{
    const G2ReceiverSettings& s = settings();
    const auto& gsm = s.profile.Mobile.GSM;
    const QByteArray protocol = gsm.Protocol == 1 ? "ISDN110" : "ANALOG";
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
        if (failed == 0) {
            SetWaitText(CLoadStr(Text::KeyPathStageDialling));
            failed += countOf(send("SET,NETWORK.RECONNECT", kReconnectTimeout));
        }
    }
    return failed;
}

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
    if (m_timer.joinable())
        return;
    m_timer = std::jthread([this](std::stop_token stop) { runTimer(stop); });
}

void G2Hollin::stopTimerThread()
{
    if (!m_timer.joinable())
        return;
    m_timer.request_stop();
    m_timer.join();
    m_timer = {};
}

void G2Hollin::runTimer(std::stop_token stop)
{
    // A wait for the stop rather than a pause: it ends at once when the driver goes.
    const auto stopped = [&] { return stop.stop_requested(); };
    Clock::instance().waitUntil(stopped, kTimerFirstWait);
    while (!stop.stop_requested()) {
        const int solution = m_solution;
        const bool corrected =
            solution == Solution::RtkFixed || solution == Solution::RtkFloat || solution == Solution::Dgps;
        auto interval = kTimerIdle;
        if (!m_timerPaused && corrected && m_correctionUpdates >= kTimerUpdates) {
            send("LOG,REFSTATIONB,ONCE", 0);
            interval = kTimerAsking;
        }
        Clock::instance().waitUntil(stopped, interval);
    }
}

// The parser

bool G2Hollin::ParseMessage(const QByteArray& message, CommandResult& result)
{
    if (message.startsWith(QByteArrayView(NovAtel::kSync, NovAtel::kSyncSize))) {
        parseBinary(message);
        return false;
    }
    const QByteArray line = message.trimmed();
    if (line.startsWith('@')) {
        const QByteArray name = GetField(line, 1).value_or(QByteArray());
        std::optional<CommandResult> answer;
        if (name == KeyPath::kReply)
            answer = parseReply(line);
        else if (line.startsWith(KeyPath::kResetReply))
            answer = answerOf(line);
        else if (name == "@GEREF") {
            G2DataPosGeod& base = m_working.correction.reference;
            base.latitude = GetFieldDouble(line, 2).value_or(base.latitude);
            base.longitude = GetFieldDouble(line, 3).value_or(base.longitude);
            base.height = GetFieldDouble(line, 4).value_or(base.height);
            UpdateData(false);
        } else if (name == "@GEVCV") {
            for (int i = 0; i < int(m_working.position.covariance.size()); ++i)
                m_working.position.covariance[size_t(i)] =
                    GetFieldDouble(line, i + 2).value_or(m_working.position.covariance[size_t(i)]);
            UpdateData(false);
        } else {
            parseOwnMessage(name, line);
        }
        if (answer)
            result = *answer;
        return answer.has_value();
    }
    if (!line.startsWith('$'))
        return parseModemLine(line, result);
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return false;
    const QByteArray type = sentence->type();
    const bool nmeaPositions = !boardLogs();
    const bool nmeaTime = takesNmeaTime();
    if (type == "VTG") {
        parseVtg(*sentence);
    } else if (type == "GGA" && nmeaPositions && sentence->fieldCount() == kGgaFields) {
        parseGga(*sentence);
    } else if (type == "GST" && nmeaTime && sentence->fieldCount() == kGstFields) {
        parseGst(*sentence);
    } else if (type == "ZDA" && nmeaTime && sentence->fieldCount() == kZdaFields) {
        parseZda(*sentence);
    } else if (type == "GSA") {
        if (parseGsa(*sentence)) {
            result = CommandResult::Pass;
            return true;
        }
    } else if (type == "GSV" && parseGsv(*sentence)) {
        result = CommandResult::Pass;
        return true;
    }
    return false;
}

std::optional<CommandResult> G2Hollin::parseReply(QByteArrayView line)
{
    const auto verb = GetField(line, 2);
    const auto key = GetField(line, 3);
    if (!verb || !key)
        return std::nullopt;
    const std::optional<CommandResult> answer = answerOf(line);
    if (verb->compare("GET", Qt::CaseInsensitive) == 0) {
        const auto status = GetField(line, 4);
        const auto value = GetField(line, kValueField);
        if (!status || !value)
            return std::nullopt;
        // A GET reply is applied whether or not it is the one waited for: "GETALL" brings many.
        if (*status == KeyPath::kOk) {
            applyGet(*key, *value, line);
            UpdateData(false);
        } else if (*key == "NETWORK.MOUNTPOINTLIST") {
            m_mountpointListError = value->toInt();
        }
    } else if (verb->compare("SET", Qt::CaseInsensitive) == 0 && answer == CommandResult::Fail &&
               *key == "DEVICE.RECORD.STARTRECORD") {
        if (const auto error = GetFieldLong(line, kRecordErrorField))
            m_recordStatus = int(*error);
    }
    return answer;
}

bool G2Hollin::applyGet(QByteArrayView key, QByteArrayView value, QByteArrayView line)
{
    const QString text = QString::fromLatin1(value);
    G2DataHardware& h = m_hardware;
    const auto toInt = [&] { return value.toInt(); };
    if (key == "DEVICE.INFO.SERIAL")
        h.information[0] = text;
    else if (key == "DEVICE.INFO.HARDWARE_VER") {
        h.information[1] = text;
        m_generation = generationOf(value);
    } else if (key == "DEVICE.INFO.FIRMWARE_VER")
        h.information[3] = text;
    else if (key == "GPS.INFO.MODEL") {
        h.information[5] = text;
        if (m_generation == 3 && value.contains("NOVATEL"))
            m_generation = 4;
    } else if (key == "GPS.INFO.HARDWARE_VER")
        h.information[6] = text;
    else if (key == "GPS.INFO.FIRMWARE_VER")
        h.information[8] = text;
    else if (key == "ANTENNA.TYPE")
        h.information[9] = text;
    else if (key == "DEVICE.POWER_SOURCE")
        h.power[0] = text;
    else if (key == "DEVICE.POWER_LEVEL")
        h.power[1] = text;
    else if (key == "NETWORK.INFO.MODEL")
        h.further[6] = text;
    else if (key.startsWith("RADIO.")) {
        if (key == "RADIO.INFO.MODEL")
            h.further[1] = text;
        applyRadio(key, value);
    } else if (key == "NETWORK.MOUNTPOINTLIST")
        m_mountpointListError = 0;
    else if (key == "GPS.BASE.POSITION") {
        // The receiver lists longitude first.
        QByteArray items = line.toByteArray();
        items.replace('|', ',');
        std::lock_guard lock(m_baseMutex);
        m_basePosition.latitude = GetFieldDouble(items, 7).value_or(0.0);
        m_basePosition.longitude = GetFieldDouble(items, 6).value_or(0.0);
        m_basePosition.height = GetFieldDouble(items, 8).value_or(0.0);
    } else if (key == "DEVICE.SYS_MODE") {
        m_systemMode = value == "STATIC" ? 0 : value == "BASE" ? 1 : value == "ROVER" ? 2 : -1;
    } else if (key == "DEVICE.CUR_DATALINK") {
        constexpr const char* kLinks[] = {"NETWORK", "UHF", "EXT", "BLUE", "DUAL"};
        m_dataLink = -1;
        for (int i = 0; i < int(std::size(kLinks)); ++i)
            if (value == kLinks[i])
                m_dataLink = i + 1;
    } else if (key == "DEVICE.RECORD.STATUS")
        m_recordStatus = toInt();
    else if (key == "NETWORK.STATUS")
        m_networkStatus = toInt();
    else if (key == "NETWORK.LOCAL_IP") {
        // The modem's own address and number go into the profile, where the user finds them for the
        // other end of the link.
        CGPSConfig::TakeFromReceiver([text](structProfileG2& profile) { profile.PPP.IPAddress = text; });
    } else if (key == "NETWORK.LOCAL_NUMBER")
        CGPSConfig::TakeFromReceiver([text](structProfileG2& profile) { profile.Mobile.DialNumber = text; });
    else if (key == "GPS.GLONASS" || key == "GPS.BEIDOU" || key == "GPS.SBAS") {
        const int bit = key == "GPS.GLONASS"  ? Constellation::Glonass
                        : key == "GPS.BEIDOU" ? Constellation::BeiDou
                                              : Constellation::Sbas;
        if (value == "ENABLE")
            m_constellationMask |= bit;
    } else if (key == "GPS.REFSTATION.ANTENNA_TYPE")
        m_working.correction.referenceAntenna = text;
    else
        return false;
    return true;
}

void G2Hollin::applyRadio(QByteArrayView key, QByteArrayView value)
{
    G2DataRadioConfig& r = m_radioConfig;
    const QString text = QString::fromLatin1(value);
    const int kind = m_radioKind;
    if (key == "RADIO.INFO.MODEL") {
        r.SetModel(u"Model"_s, text);
        if (value.contains("XDL"))
            m_radioKind = kRadioXdl;
        else if (value.contains("SATEL"))
            m_radioKind = kRadioSatel;
        else if (value.contains("TRM"))
            m_radioKind = kRadioTrm;
    } else if (key == "RADIO.CHANNEL_SPACING") {
        r.bandwidths.RemoveAll();
        r.bandwidths.Add(12500, u"12.5kHz"_s);
        if (kind != kRadioTrm)
            r.bandwidths.Add(20000, u"20.0kHz"_s);
        r.bandwidths.Add(25000, u"25.0kHz"_s);
        r.bandwidths.Select(int(std::lround(text.toDouble() * 1000.0)));
    } else if (key == "RADIO.AVAILABLE_MODE") {
        int modes = 0;
        for (const QString& item : text.split(u'|')) {
            bool ok = false;
            const int mode = item.trimmed().toInt(&ok);
            if (ok && mode >= 0 && mode <= kLastRadioMode)
                modes |= 1 << mode;
        }
        m_radioModes = modes;
    } else if (key == "RADIO.MODE") {
        r.protocols.RemoveAll();
        for (const auto& [mode, name] : kRadioProtocols)
            if (m_radioModes & (1 << mode))
                r.protocols.Add(mode, QString::fromLatin1(name));
        r.protocols.Select(text.toInt());
    } else if (key == "RADIO.FEC" || key == "RADIO.SCRAMBLER") {
        if (kind == kRadioXdl) {
            G2DataRadioConfig::Flagged& setting = key == "RADIO.FEC" ? r.fec : r.scrambling;
            setting = {.value = value == "ON" ? 1 : 0, .valid = true};
        }
    } else if (key == "RADIO.POWER") {
        int level = value == "HIGH"  ? kRadioHigh
                    : value == "MID" ? kRadioMedium
                    : value == "LOW" ? kRadioLow
                                     : 0;
        r.powers.RemoveAll();
        r.powers.Add(kRadioHigh, u"High"_s);
        if (kind == kRadioTrm) {
            if (level == kRadioMedium)
                level = kRadioLow;
        } else {
            r.powers.Add(kRadioMedium, u"Medium"_s);
        }
        r.powers.Add(kRadioLow, u"Low"_s);
        r.powers.Select(level);
    } else if (key == "RADIO.FREQUENCY") {
        QString list = text;
        list.remove(u'"');
        const QStringList items = list.split(u'|');
        r.channels.clear();
        for (int i = 0; i < std::min<int>(kRadioChannels, int(items.size())); ++i) {
            bool ok = false;
            const double mhz = items[i].trimmed().toDouble(&ok);
            if (ok)
                r.AddChannel(i + 1, u"%1: %2MHz"_s.arg(i + 1).arg(mhz, 0, 'f', 4), mhz * 1e6, false);
        }
    } else if (key == "RADIO.CHANNEL") {
        r.SelectChannel(text.toInt());
    }
}

bool G2Hollin::parseModemLine(QByteArrayView line, CommandResult& result)
{
    if (line.startsWith("-GPRS-")) {
        if (line.contains("INIT OK"))
            m_networkReady = true;
        return false;
    }
    if (line.startsWith("WRITE FILE SUCCESSFUL")) {
        const QList<QByteArray> words = line.toByteArray().split(' ');
        bool ok = false;
        const qint64 written = words.value(kWrittenField - 1).toLongLong(&ok);
        if (ok && written >= 0)
            m_fileList.freeKb = kFileMemory - written;
        m_fileList.totalKb = kTotalMemory;
        result = CommandResult::Pass;
        return true;
    }
    if (KeyPath::pendingText(pendingCommand()) == "GET,NETWORK.MOUNTPOINTLIST") {
        if (line.contains("SOURCETABLE") && line.contains("OK"))
            m_sourceTable.DeleteAllAndRemoveAll();
        else if (line.startsWith("STR;"))
            if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(line.toByteArray()))
                m_sourceTable.Add(*entry);
    }
    return false;
}

void G2Hollin::parseGga(const NmeaSentence& s)
{
    // A GGA that found no GST after it is still a fix.
    publishFix();
    const AntennaHeight taken = heightFor(HeightUse::Nmea);
    m_nmea.gga(s, m_working, taken.metres);
    m_working.position.antennaHeightKind = taken.kind;
    countCorrection(m_working.correction.age);
    m_ggaPending = true;
}

void G2Hollin::parseGst(const NmeaSentence& s)
{
    m_working.position.hasDeviations = m_nmea.gst(s, m_working);
    publishFix();
}

void G2Hollin::publishFix()
{
    if (!m_ggaPending)
        return;
    m_ggaPending = false;
    m_solution = m_working.position.solution;
    ComputeBaseline();
    tiltStep();
    UpdateData(true);
}

void G2Hollin::countCorrection(std::optional<double> age)
{
    G2DataCorrection& c = m_working.correction;
    if (!age || *age == 0.0) {
        c.age.reset();
        return;
    }
    const int rounded = int(std::lround(*age));
    if (isRoverWithLink() && rounded <= m_lastAge) {
        ++c.receivedCount;
        m_correctionUpdates = c.receivedCount;
    }
    m_lastAge = rounded;
    c.age = *age;
}

void G2Hollin::parseZda(const NmeaSentence& s)
{
    m_nmea.zda(s);
}

void G2Hollin::parseVtg(const NmeaSentence& s)
{
    m_nmea.vtg(s, m_working);
    UpdateData(false);
}

bool G2Hollin::parseGsa(const NmeaSentence& s)
{
    m_satellites.gsa(s, m_working);
    // The receiver writes its own mark for a dilution it has none of.
    G2DataSatelliteList& list = m_working.satellites;
    if (const auto pdop = s.number(kGsaPdopField)) {
        const bool none = *pdop == kNoDop;
        list.pdop = none ? 0.0 : *pdop;
        list.hdop = none ? 0.0 : s.number(kGsaPdopField + 1).value_or(0.0);
        list.vdop = none ? 0.0 : s.number(kGsaPdopField + 2).value_or(0.0);
        m_working.position.pdop = list.pdop;
    }
    return KeyPath::pendingText(pendingCommand()) == "LOG,GSA,ONCE";
}

bool G2Hollin::parseGsv(const NmeaSentence& s)
{
    if (m_satellites.gsv(s, m_working))
        UpdateData(false);
    return KeyPath::pendingText(pendingCommand()) == "LOG,GSV,ONCE";
}

void G2Hollin::parseBinary(QByteArrayView message)
{
    // A log whose CRC fails is dropped whole: a position from it cannot be trusted.
    const std::optional<NovAtelLog> log = NovAtel::parse(message);
    if (!log)
        return;
    if (log->id == kBestPos)
        parseBestPos(log->body, log->week, log->milliseconds);
    else if (log->id == kRefStation)
        parseRefStation(log->body);
}

void G2Hollin::parseBestPos(QByteArrayView body, quint16 week, quint32 milliseconds)
{
    const WireReader r(body);
    const auto status = r.u32(kSolutionStatusAt);
    const auto type = r.u32(kPositionTypeAt);
    const auto latitude = r.f64(kLatitudeAt);
    const auto longitude = r.f64(kLongitudeAt);
    const auto height = r.f64(kHeightAt);
    const auto undulation = r.f32(kUndulationAt);
    const auto used = r.u8(kUsedAt);
    if (!status || !type || !latitude || !longitude || !height || !undulation || !used)
        return;
    G2DataPosition& p = m_working.position;
    p.SetTime(GpsWeekToDateTime(week, std::floor(milliseconds * 0.001 + 0.5)), TimeBase::Gps,
              settings().leapSeconds);
    // An unlisted type keeps the solution the receiver had.
    p.solution = NovAtelRecords::solutionOfPositionType(*type).value_or(p.solution);
    if (*status != 0 && *status != 13)
        p.solution = Solution::None;
    p.geodetic.latitude = *latitude;
    p.geodetic.longitude = *longitude;
    const AntennaHeight taken = heightFor(HeightUse::BoardLog);
    reduceAntennaHeight(p, *height + *undulation, taken.metres);
    p.antennaHeightKind = taken.kind;
    p.geodetic.stdDevNorth = r.f32(kSigmaLatitudeAt).value_or(0.0F);
    p.geodetic.stdDevEast = r.f32(kSigmaLongitudeAt).value_or(0.0F);
    p.geodetic.stdDevVertical = r.f32(kSigmaHeightAt).value_or(0.0F);
    p.hasDeviations = true;
    p.satellites = *used;
    if (p.satellites < kMinimumSatellites)
        p.solution = Solution::None;
    std::optional<double> age = r.f32(kAgeAt);
    if (p.solution == Solution::Sbas) {
        age.reset();
        p.solution = Solution::Dgps;
    }
    countCorrection(age);
    m_solution = p.solution;
    ComputeBaseline();
    tiltStep();
    UpdateData(true);
}

void G2Hollin::parseRefStation(QByteArrayView body)
{
    const WireReader r(body);
    const auto status = r.u32(kRefStatusAt);
    const auto x = r.f64(kRefXAt);
    const auto y = r.f64(kRefYAt);
    const auto z = r.f64(kRefZAt);
    const auto health = r.u32(kRefHealthAt);
    const auto type = r.u32(kRefTypeAt);
    const auto id = r.bytes(kRefIdAt, kRefIdSize);
    if (!status || !x || !y || !z || !health || !type || !id)
        return;
    G2DataCorrection& c = m_working.correction;
    c.stationId = ExtractBufferText(*id, 0, kRefIdSize);
    if (*status == 0 && *health != kHealthNotWorking) {
        const GeoPos base = GeocentricToGeodetic({*x, *y, *z});
        c.reference.latitude = base.latitude;
        c.reference.longitude = base.longitude;
        c.reference.height = base.height;
    } else {
        c.reference = {};
    }
    if (*status != 0)
        c.stationHealth = u"INVALID"_s;
    else if (*health == kHealthUnmonitored)
        c.stationHealth = u"Un-monitored"_s;
    else if (*health == kHealthNotWorking)
        c.stationHealth = u"Not Working"_s;
    else if (c.age && *c.age >= kSuspectAge)
        c.stationHealth = u"Suspect"_s;
    else
        c.stationHealth =
            u"Health: %1%"_s.arg(*health < std::size(kHealthPercent) ? kHealthPercent[*health] : 0);
    c.format = stationFormat(*type);
    UpdateData(false);
}
