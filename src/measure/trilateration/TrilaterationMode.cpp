#include "measure/trilateration/TrilaterationMode.h"

#include "measure/trilateration/CTrilaterationDlg.h"

#include <QPointer>

namespace TrilaterationMode {

bool Start(TraverseCtrl&)
{
    static QPointer<CTrilaterationDlg> dialog;
    if (!dialog)
        dialog = new CTrilaterationDlg;
    dialog->ShowModeless();
    dialog->Prepare();
    return true;
}

} // namespace TrilaterationMode
