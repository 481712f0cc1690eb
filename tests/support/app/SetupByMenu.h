#pragma once

#include "platform/geometry/Coord.h"

#include <QString>
#include <QStringList>

#include <functional>

class ScreenDriver;
class SimulatedTotalStation;

/// Fills the open Occupy Point dialog with the two points by name and the instrument height, measures the
/// backsight with `station` sighting it under a prism of `targetHeight`, and accepts the summary.
void setUpOnPoints(ScreenDriver& ui, SimulatedTotalStation& station, const QString& occupied,
                   const QString& backsightName, Coord3 backsight, double instrumentHeight,
                   double targetHeight);

/// Where the measured loop of the traverse journeys starts and what it sights first.
constexpr Coord3 kLoopStart{5000, 1000, 100};
constexpr Coord3 kLoopBacksight{4900, 1000, 100};

/// The names the loop's points were stored under.
struct MeasuredLoop {
    QString stations[4];
    QStringList sideShots;
};

/// In the open project, stores 1 at kLoopStart and 2 at kLoopBacksight as control, sets `station` up on 1
/// toward 2 and measures a loop round a 100 m square that comes back 0.03 east, 0.04 north and 0.02 below 1,
/// with one more foresight from there towards the backsight. The side shots, `sideShots` of them in rows of
/// 15 a metre apart from N5150 E1130, are measured from the third station. Instrument height 1.5, prisms
/// 1.8. `menu` opens the main menu and taps the captions. With `byAzimuth` the first setup looks toward 2 by
/// a typed backsight azimuth of 180 instead of by its point.
MeasuredLoop measureTheLoop(ScreenDriver& ui, SimulatedTotalStation& station,
                            const std::function<void(const QStringList&)>& menu, int sideShots,
                            bool byAzimuth = false);
