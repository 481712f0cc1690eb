/*
 * Drives the receiver with text commands for opening, set-up, output, NMEA and raw recording. Most
 * operations send their lines through SendLines, whose result is added up as a failure count, so
 * zero means success. Operations that change the NMEA port or recording stop the regular logs
 * first and restart them before returning. Fields filled in by the parser are shared with these
 * operations and read under m_fieldsMutex.
 */
#include "gnss/drivers/comnav/G2ComNav.h"

#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/DollarFrame.h"
#include "gnss/drivers/comnav/ComNavWire.h"

#include <algorithm>

using namespace ComNavWire;

G2ComNav::G2ComNav(const G2ReceiverSettings& settings) : G2Base(settings)
{
    m_supportedConstellations = Constellation::Gps | Constellation::Glonass | Constellation::BeiDou;
    m_constellations = m_supportedConstellations;
    m_outputRate = 1;
}

QByteArray G2ComNav::AppendChecksum(QByteArrayView text)
{
    // The XOR covers every character passed in, a leading "$" included: "AB" gives 0x41 ^ 0x42 =
    // 0x03, hence "AB*03". The quint8 cast below keeps the number from being negative, and the
    // padding keeps it at two digits.
    char check = 0;
    for (const char c : text)
        check = char(check ^ c);
    return text.toByteArray() + '*' + QByteArray::number(quint8(check), 16).toUpper().rightJustified(2, '0');
}

QByteArray G2ComNav::correctionPort() const
{
    // Returns a copy taken under the lock, so the caller's value stays valid when the port changes
    // afterwards.
    const QMutexLocker lock(&m_fieldsMutex);
    return m_correctionPort;
}

void G2ComNav::setCorrectionPort(QByteArrayView port)
{
    const QMutexLocker lock(&m_fieldsMutex);
    m_correctionPort = port.toByteArray();
}

QString G2ComNav::serialNumber() const
{
    const QMutexLocker lock(&m_fieldsMutex);
    return m_serial;
}

bool G2ComNav::Open()
{
    // The framing mode is set before the first command goes out. Only the version request decides
    // the result; the outcome of the unlogall is ignored.
    port().SetMessageMode(FramingMode::Raw);
    (void)SendCommandLine("unlogall thisport", kDefaultTimeoutSeconds);
    return passed(SendCommandLine("log versiona\r\n", kDefaultTimeoutSeconds));
}

bool G2ComNav::Configure()
{
    // The results of these steps are not collected, so true does not mean that the receiver
    // accepted them all.
    SetAntenna();
    SetElevationMask();
    QueryReceiverInfo();
    (void)SendCommandLine("undulation user 0");
    SetConstellations(m_constellations);
    return true;
}

bool G2ComNav::SetElevationMask()
{
    const QByteArray mask = QByteArray::number(int(settings().elevationMask));
    return SendLines(*this, {"ecutoff " + mask + "\r\n", "gloecutoff " + mask + "\r\n",
                             "bd2ecutoff " + mask + "\r\n", "rtkelevmask user " + mask + "\r\n"}) == 0;
}

bool G2ComNav::QueryReceiverInfo()
{
    if (passed(SendCommandLine("log versiona\r\n")))
        return true;
    // Without a version answer the hardware details are cleared, so those of an earlier query are
    // not taken for current.
    m_hardware.Clear();
    return false;
}

bool G2ComNav::QueryBaseInfo()
{
    (void)SendCommandLine("log refstationb ontime 5");
    return true;
}

bool G2ComNav::StartOutput()
{
    QByteArray interval = "1.0";
    int failed = 0;
    // The rate is a code rather than hertz: 2 asks for a log every 0.5 s and 4 for one every 0.2
    // s, five per second. The receiver's own computation rates are set to match before the logs
    // are requested.
    switch (m_outputRate) {
    case 2:
        interval = "0.5";
        failed = SendLines(*this, {"set cpufreq 624", "set pvtfreq 2", "set rtkfreq 2"});
        break;
    case 4:
        interval = "0.2";
        failed = SendLines(*this, {"set cpufreq 624", "set pvtfreq 5", "set rtkfreq 5"});
        break;
    default:
        // An unlisted code is stored back as 1, so the member agrees with what the receiver was
        // told.
        m_outputRate = 1;
        failed = SendLines(*this, {"set cpufreq 416", "set pvtfreq 1", "set rtkfreq 1"});
        break;
    }
    failed += SendLines(*this, {"log bestposb ontime " + interval, "log psrdopb ontime " + interval,
                                "log satmsgb ontime 5", "log refstationb ontime 5", "log gpntr ontime 1"});
    return failed == 0;
}

bool G2ComNav::StopOutput()
{
    return passed(SendCommandLine("unlogall thisport"));
}

