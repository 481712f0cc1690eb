/*
 * Decodes position, DOP, reference-station and baseline log bodies into the system's own types.
 * The decoders read fields by fixed offset through a WireReader, test the optionals together and
 * return nothing when one is missing, so no half-filled record gets out. takeDops and takeBaseline
 * run a decoder first and write to the working record only once it has succeeded. No state is kept
 * between calls.
 */
#include "gnss/drivers/common/NovAtelRecords.h"

#include "coord/Geodesy.h"
#include "gnss/base/G2Base.h"
#include "gnss/data/G2Data.h"
#include "gnss/drivers/common/WireReader.h"

#include <cmath>

namespace {

// Byte offsets from the start of the body, after the log's header. The last field read is one byte
// at 65, so a body needs at least 66 bytes.
constexpr qsizetype kStatusAt = 0, kTypeAt = 4, kLatitudeAt = 8, kLongitudeAt = 16, kHeightAt = 24,
                    kUndulationAt = 32, kSigmaLatitudeAt = 40, kSigmaLongitudeAt = 44, kSigmaHeightAt = 48,
                    kAgeAt = 56, kInSolutionAt = 65;
constexpr quint32 kComputed = 0, kIntegrityWarning = 13;
constexpr int kFewestSatellites = 4;

constexpr qsizetype kPdopAt = 4, kHdopAt = 8;
constexpr float kNoDop = 9999.0F;

constexpr qsizetype kXAt = 4, kYAt = 12, kZAt = 20, kStationTypeAt = 32, kStationIdAt = 36,
                    kStationIdSize = 8;

} // namespace

std::optional<int> NovAtelRecords::solutionOfPositionType(quint32 type)
{
    // The ranges are inclusive at both ends: 33 gives RtkFloat and 49 gives RtkFixed, while 19
    // falls between entries and reaches the final nullopt.
    constexpr quint32 kSingle = 16, kPsrDiff = 17, kWaas = 18, kOmnistar = 20, kFirstFloat = 32,
                      kLastFloat = 34, kFirstFixed = 48, kLastFixed = 50, kFirstPrecise = 64,
                      kLastPrecise = 65;
    if (type == 1 || type == kSingle)
        return Solution::Autonomous;
    if (type == kPsrDiff)
        return Solution::Dgps;
    if (type == kWaas)
        return Solution::Sbas;
    if (type == kOmnistar)
        return Solution::LBandDifferential;
    if (type >= kFirstFloat && type <= kLastFloat)
        return Solution::RtkFloat;
    if (type >= kFirstFixed && type <= kLastFixed)
        return Solution::RtkFixed;
    if (type >= kFirstPrecise && type <= kLastPrecise)
        return Solution::LBandPrecise;
    return std::nullopt;
}

std::optional<NovAtelRecords::BestPos> NovAtelRecords::bestPos(QByteArrayView body)
{
    const WireReader r(body);
    const auto status = r.u32(kStatusAt);
    const auto type = r.u32(kTypeAt);
    const auto latitude = r.f64(kLatitudeAt);
    const auto longitude = r.f64(kLongitudeAt);
    const auto height = r.f64(kHeightAt);
    const auto undulation = r.f32(kUndulationAt);
    const auto sigmaLatitude = r.f32(kSigmaLatitudeAt);
    const auto sigmaLongitude = r.f32(kSigmaLongitudeAt);
    const auto sigmaHeight = r.f32(kSigmaHeightAt);
    const auto age = r.f32(kAgeAt);
    const auto inSolution = r.u8(kInSolutionAt);
    // The values are dereferenced freely below, so every optional has to be tested here first.
    if (!status || !type || !latitude || !longitude || !height || !undulation || !sigmaLatitude ||
        !sigmaLongitude || !sigmaHeight || !age || !inSolution)
        return std::nullopt;
    BestPos log;
    // An empty solution and Solution::None differ: a good status with a type outside the table
    // leaves the class empty, while any other status gives None whatever the type.
    log.solution = (*status == kComputed || *status == kIntegrityWarning) ? solutionOfPositionType(*type)
                                                                          : Solution::None;
    log.satellitesInSolution = *inSolution;
    // This comes after the type lookup so that it overrides it: status 0 and type 50 with three
    // satellites end as None, not RtkFixed.
    if (log.satellitesInSolution < kFewestSatellites)
        log.solution = Solution::None;
    log.position = {.latitude = *latitude,
                    .longitude = *longitude,
                    .height = *height + double(*undulation),
                    .stdDevNorth = *sigmaLatitude,
                    .stdDevEast = *sigmaLongitude,
                    .stdDevVertical = *sigmaHeight};
    // A zero age leaves the optional empty, so "no age given" is not mistaken for a perfectly
    // fresh correction.
    if (*age != 0.0F)
        log.correctionAge = *age;
    return log;
}

