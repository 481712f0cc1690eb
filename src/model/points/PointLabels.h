#pragma once

class CgPointsTY;
struct MapLabelCanvas;

/// Writes the name, code and elevation beside the points in view, as the display settings ask, at the same
/// size whatever the zoom. With the density limit on, a set that would crowd the map gets no labels at all.
void DrawLabels(const CgPointsTY& points, MapLabelCanvas& canvas);
