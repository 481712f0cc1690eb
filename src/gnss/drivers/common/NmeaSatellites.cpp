#include "gnss/drivers/common/NmeaSatellites.h"

#include "gnss/nmea/NmeaSentence.h"
#include "platform/base/Clock.h"

namespace {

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

void NmeaSatellites::gsa(const NmeaSentence& s, G2Data& data)
{
    G2DataSatelliteList& list = data.satellites;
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
        data.position.pdop = *pdop;
    }
    if (const auto hdop = s.number(16))
        list.hdop = *hdop;
    if (const auto vdop = s.number(17))
        list.vdop = *vdop;
    list.satellitesUsed =
        int(std::ranges::count_if(list.satellites(), [](const auto& sat) { return sat.used; }));
}

bool NmeaSatellites::gsv(const NmeaSentence& s, G2Data& data)
{
    G2DataSatelliteList& list = data.satellites;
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
    if (message != m_gsvTotal || message <= 0)
        return false;
    list.RemoveStale();
    list.Sort();
    return true;
}
