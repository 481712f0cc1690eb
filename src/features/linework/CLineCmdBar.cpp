/*
 * Runs the commands on one tapped segment, which belongs to a project figure or to a drawing's
 * line. `SetNode` and `SetDrawingLine` choose the segment and derive the prompt, report, highlight
 * and button states from it; the buttons' handlers then have `CFigures` or a tool do the work. The
 * strip stores no pointer to the line: `figure` looks it up anew from `m_node` and `m_drawing`.
 * Reversing and splining choose the segment again, and deletions drop it.
 */
#include "features/linework/CLineCmdBar.h"

#include "features/linework/CFigures.h"
#include "features/linework/CLinePartitionToolbar.h"
#include "features/linework/FigureMeasures.h"
#include "features/linework/FigureTexts.h"
#include "features/linework/icons.h"
#include "features/linework/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/Tool.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CTextDlg.h"

CLineCmdBar::CLineCmdBar()
{
    ButtonRow& first = addButtonRow();
    m_continue = first.add(Text::LineCmdContinue, Icon::LineCmdContinue, [this] { OnContinue(); });
    m_end = first.add(Text::LineCmdEnd, Icon::LineCmdEnd, [this] { OnEnd(); });
    m_reverse = first.add(Text::LineCmdReverse, Icon::LineCmdReverse, [this] { OnReverse(); });
    m_partition = first.add(Text::LineCmdPartition, Icon::LineCmdPartition, [this] { OnPartition(); });
    m_deleteSegment =
        first.add(Text::LineCmdDeleteSegment, Icon::LineCmdDeleteSegment, [this] { OnDeleteSegment(); });
    m_deleteFigure =
        first.add(Text::LineCmdDeleteFigure, Icon::LineCmdDeleteFigure, [this] { OnDeleteFigure(); });
    m_close = first.add(Text::LineCmdClose, Icon::FigureClose, [this] { OnClose(); });
    ButtonRow& second = addButtonRow();
    m_list = second.add(Text::LineCmdList, Icon::LineCmdList, [this] { OnList(); });
    m_draw = second.add(Text::LineCmdDraw, Icon::LineCmdDraw, [this] { OnDraw(); });
    m_spline = second.add(Text::LineCmdSpline, Icon::LineCmdSpline, [this] { OnSpline(); });
    m_toFigure = second.add(Text::LineCmdToFigure, Icon::LineCmdToFigure, [this] { OnDrawingToFigure(); });
    m_offset = second.add(Text::LineCmdOffset, Icon::LineCmdOffset, [this] { OnOffset(); });
    m_stake = second.add(Text::LineCmdStake, Icon::LineCmdStake, [this] { OnStake(); });
    m_reportButton = second.addIcon(Text::LineCmdReport, Icon::LineCmdReport, [this] { OnReport(); });
    m_leave = second.add(Text::LineCmdLeave, Icon::LineCmdLeave, [this] { OnCancel(); });
    m_leave->setCommitsField(false);
    updateButtons();
}

// A drawing's line has no figure number, so `m_drawing` decides where to look. Null can also mean
// that the figure has been deleted since it was tapped.
const FigInfo* CLineCmdBar::figure() const
{
    const CFigures* figures = CFigures::find();
    if (!figures || !m_node)
        return nullptr;
    return m_drawing ? figures->currentFigure() : figures->FindFigure(m_node->figure);
}

// A freed number may go to a new figure, so the strip must not hold on to it. A drawing's line is
// passed over, as its node carries no figure's number.
void CLineCmdBar::ForgetFigure(int number)
{
    if (m_node && !m_drawing && m_node->figure == number)
        dropNode();
}

bool CLineCmdBar::isDrawingLine() const
{
    const FigInfo* line = figure();
    return line && line->kind == kDrawingFigureKind;
}

