/*
 * Drives a receiver by text commands and turns its byte stream into positions, tilt, radio,
 * network, memory and logging state. A method sends a line and gets a verdict; values travel
 * separately, as applyGet stores an answered value in a member that the asking method reads after
 * send returns. Members that could hold an old answer are therefore reset before the query.
 * ParseMessage cuts the incoming bytes into binary logs, transformation frames and text lines.
 * Model lists decide which commands and logs a receiver gets. m_diskMutex guards the disk,
 * antenna, NMEA output and point name values.
 */
#include "gnss/drivers/hollin2/G2Hollin2.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/hollin/KeyPath.h"
#include "gnss/drivers/hollin/texts.h"
#include "gnss/drivers/hollin2/texts.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

using namespace std::chrono_literals;
using KeyPath::countOf;
using KeyPath::isOneOf;

namespace {

// Membership here is what boardLogs() tests, and it decides a good deal: the set of logs, the name
// of the MSM format, the disk keys that are asked and where the antenna offsets come from.
constexpr quint32 kBoardLogModels[] = {0x80010004, 0x80010010};
constexpr quint32 kNoGstModel = 0x80010004;
// Configure lowers the output rate of these models to code 1 before it returns, so a later
// StartOutput asks them for 1HZ.
constexpr quint32 kOneHertzModels[] = {0x00040002, 0x02000010, 0x02000040};
// For these the model alone is not enough: Configure sends the board commands only if a
// GPS.INFO.MODEL answer has also named a NOVATEL board.
constexpr quint32 kBoardCommandModels[] = {0x02000020, 0x40000200};
constexpr quint32 kNoTiltModels[] = {0x02000020, 0x02000040};
constexpr quint32 kNoBubbleModels[] = {0x02000008, 0x02000020, 0x02000040, 0x00020008};

/// GGA quality 0..9 as this make reports it; 7, a position entered by hand, counts as autonomous.
constexpr QualityTable kQualities = {
    Solution::None,     Solution::Autonomous, Solution::Dgps,       Solution::RtkFixed, Solution::RtkFixed,
    Solution::RtkFloat, Solution::None,       Solution::Autonomous, Solution::None,     Solution::Sbas};

constexpr int kUnlogTimeout = 5;
constexpr int kUhfAttempts = 4;
constexpr int kUhfPause = 2000;
constexpr auto kSettleAfterInfo = 3000ms;
constexpr auto kSettleBeforeMode = 3000ms;
// These are rate codes and not hertz: code 4 stands for 5HZ. rateText turns whatever is neither 2
// nor 4 into 1HZ.
constexpr int kTwoHertz = 2;
constexpr int kFiveHertz = 4;

constexpr quint32 kTiltModels[] = {0x80010004, 0x80010010, 0x80010020, 0x02000008, 0x40000200, 0x00020008};
constexpr quint32 kLateConnectModels[] = {0x02000010, 0x02000040}; ///< report 435 once connected

// The internal radio.
constexpr int kRadioWriteAttempts = 4;
constexpr int kRadioWritePause = 5000;
constexpr int kRadioModeTimeout = 30;
constexpr int kRadioPowerAttempts = 5;
constexpr int kCallSignLongest = 98;
constexpr std::uint16_t kCallSignMaximum = 30;
// Values of m_radioKind. The kind decides which extra settings readRadio asks for and programRadio
// sends.
constexpr int kRadioXdl = 1, kRadioSatel = 2, kRadioTrm = 3;
// The number is the mode as the receiver writes it in RADIO.MODE and takes it back. The order of
// the rows is the order in which the names enter the protocol list, so it is not sorted by number.
constexpr std::pair<int, const char*> kRadioProtocols[] = {{0, "SATEL"},
                                                           {20, "SATEL 8FSK (FEC Off)"},
                                                           {21, "SATEL 8FSK (FEC On)"},
                                                           {22, "SATEL 16FSK (FEC On)"},
                                                           {1, "PCC-4FSK"},
                                                           {2, "PCC-GMSK"},
                                                           {12, "PCC-GMSK(4800)"},
                                                           {3, "TrimTalk 450S(P)"},
                                                           {5, "TrimTalk 450S(T)"},
                                                           {8, "TrimMask II"},
                                                           {9, "TrimMask III(19200)"},
                                                           {11, "TrimTalk(4800)"},
                                                           {4, "Ledmore"},
                                                           {10, "Ledmore(19200)"},
                                                           {6, "Quenby(9600)"},
                                                           {7, "Quenby(19200)"}};
/// The bit of each radio mode the receiver lists: 0 to 12 their own, 20 to 22 three more.
int radioModeBit(int mode)
{
    // Modes 0 to 12 fill bits 0 to 12, the highest being 0x1000 for mode 12.
    if (mode >= 0 && mode <= 12)
        return 1 << mode;
    // The second group goes on where the first ends: 20 gives 0x2000, 21 gives 0x4000 and 22 gives
    // 0x8000, so no two modes share a bit.
    if (mode >= 20 && mode <= 22)
        return 0x2000 << (mode - 20);
    // Zero adds nothing when bits are gathered and matches nothing when they are tested, so an
    // unknown mode drops out without a check by the caller.
    return 0;
}

// The network modem.
constexpr int kModemDialUp = 2, kModemNtrip = 8, kModemNtripMountpoint = 16, kModemTcp = 32, kModemDns = 256;
constexpr int kNetworkTimeout = 15;
constexpr int kReconnectTimeout = 60;
constexpr int kListTimeout = 30;
// With the pause of four seconds between polls, waitForSignal waits 59 times, close to four
// minutes, besides the time the answers take.
constexpr int kSignalPolls = 60;
constexpr auto kSignalPause = 4000ms;
// At one poll a second this allows about two minutes, plus the time of the answers.
constexpr int kStatusPolls = 120;
constexpr int kTcpPolls = 45;
constexpr auto kPollPause = 1000ms;
constexpr auto kAfterReset = 20000ms;
constexpr auto kAfterReconnect = 5000ms;
constexpr auto kBeforeLocalAddress = 12000ms;
constexpr auto kAfterDisconnect = 5000ms;
// Values of NETWORK.STATUS. 435 counts as connected just for kLateConnectModels, 433 is what a
// base on the direct TCP link waits for, and 431 says that the mountpoint list can be read.
constexpr int kConnected = 418, kConnectedToo = 437, kLateConnected = 435, kServing = 433, kListReady = 431;
// The profile's provider number is the place in this list counted from 1, so a new entry belongs
// at the end.
constexpr const char* kDnsProviders[] = {"dyndns.org", "no-ip.com", "changeip.com", "dnsomatic.com"};

// Logging and memory.
constexpr int kNotRecording = 500, kNoLogging = 501, kRecording = 502, kStarting = 503, kNoDynamic = 504,
              kStartingToo = 506, kLoggingError = 507, kNeedsUpgrade = 508, kNameExists = 208;
// Counts the status polls, one second apart, that a recording gets to leave the starting state.
constexpr int kStartPolls = 7;
constexpr int kLongCommand = 7;
constexpr auto kRecordStartDelay = 5000ms;
constexpr int kMillisecondsPerSecond = 1000;

// The stream.
constexpr char kTransformation[] = "@GERTCM";
// The length of "@GERTCM". The four digits of the message number follow directly after it.
constexpr qsizetype kTransformationHead = 7;
constexpr qsizetype kCountSearch = 25; ///< both commas of a frame stand within its first bytes
constexpr qsizetype kLongestCount = 19;
constexpr qsizetype kNumberDigits = 4;
constexpr qsizetype kLongestTextLine = 2048;

// The tilt sensor.
constexpr quint32 kSwappedTiltModels[] = {0x02000008, 0x00020008};
constexpr double kHalfTurn = 180.0;
constexpr int kSensorReady = 1;

// Separates text from everything else in the stream. Carriage return and line feed are outside the
// range, which is how a text line finds its end, and so is the 0xAA that opens a binary log.
bool isPrintable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

} // namespace

G2Hollin2::G2Hollin2(const G2ReceiverSettings& settings) : G2Hollin(settings, kQualities)
{
    // The receiver tracks every system until it says otherwise; only GLONASS is known to switch.
    m_constellations = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                       Constellation::BeiDou | Constellation::Sbas;
    // Holds until GetConstellations has asked the receiver; SetConstellations sends a switch just
    // for the systems in this mask.
    m_supportedConstellations = Constellation::Glonass;
    m_outputRate = kTwoHertz;
}

bool G2Hollin2::boardLogs() const
{
    return isOneOf(settings().model, kBoardLogModels);
}

