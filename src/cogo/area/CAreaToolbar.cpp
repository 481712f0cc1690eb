/*
 * Feeds the area dialog's outline from map picks and typed point names. InitToolbar must come
 * first, as it supplies the dialog and registers InputCallback for picks. In points mode, taps and
 * names both end in takePoint, which holds back an arc's middle point until its end is known; in
 * lines mode a tapped side or arc goes to the dialog as a whole. OnCancel closes the strip, has
 * the dialog compute the area and shows it again.
 */
#include "cogo/area/CAreaToolbar.h"

#include "cogo/CogoPoints.h"
#include "cogo/area/CAreaCalcDlg.h"
#include "cogo/area/icons.h"
#include "cogo/area/texts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/icons.h"

#include <QHBoxLayout>

namespace {

/// The marker group of a point that waits for its arc's end.
constexpr int kPendingGroup = 3;

} // namespace

CAreaToolbar::CAreaToolbar()
{
    QHBoxLayout& row = addRow();
    m_name = new CEditEx(EditKind::PointName);
    addField(row, Text::AreaPointName, m_name);
    connect(m_name, &CEditEx::committed, this, [this] { OnNameCommitted(); });

    ButtonRow& buttons = addButtonRow();
    // Changing between points and lines drops a waiting arc point, since its end could only come
    // from takePoint. The pick mode is then registered again, because the map must now report the
    // other kind of target.
    m_mode = buttons.add(Text::AreaPickLines, Icon::AreaPickMode, [this] {
        m_target = m_target == Target::Points ? Target::Lines : Target::Points;
        ShowPendingMarker(true);
        SetPickMode();
        UpdateButtons();
    });
    m_line = buttons.add(Text::AreaLineKind, Icon::Next, [this] {
        m_kind = SegmentKind::Straight;
        UpdateButtons();
    });
    m_centre = buttons.add(Text::AreaCentreKind, Icon::PickOnMap, [this] {
        m_kind = SegmentKind::Centre;
        UpdateButtons();
    });
    m_through = buttons.add(Text::AreaThreePointKind, Icon::PickOnMap, [this] {
        m_kind = SegmentKind::ThroughPoint;
        UpdateButtons();
    });
    m_reverse = buttons.add(Text::AreaReverse, Icon::Back, [this] {
        m_dialog->ReverseLast();
        UpdateButtons();
    });
    m_remove = buttons.add(Text::AreaRemove, Icon::Delete, [this] {
        ShowPendingMarker(true);
        m_dialog->RemoveLast();
        UpdateButtons();
    });
    m_done = buttons.add(Text::AreaStripDone, Icon::Cancel, [this] { OnCancel(); });
    for (CBtn* kind : {m_line, m_centre, m_through})
        kind->setCheckable(true);
}

void CAreaToolbar::InitToolbar(CAreaCalcDlg& dialog)
{
    m_dialog = &dialog;
    m_name->clear();
    SetPickMode();
    setMapPrompt(CLoadStr(Text::AreaPickPrompt));
    UpdateButtons();
    // A point typed at once goes to the outline, without a tap on the field first.
    m_name->setFocus();
}

void CAreaToolbar::SetPickMode()
{
    CTYBaseMainFrame::instance().SetPickMode(m_target == Target::Points ? PickMode::Points : PickMode::Lines,
                                             [this](const MapPick& pick) { InputCallback(pick); });
}

void CAreaToolbar::UpdateButtons()
{
    const bool points = m_target == Target::Points;
    // The button names the mode it switches to, not the current one.
    m_mode->setText(CLoadStr(points ? Text::AreaPickLines : Text::AreaPickPoints));
    m_name->setVisible(points);
    for (CBtn* kind : {m_line, m_centre, m_through})
        kind->setVisible(points);
    m_reverse->setVisible(!points);
    m_line->SetCheck(m_kind == SegmentKind::Straight);
    m_centre->SetCheck(m_kind == SegmentKind::Centre);
    m_through->SetCheck(m_kind == SegmentKind::ThroughPoint);
    // While an arc point waits, the next point must be the arc's end, so no second centre or
    // through point can be chosen.
    m_centre->setEnabled(!m_pending);
    m_through->setEnabled(!m_pending);
    const std::size_t records = m_dialog ? m_dialog->outline().size() : 0;
    m_remove->setEnabled(records > 0);
    m_reverse->setEnabled(records > 1);
    // Done reads as a confirmation only once the outline can enclose an area.
    m_done->SetIcon(records > 2 ? Icon::Ok : Icon::Cancel);
}

