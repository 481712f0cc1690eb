/*
 * Opens the calculation dialogs and map strips that tool requests call for, and owns the three
 * dialogs that outlive a showing. Strips come from the main frame: a method asks for one, casts
 * the result to the class it expects and initialises it, so false means that no such strip came
 * back. Point matching works on the engine inside the rotate and translate page, which ties those
 * two tools together. The area dialog and its strip take turns on screen through a signal
 * connected here.
 */
#include "cogo/CogoTools.h"

#include "cogo/area/CAreaCalcDlg.h"
#include "cogo/area/CAreaToolbar.h"
#include "cogo/calc/CCalculatorDlg.h"
#include "cogo/calc/CTriangleDlg.h"
#include "cogo/draw/CDrawToolbar.h"
#include "cogo/inverse/CInverseToolbar.h"
#include "cogo/offset/CBaselineToolbar.h"
#include "cogo/offset/CInvertTool.h"
#include "cogo/pattern/CPatternToolbar.h"
#include "cogo/transform/CPageRotTrans.h"
#include "cogo/transform/CTransformControlRTSDlg.h"
#include "cogo/traverse/CTravIntersect.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MenuAppBase.h"
#include "services/Tool.h"

#include <QTimer>

// Both are defaulted here and not in the header, because the unique_ptr members need the complete
// dialog classes for deletion and the header only declares them.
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

CPageRotTrans& CogoTools::rotTrans()
{
    if (!m_rotTrans)
        m_rotTrans = std::make_unique<CPageRotTrans>();
    return *m_rotTrans;
}

void CogoTools::ShowRotTrans(const ToolRequest& request)
{
    rotTrans().SetSource(request.points);
    rotTrans().ShowModeless(true);
}

bool CogoTools::HasTransformedPoints() const
{
    // Tests the pointer instead of calling rotTrans(), so asking doesn't build the page; a page
    // never made has nothing to undo.
    return m_rotTrans && m_rotTrans->HasPoints();
}

bool CogoTools::UndoRotTrans()
{
    return rotTrans().ApplyAndStore();
}

void CogoTools::ForgetProject()
{
    if (m_rotTrans)
        m_rotTrans->engine().ClearPoints();
}

CAreaCalcDlg& CogoTools::area()
{
    if (!m_area) {
        m_area = std::make_unique<CAreaCalcDlg>();
        // Connected once, when the dialog is made, so one pick request opens the strip once. The
        // dialog is the sender and this object owns it, so the connection ends with the dialog.
        QObject::connect(m_area.get(), &CAreaCalcDlg::pickRequested, [this] {
            if (auto* strip =
                    qobject_cast<CAreaToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Area)))
                strip->InitToolbar(*m_area);
        });
    }
    return *m_area;
}

void CogoTools::ShowArea()
{
    area().ShowModeless(true);
}

bool CogoTools::RunCalculator(const ToolRequest& request)
{
    CCalculatorDlg calculator(request.text, bool(request.answer));
    calculator.DoModal();
    // DoModal has returned by now, so the answer is called after the dialog closes, however it was
    // closed.
    if (request.answer)
        request.answer(calculator.GetResultText(), 0.0);
    return true;
}

bool CogoTools::ShowPatterns(const ToolRequest& request)
{
    auto* strip =
        qobject_cast<CPatternToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Patterns));
    if (!strip)
        return false;
    strip->InitToolbar(request.text);
    return true;
}

bool CogoTools::ShowVerticalOffset()
{
    auto* strip = qobject_cast<CInvertTool*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Invert));
    if (!strip)
        return false;
    strip->InitToolbar();
    return true;
}

bool CogoTools::ShowBaseline()
{
    auto* strip =
        qobject_cast<CBaselineToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Baseline));
    if (!strip)
        return false;
    strip->InitToolbar();
    return true;
}

bool CogoTools::ShowDraw(const ToolRequest& request)
{
    auto* strip = qobject_cast<CDrawToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Drawing));
    if (!strip)
        return false;
    strip->InitToolbar(request.point, request.figure);
    return true;
}

bool CogoTools::RunMatching(const ToolRequest& request)
{
    // The matching dialog works directly on the page's engine, so rotTrans() creates the page here
    // even if it was never shown.
    CTransformControlRTSDlg matching(rotTrans().engine(), request.points);
    const bool done = matching.DoModal() == DialogResult::Ok;
    // The menu page waits for the dialog.
    MenuAppBase& menu = MenuAppBase::instance();
    menu.SetHold(false);
    if (request.points.isEmpty())
        menu.postResume();
    else
        // The points came from the point database: the surveyor goes back to it once the stack of dialogs
        // that opened this one has closed.
        QTimer::singleShot(0, [] { CTYBaseApp::instance().RunTool(Tool::PointDatabase, {}); });
    return done;
}
