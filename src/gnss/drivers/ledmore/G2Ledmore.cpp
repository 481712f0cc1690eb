#include "gnss/drivers/ledmore/G2Ledmore.h"

#include "coord/Geodesy.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/ledmore/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr quint32 kLevelOne[] = {0x00030004};
constexpr quint32 kLevelTwo[] = {0x00030008};
constexpr quint32 kLevelThree[] = {0x00030100, 0x80030008, 0x80030080, 0x80040002,
                                   0x80240001, 0x80280001, 0x80100004};
constexpr quint32 kLevelFour[] = {0x00030080, 0x80030010, 0x80040004, 0x80240008};
constexpr quint32 kTiltModels[] = {0x00030100, 0x00030200, 0x00031000, 0x80030008, 0x80030040, 0x80040002,
                                   0x80040010, 0x80100004, 0x80240001, 0x80240010, 0x80280001};

/// GGA quality 0..9; 6 to 8 give no position.
constexpr QualityTable kQualities = {
    Solution::None,     Solution::Autonomous, Solution::Dgps, Solution::RtkFixed, Solution::RtkFixed,
    Solution::RtkFloat, Solution::None,       Solution::None, Solution::None,     Solution::Sbas};

constexpr auto kLinkSwitchGap = 5000ms;
constexpr auto kBaseSettle = 8000ms;
constexpr auto kPositionSettle = 5000ms;
constexpr auto kRecordSettle = 3000ms;
constexpr int kGgaFields = 14;
constexpr int kQtcFields = 14;  ///< "$PSIC,QTC" with its 16 fields
constexpr int kBaseFields = 10; ///< "$PTNL,BPQ" with its 12 fields
constexpr quint32 kHalfTurnModel = 0x00030200;
constexpr int kValueField = 6;
constexpr int kTwoHertz = 2;
constexpr int kFiveHertz = 4;
constexpr int kCapabilities = 100;
constexpr double kMillimetres = 1000.0;
constexpr int kBytesPerKilobyte = 1024;

// The radio.
constexpr quint32 kChannelNumberModel = 0x00030008;
constexpr quint32 kTwoProtocolModels[] = {0x00030100, 0x80030008, 0x80030080, 0x80040002,
                                          0x80240001, 0x80280001, 0x80100004};
constexpr int kRadioChannels = 8;
constexpr int kFrequencyTimeout = 8;
constexpr int kRadioLedmore = 1, kRadioXdl = 2, kRadioHxi = 3, kRadioRmx = 4;
constexpr const char* kProtocolWords[] = {"ledmore",   "trimtalk 450s", "tt450s",
                                          "trimmark3", "trimmarkll",    "satel"};
constexpr const char* kUhfPowerWords[] = {"low", "middle", "high"};

// The modem.
constexpr int kModemTimeout = 60;
constexpr int kSimTimeout = 3;
constexpr int kSimAttempts = 15;
constexpr int kSimPause = 2000;
constexpr int kNoSignal = 99;
constexpr int kTableTimeout = 20;
constexpr int kOldTableTimeout = 120;
constexpr int kInitTimeout = 120;
constexpr int kTablePause = 2000;
/// The closing field of the modem's all-parameters line.
constexpr char kAllParametersTail[] = "00000000";
/// These receivers always take forwarded corrections over the controller's own link.
constexpr quint32 kOwnLinkModels[] = {0x00030080, 0x00030800, 0x80030010, 0x80030020, 0x80040004,
                                      0x80040008, 0x80240008, 0x80240002, 0x80400080};
constexpr int kCorrectionBaud = 19200;

bool isOneOf(quint32 model, std::span<const quint32> models)
{
    return std::ranges::find(models, model) != models.end();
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

QByteArray valueOf(QByteArrayView line)
{
    QByteArray fields = line.toByteArray();
    fields.replace('*', ',');
    return G2Base::GetField(fields, kValueField).value_or(QByteArray()).trimmed();
}

CommandResult ack(QByteArrayView line)
{
    return line.contains(",OK") ? CommandResult::Pass : CommandResult::Fail;
}

/// The reply of every set command that only acknowledges: its path in upper case after "@SIC,,SET,".
bool acknowledgesSet(QByteArrayView pending, QByteArrayView line)
{
    constexpr QByteArrayView kSet = "#sic,,set,";
    constexpr QByteArrayView kLog = "#sic,,log,";
    constexpr QByteArrayView kUnlog = "#sic,,unlog,";
    for (const auto& [command, reply] :
         {std::pair{kSet, QByteArrayView("@SIC,,SET,")}, std::pair{kLog, QByteArrayView("@SIC,,LOG,")},
          std::pair{kUnlog, QByteArrayView("@SIC,,UNLOG,")}}) {
        if (!pending.startsWith(command) || !line.startsWith(reply))
            continue;
        QByteArrayView path = pending.sliced(command.size());
        if (const qsizetype comma = path.indexOf(','); comma >= 0)
            path = path.first(comma);
        const QByteArrayView replied = line.sliced(reply.size());
        return replied.size() >= path.size() &&
               replied.first(path.size()).compare(path, Qt::CaseInsensitive) == 0;
    }
    return false;
}

int systemModeOf(QByteArrayView mode)
{
    if (mode == "ROVER" || mode == "ROVE")
        return 1;
    if (mode == "BASE")
        return 2;
    if (mode == "STATIC")
        return 3;
    return 0;
}

QByteArray baseFormat(int format)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return "rtcm23";
    case CorrectionFormat::Cmr: return "cmr";
    case CorrectionFormat::Scmrx: return "scmrx";
    case CorrectionFormat::Rtcm3Msm: return "rtcm32";
    default: return "rtcm30";
    }
}

} // namespace

G2Ledmore::G2Ledmore(const G2ReceiverSettings& settings) : G2Base(settings), m_nmea(kQualities)
{
    m_outputRate = 1;
    m_lastSwitch = Clock::instance().elapsed();
}

G2Ledmore::Level G2Ledmore::levelOf(quint32 model)
{
    if (isOneOf(model, kLevelOne))
        return Level::One;
    if (isOneOf(model, kLevelTwo))
        return Level::Two;
    if (isOneOf(model, kLevelThree))
        return Level::Three;
    if (isOneOf(model, kLevelFour))
        return Level::Four;
    return Level::Five;
}

QByteArray G2Ledmore::intervalText(int rate, Level level)
{
    constexpr std::pair<int, const char*> kIntervals[] = {{4, "0.2"},  {8, "0.5"},  {16, "1"},
                                                          {32, "2"},   {64, "5"},   {128, "10"},
                                                          {256, "15"}, {512, "30"}, {1024, "60"}};
    for (const auto& [bit, text] : kIntervals)
        if (bit == rate) {
            QByteArray interval(text);
            // The second level writes every interval with one decimal.
            if (level == Level::Two && !interval.contains('.'))
                interval += ".0";
            return interval;
        }
    return {};
}

CommandResult G2Ledmore::sic(QByteArrayView command, int timeoutSeconds, int attempts, int pauseMs)
{
    return SendCommandLine(command, timeoutSeconds, attempts, pauseMs);
}

bool G2Ledmore::oldLevel() const
{
    return m_level == Level::One || m_level == Level::Three || m_level == Level::Four;
}

int G2Ledmore::withVersion2(const std::function<int()>& work)
{
    if (!oldLevel())
        return work();
    int failed = countOf(sic("#sic,,set,device.sic_version,sic_2.0"));
    failed += work();
    failed += countOf(sic("#sic,,set,device.sic_version,sic_1.2"));
    return failed;
}

