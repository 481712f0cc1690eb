/*
 * Gives the measuring tools a shot's coordinates, the current instrument height and a note text,
 * asking the instrument driver first and falling back on the stored setup for the first two.
 */
#include "measure/modes/ToolShots.h"

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/TraverseCtrlBase.h"
#include "ui/units/CSurveyUtility.h"

std::optional<Pnt> reduceWithSetup(const Shot& shot)
{
    if (T2* driver = T2::find())
        return driver->ReduceShot(shot);
    return TraverseCtrlBase::instance().GetSetup().reduce(shot);
}

double instrumentHeightNow()
{
    // The driver's height is in metres and is converted; the setup's is returned as it stands.
    if (const T2* driver = T2::find())
        return GetUtility().fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight));
    return TraverseCtrlBase::instance().GetSetup().instrumentHeight;
}

// A height of 1.5 gives "HI1.500"; without a journal, an angle of 90 gives "90.0000".
QString shotNoteText(double instrumentHeight, const Shot& shot)
{
    constexpr int kHeightDecimals = 3;
    constexpr int kDistanceDecimals = 4;
    const CTDSRaw* journal = CTDSRaw::find();
    const auto angle = [journal](double degrees) {
        return journal ? journal->FormatAngle(degrees) : formatFixed(degrees, kDistanceDecimals);
    };
    QString text = u"HI"_s + formatFixed(instrumentHeight, kHeightDecimals) + u",HR"_s +
                   formatFixed(shot.targetHeight, kHeightDecimals) + u",AR"_s + angle(shot.horizontal) +
                   u",ZE"_s + angle(shot.zenith);
    // A shot by angles alone has no distance, so its note ends after ZE.
    if (defined(shot.slope))
        text += u",SD"_s + formatFixed(shot.slope, kDistanceDecimals);
    return text;
}
