/*
 * Keeps the running traverse's records, leg count and length in step as it starts, advances and is
 * reset.
 */
#include "services/TscStat.h"

// Members not named here, traverseCount included, return to their defaults.
void TraverseState::ResetTraverseStatistics()
{
    *this = {.closingPoint = closingPoint,
             .closingReference = closingReference,
             .closingAzimuth = closingAzimuth,
             .closingMode = closingMode};
}

void TraverseState::StartTraverse(const Pnt& occupied, const Pnt& backsightPoint)
{
    startStation = station = occupied;
    startBacksight = backsightPoint;
    length = 0;
    legCount = 0;
    ++traverseCount;
    records.clear();
    if (!backsightPoint.name.isEmpty())
        records.push_back({.point = backsightPoint, .kind = TraverseRecord::Kind::StartBacksight});
    records.push_back({.point = occupied, .kind = TraverseRecord::Kind::StartStation});
}

void TraverseState::AdvanceToForesight()
{
    // A leg with no defined horizontal distance still counts and is recorded, but adds nothing to
    // the length.
    if (const double leg = hdist(foresightShot); defined(leg))
        length += leg;
    ++legCount;
    records.push_back({.point = foresight, .kind = TraverseRecord::Kind::Station});
}