void CLineCmdBar::SetNode(FigureNodeRef node)
{
    const CFigures* figures = CFigures::find();
    const FigInfo* tapped = figures ? figures->FindFigure(node.figure) : nullptr;
    // When no segment begins at the node, the strip keeps the segment, prompt and report it had.
    if (!tapped || !GetNextSegmentType(*tapped, static_cast<std::size_t>(node.node)))
        return;
    // `m_node` and `m_drawing` come before `promptText`, which reads the line through them, and
    // the report before `updateButtons`, which enables its button by it. The report is not rebuilt
    // on its own, so a changed segment needs another `SetNode`.
    m_node = node;
    m_drawing = false;
    setMapPrompt(promptText());
    m_report = BuildSegmentReport(*tapped, static_cast<std::size_t>(node.node));
    RefreshHighlight();
    updateButtons();
}

void CLineCmdBar::SetDrawingLine()
{
    const CFigures* figures = CFigures::find();
    const FigInfo* line = figures ? figures->currentFigure() : nullptr;
    if (!line || line->nodes.size() < 2)
        return;
    // Figure 0 marks that the line is not in the project; `setCurrentLinework` has already brought
    // the node into range.
    m_node = FigureNodeRef{0, figures->drawingNode()};
    m_drawing = true;
    setMapPrompt(promptText());
    m_report = BuildSegmentReport(*line, static_cast<std::size_t>(m_node->node));
    RefreshHighlight();
    updateButtons();
}

QString CLineCmdBar::promptText() const
{
    const FigInfo* line = figure();
    if (!line || !m_node)
        return {};
    const auto at = static_cast<std::size_t>(m_node->node);
    if (line->kind == kDrawingFigureKind)
        return CLoadStr(isCircleCentre(*line, at) ? Text::LineCmdDrawingCircle : Text::LineCmdDrawingLine)
            .arg(line->name);
    const QString name = GetFigureName(*line);
    const auto id = [&](std::size_t i) {
        return i < line->nodes.size() ? line->nodes[i].point.name : QString();
    };
    const FigureSegmentType type = GetNextSegmentType(*line, at).value_or(FigureSegmentType::Straight);
    // An arc takes three nodes: its start, its centre or a point on it, and its end. From node 1
    // of a figure with 4 nodes the end is node 3; with only 3 nodes the arc is still open and its
    // prompt names two points.
    const bool hasEnd = at + 2 < line->nodes.size();
    if (isArcCentre(type))
        return hasEnd ? CLoadStr(Text::LineCmdSegmentArcCentre).arg(name, id(at), id(at + 1), id(at + 2))
                      : CLoadStr(Text::LineCmdSegmentArcCentreOpen).arg(name, id(at), id(at + 1));
    if (type == FigureSegmentType::ArcThroughPoint)
        return hasEnd ? CLoadStr(Text::LineCmdSegmentArcThrough).arg(name, id(at), id(at + 1), id(at + 2))
                      : CLoadStr(Text::LineCmdSegmentArcThroughOpen).arg(name, id(at), id(at + 1));
    return CLoadStr(Text::LineCmdSegmentLine).arg(name, id(at), id(at + 1));
}

void CLineCmdBar::updateButtons()
{
    const FigInfo* line = figure();
    const bool drawing = isDrawingLine();
    // Only figures of kind 0 can be edited here; a line of another kind can still be offset,
    // staked and reported.
    const bool ordinary = line && !drawing && line->kind == 0;
    for (CBtn* button :
         {m_continue, m_end, m_reverse, m_deleteSegment, m_deleteFigure, m_close, m_list, m_spline})
        button->setEnabled(ordinary);
    const CTYBaseApp* app = CTYBaseApp::find();
    m_draw->setEnabled(ordinary && app && app->HasTool(Tool::Draw));
    const std::optional<FigureSegmentType> type =
        line && m_node ? GetNextSegmentType(*line, static_cast<std::size_t>(m_node->node)) : std::nullopt;
    m_partition->setEnabled(ordinary && type && *type != FigureSegmentType::Spline &&
                            *type != FigureSegmentType::ArcThroughPoint);
    m_toFigure->setEnabled(drawing);
    m_spline->setVisible(!drawing);
    m_toFigure->setVisible(drawing);
    // A circle is no line to offset or to stake along.
    const bool circle = line && m_node && isCircleCentre(*line, static_cast<std::size_t>(m_node->node));
    m_offset->setEnabled(line && !circle && app && app->HasTool(Tool::Offset));
    m_stake->setEnabled(line && !circle && app && app->HasTool(Tool::StakeLine));
    m_reportButton->setEnabled(line && !m_report.isEmpty());
}

