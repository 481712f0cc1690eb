/*
 * Lets the user choose a line as a whole figure, one segment, a line through named points or an
 * alignment, and hands it over through finished(). Taps, typed names and list choices change the
 * selection fields and then go through DrawHighlight, which decides m_valid, redraws the sketch
 * and ends in BuildDescription and UpdateButtons. Show has to run before a choice, because it sets
 * the pick mode and empties the last selection. OnOK and OnCancel both stop picking, clear the
 * sketch and emit the result.
 */
#include "view/strips/CSelectLineToolbar.h"

#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "platform/geometry/FigureGeometry.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundRoads.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

#include <QEvent>
#include <QGridLayout>

namespace {

// Key under which the highlight is deleted and rebuilt, so a new highlight replaces the one
// before.
const QString kSketch = QStringLiteral("selectline");
constexpr int kCurveSteps = 24;

const SketchPen kHighlight{.colour = CadColour::Red, .weight = 2.0, .arrow = true};
const SketchPen kRadius{.colour = CadColour::Blue, .weight = 1.0};

// Indexed by field like m_points: 0 is the start, 1 the end and 2 the arc's third point.
constexpr std::array kPointPrompts{Text::LineChooserFirstPrompt, Text::LineChooserSecondPrompt,
                                   Text::LineChooserThirdPrompt};

// Gives null for an empty name or when there is no store. The pointer refers to the store's own
// point, so callers here use it at once and keep the name instead.
const CgPoint* findPoint(const QString& name)
{
    const CSvPnts* store = CSvPnts::find();
    return store && !name.isEmpty() ? store->GetPoint(name) : nullptr;
}

bool hasSpline(const FigureNodes& nodes)
{
    return std::ranges::any_of(nodes,
                               [](const FigureNode& node) { return node.type == FigureSegmentType::Spline; });
}

/// A drawing's circle comes as its centre, three points on it and the one opposite the second (see
/// MapObject::pointsOnly). As a line it is the closed circle from its first point: two half circles, each
/// through a point of its own.
FigureNodes asLine(const FigureNodes& nodes)
{
    // Nodes C, P1, P2, P3, P4 become P1, P2, P3, P4, P1, with P2 and P4 as the points the two arcs
    // pass through. Other node lists come back unchanged.
    if (nodes.size() != 5 || nodes.front().entity != FigureEntityKind::Circle)
        return nodes;
    // Carries over point and type; the other node fields, the entity among them, take their
    // defaults.
    const auto on = [&](std::size_t index, FigureSegmentType type = FigureSegmentType::Straight) {
        return FigureNode{.point = nodes[index].point, .type = type};
    };
    return {on(1), on(2, FigureSegmentType::ArcThroughPoint), on(3),
            on(4, FigureSegmentType::ArcThroughPoint), on(1)};
}

/// Draws `nodes[first..last]` as one highlighted line with its direction.
void drawNodes(const SceneSegment& sketch, std::span<const FigureNode> nodes)
{
    MapModelBase& model = MapModelBase::instance();
    const SceneSegment styled = model.CreateStyledSubSegment(sketch, kHighlight);
    for (const FigureStroke& stroke : figureStrokes(nodes, kCurveSteps)) {
        std::vector<ScenePoint> vertices;
        for (const Coord3& vertex : stroke.vertices) {
            if (const std::optional<ScenePoint> at = model.toScene(vertex))
                vertices.push_back(*at);
        }
        // A vertex without a place in the scene is left out. A stroke of three vertices that loses
        // its middle one is drawn straight between the outer two, and a stroke with one vertex
        // left is not drawn.
        if (vertices.size() >= 2)
            styled.addPolyline(vertices);
    }
}

// An empty name clears the project's current alignment; without a project nothing happens.
void setCurrentAlignment(const QString& name)
{
    if (ProjectModel* project = ProjectModel::find())
        project->SetCurrentAlignment(name.isEmpty() ? nullptr : findRoad(name));
}

} // namespace

