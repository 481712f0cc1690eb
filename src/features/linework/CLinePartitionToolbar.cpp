/*
 * Runs the strip that divides one segment of a figure. Start notes the node and offers the methods
 * that suit the segment; from then on each change of method or value ends in DrawPreview, which
 * redraws the sketch and decides whether Apply is enabled. Preview and Apply both take their
 * positions from previewPoints, so what is stored is what the map showed. The figure is looked up
 * by number at each use rather than kept as a pointer, and every path tolerates its absence.
 * Apply, like cancelling, removes the sketch before it asks to be closed.
 */
#include "features/linework/CLinePartitionToolbar.h"

#include "features/linework/CFigures.h"
#include "features/linework/CLineCmdBar.h"
#include "features/linework/FigureMeasures.h"
#include "features/linework/icons.h"
#include "features/linework/texts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/KRVUpdateLock.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QApplication>

namespace {

// The one key under which the preview is drawn and deleted, so a redraw replaces the previous
// preview instead of adding to it.
const QString kSketch = QStringLiteral("linepartition");

} // namespace

CLinePartitionToolbar::CLinePartitionToolbar()
{
    QHBoxLayout& fields = addRow();
    m_methods = new CComboEx;
    addField(fields, Text::PartitionMethodLabel, m_methods);
    m_valueField = new CEditEx(EditKind::Plain);
    addField(fields, Text::PartitionValueLabel, m_valueField);
    connect(m_methods, &CComboEx::chosen, this, [this] { OnMethodChanged(); });
    // textEdited fires for the user's typing only, not for setText, so ShowValue can rewrite the
    // field without coming back here. Half-typed input is tried silently; errors wait for
    // editingFinished.
    connect(m_valueField, &QLineEdit::textEdited, this, [this] { OnValueChanged(false); });
    connect(m_valueField, &QLineEdit::editingFinished, this, [this] {
        OnValueChanged(true);
        ShowValue();
    });

    ButtonRow& buttons = addButtonRow();
    m_apply = buttons.add(Text::PartitionApply, Icon::PartitionApply, [this] { OnApply(); });
    m_close = buttons.add(Text::PartitionClose, Icon::Cancel, [this] { OnCancel(); });
    m_close->setCommitsField(false);
}

const FigInfo* CLinePartitionToolbar::figure() const
{
    const CFigures* figures = CFigures::find();
    return figures ? figures->FindFigure(m_node.figure) : nullptr;
}

void CLinePartitionToolbar::Start(FigureNodeRef node)
{
    m_node = node;
    const FigInfo* line = figure();
    // Stays empty when the figure is gone or no segment leaves the node; the check further down
    // then closes the strip.
    const std::optional<FigureSegmentType> type =
        line ? GetNextSegmentType(*line, static_cast<std::size_t>(node.node)) : std::nullopt;
    m_methods->clear();
    m_methods->AddItem(Text::PartitionByParts, PartitionMethod::Parts);
    m_methods->AddItem(Text::PartitionByInterval, PartitionMethod::Interval);
    if (type && isArcMiddle(*type))
        m_methods->AddItem(Text::PartitionByAngle, PartitionMethod::ArcAngle);
    // The method of the last use is kept. If that was the arc angle and this segment is straight,
    // findData gives -1 and nothing is selected, so there is no preview until the user picks a
    // method.
    m_methods->setCurrentIndex(m_methods->findData(static_cast<qlonglong>(m_method)));
    OnMethodChanged();
    if (!type || *type == FigureSegmentType::Spline || *type == FigureSegmentType::ArcThroughPoint) {
        OnCancel();
        return;
    }
    ShowValue();
}

// With no selection m_method keeps its old value and m_methodChosen alone blocks input and
// preview. The value returns to 2 on each change, because a number of parts, a length and an angle
// cannot stand in for each other.
void CLinePartitionToolbar::OnMethodChanged()
{
    const int chosen = m_methods->GetSelItemData();
    m_methodChosen = chosen != CComboEx::kNoSelection;
    if (m_methodChosen)
        m_method = static_cast<PartitionMethod>(chosen);
    m_value = 2.0;
    ShowValue();
}

void CLinePartitionToolbar::ShowValue()
{
    const CSurveyUtility& utility = GetUtility();
    QString text;
    // Zero is shown as an empty field.
    if (m_value != 0.0) {
        switch (m_method) {
        case PartitionMethod::Parts: text = QString::number(m_value, 'f', 0); break;
        case PartitionMethod::Interval: text = utility.FormatLength(m_value); break;
        case PartitionMethod::ArcAngle: text = utility.FormatAngle(m_value); break;
        }
    }
    m_valueField->setText(text);
    DrawPreview();
}