void G2Ledmore::waitLinkSwitch()
{
    const auto since = Clock::instance().elapsed() - m_lastSwitch;
    if (since < kLinkSwitchGap)
        Clock::instance().pause(kLinkSwitchGap - since);
    m_lastSwitch = Clock::instance().elapsed();
}

// Connecting and setting up

bool G2Ledmore::Open()
{
    port().SetMessageMode(FramingMode::PrintableLine);
    port().SetTerminators("\r\n");
    if (sic("#sic,,log,gpxxx") == CommandResult::Pass)
        return true;
    return sic("#sic,,get,device.info") == CommandResult::Pass;
}

bool G2Ledmore::Configure()
{
    const Level level = levelOf(settings().model);
    if (level == Level::Five) {
        if (sic("#sic,,set,device.sic_version,sic_2.0") != CommandResult::Pass)
            return false;
        m_supportedConstellations = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                                    Constellation::BeiDou | Constellation::Sbas;
    } else {
        if (level != Level::Two)
            sic("#sic,,set,device.sic_version,sic_1.2");
        m_supportedConstellations = 0;
    }
    m_level = level;
    const bool informed = QueryReceiverInfo();
    const bool masked = SetElevationMask();
    SetAntenna();
    StopOutput();
    // A recording left running from the last use is stopped.
    StopRawLogging();
    return informed && masked;
}

bool G2Ledmore::SetAntenna(QString*)
{
    if (m_level != Level::Five)
        return true;
    const double height = settings().rover ? antennaHeight() * kMillimetres : 0.0;
    sic("#sic,,set,antenna.measurement.height," + number(height, 0));
    sic("#sic,,set,antenna.measurement.method,1");
    return true;
}

bool G2Ledmore::SetElevationMask()
{
    const QByteArray mask = QByteArray::number(std::lround(settings().elevationMask));
    if (m_level == Level::Three)
        return sic("#sic,,set,gnss.static.cutangle," + mask) == CommandResult::Pass;
    if (m_level == Level::Five)
        return sic("#sic,,set,gnss.cutangle," + mask) == CommandResult::Pass;
    return true;
}

bool G2Ledmore::QueryReceiverInfo()
{
    if (m_level == Level::None)
        return true;
    if (m_level != Level::Five) {
        if (sic3("#sic,,log,gpxxx") == CommandResult::Pass)
            return true;
        return sic3("#sic,,log,gpxxx") == CommandResult::Pass;
    }
    int failed = 0;
    for (const char* query :
         {"#sic,,get,device.info", "#sic,,get,device.expire_date", "#sic,,get,device.cur_sysmode",
          "#sic,,get,device.cur_datalink", "#sic,,get,device.power_free"})
        failed += countOf(sic(query));
    return failed == 0;
}

bool G2Ledmore::StartOutput()
{
    int failed = 0;
    switch (m_level) {
    case Level::None: return true;
    case Level::One: failed += countOf(sic3("#sic,,log,nmea")); break;
    case Level::Two:
        for (const char* log : {"#sic,,log,gga,ontime,1", "#sic,,log,gsa,ontime,1", "#sic,,log,zda,ontime,1"})
            failed += countOf(sic3(log));
        sic("#sic,,log,gst,ontime,1", 0);
        sic("#sic,,log,gst,ontime,1", 0);
        failed += countOf(sic3("#sic,,log,gsv,ontime,5"));
        sic("#sic,,log,bpq,ontime,10", 0);
        sic("#sic,,log,bpq,ontime,10", 0);
        break;
    case Level::Three:
        failed += countOf({sic3("#sic,,log,nmea"), sic3("#sic,,set,gnss.psic.sicaat,onchanged")});
        break;
    case Level::Four:
        failed += countOf({sic3("#sic,,log,nmea"), sic3("#sic,,set,gnss.psic.sicedp,1")});
        sic("#sic,,set,gnss.psic.sicvcv,1", 0);
        break;
    case Level::Five: {
        const QByteArray interval = m_outputRate == kTwoHertz    ? "0.5"
                                    : m_outputRate == kFiveHertz ? "0.2"
                                                                 : "1";
        for (const char* path : {"gga", "gsa", "zda", "gst"})
            failed += countOf(sic3("#sic,,set,gnss.nmea." + QByteArray(path) + ',' + interval));
        sic3("#sic,,set,gnss.psic.sicedp," + interval);
        sic3("#sic,,set,gnss.psic.sicvcv," + interval);
        for (const char* command : {"#sic,,set,gnss.nmea.gsv,5", "#sic,,set,gnss.nmea.bpq,10",
                                    "#sic,,set,gnss.psic.sicaat,onchanged"})
            failed += countOf(sic3(command));
        break;
    }
    }
    return failed == 0;
}

bool G2Ledmore::StopOutput()
{
    switch (m_level) {
    case Level::None: return true;
    case Level::One:
    case Level::Two: sic("#sic,,unlog,all"); break;
    case Level::Three:
        sic("#sic,,unlog,all");
        sic3("#sic,,set,gnss.psic.sicaat,off");
        break;
    case Level::Four:
        sic("#sic,,unlog,all");
        sic3("#sic,,set,gnss.psic.sicedp,off");
        sic("#sic,,set,gnss.psic.sicvcv,off", 0);
        break;
    case Level::Five:
        sic("#sic,,set,gnss.nmea.all,off");
        sic3("#sic,,set,gnss.psic.sicaat,off");
        sic3("#sic,,set,gnss.psic.all,off");
        break;
    }
    return true;
}

namespace {
constexpr std::pair<int, const char*> kSystems[] = {{Constellation::Gps, "gps"},
                                                    {Constellation::Glonass, "glonass"},
                                                    {Constellation::Galileo, "galileo"},
                                                    {Constellation::BeiDou, "bds"},
                                                    {Constellation::Sbas, "sbas"}};
} // namespace

bool G2Ledmore::SetConstellations(int mask)
{
    int failed = 0;
    for (const auto& [bit, word] : kSystems) {
        const bool on = mask & bit;
        failed += countOf(
            sic("#sic,,set,gnss.satellite." + QByteArray(on ? "track." : "untrack.") + word + ",all"));
        failed += countOf(
            sic("#sic,,set,gnss.satellite." + QByteArray(on ? "enable." : "disable.") + word + ",all"));
    }
    if (failed != 0)
        return false;
    m_constellations = mask;
    return true;
}

std::optional<int> G2Ledmore::GetConstellations()
{
    m_constellations = 0;
    int failed = 0;
    for (const auto& [bit, word] : kSystems)
        failed += countOf(sic("#sic,,get,gnss.satellite.track." + QByteArray(word)));
    if (failed != 0)
        return std::nullopt;
    return m_constellations;
}

// Logging on the receiver

bool G2Ledmore::GetLoggingStatus(QString& file)
{
    int failed = 0;
    switch (m_level) {
    case Level::None: return true;
    case Level::Two: failed = countOf(sic("#sic,,get,device.record.filename")); break;
    case Level::Five:
        Clock::instance().pause(kRecordSettle);
        failed = countOf({sic("#sic,,get,device.record.point_name"), sic("#sic,,get,device.record.status")});
        break;
    default:
        failed = withVersion2([&] {
            return countOf(
                {sic("#sic,,get,device.record.point_name"), sic("#sic,,get,device.record.status")});
        });
        break;
    }
    std::lock_guard lock(m_nameMutex);
    file = failed == 0 ? m_recordName : QString();
    return failed == 0;
}

