/*
 * Drives a receiver with text commands: SET changes a value, GET asks for one, LOG and UNLOGALL
 * switch its output. Open agrees on framing and language, Configure clears earlier use and applies
 * the settings, and StartOutput requests the position logs that suit the model. Answers to GET
 * arrive in members such as m_systemMode, m_recordStatus and m_constellationMask, so a method
 * resets the member, sends the command and then reads it. Logging on the receiver follows the same
 * pattern, with m_logName holding the name of the current recording.
 */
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
using KeyPath::countOf;
using KeyPath::isOneOf;
using KeyPath::number;

namespace {

// On these models StartOutput requests BESTPOSB and GEVCV in place of GGA, ZDA and GST.
constexpr quint32 kBoardLogModels[] = {0x80010001, 0x80020001};

/// GGA quality 0..9 as this make reports it; 7 is a position entered by hand.
constexpr QualityTable kQualities = {
    Solution::None,     Solution::Autonomous, Solution::Dgps,   Solution::RtkFixed, Solution::RtkFixed,
    Solution::RtkFloat, Solution::None,       Solution::Manual, Solution::None,     Solution::Sbas};

// Record status numbers of "DEVICE.RECORD.STATUS".
constexpr int kNameExists = 208;
// Also serves as a lower bound: StartRawLogging takes a smaller number, other than kNameExists, to
// mean that no recording state is known yet.
constexpr int kNoLogging = 501;
constexpr int kRecording = 502;
constexpr int kStarting = 503;
constexpr int kNoDynamicLogging = 504;
constexpr int kRecordingToo = 505;
constexpr int kStartingToo = 506;
constexpr int kLoggingError = 507;
constexpr int kNeedsUpgrade = 508;
// StartRawLogging folds these two into kNeedsUpgrade, so that logFailure needs only one case for
// them.
constexpr int kOldNeedsUpgrade[] = {107, 110};
constexpr int kStartPolls = 7;

constexpr int kLongCommand = 7;
constexpr int kUnlogTimeout = 3;
constexpr int kBaseInfoPeriod = 26;
constexpr int kUhfAttempts = 4;
constexpr int kUhfPause = 2000;
constexpr int kUhfBaud = 38400;

constexpr auto kSettleAfterInfo = 3000ms;
constexpr auto kRecordStartDelay = 5000ms;
constexpr auto kPollPause = 1000ms;

// With kPollTimeout this allows the radio about 11 seconds to become the link.
constexpr int kDataLinkPolls = 11;
constexpr int kPollTimeout = 1;

// The antenna model: offsets in tenths of a millimetre from the receiver's fixed 71.1 mm.
constexpr int kOwnAntenna = 175;
constexpr double kFixedOffset = 71.1;
constexpr double kTenths = 10.0;

constexpr double kMillimetres = 1000.0;
constexpr int kMillisecondsPerSecond = 1000;

// The generation matters only for the MSM format; a format without a name here gives an empty
// array.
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

// The default also covers -1, when no status came back, and a start that never reached the
// recording state.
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

} // namespace

G2Hollin::G2Hollin(const G2ReceiverSettings& settings) : G2Hollin(settings, kQualities) {}

G2Hollin::G2Hollin(const G2ReceiverSettings& settings, const QualityTable& qualities)
    : G2KeyPath(settings), m_nmea(qualities)
{
    // BeiDou is left out until Configure has a generation of 2 or higher to go by.
    m_supportedConstellations = Constellation::Glonass | Constellation::Sbas;
}

G2Hollin::~G2Hollin()
{
    // Both calls belong in this destructor: by the time the base class is destroyed, m_nmea is
    // already gone. The timer thread ends first, so it cannot run on into the shutdown.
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
    // ZDA, the sentence with date and time, is requested only on models without board logs.
    return !boardLogs();
}

QByteArray G2Hollin::diffType(int format, bool base) const
{
    // A rover names the format as the first generations do; a base as its own generation does.
    return formatName(format, base ? m_generation.load() : 0);
}

