#include "stake/AlignStakeSection.h"

#include "roads/AlignmentTY.h"
#include "roads/sections/CrossSectTY.h"

#include <cmath>

namespace {

// Two section vertices this close in offset are one.
constexpr double kSameOffset = 0.001;

std::optional<SectionVertex> vertexAt(const CrossSectSurfTY& section, int index)
{
    return index >= 0 ? section.getOffsetElevAt(std::size_t(index)) : std::nullopt;
}

double plus(double a, double b)
{
    return defined(a, b) ? a + b : kUndefined;
}

/// A picked vertex becomes the section point; an index beyond the section takes the outermost vertex on
/// the side as the base.
void takeVertex(const CrossSectSurfTY& section, AlignStakeState& state)
{
    const int count = sectionVertexCount(section);
    if (count == 0)
        return;
    if (state.vertex >= 0 && state.vertex < count) {
        if (const std::optional<SectionVertex> vertex = vertexAt(section, state.vertex)) {
            state.baseElevation = vertex->elevation;
            state.side = vertex->position < 0.0 ? -1.0 : 1.0;
            state.sectionOffset = std::abs(vertex->position);
            state.stakeOffset = state.horizontalOffset + state.sectionOffset;
        }
        return;
    }
    if (const std::optional<SectionVertex> outer = vertexAt(section, state.side > 0.0 ? count - 1 : 0))
        state.baseElevation = outer->elevation;
}

} // namespace

bool designGivesElevation(const AlignmentTY& alignment, const AlignStakeSource& source, AlignStakeState state)
{
    state.typedBase = kUndefined;
    computeAlignStakePoints(alignment, source, state);
    return defined(state.designElevation);
}

int sectionVertexCount(const CrossSectSurfTY& section)
{
    std::size_t count = 0;
    for (const PntList2D& line : section.lines)
        count += line.size();
    return int(count);
}

int sectionVertexIndex(const CrossSectSurfTY& section, double offset)
{
    int index = 0;
    for (const PntList2D& line : section.lines)
        for (const SectionVertex& vertex : line) {
            if (std::abs(vertex.position - offset) < kSameOffset)
                return index;
            ++index;
        }
    return -1;
}

void computeAlignStakePoints(const AlignmentTY& alignment, const AlignStakeSource& source,
                             AlignStakeState& state)
{
    state.baseElevation = kUndefined;
    state.designElevation = kUndefined;
    state.stakePoint = {};
    state.sectionPoint = {};
    if (!defined(state.station))
        return;
    const bool surfaceMode = source.kind == AlignElevationSource::Surface;
    const CrossSectSurfTY* section = surfaceMode ? nullptr : source.section;
    if (section)
        takeVertex(*section, state);

    const std::optional<Coord3> stake =
        alignment.getPntAtStationOffset(state.station, state.side * state.stakeOffset);
    const std::optional<Coord3> onSection =
        alignment.getPntAtStationOffset(state.station, state.side * state.sectionOffset);
    if (!stake || !onSection) {
        state.baseElevation = kUndefined;
        return;
    }
    state.stakePoint = {stake->north, stake->east, kUndefined};
    state.sectionPoint = {onSection->north, onSection->east, kUndefined};

    if (surfaceMode) {
        const auto under = [&](Coord3 at) {
            const std::optional<double> z = source.surface ? source.surface(at.plan()) : std::nullopt;
            return z.value_or(kUndefined);
        };
        state.baseElevation = under(state.stakePoint);
        state.designElevation = plus(state.baseElevation, state.verticalOffset);
        state.sectionPoint.elev = under(state.sectionPoint);
    } else if (section && state.vertex < 0) {
        // Between the vertices: the section at the stake offset, and at the section point.
        state.baseElevation =
            section->elevationAt(state.side * state.stakeOffset).value_or(state.baseElevation);
        state.designElevation = plus(state.baseElevation, state.verticalOffset);
        state.sectionPoint.elev = section->elevationAt(state.side * state.sectionOffset).value_or(kUndefined);
    } else if (section) {
        state.designElevation = plus(state.baseElevation, state.verticalOffset);
        state.sectionPoint.elev = state.designElevation;
    } else if (alignment.CurrentProfAlign()) {
        // Without a section the profile gives the centre line's grade, which is staked as it stands.
        const std::optional<double> z =
            alignment.getElevAtDistance(alignment.StationToDistance(state.station));
        state.designElevation = z.value_or(kUndefined);
        state.sectionPoint.elev = state.designElevation;
    }
    // Where the road's design gives no elevation, the surveyor's own holds.
    if (!defined(state.designElevation) && defined(state.typedBase)) {
        state.baseElevation = state.typedBase;
        state.designElevation = plus(state.baseElevation, state.verticalOffset);
        state.sectionPoint.elev = state.baseElevation;
    }
    state.stakePoint.elev = state.designElevation;
}

void stepSectionVertex(const AlignmentTY& alignment, const AlignStakeSource& source, bool positive,
                       AlignStakeState& state)
{
    const CrossSectSurfTY* section = source.kind == AlignElevationSource::Surface ? nullptr : source.section;
    if (!section || sectionVertexCount(*section) == 0) {
        state.side = positive ? 1.0 : -1.0;
        computeAlignStakePoints(alignment, source, state);
        return;
    }
    const int count = sectionVertexCount(*section);
    const double here = state.side * state.sectionOffset;
    if (state.vertex < 0)
        state.vertex = sectionVertexIndex(*section, here);
    if (state.vertex < 0) {
        // Between two vertices: the next one on the way is the first step.
        int found = -1;
        for (int i = 0; i < count; ++i) {
            const int at = positive ? i : count - 1 - i;
            const double offset = vertexAt(*section, at)->position;
            if (positive ? offset > here : offset < here) {
                found = at;
                break;
            }
        }
        state.vertex = found < 0 ? (positive ? count - 1 : 0) : found + (positive ? -1 : 1);
    }
    state.vertex = positive ? std::min(state.vertex + 1, count - 1) : std::max(state.vertex - 1, 0);
    computeAlignStakePoints(alignment, source, state);
}

std::optional<double> stepStation(double station, double interval, bool forward)
{
    if (!defined(station) || !(interval > 0.0))
        return std::nullopt;
    return forward ? station + interval : std::max(station - interval, 0.0);
}