bool G2Ledmore::StartRawLogging(const QByteArray& name, int rate, int format)
{
    const QString point = QString::fromUtf8(name);
    if (point.isEmpty() || !IsSafeCommandText(point, u",;*\"|")) {
        setLastError(CLoadStr(Text::LogNameRefused));
        return false;
    }
    if (m_level == Level::None)
        return true;
    const QByteArray interval = intervalText(rate, m_level);
    if (interval.isEmpty())
        return false;
    const QByteArray text = point.toLatin1();
    int failed = 0;
    if (m_level == Level::Two) {
        for (const QByteArray& command :
             {"#sic,,set,device.record.pointname," + text, "#sic,,set,gnss.static.interval," + interval,
              "#sic,,set,gnss.static.ant_height," + number(antennaHeight() * kMillimetres, 0),
              QByteArray("#sic,,set,gnss.static.ant_measurement,1"),
              QByteArray("#sic,,set,device.record.status,on")})
            failed += countOf(sic(command));
    } else {
        failed = withVersion2([&] {
            int steps = 0;
            if (m_level == Level::Five)
                steps += countOf(sic("#sic,,set,device.record.auto_rec,off"));
            steps += countOf(sic("#sic,,set,device.record.file_name," + text));
            steps += countOf(sic("#sic,,set,device.record.point_name," + text));
            if (m_level == Level::Five) {
                constexpr std::pair<int, const char*> kTypes[] = {
                    {1, "VMT"}, {2, "RINEX2.10"}, {4, "RINEX3.02"}};
                for (const auto& [type, fileType] : kTypes)
                    if (type == format)
                        steps += countOf(sic("#sic,,set,device.record.file_type," + QByteArray(fileType)));
            }
            steps += countOf(sic("#sic,,set,device.record.interval," + interval));
            steps += countOf(sic("#sic,,set,device.record.rtk_record,on"));
            steps += countOf(sic("#sic,,set,device.record.start_record"));
            return steps;
        });
    }
    if (failed == 0) {
        std::lock_guard lock(m_nameMutex);
        m_recordName = point;
    }
    return failed == 0;
}

bool G2Ledmore::StopRawLogging()
{
    int failed = 0;
    switch (m_level) {
    case Level::None: return true;
    case Level::Two: failed = countOf(sic("#sic,,set,device.record.status,off")); break;
    case Level::Five:
        for (const char* command :
             {"#sic,,set,device.record.stop_record", "#sic,,set,device.record.auto_rec,off",
              "#sic,,set,device.record.rtk_record,off"})
            failed += countOf(sic(command));
        break;
    default:
        failed = withVersion2([&] {
            return countOf(
                {sic("#sic,,set,device.record.stop_record"), sic("#sic,,set,device.record.rtk_record,off")});
        });
    }
    return failed == 0;
}

// Correction links and the base

bool G2Ledmore::setRoverMode()
{
    if (m_level == Level::None) {
        waitLinkSwitch();
        return true;
    }
    const bool five = m_level == Level::Five;
    m_systemMode = 0;
    const CommandResult asked = sic3(five ? "#sic,,get,device.cur_sysmode" : "#sic,,get,device.sys_mode");
    if (m_systemMode == 1)
        return asked == CommandResult::Pass;
    const CommandResult set =
        sic(five ? "#sic,,set,device.cur_sysmode,rover" : "#sic,,set,device.sys_mode,rover");
    waitLinkSwitch();
    return countOf({asked, set}) == 0;
}

bool G2Ledmore::SetRoverInputFormat(int)
{
    return setRoverMode();
}

bool G2Ledmore::startBaseCommands(const G2DataPosGeod& position)
{
    const QByteArray format = baseFormat(settings().correctionFormat);
    StopOutput();
    int failed = 0;
    const bool five = m_level == Level::Five;
    m_systemMode = 0;
    failed += countOf(sic3(five ? "#sic,,get,device.cur_sysmode" : "#sic,,get,device.sys_mode"));
    if (m_systemMode != 2) {
        failed += countOf(sic(five ? "#sic,,set,device.cur_sysmode,base" : "#sic,,set,device.sys_mode,base"));
        waitLinkSwitch();
    }
    if (five) {
        sic("#sic,,set,gnss.base.stop_base");
        failed += countOf(sic("#sic,,set,gnss.base.difftype," + format));
        Clock::instance().pause(kPositionSettle);
        failed += countOf(sic("#sic,,set,gnss.base.start_base"));
    } else {
        sic("#sic,,set,device.stopbase");
        failed += countOf(sic("#sic,,set,gnss.base,single|rtk|" + format + "|1|10.000|22|20.000|"));
        Clock::instance().pause(kBaseSettle);
        // The receiver takes the antenna's position: latitude, longitude, height.
        failed +=
            countOf(sic("#sic,,set,device.startbase," + number(position.latitude, 10) + '|' +
                        number(position.longitude, 10) + '|' + number(position.height + antennaHeight(), 4)));
    }
    StartOutput();
    return failed == 0;
}

bool G2Ledmore::startLink(LinkOperation operation)
{
    const G2ReceiverSettings& s = settings();
    int failed = 0;
    if (operation == LinkOperation::Base && m_level == Level::Five) {
        Clock::instance().pause(kPositionSettle);
        const G2DataPosGeod& p = *m_basePosition;
        failed += countOf(sic("#sic,,set,gnss.base.start_position," + number(p.latitude, 10) + '|' +
                              number(p.longitude, 10) + '|' + number(p.height + antennaHeight(), 4)));
    }
    switch (s.correctionMode) {
    case CorrectionLink::None: break;
    case CorrectionLink::ExternalDevice:
        failed += countOf(sic3("#sic,,set,device.cur_datalink,ext"));
        waitLinkSwitch();
        break;
    case CorrectionLink::Radio:
        failed += countOf(sic3("#sic,,set,device.cur_datalink,uhf"));
        waitLinkSwitch();
        if (operation == LinkOperation::ReadRadio)
            failed += readRadio();
        else if (operation == LinkOperation::ProgramRadio)
            failed += programRadio();
        break;
    case CorrectionLink::Modem:
        m_sourceTable.DeleteAllAndRemoveAll();
        if (m_level != Level::None && !startModem())
            return false;
        break;
    case CorrectionLink::Internet: {
        // Some receivers take forwarded corrections over the controller's own link only.
        COMSetting output = s.correctionOutput;
        m_correctionOutput.Close();
        if (output.Port != 0 && !isOneOf(s.model, kOwnLinkModels)) {
            failed += countOf(sic3("#sic,,set,device.cur_datalink,ext"));
            waitLinkSwitch();
            output.Baud = kCorrectionBaud;
            if (m_correctionOutput.Open(output) != CGPSSerial::OpenResult::Done) {
                setLastError(CLoadStr(Text::LedmoreCorrectionPortBusy).arg(output.Port));
                return false;
            }
        } else {
            failed += countOf(sic3(m_level == Level::Five ? "#sic,,set,device.cur_datalink,bluetooth"
                                                          : "#sic,,set,device.cur_datalink,blue"));
            waitLinkSwitch();
        }
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink() ? 0 : 1;
        break;
    }
    default: break;
    }
    if (failed != 0)
        return false;
    if (s.correctionMode != CorrectionLink::None) {
        if (operation == LinkOperation::Rover && !SetRoverInputFormat(s.correctionFormat))
            return false;
        if (operation == LinkOperation::Base && !startBaseCommands(*m_basePosition))
            return false;
    }
    return true;
}

