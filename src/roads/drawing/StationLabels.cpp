#include "roads/drawing/StationLabels.h"

#include "platform/geometry/Tolerance.h"
#include "roads/RoadTexts.h"
#include "roads/texts.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"

#include <cmath>

namespace {

/// More interval labels than this could not be read, and would only stall the map.
constexpr std::size_t kMostLabels = 10'000;

/// The azimuth that a label's text runs along.
double GetStationLabelAngle(const AlignmentTY& alignment, double station, const AlignmentLabels& settings)
{
    switch (settings.angle) {
    case 1: return 0.0;         // upright: the text reads up the screen, to the north
    case 2: return kRightAngle; // level: it reads across, to the east
    case 3: return kRightAngle / 2.0;
    default: return alignment.GetOffsetAzimuthAtStation(station);
    }
}

QString equationText(const AlignmentTY& alignment, double station)
{
    return CLoadStr(Text::LabelStationBack).arg(formatDisplayStation(alignment, station, StationSide::Back)) +
           u' ' + CLoadStr(Text::LabelStationAhead).arg(formatDisplayStation(alignment, station));
}

/// The internal stations of the round display stations inside each stretch between equations.
std::vector<double> intervalStations(const AlignmentTY& alignment, double interval)
{
    std::vector<double> stations;
    for (const EquationSegment& stretch : alignment.BuildEquationSegments()) {
        // No label closer than one unit after the start of the stretch, which has its own. Before station 0
        // the first round station is passed over as well.
        const double whole = std::ceil(stretch.start + stretch.correction - kLinearTolerance);
        const double first = whole - std::fmod(whole, interval) + interval - stretch.correction;
        for (double station = first; DblLess(station, stretch.end) && stations.size() < kMostLabels;
             station += interval)
            stations.push_back(station);
    }
    return stations;
}

} // namespace

std::vector<StationLabel> stationLabels(const AlignmentTY& alignment, const AlignmentLabels& settings)
{
    std::vector<StationLabel> labels;
    // A negative number in the settings file arrives as a huge one.
    const bool hasInterval = static_cast<int>(settings.interval) > 0;
    if (!settings.atElementEnds && !hasInterval)
        return labels;

    const auto add = [&](StationLabel::Kind kind, double station, const QString& text) {
        if (const auto position = alignment.getPntAtStationOffset(station, 0.0))
            labels.push_back(
                {kind, station, *position, text, GetStationLabelAngle(alignment, station, settings)});
    };
    add(StationLabel::Kind::Start, alignment.startStation(),
        GetUtility().formatStation(alignment.startStation()));
    for (const StationItem& item : alignment.BuildStationItems()) {
        if (std::holds_alternative<const StaEquation*>(item.item))
            add(StationLabel::Kind::Equation, item.endStation, equationText(alignment, item.endStation));
        else if (settings.atElementEnds)
            add(StationLabel::Kind::ElementEnd, item.endStation,
                formatDisplayStation(alignment, item.endStation));
    }
    if (hasInterval) {
        for (const double station : intervalStations(alignment, settings.interval))
            add(StationLabel::Kind::Interval, station, formatDisplayStation(alignment, station));
    }
    return labels;
}

double GetStationMarkerSize(const AlignmentLabels& settings)
{
    switch (settings.size) {
    case 0: return 6.0;
    case 2: return 10.0;
    default: return 8.0;
    }
}