bool G2Hollin2::takesNmeaTime() const
{
    return settings().model != kNoGstModel;
}

// Gives the receiver's word for a correction format. An empty result means that the format has no
// word here, which SetRoverInputFormat counts as a failure unless the format is -1.
QByteArray G2Hollin2::diffType(int format, bool) const
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return "RTCM2";
    case CorrectionFormat::Rtcm3: return "RTCM3";
    case CorrectionFormat::Cmr: return "CMR";
    case CorrectionFormat::CmrPlus: return "CMRPLUS";
    case CorrectionFormat::Scmrx: return "SCMRX";
    // The same format has two names, and the model decides which one the receiver gets.
    case CorrectionFormat::Rtcm3Msm: return boardLogs() ? "RTCM32MSM" : "RTCM32";
    default: return {};
    }
}

// Switching the data link to UHF is tried up to four times with a pause in between. readRadio and
// programRadio begin with the same command, since their settings concern that radio.
bool G2Hollin2::startRadioLink()
{
    return send("SET,DEVICE.CUR_DATALINK,UHF", kDefaultTimeoutSeconds, kUhfAttempts, kUhfPause) ==
           CommandResult::Pass;
}

// Brings the receiver into a known state: output and base operation stopped, data link off,
// network reset. The verdicts of the single commands are not looked at and the result is true even
// if some were refused.
bool G2Hollin2::Configure()
{
    StopOutput();
    send("SET,DEVICE.STOPBASE");
    send("SET,GPS.BASE.AUTO_BASE,NO");
    send("SET,GPS.BASE.PDOP_THRESHOLD,99.0");
    send("SET,DEVICE.CUR_DATALINK,NO_DATALINK");
    send("SET,DEVICE.RECORD.PDOP_THRESHOLD,99.0");
    send("SET,NETWORK.AUTO_CONNECT,NO");
    send("SET,GPS.RTKTIMEOUT,60");
    send("SET,NETWORK.UPLOADGGA,0");
    send(KeyPath::kResetCommand);
    // The test of m_novatelBoard further down depends on the GPS.INFO.MODEL answer, so the query
    // and the pause after it have to stay ahead of that test.
    QueryReceiverInfo();
    // The rest of the information arrives meanwhile.
    Clock::instance().pause(kSettleAfterInfo);
    SetAntenna();
    SetElevationMask();
    const quint32 model = settings().model;
    if (isOneOf(model, kOneHertzModels))
        m_outputRate = 1;
    if ((isOneOf(model, kBoardCommandModels) && m_novatelBoard) || boardLogs()) {
        send("SET,GPS.COMMAND,\"NMEAVERSION V41\"");
        send("SET,GPS.COMMAND,\"NMEATALKER AUTO\"");
        send("SET,GPS.COMMAND,\"UNDULATION USER 0\"");
        // An answer of "0" makes applyGet clear m_bubble, and HasElectronicBubble then reports
        // none.
        if (boardLogs())
            send("GET,SENSOR.INFO.HARDWARE_VER");
    }
    if (settings().rover)
        setSystemMode(2, "ROVER");
    else
        withdrawCorrectionFormats(CorrectionFormat::Rtcm2); // no reference of this make sends RTCM 2
    return true;
}

// Gives the rate as the LOG commands spell it. It may also change state: a code other than 2 and 4
// is set to 1, so m_outputRate afterwards agrees with what was requested.
QByteArray G2Hollin2::rateText()
{
    if (m_outputRate == kTwoHertz)
        return "2HZ";
    if (m_outputRate == kFiveHertz)
        return "5HZ";
    m_outputRate = 1;
    return "1HZ";
}

// Restarts the logs that StopOutput ended. Methods that silence the receiver for a long exchange
// call the two as a pair, so both must work at any time after Configure. The answers to the LOG
// commands do not affect the result.
bool G2Hollin2::StartOutput()
{
    send("SET,SENSOR.FREQUENCY,5");
    if (boardLogs()) {
        for (const char* log : {"LOG,BESTPOSB,ONTIME,1HZ", "LOG,GEPOSE,ONTIME,5HZ", "LOG,GEVCV,ONTIME,1HZ",
                                "LOG,GSA,ONTIME,1HZ", "LOG,GSV,ONTIME,1HZ", "LOG,VTG,ONTIME,1HZ"})
            send(log, 0);
        // Only a rover with a correction link lets the timer run again on these models; for the
        // rest it stays paused as StopOutput left it.
        if (isRoverWithLink())
            m_timerPaused = false;
        return true;
    }
    // GEPOSE and GELBD run at fixed rates; parseOwnMessage takes their lines. The messages in the
    // loop below follow m_outputRate instead.
    send("LOG,GEPOSE,ONTIME,5HZ");
    send("LOG,GELBD,ONTIME,1HZ");
    const QByteArray rate = rateText();
    for (const char* message : {"GGA", "GSA", "GSV", "GST", "VTG", "ZDA", "GEVCV", "GEREF"})
        send("LOG," + QByteArray(message) + ",ONTIME," + rate);
    return true;
}

// Pauses the timer before the logs are cancelled. The result is true whether or not the receiver
// confirms UNLOGALL.
bool G2Hollin2::StopOutput()
{
    m_timerPaused = true;
    send("UNLOGALL", kUnlogTimeout);
    return true;
}

// Sends one switch for each system that the receiver is known to switch. With
// m_supportedConstellations holding GLONASS alone, a mask with GLONASS in it sends just
// "SET,GPS.GLONASS,ENABLE" and the other bits are passed over.
bool G2Hollin2::SetConstellations(int mask)
{
    constexpr std::pair<int, const char*> kSwitches[] = {{Constellation::Sbas, "GPS.SBAS"},
                                                         {Constellation::Glonass, "GPS.GLONASS"},
                                                         {Constellation::Galileo, "GPS.GALILEO"},
                                                         {Constellation::BeiDou, "GPS.BEIDOU"}};
    int failed = 0;
    for (const auto& [bit, key] : kSwitches)
        if (m_supportedConstellations & bit)
            failed +=
                send("SET," + QByteArray(key) + (mask & bit ? ",ENABLE" : ",DISABLE")) == CommandResult::Pass
                    ? 0
                    : 1;
    // A refusal does not stop the loop, so the other switches have been sent by now. The two masks
    // keep their former values in that case.
    if (failed != 0)
        return false;
    m_constellationMask = mask;
    m_constellations = mask;
    return true;
}

// Finds out two things with the same queries: which systems are on, from the values that applyGet
// gathers, and which can be switched at all, from whether the query passes.
std::optional<int> G2Hollin2::GetConstellations()
{
    // applyGet adds the bit of a system that is on and does not take it away for one that is off,
    // so the mask has to start empty.
    m_constellationMask = 0;
    int switchable = 0;
    const auto ask = [&](int bit, const char* key) {
        const bool passed = send("GET," + QByteArray(key)) == CommandResult::Pass;
        if (passed)
            switchable |= bit;
        return passed;
    };
    const bool sbas = ask(Constellation::Sbas, "GPS.SBAS");
    const bool glonass = ask(Constellation::Glonass, "GPS.GLONASS");
    ask(Constellation::Galileo, "GPS.GALILEO");
    ask(Constellation::BeiDou, "GPS.BEIDOU");
    // Stored before the check below, so what can be switched is up to date even when the method
    // returns nothing.
    m_supportedConstellations = switchable;
    // SBAS and GLONASS have to answer for the result to count. Galileo and BeiDou may fail, which
    // merely marks them as not switchable.
    if (!sbas || !glonass)
        return std::nullopt;
    m_constellations = m_constellationMask;
    return int(m_constellationMask);
}

// Sets the correction format, then asks for rover mode again and resets the RTK engine. The steps
// run on after a failure, and the result tells whether all of them passed.
bool G2Hollin2::SetRoverInputFormat(int format)
{
    int failed = 0;
    if (const QByteArray name = diffType(format, false); !name.isEmpty())
        failed += countOf({send("SET,GPS.BASE.DIFF_TYPE," + name)});
    else if (format != -1)
        ++failed; // plain rover mode names no format
    // Drops the mode on record, so that no former value stands when ROVER is requested after the
    // pause.
    m_systemMode = -1;
    Clock::instance().pause(kSettleBeforeMode);
    failed += setSystemMode(2, "ROVER") ? 0 : 1;
    failed += ResetRTKEngine() ? 0 : 1;
    // This starts the timer's thread; m_timerPaused, which StartOutput and StopOutput set, goes
    // with it.
    if (boardLogs() && settings().correctionMode != CorrectionLink::None)
        startTimerThread();
    return failed == 0;
}