void CLineCmdBar::RefreshHighlight(bool removeOnly)
{
    CFigures* figures = CFigures::find();
    if (!figures)
        return;
    // The old highlight goes in any case, because a drawing's line or a strip without a segment
    // gets no new one.
    figures->DrawActiveFigure({});
    if (!removeOnly && m_node && !m_drawing)
        figures->DrawActiveFigure(*m_node);
    redrawMap();
}

// Without a node `figure` gives null, so `updateButtons` turns off every command but leaving.
void CLineCmdBar::dropNode()
{
    m_node.reset();
    m_report.clear();
    RefreshHighlight(true);
    updateButtons();
}

void CLineCmdBar::OnContinue()
{
    const FigInfo* line = figure();
    if (!line || isDrawingLine())
        return;
    CFigures& figures = CFigures::instance();
    // Copied because `line` points at the stored figure, which the calls below change.
    const int number = line->number;
    const QString code = line->code;
    figures.SetFigureOpen(number, true);
    figures.SetActiveFigure(number);
    CTYBaseApp& app = CTYBaseApp::instance();
    // Points measured from now on go to this figure and take its code. The topo strip is refreshed
    // after this, since `SetActiveFigure` does so before the code is set, and only if the active
    // figure changes.
    app.SetTopoCode(code);
    app.refreshTopoStrip();
    redrawMap();
}

void CLineCmdBar::OnEnd()
{
    const FigInfo* line = figure();
    if (!line || isDrawingLine())
        return;
    const int number = line->number;
    if (Prompt::yesNo(Text::FiguresTitle, CLoadStr(Text::LineCmdEndQuestion).arg(GetFigureName(*line)))) {
        CFigures& figures = CFigures::instance();
        figures.SetFigureOpen(number, false);
        // Only the end of the active figure stops the line mode; another figure can be ended while
        // measuring goes on.
        if (figures.activeFigure() && figures.activeFigure()->number == number)
            endLineMode();
    }
    RefreshHighlight();
    updateButtons();
}

void CLineCmdBar::OnClose()
{
    const FigInfo* line = figure();
    if (!line || isDrawingLine())
        return;
    const int number = line->number;
    CPrompt prompt(Text::FiguresTitle);
    prompt.SetOkButton(Text::LineCmdYes);
    prompt.SetExtraButton(Text::LineCmdNo);
    const DialogResult answer =
        prompt.ShowThreeButtons(CLoadStr(Text::LineCmdCloseQuestion).arg(GetFigureName(*line)));
    CFigures& figures = CFigures::instance();
    // Both answers join the figure to its first point. Yes also ends it, while No leaves it open
    // for more points; any other result changes nothing.
    if (answer == DialogResult::Ok || answer == DialogResult::Extra) {
        const bool keepOpen = answer == DialogResult::Extra;
        if (figures.CloseFigure(number)) {
            // `CloseFigure` has marked the figure as ended, so with No it is opened again here. If
            // it refused, for instance with 2 nodes, neither the state nor the line mode changes.
            figures.SetFigureOpen(number, keepOpen);
            if (!keepOpen && figures.activeFigure() && figures.activeFigure()->number == number)
                endLineMode();
        }
    }
    RefreshHighlight();
    updateButtons();
}

void CLineCmdBar::endLineMode()
{
    // Copied first, because leaving the line mode may take the node away with the strip.
    const std::optional<FigureNodeRef> node = m_node;
    CTYBaseApp::instance().SetLineMode(FigureLineMode::None);
    // Ending the line mode leaves this strip; the surveyor goes on with the same segment.
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!node || !frame || frame->GetToolbarMode() == ToolbarMode::LineCommands)
        return;
    if (auto* bar = frame->openStrip<CLineCmdBar>(ToolbarMode::LineCommands))
        bar->SetNode(*node);
}

