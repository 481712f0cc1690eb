#include "gnssui/CGnssScreens.h"

#include "coord/dialogs/LocalisationTools.h"
#include "gnss/G2.h"
#include "gnssui/CGnssTaskMenu.h"
#include "gnssui/measure/CGPSMeasureDlg.h"
#include "gnssui/offsets/CGPSDlgTiltOffset.h"
#include "gnssui/offsets/CGPSOffsetDlg.h"
#include "measure/checks/CheckModes.h"
#include "measure/setup/TraverseCtrl.h"

bool CGnssScreens::runMeasurement(GnssCommand command, G2DataPosGeod& position)
{
    // A check shot measures against a picked point; without one, the point is asked for first.
    if (command == GnssCommand::CheckShot)
        if (auto* traverse = dynamic_cast<TraverseCtrl*>(TraverseCtrlBase::find());
            traverse && !traverse->GetPendingPoint())
            return CheckModes::StartPointPrompt(*traverse);
    G2& manager = G2::instance();
    // The offset dialog holds its occupations and stores the points itself.
    if (command == GnssCommand::Offset)
        return CGPSOffsetDlg(manager).DoModal() == DialogResult::Ok;
    if (command == GnssCommand::TiltOffset)
        return CGPSDlgTiltOffset(manager).DoModal() == DialogResult::Ok;
    CGPSMeasureDlg dialog(manager, command);
    const bool done = dialog.ShowModal() == DialogResult::Ok;
    if (done && command == GnssCommand::PositionOnly)
        position = manager.measuredPosition();
    // The localisation's control dialog waits for the measured position of its control point.
    if (done && command == GnssCommand::ControlPoint)
        if (LocalisationTools* localisation = LocalisationTools::find()) {
            const G2DataPosGeod& at = manager.measuredPosition();
            localisation->AddMeasuredControl({at.latitude, at.longitude, at.height});
        }
    return done;
}

void CGnssScreens::showTaskMenu()
{
    CGnssTaskMenu::show();
}