CSelectLineToolbar::CSelectLineToolbar()
{
    QHBoxLayout& top = addRow();
    // The entries carry the enum value as data, and kind() reads that back. The row number would
    // not do: Alignment stands in row 1 but has the value 5.
    m_kind = new CComboEx;
    m_kind->AddItem(Text::LineChooserFigure, Kind::Figure);
    m_kind->AddItem(Text::LineChooserAlignmentKind, Kind::Alignment);
    m_kind->AddItem(Text::LineChooserSegment, Kind::Segment);
    m_kind->AddItem(Text::LineChooserByPoints, Kind::ByPoints);
    addField(top, Text::LineChooserKind, m_kind, 2);

    m_shapeLabel = new CStaticEx(Text::LineChooserShape);
    m_shape = new CComboEx;
    m_shape->AddItem(Text::LineChooserStraight, Shape::Straight);
    m_shape->AddItem(Text::LineChooserArcClockwise, Shape::ArcClockwise);
    m_shape->AddItem(Text::LineChooserArcCounterClockwise, Shape::ArcCounterClockwise);
    m_shape->AddItem(Text::LineChooserArcThrough, Shape::ArcThroughPoint);
    m_shape->setAccessibleName(m_shapeLabel->text());
    top.addWidget(m_shapeLabel);
    top.addWidget(m_shape, 3);
    m_alignmentLabel = new CStaticEx(Text::LineChooserAlignmentLabel);
    m_alignments = new CComboEx;
    m_alignments->setAccessibleName(m_alignmentLabel->text());
    top.addWidget(m_alignmentLabel);
    top.addWidget(m_alignments, 3);

    m_pointRow = new QWidget;
    auto* points = new QHBoxLayout(m_pointRow);
    points->setContentsMargins({});
    constexpr std::array kLabels{Text::LineChooserFrom, Text::LineChooserTo, Text::LineChooserOnArc};
    for (int field = 0; field < 3; ++field) {
        m_points[field] = new CEditEx(EditKind::PointName);
        m_pointLabels[field] = new CStaticEx(kLabels[field]);
        m_points[field]->setAccessibleName(m_pointLabels[field]->text());
        // Lets eventFilter see which field gains focus, so that map taps go to that field.
        m_points[field]->installEventFilter(this);
        points->addWidget(m_pointLabels[field]);
        points->addWidget(m_points[field], 1);
        // textEdited comes from typing and not from setText, so code that fills a field has to
        // redraw by itself.
        connect(m_points[field], &QLineEdit::textEdited, this, [this] { DrawHighlight(); });
        // editingFinished also comes when a field merely loses focus. The modified flag limits the
        // check to text the user has typed, since setText and OnPointFieldDone both reset it.
        connect(m_points[field], &QLineEdit::editingFinished, this, [this, field] {
            if (m_points[field]->isModified())
                OnPointFieldDone(field, true);
        });
    }
    rows().addWidget(m_pointRow);
    m_description = new CStaticEx;
    m_description->setWordWrap(true);
    rows().addWidget(m_description);

    ButtonRow& buttons = addButtonRow();
    m_reverse = buttons.add(Text::LineChooserReverse, Icon::LineChooserReverse, [this] { OnReverse(); });
    m_ok = buttons.add(Text::ChooserOk, Icon::ChooserOk, [this] { OnOK(); });
    m_cancel = buttons.add(Text::ChooserCancel, Icon::ChooserCancel, [this] { OnCancel(); });
    m_cancel->setCommitsField(false);
    setDefaultButton(m_ok);

    // activated comes from the user's choice and not from setCurrentIndex, so presetting a list
    // does not run these handlers. It also comes when the entry already shown is chosen again.
    connect(m_kind, &QComboBox::activated, this, [this] { OnKindChanged(); });
    connect(m_shape, &QComboBox::activated, this, [this] { OnShapeChanged(); });
    connect(m_alignments, &QComboBox::activated, this, [this] { OnAlignmentChanged(); });
}

