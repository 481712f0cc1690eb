#include "gnss/drivers/hollin2/G2Hollin2.h"

#include "gnss/drivers/hollin/KeyPath.h"
#include "platform/base/Clock.h"

using namespace std::chrono_literals;

namespace {

constexpr quint32 kBoardLogModels[] = {0x80010004, 0x80010010};
constexpr quint32 kNoGstModel = 0x80010004;
constexpr quint32 kOneHertzModels[] = {0x00040002, 0x02000010, 0x02000040};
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
constexpr int kTwoHertz = 2;
constexpr int kFiveHertz = 4;

bool isOneOf(quint32 model, std::span<const quint32> models)
{
    return std::ranges::find(models, model) != models.end();
}

int failures(std::initializer_list<CommandResult> results)
{
    return int(std::ranges::count_if(results, [](CommandResult r) { return r != CommandResult::Pass; }));
}

} // namespace

G2Hollin2::G2Hollin2(const G2ReceiverSettings& settings) : G2Hollin(settings, kQualities)
{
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

QByteArray G2Hollin2::diffType(int format, bool) const
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return "RTCM2";
    case CorrectionFormat::Rtcm3: return "RTCM3";
    case CorrectionFormat::Cmr: return "CMR";
    case CorrectionFormat::CmrPlus: return "CMRPLUS";
    case CorrectionFormat::Scmrx: return "SCMRX";
    case CorrectionFormat::Rtcm3Msm: return boardLogs() ? "RTCM32MSM" : "RTCM32";
    default: return {};
    }
}

bool G2Hollin2::startRadioLink()
{
    return send("SET,DEVICE.CUR_DATALINK,UHF", kDefaultTimeoutSeconds, kUhfAttempts, kUhfPause) ==
           CommandResult::Pass;
}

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
        if (boardLogs())
            send("GET,SENSOR.INFO.HARDWARE_VER");
    }
    if (settings().rover)
        setSystemMode(2, "ROVER");
    return true;
}

QByteArray G2Hollin2::rateText()
{
    if (m_outputRate == kTwoHertz)
        return "2HZ";
    if (m_outputRate == kFiveHertz)
        return "5HZ";
    m_outputRate = 1;
    return "1HZ";
}

bool G2Hollin2::StartOutput()
{
    send("SET,SENSOR.FREQUENCY,5");
    if (boardLogs()) {
        for (const char* log : {"LOG,BESTPOSB,ONTIME,1HZ", "LOG,GEPOSE,ONTIME,5HZ", "LOG,GEVCV,ONTIME,1HZ",
                                "LOG,GSA,ONTIME,1HZ", "LOG,GSV,ONTIME,1HZ", "LOG,VTG,ONTIME,1HZ"})
            send(log, 0);
        if (isRoverWithLink())
            m_timerPaused = false;
        return true;
    }
    send("LOG,GEPOSE,ONTIME,5HZ");
    send("LOG,GELBD,ONTIME,1HZ");
    const QByteArray rate = rateText();
    for (const char* message : {"GGA", "GSA", "GSV", "GST", "VTG", "ZDA", "GEVCV", "GEREF"})
        send("LOG," + QByteArray(message) + ",ONTIME," + rate);
    return true;
}

bool G2Hollin2::StopOutput()
{
    m_timerPaused = true;
    send("UNLOGALL", kUnlogTimeout);
    return true;
}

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
    if (failed != 0)
        return false;
    m_constellationMask = mask;
    m_constellations = mask;
    return true;
}

std::optional<int> G2Hollin2::GetConstellations()
{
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
    m_supportedConstellations = switchable;
    if (!sbas || !glonass)
        return std::nullopt;
    m_constellations = m_constellationMask;
    return int(m_constellationMask);
}

bool G2Hollin2::SetRoverInputFormat(int format)
{
    int failed = 0;
    if (const QByteArray name = diffType(format, false); !name.isEmpty())
        failed += failures({send("SET,GPS.BASE.DIFF_TYPE," + name)});
    else if (format != -1)
        ++failed; // plain rover mode names no format
    m_systemMode = -1;
    Clock::instance().pause(kSettleBeforeMode);
    failed += setSystemMode(2, "ROVER") ? 0 : 1;
    failed += ResetRTKEngine() ? 0 : 1;
    if (boardLogs() && settings().correctionMode != CorrectionLink::None)
        startTimerThread();
    return failed == 0;
}

int G2Hollin2::GetCapabilities()
{
    if (!settings().rover)
        return 0; // PENDING(gnss/profiles): the modem's direct TCP/IP mode, whose base serves an address
    if (boardLogs())
        return LinkCapability::Format | LinkCapability::Received | LinkCapability::Age |
               LinkCapability::Status | LinkCapability::ReferenceStation;
    return LinkCapability::Age | LinkCapability::StationId | LinkCapability::ReferencePosition;
}

bool G2Hollin2::HasTiltSensor()
{
    return settings().rover && !isOneOf(settings().model, kNoTiltModels);
}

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

bool G2Hollin2::QuerySpecialMode()
{
    send("get,gps.rtkfixmode");
    return m_sureFix;
}

bool G2Hollin2::applyGet(QByteArrayView key, QByteArrayView value, QByteArrayView line)
{
    if (key == "GPS.INFO.MODEL" && value.contains("NOVATEL"))
        m_novatelBoard = true;
    if (key == "GPS.GALILEO") {
        if (value == "ENABLE")
            m_constellationMask |= Constellation::Galileo;
    } else if (key == "GPS.RTKFIXMODE") {
        m_sureFix = value.compare("SUREFIX", Qt::CaseInsensitive) == 0;
    } else if (key == "LBAND.ENABLE") {
        m_lbandEnabled = value.compare("YES", Qt::CaseInsensitive) == 0;
    } else if (key == "GPS.ARTK") {
        m_artk = value.compare("ENABLE", Qt::CaseInsensitive) == 0;
    } else if (key == "SENSOR.INFO.HARDWARE_VER") {
        if (value == "0")
            m_bubble = false;
    } else {
        return G2Hollin::applyGet(key, value, line);
    }
    return true;
}
