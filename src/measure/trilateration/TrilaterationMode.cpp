#include "measure/trilateration/TrilaterationMode.h"

#include "measure/trilateration/CTrilaterationDlg.h"
#include "services/CTYBaseMainFrame.h"

#include <QPointer>

namespace TrilaterationMode {

bool Start(TraverseCtrl&)
{
    // Kept between starts so that its entries wait for the next one, but only while this main window
    // lives: a program started again begins with none.
    static QPointer<CTrilaterationDlg> dialog;
    if (!dialog) {
        dialog = new CTrilaterationDlg;
        if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find(); frame && frame->frameWidget())
            QObject::connect(frame->frameWidget(), &QObject::destroyed, dialog.data(),
                             [kept = dialog.data()] { delete kept; });
    }
    dialog->ShowModeless();
    dialog->Prepare();
    return true;
}

} // namespace TrilaterationMode
