/*
 * Sets up and runs the receiver by sending text command lines through sic() and adding up the ones
 * that fail; a count of zero means success. Configure() picks the protocol level from the model
 * number, and the methods after it branch on that level, so it has to run before output, logging
 * or memory commands do anything useful. Levels 1, 3 and 4 are moved to version 2.0 of the
 * protocol and back around the logging and memory commands. The name of the current recording is
 * shared under a mutex, and the calibration and tilt states are atomics.
 */
#include "gnss/drivers/ledmore/G2Ledmore.h"

#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/ledmore/Sic.h"
#include "gnss/drivers/ledmore/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <cmath>

using namespace std::chrono_literals;
using Sic::countOf;
using Sic::isOneOf;
using Sic::number;

namespace {

// The four level tables hold whole model numbers, not bit masks, and levelOf() compares for
// equality. A model that speaks an older command set must be listed here, or it is driven as level
// 5.
constexpr quint32 kLevelOne[] = {0x00030004};
constexpr quint32 kLevelTwo[] = {0x00030008};
constexpr quint32 kLevelThree[] = {0x00030100, 0x80030008, 0x80030080, 0x80040002,
                                   0x80240001, 0x80280001, 0x80100004};
constexpr quint32 kLevelFour[] = {0x00030080, 0x80030010, 0x80040004, 0x80240008};
// This table is independent of the levels: 0x80030008 is also a level 3 model, while 0x00030200 is
// in no level table and so counts as level 5.
constexpr quint32 kTiltModels[] = {0x00030100, 0x00030200, 0x00031000, 0x80030008, 0x80030040, 0x80040002,
                                   0x80040010, 0x80100004, 0x80240001, 0x80240010, 0x80280001};

/// GGA quality 0..9; 6 to 8 give no position.
constexpr QualityTable kQualities = {
    Solution::None,     Solution::Autonomous, Solution::Dgps, Solution::RtkFixed, Solution::RtkFixed,
    Solution::RtkFloat, Solution::None,       Solution::None, Solution::None,     Solution::Sbas};

// The least time between two link or mode switches, kept by waitLinkSwitch().
constexpr auto kLinkSwitchGap = 5000ms;

// Waited at level 5 before the recording state is asked for.
constexpr auto kRecordSettle = 3000ms;

// These are codes of the output rate, not hertz: code 4 stands for five epochs a second and
// selects the interval "0.2" in StartOutput().
constexpr int kTwoHertz = 2;
constexpr int kFiveHertz = 4;
constexpr int kCapabilities = 100;
// Antenna heights are kept in metres and sent in whole millimetres, so 1.8 m goes out as 1800.
constexpr double kMillimetres = 1000.0;

} // namespace

G2Ledmore::G2Ledmore(const G2ReceiverSettings& settings) : G2Base(settings), m_nmea(kQualities)
{
    // Code 1 matches neither of the two fast rates, so output starts at one epoch a second.
    m_outputRate = 1;
    // The gap is counted from construction, so a first link switch made 2 s after it still waits 3
    // s.
    m_lastSwitch = Clock::instance().elapsed();
}

// An unknown model is no error here: it falls through the four tables to level 5.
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

// The rate must be exactly one of the listed bits. Bit 16 gives "1", or "1.0" at level 2; bit 4
// gives "0.2" at any level. A combination such as 4 + 8 = 12 matches nothing and gives an empty
// text, which StartRawLogging() takes as a refusal.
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

// Level 2 is left out because its version is never chosen, and None because nothing has been set
// up yet.
bool G2Ledmore::oldLevel() const
{
    return m_level == Level::One || m_level == Level::Three || m_level == Level::Four;
}