bool G2Ledmore::WriteCorrections(QByteArrayView bytes)
{
    if (m_correctionOutput.IsOpen())
        return m_correctionOutput.Write(bytes.toByteArray());
    return G2Base::WriteCorrections(bytes);
}

bool G2Ledmore::HasRadioSettings() const
{
    return settings().correctionMode == CorrectionLink::Radio && m_level != Level::Four;
}

int G2Ledmore::readRadio()
{
    m_radioConfig.Reset();
    if (settings().model == kChannelNumberModel) {
        for (int channel = 1; channel <= kRadioChannels; ++channel)
            m_radioConfig.AddChannel(channel, QString::number(channel), 0.0, false);
        return countOf(sic3("#sic,,get,radio.cur_channel"));
    }
    int failed = 0;
    switch (m_level) {
    case Level::One:
    case Level::Two:
    case Level::Three:
        failed += countOf(sic("#sic,,get,radio.info.model"));
        failed += countOf(sic3("#sic,,get,radio.frequency"));
        if (m_radioKind == kRadioXdl || m_radioKind == kRadioHxi)
            failed += countOf(sic("#sic,,get,radio.protocol"));
        failed += countOf(sic3("#sic,,get,radio.cur_channel"));
        break;
    case Level::Five:
        for (const char* key :
             {"#sic,,get,uhf.info.model", "#sic,,get,uhf.frequency", "#sic,,get,uhf.cur_channel",
              "#sic,,get,uhf.available_protocol", "#sic,,get,uhf.protocol", "#sic,,get,uhf.power"})
            failed += countOf(sic(key));
        break;
    default: break;
    }
    return failed;
}

int G2Ledmore::programRadio()
{
    const G2DataRadioConfig& r = m_radioConfig;
    const auto frequencies = [&] {
        QByteArrayList items;
        for (int channel = 1; channel <= kRadioChannels; ++channel) {
            const auto found = std::ranges::find_if(
                r.channels, [&](const G2DataRadioConfig::Channel& c) { return c.number == channel; });
            items << number(found == r.channels.end() ? 0.0 : found->frequency * 1e-6, 3);
        }
        return items.join('|');
    };
    int failed = 0;
    if (m_level == Level::Five) {
        if (!r.channels.empty()) {
            failed += countOf(sic("#sic,,set,uhf.cur_channel," + QByteArray::number(r.GetSelectedChannel())));
            failed += countOf(sic("#sic,,set,uhf.frequency," + frequencies(), kFrequencyTimeout));
        }
        if (!r.protocols.empty()) {
            const int protocol = r.protocols.GetSelected();
            if (protocol == 0 || protocol == 1)
                failed += countOf(sic(protocol == 0 ? "#sic,,set,uhf.protocol,ledmore"
                                                    : "#sic,,set,uhf.protocol,trimtalk"));
            else
                ++failed;
        }
        if (!r.powers.empty()) {
            const int level = r.powers.GetSelected();
            if (level < 0 || level >= int(std::size(kUhfPowerWords)))
                return failed + 1;
            failed += countOf(sic("#sic,,set,uhf.power," + QByteArray(kUhfPowerWords[level])));
        }
        return failed;
    }
    if (m_level == Level::Four)
        return 0;
    failed += countOf(sic("#sic,,set,radio.cur_channel," + QByteArray::number(r.GetSelectedChannel())));
    if (m_radioKind == kRadioXdl || m_radioKind == kRadioHxi) {
        const int protocol = r.protocols.GetSelected();
        if (protocol >= 0 && protocol < int(std::size(kProtocolWords)))
            failed += countOf(sic("#sic,,set,radio.protocol," + QByteArray(kProtocolWords[protocol])));
        else
            ++failed;
        failed += countOf(sic("#sic,,set,radio.frequency," + frequencies(), kFrequencyTimeout));
    }
    return failed;
}

namespace {

/// A modem or caster value that may stand in the receiver's "|"-separated lists.
bool isSafeValue(const QString& value)
{
    return IsSafeCommandText(value, u",;*\"|");
}

} // namespace

QByteArray G2Ledmore::allParameters(const QString& mountpoint)
{
    const G2ReceiverSettings& s = settings();
    const auto& ntrip = s.profile.NTRIP;
    const QString values[] = {ntrip.IPAddress, mountpoint,   ntrip.Username,  ntrip.Password,
                              s.modem.apn,     s.modem.user, s.modem.password};
    // The caster login is "user:password": a user with a colon would move the password.
    if (!std::ranges::all_of(values, isSafeValue) || ntrip.Username.text().contains(u':')) {
        setLastError(CLoadStr(Text::LedmoreUnsafeText));
        return {};
    }
    const QByteArrayList fields = {"V36",
                                   "V36",
                                   "0",
                                   "0",
                                   "MODEGPRS",
                                   "MODENTRIP",
                                   ntrip.IPAddress.bytes(),
                                   QByteArray::number(ntrip.Port),
                                   mountpoint.toUtf8(),
                                   ntrip.Username.bytes() + ':' + ntrip.Password.bytes(),
                                   s.modem.apn.toUtf8(),
                                   s.modem.user.toUtf8(),
                                   s.modem.password.toUtf8(),
                                   {},
                                   {},
                                   "OFF",
                                   {},
                                   kAllParametersTail};
    return "#sic,,set,network.allpara," + fields.join('|');
}

QByteArray G2Ledmore::workParameters(const QString& mountpoint)
{
    const auto& ntrip = settings().profile.NTRIP;
    const QString values[] = {ntrip.IPAddress, ntrip.Username, ntrip.Password, mountpoint};
    if (!std::ranges::all_of(values, isSafeValue)) {
        setLastError(CLoadStr(Text::LedmoreUnsafeText));
        return {};
    }
    return "#sic,,set,transportation.ntrip.workpara,NTRIP|" + ntrip.IPAddress.bytes() + '|' +
           QByteArray::number(ntrip.Port) + '|' + ntrip.Username.bytes() + '|' + ntrip.Password.bytes() +
           '|' + mountpoint.toUtf8();
}

bool G2Ledmore::startModem()
{
    const G2ReceiverSettings& s = settings();
    for (const QString& secret : {s.modem.password, s.profile.NTRIP.Password.text()})
        if (!secret.isEmpty()) {
            // The receiver may echo a value in upper case: both forms stay out of the trace.
            port().addSecret(secret.toUtf8());
            port().addSecret(secret.toUpper().toUtf8());
        }
    if (m_level != Level::Five) {
        const QByteArray parameters = allParameters({});
        if (parameters.isEmpty())
            return false;
        const bool up = sic(parameters) == CommandResult::Pass &&
                        sic("#sic,,set,device.cur_datalink,network", kModemTimeout) == CommandResult::Pass;
        if (!up)
            setLastError(CLoadStr(Text::LedmoreNoSignal));
        return up;
    }
    const QByteArray work = workParameters({});
    if (work.isEmpty() || !isSafeValue(s.modem.apn) || !isSafeValue(s.modem.user) ||
        !isSafeValue(s.modem.password)) {
        setLastError(CLoadStr(Text::LedmoreUnsafeText));
        return false;
    }
    StopOutput();
    int failed = countOf(sic("#sic,,set,device.cur_datalink,cellular_net", kModemTimeout));
    failed += countOf(sic("#sic,,set,network.cellular_net.enable,on"));
    if (failed == 0) {
        if (sic("#sic,,get,network.cellular_net.sim_status", kSimTimeout, kSimAttempts, kSimPause) ==
            CommandResult::Pass) {
            // The receiver takes a blank for an empty login.
            const auto orBlank = [](const QString& text) {
                return text.isEmpty() ? QByteArray(" ") : text.toUtf8();
            };
            failed += countOf(sic("#sic,,set,network.cellular_net.apn," + s.modem.apn.toUtf8()));
            failed += countOf(sic("#sic,,set,network.cellular_net.apn_user," + orBlank(s.modem.user)));
            failed +=
                countOf(sic("#sic,,set,network.cellular_net.apn_password," + orBlank(s.modem.password)));
            failed += countOf(sic(work));
            failed += countOf(sic3("#sic,,set,transportation.ntrip.stop_connect"));
        } else {
            setLastError(CLoadStr(Text::LedmoreNoSim));
            ++failed;
        }
    }
    StartOutput();
    return failed == 0;
}