bool G2Hollin::startRadioLink()
{
    // The braces guarantee evaluation from left to right, so the baud rate is set before the link
    // is switched to the radio.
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

// Returns 0 for a version it does not recognise; Configure then neither adds BeiDou nor withdraws
// the MSM corrections.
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

// Intervals below a second are written as a frequency, others in whole seconds: 200 ms gives 5HZ,
// 1000 ms gives 1S and 5000 ms gives 5S. A rate without a positive interval gives an empty text.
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
    // The bracket is the fixed distance from reference point to phase centre. With settings of
    // 2.085 and 2.000 it is 0.085, so a current height of 2.185 gives 2.100.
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
    // Replies and NMEA sentences are lines of text, while BESTPOSB is a binary log in the same
    // stream, so both kinds must be recognised.
    return FramingMode::TextAndLogs;
}

bool G2Hollin::Open()
{
    // Framing and terminators come before the first command, because its reply is already split by
    // them.
    port().SetMessageMode(framing());
    port().SetTerminators("\r\n");
    // The leading line end clears what the receiver may hold of a partial line.
    if (send("\r\nSET,DEVICE.CUR_LANGUAGE,ENGLISH") == CommandResult::Pass)
        return true;
    // The first try has ended any partial line, so its failure need not be final; only a second
    // one fails the connection.
    return send("SET,DEVICE.CUR_LANGUAGE,ENGLISH") == CommandResult::Pass;
}

// Results of the single commands are not looked at, so a setting the receiver refuses does not
// stop the set-up. StopOutput comes first, which also keeps the timer paused until StartOutput.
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
    // Copied once from the atomic member, so that all the tests below work with the same value.
    const int generation = m_generation;
    // The first generation cannot take the MSM corrections; no reference of this make sends RTCM 2.
    if (generation == 1)
        withdrawCorrectionFormats(CorrectionFormat::Rtcm3Msm);
    if (!settings().rover)
        withdrawCorrectionFormats(CorrectionFormat::Rtcm2);
    // Generation 3 gains BeiDou too, but the two NMEA settings go to generation 2 alone.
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

// The number and the name must denote the same mode, as 2 and ROVER do. SET is sent only if GET
// passed and reported another mode.
bool G2Hollin::setSystemMode(int wanted, QByteArrayView name)
{
    // Without this reset, a mode left from an earlier query could pass for the current answer.
    m_systemMode = -1;
    const CommandResult asked = send("GET,DEVICE.SYS_MODE");
    if (asked == CommandResult::Pass && m_systemMode == wanted)
        return true;
    return asked == CommandResult::Pass &&
           send("SET,DEVICE.SYS_MODE," + name.toByteArray()) == CommandResult::Pass;
}

// Success depends on the height alone, sent in whole millimetres: 1.8 m goes out as 1800. The
// antenna model that follows is sent without checking the replies.
bool G2Hollin::SetAntenna(QString*)
{
    const double height = heightFor(HeightUse::Antenna).metres;
    if (send("SET,DEVICE.ANT_HEIGHT," + number(height * kMillimetres, 0)) != CommandResult::Pass)
        return false;
    // The receiver's antenna model: its type and phase centres, and the point the height is measured to.
    const G2Antenna& antenna = settings().antenna;
    const G2AntennaOffset* point = antenna.GetEntry(settings().profile.Antenna.ModelOffset);
    // Without a named antenna or a matching measuring point, the receiver's present model stays
    // untouched.
    if (antenna.name.isEmpty() || !point)
        return true;
    // An offset of 85.3 mm becomes (85.3 - 71.1) * 10 = 142; one below 71.1 mm comes out negative.
    const auto tenths = [](double millimetres) { return number((millimetres - kFixedOffset) * kTenths, 0); };
    if (antenna.id == kOwnAntenna) {
        send("SET,ANTENNA.TYPE,HLNQUARNEL", 0);
        send("SET,ANTENNA.HL2," + tenths(antenna.l2Offset), 0);
    } else {
        send("SET,ANTENNA.TYPE,USER", 0);
        send("SET,ANTENNA.HL2," + tenths(antenna.l1Offset), 0);
    }
    // The radius is in tenths as well, but without subtracting the fixed offset: 95 mm gives 950.
    send("SET,ANTENNA.R," + number(point->radius * kTenths, 0), 0);
    // This is kFixedOffset in tenths of a millimetre. The HL1 and HL2 values are relative to it,
    // so the two must change together.
    send("SET,ANTENNA.H,711", 0);
    send("SET,ANTENNA.HL1," + tenths(antenna.l1Offset), 0);
    return true;
}