// Tells which facts about the correction link this receiver can supply. A base has just one case,
// the modem in direct TCP mode; a rover's set depends on whether its model gives the board logs.
int G2Hollin2::GetCapabilities()
{
    if (!settings().rover)
        // A base on the modem's direct TCP/IP link serves its rovers at an address.
        return settings().correctionMode == CorrectionLink::Modem && settings().modem.mode == kModemTcp
                   ? LinkCapability::Server
                   : 0;
    if (boardLogs())
        return LinkCapability::Format | LinkCapability::Received | LinkCapability::Age |
               LinkCapability::Status | LinkCapability::ReferenceStation;
    return LinkCapability::Age | LinkCapability::StationId | LinkCapability::ReferencePosition;
}

bool G2Hollin2::HasTiltSensor()
{
    return settings().rover && !isOneOf(settings().model, kNoTiltModels);
}

// Needs both a model that is not excluded and m_bubble, which a hardware version of "0" clears.
bool G2Hollin2::HasElectronicBubble()
{
    return !isOneOf(settings().model, kNoBubbleModels) && m_bubble;
}

bool G2Hollin2::SpecialModeOn()
{
    return send("set,gps.rtkfixmode,surefix") == CommandResult::Pass;
}

bool G2Hollin2::SpecialModeOff()
{
    return send("set,gps.rtkfixmode,normal") == CommandResult::Pass;
}

// The answer reaches m_sureFix through applyGet before send returns. The verdict is not looked at,
// so without an answer the last known state is given.
bool G2Hollin2::QuerySpecialMode()
{
    send("get,gps.rtkfixmode");
    return m_sureFix;
}

// Stores one answered value in the member that belongs to its key. Radio keys are tried first,
// then the keys below, and what is left goes to the base class. Keys are compared exactly and
// therefore have to arrive in upper case, even for commands sent in lower case; a few values are
// compared without regard to case. The result tells whether the key was taken.
bool G2Hollin2::applyGet(QByteArrayView key, QByteArrayView value, QByteArrayView line)
{
    if (applyRadioGet(key, value))
        return true;
    // There is no return in this branch: the key matches nothing below and so reaches the base
    // class as well.
    if (key == "GPS.INFO.MODEL" && value.contains("NOVATEL")) {
        m_novatelBoard = true;
        withdrawCorrectionFormats(CorrectionFormat::Scmrx); // that board has no sCMRx
    }
    if (key == "GPS.GALILEO") {
        // Adds the bit and never removes it. GetConstellations clears the mask before it asks.
        if (value == "ENABLE")
            m_constellationMask |= Constellation::Galileo;
    } else if (key == "GPS.RTKFIXMODE") {
        m_sureFix = value.compare("SUREFIX", Qt::CaseInsensitive) == 0;
    } else if (key == "LBAND.ENABLE") {
        // The state is kept twice, as a flag and as the 0 or 1 of the configuration that
        // SetLBandConfig sends back.
        m_lbandEnabled = value.compare("YES", Qt::CaseInsensitive) == 0;
        m_lbandConfig.serviceSwitch = m_lbandEnabled ? 1 : 0;
    } else if (key == "GPS.ARTK") {
        m_artk = value.compare("ENABLE", Qt::CaseInsensitive) == 0;
        m_lbandConfig.aRtk = m_artk ? 1 : 0;
    } else if (key == "ANTENNA.HL1" || key == "ANTENNA.HL2" || key == "ANTENNA.H" || key == "ANTENNA.R") {
        // The places are 0 for HL1, 1 for HL2, 2 for H and 3 for R. SetAntenna reads places 0 and
        // 1 as the L1 and L2 offsets, so the order matters.
        const size_t at = key == "ANTENNA.HL1" ? 0 : key == "ANTENNA.HL2" ? 1 : key == "ANTENNA.H" ? 2 : 3;
        std::lock_guard lock(m_diskMutex);
        // The receiver counts in tenths: "1234" is stored as 123.4, and text that is no number as
        // 0.
        m_antennaValues[at] = QString::fromLatin1(value).toDouble() * 0.1;
    } else if (key == "DEVICE.LOGLIST") {
        // "GGA:1000|GSA:1000|...": the eight sentences in this order, each with its interval in ms.
        constexpr std::pair<const char*, NmeaOutput::Sentence> kOrder[] = {
            {"GGA", NmeaOutput::GGA}, {"GSA", NmeaOutput::GSA}, {"GSV", NmeaOutput::GSV},
            {"ZDA", NmeaOutput::ZDA}, {"GST", NmeaOutput::GST}, {"GLL", NmeaOutput::GLL},
            {"RMC", NmeaOutput::RMC}, {"VTG", NmeaOutput::VTG}};
        const QList<QByteArray> items = value.toByteArray().split('|');
        std::lock_guard lock(m_diskMutex);
        // Bounded by both lists, so a short answer leaves the remaining rates as they were and
        // additional items at the end are ignored.
        for (size_t i = 0; i < std::size(kOrder) && i < size_t(items.size()); ++i) {
            const QList<QByteArray> pair = items[qsizetype(i)].split(':');
            bool isNumber = false;
            // An item without a colon has no second part; value(1) is then empty, the conversion
            // fails and the item is skipped.
            const int interval = pair.value(1).toInt(&isNumber);
            if (pair.value(0) == kOrder[i].first && isNumber)
                m_nmeaOutput.rates[kOrder[i].second] = KeyPath::RateToLogBit(interval);
        }
    } else if (key == "EXTERNAL.BAUD") {
        constexpr std::pair<const char*, int> kBauds[] = {
            {"9600", 2048}, {"19200", 8192}, {"38400", 16384}, {"57600", 262144}, {"115200", 131072}};
        // Stays 0 for a speed that is not in the table. SetNMEAOutput holds the reverse of this
        // table and has to be changed with it.
        int code = 0;
        for (const auto& [text, bit] : kBauds)
            if (value == text)
                code = bit;
        std::lock_guard lock(m_diskMutex);
        m_nmeaOutput.baud = code;
    } else if (key == "SENSOR.INFO.HARDWARE_VER") {
        // Any other version leaves m_bubble as it is.
        if (value == "0")
            m_bubble = false;
    } else if (key == "DEVICE.RECORD.POINTNAME") {
        std::lock_guard lock(m_diskMutex);
        m_pointName = QString::fromLatin1(value);
    } else if (key == "NETWORK.SIGNAL_LEVEL") {
        // Text that is no number becomes 0, which waitForSignal reads as no signal yet.
        m_signalLevel = value.toInt();
    } else if (key == "NETWORK.LOCAL_IP") {
        // The address a base serves its corrections on, for its rovers.
        if (!settings().rover) {
            // The port is taken from the profile, the same one that startModemLink sets on the
            // receiver for the direct TCP link.
            m_working.correction.address = QString::fromLatin1(value);
            m_working.correction.port = settings().profile.PPP.Port;
        }
    } else if (key == "DISK.TYPE") {
        // QueryMemory chooses between the two sets of figures by these numbers; 0 means that the
        // memory is not known.
        m_diskType = value == "INTERNAL" ? 2 : value == "SDCARD" ? 1 : 0;
    } else if (key.startsWith("DISK.")) {
        bool isNumber = false;
        const qint64 figure = value.toLongLong(&isNumber);
        // A figure that cannot be read is stored as missing and not as 0, so that unknown memory
        // does not look like full memory.
        const std::optional<qint64> read = isNumber ? std::optional(figure) : std::nullopt;
        std::lock_guard lock(m_diskMutex);
        // The keys without INT or SD in them fill both sets, which lets QueryMemory pick by disk
        // type without asking which keys were used. A DISK key that is not listed gives false and
        // does not go to the base class.
        if (key == "DISK.INT_FREESPACE")
            m_disk.internalFree = read;
        else if (key == "DISK.INT_TOTALSPACE")
            m_disk.internalTotal = read;
        else if (key == "DISK.SD_FREESPACE")
            m_disk.sdFree = read;
        else if (key == "DISK.SD_TOTALSPACE")
            m_disk.sdTotal = read;
        else if (key == "DISK.FREESPACE")
            m_disk.internalFree = m_disk.sdFree = read;
        else if (key == "DISK.TOTALSPACE")
            m_disk.internalTotal = m_disk.sdTotal = read;
        else
            return false;
    } else {
        return G2Hollin::applyGet(key, value, line);
    }
    return true;
}

// The internal radio

