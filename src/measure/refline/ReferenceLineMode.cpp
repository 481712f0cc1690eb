#include "measure/refline/ReferenceLineMode.h"

#include "measure/refline/CReferenceLineDlg.h"

#include <QPointer>

namespace ReferenceLineMode {

namespace {

QPointer<CReferenceLineDlg>& kept()
{
    static QPointer<CReferenceLineDlg> dialog;
    return dialog;
}

} // namespace

bool Start(TraverseCtrl&)
{
    if (!kept())
        kept() = new CReferenceLineDlg;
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

CReferenceLineDlg* dialog()
{
    return kept();
}

} // namespace ReferenceLineMode