// Returns the number of failed commands, the two version switches included. At levels 2 and 5 the
// work runs without any switch. At the old levels the switch back goes out even when the work
// failed, since the other commands of these levels expect version 1.2.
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
    // A switch made 2000 ms ago leaves 3000 ms to wait; one made 6000 ms ago leaves none.
    const auto since = Clock::instance().elapsed() - m_lastSwitch;
    if (since < kLinkSwitchGap)
        Clock::instance().pause(kLinkSwitchGap - since);
    // The clock is read again after the pause, so that the next gap counts from the end of this
    // wait and not from its start.
    m_lastSwitch = Clock::instance().elapsed();
}

// Connecting and setting up

bool G2Ledmore::Open()
{
    // The framing is set before the first command because the reply to it already has to be cut
    // into lines.
    port().SetMessageMode(FramingMode::PrintableLine);
    port().SetTerminators("\r\n");
    // The level plays no part here, so the query of the lower levels is tried first and the one of
    // level 5 second. One pass is enough to call the receiver open.
    if (sic("#sic,,log,gpxxx") == CommandResult::Pass)
        return true;
    return sic("#sic,,get,device.info") == CommandResult::Pass;
}

bool G2Ledmore::Configure()
{
    const Level level = levelOf(settings().model);
    if (level == Level::Five) {
        // At level 5 a refused version ends the setup with the level left as it was. At the older
        // levels the reply to the version command does not decide anything.
        if (sic("#sic,,set,device.sic_version,sic_2.0") != CommandResult::Pass)
            return false;
        m_supportedConstellations = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                                    Constellation::BeiDou | Constellation::Sbas;
    } else {
        if (level != Level::Two)
            sic("#sic,,set,device.sic_version,sic_1.2");
        m_supportedConstellations = 0;
    }
    // The level has to be set before the calls below, because each of them branches on it.
    m_level = level;
    // Both results are stored first and joined at the end, so a failed information query does not
    // keep the elevation mask from being sent.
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
    // The other levels get the antenna height elsewhere: with the recording settings at level 2,
    // and within the height of the base position.
    if (m_level != Level::Five)
        return true;
    // A base sends 0 because the position it starts with already has the antenna height added;
    // sending the height here too would count it twice.
    const double height = settings().rover ? antennaHeight() * kMillimetres : 0.0;
    sic("#sic,,set,antenna.measurement.height," + number(height, 0));
    sic("#sic,,set,antenna.measurement.method,1");
    return true;
}

bool G2Ledmore::SetElevationMask()
{
    // The mask goes out as a whole number, with halves rounded away from zero: 10.5 becomes 11.
    const QByteArray mask = QByteArray::number(std::lround(settings().elevationMask));
    if (m_level == Level::Three)
        return sic("#sic,,set,gnss.static.cutangle," + mask) == CommandResult::Pass;
    if (m_level == Level::Five)
        return sic("#sic,,set,gnss.cutangle," + mask) == CommandResult::Pass;
    // Levels 1, 2 and 4 have no mask command here, and that counts as success so that Configure()
    // can pass.
    return true;
}

bool G2Ledmore::QueryReceiverInfo()
{
    if (m_level == Level::None)
        return true;
    if (m_level != Level::Five) {
        // Each sic3() makes up to three attempts, so the receiver gets up to six before the query
        // fails.
        if (sic3("#sic,,log,gpxxx") == CommandResult::Pass)
            return true;
        return sic3("#sic,,log,gpxxx") == CommandResult::Pass;
    }
    // Failures are counted instead of ending the loop, so one refused query does not hold back the
    // ones after it.
    int failed = 0;
    for (const char* query :
         {"#sic,,get,device.info", "#sic,,get,device.expire_date", "#sic,,get,device.cur_sysmode",
          "#sic,,get,device.cur_datalink", "#sic,,get,device.power_free"})
        failed += countOf(sic(query));
    return failed == 0;
}

