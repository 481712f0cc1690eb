/*
 * Lets the user pick a line on the map and passes its corners to the volume dialog, which stores
 * and draws them. InitToolbar turns on line picking, each pick arrives in InputCallback, and
 * OnDone ends the picking and emits done. The corners live in the volume dialog, not here, so they
 * outlast the strip.
 */
#include "cogo/surfaces/CSurfaceToolbar.h"

#include "cogo/surfaces/CSurfaceVolumeDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "cogo/surfaces/texts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"

#include <QHBoxLayout>

CSurfaceToolbar::CSurfaceToolbar()
{
    m_prompt = new CStaticEx(Text::PickBoundaryPrompt);
    addRow().addWidget(m_prompt, 1);
    ButtonRow& buttons = addButtonRow();
    setDefaultButton(buttons.add(Text::SurfaceStripDone, Icon::Ok, [this] { OnDone(); }));
}

void CSurfaceToolbar::InitToolbar()
{
    // The last pick left a corner count in the prompt, so the instruction is put back.
    m_prompt->setText(CLoadStr(Text::PickBoundaryPrompt));
    CTYBaseMainFrame::instance().SetPickMode(PickMode::Lines,
                                             [this](const MapPick& pick) { InputCallback(pick); });
}

void CSurfaceToolbar::InputCallback(const MapPick& pick)
{
    if (pick.kind != MapPick::Kind::FigureNode || pick.nodes.empty())
        return;
    CSurfaceVolumeDlg& volume = SurfaceTools::instance().volumeDialog();
    // A new pick replaces the area; without this its corners would be added to those of the line
    // before.
    volume.ClearBoundary();
    for (const FigureNode& node : pick.nodes) {
        if (node.type == FigureSegmentType::Straight || node.type == FigureSegmentType::Spline)
            volume.AddBoundaryPoint(node.point);
        else
            Prompt::message(Text::BoundaryArcTitle, Text::BoundaryArcSkipped);
    }
    volume.DrawBoundary(false);
    // A closed figure ends on its first point again, which is no corner of its own.
    const std::vector<Pnt>& corners = volume.boundary();
    // The size is tested first, so front() and back() are not called on an empty list, and a
    // single point does not count as closed.
    const bool closed = corners.size() > 1 && corners.front().coords() == corners.back().coords();
    // A square picked as a closed figure holds five points and is shown as four corners.
    m_prompt->setText(CLoadStr(Text::BoundaryCorners).arg(corners.size() - (closed ? 1 : 0)));
}

void CSurfaceToolbar::OnDone()
{
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    frame.ClearPick();
    // The strip closes before done goes out, because done brings the volume dialog back.
    frame.CloseStrip(ToolbarMode::Surfaces, false);
    emit done();
}
