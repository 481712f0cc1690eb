/*
 * Turns the receiver's mixed stream of text lines and binary logs into answers to the pending
 * command and into live data. ParseMessage adds new bytes to m_buffer, and parseBuffer cuts out
 * each complete item and passes it to ParseTextLine or ParseBinaryLog. Those two return whether
 * the item answers the command, while storing data is a side effect that can happen with either
 * result. Position, satellite and baseline data collect in m_working, and values that the command
 * functions read back are kept under m_fieldsMutex. An incomplete item stays in the buffer until
 * more bytes come.
 */
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/comnav/G2ComNav.h"
#include "gnss/drivers/comnav/texts.h"
#include "platform/base/TextCatalogue.h"

#include <algorithm>

#include <cmath>

namespace {

constexpr quint16 kSourceTableId = 318;
constexpr quint16 kSatelliteStatusId = 911;

constexpr char kCr = '\r';
constexpr uchar kFirstBinary = 0xAA;
constexpr uchar kFirstPrintable = 0x20, kLastPrintable = 0x7E;

bool printable(uchar byte)
{
    return byte >= kFirstPrintable && byte <= kLastPrintable;
}

/// Commands that the receiver's "OK!" answers: those beginning with one of these.
constexpr QByteArrayView kAnsweredPrefixes[] = {"unlogall ",
                                                "undulation ",
                                                "rtkdynamics ",
                                                "rtksource ",
                                                "rtkobsmode ",
                                                "set static ",
                                                "set pvtfreq ",
                                                "set rtkfreq ",
                                                "fix ",
                                                "dgpstxid ",
                                                "com com",
                                                "interfacemode ",
                                                "set datalink radio ",
                                                "set datalink gprs ",
                                                "set datalink gsm",
                                                "saveconfig",
                                                "log comconfiga",
                                                "log loglista",
                                                "tst connect ",
                                                "tst setgprs ",
                                                "tst setcorsmp ",
                                                "tst setcors disconn"};
/// ... or holding one of these.
constexpr QByteArrayView kAnsweredParts[] = {"ecutoff", "rtkelevmask", "lockoutsystem "};

// "OK!" does not name its command, so the pending text decides whether it counts. A log command
// qualifies when it is periodic, as "log com1 rtcm1005b ontime 5" is. "log versiona" does not,
// because its own data line is the answer. A new command that the receiver confirms with "OK!"
// must be covered here, or its confirmation is ignored.
bool answeredByOk(QByteArrayView pending)
{
    return std::ranges::any_of(kAnsweredPrefixes, [&](QByteArrayView p) { return pending.startsWith(p); }) ||
           std::ranges::any_of(kAnsweredParts, [&](QByteArrayView p) { return pending.contains(p); }) ||
           (pending.startsWith("log ") && pending.contains(" ontime"));
}

// A missing field gives an empty string, and quotes are removed wherever they stand in the field.
QString unquoted(QByteArrayView line, int field)
{
    return QString::fromLatin1(G2Base::GetField(line, field).value_or(QByteArray())).remove(u'"');
}

} // namespace

// Returns true, with result set to Pass, once the pending command has been answered. Otherwise
// result is left untouched; a failure is never reported from here. The line ends are cut from a
// copy of the command, so the comparisons see its bare text.
bool G2ComNav::ParseMessage(const QByteArray& message, CommandResult& result)
{
    m_buffer.append(message);
    QByteArray pending = pendingCommand();
    while (pending.endsWith('\n') || pending.endsWith(kCr))
        pending.chop(1);
    if (!parseBuffer(pending))
        return false;
    result = CommandResult::Pass;
    return true;
}