void CSelectLineToolbar::OnOrientationChanged(bool /*landscape*/)
{
    UpdateButtons();
}

CSelectLineToolbar::Kind CSelectLineToolbar::kind() const
{
    return static_cast<Kind>(m_kind->currentData().toInt());
}

CSelectLineToolbar::Shape CSelectLineToolbar::shape() const
{
    return static_cast<Shape>(m_shape->currentData().toInt());
}

// The kind goes first because it empties the selection and sets the pick mode; the shape then
// relabels the third field and redraws.
void CSelectLineToolbar::Show()
{
    OnKindChanged();
    OnShapeChanged();
}

// Sets pick mode, prompt and visible fields for the chosen kind and drops the previous selection,
// so a line picked under one kind is not carried into another.
void CSelectLineToolbar::OnKindChanged()
{
    const Kind chosen = kind();
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    const auto picks = [this](const MapPick& pick) { InputCallback(pick); };
    switch (chosen) {
    case Kind::Figure:
    case Kind::Segment:
        frame.SetPickMode(PickMode::Lines, picks);
        setMapPrompt(CLoadStr(chosen == Kind::Figure ? Text::LineChooserFigurePrompt
                                                     : Text::LineChooserSegmentPrompt));
        if (!m_keepAlignment)
            setCurrentAlignment({});
        break;
    case Kind::ByPoints:
        // Ends the pick mode of the former kind; startPointPicks below sets the one for points
        // once the fields are empty.
        frame.ClearPick();
        if (!m_keepAlignment)
            setCurrentAlignment({});
        break;
    case Kind::Alignment: {
        frame.SetPickMode(PickMode::Alignments, picks);
        setMapPrompt(CLoadStr(Text::LineChooserAlignmentPrompt));
        m_alignments->clear();
        const ProjectModel* project = ProjectModel::find();
        const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr;
        for (const AlignmentTY* alignment : allRoads())
            m_alignments->addItem(alignment->name);
        // The project's current alignment is merely shown here, and -1 shows none. It does not
        // count as chosen yet: clearSelection empties m_alignment below, so OK stays disabled
        // until an entry is activated or an alignment is tapped.
        m_alignments->setCurrentIndex(current ? m_alignments->findText(current->name) : -1);
        // OnReverse has no action for an alignment, so its button stays disabled.
        m_reverseAllowed = false;
        break;
    }
    }
    const bool byPoints = chosen == Kind::ByPoints;
    const bool alignment = chosen == Kind::Alignment;
    m_pointRow->setVisible(byPoints);
    m_shapeLabel->setVisible(byPoints);
    m_shape->setVisible(byPoints);
    m_description->setVisible(!byPoints);
    m_alignmentLabel->setVisible(alignment);
    m_alignments->setVisible(alignment);
    clearSelection();
    if (byPoints)
        startPointPicks(0);
    DrawHighlight();
}

// Leaves m_valid as it is, so the caller has to run DrawHighlight afterwards.
void CSelectLineToolbar::clearSelection()
{
    m_picked = {};
    m_alignment.clear();
    m_warning.clear();
    for (CEditEx* field : m_points)
        field->clear();
}

// The third field holds the centre for the two directed arcs and otherwise a point on the arc. A
// straight line disables the field but keeps the name of an existing point, which is there again
// when the user goes back to an arc.
void CSelectLineToolbar::OnShapeChanged()
{
    const Shape chosen = shape();
    const bool aboutCentre = chosen == Shape::ArcClockwise || chosen == Shape::ArcCounterClockwise;
    m_pointLabels[2]->setText(CLoadStr(aboutCentre ? Text::LineChooserCentre : Text::LineChooserOnArc));
    m_points[2]->setAccessibleName(m_pointLabels[2]->text());
    m_points[2]->setEnabled(chosen != Shape::Straight);
    ResolvePoints();
}

