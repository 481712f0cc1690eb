#include "gnss/drivers/G2Nmea.h"

#include "gnss/internet/G2Internet.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

namespace {

constexpr double kKnotsToMetresPerSecond = 1852.0 / 3600.0;
constexpr double kKmhToMetresPerSecond = 1.0 / 3.6;
constexpr int kHalfDay = 12 * 3600 * 1000;
constexpr int kDay = 2 * kHalfDay;
/// The port the receiver streams on: port index 0 of the model row.
constexpr int kDataPortBit = 2;

/// The time of day hhmmss[.sss] in milliseconds; nothing for a text that is not one.
std::optional<int> msecsOfDay(QByteArrayView time)
{
    const QDateTime on = nmeaTimeOnDay(Clock::instance().nowUtc().date(), time);
    return on.isValid() ? std::optional(on.time().msecsSinceStartOfDay()) : std::nullopt;
}

int solutionOfQuality(int quality)
{
    switch (quality) {
    case 1: return Solution::Autonomous;
    case 2: return Solution::Dgps;
    case 3: return Solution::Autonomous;
    case 4: return Solution::RtkFixed;
    case 5: return Solution::RtkFloat;
    case 7: return Solution::Manual;
    case 9: return Solution::Sbas;
    default: return Solution::None; // 0 invalid, 6 dead reckoning, 8 simulation
    }
}

int constellationOfTalker(QByteArrayView talker)
{
    if (talker == "GP")
        return Constellation::Gps;
    if (talker == "GL")
        return Constellation::Glonass;
    if (talker == "GA")
        return Constellation::Galileo;
    if (talker == "GB" || talker == "BD")
        return Constellation::BeiDou;
    if (talker == "GQ" || talker == "QZ")
        return Constellation::Qzss;
    return Constellation::Unknown;
}

/// NMEA 4.1 system ids of GSA and GSV.
int constellationOfSystemId(int id)
{
    switch (id) {
    case 1: return Constellation::Gps;
    case 2: return Constellation::Glonass;
    case 3: return Constellation::Galileo;
    case 4: return Constellation::BeiDou;
    case 5: return Constellation::Qzss;
    default: return Constellation::Unknown;
    }
}

/// The constellation and PRN of a satellite number under a talker. GPS, GLONASS and combined talkers use the
/// NMEA numbering (GLONASS from 65, SBAS from 33); the others number within their own system.
std::pair<int, int> satelliteIdentity(int talkerSystem, int number)
{
    if (talkerSystem != Constellation::Gps && talkerSystem != Constellation::Glonass &&
        talkerSystem != Constellation::Unknown)
        return {talkerSystem, number};
    int system = Constellation::Unknown;
    int prn = number;
    G2DataSatelliteList::assignSystem(number, system, prn);
    return {system, prn};
}

} // namespace

bool G2Nmea::Open()
{
    port().SetMessageMode(kFraming);
    port().SetTerminators(kTerminators);
    m_heard = false;
    return Clock::instance().waitUntil([this] { return bool(m_heard); }, kListenTime);
}

bool G2Nmea::SetOutputMode(int rateCode)
{
    return SharedSetOutputMode(rateCode);
}

bool G2Nmea::GetSourceTable()
{
    return SharedGetSourceTable();
}

bool G2Nmea::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    settings().internet.mountpoint = mountpoint;
    settings().internet.sendPosition = sendPosition;
    settings().correctionFormat = format;
    StopLink();
    return StartRoverLink(LinkOperation::Rover);
}

bool G2Nmea::StartRoverLink(LinkOperation operation)
{
    if (operation != LinkOperation::Rover)
        return false;
    bool started = false;
    switch (settings().correctionMode) {
    case CorrectionLink::Internet: started = startInternetLink(); break;
    case CorrectionLink::Relay: started = startRelay(); break;
    case CorrectionLink::None: return true;
    default: return false; // the other links need commands that a plain NMEA receiver has not got
    }
    m_linkActive = started;
    return started;
}

bool G2Nmea::StopLink()
{
    stopCorrectionLinks();
    m_linkActive = false;
    return true;
}

bool G2Nmea::ParseMessage(const QByteArray& message, CommandResult&)
{
    const auto sentence = NmeaSentence::parse(message);
    if (!sentence)
        return false;
    m_heard = true;
    const QByteArray type = sentence->type();
    const bool timed = type == "GGA" || type == "GST" || type == "ZDA" || type == "RMC" || type == "GNS";
    if (timed && !sentence->field(1).isEmpty() && sentence->field(1) != m_epochTime) {
        if (m_pending)
            m_epochEnd = m_lastKey;
        publishPending();
        startEpoch(sentence->field(1).toByteArray());
    }
    if (type == "GGA")
        parseGga(*sentence);
    else if (type == "GST")
        parseGst(*sentence);
    else if (type == "ZDA")
        parseZda(*sentence);
    else if (type == "RMC")
        parseRmc(*sentence);
    else if (type == "VTG")
        parseVtg(*sentence);
    else if (type == "GSA")
        parseGsa(*sentence);
    else if (type == "GSV")
        parseGsv(*sentence);
    const QByteArray address = sentence->talker() + type;
    const int count = ++m_seen[address];
    if (count == 1)
        noteSentence(type);
    m_lastKey = address + '#' + QByteArray::number(count);
    if (m_lastKey == m_epochEnd)
        publishPending();
    return false;
}

