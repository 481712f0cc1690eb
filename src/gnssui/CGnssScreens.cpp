#include "gnssui/CGnssScreens.h"

#include "gnss/G2.h"
#include "gnssui/CGnssTaskMenu.h"
#include "gnssui/measure/CGPSMeasureDlg.h"

bool CGnssScreens::runMeasurement(GnssCommand command, G2DataPosGeod& position)
{
    G2& manager = G2::instance();
    CGPSMeasureDlg dialog(manager, command);
    const bool done = dialog.ShowModal() == DialogResult::Ok;
    if (done && command == GnssCommand::PositionOnly)
        position = manager.measuredPosition();
    return done;
}

void CGnssScreens::showTaskMenu()
{
    CGnssTaskMenu::show();
}