void CLineCmdBar::OnReverse()
{
    const FigInfo* line = figure();
    if (!line || !m_node || isDrawingLine() || line->closed)
        return;
    const int number = line->number;
    // The tapped segment stays current: after the turn it starts where it ended.
    const std::optional<std::size_t> end = GetSegmentEndNode(*line, static_cast<std::size_t>(m_node->node));
    // Taken before the turn, as `line` shows the reversed nodes after it. With A, B, C, D and B to
    // C tapped, the end is 2 and the last index 3, so the segment starts at 3 - 2 = 1 in D, C, B,
    // A, which is C to B. Going by the end node also suits arcs, which span three nodes.
    const std::size_t last = line->nodes.size() - 1;
    CFigures::instance().ReverseFigure(number);
    if (end)
        SetNode({number, static_cast<int>(last - *end)});
    else
        RefreshHighlight();
}

void CLineCmdBar::OnPartition()
{
    if (!m_node || !figure() || isDrawingLine())
        return;
    const FigureNodeRef node = *m_node;
    RefreshHighlight(true);
    auto* strip = CTYBaseMainFrame::instance().openStrip<CLinePartitionToolbar>(ToolbarMode::LinePartition);
    if (strip)
        strip->Start(node);
}

void CLineCmdBar::OnDeleteSegment()
{
    const FigInfo* line = figure();
    if (!line || !m_node || isDrawingLine())
        return;
    const FigureNodeRef node = *m_node;
    if (!Prompt::okCancel(Text::FiguresTitle,
                          removeSegmentQuestion(*line, static_cast<std::size_t>(node.node))))
        return;
    CFigures::instance().RemoveSegment(node);
    // The index may now name another segment, or the figure may be gone, so the strip lets go of
    // it.
    dropNode();
}

void CLineCmdBar::OnDeleteFigure()
{
    const FigInfo* line = figure();
    if (!line || isDrawingLine())
        return;
    if (CFigures::instance().DeleteFigureWithPrompt(line->number))
        dropNode();
}

void CLineCmdBar::OnSpline()
{
    const FigInfo* line = figure();
    if (!line || isDrawingLine())
        return;
    // One spline segment is enough to offer the way back: a figure of two straight segments and
    // one spline becomes three straight ones.
    const bool hasSpline = HasSplineSegment(*line);
    const TextId question = hasSpline ? Text::LineCmdUnsplineQuestion : Text::LineCmdSplineQuestion;
    const int number = line->number;
    if (Prompt::yesNo(Text::FiguresTitle, CLoadStr(question).arg(GetFigureName(*line))))
        CFigures::instance().SetSplineAll(number, !hasSpline);
    // The segment may now be a spline, or no longer one: its report and commands follow.
    SetNode(*m_node);
}

