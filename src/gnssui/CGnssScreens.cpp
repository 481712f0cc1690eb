#include "gnssui/CGnssScreens.h"

#include "coord/dialogs/LocalisationTools.h"
#include "gnss/G2.h"
#include "gnssui/CGnssTaskMenu.h"
#include "gnssui/base/CGPSDlgRefAuto.h"
#include "gnssui/base/CGPSDlgRefKnown.h"
#include "gnssui/logging/CGPSDlgLogCtrl.h"
#include "gnssui/measure/CGPSMeasureDlg.h"
#include "gnssui/offsets/CGPSDlgTiltOffset.h"
#include "gnssui/offsets/CGPSOffsetDlg.h"
#include "gnssui/texts.h"
#include "measure/checks/CheckModes.h"
#include "measure/setup/TraverseCtrl.h"
#include "ui/dialogs/CPrompt.h"

namespace {

bool isBaseStart(GnssCommand command)
{
    return command == GnssCommand::BaseOnKnownPoint || command == GnssCommand::BaseAutonomous ||
           command == GnssCommand::BaseAutonomousLocal;
}

/// A base whose correction link runs is stopped first; the next command then sets it up again.
bool startBase(G2& manager, GnssCommand command)
{
    G2Base* driver = manager.driver();
    if (driver && driver->isLinkActive())
        return driver->RunTask(G2Task::StopLink);
    if (command == GnssCommand::BaseOnKnownPoint)
        return CGPSDlgRefKnown(manager).DoModal() == DialogResult::Ok;
    return CGPSDlgRefAuto(manager, command == GnssCommand::BaseAutonomousLocal).run() == DialogResult::Ok;
}

} // namespace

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
    if (isBaseStart(command))
        return startBase(manager, command);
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
    // The reference point measured, its local coordinates are asked for and the project localised on it.
    if (done && command == GnssCommand::ControlPosition && LocalisationTools::find()) {
        const G2DataPosGeod& at = manager.measuredPosition();
        LocalisationTools::PromptReferencePointLocalisation({at.latitude, at.longitude, at.height});
    }
    return done;
}

bool CGnssScreens::storeContinuousPoint(const G2DataStatistics& occupation, const QDateTime& time)
{
    return CGPSMeasureDlg(G2::instance(), GnssCommand::Continuous).storeUnattended(occupation, time);
}

void CGnssScreens::showTaskMenu()
{
    CGnssTaskMenu::show();
}

void CGnssScreens::offerRawLogging()
{
    CPrompt prompt(Text::GnssTaskRawLogging);
    if (prompt.ShowYesNo(Text::GnssOfferRawLogging))
        CGPSDlgLogCtrl(G2::instance()).DoModal();
}
