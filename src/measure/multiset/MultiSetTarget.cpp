/*
 * Collects the readings of one target and reduces them to a mean and deviations. Each reading is
 * turned to face one on entry and its face remembered, so that both faces can be averaged directly
 * and turned back for output. reduce works on copies brought onto the first circle position and
 * leaves the observations as they are, so it can run again whenever a reading is switched or the
 * shifts change.
 */
#include "measure/multiset/MultiSetTarget.h"

#include "platform/geometry/Angles.h"

#include <cmath>
#include <optional>

namespace {

/// A direction this far from the first one has crossed north.
constexpr double kAcrossNorth = 355.0;

// Undoes itself when applied twice: 190 and 275 become 10 and 85, and then 190 and 275 again.
// toFaceReading and nextTurn use it that way to get from face one to face two.
Shot faceOne(Shot shot)
{
    shot.horizontal = rvrs_azm(shot.horizontal);
    shot.zenith = kFullCircle - shot.zenith;
    return shot;
}

} // namespace

void MultiSetTarget::addObservation(const Shot& measured, int circle)
{
    MultiSetObservation observation{
        .face = measured.zenith < kHalfCircle ? 0 : 1, .circle = circle, .shot = measured};
    if (observation.face == 1)
        observation.shot = faceOne(measured);
    ++faceCount[observation.face];
    if (!observations.empty()) {
        // Directions are kept beside the first one, even outside 0 to 360, so that plain sums
        // work. After a first reading of 359.999, one of 0.001 is kept as 360.001; after 0.001,
        // one of 359.999 is kept as -0.001.
        const double first = observations.front().shot.horizontal;
        double& direction = observation.shot.horizontal;
        if (std::abs(first - direction) > kAcrossNorth)
            direction += first > kHalfCircle ? kFullCircle : -kFullCircle;
    }
    observations.push_back(observation);
}

void MultiSetTarget::setUse(std::size_t index, bool use)
{
    MultiSetObservation& observation = observations.at(index);
    // Without this return, a repeated call with the same value would count the face twice.
    if (observation.use == use)
        return;
    observation.use = use;
    faceCount[observation.face] += use ? 1 : -1;
}

Shot MultiSetTarget::onFirstCircle(std::size_t index, const std::vector<double>& circleShifts) const
{
    const MultiSetObservation& observation = observations.at(index);
    const auto shiftOf = [&](const MultiSetObservation& o) {
        // The first position is the reference and needs no shift; a position without an entry is
        // left unturned.
        return o.circle > 0 && o.circle < static_cast<int>(circleShifts.size()) ? circleShifts[o.circle]
                                                                                : 0.0;
    };
    Shot shot = observation.shot;
    const double shift = shiftOf(observation);
    if (shift == 0.0 || !defined(shot.horizontal))
        return shot;
    const MultiSetObservation& first = observations.front();
    // With a first reading of 359.999 and a shift of 90, a reading of 90.001 becomes 0.001, which
    // lies 0.002 past the reference, so 360.001 is returned and averages correctly with the first.
    const double reference = first.shot.horizontal - shiftOf(first);
    // Another circle position may bring a direction across north from the first one's.
    shot.horizontal = reference + difazm(reference, shot.horizontal - shift);
    return shot;
}

void MultiSetTarget::reduce(const std::vector<double>& circleShifts)
{
    std::vector<MultiSetObservation> reduced = observations;
    for (std::size_t i = 0; i < reduced.size(); ++i)
        reduced[i].shot = onFirstCircle(i, circleShifts);

    double sumDirection = 0, sumZenith = 0, sumSlope = 0;
    int angles = 0, distances = 0;
    for (const MultiSetObservation& o : reduced) {
        if (!o.use)
            continue;
        // Angles and distances are counted apart, so a reading without a distance still adds to
        // the mean direction.
        if (o.shot.hasAngles()) {
            sumDirection += o.shot.horizontal;
            sumZenith += o.shot.zenith;
            ++angles;
        }
        if (defined(o.shot.slope)) {
            sumSlope += o.shot.slope;
            ++distances;
        }
        // The target height is not averaged: the last reading in use decides it.
        mean.targetHeight = o.shot.targetHeight;
    }
    mean.horizontal = angles > 0 ? sumDirection / angles : kUndefined;
    mean.zenith = angles > 0 ? sumZenith / angles : kUndefined;
    mean.slope = distances > 0 ? sumSlope / distances : kUndefined;

    double squareDirection = 0, squareZenith = 0, squareSlope = 0;
    for (const MultiSetObservation& o : reduced) {
        if (!o.use)
            continue;
        if (o.shot.hasAngles()) {
            squareDirection += std::pow(mean.horizontal - o.shot.horizontal, 2);
            squareZenith += std::pow(mean.zenith - o.shot.zenith, 2);
        }
        if (defined(o.shot.slope))
            squareSlope += std::pow(mean.slope - o.shot.slope, 2);
    }
    // Divides by the number of readings, so a single one gives 0, and 10.000 with 10.004 gives
    // 0.002.
    sigma.horizontal = angles > 0 ? std::sqrt(squareDirection / angles) : kUndefined;
    sigma.zenith = angles > 0 ? std::sqrt(squareZenith / angles) : kUndefined;
    sigma.slope = distances > 0 ? std::sqrt(squareSlope / distances) : kUndefined;
    // Normalised only after the deviations are taken: a mean of 360.001 brought to 0.001 any
    // earlier would lie a full circle from its own readings.
    if (angles > 0) {
        mean.horizontal = normang(mean.horizontal);
        mean.zenith = normang(mean.zenith);
    }
}

Shot MultiSetTarget::toFaceReading(const MultiSetObservation& observation)
{
    Shot reading = observation.shot;
    // The kept direction may lie outside the circle, so 360.001 is first brought to 0.001, and
    // then to 180.001 for face two.
    reading.horizontal = normang(reading.horizontal);
    return observation.face == 1 ? faceOne(reading) : reading;
}

// Aims by the first reading in use, turned over when face two is due; with none in use there is no
// direction to turn to.
std::optional<Shot> MultiSetTarget::nextTurn() const
{
    for (const MultiSetObservation& o : observations) {
        if (o.use)
            return faceDue() == 1 ? faceOne(o.shot) : o.shot;
    }
    return std::nullopt;
}

// The mean is normalised but a reading may not be, so the angles are compared around the circle: a
// mean of 0.001 and a reading kept as 360.003 differ by 0.002.
Shot multiSetResidual(const Shot& mean, const Shot& observed)
{
    return {.horizontal = difazm(mean.horizontal, observed.horizontal),
            .zenith = difazm(mean.zenith, observed.zenith),
            // Reading minus mean, as the two angles are.
            .slope = defined(mean.slope, observed.slope) ? observed.slope - mean.slope : kUndefined,
            .targetHeight = observed.targetHeight};
}