// Redraws or removes the marker of the waiting point. It also changes state: with clearOnly, or
// without a map model, m_pending is emptied. The marker has a group of its own, so the dialog's
// DrawOutline, which clears groups 1 and 2, leaves it alone.
void CAreaToolbar::ShowPendingMarker(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (model)
        model->ClearPointSymbols(kPendingGroup);
    if (!clearOnly && m_pending && model)
        model->InsertPointSymbol(*m_pending, {}, kPendingGroup, {.title = CLoadStr(Text::AreaPendingLabel)});
    else
        m_pending.reset();
    redrawMap();
}

// Adds a point as a corner or keeps it as the middle of an arc. Take A, then choose Centre and
// take C: C waits, and the kind returns to Straight. Taking B then adds C as a centre and B as a
// corner, so the outline reads A, C, B.
void CAreaToolbar::takePoint(const Pnt& point)
{
    if (m_kind != SegmentKind::Straight) {
        m_pending = point;
        m_pendingKind = m_kind;
        m_kind = SegmentKind::Straight;
        ShowPendingMarker(false);
    } else if (m_pending) {
        // A centre picked as a point means the shorter arc.
        const Pnt middle = *m_pending;
        m_dialog->AddRecord(middle, {}, {},
                            m_pendingKind == SegmentKind::Centre ? OutlineKind::CentreShorter
                                                                 : OutlineKind::OnArc);
        m_dialog->AddRecord(point);
        // Comes after the records are added and empties m_pending, so the point after this one is
        // a plain corner again.
        ShowPendingMarker(true);
    } else {
        m_dialog->AddRecord(point);
    }
    UpdateButtons();
}

void CAreaToolbar::OnNameCommitted()
{
    // A name without a project point adds nothing; the field is emptied either way, ready for the
    // next name.
    if (const std::optional<Pnt> point = projectPoint(m_name->text().trimmed()))
        takePoint(*point);
    m_name->clear();
}

void CAreaToolbar::InputCallback(const MapPick& pick)
{
    if (!m_dialog)
        return;
    if (m_target == Target::Points) {
        // Only picks linked to a project point count. The point is fetched by its link, so the
        // outline gets the stored point with its name.
        if (pick.kind == MapPick::Kind::Point && pick.point.isLinked())
            if (const std::optional<Pnt> point = projectPoint(pick.point.link))
                takePoint(*point);
        return;
    }
    if (pick.kind != MapPick::Kind::FigureNode)
        return;
    const FigureNodes& nodes = pick.nodes;
    const auto n = std::size_t(pick.node);
    // The segment picked starts at node n, and the node after it tells its type. The last node
    // starts no segment: with 4 nodes, n = 3 is refused.
    if (n + 1 >= nodes.size())
        return;
    const FigureNode& m = nodes[n + 1];
    switch (m.type) {
    case FigureSegmentType::Straight: m_dialog->AddRecord(nodes[n].point, m.point); break;
    case FigureSegmentType::ArcClockwise:
    case FigureSegmentType::ArcCounterClockwise:
    case FigureSegmentType::ArcThroughPoint: {
        // An arc takes three nodes: start, middle and end. With 4 nodes, an arc from n = 1 uses
        // nodes 1, 2 and 3, while n = 2 has no end node and is ignored.
        if (n + 2 >= nodes.size())
            return;
        const OutlineKind kind = m.type == FigureSegmentType::ArcClockwise ? OutlineKind::CentreClockwise
                                 : m.type == FigureSegmentType::ArcCounterClockwise
                                     ? OutlineKind::CentreCounterClockwise
                                     : OutlineKind::OnArc;
        m_dialog->AddRecord(nodes[n].point, nodes[n + 2].point, m.point, kind);
        break;
    }
    default: return;
    }
    UpdateButtons();
}

void CAreaToolbar::OnCancel()
{
    // A waiting arc point is dropped here, so an arc without an end never reaches the outline.
    ShowPendingMarker(true);
    ResetMapPrompt();
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    frame.CloseStrip(ToolbarMode::Area, false);
    if (m_dialog) {
        // The area is computed before the dialog appears, so it opens with results for the outline
        // just picked.
        m_dialog->ComputeArea();
        m_dialog->ShowModeless(true);
    }
}
