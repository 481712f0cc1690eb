/*
 * Decodes the same four kinds of log body into plain records that stay close to the wire: status,
 * position type and station type remain raw numbers, and the station position remains
 * Earth-centred. Classifying and converting them is left to the caller. The functions share no
 * state, and each checks its fields before building a result.
 */
#include "gnss/drivers/common/NovAtelSolution.h"

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/WireReader.h"

#include <cmath>

namespace {

constexpr double kNoSolutionDop = 9999.0;
constexpr qsizetype kPrnCountAt = 24;
constexpr qsizetype kPrnsAt = 28;

} // namespace

std::optional<NovAtel::BestPos> NovAtel::bestPos(QByteArrayView body)
{
    const WireReader r(body);
    const auto status = r.u32(0), type = r.u32(4);
    const auto latitude = r.f64(8), longitude = r.f64(16), height = r.f64(24);
    const auto undulation = r.f32(32);
    const auto sigmaLatitude = r.f32(40), sigmaLongitude = r.f32(44), sigmaHeight = r.f32(48);
    const auto age = r.f32(56);
    const auto used = r.u8(65);
    if (!status || !type || !latitude || !longitude || !height || !undulation || !sigmaLatitude ||
        !sigmaLongitude || !sigmaHeight || !age || !used)
        return std::nullopt;
    // No status or satellite-count test is made here, so a returned record only means the body was
    // long enough, not that the position is usable.
    return BestPos{.solutionStatus = *status,
                   .positionType = *type,
                   .latitude = *latitude,
                   .longitude = *longitude,
                   .ellipsoidHeight = *height + *undulation,
                   .undulation = *undulation,
                   .sigmaLatitude = *sigmaLatitude,
                   .sigmaLongitude = *sigmaLongitude,
                   .sigmaHeight = *sigmaHeight,
                   .differentialAge = *age,
                   .satellitesInSolution = *used};
}

std::optional<NovAtel::PsrDop> NovAtel::psrDop(QByteArrayView body, qsizetype prnLimit)
{
    const WireReader r(body);
    const auto pdop = r.f32(4), hdop = r.f32(8);
    const auto count = r.u32(kPrnCountAt);
    // A count that was read proves the body has at least 28 bytes, so the subtraction cannot go
    // negative. The order of the tests matters for that reason.
    if (!pdop || !hdop || !count || *count > quint32((body.size() - kPrnsAt) / 4))
        return std::nullopt;
    PsrDop dop;
    // With the 9999 marker the three dilutions keep their zeros, but the PRNs below are still
    // collected.
    if (*pdop != kNoSolutionDop) {
        dop.pdop = *pdop;
        dop.hdop = *hdop;
        dop.vdop = std::sqrt(std::max(0.0, dop.pdop * dop.pdop - dop.hdop * dop.hdop));
    }
    // The limit shortens the list without failing: a count of 60 with the default limit keeps the
    // first 50.
    for (quint32 i = 0; i < *count && qsizetype(dop.prns.size()) < prnLimit; ++i)
        dop.prns.push_back(int(*r.u32(kPrnsAt + 4 * qsizetype(i))));
    return dop;
}

std::optional<NovAtel::RefStation> NovAtel::refStation(QByteArrayView body)
{
    const WireReader r(body);
    const auto x = r.f64(4), y = r.f64(12), z = r.f64(20);
    const auto type = r.u32(32);
    // Offset 36 plus 8 bytes makes 44 the shortest accepted body.
    if (!x || !y || !z || !type || !r.bytes(36, 8))
        return std::nullopt;
    return RefStation{.ecef = {*x, *y, *z}, .type = *type, .id = G2Base::ExtractBufferText(body, 36, 8)};
}

std::optional<NovAtel::Baseline> NovAtel::baseline(QByteArrayView body)
{
    const WireReader r(body);
    const auto x = r.f64(8), y = r.f64(16), z = r.f64(24);
    const auto sx = r.f32(32), sy = r.f32(36), sz = r.f32(40);
    if (!x || !y || !z || !sx || !sy || !sz)
        return std::nullopt;
    return Baseline{.vector = {*x, *y, *z}, .sigma = {*sx, *sy, *sz}};
}