bool G2Hollin2::applyRadioGet(QByteArrayView key, QByteArrayView value)
{
    G2DataRadioConfig& r = m_radioConfig;
    const QString text = QString::fromLatin1(value);
    if (key == "RADIO.INFO.FIRMWARE_VER") {
        r.SetVersion(u"Firmware"_s, text);
    } else if (key == "RADIO.FREQ_UPPER_LIMIT" || key == "RADIO.FREQ_LOWER_LIMIT") {
        (key == "RADIO.FREQ_UPPER_LIMIT" ? r.frequencyMaximum : r.frequencyMinimum) = text.toDouble() * 1e6;
        // Either limit alone sets this. The limits are scaled by 1e6, as the channel frequencies
        // are on their way from megahertz.
        r.rangeValid = true;
    } else if (key == "RADIO.LINKSPEED") {
        // The list is built anew with each answer, so repeated queries do not pile up entries. The
        // rate that the radio reported is then selected.
        r.linkRates.RemoveAll();
        for (const int rate : {4800, 9600, 19200, 16000})
            r.linkRates.Add(rate, QString::number(rate));
        r.linkRates.Select(text.toInt());
    } else if (key == "RADIO.MODULATION") {
        // The numbers 1 and 2 are this driver's own; programRadio turns them back into GMSK and
        // 4FSK. If the answer holds neither word, no selection is made here.
        r.modulations.RemoveAll();
        r.modulations.Add(1, u"GMSK"_s);
        r.modulations.Add(2, u"4FSK"_s);
        if (value.contains("GMSK"))
            r.modulations.Select(1);
        else if (value.contains("4FSK"))
            r.modulations.Select(2);
    } else if (key == "RADIO.SCRAMBLER" || key == "RADIO.FEC") {
        (key == "RADIO.FEC" ? r.fec : r.scrambling) = {.value = value.contains("ON") ? 1 : 0, .valid = true};
    } else if (key == "RADIO.FREQUENCY") {
        QString list = text;
        list.remove(u'"');
        r.channels.clear();
        const QStringList items = list.split(u'|');
        // A channel's number is its place in the answer, counted from 1, and an unreadable item
        // keeps its place. "461.0250|x|464.5000" gives channel 1, labelled "1: 461.0250MHz", and
        // channel 3, labelled "3: 464.5000MHz".
        for (int i = 0; i < int(items.size()); ++i) {
            bool ok = false;
            const double mhz = items[i].trimmed().toDouble(&ok);
            if (ok)
                r.AddChannel(i + 1, u"%1: %2MHz"_s.arg(i + 1).arg(mhz, 0, 'f', 4), mhz * 1e6, false);
        }
    } else if (key == "RADIO.AVAILABLE_MODE") {
        // The answer "0|3|20" gives 0x1, 0x8 and 0x2000, together 0x2009.
        int modes = 0;
        for (const QString& item : text.split(u'|')) {
            bool isNumber = false;
            const int mode = item.trimmed().toInt(&isNumber);
            if (isNumber)
                modes |= radioModeBit(mode);
        }
        m_radioModes = modes;
    } else if (key == "RADIO.MODE") {
        // Offers just the protocols whose bits are in m_radioModes, so RADIO.AVAILABLE_MODE has to
        // be answered before RADIO.MODE; otherwise the list is built from an old or empty set.
        r.protocols.RemoveAll();
        for (const auto& [mode, name] : kRadioProtocols)
            if (m_radioModes & radioModeBit(mode))
                r.protocols.Add(mode, QString::fromLatin1(name));
        r.protocols.Select(text.toInt());
    } else if (key == "RADIO.CALLSIGN") {
        // The answer is either "0" or three parts: on, interval and sign. "1|15|ABC" stores the
        // sign ABC with interval 15, while "0|15|ABC" keeps the sign with interval 0, which stands
        // for switched off.
        if (value == "0") {
            r.SetCallSign({}, 0);
        } else {
            const QStringList parts = text.split(u'|');
            const bool on = parts.value(0).toInt() != 0;
            r.SetCallSign(parts.value(2), on ? std::uint16_t(parts.value(1).toUInt()) : std::uint16_t(0));
        }
        r.callSignMaximum = kCallSignMaximum;
        r.callSignValid = true;
    } else {
        // Lets applyGet go on with its own keys.
        return false;
    }
    return true;
}

// Fills m_radioConfig by asking for the settings one by one; applyRadioGet does the storing. If
// the link cannot be switched to UHF, the old configuration is left untouched.
bool G2Hollin2::readRadio()
{
    if (send("SET,DEVICE.CUR_DATALINK,UHF", kDefaultTimeoutSeconds, kUhfAttempts, kUhfPause) !=
        CommandResult::Pass)
        return false;
    // Cleared before the queries, so that a setting the radio does not answer is not taken over
    // from an earlier reading.
    m_radioConfig.Reset();
    int failed = 0;
    // The order counts: RADIO.AVAILABLE_MODE stands before RADIO.MODE because the protocol list is
    // made from its bits.
    for (const char* key :
         {"GET,RADIO.INFO.MODEL", "GET,RADIO.INFO.FIRMWARE_VER", "GET,RADIO.FREQ_UPPER_LIMIT",
          "GET,RADIO.FREQ_LOWER_LIMIT", "GET,RADIO.FREQUENCY", "GET,RADIO.CHANNEL",
          "GET,RADIO.CHANNEL_SPACING", "GET,RADIO.AVAILABLE_MODE", "GET,RADIO.MODE", "GET,RADIO.POWER"})
        failed += countOf({send(key)});
    // These queries belong to one kind of radio, and a failure among them does not change the
    // result.
    if (m_radioKind == kRadioXdl)
        for (const char* key :
             {"GET,RADIO.LINKSPEED", "GET,RADIO.MODULATION", "GET,RADIO.SCRAMBLER", "GET,RADIO.FEC"})
            send(key);
    else if (m_radioKind == kRadioSatel)
        send("GET,RADIO.CALLSIGN");
    return failed == 0;
}

// Writes m_radioConfig to the radio and stops at the first setting that is refused, so the earlier
// ones stay in force. Values go back in the form applyRadioGet read them from. The spacing is
// divided by 1000 with one decimal: 12500 is sent as "12.5".
bool G2Hollin2::programRadio()
{
    if (send("SET,DEVICE.CUR_DATALINK,UHF", kDefaultTimeoutSeconds, kUhfAttempts, kUhfPause) !=
        CommandResult::Pass)
        return false;
    const G2DataRadioConfig& r = m_radioConfig;
    // Each setting waits for the one before it: a refused one ends the programming.
    const auto set = [&](const QByteArray& line, int timeout = kDefaultTimeoutSeconds,
                         int attempts = kRadioWriteAttempts) {
        return send(line, timeout, attempts, kRadioWritePause) == CommandResult::Pass;
    };
    if (!set("SET,RADIO.CHANNEL," + QByteArray::number(r.GetSelectedChannel())))
        return false;
    // A spacing the radio did not report is not sent: "-0.0" would be no spacing at all.
    if (r.bandwidths.GetSelected() >= 0 &&
        !set("SET,RADIO.CHANNEL_SPACING," + QByteArray::number(r.bandwidths.GetSelected() * 0.001, 'f', 1)))
        return false;
    if (m_radioKind == kRadioXdl) {
        // readRadio fills these lists from the radio's answers. An empty one means that there is
        // nothing to send, which is no failure.
        if (!r.linkRates.empty() &&
            !set("SET,RADIO.LINKSPEED," + QByteArray::number(r.linkRates.GetSelected())))
            return false;
        if (!r.modulations.empty()) {
            // Just these two numbers have a word in the protocol; another selection sends nothing
            // and the programming goes on.
            const int modulation = r.modulations.GetSelected();
            if (modulation == 1 || modulation == 2) {
                if (!set(modulation == 1 ? "SET,RADIO.MODULATION,GMSK" : "SET,RADIO.MODULATION,4FSK"))
                    return false;
            }
        }
        // The valid flag is set when the radio has reported the switch, so one that it did not
        // report is left alone.
        if (r.scrambling.valid &&
            !set(r.scrambling.value ? "SET,RADIO.SCRAMBLER,ON" : "SET,RADIO.SCRAMBLER,OFF"))
            return false;
        if (r.fec.valid && !set(r.fec.value ? "SET,RADIO.FEC,ON" : "SET,RADIO.FEC,OFF"))
            return false;
    }
    // The mode change gets a longer time for its answer than the other settings.
    if (!set("SET,RADIO.MODE," + QByteArray::number(r.protocols.GetSelected()), kRadioModeTimeout))
        return false;
    const int level = r.powers.GetSelected();
    const QByteArray word = level == 1 ? "HIGH" : level == 2 ? "MID" : level == 3 ? "LOW" : "";
    if (!set("SET,RADIO.POWER," + word, kDefaultTimeoutSeconds, kRadioPowerAttempts))
        return false;
    if (r.callSignValid) {
        // Cut to 98 characters before it is checked. The count is of UTF-16 units, so the text may
        // be longer in bytes once it is UTF-8.
        const QString sign = r.GetCallSign().left(kCallSignLongest);
        // The sign is the last of three parts joined by bars; a separator within it would shift
        // the parts or the fields of the line.
        if (!KeyPath::isSafeValue(sign)) {
            setLastError(CLoadStr(Text::KeyPathUnsafeText));
            return false;
        }
        // Interval 0 is sent as switched off, the reverse of how applyRadioGet reads the answer.
        const QByteArray on = r.callSignInterval != 0 ? "1" : "0";
        if (!set("SET,RADIO.CALLSIGN," + on + '|' + QByteArray::number(r.callSignInterval) + '|' +
                     sign.toUtf8(),
                 kDefaultTimeoutSeconds, 1))
            return false;
    }
    return true;
}