bool G2ComNav::SetConstellations(int mask)
{
    // Each system gets an explicit command either way, so clearing a bit locks out a system that
    // was in use before.
    auto command = [&](int bit, QByteArrayView system) {
        return QByteArray((mask & bit) ? "unlockoutsystem " : "lockoutsystem ") + system.toByteArray();
    };
    const int failed =
        SendLines(*this, {command(Constellation::Gps, "gps"), command(Constellation::Glonass, "glonass"),
                          command(Constellation::BeiDou, "bd2")});
    if (failed != 0)
        return false;
    // Stored only when all three commands passed. After a failure the old mask stays, although the
    // receiver may already have taken some of the commands.
    m_constellations = mask;
    return true;
}

namespace {

/// The sentences as the receiver's logs name them, in the order they are set.
constexpr std::pair<NmeaOutput::Sentence, const char*> kNmeaLogs[] = {
    {NmeaOutput::ZDA, "gpzda"}, {NmeaOutput::GGA, "gpgga"}, {NmeaOutput::GSA, "gpgsa"},
    {NmeaOutput::GSV, "gpgsv"}, {NmeaOutput::VTG, "gpvtg"}, {NmeaOutput::GLL, "gpgll"},
    {NmeaOutput::RMC, "gprmc"}, {NmeaOutput::GST, "gpgst"}};

} // namespace

bool G2ComNav::SetNMEAOutput(const NmeaOutput& output)
{
    static constexpr std::pair<int, int> kBauds[] = {{512, 4800},    {2048, 9600},     {8192, 19200},
                                                     {16384, 38400}, {131072, 115200}, {262144, 57600}};
    const auto* baud =
        std::ranges::find_if(kBauds, [&](const auto& row) { return row.first == output.baud; });
    (void)StopOutput();
    // The port's old logs are removed before the new ones are requested, so a sentence whose rate
    // is now 0 does not keep running.
    int failed =
        SendLines(*this, {"com com1 " + QByteArray::number(baud == std::end(kBauds) ? 0 : baud->second),
                          "unlogall com1"});
    for (const auto& [sentence, name] : kNmeaLogs) {
        const int rate = output.rates[size_t(sentence)];
        if (rate == 0)
            continue;
        // The command takes seconds with three decimals: 200 ms is sent as "0.200".
        const QByteArray seconds = QByteArray::number(RateToMilliseconds(rate) * 0.001, 'f', 3);
        failed += SendLines(*this, {"log com1 " + QByteArray(name) + " ontime " + seconds});
    }
    (void)StartOutput();
    return failed == 0;
}

bool G2ComNav::GetNMEAOutput(NmeaOutput& output)
{
    (void)StopOutput();
    {
        // Cleared before the log list is requested, so a sentence missing from the answer reads as
        // rate 0 instead of keeping an earlier value.
        const QMutexLocker lock(&m_fieldsMutex);
        m_nmeaRates = {};
    }
    const int failed = SendLines(*this, {"log comconfiga", "log loglista"});
    (void)StartOutput();
    // Taken again only now: holding the lock while the commands wait would block the parser that
    // fills these fields. The output is filled even when a command failed, so the return value
    // must be checked.
    const QMutexLocker lock(&m_fieldsMutex);
    output = {.port = 4, .baud = m_nmeaBaud, .rates = m_nmeaRates};
    return failed == 0;
}

bool G2ComNav::StartRawLogging(const QByteArray&, int rate, int)
{
    static constexpr struct {
        int rate;
        char code;
    } kIntervals[] = {{1, char(0xFD)}, {2, char(0xFC)}, {4, char(0xFB)}, {8, char(0xFA)},
                      {16, 1},         {32, 2},         {64, 5},         {128, 10}};
    // The lookup comes before any frame is sent; the file and format arguments are not used.
    const auto* interval =
        std::ranges::find_if(kIntervals, [&](const auto& row) { return row.rate == rate; });
    (void)StopOutput();
    // The regular logs are already stopped here, so they have to be restarted before giving up.
    if (interval == std::end(kIntervals)) {
        (void)StartOutput();
        return false;
    }
    const char data[] = {kRecordingOn, interval->code, kFrameEnd};
    // The receiver acknowledges neither frame.
    (void)WritePort(DollarFrame::frame(kRecordingCode, kBoardRouting, QByteArrayView(data, sizeof data)));
    (void)WritePort(DollarFrame::frame(kRecordingCode, kBoardRouting, {}));
    // As the frames bring no answer, success rests on this command alone.
    const bool started = passed(SendCommandLine("set static on"));
    (void)StartOutput();
    return started;
}

bool G2ComNav::StopRawLogging()
{
    return passed(SendCommandLine("set static off"));
}

int G2ComNav::GetCapabilities()
{
    constexpr int kRoverCapabilities = 101;
    // A base reports no capabilities at all.
    return settings().rover ? kRoverCapabilities : 0;
}
