/*
 * Searches a collection of points by name range or distance, coordinate limits and code.
 * findPoints() resolves and checks the distance criterion once, then puts each point through
 * MatchesCriteria(), which joins the separate tests with "and". A criterion left blank lets points
 * pass, so blank criteria return all names.
 */
#include "model/points/PointCriteria.h"

#include "model/points/CgPointsTY.h"
#include "model/points/texts.h"
#include "platform/base/CPntNames.h"

namespace {

// Widens the distance limit so that rounding does not drop a point lying on it: a limit of 10
// takes distances below 10.001. It is also the smallest distance that findPoints() accepts.
constexpr double kDistanceTolerance = 0.001;

bool withinLimits(double value, double minimum, double maximum)
{
    // A single limit filters nothing. With both set, a point without the coordinate fails, and a
    // value equal to a limit passes.
    return !defined(minimum, maximum) || (defined(value) && value >= minimum && value <= maximum);
}

bool matchesCode(const QString& code, const PointCriteria& criteria)
{
    if (criteria.code.isEmpty())
        return true;
    const Qt::CaseSensitivity sensitivity = criteria.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return criteria.wholeCode ? code.compare(criteria.code, sensitivity) == 0
                              : code.contains(criteria.code, sensitivity);
}

bool IsWithinDistance(const CgPoint& from, const CgPoint& point, double maximum)
{
    const double distance = from.Distance(point.coords(), DistanceMode::Horizontal);
    return defined(distance) && distance < maximum + kDistanceTolerance;
}

bool MatchesCriteria(const CgPoint& point, const PointCriteria& criteria, const CgPoint* from)
{
    const bool byName = criteria.kind == PointCriteria::Kind::NameRange && !criteria.nameRange.isEmpty();
    // A null `from` means that no distance test was asked for, not that the look-up failed.
    return (!byName || CPntNames::IsInRange(point.name, criteria.nameRange)) &&
           (!from || IsWithinDistance(*from, point, criteria.distance)) &&
           withinLimits(point.north, criteria.minimum.north, criteria.maximum.north) &&
           withinLimits(point.east, criteria.minimum.east, criteria.maximum.east) &&
           withinLimits(point.elev, criteria.minimum.elev, criteria.maximum.elev) &&
           matchesCode(point.code, criteria);
}

} // namespace

Result<QStringList> findPoints(const CgPointsTY& points, const PointCriteria& criteria)
{
    const CgPoint* from = nullptr;
    if (criteria.kind == PointCriteria::Kind::WithinDistance && !criteria.fromPoint.isEmpty() &&
        defined(criteria.distance)) {
        from = points.Lookup(criteria.fromPoint, LookupMode::Exact);
        if (!from)
            return Status::failure(CLoadStr(Text::FindFromPointMissing));
        // This refuses zero and negative distances too.
        if (criteria.distance < kDistanceTolerance)
            return Status::failure(CLoadStr(Text::FindDistanceTooSmall));
    }

    QStringList names;
    for (const CgPoint* point : points.points()) {
        if (MatchesCriteria(*point, criteria, from))
            names << point->name;
    }
    return names;
}
