#pragma once

#include "platform/geometry/Coord.h"

#include <QString>

class ScreenDriver;
class SimulatedTotalStation;

/// Fills the open Occupy Point dialog with the two points by name and the instrument height, measures the
/// backsight with `station` sighting it under a prism of `targetHeight`, and accepts the summary.
void setUpOnPoints(ScreenDriver& ui, SimulatedTotalStation& station, const QString& occupied,
                   const QString& backsightName, Coord3 backsight, double instrumentHeight,
                   double targetHeight);
