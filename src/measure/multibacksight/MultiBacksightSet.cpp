/*
 * Finds one circle correction from several backsights, each of which gives its own from
 * coordinates and a reading. Compute() first derives these corrections and the total distance in
 * use, then averages them as differences from one of them, and last measures how far each lies
 * from the mean. The input vectors run parallel and need equal lengths, which add() maintains.
 */
#include "measure/multibacksight/MultiBacksightSet.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

void MultiBacksightSet::add(const Pnt& backsight, double observedDirection)
{
    backsights.push_back(backsight);
    observed.push_back(observedDirection);
    used.push_back(true);
}

double MultiBacksightSet::Azimuth(double e1, double n1, double e2, double n2)
{
    // East comes first, so the angle runs clockwise from north: a point 10 due west gives -90,
    // returned as 270.
    const double azimuth = toDegrees(std::atan2(e2 - e1, n2 - n1));
    return azimuth < 0.0 ? azimuth + kFullCircle : azimuth;
}

MultiBacksightSet::Result MultiBacksightSet::Compute(bool weighted)
{
    const std::size_t count = backsights.size();
    orientations.assign(count, 0.0);
    residuals.assign(count, 0.0);

    double totalDistance = 0.0;
    int inUse = 0;
    for (std::size_t i = 0; i < count; ++i) {
        orientations[i] = normang(
            Azimuth(occupied.east, occupied.north, backsights[i].east, backsights[i].north) - observed[i]);
        if (used[i]) {
            totalDistance += dist(occupied, backsights[i]);
            ++inUse;
        }
    }
    // Avoids dividing by zero below; the orientations are already filled, while the residuals stay
    // at zero.
    if (inUse == 0 || (weighted && totalDistance <= 0.0))
        return {};

    // Weights add up to 1: distances of 100 and 300 count as 0.25 and 0.75.
    const auto share = [&](std::size_t i) {
        return weighted ? dist(occupied, backsights[i]) / totalDistance : 1.0 / inUse;
    };
    // The differences are taken from a backsight that counts: one on the station weighs nothing, and its
    // correction, which may lie anywhere, would split the others where they straddle its opposite.
    double first = kUndefined;
    for (std::size_t i = 0; i < count && !defined(first); ++i)
        if (used[i] && share(i) > 0.0)
            first = orientations[i];
    // Corrections of 359 and 1 at equal distances differ from the first by 0 and 2, so the mean is
    // 359 + 1, which is 0; a plain average would give 180.
    double meanDifference = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        if (used[i])
            meanDifference += difazm(first, orientations[i]) * share(i);
    Result result{.valid = true, .correction = normang(first + meanDifference)};

    double squares = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        residuals[i] = difazm(orientations[i], result.correction);
        if (used[i])
            squares += residuals[i] * residuals[i];
    }
    result.rms = std::sqrt(squares / inUse);
    return result;
}