// Stores the corners of a drawing's line as project points and, unless it is a circle or the user
// wants points only, joins them to a new figure. If a corner cannot be stored, the points before
// it stay in the project and no figure is made.
void CLineCmdBar::OnDrawingToFigure()
{
    const FigInfo* line = figure();
    if (!line || !isDrawingLine())
        return;
    FigureNodes drawn = line->nodes;
    // A circle's centre and points are stored as points only: a line through them would cross the circle.
    const bool circle = isCircleCentre(*line, 0);
    // A closed outline ends on its first corner again: that corner is one point, and the figure closes on it.
    const std::optional<FigureSegmentType> closing =
        line->closed && !circle ? std::optional(drawn.back().type) : std::nullopt;
    // An outline A, B, C, D, A stores four corners, not five. `closing` keeps the type of the
    // dropped one, so the last segment gets its shape back when the first stored point is added
    // again below.
    if (closing)
        drawn.pop_back();
    // Corners staked from a design drawing need no figure in the project: the surveyor may keep only them.
    const bool pointsOnly =
        !circle && Prompt::yesNo(Text::DrawingStoreTitle, CLoadStr(Text::DrawingStorePointsOnly));
    PointStoreBase& store = PointStoreBase::instance();
    const QString note = CLoadStr(Text::DrawingStoredNote);
    // The layer names the code when the feature library knows it; else the line takes the current code.
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    FigInfo made{.code = library && library->FindFeatNotDefault(line->name)
                             ? line->name
                             : CTYBaseApp::instance().GetTopoCode()};
    // Named by its code, as a measured figure is: the name is what the figure's files show as its code.
    made.name = CFigures::figureCodeOf(made.code);
    int stored = 0;
    for (const FigureNode& node : drawn) {
        // A corner where a point lies already, such as the end of a line of the drawing stored before, may be
        // that point: the point store asks.
        Pnt point = Pnt::at(node.point.coords());
        if (!store.StorePickedPoint(point, note)) {
            Prompt::message(Text::FiguresTitle, CLoadStr(Text::LineCmdDrawingNotStored).arg(point.name));
            return;
        }
        // A new point goes to the journal as every stored point does, so that a recompute and the journal's
        // own readers keep it, and undoing it deletes what the journal holds.
        if (point.link.isEmpty()) {
            JournalBase::instance().WriteStorePoint(store.GetPoint(point.name)->getPnt());
            // Counts new points only: four corners, one of which lay on an existing point that was
            // taken, give 3.
            ++stored;
        }
        made.nodes.push_back({store.GetPoint(point.name)->getPnt(), node.type});
    }
    if (circle) {
        Prompt::message(Text::FiguresTitle, CLoadStr(Text::LineCmdCircleStored).arg(stored - 1));
        return;
    }
    if (pointsOnly) {
        Prompt::message(Text::FiguresTitle, CLoadStr(Text::LineCmdDrawingPointsStored).arg(stored));
        return;
    }
    if (closing)
        made.nodes.push_back({made.nodes.front().point, *closing});
    made.closed = line->closed;
    const int number = CFigures::instance().AddFigure(made);
    if (number > 0)
        Prompt::message(Text::FiguresTitle, CLoadStr(Text::LineCmdDrawingStored).arg(number).arg(stored));
    // After a failed `AddFigure` the number is 0, which names no figure: `SetNode` then leaves the
    // strip on the drawing's line.
    SetNode({number, 0});
}

void CLineCmdBar::runTool(Tool tool)
{
    const FigInfo* line = figure();
    if (!line || !m_node)
        return;
    ToolRequest request{.figure = line->number};
    if (const auto at = static_cast<std::size_t>(m_node->node); at < line->nodes.size()) {
        request.point = line->nodes[at].point.name;
        request.position = line->nodes[at].point;
    }
    // A drawing's line is no project figure: the tool takes it by its nodes.
    if (m_drawing) {
        request.figure = 0;
        request.line = line->nodes;
        request.text = promptText();
    }
    RefreshHighlight(true);
    CTYBaseApp::instance().RunTool(tool, request);
}

void CLineCmdBar::OnDraw()
{
    runTool(Tool::Draw);
}

void CLineCmdBar::OnOffset()
{
    runTool(Tool::Offset);
}

void CLineCmdBar::OnStake()
{
    runTool(Tool::StakeLine);
}

void CLineCmdBar::OnList()
{
    CFigures& figures = CFigures::instance();
    const std::optional<int> chosen = figures.PickFigureFromList(true);
    // Cancel gives no value and OK without a choice gives 0; both leave the segment as it was.
    // `PickFigureFromList` moves the current node of `CFigures`, not the one of this strip, so it
    // is set here.
    if (chosen && *chosen > 0)
        SetNode({*chosen, 0});
    RefreshHighlight();
}

void CLineCmdBar::OnReport()
{
    if (!m_report.isEmpty())
        CTextDlg().ShowText(Text::LineCmdReport, m_report);
}

void CLineCmdBar::OnCancel()
{
    const CFigures* figures = CFigures::find();
    const FigInfo* line = figure();
    // Worked out before `m_node` is reset, as `figure` gives null afterwards. The highlight stays
    // when it lies on the active figure, which remains active after the strip is left.
    const bool active =
        figures && line && figures->activeFigure() && figures->activeFigure()->number == line->number;
    m_node.reset();
    if (!active)
        RefreshHighlight(true);
    ResetMapPrompt();
    emit closeRequested();
}