bool G2Ledmore::StartRoverLink(LinkOperation operation)
{
    // The base start hands the base's position over in the settings.
    if (operation == LinkOperation::Base && settings().reference)
        m_basePosition = *settings().reference;
    if (operation == LinkOperation::Base && !m_basePosition)
        return false;
    if (!startLink(operation))
        return false;
    m_linkActive = true;
    return true;
}

bool G2Ledmore::StartBase(const G2DataPosGeod& position, const QString&)
{
    m_basePosition = position;
    if (!startLink(LinkOperation::Base))
        return false;
    m_linkActive = true;
    m_baseStarted = true;
    return true;
}

bool G2Ledmore::StopLink()
{
    m_linkActive = false;
    const bool five = m_level == Level::Five;
    if (settings().rover) {
        if (five)
            sic("#sic,,set,network.cellular_net.enable,off");
        else
            sic3("#sic,,set,network.close");
    } else if (five) {
        sic("#sic,,set,gnss.base.stop_base");
        sic3("#sic,,set,transportation.ntrip.stop_connect");
        sic("#sic,,set,network.cellular_net.enable,off");
    } else {
        sic("#sic,,set,device.stopbase");
    }
    stopCorrectionLinks();
    m_correctionOutput.Close();
    return true;
}

bool G2Ledmore::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    if (m_sourceTable.GetCount() > 0)
        return true;
    StopOutput();
    int failed = 0;
    if (m_level == Level::Five) {
        failed += countOf(sic3("#sic,,set,transportation.ntrip.start_connect"));
        if (sic("#sic,,get,transportation.ntrip.sourcetable", kTableTimeout, 2, kTablePause) !=
            CommandResult::Pass)
            failed += countOf(
                sic("#sic,,get,transportation.ntrip.sourcetable_encode", kTableTimeout, 2, kTablePause));
        failed += countOf(sic3("#sic,,set,transportation.ntrip.stop_connect"));
    } else {
        const int listed = countOf(
            {sic("#sic,,get,network.sourcetable", kOldTableTimeout), sic3("#sic,,set,network.close")});
        // Some firmware stops in the middle of the table: what came is still a choice.
        if (listed != 0 && m_sourceTable.GetCount() > 0)
            setLastError(CLoadStr(Text::LedmorePartialTable));
        else
            failed += listed;
    }
    StartOutput();
    return failed == 0;
}

bool G2Ledmore::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    const int mode = settings().correctionMode;
    if (mode == CorrectionLink::Internet) {
        const bool connected = connectInternetMountpoint(mountpoint, sendPosition);
        return connected && SetRoverInputFormat(format);
    }
    if (mode != CorrectionLink::Modem)
        return true;
    const bool five = m_level == Level::Five;
    if (mountpoint.isEmpty())
        return sic3(five ? "#sic,,set,transportation.ntrip.stop_connect" : "#sic,,set,network.close") ==
               CommandResult::Pass;
    if (five) {
        const QByteArray work = workParameters(mountpoint);
        if (work.isEmpty())
            return false;
        int failed = countOf(sic3("#sic,,set,transportation.ntrip.stop_connect"));
        Clock::instance().pause(kPositionSettle);
        failed += countOf(sic(work));
        failed += countOf(sic3("#sic,,set,transportation.ntrip.start_connect"));
        return failed == 0;
    }
    const QByteArray parameters = allParameters(mountpoint);
    if (parameters.isEmpty())
        return false;
    const int failed = countOf({sic(parameters), sic("#sic,,set,network.init", kInitTimeout)});
    return failed == 0;
}

int G2Ledmore::GetCapabilities()
{
    return settings().rover ? kCapabilities : 0;
}

bool G2Ledmore::HasTiltSensor()
{
    return settings().rover && isOneOf(settings().model, kTiltModels);
}

bool G2Ledmore::HasElectronicBubble()
{
    return isOneOf(settings().model, kTiltModels);
}

bool G2Ledmore::QueryMemory()
{
    switch (m_level) {
    case Level::Two: return sic("#sic,,get,disk.info.freememory") == CommandResult::Pass;
    case Level::Five:
        return countOf({sic("#sic,,get,disk.info.freememory"), sic("#sic,,get,disk.info.totalmemory")}) == 0;
    case Level::One:
    case Level::Three:
    case Level::Four:
        return withVersion2([&] {
                   return countOf(
                       {sic("#sic,,get,disk.info.free_memory"), sic("#sic,,get,disk.info.total_memory")});
               }) == 0;
    default: return true;
    }
}

bool G2Ledmore::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray&)
{
    if (mark != OccupationMark::Start)
        return true;
    const QString point = QString::fromUtf8(name);
    if (!IsSafeCommandText(point, u",;*\"|")) {
        setLastError(CLoadStr(Text::LogNameRefused));
        return false;
    }
    // The epochs the occupation takes at the logging rate: observations times epochs per second.
    constexpr std::pair<int, double> kPerSecond[] = {{4, 5.0},     {8, 2.0},     {16, 1.0},
                                                     {32, 0.5},    {64, 0.2},    {128, 0.1},
                                                     {256, 0.067}, {512, 0.033}, {1024, 0.017}};
    const structProfileG2& profile = settings().profile;
    double perSecond = 1.0;
    for (const auto& [bit, rate] : kPerSecond)
        if (profile.RawLogging.Rate == bit)
            perSecond = rate;
    const auto& tolerance =
        profile.Tolerances.Modes[size_t(std::clamp(profile.Tolerances.Selected_Tolerance, 0, 2))];
    const int epochs = int(tolerance.Observations * perSecond);
    return sic("#sic,,set,device.record.mark," + point.toUtf8() + '|' +
               number(antennaHeight() * kMillimetres, 0) + '|' + QByteArray::number(epochs) + "|start") ==
           CommandResult::Pass;
}

bool G2Ledmore::StartLevelCalibration()
{
    const bool started = HasElectronicBubble() && sic("#sic,,set,sensor.acc") == CommandResult::Pass;
    m_levelCalibrating = started;
    return started;
}

bool G2Ledmore::StartCompassCalibration()
{
    const bool started = HasElectronicBubble() && sic("#sic,,set,sensor.mag") == CommandResult::Pass;
    m_compassCalibrating = started;
    return started;
}

G2Base::CalibrationProgress G2Ledmore::GetLevelCalibrationProgress()
{
    return {.running = m_levelCalibrating, .percent = m_calibrationProgress, .failed = false};
}

G2Base::CalibrationProgress G2Ledmore::GetCompassCalibrationProgress()
{
    return {.running = m_compassCalibrating, .percent = m_calibrationProgress, .failed = false};
}

bool G2Ledmore::SpecialModeOn()
{
    // Only a receiver that took the command compensates: until then its GGA still gives the positions.
    const bool on = sic("#sic,,set,sensor.qtc,on") == CommandResult::Pass;
    m_tiltCompensation = on;
    return on;
}