// Asks on the first call and then on every 26th after it; the calls between report success without
// sending. The counter moves on even when the query fails, so a failed one is not repeated at
// once.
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
        // These models get no GEREF log; for a rover with a correction link the timer is released
        // instead.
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
    // Paused before the logs are cancelled; only StartOutput lifts it again.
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
    // After a partial failure the receiver may have taken some of the switches, yet both members
    // keep their former values.
    if (failed != 0)
        return false;
    m_constellationMask = mask & (Constellation::Sbas | Constellation::Glonass | Constellation::BeiDou);
    m_constellations = m_constellationMask;
    return true;
}

std::optional<int> G2Hollin::GetConstellations()
{
    // The three answers build the mask up from zero, so a system switched off since the last query
    // does not linger. m_constellations takes it over only when all three passed.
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
    // A recording found running without a known name gets a placeholder, so that m_logName is not
    // empty while the receiver records.
    if ((status == kRecording || status == kRecordingToo) && m_logName.isEmpty())
        m_logName = u"*unknown*"_s;
    return true;
}

bool G2Hollin::StopRawLogging()
{
    // The name is dropped before the command, so it is gone even if the receiver refuses to stop.
    m_logName.clear();
    return send("SET,DEVICE.RECORD.STOPRECORD") == CommandResult::Pass;
}

bool G2Hollin::FormatMemory()
{
    // Anything short of an outright Fail is accepted, whereas StopRawLogging insists on Pass.
    return send("SET,DEVICE.FORMAT") != CommandResult::Fail;
}

bool G2Hollin::StartRawLogging(const QByteArray& file, int rate, int)
{
    const QString name = QString::fromUtf8(file);
    // The name becomes part of a command line, so text that could break the command is refused
    // before anything is sent.
    if (name.isEmpty() || !KeyPath::isSafeValue(name)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return false;
    }
    sendWith("SET,DEVICE.RECORD.POINTNAME,", name);
    send("SET,DEVICE.RECORD.INTERVAL," + intervalText(rate));
    send("SET,DEVICE.RECORD.CUTANGLE," + QByteArray::number(std::lround(settings().elevationMask)));
    // Cleared so that the checks below see only what this start brings, not the status of an
    // earlier recording.
    m_recordStatus = -1;
    Clock::instance().pause(kRecordStartDelay);
    int failed = countOf(send("SET,DEVICE.RECORD.STARTRECORD", kLongCommand));
    if (std::ranges::find(kOldNeedsUpgrade, int(m_recordStatus)) != std::end(kOldNeedsUpgrade))
        m_recordStatus = kNeedsUpgrade;
    // Still -1, for instance, when the start command brought no status, so it is asked for. A
    // failure here adds to the count and rules out success even if the status reads as recording.
    if (m_recordStatus != kNameExists && m_recordStatus < kNoLogging)
        failed += countOf(send("GET,DEVICE.RECORD.STATUS"));
    bool started = false;
    switch (m_recordStatus) {
    case kRecording:
    case kRecordingToo: started = failed == 0; break;
    case kStarting:
    case kStartingToo:
        // Up to seven queries, each after a second's pause; the loop ends early once a query fails
        // or the status is no longer kStarting.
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
    // Calls off a start that might still take effect late, so that the receiver does not record
    // under a name this object has dropped.
    send("SET,DEVICE.RECORD.STOPRECORD", 0);
    m_logName.clear();
    setLastError(logFailure(m_recordStatus));
    return false;
}