std::optional<NovAtelRecords::Dops> NovAtelRecords::psrDop(QByteArrayView body)
{
    const WireReader r(body);
    const auto pdop = r.f32(kPdopAt);
    const auto hdop = r.f32(kHdopAt);
    if (!pdop || !hdop)
        return std::nullopt;
    // An exact comparison works because 9999 is representable in a float. It must precede the
    // square root, or the marker would be treated as a real dilution.
    if (*pdop == kNoDop)
        return Dops{};
    const double p = *pdop, h = *hdop;
    // The vertical part follows from PDOP² = HDOP² + VDOP²: 2.5 and 1.5 give sqrt(6.25 - 2.25) =
    // 2.0. The clamp to zero avoids the root of a negative number when rounding leaves HDOP
    // slightly above PDOP.
    return Dops{.pdop = p, .hdop = h, .vdop = std::sqrt(std::max(p * p - h * h, 0.0))};
}

std::optional<NovAtelRecords::RefStation> NovAtelRecords::refStation(QByteArrayView body)
{
    const WireReader r(body);
    const auto x = r.f64(kXAt);
    const auto y = r.f64(kYAt);
    const auto z = r.f64(kZAt);
    const auto type = r.u32(kStationTypeAt);
    // The identifier's bytes are only tested for presence here; the text is extracted from the
    // body itself further down, which makes this the bounds check for it.
    if (!x || !y || !z || !type || !r.bytes(kStationIdAt, kStationIdSize))
        return std::nullopt;
    const GeoPos geodetic = GeocentricToGeodetic({.x = *x, .y = *y, .z = *z});
    // Indexed by the station type, so the order matters: 0 gives an empty format and 4 gives
    // RTCM3, while 5 or more fails the size test below and becomes "Unknown".
    static constexpr const char* kFormats[] = {"", "RTCM2", "RTCA", "CMR", "RTCM3"};
    return RefStation{.position = {.latitude = geodetic.latitude,
                                   .longitude = geodetic.longitude,
                                   .height = geodetic.height},
                      .stationId = G2Base::ExtractBufferText(body, kStationIdAt, kStationIdSize),
                      .format =
                          *type < std::size(kFormats) ? QString::fromLatin1(kFormats[*type]) : u"Unknown"_s};
}

std::optional<std::vector<int>> NovAtelRecords::psrDopSatellites(QByteArrayView body, qsizetype limit)
{
    constexpr qsizetype kCountAt = 24, kPrnsAt = 28, kPrnSize = 4;
    const WireReader r(body);
    const auto count = r.u32(kCountAt);
    // The count is compared with the whole PRNs that fit after offset 28: a 40-byte body holds (40
    // - 28) / 4 = 3, so a count of 4 is refused. The loop below relies on this when it
    // dereferences each read unchecked.
    if (!count || *count > quint32(std::max<qsizetype>(body.size() - kPrnsAt, 0) / kPrnSize))
        return std::nullopt;
    std::vector<int> prns;
    for (quint32 i = 0; i < *count && qsizetype(prns.size()) < limit; ++i)
        prns.push_back(int(*r.u32(kPrnsAt + kPrnSize * qsizetype(i))));
    return prns;
}

std::optional<NovAtelRecords::Baseline> NovAtelRecords::baseline(QByteArrayView body)
{
    const WireReader r(body);
    const auto x = r.f64(8), y = r.f64(16), z = r.f64(24);
    const auto sx = r.f32(32), sy = r.f32(36), sz = r.f32(40);
    if (!x || !y || !z || !sx || !sy || !sz)
        return std::nullopt;
    return Baseline{.vector = {*x, *y, *z}, .sigma = {*sx, *sy, *sz}};
}

bool NovAtelRecords::takeDops(QByteArrayView body, G2Data& working)
{
    const auto dops = psrDop(body);
    if (!dops)
        return false;
    G2DataSatelliteList& list = working.satellites;
    list.pdop = dops->pdop;
    list.hdop = dops->hdop;
    list.vdop = dops->vdop;
    working.position.pdop = list.pdop;
    return true;
}

bool NovAtelRecords::takeBaseline(QByteArrayView body, G2Data& working)
{
    const auto line = baseline(body);
    if (!line)
        return false;
    const auto& [v, s] = *line;
    working.position.baseline = v;
    // A row-major 3×3 matrix with variances on the diagonal and zero cross terms, as only three
    // sigmas are read. A sigma of 0.02 m gives 0.0004 m²; the cast makes the product double rather
    // than float.
    working.position.covariance = {double(s[0]) * s[0], 0, 0, 0, double(s[1]) * s[1], 0, 0, 0,
                                   double(s[2]) * s[2]};
    working.correction.SetBaseline(v[0], v[1], v[2]);
    return true;
}