bool G2Ledmore::SpecialModeOff()
{
    m_tiltCompensation = false;
    return sic("#sic,,set,sensor.qtc,off") == CommandResult::Pass;
}

// The parser

bool G2Ledmore::ParseMessage(const QByteArray& message, CommandResult& result)
{
    const QByteArray line = message.trimmed();
    const QByteArray pending = pendingCommand().trimmed();
    if (!pending.isEmpty())
        if (const std::optional<CommandResult> answered = answer(pending, line)) {
            result = *answered;
            return true;
        }
    if (line.startsWith("$PSIC,") || line.startsWith("$PTNL,")) {
        parseProprietary(line);
    } else if (line.startsWith('$')) {
        if (const auto sentence = NmeaSentence::parse(line))
            parseNmea(*sentence);
    }
    return false;
}

std::optional<CommandResult> G2Ledmore::answer(QByteArrayView pending, QByteArrayView line)
{
    if (const std::optional<Verdict> verdict = answerLink(pending, line))
        return *verdict;
    const QByteArray value = valueOf(line);
    const auto valued = [&] { return value.isEmpty() ? CommandResult::Fail : CommandResult::Pass; };
    G2DataHardware& h = m_hardware;
    if (pending.contains("#sic,,log,gpxxx") && line.startsWith("$GPXXX")) {
        constexpr int kFields[] = {2, 4, 9, 10, 7};
        for (int i = 0; i < int(std::size(kFields)); ++i)
            h.information[size_t(i)] = QString::fromLatin1(GetField(line, kFields[i]).value_or(QByteArray()));
        return CommandResult::Pass;
    }
    if ((pending.contains("#sic,,get,device.sys_mode") || pending.contains("#sic,,get,device.cur_sysmode")) &&
        (line.contains("@SIC,,GET,DEVICE.SYSMODE,OK,") || line.contains("@SIC,,GET,DEVICE.SYS_MODE,OK,") ||
         line.contains("@SIC,,GET,DEVICE.CUR_SYSMODE,OK,"))) {
        m_systemMode = systemModeOf(value);
        if (pending.contains("cur_sysmode"))
            h.information[3] = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.cur_datalink") &&
        line.contains("@SIC,,GET,DEVICE.CUR_DATALINK,OK,")) {
        h.information[4] = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.info") && line.startsWith("@SIC,,GET,DEVICE.INFO,OK,")) {
        QByteArray items = line.toByteArray();
        items.replace('|', ',');
        h.information[0] = QString::fromLatin1(GetField(items, 7).value_or(QByteArray()));
        const auto firmware = GetField(items, 15);
        h.information[2] = QString::fromLatin1(firmware.value_or(QByteArray()));
        return firmware ? CommandResult::Pass : CommandResult::Fail;
    }
    if (pending.contains("#sic,,get,device.expire_date") &&
        line.startsWith("@SIC,,GET,DEVICE.EXPIRE_DATE,OK,")) {
        h.information[1] = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.power_free") && line.contains("@SIC,,GET,DEVICE.POWER_FREE,")) {
        bool isNumber = false;
        const int percent = value.toInt(&isNumber);
        if (!line.contains(",OK,") || !isNumber)
            return CommandResult::Fail;
        h.power[0] = u"%1%"_s.arg(percent);
        return CommandResult::Pass;
    }
    if (pending.contains("#sic,,get,gnss.satellite.track.") &&
        line.contains("@SIC,,GET,GNSS.SATELLITE.TRACK.")) {
        int bit = 0;
        if (line.contains("GPS"))
            bit = Constellation::Gps;
        else if (line.contains("GLONASS"))
            bit = Constellation::Glonass;
        else if (line.contains("GALILEO"))
            bit = Constellation::Galileo;
        else if (line.contains("BDS"))
            bit = Constellation::BeiDou;
        else if (line.contains("SBAS"))
            bit = Constellation::Sbas;
        if (bit == 0)
            return CommandResult::Fail;
        if (!value.isEmpty())
            m_constellations |= bit;
        return CommandResult::Pass;
    }
    const bool nameReply = (pending.contains("#sic,,get,device.record.filename") &&
                            line.contains("@SIC,,GET,DEVICE.RECORD.FILENAME,OK,")) ||
                           (pending.contains("#sic,,get,device.record.point_name") &&
                            line.contains("@SIC,,GET,DEVICE.RECORD.POINT_NAME,OK,"));
    if (nameReply) {
        std::lock_guard lock(m_nameMutex);
        m_recordName = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.record.status") &&
        line.contains("@SIC,,GET,DEVICE.RECORD.STATUS")) {
        if (value.isEmpty())
            return CommandResult::Fail;
        bool isNumber = false;
        const int status = value.toInt(&isNumber);
        std::lock_guard lock(m_nameMutex);
        if (oldLevel()) {
            if (value != "RECORDING")
                m_recordName.clear();
            return CommandResult::Pass;
        }
        if (!isNumber)
            return CommandResult::Fail;
        if (status == 0)
            m_recordName.clear();
        return CommandResult::Pass;
    }
    if (acknowledgesSet(pending, line))
        return ack(line);
    return std::nullopt;
}