void CLinePartitionToolbar::OnValueChanged(bool showErrors)
{
    if (!m_methodChosen)
        return;
    const CSurveyUtility& utility = GetUtility();
    const QString text = m_valueField->text().trimmed();
    std::optional<double> value;
    switch (m_method) {
    // Parts are whole numbers: 3.7 typed here counts as 3.
    case PartitionMethod::Parts: value = std::floor(CSurveyUtility::ParseNumber(text)); break;
    case PartitionMethod::Interval: {
        const Result<double> length = utility.ParseDistance(text);
        if (length)
            value = *length;
        else if (showErrors && !text.isEmpty())
            Prompt::message(Text::PartitionValueLabel, length.message());
        break;
    }
    case PartitionMethod::ArcAngle: {
        const Result<double> angle = utility.ParseAngle(text);
        if (angle)
            value = *angle;
        else if (showErrors && !text.isEmpty())
            Prompt::message(Text::PartitionValueLabel, angle.message());
        break;
    }
    }
    // Input that cannot be read leaves the last good value in force. When editing finishes,
    // ShowValue puts that value back into the field.
    if (value && defined(*value))
        m_value = *value;
    DrawPreview();
}

std::vector<Coord3> CLinePartitionToolbar::previewPoints() const
{
    const FigInfo* line = figure();
    if (!line || !m_methodChosen)
        return {};
    const auto node = static_cast<std::size_t>(m_node.node);
    const std::optional<StationCalc> segment = InitStationCalc(*line, node);
    if (!segment)
        return {};
    // Only an arc has a radius to hand on; a straight segment passes none.
    const std::optional<double> radius = segment->isArc() ? std::optional(segment->radius()) : std::nullopt;
    std::vector<Coord3> points;
    for (const double station : partitionStations(segment->length(), m_method, m_value, radius))
        points.push_back(segment->pointAt(station));
    return points;
}

// Apply starts out disabled and is enabled again only if the sketch was really drawn and holds at
// least one new point. The toolbar mode is checked so that a late call, after the strip has given
// way to another, leaves no sketch behind; `removeOnly` just clears.
void CLinePartitionToolbar::DrawPreview(bool removeOnly)
{
    m_canApply = false;
    MapModelBase* model = MapModelBase::find();
    if (model)
        model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    const FigInfo* line = figure();
    if (!removeOnly && model && line && frame && frame->GetToolbarMode() == ToolbarMode::LinePartition) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        const SceneSegment pen = model->CreateStyledSubSegment(
            sketch, {.colour = CadColour::Red, .pattern = LinePattern::Dashed, .weight = 2.0});
        model->DrawFigure(pen, line->nodes, true, m_node.node);
        const std::vector<Coord3> points = previewPoints();
        for (const Coord3& point : points)
            model->InsertSketchMarker(
                sketch, point, {.colour = CadColour::Cyan, .size = 5, .contrastColour = CadColour::Red});
        m_canApply = !points.empty();
    }
    m_apply->setEnabled(m_canApply);
    redrawMap();
}

void CLinePartitionToolbar::OnApply()
{
    const FigInfo* line = figure();
    const std::vector<Coord3> positions = previewPoints();
    if (!line || positions.empty())
        return;
    // A copy, so that the number and nodes used at the end are those from before any point was
    // stored.
    const FigInfo before = *line;
    {
        KRVUpdateLock lock;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_close->setEnabled(false);
        PointStoreBase& store = PointStoreBase::instance();
        TraverseCtrlBase* traverse = TraverseCtrlBase::find();
        std::vector<Pnt> inserted;
        for (const Coord3& position : positions) {
            const QString next = traverse ? traverse->GetNextPointId() : QString();
            Pnt point = Pnt::at(position);
            // The search for a free name starts at the traverse's next id, or at "1" when there is
            // no traverse or it has no id to give.
            point.name = store.NextFreePointName(next.isEmpty() ? QStringLiteral("1") : next);
            if (!store.StorePoint(point, {.role = SurveyRole::Entered})) {
                // This return skips the clean-up below, so the cursor and the close button are
                // restored here as well. The figure has not been touched yet: its nodes are
                // replaced only once every point is stored.
                QApplication::restoreOverrideCursor();
                m_close->setEnabled(true);
                Prompt::message(Text::FiguresTitle, CLoadStr(Text::PartitionNotStored).arg(point.name));
                return;
            }
            // Tells the traverse which name was used, so that the next round starts from there.
            if (traverse)
                traverse->SetNextPointId(point.name);
            // Reads the point back, so the figure receives it as the store holds it and not as it
            // was built here.
            inserted.push_back(store.GetPoint(point.name)->getPnt());
        }
        // The figure keeps its number, and with it its attributes, code, name and state.
        CFigures::instance().ReplaceNodes(
            before.number, partitionedNodes(before, static_cast<std::size_t>(m_node.node), inserted));
        QApplication::restoreOverrideCursor();
        m_close->setEnabled(true);
    }
    DrawPreview(true);
    emit closeRequested();
}

void CLinePartitionToolbar::back()
{
    DrawPreview(true);
    // Copied before the signal, since whoever handles it may start the strip on another node. The
    // figure is looked up afterwards for the same reason: only one that still exists gets its
    // segment made current again.
    const FigureNodeRef node = m_node;
    emit closeRequested();
    if (CFigures::find() && CFigures::instance().FindFigure(node.figure))
        CFigures::instance().SetCurrentNode(node);
}

void CLinePartitionToolbar::OnCancel()
{
    back();
}