// The network modem

bool G2Hollin2::isConnectedStatus(int status) const
{
    // 435 is a connected state on some models alone, which is why the model takes part in the
    // test.
    return status == kConnected || status == kConnectedToo ||
           (status == kLateConnected && isOneOf(settings().model, kLateConnectModels));
}

// Polls the signal level until it is other than 0. A query that does not pass ends the wait at
// once, and a failure leaves its text as the last error.
bool G2Hollin2::waitForSignal()
{
    m_signalLevel = 0;
    for (int poll = 0; poll < kSignalPolls; ++poll) {
        if (send("GET,NETWORK.SIGNAL_LEVEL") != CommandResult::Pass)
            break;
        if (m_signalLevel != 0)
            return true;
        // No pause after the last poll, as nothing would be asked after it.
        if (poll + 1 < kSignalPolls)
            Clock::instance().pause(kSignalPause);
    }
    // The loop can also end on a query that did not pass; a level that was stored all the same
    // still counts.
    if (m_signalLevel != 0)
        return true;
    setLastError(CLoadStr(Text::KeyPathNoSignal));
    return false;
}

// Sets the modem up for the link the profile asks for and counts the refusals. Within a mode the
// commands mostly run on after a refusal, while the long waits for signal or connection are
// skipped once something has failed.
bool G2Hollin2::startModemLink(LinkOperation operation, int failedBefore)
{
    if (failedBefore != 0)
        return false;
    const G2ReceiverSettings& s = settings();
    const structProfileG2& profile = s.profile;
    // Done before the first modem command, since the lines that follow carry these passwords.
    for (const QString& secret :
         {s.modem.password, profile.NTRIP.Password.text(), profile.DynamicDNS.Password.text()})
        hideSecret(secret);
    // The results of the access point's name and user are not looked at. The password that comes
    // after them decides whether the setup goes on.
    sendModemValue("SET,NETWORK.APN,", s.modem.apn, 0);
    sendModemValue("SET,NETWORK.APNUSER,", s.modem.user, 0);
    if (sendModemValue("SET,NETWORK.APNPASS,", s.modem.password) != CommandResult::Pass)
        return false;
    int failed = 0;
    const auto count = [&](CommandResult result) { failed += countOf({result}); };
    switch (s.modem.mode) {
    case kModemDialUp:
        failed += startDialUp(kNetworkTimeout);
        count(send("GET,NETWORK.SIGNAL_LEVEL"));
        break;
    case kModemNtrip:
    case kModemNtripMountpoint:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        // GetSourceTable returns at once while the table holds entries. Emptying it here makes the
        // next call fetch the list of the caster being set now.
        m_sourceTable.DeleteAllAndRemoveAll();
        count(send("SET,NETWORK.MODE,NTRIP"));
        count(send(KeyPath::kResetCommand));
        count(send("SET,DEVICE.CUR_DATALINK,NETWORK", kNetworkTimeout));
        count(send("GET,NETWORK.LOCAL_SP"));
        count(send("GET,NETWORK.STATUS"));
        count(sendModemValue("SET,NETWORK.ADDR,", profile.NTRIP.IPAddress));
        count(send("SET,NETWORK.PORT," + QByteArray::number(profile.NTRIP.Port)));
        // User and password travel in one value joined by a bar, so both are checked first. If
        // either is unfit, the line is not sent and counts as a failure.
        if (s.modem.mode == kModemNtripMountpoint) {
            const QString& user = profile.NTRIP.Username;
            const QString& password = profile.NTRIP.Password;
            count(sendModemValue("SET,NETWORK.MOUNTPOINT,", profile.NTRIP.CasterMountpoint));
            if (KeyPath::isSafeValue(user) && KeyPath::isSafeValue(password))
                count(send("SET,NETWORK.MOUNTPOINTUSERPASS," + user.toUtf8() + '|' + password.toUtf8()));
            else
                ++failed;
        }
        if (failed == 0) {
            SetWaitText(CLoadStr(Text::LinkStageWaitingSignal));
            if (!waitForSignal())
                ++failed;
        }
        // Reconnecting is left to the mode that has named a mountpoint; in the other mode none has
        // been set at this point.
        if (failed == 0 && s.modem.mode == kModemNtripMountpoint)
            count(send("SET,NETWORK.RECONNECT"));
        break;
    case kModemTcp: {
        SetWaitText(CLoadStr(Text::LinkStageModem));
        const bool base = operation == LinkOperation::Base;
        // The modem page's address and port: a rover's is the base it dials, a base's the port it serves on.
        if (base)
            count(send("SET,NETWORK.DYNAMIC_DNS.ENABLE,NO"));
        else
            count(sendModemValue("SET,NETWORK.ADDR,", profile.PPP.IPAddress));
        count(send("SET,NETWORK.PORT," + QByteArray::number(profile.PPP.Port)));
        count(send("SET,NETWORK.MODE,PPP"));
        // The order is settings, reset, data link, reconnect. The pauses after the reset and after
        // the reconnect give the modem 20 and 5 seconds before it is spoken to again.
        count(send(KeyPath::kResetCommand));
        Clock::instance().pause(kAfterReset);
        count(send("SET,DEVICE.CUR_DATALINK,NETWORK", kNetworkTimeout));
        count(send("SET,NETWORK.RECONNECT", kReconnectTimeout));
        Clock::instance().pause(kAfterReconnect);
        SetWaitText(CLoadStr(Text::KeyPathStageNetworkStatus));
        if (failed != 0)
            break;
        int status = -1;
        for (int poll = 0; poll < kTcpPolls; ++poll) {
            // Cleared before each query, so a lost answer leaves -1 and not the status of the poll
            // before.
            m_networkStatus = -1;
            const CommandResult asked = send("GET,NETWORK.STATUS");
            count(asked);
            status = m_networkStatus;
            // A rover is done when connected, a base also when it reports 433. A base that ends
            // the loop on a connected status without serving fails below.
            if (status == kConnected || status == kConnectedToo || (base && status == kServing))
                break;
            Clock::instance().pause(kPollPause);
        }
        if (!base) {
            if (status != kConnected && status != kConnectedToo)
                ++failed;
        } else if (status == kServing) {
            // The base serves its rovers on the address the network gave it.
            Clock::instance().pause(kBeforeLocalAddress);
            // Assigned and not added: once the base serves, refused polls no longer count and the
            // address query alone decides. applyGet puts the address into the correction data for
            // the rovers.
            failed = countOf({send("GET,NETWORK.LOCAL_IP")});
        } else {
            ++failed;
        }
        break;
    }
    case kModemDns: {
        const auto& dns = profile.DynamicDNS;
        // Provider 2 gives "no-ip.com". A number outside 1 to 4 gives an empty domain, and the
        // command is still sent.
        const int provider = dns.Provider;
        const QByteArray domain =
            provider >= 1 && provider <= int(std::size(kDnsProviders)) ? kDnsProviders[provider - 1] : "";
        count(send("SET,NETWORK.DYNAMIC_DNS.ENABLE,YES"));
        count(send("SET,NETWORK.DYNAMIC_DNS.SERVICE_PROVIDER," + domain));
        count(sendModemValue("SET,NETWORK.DYNAMIC_DNS.HOST,", dns.HostName));
        count(sendModemValue("SET,NETWORK.DYNAMIC_DNS.USER,", dns.Username));
        count(sendModemValue("SET,NETWORK.DYNAMIC_DNS.PASS,", dns.Password));
        count(send("SET,NETWORK.MAX_CONNECTIONS," + QByteArray::number(dns.ConnectionsMax)));
        count(send("SET,NETWORK.MODE,PPP"));
        count(send(KeyPath::kResetCommand));
        count(send("SET,DEVICE.CUR_DATALINK,NETWORK", kNetworkTimeout));
        // This mode ends with the reconnect and does not wait for a status, unlike the direct TCP
        // mode.
        count(send("SET,NETWORK.RECONNECT", kReconnectTimeout));
        break;
    }
    default: break;
    }
    return failed == 0;
}