auto G2Ledmore::answerLink(QByteArrayView pending, QByteArrayView line) -> std::optional<Verdict>
{
    const auto has = [&](QByteArrayView command, QByteArrayView reply) {
        return pending.contains(command) && line.contains(reply);
    };
    const bool init = pending.contains("#sic,,set,network.init");
    const bool oldTable = pending.contains("#sic,,get,network.sourcetable");
    if ((init || oldTable) && line.contains("CONNECT IS DOWN! 2"))
        return Verdict(CommandResult::Fail);
    if (has("#sic,,set,device.cur_datalink,network", "@SIC,,GET,NETWORK.CSQ,OK,")) {
        // The modem reports its signal until it has one: 99 is none yet.
        bool isNumber = false;
        const int quality = valueOf(line).toInt(&isNumber);
        return isNumber && quality != kNoSignal ? Verdict(CommandResult::Pass) : Verdict();
    }
    const QByteArray value = valueOf(line);
    if (has("#sic,,get,disk.info.freememory", "@SIC,,GET,DISK.INFO.FREEMEMORY,OK,") ||
        has("#sic,,get,disk.info.free_memory", "@SIC,,GET,DISK.INFO.FREE_MEMORY,OK,"))
        return memoryFigure(value, true);
    if (has("#sic,,get,disk.info.totalmemory", "@SIC,,GET,DISK.INFO.TOTALMEMORY,OK,") ||
        has("#sic,,get,disk.info.total_memory", "@SIC,,GET,DISK.INFO.TOTAL_MEMORY,OK,"))
        return memoryFigure(value, false);
    if (has("#sic,,get,radio.info.model", "@SIC,,GET,RADIO.INFO.MODEL,OK,"))
        return radioModel(value, false);
    if (has("#sic,,get,uhf.info.model", "@SIC,,GET,UHF.INFO.MODEL,OK,"))
        return radioModel(value, true);
    G2DataRadioConfig& r = m_radioConfig;
    if (has("#sic,,get,radio.protocol", "@SIC,,GET,RADIO.PROTOCOL,OK,")) {
        r.protocols.RemoveAll();
        constexpr const char* kNames[] = {"Ledmore",   "TRIMTALK 450S", "TT450 (HW)",
                                          "TRIMMARK3", "TRIMTALKll",    "SATEL"};
        const int offered = isOneOf(settings().model, kTwoProtocolModels) ? 2 : int(std::size(kNames));
        for (int i = 0; i < offered; ++i)
            r.protocols.Add(i, QString::fromLatin1(kNames[i]));
        constexpr std::pair<const char*, int> kWords[] = {
            {"LEDMORE", 0}, {"TRIMTALK", 1}, {"SATEL", 5}, {"TT450", 2}, {"TRIMMARK3", 3}, {"TRIMMARKLL", 4}};
        for (const auto& [word, protocol] : kWords)
            if (value == word) {
                r.protocols.selected = protocol;
                return Verdict(CommandResult::Pass);
            }
        return Verdict(CommandResult::Fail);
    }
    if (has("#sic,,get,radio.cur_channel", "@SIC,,GET,RADIO.CUR_CHANNEL,OK,") ||
        has("#sic,,get,uhf.cur_channel", "@SIC,,GET,UHF.CUR_CHANNEL,OK,")) {
        bool isNumber = false;
        const int channel = value.toInt(&isNumber);
        if (!isNumber)
            return Verdict(CommandResult::Fail);
        r.selectedChannel = channel;
        return Verdict(CommandResult::Pass);
    }
    if (has("#sic,,get,radio.frequency", "@SIC,,GET,RADIO.FREQUENCY,OK,") ||
        has("#sic,,get,uhf.frequency", "@SIC,,GET,UHF.FREQUENCY,OK,"))
        return radioChannels(line);
    if (has("#sic,,get,uhf.available_protocol", "@SIC,,GET,UHF.AVAILABLE_PROTOCOL,OK,")) {
        r.protocols.RemoveAll();
        if (line.contains("LEDMORE"))
            r.protocols.Add(0, u"LEDMORE"_s);
        if (line.contains("TRIMTALK"))
            r.protocols.Add(1, u"TRIMTALK"_s);
        return Verdict(CommandResult::Pass);
    }
    if (has("#sic,,get,uhf.protocol", "@SIC,,GET,UHF.PROTOCOL,OK,")) {
        if (value != "LEDMORE" && value != "TRIMTALK")
            return Verdict(CommandResult::Fail);
        r.protocols.selected = value == "LEDMORE" ? 0 : 1;
        return Verdict(CommandResult::Pass);
    }
    if (has("#sic,,get,uhf.power", "@SIC,,GET,UHF.POWER,OK,")) {
        r.powers.RemoveAll();
        r.powers.Add(0, u"Low"_s);
        r.powers.Add(1, u"Middle"_s);
        r.powers.Add(2, u"High"_s);
        const int level = value == "LOW" ? 0 : value == "MIDDLE" ? 1 : value == "HIGH" ? 2 : -1;
        if (level < 0)
            return Verdict(CommandResult::Fail);
        r.powers.Select(level);
        return Verdict(CommandResult::Pass);
    }
    if (init)
        return line.contains("@SIC,,GET,NETWORK.STATUS,OK,SUCCESS.DATASTREAM") ? Verdict(CommandResult::Pass)
                                                                               : Verdict();
    if (pending.contains("#sic,,set,network.allpara,"))
        return line.contains("@SIC,,SET,NETWORK.ALLPARA,") ? Verdict(ack(line)) : Verdict();
    if (oldTable)
        return sourceTableLine(line);
    if (pending.contains(",network.cellular_net.") && line.contains(",NETWORK.CELLULAR_NET.")) {
        if (line.contains(".SIM_STATUS") && line.contains(",OK"))
            return Verdict(value == "1" ? CommandResult::Pass : CommandResult::Fail);
        return Verdict(ack(line));
    }
    if (has("#sic,,get,transportation.ntrip.sourcetable_encode",
            "@SIC,,GET,TRANSPORTATION.NTRIP.SOURCETABLE_ENCODE,OK,")) {
        // Only the names: "RTCM3|CMR|...".
        m_sourceTable.DeleteAllAndRemoveAll();
        for (const QByteArray& name : value.split('|'))
            if (!name.isEmpty()) {
                G2DataNTRIPMountpoint entry;
                entry.mountpoint = QString::fromLatin1(name);
                m_sourceTable.Add(entry);
            }
        return Verdict(CommandResult::Pass);
    }
    if (pending.contains("#sic,,get,transportation.ntrip.sourcetable") &&
        !pending.contains("sourcetable_encode"))
        return sourceTableLine(line);
    return std::nullopt;
}

CommandResult G2Ledmore::memoryFigure(QByteArrayView value, bool free)
{
    bool isNumber = false;
    const qulonglong figure = value.toULongLong(&isNumber);
    // The receiver counts in kilobytes of 1024 bytes; the list keeps them as it gets them, times 1024.
    const std::optional<qint64> stored =
        isNumber && figure <= qulonglong(std::numeric_limits<qint64>::max() / kBytesPerKilobyte)
            ? std::optional(qint64(figure) * kBytesPerKilobyte)
            : std::nullopt;
    (free ? m_fileList.freeKb : m_fileList.totalKb) = stored;
    return stored ? CommandResult::Pass : CommandResult::Fail;
}

auto G2Ledmore::sourceTableLine(QByteArrayView line) -> Verdict
{
    if (line.contains("NO CARRIER"))
        return CommandResult::Fail;
    if (const qsizetype at = line.indexOf("STR;"); at >= 0) {
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(line.sliced(at).toByteArray()))
            m_sourceTable.Add(*entry);
        return std::nullopt;
    }
    if (line.contains("ENDSOURCETABLE"))
        return CommandResult::Pass;
    return std::nullopt;
}

auto G2Ledmore::radioModel(QByteArrayView value, bool uhf) -> Verdict
{
    m_radioKind = 0;
    if (value.isEmpty())
        return CommandResult::Fail;
    m_radioConfig.SetModel(u"Model"_s, QString::fromLatin1(value));
    int kind = 0;
    if (value.contains("LEDMORE"))
        kind = kRadioLedmore;
    else if (value.contains("XDL"))
        kind = kRadioXdl;
    else if (value.contains(uhf ? "HARXON" : "HXI"))
        kind = kRadioHxi;
    else if (value.contains("RMX400"))
        kind = kRadioRmx;
    m_radioKind = kind;
    if (kind >= kRadioXdl)
        m_numberLabels = true;
    return kind == 0 ? CommandResult::Fail : CommandResult::Pass;
}

auto G2Ledmore::radioChannels(QByteArrayView line) -> Verdict
{
    // The checksum after "*" is no frequency.
    QByteArray fields = line.toByteArray();
    if (const qsizetype star = fields.lastIndexOf('*'); star >= 0)
        fields.truncate(star);
    fields.replace('|', ',');
    G2DataRadioConfig& r = m_radioConfig;
    r.channels.clear();
    for (int channel = 1; channel <= kRadioChannels; ++channel) {
        const auto mhz = GetFieldDouble(fields, kValueField + channel - 1);
        if (!mhz) {
            r.channels.clear();
            setLastError(CLoadStr(Text::LedmoreBadFrequencies));
            return CommandResult::Fail;
        }
        const QString label =
            m_numberLabels ? QString::number(channel) : u"%1 - %2 MHz"_s.arg(channel).arg(*mhz, 0, 'f', 3);
        r.AddChannel(channel, label, *mhz * 1e6, false);
    }
    return CommandResult::Pass;
}

void G2Ledmore::parseNmea(const NmeaSentence& s)
{
    const QByteArray type = s.type();
    if (type == "GGA" && !m_tiltCompensation && s.fieldCount() == kGgaFields)
        parseGga(s);
    else if (type == "GST")
        m_working.position.hasDeviations = m_nmea.gst(s, m_working);
    else if (type == "ZDA")
        m_nmea.zda(s);
}