void CSelectLineToolbar::OnAlignmentChanged()
{
    // selection() hands over m_alignment and does not read the list, so the two have to be kept in
    // step.
    m_alignment = m_alignments->currentText();
    setCurrentAlignment(m_alignment);
    DrawHighlight();
}

void CSelectLineToolbar::startPointPicks(int field)
{
    // InputCallback writes the tapped name into this field, so it has to be set before a tap can
    // arrive.
    m_activeField = field;
    setMapPrompt(CLoadStr(kPointPrompts[field]));
    CTYBaseMainFrame::instance().SetPickMode(PickMode::Points,
                                             [this](const MapPick& pick) { InputCallback(pick); });
}

void CSelectLineToolbar::stopPointPicks()
{
    CTYBaseMainFrame::instance().ClearPick();
}

// Makes the point field that gains focus the target of map taps. The event still goes on to the
// base class, so the field handles its focus as usual.
bool CSelectLineToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && kind() == Kind::ByPoints) {
        for (int field = 0; field < 3; ++field) {
            if (watched == m_points[field])
                OnPointFieldFocus(field);
        }
    }
    return CZVToolbar::eventFilter(watched, event);
}

void CSelectLineToolbar::OnPointFieldFocus(int field)
{
    // Focus that arrives while the strip is hidden must not switch the map to picking points.
    if (isVisible())
        startPointPicks(field);
}

bool CSelectLineToolbar::OnPointFieldDone(int field, bool prompt)
{
    CEditEx& edit = *m_points[field];
    const QString name = edit.text().trimmed();
    // Reset before the focus changes and the message below: these can make the field emit
    // editingFinished again, and a flag still set would run the check a second time.
    edit.setModified(false);
    if (findPoint(name)) {
        DrawHighlight();
        // The next point is asked for only where there is one: a straight line has no third.
        const int next = field + 1 < 3 && m_points[field + 1]->isEnabled() ? field + 1 : field;
        // Focus goes from field 0 to 1, and from 1 to 2 when the shape is an arc. With a straight
        // line field 1 stays active, and so does field 2 after the last point.
        if (next != field)
            m_points[next]->setFocus();
        // Called directly as well, because no focus event comes when the field stays the same.
        startPointPicks(next);
        return true;
    }
    // A typed name that is unknown is reported and selected for retyping. An empty field is no
    // error, and taps pass prompt as false because InputCallback has already looked the point up.
    if (!name.isEmpty() && prompt) {
        Prompt::message(Text::LineChooserTitle, CLoadStr(Text::LineChooserNoPoint).arg(name));
        edit.setFocus();
        edit.selectAll();
    }
    DrawHighlight();
    return false;
}