// Works through the buffer until it is empty or starts with an incomplete item. It does not stop
// at an answer, because position logs may follow in the same read. Each handler is called before
// "|| answered", so an earlier answer cannot make the loop skip one.
bool G2ComNav::parseBuffer(QByteArrayView pending)
{
    bool answered = false;
    while (m_buffer.size() > 0) {
        const QByteArrayView bytes = m_buffer.view();
        const auto first = uchar(bytes.front());
        if (printable(first)) {
            QByteArray line;
            qsizetype at = 0;
            // Copies the line without its padding, while at counts the raw bytes to consume. The
            // carriage return is tested before the padding, so a radio reply, in which any other
            // unprintable byte is skipped, still finds its end. A zero byte inside "#VERSIONA" is
            // left out and the name is still recognised.
            for (; at < bytes.size(); ++at) {
                const auto byte = uchar(bytes[at]);
                if (printable(byte)) {
                    line += char(byte);
                    continue;
                }
                if (byte == uchar(kCr))
                    break;
                // The receiver pads its own logs and the radio's replies with bytes that are not text.
                const bool padding =
                    (line.startsWith('#') && (byte == 0 || byte == 0xFF)) ||
                    (line.size() >= 4 && line.startsWith("$$S") && (line[3] == 'W' || line[3] == 'R'));
                if (!padding)
                    break;
            }
            // No line the receiver sends is this long: text without its end is dropped, or each further
            // read would scan it all again.
            if (at == bytes.size() && at < kLongestTextLine)
                break; // the rest of the line is still to come
            // This has to be read before consume, since bytes is a view of the buffer. Text cut
            // off by some other byte is dropped, and the loop goes on at that byte, which may be
            // the start of a binary log.
            const bool ended = at < bytes.size() && bytes[at] == kCr;
            m_buffer.consume(at);
            if (ended)
                answered = ParseTextLine(line, pending) || answered;
            continue;
        }
        // Carriage returns and line feeds left behind by text lines end up here, as do stray bytes
        // that cannot start a log.
        if (first < kFirstBinary) {
            m_buffer.consume(1);
            continue;
        }
        // Zero means that the header is not complete enough to tell the size, and a negative value
        // that it cannot be a log. In the first case, or when the body is still short, the loop
        // waits for more bytes.
        const qsizetype size = NovAtel::logSize(bytes);
        if (size == 0 || (size > 0 && bytes.size() < size))
            break;
        const auto log = size > 0 ? NovAtel::parse(bytes) : std::nullopt;
        if (!log) {
            // An impossible header or a wrong CRC: look for the next log from the byte after this start.
            m_buffer.consume(1);
            continue;
        }
        answered = ParseBinaryLog(log->id, log->week, log->milliseconds, log->body, pending) || answered;
        m_buffer.consume(size);
    }
    return answered;
}

