#include "gnss/data/G2DataSatelliteList.h"

#include "platform/base/Strings.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kUsedReportLifetime{10000};

bool inSystem(const G2DataSatellite& satellite, int constellation)
{
    return constellation == Constellation::All || satellite.constellation == constellation;
}

} // namespace

void G2DataSatelliteList::Update(const G2DataSatellite& satellite, bool refresh)
{
    const auto found = std::ranges::find_if(m_satellites, [&](const G2DataSatellite& s) {
        return s.matches(satellite.prn, satellite.constellation);
    });
    if (found == m_satellites.end()) {
        m_satellites.push_back(satellite);
        m_satellites.back().stale = false;
        return;
    }
    const bool used = found->used;
    const bool stale = found->stale;
    *found = satellite;
    found->used = used;
    found->stale = refresh ? false : stale;
}

void G2DataSatelliteList::RemoveSystem(int constellation)
{
    std::erase_if(m_satellites, [&](const G2DataSatellite& s) { return inSystem(s, constellation); });
}

void G2DataSatelliteList::MarkStale(int constellation)
{
    for (G2DataSatellite& satellite : m_satellites)
        if (inSystem(satellite, constellation))
            satellite.stale = true;
}

void G2DataSatelliteList::RemoveStale()
{
    std::erase_if(m_satellites, [](const G2DataSatellite& s) { return s.stale; });
}

void G2DataSatelliteList::ClearUsed(int constellation)
{
    for (G2DataSatellite& satellite : m_satellites)
        if (inSystem(satellite, constellation))
            satellite.used = false;
}

void G2DataSatelliteList::SetUsed(int prn, bool used, int constellation)
{
    for (G2DataSatellite& satellite : m_satellites)
        if (satellite.prn == prn &&
            (constellation == Constellation::Unknown || satellite.constellation == constellation))
            satellite.used = used;
}

void G2DataSatelliteList::Sort()
{
    std::ranges::sort(m_satellites, [](const G2DataSatellite& a, const G2DataSatellite& b) {
        return std::pair(a.constellation, a.prn) < std::pair(b.constellation, b.prn);
    });
}

int G2DataSatelliteList::count(int constellation) const
{
    return int(std::ranges::count_if(m_satellites,
                                     [&](const G2DataSatellite& s) { return inSystem(s, constellation); }));
}

const G2DataSatellite* G2DataSatelliteList::find(int prn, int constellation) const
{
    const auto found = std::ranges::find_if(
        m_satellites, [&](const G2DataSatellite& s) { return s.matches(prn, constellation); });
    return found == m_satellites.end() ? nullptr : &*found;
}

QString G2DataSatelliteList::constellationName(int constellation)
{
    switch (constellation) {
    case Constellation::Gps: return u"GPS"_s;
    case Constellation::Glonass: return u"GLONASS"_s;
    case Constellation::Galileo: return u"Galileo"_s;
    case Constellation::BeiDou: return u"BDS"_s;
    case Constellation::Sbas: return u"SBAS"_s;
    case Constellation::Qzss: return u"QZSS"_s;
    default: return u"Unknown"_s;
    }
}

void G2DataSatelliteList::assignSystem(int nmeaNumber, int& constellation, int& prn)
{
    prn = nmeaNumber;
    if (nmeaNumber >= 1 && nmeaNumber <= 32) {
        constellation = Constellation::Gps;
    } else if (nmeaNumber >= 33 && nmeaNumber <= 64) {
        constellation = Constellation::Sbas;
        prn = nmeaNumber + 87;
    } else if (nmeaNumber >= 65 && nmeaNumber <= 96) {
        constellation = Constellation::Glonass;
        prn = nmeaNumber - 64;
    } else {
        constellation = Constellation::Unknown;
    }
}

void G2DataSatelliteList::noteUsedReport(int constellation, std::chrono::milliseconds now)
{
    const auto found =
        std::ranges::find_if(m_usedReports, [&](const auto& r) { return r.first == constellation; });
    if (found == m_usedReports.end())
        m_usedReports.emplace_back(constellation, now);
    else
        found->second = now;
    for (const auto& [system, at] : m_usedReports)
        if (now - at > kUsedReportLifetime)
            ClearUsed(system);
}