// Fetches the caster's mountpoint list through the modem, or by the shared way for other links. A
// list that is already there is kept. The output is stopped during the exchange and started again
// on either outcome, so no return may be put between the two.
bool G2Hollin2::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    if (m_sourceTable.GetCount() > 0)
        return true;
    StopOutput();
    bool listed = false;
    // The first attempt, if the modem answers at all: disconnect, wait, and ask for the list
    // directly.
    if (send("GET,NETWORK.STATUS") == CommandResult::Pass) {
        send("SET,NETWORK.DISCONNECT");
        Clock::instance().pause(kAfterDisconnect);
        listed = send("GET,NETWORK.MOUNTPOINTLIST", kListTimeout) == CommandResult::Pass;
    }
    if (!listed) {
        // The modem lets the list be read once it reports 431.
        bool ready = false;
        for (int poll = 0; poll < kStatusPolls && !ready; ++poll) {
            // The query has to stand first, as it refreshes m_networkStatus for the comparison
            // after it.
            ready = send("GET,NETWORK.STATUS") == CommandResult::Pass && m_networkStatus == kListReady;
            if (!ready)
                Clock::instance().pause(kPollPause);
        }
        listed = ready && send("GET,NETWORK.MOUNTPOINTLIST", kListTimeout) == CommandResult::Pass;
    }
    StartOutput();
    return listed;
}

G2Hollin::MountpointWait G2Hollin2::mountpointWait() const
{
    return {.polls = kStatusPolls, .formatOnceConnected = true};
}

// Memory and raw logging

bool G2Hollin2::QueryMemory()
{
    // The type and the figures are separate queries; which figures count is decided at the end,
    // when both are in.
    int failed = countOf({send("GET,DISK.TYPE")});
    constexpr const char* kBoardKeys[] = {"GET,DISK.INT_FREESPACE", "GET,DISK.INT_TOTALSPACE",
                                          "GET,DISK.SD_FREESPACE", "GET,DISK.SD_TOTALSPACE"};
    constexpr const char* kKeys[] = {"GET,DISK.FREESPACE", "GET,DISK.TOTALSPACE"};
    const char* const* keys = boardLogs() ? kBoardKeys : kKeys;
    const size_t count = boardLogs() ? std::size(kBoardKeys) : std::size(kKeys);
    for (size_t i = 0; i < count; ++i)
        failed += countOf({send(keys[i])});
    // One missing answer makes the whole reading unknown, and the switch below then clears both
    // totals.
    if (failed != 0)
        m_diskType = 0;
    // Taken after the last send, because applyGet takes the same mutex to store the figures.
    std::lock_guard lock(m_diskMutex);
    switch (m_diskType) {
    case 1:
        m_fileList.totalKb = m_disk.sdTotal;
        m_fileList.freeKb = m_disk.sdFree;
        break;
    case 2:
        m_fileList.totalKb = m_disk.internalTotal;
        m_fileList.freeKb = m_disk.internalFree;
        break;
    default:
        m_fileList.totalKb.reset();
        m_fileList.freeKb.reset();
        break;
    }
    return failed == 0;
}

// Gives the name of the file being recorded, or an empty name when nothing is recorded. The result
// is true in either case, so a caller has to look at the name.
bool G2Hollin2::GetLoggingStatus(QString& file)
{
    m_logName.clear();
    file.clear();
    {
        std::lock_guard lock(m_diskMutex);
        // Without this, an answer that carries no name would leave the former one in place.
        m_pointName.clear();
    }
    if (send("GET,DEVICE.RECORD.POINTNAME") == CommandResult::Pass) {
        std::lock_guard lock(m_diskMutex);
        m_logName = file = m_pointName;
    }
    m_recordStatus = -1;
    send("GET,DEVICE.RECORD.STATUS");
    const int status = m_recordStatus;
    // -1 means that no status arrived, which is treated like not recording. m_logName still keeps
    // the point name; just the caller's copy is cleared.
    if (status == kNotRecording || status == kNoLogging || status == -1)
        file.clear();
    return true;
}

bool G2Hollin2::StopRawLogging()
{
    m_logName.clear();
    return send("SET,DEVICE.RECORD.STOPRECORD") == CommandResult::Pass;
}

bool G2Hollin2::FormatMemory()
{
    // A missing reply passes as success here; only a refusal counts as failure.
    return send("SET,DEVICE.FORMAT,INTERNAL") != CommandResult::Fail;
}

// Sets name, interval and elevation mask, starts the recording and then waits until the status
// confirms it. An unfit name or rate returns before anything is sent.
bool G2Hollin2::StartRawLogging(const QByteArray& file, int rate, int format)
{
    const QString name = QString::fromUtf8(file);
    // The name becomes a value in a command line, so it must be neither empty nor hold a
    // separator.
    if (name.isEmpty() || !KeyPath::isSafeValue(name)) {
        setLastError(CLoadStr(Text::KeyPathUnsafeText));
        return false;
    }
    const int ms = RateToMilliseconds(rate);
    // Unlike the other failures, this one sets no error text.
    if (ms <= 0)
        return false;
    // Below a second the interval is written as a frequency, otherwise in seconds: 200 ms gives
    // "5HZ", 1000 ms gives "1S" and 15000 ms gives "15S".
    const QByteArray interval = ms < kMillisecondsPerSecond
                                    ? QByteArray::number(kMillisecondsPerSecond / double(ms), 'f', 0) + "HZ"
                                    : QByteArray::number(ms / kMillisecondsPerSecond) + 'S';
    sendWith("SET,DEVICE.RECORD.POINTNAME,", name);
    send("SET,DEVICE.RECORD.INTERVAL," + interval);
    send("SET,DEVICE.RECORD.CUTANGLE," + QByteArray::number(std::lround(settings().elevationMask)));
    // Marks the status as unknown, so that the switch below does not act on one from an earlier
    // recording.
    m_recordStatus = -1;
    Clock::instance().pause(kRecordStartDelay);
    // Format 1 turns RINEX off and 4 turns it on. Other values leave the receiver's setting as it
    // is.
    if (format == 1)
        send("SET,DEVICE.RECORD.RINEX,NO");
    else if (format == 4)
        send("SET,DEVICE.RECORD.RINEX,YES");
    int failed = countOf({send("SET,DEVICE.RECORD.STARTRECORD", kLongCommand)});
    failed += countOf({send("GET,DEVICE.RECORD.STATUS")});
    // The text for a status that has no case of its own, which includes -1 for no status and a
    // start that did not finish in time.
    QString reason = CLoadStr(Text::LogDeviceUnavailable);
    bool started = false;
    switch (m_recordStatus) {
    // The status alone is not enough: both the start command and the status query must have
    // passed.
    case kRecording: started = failed == 0; break;
    case kStarting:
    case kStartingToo: {
        bool polled = true;
        for (int poll = 0; poll < kStartPolls; ++poll) {
            Clock::instance().pause(kPollPause);
            polled = send("GET,DEVICE.RECORD.STATUS") == CommandResult::Pass;
            // Goes on polling only while the status is 503. A failed query or another status ends
            // the wait.
            if (!polled || m_recordStatus != kStarting)
                break;
        }
        started = polled && m_recordStatus == kRecording;
        break;
    }
    case kNoDynamic: reason = CLoadStr(Text::LogNoDynamic); break;
    case kNameExists: reason = CLoadStr(Text::LogFileExists); break;
    case kNoLogging: reason = CLoadStr(Text::LogNotAllowed); break;
    case kLoggingError: reason = CLoadStr(Text::LogError); break;
    case kNeedsUpgrade: reason = CLoadStr(Text::LogNeedsUpgrade); break;
    default: break;
    }
    if (started)
        return true;
    // Ends whatever the start command may have set going before the failure is reported.
    send("SET,DEVICE.RECORD.STOPRECORD", 0);
    m_logName.clear();
    setLastError(reason);
    return false;
}

// The tilt sensor

bool G2Hollin2::isTiltModel() const
{
    return isOneOf(settings().model, kTiltModels);
}

bool G2Hollin2::StartLevelCalibration()
{
    // The progress is worked out from this moment, so it has to be set before the command goes
    // out.
    m_levelStart = Clock::instance().elapsed();
    return send("SET,SENSOR.CALIBRATE.LEVEL") == CommandResult::Pass;
}

