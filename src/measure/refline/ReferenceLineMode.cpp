/*
 * Start creates or reuses one modeless dialog and TakeShot hands shots to it, while End leaves the
 * dialog alone and puts back the measure mode, map prompt and topography toolbar.
 */
#include "measure/refline/ReferenceLineMode.h"

#include "measure/refline/CReferenceLineDlg.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPrompt.h"
#include "services/ObservationStripBase.h"

#include <QPointer>

namespace ReferenceLineMode {

namespace {

QPointer<CReferenceLineDlg>& kept()
{
    // A QPointer turns null when its dialog is deleted, so the next Start builds a new one and
    // TakeShot returns false instead of using a dead object.
    static QPointer<CReferenceLineDlg> dialog;
    return dialog;
}

} // namespace

bool Start(TraverseCtrl&)
{
    // Kept between starts, but only while this main window lives.
    if (!kept()) {
        kept() = new CReferenceLineDlg;
        if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find(); frame && frame->frameWidget())
            QObject::connect(frame->frameWidget(), &QObject::destroyed, kept().data(),
                             [dialog = kept().data()] { delete dialog; });
    }
    kept()->Reset();
    kept()->ShowModeless();
    return true;
}

bool TakeShot(TraverseCtrl&, const Shot& shot)
{
    if (!kept())
        return false;
    kept()->ReceiveShot(shot);
    return true;
}

void End()
{
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    ResetMapPrompt();
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ShowTopoToolbar(true);
}

} // namespace ReferenceLineMode