// Only the commands added to the count decide the result. Those sent without it are extras that a
// receiver may refuse and still count as started.
bool G2Ledmore::StartOutput()
{
    int failed = 0;
    switch (m_level) {
    case Level::None: return true;
    case Level::One: failed += countOf(sic3("#sic,,log,nmea")); break;
    case Level::Two:
        for (const char* log : {"#sic,,log,gga,ontime,1", "#sic,,log,gsa,ontime,1", "#sic,,log,zda,ontime,1"})
            failed += countOf(sic3(log));
        // GST goes out twice and neither result counts; the BPQ log below is handled the same way.
        sic("#sic,,log,gst,ontime,1", 0);
        sic("#sic,,log,gst,ontime,1", 0);
        failed += countOf(sic3("#sic,,log,gsv,ontime,5"));
        sic("#sic,,log,bpq,ontime,10", 0);
        sic("#sic,,log,bpq,ontime,10", 0);
        break;
    case Level::Three:
        // A braced list is evaluated from left to right, so the log command goes out before the
        // attitude setting.
        failed += countOf({sic3("#sic,,log,nmea"), sic3("#sic,,set,gnss.psic.sicaat,onchanged")});
        break;
    case Level::Four:
        failed += countOf({sic3("#sic,,log,nmea"), sic3("#sic,,set,gnss.psic.sicedp,1")});
        sic("#sic,,set,gnss.psic.sicvcv,1", 0);
        break;
    case Level::Five: {
        // Code 2 gives "0.5" and code 4 gives "0.2"; any other code falls back to one second.
        const QByteArray interval = m_outputRate == kTwoHertz    ? "0.5"
                                    : m_outputRate == kFiveHertz ? "0.2"
                                                                 : "1";
        for (const char* path : {"gga", "gsa", "zda", "gst"})
            failed += countOf(sic3("#sic,,set,gnss.nmea." + QByteArray(path) + ',' + interval));
        sic3("#sic,,set,gnss.psic.sicedp," + interval);
        sic3("#sic,,set,gnss.psic.sicvcv," + interval);
        // These keep their own pace whatever the output rate: satellites in view every 5 s, BPQ
        // every 10 s, and the attitude when it changes.
        for (const char* command : {"#sic,,set,gnss.nmea.gsv,5", "#sic,,set,gnss.nmea.bpq,10",
                                    "#sic,,set,gnss.psic.sicaat,onchanged"})
            failed += countOf(sic3(command));
        break;
    }
    }
    return failed == 0;
}

// The result is true at each level and the replies are not looked at, so a caller cannot learn
// from it whether the output really stopped.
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
// Both the setting and the reading of constellations walk this table, so a system added here takes
// part in both.
constexpr std::pair<int, const char*> kSystems[] = {{Constellation::Gps, "gps"},
                                                    {Constellation::Glonass, "glonass"},
                                                    {Constellation::Galileo, "galileo"},
                                                    {Constellation::BeiDou, "bds"},
                                                    {Constellation::Sbas, "sbas"}};
} // namespace

// Each system gets two commands, one for tracking and one for use, and a system outside the mask
// is switched off explicitly. With GPS and Galileo in the mask, those two are tracked and enabled,
// and the other three are untracked and disabled: ten commands in all.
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
    // The mask is kept only when all the commands passed; after a failure the previous value
    // stays.
    m_constellations = mask;
    return true;
}

std::optional<int> G2Ledmore::GetConstellations()
{
    // Cleared first so that no system from an earlier reading remains. The loop sets no bits
    // itself: the value returned is what the member holds once the replies are in.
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
        // The default branch takes levels 1, 3 and 4, which need version 2.0 for these two
        // queries.
        failed = withVersion2([&] {
            return countOf(
                {sic("#sic,,get,device.record.point_name"), sic("#sic,,get,device.record.status")});
        });
        break;
    }
    // The lock is taken after the queries, so it is not held while waiting for the receiver. When
    // a query failed, the file name comes back empty.
    std::lock_guard lock(m_nameMutex);
    file = failed == 0 ? m_recordName : QString();
    return failed == 0;
}

