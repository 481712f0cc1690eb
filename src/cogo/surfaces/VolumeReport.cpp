/*
 * Turns a volume request into text for the user, either a report or the reason for a failure.
 * computeVolume picks the calculation, against a second mesh or a level, and words a problem
 * through problemText. Otherwise it formats the figures in the project's units, one line for each.
 */
#include "cogo/surfaces/VolumeReport.h"

#include "cogo/surfaces/texts.h"
#include "model/surfaces/SurfaceTY.h"
#include "platform/base/Strings.h"
#include "ui/units/CSurveyUtility.h"

namespace {

TextId problemText(VolumeProblem problem)
{
    // There is no default case, so a compiler can warn when a new problem has no text. None ends
    // in an empty id, but computeVolume asks only after a problem.
    switch (problem) {
    case VolumeProblem::EmptySurface: return Text::VolumeEmptySurface;
    case VolumeProblem::NoOverlap: return Text::VolumeNoOverlap;
    case VolumeProblem::BoundaryTooSmall: return Text::VolumeBoundaryFlat;
    case VolumeProblem::None: break;
    }
    return {};
}

} // namespace

VolumeReport computeVolume(const VolumeRequest& request)
{
    VolumeReport report;
    if (!request.first || !request.first->tin())
        return report;
    // A view into the request's own corners, without a copy. It stays empty when the area is
    // switched off, even if corners are there.
    const std::span<const Coord2> boundary =
        request.useBoundary ? std::span(request.boundary) : std::span<const Coord2>();
    const Mesh& first = request.first->tin()->mesh();
    if (request.second && request.second->tin())
        report.outcome = volumeBetween(first, request.second->tin()->mesh(), boundary);
    else
        report.outcome = volumeToLevel(first, request.elevation, boundary);
    if (report.outcome.problem != VolumeProblem::None) {
        // The parts join into one sentence, such as "The volume cannot be computed for the surface
        // Ground: it has no triangles."
        report.failure = CLoadStr(Text::VolumeFailed) + request.first->name + u": "_s +
                         CLoadStr(problemText(report.outcome.problem));
        return report;
    }

    const CSurveyUtility& units = GetUtility();
    const VolumeResult& r = report.outcome.result;
    // Each line is filled by itself and then joined, so a "%1" in a surface's name cannot take up
    // the value of a later line.
    const auto line = [](TextId format, const QString& value) { return CLoadStr(format).arg(value); };
    report.text = line(Text::VolumeReportSurface, request.first->name) +
                  (request.second ? line(Text::VolumeReportAgainst, request.second->name)
                                  : line(Text::VolumeReportLevel, units.FormatLength(request.elevation))) +
                  line(Text::VolumeReportCut, units.FormatVolume(r.cut)) +
                  line(Text::VolumeReportFill, units.FormatVolume(r.fill)) +
                  line(Text::VolumeReportNet, units.FormatVolume(r.net)) +
                  line(Text::VolumeReportDepth, units.FormatLength(r.meanDepth)) +
                  line(Text::VolumeReportArea, units.FormatArea(r.planArea));
    return report;
}
