#include "measure/refline/ReferenceLineGeometry.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

namespace {

/// The frame's origin, so that every mark has positive coordinates.
constexpr Coord3 kLineStart{5000, 5000, 100};
/// Where the instrument stands while its shots are reduced.
constexpr Coord3 kLocalStation{1000, 1000, 100};

bool isLength(double value)
{
    return defined(value) && value != 0.0;
}

Pnt along(const Pnt& from, double bearing, double distance)
{
    return dcalc_trav(from, bearing, distance);
}

/// The target that a shot reaches from the local station, at the height of the ground mark.
Pnt reach(const Shot& shot, double instrumentHeight)
{
    Pnt point = CCogo::Traverse3D(kLocalStation, shot.horizontal, shot.zenith, shot.slope);
    point.elev += instrumentHeight - shot.targetHeight;
    return point;
}

void placeStation(ReferenceLine& line, const ReferenceLineInput& input)
{
    const Shot start = toFaceOne(*input.startShot);
    const Shot end = toFaceOne(*input.endShot);
    const Pnt station = Pnt::at(kLocalStation);
    const Pnt a = reach(start, input.instrumentHeight);
    const Pnt b = reach(end, input.instrumentHeight);
    const double sa = dist(station, a);
    const double sb = dist(station, b);
    const double ab = dist(a, b);
    if (sa <= 0.0 || ab <= 0.0)
        return;

    line.end = along(line.start, input.bearing, ab);
    line.end.elev = b.elev - a.elev + kLineStart.elev;
    line.misclosure = input.startOffset + input.markSpacing + input.endOffset - ab;
    const double cosine = std::clamp((sa * sa + ab * ab - sb * sb) / (2 * sa * ab), -1.0, 1.0);
    const double angle = toDegrees(std::acos(cosine));
    // The end seen clockwise of the start, by less than a half turn, puts the station on the line's right.
    const bool right = sweepAngle(start.horizontal, end.horizontal, Turn::Clockwise) < kHalfCircle;
    line.station = along(line.start, input.bearing + (right ? angle : -angle), sa);
    line.station.elev = kLocalStation.elev - a.elev + kLineStart.elev;
    line.backsightAzimuth = azm(line.station, line.start);
    line.backsightShot = start;
    line.stationMode = true;
}

} // namespace

std::optional<ReferenceLine> computeReferenceLine(const ReferenceLineInput& input)
{
    if (!isLength(input.markSpacing) || !defined(input.bearing) || !isLength(input.startOffset) ||
        !isLength(input.endOffset))
        return std::nullopt;
    ReferenceLine line;
    line.start = Pnt::at(kLineStart);
    line.end = along(line.start, input.bearing, input.startOffset + input.markSpacing + input.endOffset);
    line.mark1 = along(line.start, input.bearing, input.startOffset);
    line.mark2 = along(line.start, input.bearing, input.startOffset + input.markSpacing);
    if (input.startShot && input.endShot && defined(input.instrumentHeight) && input.startShot->IsDefined() &&
        input.endShot->IsDefined())
        placeStation(line, input);
    return line;
}
