#include "gnss/drivers/common/NmeaEpoch.h"

#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/nmea/NmeaSentence.h"

namespace {

constexpr double kKnotsToMetresPerSecond = 1852.0 / 3600.0;
constexpr double kKmhToMetresPerSecond = 1.0 / 3.6;
constexpr int kYearDigits = 2;

QByteArray twoDigits(int value)
{
    return QByteArray::number(value).rightJustified(kYearDigits, '0');
}

} // namespace

int NmeaEpoch::solutionOf(std::optional<int> quality) const
{
    if (!quality || *quality < 0 || *quality >= int(m_qualities.size()))
        return Solution::None;
    return m_qualities[size_t(*quality)];
}

void NmeaEpoch::gga(const NmeaSentence& s, G2Data& data, double antennaHeight) const
{
    G2DataPosition& p = data.position;
    if (const QDateTime time = ParseNmeaDateTimeChecked(m_date, s.field(1)); time.isValid())
        p.SetTime(time, TimeBase::Utc);
    const auto latitude = ParseNmeaLatLon(s.field(2), s.field(3));
    const auto longitude = ParseNmeaLatLon(s.field(4), s.field(5));
    if (latitude && longitude) {
        p.geodetic.latitude = *latitude;
        p.geodetic.longitude = *longitude;
    }
    p.solution = solutionOf(s.integer(6));
    if (const auto used = s.integer(7))
        p.satellites = *used;
    if (const auto hdop = s.number(8))
        data.satellites.hdop = *hdop;
    if (const auto altitude = s.number(9))
        reduceAntennaHeight(p, *altitude + s.number(11).value_or(0.0), antennaHeight);
    if (!latitude || !longitude)
        p.solution = Solution::None;
    data.correction.age = s.number(13);
    data.correction.stationId = QString::fromLatin1(s.field(14).toByteArray());
}

bool NmeaEpoch::gst(const NmeaSentence& s, G2Data& data) const
{
    const auto north = s.number(6);
    const auto east = s.number(7);
    const auto vertical = s.number(8);
    if (!north || !east || !vertical)
        return false;
    G2DataPosition& p = data.position;
    p.geodetic.stdDevNorth = *north;
    p.geodetic.stdDevEast = *east;
    p.geodetic.stdDevVertical = *vertical;
    p.hasDeviations = true;
    return true;
}

void NmeaEpoch::vtg(const NmeaSentence& s, G2Data& data) const
{
    if (const auto course = s.number(1))
        data.position.course = *course;
    if (const auto kmh = s.number(7))
        data.position.speed = *kmh * kKmhToMetresPerSecond;
}

void NmeaEpoch::rmc(const NmeaSentence& s, G2Data& data)
{
    if (const auto knots = s.number(7))
        data.position.speed = *knots * kKnotsToMetresPerSecond;
    if (const auto course = s.number(8))
        data.position.course = *course;
    if (s.field(9).size() == 6)
        m_date = s.field(9).toByteArray();
}

void NmeaEpoch::zda(const NmeaSentence& s)
{
    const auto day = s.integer(2);
    const auto month = s.integer(3);
    const QByteArrayView year = s.field(4);
    if (day && month && year.size() >= kYearDigits)
        m_date = twoDigits(*day) + twoDigits(*month) + year.last(kYearDigits).toByteArray();
}