// A tap that does not fit the chosen kind returns early and leaves the selected line as it was.
void CSelectLineToolbar::InputCallback(const MapPick& pick)
{
    m_reverseAllowed = true;
    switch (kind()) {
    case Kind::Figure:
    case Kind::Segment:
        if (pick.kind != MapPick::Kind::FigureNode)
            return;
        m_picked = pick;
        // Matters for figure 0, whose nodes are kept here; a project figure's nodes are read anew
        // by pickedNodes.
        m_picked.nodes = asLine(pick.nodes);
        m_alignment.clear();
        m_warning.clear();
        // A spline is not handed over as a line, neither whole nor by its spans.
        if (hasSpline(pickedNodes())) {
            // The warning stays after m_picked is emptied, and BuildDescription then shows it in
            // place of names and length.
            m_warning = CLoadStr(Text::LineChooserSplineRefused);
            m_picked = {};
        } else if (kind() == Kind::Segment && pick.fromDrawing) {
            m_warning = CLoadStr(Text::LineChooserDrawingSegmentRefused);
            m_picked = {};
        }
        ResolvePoints();
        break;
    case Kind::ByPoints:
        if (pick.kind != MapPick::Kind::Point || pick.name.isEmpty() || !findPoint(pick.name))
            return;
        // setText neither emits textEdited nor marks the field as modified, so OnPointFieldDone is
        // called directly to redraw and move on to the next field.
        m_points[m_activeField]->setText(pick.name);
        OnPointFieldDone(m_activeField, false);
        break;
    case Kind::Alignment:
        if (pick.kind != MapPick::Kind::Alignment)
            return;
        m_warning.clear();
        m_picked = {};
        m_alignment = pick.name;
        // The list was filled when the kind was chosen, and a name it lacks is added here. The
        // search is exact and case-sensitive, so a name that differs in case gets an entry of its
        // own.
        if (m_alignments->findText(m_alignment, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_alignments->addItem(m_alignment);
        m_alignments->setCurrentIndex(
            m_alignments->findText(m_alignment, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // setCurrentIndex does not emit activated, so the work of OnAlignmentChanged is done here.
        setCurrentAlignment(m_alignment);
        m_reverseAllowed = false;
        DrawHighlight();
        break;
    }
}

FigureNodes CSelectLineToolbar::pickedNodes() const
{
    if (m_picked.kind != MapPick::Kind::FigureNode)
        return {};
    // Figure 0 stands for a line outside the project's figures, such as one of a drawing, so the
    // nodes kept from the tap are the source.
    if (m_picked.figure == 0)
        return m_picked.nodes;
    const FiguresBase* figures = FiguresBase::find();
    const FigInfo* figure = figures ? figures->FindFigure(m_picked.figure) : nullptr;
    return figure ? figure->nodes : FigureNodes{};
}

std::optional<std::pair<std::size_t, std::size_t>> CSelectLineToolbar::pickedSegment() const
{
    const FigureNodes nodes = pickedNodes();
    // The index dates from the tap, and the figure may have fewer nodes by now, so it is checked
    // against the nodes just looked up.
    if (m_picked.node < 0 || static_cast<std::size_t>(m_picked.node) >= nodes.size())
        return std::nullopt;
    const std::optional<FigureSegment> segment = figureSegmentAt(nodes, m_picked.node);
    if (!segment)
        return std::nullopt;
    return std::pair{segment->firstNode, segment->lastNode};
}

// Gives two nodes for a straight line and three for an arc, with the third field's point in the
// middle. DrawHighlight relies on that order when it takes index 1 as the centre and 0 and 2 as
// the ends.
FigureNodes CSelectLineToolbar::lineFromPoints() const
{
    std::array<const CgPoint*, 3> points{};
    for (int field = 0; field < 3; ++field)
        points[field] = findPoint(m_points[field]->text().trimmed());
    if (!points[0] || !points[1])
        return {};
    const Shape chosen = shape();
    if (chosen == Shape::Straight)
        return {{points[0]->getPnt()}, {points[1]->getPnt()}};
    if (!points[2])
        return {};
    // The centre node says which way the arc turns: the way the user chose and the highlight shows.
    const FigureSegmentType middle = chosen == Shape::ArcClockwise ? FigureSegmentType::ArcClockwise
                                     : chosen == Shape::ArcCounterClockwise
                                         ? FigureSegmentType::ArcCounterClockwise
                                         : FigureSegmentType::ArcThroughPoint;
    return {{points[0]->getPnt()}, {points[2]->getPnt(), middle}, {points[1]->getPnt()}};
}

void CSelectLineToolbar::ResolvePoints()
{
    for (CEditEx* field : m_points) {
        if (!findPoint(field->text().trimmed()))
            field->clear();
    }
    DrawHighlight();
}

// Besides drawing, this is where m_valid is decided, so whatever changes the selection has to end
// here before OK or selection() can be relied on.
void CSelectLineToolbar::DrawHighlight(bool clearOnly)
{
    // Starts from invalid: clearOnly, no model or frame, another toolbar mode or a selection that
    // no longer resolves each leave OK disabled.
    m_valid = false;
    MapModelBase* model = MapModelBase::find();
    if (model)
        model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!clearOnly && model && frame && frame->GetToolbarMode() == ToolbarMode::LineChooser) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        switch (kind()) {
        case Kind::Figure:
            if (const FigureNodes nodes = pickedNodes(); nodes.size() >= 2) {
                drawNodes(sketch, nodes);
                m_valid = true;
            }
            break;
        case Kind::Segment:
            if (const auto segment = pickedSegment()) {
                const FigureNodes nodes = pickedNodes();
                // Both end nodes belong to the segment, so first 2 and last 4 give a count of 4 -
                // 2 + 1 = 3. The nodes are held in a local because the span points into them.
                drawNodes(sketch,
                          std::span(nodes).subspan(segment->first, segment->second - segment->first + 1));
                m_valid = true;
            }
            break;
        case Kind::ByPoints:
            if (const FigureNodes nodes = lineFromPoints(); !nodes.empty()) {
                drawNodes(sketch, nodes);
                // Two nodes are certain here, and a centre type occurs just in the three-node
                // result, so nodes[2] exists when the radii are drawn.
                if (isArcCentre(nodes[1].type)) {
                    model->InsertSketchArrowLine(sketch, nodes[1].point.coords(), nodes[0].point.coords(),
                                                 kRadius);
                    model->InsertSketchArrowLine(sketch, nodes[1].point.coords(), nodes[2].point.coords(),
                                                 kRadius);
                }
                m_valid = true;
            }
            break;
        // Nothing goes into the sketch for an alignment; a chosen name is enough to make it valid.
        case Kind::Alignment: m_valid = !m_alignment.isEmpty(); break;
        }
    }
    redrawMap();
    BuildDescription();
}

void CSelectLineToolbar::BuildDescription()
{
    QString text;
    const CSurveyUtility& utility = GetUtility();
    const auto describe = [&](TextId heading, std::span<const FigureNode> nodes) {
        text = CLoadStr(heading);
        // Just the heading remains when there is no line to describe or a warning is to follow.
        if (nodes.size() < 2 || !m_warning.isEmpty())
            return;
        const bool drawing = m_picked.fromDrawing;
        text += CLoadStr(Text::LineChooserWordFormat)
                    .arg(CLoadStr(drawing ? Text::LineChooserDrawingWord : Text::LineChooserFigureWord));
        // A drawing's line is described by its length alone, without point names.
        if (!drawing) {
            text += CLoadStr(Text::LineChooserFromFormat).arg(nodes.front().point.name);
            text += CLoadStr(Text::LineChooserToFormat).arg(nodes.back().point.name);
        }
        text += CLoadStr(Text::LineChooserLengthFormat).arg(utility.FormatLength(figurePath(nodes).length()));
    };
    switch (kind()) {
    case Kind::Figure: describe(Text::LineChooserFigureHeading, pickedNodes()); break;
    case Kind::Segment: {
        // Has to outlive the call to describe, which receives a span into these nodes.
        const FigureNodes nodes = pickedNodes();
        const auto segment = pickedSegment();
        describe(Text::LineChooserSegmentHeading,
                 segment ? std::span<const FigureNode>(nodes).subspan(segment->first,
                                                                      segment->second - segment->first + 1)
                         : std::span<const FigureNode>());
        break;
    }
    case Kind::Alignment: text = CLoadStr(Text::LineChooserAlignmentShown); break;
    case Kind::ByPoints: break;
    }
    if (!m_warning.isEmpty())
        text += u' ' + m_warning;
    m_description->setText(text);
    UpdateButtons();
}

void CSelectLineToolbar::UpdateButtons()
{
    m_ok->setEnabled(m_valid);
    m_reverse->setEnabled(m_valid && m_reverseAllowed);
}

// Builds the result from a fresh lookup, so even with m_valid set it can be empty when the figure
// or a point has gone since the last highlight.
std::optional<MapPick> CSelectLineToolbar::selection() const
{
    if (!m_valid)
        return std::nullopt;
    switch (kind()) {
    case Kind::Figure: {
        FigureNodes nodes = pickedNodes();
        if (nodes.size() < 2)
            return std::nullopt;
        return MapPick{.kind = MapPick::Kind::FigureNode,
                       .name = m_picked.name,
                       .figure = m_picked.figure,
                       .nodes = std::move(nodes),
                       .fromDrawing = m_picked.fromDrawing};
    }
    case Kind::Segment: {
        const FigureNodes nodes = pickedNodes();
        const auto segment = pickedSegment();
        if (!segment)
            return std::nullopt;
        // A segment is no whole figure of the project: figure 0, and only its own nodes.
        FigureNodes own(nodes.begin() + segment->first, nodes.begin() + segment->second + 1);
        // In the whole figure this node's type can belong to what follows it. Nothing follows it
        // in the copy, so it ends as Straight, like the last node in asLine.
        own.back().type = FigureSegmentType::Straight;
        return MapPick{.kind = MapPick::Kind::FigureNode,
                       .name = m_picked.name,
                       .nodes = std::move(own),
                       .fromDrawing = m_picked.fromDrawing};
    }
    case Kind::ByPoints: {
        FigureNodes nodes = lineFromPoints();
        if (nodes.empty())
            return std::nullopt;
        return MapPick{.kind = MapPick::Kind::FigureNode, .nodes = std::move(nodes)};
    }
    case Kind::Alignment: return MapPick{.kind = MapPick::Kind::Alignment, .name = m_alignment};
    }
    return std::nullopt;
}

void CSelectLineToolbar::OnOK()
{
    // Whatever was deleted since the highlight was drawn is looked up once more.
    DrawHighlight();
    // Has to be read before the sketch is cleared: DrawHighlight(true) resets m_valid, and
    // selection() would then return nothing. With no line left the strip stays open and the choice
    // goes on.
    const std::optional<MapPick> line = selection();
    if (!line)
        return;
    stopPointPicks();
    DrawHighlight(true);
    setMapPrompt({});
    m_keepAlignment = false;
    emit finished(line);
}

// Point names and m_alignment may stay behind, but m_valid is reset by DrawHighlight(true), and
// the next Show empties them.
void CSelectLineToolbar::OnCancel()
{
    m_picked = {};
    stopPointPicks();
    DrawHighlight(true);
    setMapPrompt({});
    m_keepAlignment = false;
    emit finished(std::nullopt);
}

void CSelectLineToolbar::OnReverse()
{
    if (!m_valid || !m_reverseAllowed)
        return;
    switch (kind()) {
    case Kind::Figure:
    case Kind::Segment: {
        // Nodes and segment are read before the reversal, because afterwards pickedNodes gives the
        // new order.
        const FigureNodes before = pickedNodes();
        const auto segment = pickedSegment();
        // A project figure is turned round in the project, as the user sees it on the map, and stays so even
        // when the choice is then cancelled. A drawing's line is turned round only here.
        if (m_picked.figure != 0) {
            if (FiguresBase* figures = FiguresBase::find())
                figures->ReverseFigure(m_picked.figure);
        } else {
            m_picked.nodes = reversedFigure(m_picked.nodes);
        }
        // Reversal moves node i to size - 1 - i, so the segment's old last node becomes its first.
        // With 5 nodes and segment 1 to 2 the new index is 5 - 1 - 2 = 2, and the same segment now
        // runs from 2 to 3.
        if (segment)
            m_picked.node = static_cast<int>(before.size() - 1 - segment->second);
        break;
    }
    case Kind::ByPoints: {
        // Taps no longer fill the fields after this, until one of them gains focus again.
        stopPointPicks();
        const QString first = m_points[0]->text();
        m_points[0]->setText(m_points[1]->text());
        m_points[1]->setText(first);
        break;
    }
    case Kind::Alignment: break;
    }
    // Redraws the line in its new order, which the setText calls above do not trigger.
    ResolvePoints();
}
