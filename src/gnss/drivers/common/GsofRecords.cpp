#include "gnss/drivers/common/GsofRecords.h"

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/WireReader.h"

#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr int kSatelliteEntry = 10;
constexpr double kSnrStep = 0.25;
constexpr WireReader::Order kBig = WireReader::Order::Big;

/// GSOF satellite systems as constellation bits.
int gsofSystem(int system)
{
    switch (system) {
    case 0: return Constellation::Gps;
    case 1: return Constellation::Sbas;
    case 2: return Constellation::Glonass;
    case 3: return Constellation::Galileo;
    case 5: return Constellation::BeiDou;
    default: return Constellation::Unknown;
    }
}

void takeSatellites(QByteArrayView entries, int count, G2DataSatelliteList& list)
{
    // A count that the record's length cannot hold reads what is there.
    count = std::min<int>(count, int(entries.size() / kSatelliteEntry));
    const WireReader r(entries, kBig);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(i) * kSatelliteEntry;
        G2DataSatellite satellite;
        satellite.prn = *r.u8(at);
        satellite.constellation = gsofSystem(*r.u8(at + 1));
        satellite.used = (*r.u8(at + 2) & 0x40) != 0;
        satellite.elevation = *r.read<qint8>(at + 4);
        satellite.azimuth = *r.read<qint16>(at + 5);
        satellite.snr[0] = *r.u8(at + 7) * kSnrStep;
        list.Update(satellite);
        list.SetUsed(satellite.prn, satellite.used, satellite.constellation);
    }
}

} // namespace

GsofRecords::Outcome GsofRecords::take(int type, QByteArrayView data, G2Data& working, int leapSeconds)
{
    Outcome outcome;
    const WireReader r(data, kBig);
    G2DataPosition& position = working.position;
    switch (type) {
    case 1: {
        const auto ms = r.u32(0);
        const auto week = r.u16(4);
        const auto used = r.u8(6);
        const auto flags1 = r.u8(7);
        const auto flags2 = r.u8(8);
        if (!ms || !week || !used || !flags1 || !flags2)
            break;
        position.SetTime(G2Base::GpsWeekToDateTime(*week, *ms / 1000), TimeBase::Gps, leapSeconds);
        position.satellites = *used;
        working.satellites.satellitesUsed = *used;
        working.correction.age.reset();
        if ((*flags1 & 1) == 0) {
            working.SetNoSolution();
            break;
        }
        switch (*flags2 & 7) {
        case 1: position.solution = Solution::Dgps; break;
        case 3: position.solution = Solution::RtkFloat; break;
        case 7:
            position.solution = Solution::RtkFixed;
            working.correction.age = 1.0;
            break;
        case 4: position.solution = Solution::Sbas; break;
        default: position.solution = Solution::Autonomous; break;
        }
        break;
    }
    case 2: {
        const auto latitude = r.f64(0);
        const auto longitude = r.f64(8);
        const auto height = r.f64(16);
        if (latitude && longitude && height)
            outcome.position = Outcome::Position{*latitude * kDegrees, *longitude * kDegrees, *height};
        break;
    }
    case 6: {
        const auto dx = r.f64(0);
        const auto dy = r.f64(8);
        const auto dz = r.f64(16);
        if (dx && dy && dz) {
            position.baseline = {*dx, *dy, *dz};
            working.correction.SetBaseline(*dx, *dy, *dz);
        }
        break;
    }
    case 8: {
        const auto speed = r.f32(1);
        const auto heading = r.f32(5);
        if (speed && heading) {
            position.speed = *speed;
            position.course = *heading * kDegrees;
        }
        break;
    }
    case 9: {
        const auto pdop = r.f32(0);
        const auto hdop = r.f32(4);
        const auto vdop = r.f32(8);
        if (pdop && hdop && vdop && position.solution != Solution::None) {
            working.satellites.pdop = position.pdop = *pdop;
            working.satellites.hdop = *hdop;
            working.satellites.vdop = *vdop;
        }
        break;
    }
    case 11: {
        const auto xx = r.f32(4);
        const auto xy = r.f32(8);
        const auto xz = r.f32(12);
        const auto yy = r.f32(16);
        const auto yz = r.f32(20);
        const auto zz = r.f32(24);
        if (xx && xy && xz && yy && yz && zz)
            position.covariance = {*xx, *xy, *xz, *xy, *yy, *yz, *xz, *yz, *zz};
        break;
    }
    case 12: {
        // East sigma, then north: north is the latitude's deviation, east the longitude's.
        const auto east = r.f32(4);
        const auto north = r.f32(8);
        const auto up = r.f32(16);
        if (east && north && up) {
            position.geodetic.stdDevNorth = *north;
            position.geodetic.stdDevEast = *east;
            position.geodetic.stdDevVertical = *up;
            position.hasDeviations = true;
        }
        break;
    }
    case 34:
        if (const auto count = r.u8(0)) {
            working.satellites.RemoveSystem(Constellation::All);
            takeSatellites(data.sliced(1), *count, working.satellites);
            outcome.satellites = true;
        }
        break;
    case 48: {
        const auto info = r.u8(1);
        const auto count = r.u8(2);
        if (info && count) {
            if ((*info >> 4) == 1)
                working.satellites.RemoveSystem(Constellation::All);
            takeSatellites(data.sliced(3), *count, working.satellites);
            outcome.satellites = true;
        }
        break;
    }
    case 35: {
        const auto flags = r.u8(0);
        const auto id = r.u16(9);
        const auto latitude = r.f64(11);
        const auto longitude = r.f64(19);
        const auto height = r.f64(27);
        if (!flags)
            break;
        if ((*flags & 8) == 0 || !id || !latitude || !longitude || !height) {
            working.correction.Clear();
            break;
        }
        working.correction.stationId = QString::number(*id);
        working.correction.reference.latitude = *latitude * kDegrees;
        working.correction.reference.longitude = *longitude * kDegrees;
        working.correction.reference.height = *height;
        break;
    }
    default: break;
    }
    return outcome;
}
