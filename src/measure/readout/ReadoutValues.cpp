/*
 * Turns readings into the strings of the read-out pages, using the unit settings of
 * CSurveyUtility. The total-station path fills its result in stages and returns early: an error
 * leaves only a message, a reading without a distance leaves only angles, and a reduced point adds
 * coordinates and, given an alignment, the station and offset. The GNSS path starts from waiting
 * texts and replaces them once the epoch has a position. Both paths share the helpers for
 * coordinates and for station and offset.
 */
#include "measure/readout/ReadoutValues.h"

#include "measure/readout/texts.h"
#include "platform/geometry/Angles.h"
#include "roads/AlignmentTY.h"
#include "ui/units/CSurveyUtility.h"

#include <cmath>

namespace {

const QColor kAlarm{255, 0, 0};

ObservationPages::Texts coordinateTexts(const Pnt& point, const QString& marker)
{
    const CSurveyUtility& units = GetUtility();
    return {marker + units.GetCoordValue(0, point), marker + units.GetCoordValue(1, point),
            marker + units.GetCoordValue(2, point)};
}

} // namespace

ObservationPages::Texts formatStationOffset(const Pnt& point, const AlignmentTY& alignment)
{
    const std::optional<StationOffset> place = alignment.getStationOffsetAtPnt(point.plan());
    if (!place)
        return {};
    const CSurveyUtility& units = GetUtility();
    // The station found is in the alignment's internal form, so the display and the elevation
    // lookup below each convert it in their own way.
    ObservationPages::Texts texts{units.formatStation(alignment.InternalToDisplayStation(place->station)),
                                  units.FormatLength(place->offset),
                                  {}};
    // The third row stays empty unless both the point and the alignment have an elevation there.
    // It is positive where the design lies above the point: design 102.50 over a point at 100.00
    // gives 2.50, over one at 103.00 it gives -0.50.
    if (defined(point.elev))
        if (const std::optional<double> design =
                alignment.getElevAtDistance(alignment.StationToDistance(place->station));
            design && defined(*design))
            texts[2] = units.FormatLength(*design - point.elev);
    return texts;
}

TotalStationValues formatTotalStation(const Shot& current, const Shot& last, const QString& error,
                                      const QString& marker, const std::optional<Pnt>& reduced,
                                      const AlignmentTY* alignment)
{
    const CSurveyUtility& units = GetUtility();
    TotalStationValues values;
    if (!marker.isEmpty())
        values.colours = {kAlarm, kAlarm, kAlarm};
    if (!error.isEmpty()) {
        // The message goes in the first row of three pages, so it is seen on whichever of them is
        // shown; the other rows and the station and offset stay empty.
        values.angles[0] = values.distances[0] = values.coordinates[0] = error;
        values.colours[0] = kAlarm;
        return values;
    }

    const QString horizontal = marker + units.FormatAngle(current.horizontal);
    values.angles[0] = values.distances[0] = horizontal;
    values.angles[1] = marker + units.FormatAngle(current.zenith);
    // Without a measured distance the angles still show, and the rows that depend on the slope
    // stay blank.
    if (!defined(last.slope))
        return values;

    values.angles[2] = marker + units.FormatLength(last.slope);
    // Plain components of the line of sight, in either face: no heights, curvature or refraction.
    values.distances[1] = marker + units.FormatLength(std::abs(last.slope * sinDeg(last.zenith)));
    // Slope 100 at zenith 60 gives 86.60 horizontal and 50.00 vertical. In the other face the
    // zenith is 300: the sine turns negative, hence the absolute value above, while the cosine
    // keeps the sign of the height difference.
    values.distances[2] = marker + units.FormatLength(last.slope * cosDeg(last.zenith));
    if (reduced) {
        values.coordinates = coordinateTexts(*reduced, marker);
        if (alignment) {
            values.stationOffset = formatStationOffset(*reduced, *alignment);
            // Blank rows stay blank, as a marker on its own would look like a value.
            for (QString& text : values.stationOffset)
                if (!text.isEmpty())
                    text.prepend(marker);
        }
    }
    return values;
}

GnssValues formatGnss(const GnssReadout& epoch, const AlignmentTY* alignment)
{
    const CSurveyUtility& units = GetUtility();
    const ObservationPages::Texts waiting{
        CLoadStr(Text::ReadoutNoPosition), CLoadStr(Text::ReadoutWaiting), {}};
    // All five pages start with the waiting texts, so an epoch without a position needs no further
    // work.
    GnssValues values{waiting, waiting, waiting, waiting, waiting};
    if (!epoch.hasPosition)
        return values;

    // Applies to the epoch's own lengths, which are in metres. The grid point is already in the
    // project unit and is formatted without it.
    const LengthFormat fromMetres{.from = UnitLength::Metre};
    values.geodetic = {units.FormatAngle(epoch.latitude, {.to = UnitAngle::Latitude}),
                       units.FormatAngle(epoch.longitude, {.to = UnitAngle::Longitude}),
                       units.FormatLength(epoch.height, fromMetres)};
    if (epoch.grid) {
        values.grid = coordinateTexts(*epoch.grid, {});
        values.stationOffset =
            alignment ? formatStationOffset(*epoch.grid, *alignment) : ObservationPages::Texts{};
    } else {
        values.grid =
            values.stationOffset = {CLoadStr(Text::ReadoutNoPosition), CLoadStr(Text::ReadoutNoGrid),
                                    CLoadStr(Text::ReadoutNoGridHint)};
    }
    // The horizontal figure combines both axes: 0.003 north and 0.004 east give 0.005.
    values.precision = {units.FormatLength(std::hypot(epoch.sigmaNorth, epoch.sigmaEast), fromMetres),
                        units.FormatLength(epoch.sigmaVertical, fromMetres),
                        QString::number(epoch.dilution, 'f', 2)};
    // An invalid time has no parts to show and prints as -1:-1:-1.
    const auto part = [&epoch](int value) { return epoch.time.isValid() ? value : -1; };
    values.motion = {units.FormatLength(epoch.speed, fromMetres) + QStringLiteral("/s"),
                     units.formatAzimuth(epoch.heading, {.precision = 0}),
                     QString::asprintf("%02d:%02d:%02d ", part(epoch.time.hour()), part(epoch.time.minute()),
                                       part(epoch.time.second())) +
                         epoch.timeBase + u'\n'};
    return values;
}