// Returns whether the line completes the pending command. Lines that only bring data, such as port
// settings, the log list and baselines, are stored and return false; for the two listings it is
// "OK!" that completes the command. Most branches also look at the pending command, so text that
// nobody asked for does not finish an unrelated one.
bool G2ComNav::ParseTextLine(QByteArrayView line, QByteArrayView pending)
{
    // A source table request also starts with "tst setcors ", and accepting "OK!" for it would end
    // the wait before the table has arrived. That is why the login is confirmed this way only
    // while m_netServer is set.
    if (line.startsWith("OK!"))
        return answeredByOk(pending) || (m_netServer && pending.startsWith("tst setcors "));
    if (line.startsWith("Modified Cpu Frequency"))
        return pending.startsWith("set cpufreq ");
    if (GetField(line, 1) == "#VERSIONA") {
        if (!pending.startsWith("log versiona"))
            return false;
        parseVersion(line);
        return true;
    }
    // The bars become commas so that GetFieldLong can split the line. Fields count from 1, so
    // "COM1|19200|" has its speed in field 2 and stores 8192. A missing or unlisted speed stores
    // 2048.
    if (pending.startsWith("log comconfiga") && line.startsWith("COM1|")) {
        QByteArray fields = line.toByteArray();
        fields.replace('|', ',');
        static constexpr std::pair<long, int> kBauds[] = {
            {4800, 512}, {19200, 8192}, {38400, 16384}, {57600, 262144}, {115200, 131072}};
        const long baud = GetFieldLong(fields, 2).value_or(0);
        const auto* row = std::ranges::find_if(kBauds, [&](const auto& r) { return r.first == baud; });
        const QMutexLocker lock(&m_fieldsMutex);
        m_nmeaBaud = row == std::end(kBauds) ? 2048 : row->second;
        return false;
    }
    if (pending.startsWith("log loglista") && line.startsWith("COM1,")) {
        static constexpr std::pair<QByteArrayView, NmeaOutput::Sentence> kMessages[] = {
            {"GPZDA", NmeaOutput::ZDA}, {"GPGGA", NmeaOutput::GGA}, {"GPGSA", NmeaOutput::GSA},
            {"GPGSV", NmeaOutput::GSV}, {"GPVTG", NmeaOutput::VTG}, {"GPGLL", NmeaOutput::GLL},
            {"GPRMC", NmeaOutput::RMC}, {"GPGST", NmeaOutput::GST}};
        const QByteArray message = GetField(line, 2).value_or(QByteArray());
        const std::optional<double> period = GetFieldDouble(line, 5);
        const QMutexLocker lock(&m_fieldsMutex);
        if (const auto* row =
                std::ranges::find_if(kMessages, [&](const auto& r) { return r.first == message; });
            row != std::end(kMessages)) {
            // The limit keeps the conversion to milliseconds within an int: just under 1e6 seconds
            // gives about 1e9. A period of 0.2 becomes 200 ms, and a missing or absurd one stores
            // a rate of 0.
            const bool sensible = period && std::isfinite(*period) && std::fabs(*period) < 1e6;
            m_nmeaRates[size_t(row->second)] =
                sensible ? MillisecondsToRate(int(std::lround(*period * 1000))) : 0;
        }
        // Any binary log on the port counts, including messages outside the table above.
        // SetRoverInputFormat lowers the flag before it asks for the list.
        if (GetField(line, 3) == "BINARY")
            m_com1BinaryLog = true;
        return false;
    }
    if (GetField(line, 1) == "$GPNTR") {
        // A baseline that the line damaged is not taken.
        if (VerifyChecksum(line))
            parseBaseline(line);
        return false;
    }
    // The two radio replies are paired with their requests: "$$SW" answers the read command
    // "$$0011", and "$$SR" the setup "$$0000". A read reply counts as the answer even if
    // parseRadio could not use it, so readRadio checks the reading itself.
    if (line.startsWith("$$SW") && pending.startsWith("$$0011")) {
        parseRadio(line);
        return true;
    }
    return line.startsWith("$$SR") && pending.startsWith("$$0000");
}

// Takes four texts from field 14 on, the first of which is the serial number. Leading zeros are
// dropped, so "00123" becomes "123", and a serial of zeros alone becomes empty and is not
// reported.
void G2ComNav::parseVersion(QByteArrayView line)
{
    constexpr int kFirstText = 14, kTexts = 4;
    for (int i = 0; i < kTexts; ++i)
        m_hardware.information[size_t(i)] = unquoted(line, kFirstText + i);
    QString serial = m_hardware.information[0];
    while (serial.startsWith(u'0'))
        serial.remove(0, 1);
    {
        // The lock ends before the signal is emitted, since a slot that runs directly may ask for
        // a value behind the same mutex.
        const QMutexLocker lock(&m_fieldsMutex);
        m_serial = serial;
    }
    // The network server knows a base by its serial number.
    if (!settings().rover && !serial.isEmpty())
        emit serverBaseIdReported(serial);
}

// A baseline needs all three components. If one is missing the old length is cleared, so that it
// is not shown as current.
void G2ComNav::parseBaseline(QByteArrayView line)
{
    constexpr int kDxField = 5, kDyField = 6, kDzField = 7;
    const auto dx = GetFieldDouble(line, kDxField);
    const auto dy = GetFieldDouble(line, kDyField);
    const auto dz = GetFieldDouble(line, kDzField);
    if (dx && dy && dz)
        m_working.correction.SetBaseline(*dx, *dy, *dz);
    else
        m_working.correction.baselineLength.reset();
}