bool G2Ledmore::StartRawLogging(const QByteArray& name, int rate, int format)
{
    const QString point = QString::fromUtf8(name);
    // The name becomes part of a comma-separated command line, so separators in it would be read
    // as further fields. A semicolon is refused here as well, which MarkOccupation() lets through.
    if (point.isEmpty() || !IsSafeCommandText(point, u",;*\"|")) {
        setLastError(CLoadStr(Text::LogNameRefused));
        return false;
    }
    if (m_level == Level::None)
        return true;
    // The rate is checked before the first command, so an unknown one leaves the receiver's
    // recording settings as they were.
    const QByteArray interval = intervalText(rate, m_level);
    if (interval.isEmpty())
        return false;
    const QByteArray text = point.toLatin1();
    int failed = 0;
    if (m_level == Level::Two) {
        // The order matters: the last command starts the recording, so name, interval and antenna
        // height have to be in place before it.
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
                // A format other than 1, 2 or 4 sends no file type, and the receiver keeps the one
                // it has.
                for (const auto& [type, fileType] : kTypes)
                    if (type == format)
                        steps += countOf(sic("#sic,,set,device.record.file_type," + QByteArray(fileType)));
            }
            steps += countOf(sic("#sic,,set,device.record.interval," + interval));
            steps += countOf(sic("#sic,,set,device.record.rtk_record,on"));
            // Sent last, after the name, type and interval that the new recording is to use.
            steps += countOf(sic("#sic,,set,device.record.start_record"));
            return steps;
        });
    }
    if (failed == 0) {
        // The name is remembered only for a recording that was started without a failure;
        // GetLoggingStatus() reports it later.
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

int G2Ledmore::GetCapabilities()
{
    return settings().rover ? kCapabilities : 0;
}

// Needs a rover, unlike the electronic bubble below: the same model used as a base has the bubble
// but reports no tilt sensor.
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
    // The path differs by level: "freememory" at levels 2 and 5, "free_memory" within version 2.0
    // at the old levels.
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
    // The receiver is told about the start only; other marks succeed without a command.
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
    // Stays at one epoch a second when the profile's rate is none of the listed bits.
    double perSecond = 1.0;
    for (const auto& [bit, rate] : kPerSecond)
        if (profile.RawLogging.Rate == bit)
            perSecond = rate;
    // The clamp keeps the index within the three modes: a selection of 5 reads mode 2, and -1
    // reads mode 0.
    const auto& tolerance =
        profile.Tolerances.Modes[size_t(std::clamp(profile.Tolerances.Selected_Tolerance, 0, 2))];
    // The fraction is cut off: 60 observations at rate bit 256 give 60 * 0.067 = 4.02, so 4
    // epochs.
    const int epochs = int(tolerance.Observations * perSecond);
    // The four values share one field, split by bars: point P1 at 1.8 m with 36 epochs is sent as
    // "P1|1800|36|start". This is why a bar is refused in the name.
    return sic("#sic,,set,device.record.mark," + point.toUtf8() + '|' +
               number(antennaHeight() * kMillimetres, 0) + '|' + QByteArray::number(epochs) + "|start") ==
           CommandResult::Pass;
}

bool G2Ledmore::StartLevelCalibration()
{
    // Without an electronic bubble no command is sent. The flag follows the result, so a refused
    // start also clears a calibration noted as running before.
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
    // The level and the compass share one percentage, so the figure belongs to whichever of the
    // two is running.
    return {.running = m_levelCalibrating, .percent = m_calibrationProgress};
}

G2Base::CalibrationProgress G2Ledmore::GetCompassCalibrationProgress()
{
    return {.running = m_compassCalibrating, .percent = m_calibrationProgress};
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
    // Cleared before the command goes out and left off even when the receiver refuses, whereas
    // switching on waits for the receiver's consent.
    m_tiltCompensation = false;
    return sic("#sic,,set,sensor.qtc,off") == CommandResult::Pass;
}
