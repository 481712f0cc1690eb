#pragma once

// Roads in the map. These functions only add to the segment they are given.

#include "platform/scene/SceneSegment.h"
#include "roads/RoadDesign.h"

struct RoadDrawStyle {
    /// Plan geometry lies flat at this height, whatever elevations its points have.
    double height = 0.0;
    /// Chords to a spiral or a vertical curve; less than 1 counts as 1.
    int curveSteps = 10;
};

/// Adds a line, an arc or a polyline; for a chain, one for each of its pieces. An element without a shape
/// adds nothing.
void DrawElement(const SceneSegment& into, const CoordGeomType& element, const RoadDrawStyle& style);
void DrawElements(const SceneSegment& into, const CoordGeomTY& geometry, const RoadDrawStyle& style);

/// The road at its design elevations, with a marker at each end of each grade line, as far as the alignment
/// reaches.
void DrawProfileInPlan(const SceneSegment& into, const AlignmentTY& alignment, const ProfAlignTY& profile,
                       const RoadDrawStyle& style);

struct ZoneDrawOptions {
    double step = 5.0;          ///< Longest face along the road, in the project's unit.
    bool withElevations = true; ///< Else the faces lie flat at the style's height.
    bool filled = true;
};

/// The road surface of a template: a child segment of quadrilaterals for each zone, each in its own colour.
/// Faces end at the joints of the elements, and are left out where the road has no design elevation.
void DrawZones(const SceneSegment& into, const AlignmentTY& alignment, const GradeSurfaceTY& surface,
               const RoadDrawStyle& style, const ZoneDrawOptions& options);
