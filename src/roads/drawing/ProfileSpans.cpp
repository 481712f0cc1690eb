/*
 * Splits a profile into grades and curves by station, and samples such a stretch into points for a
 * polyline; the plan and side views use both.
 */
#include "roads/drawing/ProfileSpans.h"

#include "roads/vertical/ProfAlignTY.h"

#include <algorithm>
#include <cmath>

std::vector<ProfileSpan> profileSpans(const ProfAlignTY& profile)
{
    std::vector<ProfileSpan> spans;
    for (std::size_t index = 0; index + 1 < profile.PVIElements.size(); ++index) {
        // PVIs at 0, 100 and 200 with a curve from 80 to 120 give 0 to 80, 80 to 120 and 120 to
        // 200.
        if (!defined(profile.PVIElements[index].station, profile.PVIElements[index + 1].station))
            continue;
        const VerticalCurve curve = profile.curveAt(index);
        if (curve.lengthIn() > 0.0)
            spans.push_back({curve.startStation(), curve.endStation(), true});
        spans.push_back({curve.endStation(), profile.curveAt(index + 1).startStation(), false});
    }
    return spans;
}

std::vector<ScenePoint> sampleSpan(double from, double to, int steps,
                                   const std::function<std::optional<ScenePoint>(double)>& pointAt)
{
    steps = std::max(steps, 1);
    std::vector<ScenePoint> points;
    for (int step = 0; step <= steps; ++step) {
        // At the last step lerp gives exactly `to`, so neighbouring polylines meet.
        if (const auto point = pointAt(std::lerp(from, to, static_cast<double>(step) / steps)))
            points.push_back(*point);
    }
    return points;
}