void G2Nmea::StreamInterrupted()
{
    m_pending = false;
    m_epochTime.clear();
    m_lastKey.clear();
    m_seen.clear();
}

void G2Nmea::noteSentence(QByteArrayView type)
{
    const auto* kind =
        std::ranges::find_if(NmeaOutput::kNames, [&](const char* name) { return type == name; });
    const std::optional<int> at = msecsOfDay(m_epochTime);
    if (kind == NmeaOutput::kNames.end() || !at)
        return;
    const QMutexLocker lock(&m_heardLock);
    Heard& heard = m_heardSentences[size_t(kind - NmeaOutput::kNames.begin())];
    if (heard.lastEpoch && *at != *heard.lastEpoch) {
        int interval = *at - *heard.lastEpoch;
        // Past midnight.
        if (interval < 0)
            interval += kDay;
        heard.interval = std::chrono::milliseconds(interval);
    }
    heard.lastEpoch = *at;
}

bool G2Nmea::GetNMEAOutput(NmeaOutput& output)
{
    if (!m_heard)
        return false;
    output = {};
    output.port = kDataPortBit;
    const QMutexLocker lock(&m_heardLock);
    for (size_t i = 0; i < m_heardSentences.size(); ++i)
        if (const auto& interval = m_heardSentences[i].interval)
            output.rates[i] = nearestNmeaRate(*interval);
    return true;
}

void G2Nmea::startEpoch(const QByteArray& time)
{
    m_epochTime = time;
    m_seen.clear();
    G2DataPosition& p = m_working.position;
    p.hasDeviations = false;
    p.grid.reset();
    p.speed.reset();
    p.course.reset();
}

QDate G2Nmea::dateOf(QByteArrayView time)
{
    const std::optional<int> at = msecsOfDay(time);
    if (!at)
        return m_date.isValid() ? m_date : Clock::instance().nowUtc().date();
    if (!m_date.isValid() || !m_dateAt) {
        // Until the receiver tells the date, the day is the one of the three around the clock's that puts
        // the epoch nearest to now.
        const QDateTime now = Clock::instance().nowUtc();
        QDate nearest = now.date();
        for (const int day : {-1, 1}) {
            const QDate other = now.date().addDays(day);
            const auto offset = [&](QDate date) {
                return std::abs(now.msecsTo(QDateTime(date, QTime::fromMSecsSinceStartOfDay(*at), Qt::UTC)));
            };
            if (offset(other) < offset(nearest))
                nearest = other;
        }
        return nearest;
    }
    // A time of day far below the last one has passed midnight; one far above it lies before a midnight
    // that the date has already passed, as a late sentence of the old day.
    if (*at < *m_dateAt - kHalfDay) {
        m_date = m_date.addDays(1);
        m_dateAt = at;
        return m_date;
    }
    if (*at > *m_dateAt + kHalfDay)
        return m_date.addDays(-1);
    m_dateAt = at;
    return m_date;
}

void G2Nmea::noteDate(QDate date, QByteArrayView time)
{
    m_date = date;
    m_dateAt = msecsOfDay(time);
}

void G2Nmea::publishPending()
{
    if (!m_pending)
        return;
    m_pending = false;
    if (Clock::instance().elapsed() - m_pendingSince <= kEpochLifetime)
        UpdateData(true);
}

void G2Nmea::parseGga(const NmeaSentence& s)
{
    G2DataPosition& p = m_working.position;
    p.antennaHeightApplied.reset();
    p.heightAboveGeoid = false;
    const QDateTime time = nmeaTimeOnDay(dateOf(s.field(1)), s.field(1));
    if (time.isValid())
        p.SetTime(time, TimeBase::Utc);
    const auto latitude = ParseNmeaLatLon(s.field(2), s.field(3));
    const auto longitude = ParseNmeaLatLon(s.field(4), s.field(5));
    const auto altitude = s.number(9);
    // Without the separation the altitude is still above the geoid: taken as 0 it would put the point tens
    // of metres off.
    const auto separation = s.number(11);
    const int quality = s.integer(6).value_or(0);
    p.satellites = s.integer(7).value_or(0);
    // Without every coordinate there is no position: a 0 or a height without the antenna taken off would
    // pass for a real one. Some receivers report a fix while they use no satellite, or do not say how
    // many: that is no fix either.
    if (!latitude || !longitude || !altitude || !time.isValid() || p.satellites <= 0) {
        m_working.SetNoSolution();
    } else {
        p.solution = solutionOfQuality(quality);
        p.geodetic.latitude = *latitude;
        p.geodetic.longitude = *longitude;
        const double antenna = antennaHeight();
        p.geodetic.height = *altitude + separation.value_or(0.0) - antenna;
        p.heightAboveGeoid = !separation;
        p.antennaHeightApplied = antenna;
        p.antennaHeightKind = AntennaHeightKind::PhaseCentre;
    }
    if (const auto hdop = s.number(8))
        m_working.satellites.hdop = *hdop;
    G2DataCorrection& c = m_working.correction;
    c.age = s.number(13);
    c.stationId = QString::fromLatin1(s.field(14).toByteArray());

    m_pending = true;
    m_pendingSince = Clock::instance().elapsed();
}

