#include "measure/setup/BacksightChecks.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "services/TscStat.h"

#include <cmath>

namespace {

/// The foresight from the previous station to the occupied point, with the vertical component of the mean of
/// the forward height difference (stored coordinates) and the backward one (this backsight shot), in the face
/// that the foresight was measured in.
Shot reciprocalComparison(const structSetupRec& record, double groundDistance, const TraverseState& traverse)
{
    const double vertical = (traverse.foresightShot.targetHeight - traverse.instrumentHeight) -
                            (record.heightDifference - 0.5 * record.elevationMisclosure);
    double zenith = toDegrees(std::atan(groundDistance / vertical));
    if (vertical == 0)
        zenith = 90;
    else if (zenith < 0)
        zenith += 180;
    // The circle reading is the foresight's own: in face two the zenith angle must be read in that face too.
    if (traverse.foresightShot.isFaceTwo())
        zenith = 360 - zenith;
    return {.horizontal = traverse.foresightShot.horizontal,
            .zenith = zenith,
            .slope = std::hypot(vertical, groundDistance),
            .targetHeight = traverse.foresightShot.targetHeight};
}

} // namespace

void ComputeBacksightChecks(structSetupRec& record, const std::optional<Pnt>& occupied,
                            const std::optional<Pnt>& backsight, const TraverseState& traverse, double scale)
{
    record.inverseDistance = kUndefined;
    record.distanceMisclosure = kUndefined;
    record.measuredBacksightElev = kUndefined;
    record.elevationMisclosure = kUndefined;
    record.heightDifference = kUndefined;
    if (!occupied || !backsight)
        return;

    const Shot& shot = record.setup.backsightShot;
    const double instrumentHeight = record.setup.instrumentHeight;
    const double gridDistance = dist(*occupied, *backsight);
    if (scale <= 0)
        scale = 1;
    const double groundDistance = gridDistance / scale;
    if (defined(shot.slope)) {
        record.inverseDistance = gridDistance;
        record.distanceMisclosure = hdist(shot) * scale - gridDistance;
    }

    if (defined(shot.slope, shot.zenith))
        record.heightDifference = instrumentHeight + vdist(shot) - shot.targetHeight;
    else if (defined(shot.zenith)) {
        const double tangent = std::tan(toRadians(toFaceOne(shot).zenith));
        if (std::abs(tangent) > 1e-12)
            record.heightDifference = groundDistance / tangent + instrumentHeight - shot.targetHeight;
    }
    if (!defined(record.heightDifference, occupied->elev, backsight->elev)) {
        record.heightDifference = kUndefined;
        return;
    }
    record.measuredBacksightElev = occupied->elev + record.heightDifference;
    record.elevationMisclosure = record.measuredBacksightElev - backsight->elev;

    // Only a backsight to the station from which this one was last shot can average the two heightings.
    const bool backToPreviousStation = !occupied->name.isEmpty() &&
                                       occupied->name == traverse.foresight.name &&
                                       backsight->name == traverse.station.name;
    if (backToPreviousStation) {
        record.reciprocalValid = true;
        record.reciprocalShot = reciprocalComparison(record, groundDistance, traverse);
    }
}
