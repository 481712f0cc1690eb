#include "cogo/CogoTools.h"

#include "cogo/calc/CTriangleDlg.h"
#include "cogo/inverse/CInverseToolbar.h"
#include "cogo/traverse/CTravIntersect.h"
#include "services/CTYBaseMainFrame.h"

CogoTools::CogoTools() = default;
CogoTools::~CogoTools() = default;

CTriangleDlg& CogoTools::triangle()
{
    if (!m_triangle)
        m_triangle = std::make_unique<CTriangleDlg>();
    return *m_triangle;
}

void CogoTools::ShowTriangle()
{
    triangle().ShowModeless(true);
}

bool CogoTools::ShowInverse(const ToolRequest& request)
{
    auto* strip =
        qobject_cast<CInverseToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Inverse));
    if (!strip)
        return false;
    strip->InitToolbar(request);
    return true;
}

bool CogoTools::ShowTravIntersect()
{
    auto* strip =
        qobject_cast<CTravIntersect*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::TraverseIntersect));
    if (!strip)
        return false;
    strip->InitToolbar();
    return true;
}