void G2Nmea::parseGst(const NmeaSentence& s)
{
    const auto north = s.number(6);
    const auto east = s.number(7);
    const auto vertical = s.number(8);
    G2DataPosition& p = m_working.position;
    if (north && east && vertical) {
        p.geodetic.stdDevNorth = *north;
        p.geodetic.stdDevEast = *east;
        p.geodetic.stdDevVertical = *vertical;
        p.hasDeviations = true;
    }
}

void G2Nmea::parseZda(const NmeaSentence& s)
{
    const auto day = s.integer(2);
    const auto month = s.integer(3);
    const auto year = s.integer(4);
    if (day && month && year && QDate(*year, *month, *day).isValid())
        noteDate(QDate(*year, *month, *day), s.field(1));
}

void G2Nmea::parseRmc(const NmeaSentence& s)
{
    const QByteArrayView date = s.field(9);
    if (date.size() == 6) {
        const QDateTime at = ParseNmeaDateTime(date, "000000");
        if (at.isValid())
            noteDate(at.date(), s.field(1));
    }
    if (s.field(2) != "A")
        return;
    if (const auto knots = s.number(7))
        m_working.position.speed = *knots * kKnotsToMetresPerSecond;
    if (const auto course = s.number(8))
        m_working.position.course = *course;
}

void G2Nmea::parseVtg(const NmeaSentence& s)
{
    if (const auto course = s.number(1))
        m_working.position.course = *course;
    if (const auto kmh = s.number(7))
        m_working.position.speed = *kmh * kKmhToMetresPerSecond;
}

void G2Nmea::parseGsa(const NmeaSentence& s)
{
    G2DataSatelliteList& list = m_working.satellites;
    int constellation = constellationOfTalker(s.talker());
    if (s.fieldCount() >= 18)
        constellation = constellationOfSystemId(s.integer(18).value_or(0));
    std::vector<std::pair<int, int>> used;
    for (int field = 3; field <= 14; ++field)
        if (const auto number = s.integer(field))
            used.push_back(satelliteIdentity(constellation, *number));
    QList<int> systems;
    if (constellation != Constellation::Unknown)
        systems << constellation;
    for (const auto& [system, prn] : used)
        if (!systems.contains(system))
            systems << system;
    for (const int system : systems)
        list.ClearUsed(system);
    for (const auto& [system, prn] : used)
        list.SetUsed(prn, true, system);
    for (const int system : systems)
        list.noteUsedReport(system, Clock::instance().elapsed());
    if (const auto pdop = s.number(15)) {
        list.pdop = *pdop;
        m_working.position.pdop = *pdop;
    }
    if (const auto hdop = s.number(16))
        list.hdop = *hdop;
    if (const auto vdop = s.number(17))
        list.vdop = *vdop;
    list.satellitesUsed =
        int(std::ranges::count_if(list.satellites(), [](const auto& sat) { return sat.used; }));
}

void G2Nmea::parseGsv(const NmeaSentence& s)
{
    G2DataSatelliteList& list = m_working.satellites;
    const int talkerSystem = constellationOfTalker(s.talker());
    const int message = s.integer(2).value_or(0);
    if (message == 1) {
        m_gsvTotal = s.integer(1).value_or(0);
        list.MarkStale(talkerSystem == Constellation::Unknown ? Constellation::All : talkerSystem);
    }
    // Four satellites to a sentence, each PRN, elevation, azimuth, SNR; NMEA 4.1 adds a signal id.
    for (int first = 4; first + 3 <= s.fieldCount(); first += 4) {
        const auto number = s.integer(first);
        if (!number)
            continue;
        G2DataSatellite satellite;
        std::tie(satellite.constellation, satellite.prn) = satelliteIdentity(talkerSystem, *number);
        satellite.elevation = s.integer(first + 1).value_or(0);
        satellite.azimuth = s.integer(first + 2).value_or(0);
        satellite.snr[0] = s.number(first + 3).value_or(0.0);
        list.Update(satellite);
    }
    if (message == m_gsvTotal && message > 0) {
        list.RemoveStale();
        list.Sort();
        UpdateData(false, true);
    }
}
