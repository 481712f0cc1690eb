#include "support/app/SetupByMenu.h"

#include "support/simulators/SimulatedTotalStation.h"
#include "support/ui/ScreenDriver.h"

void setUpOnPoints(ScreenDriver& ui, SimulatedTotalStation& station, const QString& occupied,
                   const QString& backsightName, Coord3 backsight, double instrumentHeight,
                   double targetHeight)
{
    ui.type("Occupied point", occupied);
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", QString::number(instrumentHeight));
    ui.type("Point", backsightName);
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    station.sight(backsight, targetHeight);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
}
