#pragma once

// Roads on the program's map, drawn by the display settings. End a change with `redrawMap()`.

#include "roads/drawing/PlanDrawing.h"

/// The style for drawing `geometry` on the map now.
[[nodiscard]] RoadDrawStyle mapStyleFor(const CoordGeomTY& geometry);

/// The segment of a group below the collection's, or of an alignment below its group's: hide it to hide them.
SceneSegment roadSegment(const SceneSegment& parent, const QString& key);

/// Draws every alignment and its vertical alignments afresh into `collection`, which holds nothing else.
/// Picking an element identifies its alignment.
void drawAlignments(const SceneSegment& collection, const RoadDesign& design);

/// The station labels of `alignment` on the map, in place of any before; none when it is null.
void RedrawStationLabels(const AlignmentTY* alignment);

/// Highlights the current alignment in the work area, with its station labels, in place of the one before.
/// Null leaves none.
void DrawInView(const AlignmentTY* current);
