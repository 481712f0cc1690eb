#pragma once

#include <QString>

#include <vector>

class AlignmentTY;
class RoadDesign;

// The roads that the surveyor can work on: the project's own and those of its background LandXML files,
// wherever those files lie.

/// The open project's roads, then those of each background LandXML file in the order of the layers. Empty
/// without a project.
[[nodiscard]] std::vector<const AlignmentTY*> allRoads();

/// The first road of that name in allRoads(), the project's before a background file's; null when none is.
[[nodiscard]] const AlignmentTY* findRoad(const QString& name);

/// The roads, with their templates, of the project or the background file that holds this very road; null
/// when none holds it.
[[nodiscard]] const RoadDesign* designHolding(const AlignmentTY& road);
