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
    else if (type == "GSV" && m_satellites.gsv(*sentence, m_working))
        UpdateData(false, true);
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
    m_unconfirmedSolution.reset();
    m_satellitesFromGsa = false;
    m_gsaUsed = 0;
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
    // Nothing of the epoch showed a satellite in use: no fix after all.
    if (m_unconfirmedSolution) {
        m_unconfirmedSolution.reset();
        m_working.SetNoSolution();
    }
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
    // many: that is no fix either, unless a GSA of the same epoch lists the satellites of a 2D or 3D fix.
    m_unconfirmedSolution.reset();
    m_satellitesFromGsa = false;
    if (!latitude || !longitude || !altitude || !time.isValid()) {
        m_working.SetNoSolution();
    } else {
        p.solution = solutionOfQuality(quality);
        if (p.satellites <= 0 && p.solution != Solution::None) {
            // The epoch's GSAs give the count, those before the GGA or those still to come.
            p.satellites = m_gsaUsed;
            m_satellitesFromGsa = m_gsaUsed > 0;
            if (!m_satellitesFromGsa) {
                m_unconfirmedSolution = p.solution;
                p.solution = Solution::None;
            }
        }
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

void G2Nmea::parseGsa(const NmeaSentence& s)
{
    m_satellites.gsa(s, m_working);
    constexpr int kNoFix = 1;
    if (s.integer(2).value_or(kNoFix) <= kNoFix)
        return;
    for (int field = 3; field <= 14; ++field)
        m_gsaUsed += s.integer(field) ? 1 : 0;
    G2DataPosition& p = m_working.position;
    if (m_unconfirmedSolution && m_gsaUsed > 0) {
        p.solution = *m_unconfirmedSolution;
        m_unconfirmedSolution.reset();
        m_satellitesFromGsa = true;
    }
    if (m_satellitesFromGsa)
        p.satellites = m_gsaUsed;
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