struct G2Ledmore::Proprietary {
    QByteArray address;
    QList<QByteArray> fields; ///< after the address

    [[nodiscard]] QByteArrayView field(int number) const
    {
        return number >= 1 && number <= fields.size() ? QByteArrayView(fields[number - 1]) : QByteArrayView();
    }
    [[nodiscard]] int fieldCount() const { return int(fields.size()); }
    [[nodiscard]] std::optional<double> number(int n) const
    {
        bool ok = false;
        const double value = field(n).toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    [[nodiscard]] std::optional<int> integer(int n) const
    {
        bool ok = false;
        const int value = field(n).toInt(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
};

void G2Ledmore::parseProprietary(QByteArrayView line)
{
    // A sentence whose checksum fails is dropped whole.
    if (!VerifyChecksum(line))
        return;
    // The fields end at the "*" of the sum; a line that passed a check of another form has none.
    const qsizetype star = line.lastIndexOf('*');
    if (star < 1)
        return;
    const QList<QByteArray> parts = line.sliced(1, star - 1).toByteArray().split(',');
    const Proprietary s{parts.front(), parts.mid(1)};
    if (s.address == "PSIC")
        parseSic(s);
    else if (s.address == "PTNL" && s.field(1) == "BPQ" && s.fieldCount() == kBaseFields)
        parseBasePosition(s);
}

void G2Ledmore::parseSic(const Proprietary& s)
{
    G2DataPosition& p = m_working.position;
    const auto clear = [&] {
        p.baseline = {};
        p.covariance = {};
    };
    if (s.field(1) == "QTC") {
        if (m_tiltCompensation && s.fieldCount() == kQtcFields)
            parseCompensated(s);
        return;
    }
    if (s.field(1) == "AAT") {
        parseAttitude(s);
        return;
    }
    if (s.field(1) == "EDP") {
        const auto x = s.number(5), y = s.number(6), z = s.number(7);
        if (s.integer(4) == 1 && x && y && z) {
            p.baseline = {*x, *y, *z};
            m_working.correction.SetBaseline(*x, *y, *z);
        } else {
            clear();
        }
    } else if (s.field(1) == "VCV") {
        // xx, xy, xz, yy, yz, zz of the matrix kept by rows; the lower three stay as they were.
        constexpr size_t kCells[] = {0, 1, 2, 4, 5, 8};
        std::array<std::optional<double>, 6> values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = s.number(int(i) + 4);
        if (s.integer(2) == 1 && std::ranges::all_of(values, [](const auto& v) { return v.has_value(); })) {
            for (size_t i = 0; i < values.size(); ++i)
                p.covariance[kCells[i]] = *values[i];
        } else {
            clear();
        }
    }
}

void G2Ledmore::parseCompensated(const Proprietary& s)
{
    // The receiver's position of the pole tip: its height is the ground mark's already.
    G2DataPosition& p = m_working.position;
    if (const QDateTime time = ParseNmeaDateTimeChecked(m_nmea.dateText(), s.field(2)); time.isValid())
        p.SetTime(time, TimeBase::Utc);
    const auto latitude = ParseNmeaLatLon(s.field(3), s.field(4));
    const auto longitude = ParseNmeaLatLon(s.field(5), s.field(6));
    const auto height = s.number(9);
    if (!latitude || !longitude || !height) {
        m_working.SetNoSolution();
        UpdateData(true);
        return;
    }
    p.geodetic.latitude = *latitude;
    p.geodetic.longitude = *longitude;
    const std::optional<int> quality = s.integer(7);
    p.solution = quality == 1                   ? Solution::Autonomous
                 : quality == 2                 ? Solution::Dgps
                 : quality == 3 || quality == 4 ? Solution::RtkFixed
                 : quality == 5                 ? Solution::RtkFloat
                 : quality == 9                 ? Solution::Sbas
                                                : Solution::None;
    if (const auto used = s.integer(8))
        p.satellites = *used;
    keepReducedHeight(p, *height, antennaHeight());
    m_working.correction.age = s.number(10);
    m_working.correction.stationId = QString::fromLatin1(s.field(11).toByteArray());
    UpdateData(true);
}

void G2Ledmore::parseAttitude(const Proprietary& s)
{
    const auto status = s.integer(2), progress = s.integer(14);
    const auto heading = s.number(5), first = s.number(6), second = s.number(7);
    if (!status || !s.integer(13) || !progress || !s.integer(15) || !s.number(3) || !s.number(4) ||
        !heading || !first || !second)
        return;
    const auto& bubble = settings().profile.ElectronicBubble;
    GnssTiltReading& tilt = m_working.position.tilt;
    if (bubble.Enable) {
        tilt.tiltX = *first;
        tilt.tiltY = -*second;
        tilt.tiltValid = true;
        constexpr double kDegrees = 180.0 / 3.14159265358979323846;
        const double lean =
            std::atan(std::hypot(std::tan(tilt.tiltX / kDegrees), std::tan(tilt.tiltY / kDegrees))) *
            kDegrees;
        tilt.warning = bubble.TiltReject && lean > bubble.TiltRejectValue;
        tilt.warningText =
            tilt.warning ? CLoadStr(Text::LedmoreTiltOverLimit).arg(bubble.TiltRejectValue) : QString();
    } else {
        tilt.tiltX = tilt.tiltY = 0.0;
        tilt.tiltValid = tilt.warning = false;
    }
    // The sensor's heading is turned to the pole's by the model's mounting.
    const double turn = settings().model == kHalfTurnModel ? 180.0 : 270.0;
    tilt.heading = std::fmod(*heading + turn, 360.0);
    tilt.headingValid = true;
    m_calibrationProgress = int(*progress);
    if (*progress >= 100) {
        m_calibrationProgress = 0;
        m_levelCalibrating = m_compassCalibrating = false;
    }
    UpdateData(false, true);
}

void G2Ledmore::parseBasePosition(const Proprietary& s)
{
    // "$PTNL,BPQ": the base's position, its height as "EHT" and a number.
    const auto latitude = ParseNmeaLatLon(s.field(4), s.field(5));
    const auto longitude = ParseNmeaLatLon(s.field(6), s.field(7));
    G2DataCorrection& c = m_working.correction;
    if (latitude && longitude) {
        c.reference.latitude = *latitude;
        c.reference.longitude = *longitude;
    }
    const QByteArrayView height = s.field(8);
    if (height.startsWith("EHT")) {
        bool isNumber = false;
        const double metres = height.sliced(3).toDouble(&isNumber);
        if (isNumber)
            c.reference.height = metres;
    }
    const G2DataPosition& p = m_working.position;
    const Ecef base = GeodeticToGeocentric({c.reference.latitude, c.reference.longitude, c.reference.height});
    const Ecef rover = GeodeticToGeocentric({p.geodetic.latitude, p.geodetic.longitude, p.geodetic.height});
    c.SetBaseline(rover.x - base.x, rover.y - base.y, rover.z - base.z);
    UpdateData(false);
}

void G2Ledmore::parseGga(const NmeaSentence& s)
{
    m_nmea.gga(s, m_working, antennaHeight());
    // PENDING(gnss/data): the pole-tip correction of a tilt-sensor model from the attitude sentence's tilt
    // and heading while the receiver does not compensate; the position record has no such step yet, so the
    // epoch keeps the antenna's position with the tilt reading beside it.
    UpdateData(true);
}
