/*
 * Runs the occupy room mode around one tool dialog that both entry points share. start opens it
 * unless the surveyor keeps an oriented setup, and takeShot passes a shot to it and reopens it
 * only when ProcessShot returns true. Both end in run, which turns the dialog's result into the
 * next measure mode.
 */
#include "measure/room/OccupyRoomMode.h"

#include "measure/room/COccupyRoomDlg.h"
#include "measure/room/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/ObservationStripBase.h"
#include "ui/dialogs/CPrompt.h"

namespace {

bool run(TraverseCtrl& traverse)
{
    const DialogResult result = traverse.toolDialog<COccupyRoomDlg>().DoModal();
    ObservationStripBase* strip = ObservationStripBase::find();
    // Without a strip no mode can be switched, yet Ok and Extra still return true and Cancel
    // false.
    if (!strip)
        return result != DialogResult::Cancel;
    switch (result) {
    case DialogResult::Extra: strip->SetMeasureMode(MeasureMode::OccupyRoom); return true;
    case DialogResult::Ok: strip->SetMeasureMode(MeasureMode::Sideshot); return true;
    default: strip->RestoreMeasureMode(); return false;
    }
}

} // namespace

namespace OccupyRoomMode {

bool start(TraverseCtrl& traverse)
{
    COccupyRoomDlg& dialog = traverse.toolDialog<COccupyRoomDlg>();
    dialog.ProcessShot(nullptr, true);
    if (traverse.GetSetup().IsOriented(true) &&
        !CPrompt(Text::ModeOccupyRoom).ShowYesNo(Text::RoomReplaceSetup)) {
        if (ObservationStripBase* strip = ObservationStripBase::find())
            strip->RestoreMeasureMode();
        return false;
    }
    return run(traverse);
}

bool takeShot(TraverseCtrl& traverse, const Shot& shot)
{
    // A false from ProcessShot leaves the dialog closed, and the call still returns true.
    if (!traverse.toolDialog<COccupyRoomDlg>().ProcessShot(&shot, false))
        return true;
    return run(traverse);
}

} // namespace OccupyRoomMode
