/*
 * Works the program's setup and measuring pages as a user would, moving the simulated total
 * station in step with them. The loop stands the station on a point before it opens the setup
 * there, and the station is sighted at its target before Measure is tapped, so that the reading
 * belongs to the page that asked for it. Both ways of starting the loop, by backsight point and by
 * azimuth, end in the same measuring and accepting of the backsight.
 */
#include "support/app/SetupByMenu.h"

#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/ui/ScreenDriver.h"

#include <gtest/gtest.h>

namespace {

/// Confirms the filled setup dialog, measures the backsight with `station` sighting it under a prism of
/// `targetHeight`, and accepts the summary.
void measureAndAcceptBacksight(ScreenDriver& ui, SimulatedTotalStation& station, Coord3 backsight,
                               double targetHeight)
{
    ui.tap("OK");
    station.sight(backsight, targetHeight);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
}

} // namespace

void setUpOnPoints(ScreenDriver& ui, SimulatedTotalStation& station, const QString& occupied,
                   const QString& backsightName, Coord3 backsight, double instrumentHeight,
                   double targetHeight)
{
    ui.type("Occupied point", occupied);
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", QString::number(instrumentHeight));
    ui.type("Point", backsightName);
    ui.press(Qt::Key_Return);
    measureAndAcceptBacksight(ui, station, backsight, targetHeight);
}

MeasuredLoop measureTheLoop(ScreenDriver& ui, SimulatedTotalStation& station,
                            const std::function<void(const QStringList&)>& menu, int sideShots,
                            bool byAzimuth)
{
    // Both target heights equal the prism height of 1.8 that the sightings below simulate; a
    // difference between the two would show up in the measured elevations.
    ui.run([] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            {kLoopStart.north, kLoopStart.east, kLoopStart.elev, u"1"_s}, {.role = SurveyRole::Control}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            {kLoopBacksight.north, kLoopBacksight.east, kLoopBacksight.elev, u"2"_s},
            {.role = SurveyRole::Control}));
    });
    // Sets up on the last traverse foresight, as proposed, and measures the backsight.
    const auto occupyNext = [&](Coord3 at, Coord3 backsightPoint) {
        station.standAt(at, 1.5, 0);
        menu(QStringList{u"Measure Modes"_s, u"Station Setup"_s, u"Occupy Point"_s});
        ui.type(u"Instrument height"_s, u"1.5"_s);
        measureAndAcceptBacksight(ui, station, backsightPoint, 1.8);
    };
    // Measures and stores the next point as a traverse station or a side shot.
    const auto shoot = [&](Coord3 at, bool traverse) {
        station.sight(at, 1.8);
        ui.tap(u"Measure"_s);
        ui.expectTitle(u"Store Point"_s);
        if (traverse)
            ui.choose(u"Store as"_s, u"Traverse"_s);
        // Read while the Store Point page is still open, since the name is the program's own
        // proposal and is not typed here.
        const QString name = ui.value(u"Point"_s);
        ui.tap(u"Store"_s);
        return name;
    };
    station.standAt(kLoopStart, 1.5, 0);
    menu(QStringList{u"Measure Modes"_s, u"Occupy Point"_s});
    if (byAzimuth) {
        ui.type(u"Occupied point"_s, u"1"_s);
        ui.press(Qt::Key_Return);
        ui.type(u"Instrument height"_s, u"1.5"_s);
        // Point 2 lies at N 4900 and point 1 at N 5000 with the same easting, so the direction
        // from 1 to 2 is due south, 180.
        ui.tap(u"Backsight azimuth"_s);
        ui.type(u"Azimuth"_s, u"180"_s);
        measureAndAcceptBacksight(ui, station, kLoopBacksight, 1.8);
    } else {
        setUpOnPoints(ui, station, u"1"_s, u"2"_s, kLoopBacksight, 1.5, 1.8);
    }

    const Coord3 corners[] = {
        {5000, 1100, 100.5}, {5100, 1100, 101}, {5100, 1000, 100.5}, {5000.04, 1000.03, 99.98}};
    MeasuredLoop loop;
    Coord3 from = kLoopStart;
    // Round i shoots corners[i] from the corner before it, and `from` holds the point that the
    // next setup looks back to. In round 2 the station moves to corners[1] and sights corners[0],
    // which round 1 left in `from`.
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            occupyNext(corners[i - 1], from);
        // Shot 17, counted from 0, goes to N 5152, E 1131. The side shots come before the traverse
        // shot, whose point the next setup occupies.
        if (i == 2)
            for (int shot = 0; shot < sideShots; ++shot)
                loop.sideShots << shoot({5150.0 + shot % 15, 1130.0 + shot / 15, 101.2}, false);
        loop.stations[i] = shoot(corners[i], true);
        from = i > 0 ? corners[i - 1] : kLoopStart;
    }
    // Occupies the point that closes the loop. The foresight from there is stored too, but its
    // name is not part of the result.
    occupyNext(corners[3], corners[2]);
    shoot({kLoopBacksight.north + 1, kLoopBacksight.east + 0.5, kLoopBacksight.elev}, true);
    return loop;
}
