#include "model/dialogs/store/ObservationReport.h"

#include "model/dialogs/store/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Shot.h"
#include "services/GnssBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/Caption.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr int kLabelWidth = 21;
constexpr int kDilutionDecimals = 2;

struct Line {
    Caption label;
    QString value;
};

QString group(std::initializer_list<Line> lines)
{
    QString text;
    for (const Line& line : lines)
        text += (line.label.text() + u": "_s).leftJustified(kLabelWidth) + line.value + u"\r\n"_s;
    return text + u"\r\n"_s;
}

QString coordinates(const Pnt& point)
{
    const auto at = [&](int position) {
        return Line{GetUtility().GetCoordLabel(position), GetUtility().GetCoordValue(position, point)};
    };
    return group({at(0), at(1), at(2)});
}

} // namespace

QString observationReport(const Shot& shot, const Pnt& point)
{
    const CSurveyUtility& utility = GetUtility();
    return group({{Text::ObservedHorizontalAngle, utility.FormatAngle(shot.horizontal)},
                  {Text::ObservedZenithAngle, utility.FormatAngle(shot.zenith)},
                  {Text::ObservedSlopeDistance, utility.FormatLength(shot.slope)},
                  {Text::ObservedHorizontalDistance, utility.FormatLength(hdist(shot))},
                  {Text::ObservedVerticalDistance, utility.FormatLength(vdist(shot))}}) +
           coordinates(point) + TraverseCtrlBase::instance().offsetLines().join(u"\r\n");
}

QString observationReport(const G2DataStatistics& occupation, const Pnt& point)
{
    const CSurveyUtility& utility = GetUtility();
    const G2DataPosGeod& position = occupation.position;
    return group(
               {{Text::ObservedLatitude, utility.FormatAngle(position.latitude, {.to = UnitAngle::Latitude})},
                {Text::ObservedLongitude,
                 utility.FormatAngle(position.longitude, {.to = UnitAngle::Longitude})},
                {Text::ObservedEllipsoidHeight, utility.formatMetres(position.height)}}) +
           coordinates(point) +
           group({{Text::ObservedDeviationNorth, utility.formatMetres(position.stdDevNorth)},
                  {Text::ObservedDeviationEast, utility.formatMetres(position.stdDevEast)},
                  {Text::ObservedDeviationUp, utility.formatMetres(position.stdDevVertical)}}) +
           group({{Text::ObservedSolution, GnssBase::instance().GetSolutionText(occupation.solution)},
                  {Text::ObservedEpochs, QString::number(occupation.observations)},
                  {Text::ObservedSatellites, QString::number(occupation.minSatellites)},
                  {Text::ObservedPdop, formatFixed(occupation.maxPdop, kDilutionDecimals)},
                  {Text::ObservedHdop, formatFixed(occupation.maxHdop, kDilutionDecimals)},
                  {Text::ObservedVdop, formatFixed(occupation.maxVdop, kDilutionDecimals)}});
}