G2Base::CalibrationProgress G2Hollin2::GetLevelCalibrationProgress()
{
    // The receiver levels itself in five seconds and tells nothing meanwhile.
    const auto since = Clock::instance().elapsed() - m_levelStart;
    // Two hundredths of a percent per millisecond: 2500 ms give 50 and 5000 ms give 100.
    const int percent = int(since.count() * 0.02);
    if (percent < 100)
        return {.running = true, .percent = percent};
    // Sent again by each call made after the time is up, so a caller should stop asking once
    // running is false.
    send("SET,SENSOR.CALIBRATE.LEVEL");
    return {.running = false, .percent = 100};
}

// The stream

qsizetype G2Hollin2::transformationFrame(QByteArrayView bytes)
{
    // Measures the frame at the start of the bytes. The result is its full length, 0 if more bytes
    // are needed to tell, or -1 if this is no frame. The byte count stands between the first two
    // commas and the data follow the second.
    const qsizetype first = bytes.indexOf(',');
    const qsizetype second = first < 0 ? -1 : bytes.indexOf(',', first + 1);
    // With fewer than 25 bytes a comma may still be on its way. With more, its absence settles
    // that this is no frame.
    if (second < 0 || second >= kCountSearch)
        return bytes.size() >= kCountSearch ? -1 : 0;
    const QByteArrayView digits = bytes.sliced(first + 1, second - first - 1);
    if (digits.isEmpty() || digits.size() > kLongestCount ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const qsizetype count = digits.toLongLong();
    // The six are the second comma, the asterisk, two characters, carriage return and line feed,
    // less the offset of counting from 0. With the comma at 14 and 100 data bytes the asterisk is
    // at 115, the line feed at 119 and the total is 120.
    const qsizetype total = second + count + 6;
    // A frame longer than the stream limit is turned down now, as waiting for its end would hold
    // up everything behind it.
    if (count <= 0 || total > kStreamLimit)
        return -1;
    if (bytes.size() < total)
        return 0;
    // The data may hold any byte, so the end is checked at the computed places and not searched
    // for. The two characters after the asterisk are not compared.
    const bool closed = bytes[second + count + 1] == '*' && bytes[second + count + 4] == '\r' &&
                        bytes[second + count + 5] == '\n';
    return closed ? total : -1;
}

// Adds the new bytes to m_stream and takes out what is complete; a piece cut off by the end of a
// read waits for the next call. The result says whether a piece answered the pending command. If
// several did, the last verdict stands.
bool G2Hollin2::ParseMessage(const QByteArray& message, CommandResult& result)
{
    m_stream.append(message);
    bool answered = false;
    const auto pass = [&](const QByteArray& piece) {
        // A verdict of its own for each piece keeps one that answers nothing from overwriting the
        // caller's result.
        CommandResult verdict = CommandResult::NoReply;
        // This generation's memory comes from its disk figures: a written file only answers the command.
        if (piece.startsWith("WRITE FILE SUCCESSFUL")) {
            answered = true;
            result = CommandResult::Pass;
        } else if (G2Hollin::ParseMessage(piece, verdict)) {
            answered = true;
            result = verdict;
        }
    };
    // Each round either removes bytes from the front or leaves the loop to wait for more. A new
    // branch has to do one of the two, or the loop would not end.
    while (m_stream.size() > 0) {
        // This looks into the buffer itself, so pieces are copied or used up before consume is
        // called.
        const QByteArrayView bytes = m_stream.view();
        const char first = bytes.front();
        // 0xAA opens a binary log. If the full sync pattern does not follow, one byte is dropped
        // and the search starts again behind it.
        if (quint8(first) == 0xAA) {
            if (bytes.size() < NovAtel::kSyncSize)
                break;
            if (!bytes.startsWith(QByteArrayView(NovAtel::kSync, NovAtel::kSyncSize))) {
                m_stream.consume(1);
                continue;
            }
            // Read like the frame size below: 0 means that the length cannot be told yet, a
            // negative value that this is no log.
            const qsizetype size = NovAtel::logSize(bytes);
            if (size == 0)
                break;
            if (size < 0) {
                m_stream.consume(1);
                continue;
            }
            // The rest of the log is still on its way.
            if (bytes.size() < size)
                break;
            const QByteArray log = bytes.first(size).toByteArray();
            m_stream.consume(size);
            pass(log);
            continue;
        }
        // Clears away stray bytes and also the line feed left behind by a finished text line.
        if (!isPrintable(first)) {
            m_stream.consume(1);
            continue;
        }
        // Tested before the text lines, since the data of a frame can hold a carriage return that
        // would cut it short. If just part of the word has arrived, the text branch finds no end
        // of line and waits for the rest.
        if (bytes.startsWith(kTransformation)) {
            const qsizetype size = transformationFrame(bytes);
            if (size == 0)
                break;
            if (size < 0) {
                // Not a frame after all: start again after its "@".
                m_stream.consume(1);
                continue;
            }
            const qsizetype second = bytes.indexOf(',', bytes.indexOf(',') + 1);
            // Undoes the sum in transformationFrame to get the number of data bytes back.
            const qsizetype count = size - second - 6;
            // A message number of 0, or one that is not four digits, leaves the frame undecoded;
            // it is removed all the same.
            if (bytes.sliced(kTransformationHead, kNumberDigits).toInt() > 0)
                transformationMessages().DecodeTransformationMessage(bytes.sliced(second + 1, count));
            m_stream.consume(size);
            continue;
        }
        qsizetype end = 0;
        while (end < bytes.size() && isPrintable(bytes[end]))
            ++end;
        // No line the receiver sends is this long: text without its end is dropped, or each further read
        // would scan it all again.
        if (end == bytes.size() && end < kLongestTextLine)
            break; // the rest of the line is still to come
        if (end == bytes.size()) {
            m_stream.consume(end);
            continue;
        }
        // Only text closed by a carriage return is a line. Text that runs into another unprintable
        // byte is dropped, but that byte stays, as it may be the 0xAA of a binary log.
        if (bytes[end] == '\r') {
            const QByteArray line = bytes.first(end).toByteArray();
            m_stream.consume(end + 1);
            pass(line);
        } else {
            m_stream.consume(end);
        }
    }
    return answered;
}

// What is left of a broken-off piece must not be joined to the first bytes after the interruption.
void G2Hollin2::StreamInterrupted()
{
    G2Hollin::StreamInterrupted();
    m_stream.clear();
}

// The receiver's own messages

void G2Hollin2::parseOwnMessage(QByteArrayView name, QByteArrayView line)
{
    // Other names are ignored here.
    if (name == "@GEPOSE")
        parsePose(line);
    else if (name == "@GELBD")
        parseLBand(line);
}

// Reads the sensor's line into the tilt of the working position: first the sensor's state, then
// the two axes with the limit check, then the heading.
void G2Hollin2::parsePose(QByteArrayView message)
{
    QByteArray line = message.toByteArray();
    // Splits the checksum off as a field of its own, so that the last value before the asterisk
    // can be read as a number.
    line.replace('*', ',');
    const auto number = [&](int n) { return GetFieldDouble(line, n); };
    // Half a turn is added to the heading unless field 11 is 1. A missing field also gives the
    // half turn.
    const double offset = number(11) == 1.0 ? 0.0 : kHalfTurn;
    const bool swapped = isOneOf(settings().model, kSwappedTiltModels);
    const auto third = number(3), fourth = number(4);
    // Without both axes nothing is changed and the former reading stands.
    if (!third || !fourth)
        return;
    // Some models have the sensor's axes turned. With 2.0 in field 3 and -1.5 in field 4 they give
    // a = -2.0 and b = -1.5, the others a = -1.5 and b = 2.0.
    const double a = swapped ? -*third : *fourth;
    const double b = swapped ? *fourth : *third;
    const auto& bubble = settings().profile.ElectronicBubble;
    GnssTiltReading& tilt = m_working.position.tilt;
    const bool hasBubble = HasElectronicBubble();
    if (hasBubble) {
        // A missing field 8 counts as not ready. The state is an error only if the profile asks
        // for tilt compensation.
        tilt.error = number(8).value_or(0.0) != kSensorReady && bubble.TiltCompensated;
        tilt.errorText = tilt.error ? CLoadStr(Text::TiltSensorNotReady) : QString();
    }
    if (bubble.Enable) {
        tilt.tiltX = a;
        tilt.tiltY = b;
        tilt.tiltValid = true;
        // The pole leans by the angle whose tangent is the length of the two axes' tangents together. The
        // tilt-offset mode tilts the pole on purpose: no epoch is over the limit there.
        constexpr double kDegrees = 180.0 / 3.14159265358979323846;
        // Three degrees on both axes give a lean of about 4.24 degrees, so a limit of 4 is
        // exceeded although neither axis reaches it.
        const double lean = std::atan(std::hypot(std::tan(a / kDegrees), std::tan(b / kDegrees))) * kDegrees;
        tilt.warning = bubble.TiltReject && !IsObservationMode36() && lean >= bubble.TiltRejectValue;
        tilt.warningText =
            tilt.warning ? CLoadStr(Text::TiltOverLimit).arg(bubble.TiltRejectValue) : QString();
    } else {
        tilt.tiltX = tilt.tiltY = 0.0;
        tilt.tiltValid = false;
        tilt.warning = false;
    }
    const auto heading = number(6);
    if (hasBubble && heading) {
        // The sensor reports the heading of the direction the pole leans in; the pole's own heading is that
        // less the lean's direction from the sensor.
        const double pole = *heading - m_working.position.GetTiltDirection() + offset;
        // fmod keeps the sign of its first argument, hence the second pass: -30 becomes 330, and
        // 750 becomes 30. The result is at least 0 and below 360.
        tilt.heading = std::fmod(std::fmod(pole, 2 * kHalfTurn) + 2 * kHalfTurn, 2 * kHalfTurn);
        tilt.headingValid = true;
    } else {
        tilt.heading = 0.0;
        tilt.headingValid = false;
    }
    UpdateData(false, true);
}

void G2Hollin2::tiltStep()
{
    moveToPoleTip(m_working.position);
}

void G2Hollin2::parseLBand(QByteArrayView line)
{
    // The place in this list is the number in field 6, so entries must not be moved: 10 is "aRTK
    // integer fixed".
    static constexpr const char* kSolutions[] = {"No fix",
                                                 "Fix 2D (no diff)",
                                                 "Fix 3D (no diff)",
                                                 "Fix 2D (with diff)",
                                                 "Fix 3D (with diff)",
                                                 "RTK float",
                                                 "RTK integer fixed",
                                                 "RTK float (SureFix)",
                                                 "RTK integer fixed (SureFix)",
                                                 "RTK SureFix",
                                                 "aRTK integer fixed",
                                                 "aRTK float",
                                                 "aRTK Atlas converged",
                                                 "aRTK Atlas un-converged",
                                                 "Atlas converged",
                                                 "Atlas un-converged"};
    G2DataLBandInfo& l = m_working.lband;
    // Sent in megahertz and stored in hertz. If the field is missing, the former frequency is
    // kept, whereas a missing service name becomes empty.
    if (const auto mhz = GetFieldDouble(line, 2))
        l.beamFrequency = *mhz * 1e6;
    l.serviceName = QString::fromLatin1(GetField(line, 3).value_or(QByteArray()));
    const auto status = [&](int n) { return int(GetFieldLong(line, n).value_or(0)); };
    // Field 6 is left out because it holds the solution read below. Missing numbers become 0.
    l.channelNumbers = {status(4), status(5), status(7), status(8)};
    // A missing field gives -1, which the range check turns into "Unknown" along with numbers past
    // the end of the list.
    const long solution = GetFieldLong(line, 6).value_or(-1);
    l.serviceStatus = solution >= 0 && solution < long(std::size(kSolutions))
                          ? QString::fromLatin1(kSolutions[solution])
                          : u"Unknown"_s;
}

// Antenna, NMEA output and L-band

G2Hollin::AntennaHeight G2Hollin2::heightFor(HeightUse use) const
{
    // The use decides which point the height refers to. For a base it also depends on the model,
    // so both cases have to be checked when this changes.
    switch (use) {
    case HeightUse::Nmea: return toPhaseCentre();
    case HeightUse::Base: return boardLogs() ? toReferencePoint() : toPhaseCentre();
    default: return toReferencePoint();
    }
}

// Sends the antenna height and reads the receiver's antenna figures back. Without a named antenna
// nothing is sent and the result is true.
bool G2Hollin2::SetAntenna(QString*)
{
    if (settings().antenna.name.isEmpty())
        return true;
    const double height = heightFor(HeightUse::Antenna).metres;
    // The height goes out in whole millimetres: 1.8 m is sent as "1800".
    int failed = countOf({send("SET,DEVICE.ANT_HEIGHT," + QByteArray::number(height * 1000.0, 'f', 0))});
    for (const char* key : {"GET,ANTENNA.R", "GET,ANTENNA.H", "GET,ANTENNA.HL1", "GET,ANTENNA.HL2"})
        failed += countOf({send(key)});
    // Returns before the offsets are touched, so an incomplete reading does not replace those in
    // the settings.
    if (failed != 0)
        return false;
    if (boardLogs()) {
        // The board's phase centres are the receiver's own.
        std::lock_guard lock(m_diskMutex);
        settings().antenna.l1Offset = m_antennaValues[0];
        settings().antenna.l2Offset = m_antennaValues[1];
    }
    return true;
}

bool G2Hollin2::GetNMEAOutput(NmeaOutput& output)
{
    // Stopped for the time of the queries and started again below whether or not they pass.
    StopOutput();
    {
        std::lock_guard lock(m_diskMutex);
        // Emptied first, because applyGet fills in only the sentences that it recognises in the
        // answer.
        m_nmeaOutput = {};
    }
    // The entries of a braced list are evaluated from left to right, so the log list is asked
    // before the baud rate.
    const bool read = countOf({send("GET,DEVICE.LOGLIST"), send("GET,EXTERNAL.BAUD")}) == 0;
    if (read) {
        std::lock_guard lock(m_diskMutex);
        output = m_nmeaOutput;
        // These three are not part of the two answers and get fixed values. If a query failed, the
        // caller's output is not changed at all.
        output.version = 0;
        output.port = 2;
        output.rates[NmeaOutput::GNS] = 0;
    }
    StartOutput();
    return read;
}

bool G2Hollin2::SetNMEAOutput(const NmeaOutput& output)
{
    // Turns a rate bit into the interval in milliseconds: 64 gives "5000". A bit that is not in
    // the table gives "0".
    const auto interval = [&](NmeaOutput::Sentence sentence) {
        constexpr std::pair<int, int> kIntervals[] = {{16, 1000},   {32, 2000},   {64, 5000},   {128, 10000},
                                                      {256, 15000}, {512, 30000}, {1024, 60000}};
        for (const auto& [bit, ms] : kIntervals)
            if (output.rates[sentence] == bit)
                return QByteArray::number(ms);
        return QByteArray("0");
    };
    // The first eight sentences stand in the order that applyGet expects when it reads
    // DEVICE.LOGLIST, so both have to be changed together. The receiver's own four messages are
    // listed with 0.
    const QByteArray list = "SET,DEVICE.LOGLIST,GGA:" + interval(NmeaOutput::GGA) +
                            "|GSA:" + interval(NmeaOutput::GSA) + "|GSV:" + interval(NmeaOutput::GSV) +
                            "|ZDA:" + interval(NmeaOutput::ZDA) + "|GST:" + interval(NmeaOutput::GST) +
                            "|GLL:" + interval(NmeaOutput::GLL) + "|RMC:" + interval(NmeaOutput::RMC) +
                            "|VTG:" + interval(NmeaOutput::VTG) + "|GEDOP:0|GEREF:0|GESNR:0|GEVCV:0";
    // The reverse of the table in applyGet. 9600 is also what an unknown code, such as the 0 for
    // an unread speed, turns into.
    const QByteArray baud = output.baud == 8192     ? "19200"
                            : output.baud == 16384  ? "38400"
                            : output.baud == 131072 ? "115200"
                            : output.baud == 262144 ? "57600"
                                                    : "9600";
    // The three commands go out in this order, and a refused one does not hold back those after
    // it.
    const int failed =
        countOf({send(list), send("SET,EXTERNAL.BAUD," + baud), send("SET,DEVICE.CUR_DATALINK,NO_DATALINK")});
    StartOutput();
    return failed == 0;
}

// Asks for the service switch alone, which applyGet stores in m_lbandConfig. The aRtk value keeps
// what it had.
bool G2Hollin2::GetLBandConfig()
{
    return send("get,lband.enable") == CommandResult::Pass;
}

bool G2Hollin2::SetLBandConfig()
{
    // Both switches are sent even if the first is refused. A value other than 1 is sent as off.
    const int failed =
        countOf({send(m_lbandConfig.serviceSwitch == 1 ? "set,lband.enable,yes" : "set,lband.enable,no"),
                 send(m_lbandConfig.aRtk == 1 ? "set,gps.artk,enable" : "set,gps.artk,disable")});
    return failed == 0;
}