// Reads the reply by fixed columns: frequency digits at 4 to 10, protocol at 12 and power at 13.
// "$$SW4501250120" gives 450125000 Hz, TT450S and 500 mW. The displayed values in m_working are
// cleared first, so a line that is too short leaves them empty, and it adds no new m_radioReading.
void G2ComNav::parseRadio(QByteArrayView line)
{
    constexpr qsizetype kFrequencyAt = 4, kFrequencyDigits = 7, kProtocolAt = 12, kPowerAt = 13;
    constexpr double kHundredHertz = 100.0;
    m_working.radio = {};
    if (line.size() <= kPowerAt)
        return;
    bool ok = false;
    // The digits count units of 100 Hz and may be padded with spaces, hence the trim. A blank
    // field fails the conversion and leaves the frequency unset.
    const double frequency =
        line.sliced(kFrequencyAt, kFrequencyDigits).trimmed().toDouble(&ok) * kHundredHertz;
    if (ok)
        m_working.radio.frequency = frequency;
    static constexpr const char* kProtocols[] = {"", "Mac", "TT450S", "Transparent", "Ledmore"};
    constexpr double kPowers[] = {500.0, 1000.0, 2000.0};
    // A character that is not a digit gives a number outside the tables; a space gives -16. The
    // raw numbers are kept in m_radioReading, while the displayed values are set only after the
    // range checks below.
    const int protocol = line[kProtocolAt] - '0';
    const int power = line[kPowerAt] - '0';
    {
        const QMutexLocker lock(&m_fieldsMutex);
        m_radioReading = RadioReading{
            .frequency = ok ? std::optional(frequency) : std::nullopt, .protocol = protocol, .power = power};
    }
    if (protocol >= 0 && protocol < int(std::size(kProtocols)))
        m_working.radio.firstValue = QString::fromLatin1(kProtocols[protocol]);
    if (power >= 0 && power < int(std::size(kPowers)))
        m_working.radio.power = kPowers[power];
    UpdateData(false);
}

// Stores what a log brings; a true result comes only from a source table that was asked for. The
// position log is the one that calls UpdateData, so DOPs, reference station and satellites wait in
// m_working until the next position. A position body that cannot be decoded changes nothing.
bool G2ComNav::ParseBinaryLog(quint16 id, quint16 week, quint32 milliseconds, QByteArrayView body,
                              QByteArrayView pending)
{
    constexpr quint32 kMillisecondsPerSecond = 1000;
    switch (id) {
    case NovAtelRecords::kBestPosId: {
        const auto log = NovAtelRecords::bestPos(body);
        if (!log)
            return false;
        G2DataPosition& p = m_working.position;
        // Whole seconds are passed on: 345600200 ms becomes 345600 s, and the rest is cut off.
        p.SetTime(GpsWeekToDateTime(week, milliseconds / kMillisecondsPerSecond), TimeBase::Gps,
                  settings().leapSeconds);
        // A solution type that the decoder does not know leaves the previous one in place.
        if (log->solution)
            p.solution = *log->solution;
        p.geodetic = log->position;
        p.hasDeviations = true;
        p.satellites = log->satellitesInSolution;
        // Stands after the assignment of geodetic, which would otherwise overwrite a height
        // reduced here. The receiver measures at the antenna, and the reduction brings the height
        // down to the point.
        reduceAntennaHeight(p, log->position.height, antennaHeight());
        m_working.correction.age = log->correctionAge;
        m_working.present = true;
        UpdateData(true);
        return false;
    }
    case NovAtelRecords::kPsrDopId: (void)NovAtelRecords::takeDops(body, m_working); return false;
    case NovAtelRecords::kRefStationId:
        if (const auto station = NovAtelRecords::refStation(body)) {
            m_working.correction.reference = station->position;
            m_working.correction.stationId = station->stationId;
            m_working.correction.format = station->format;
        }
        return false;
    case kSourceTableId:
        parseSourceTable(body);
        // Only the source-table request waits for it.
        return pending.startsWith("tst setcors ");
    case kSatelliteStatusId: parseSatelliteStatus(body); return false;
    default: return false;
    }
}

