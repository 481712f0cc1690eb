// The parser: key-path replies, the modem's lines, NMEA sentences and the board's binary logs.
#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/hollin/G2Hollin.h"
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

// Fields of the NMEA sentences the receiver sends, after the address.
constexpr int kGgaFields = 14;
constexpr int kGstFields = 8;
constexpr int kZdaFields = 6;
constexpr int kGsaPdopField = 15;
constexpr double kNoDop = 9999.0;

constexpr int kValueField = 5;
constexpr int kRecordErrorField = 5;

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

constexpr int kRadioXdl = 1, kRadioSatel = 2, kRadioTrm = 3;
constexpr int kRadioHigh = 1, kRadioMedium = 2, kRadioLow = 3;
constexpr int kRadioChannels = 8;
constexpr int kLastRadioMode = 12;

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

/// "WRITE FILE SUCCESSFUL": the memory the receiver has for files, in the file list's unit.
constexpr qint64 kFileMemory = 3937768;
constexpr qint64 kTotalMemory = 3859968;
constexpr int kWrittenField = 4;

QString stationFormat(quint32 type)
{
    constexpr const char* kFormats[] = {"None", "RTCMv2", "RTCA", "CMR", "RTCMv3", "Novatel X"};
    return type < std::size(kFormats) ? QString::fromLatin1(kFormats[type]) : u"Unknown"_s;
}

} // namespace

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
