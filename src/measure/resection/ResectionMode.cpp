#include "measure/resection/ResectionMode.h"

#include "measure/resection/CResectionToolbar.h"
#include "services/CTYBaseMainFrame.h"

namespace ResectionMode {

bool Start(TraverseCtrl&)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    auto* strip =
        frame ? qobject_cast<CResectionToolbar*>(frame->OpenStrip(ToolbarMode::Resection)) : nullptr;
    if (!strip)
        return false;
    strip->Start();
    return true;
}

bool TakeShot(TraverseCtrl&, const Shot& shot)
{
    CResectionToolbar* strip = CResectionToolbar::find();
    if (!strip || !strip->HasCurrentPoint())
        return false;
    strip->AddShot(shot);
    return true;
}

bool Ready()
{
    const CResectionToolbar* strip = CResectionToolbar::find();
    return strip && strip->HasCurrentPoint();
}

} // namespace ResectionMode