// Splits the table at carriage returns and strips the line feed that then begins the next line, so
// "STR;" stands first for ParseSTR. Lines that are not stream entries are skipped, and so is text
// after the last carriage return. Entries are added to those already in the table.
void G2ComNav::parseSourceTable(QByteArrayView body)
{
    for (qsizetype start = 0, end = body.indexOf(kCr); end >= 0;
         start = end + 1, end = body.indexOf(kCr, start)) {
        QByteArray line = body.sliced(start, end - start).toByteArray();
        line.replace('\n', QByteArray());
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(line))
            m_sourceTable.Add(*entry);
    }
}

void G2ComNav::parseSatelliteStatus(QByteArrayView body)
{
    constexpr qsizetype kCountAt = 0, kStatusAt = 4, kFlagsAt = 5, kBlocksAt = 6;
    constexpr qsizetype kBlock = 8, kLongerBlock = 4;
    constexpr quint8 kSecondFlag = 2, kThirdFlag = 4;
    const WireReader r(body);
    const auto count = r.u8(kCountAt);
    const auto status = r.u8(kStatusAt);
    const auto flags = r.u8(kFlagsAt);
    if (!count || !status || !flags)
        return;
    // The flags tell how long each satellite's block is: 8 bytes, plus 4 for each of the two bits
    // set. With flags 6 a block has 16 bytes, so the third satellite starts at 6 + 2 * 16 = 38. A
    // wrong length would misread every satellite after the first.
    const qsizetype block =
        kBlock + ((*flags & kSecondFlag) ? kLongerBlock : 0) + ((*flags & kThirdFlag) ? kLongerBlock : 0);
    G2DataSatelliteList& list = m_working.satellites;
    // The list is replaced as a whole, but only after the header could be read, so a log that is
    // too short keeps the previous satellites.
    list.RemoveSystem(Constellation::All);
    for (int i = 0; i < *count; ++i) {
        // A block that reaches past the end of the log becomes an empty view, whose reads fail and
        // end the loop. The satellites read up to there are kept.
        const WireReader b(r.bytes(kBlocksAt + i * block, block).value_or(QByteArrayView()));
        const auto prn = b.u8(0);
        const auto azimuth = b.u16(1);
        const auto elevation = b.u8(3);
        const auto snr = b.u8(5);
        if (!prn || !azimuth || !elevation || !snr)
            break; // the count promised more than the log holds
        constexpr int kLastGps = 32, kFirstGlonass = 38, kLastGlonass = 61, kFirstBeiDou = 141,
                      kLastBeiDou = 177;
        G2DataSatellite satellite{.prn = *prn, .elevation = *elevation, .azimuth = *azimuth};
        satellite.snr[0] = *snr;

        // The receiver's number alone tells the system: 12 is GPS, 40 GLONASS and 150 BeiDou.
        // Numbers in the gaps, such as 35, are still listed, as Unknown. The number itself is not
        // shifted to the system's own count.
        satellite.constellation = *prn >= 1 && *prn <= kLastGps                   ? Constellation::Gps
                                  : *prn >= kFirstGlonass && *prn <= kLastGlonass ? Constellation::Glonass
                                  : *prn >= kFirstBeiDou && *prn <= kLastBeiDou   ? Constellation::BeiDou
                                                                                  : Constellation::Unknown;
        list.Update(satellite);
        // A satellite counts as used when its signal strength is not zero.
        list.SetUsed(satellite.prn, *snr != 0, satellite.constellation);
    }
    constexpr quint8 kSecondPower = 0x80, kFirstPower = 0x40, kLevel = 0x3F;
    constexpr int kPercentScale = 101, kLevels = 64;
    // The low six bits are a level from 0 to 63, and integer division turns 1 into 1, 32 into 50
    // and 63 into 99 percent. Only level 0 gives 0, which is shown as power not present.
    const int percent = ((*status & kLevel) * kPercentScale) / kLevels;
    const QString power = percent == 0 ? CLoadStr(Text::ComNavPowerNotPresent) : u"%1%"_s.arg(percent);
    // One log carries one level, and the top two bits say which supply it belongs to. Status 0x60
    // sets the first supply to 50% and leaves the second with its earlier text.
    if (*status & kSecondPower)
        m_hardware.power[1] = power;
    if (*status & kFirstPower)
        m_hardware.power[0] = power;
}
