/*
 * Runs the map's drawing strip, which adds lines, arcs and joins stroke by stroke, each starting
 * where the last one ended. Fields, map picks and laser readings change the members; refreshFields
 * then writes the members back to the fields and redraws the preview. StorePoints turns that
 * preview into project points and linework, while ConnectPoints joins points that already exist.
 * Both leave an undo entry holding the start and direction from before the stroke, and Undo takes
 * the entries back, newest first. The start point and the current figure number are shared by all
 * of this and must stay in step.
 */
#include "cogo/draw/CDrawToolbar.h"

#include "cogo/CogoPoints.h"
#include "cogo/draw/texts.h"
#include "features/linework/CFigures.h"
#include "features/linework/FigureMeasures.h"
#include "instrument/ts/T2.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

// The name under which the preview is drawn and deleted, so redrawing replaces just this tool's
// sketch.
const QString kSketch = u"drawtoolbar"_s;
constexpr double kStartMarker = 4.0;
// A length in metres; code that compares with it converts it first through fromMetres, as
// coordinates and distances are in the project's unit.
constexpr double kSameMetres = 0.001;
constexpr double kLevelZenith = 90.0;
// Whole degrees, because the list keeps them as int item data.
constexpr double kSteps[] = {90.0, 45.0, 30.0};

CStaticEx* label(const TextId& text)
{
    auto* caption = new CStaticEx(text);
    caption->SetTextColor(Theme::kMuted);
    return caption;
}

} // namespace

// Builds the rows first and connects the signals last. The line, arc and connect controls share
// the same rows, and the three group lists let UpdateGroups show one set and hide the others.
CDrawToolbar::CDrawToolbar()
{
    QHBoxLayout& top = addRow();
    m_modeList = new CComboEx;
    m_modeList->setAccessibleName(CLoadStr(Text::DrawMode));
    for (const auto& [text, mode] :
         {std::pair{Text::DrawModeLine, Mode::Line}, std::pair{Text::DrawModeArc, Mode::Arc},
          std::pair{Text::DrawModePointsLine, Mode::PointsAlongLine},
          std::pair{Text::DrawModePointsArc, Mode::PointsAlongArc},
          std::pair{Text::DrawModeConnect, Mode::Connect}})
        m_modeList->AddItem(text, mode);
    top.addWidget(m_modeList, 1);
    m_startField = new CEditEx(EditKind::PointName);
    addField(top, Text::DrawStart, m_startField);
    m_directionField = new ValueField(Quantity::Direction);
    addField(top, Text::DrawDirection, m_directionField);
    // addField has just appended the caption and the field, so the caption is the item before the
    // last. It is kept because OnOrientationChanged moves both.
    m_directionLabel = top.itemAt(top.count() - 2)->widget();
    m_firstRow = &top;
    m_directionRow = &addRow();

    QHBoxLayout& values = addRow();
    m_distanceField = new ValueField(Quantity::Distance);
    auto* distanceLabel = label(Text::DrawDistance);
    m_distanceField->setAccessibleName(distanceLabel->text());
    m_stepList = new CComboEx;
    m_stepList->setAccessibleName(CLoadStr(Text::DrawStep));
    for (double step : kSteps)
        m_stepList->AddItem(QString::number(step) + u'°', int(step));
    // Any other step may be typed, and shows whole.
    m_stepList->setEditable(true);
    // Room for a long angle text, plus two touch widths for the parts of the box around it.
    m_stepList->setMinimumWidth(
        m_stepList->fontMetrics().horizontalAdvance(GetUtility().FormatAngle(359.99)) +
        2 * Theme::touchSize());
    auto* turns = new ButtonRow;
    // The turn buttons change only the direction, and normang brings the result back into the
    // circle: 30 less a step of 90 is -60, which becomes 300.
    turns->add(Text::DrawTurnLeft, Icon::Back, [this] {
        m_direction = normang(m_direction - m_step);
        refreshFields();
    });
    turns->add(Text::DrawTurnRight, Icon::Next, [this] {
        m_direction = normang(m_direction + m_step);
        refreshFields();
    });
    QHBoxLayout& steps = addRow();
    values.addWidget(distanceLabel);
    values.addWidget(m_distanceField, 1);
    steps.addWidget(m_stepList);
    steps.addWidget(turns, 1);
    m_lineGroup = {distanceLabel, m_distanceField, m_stepList, turns};

    m_radiusField = new ValueField(Quantity::Distance);
    auto* radiusLabel = label(Text::DrawRadius);
    m_radiusField->setAccessibleName(radiusLabel->text());
    m_arcKindList = new CComboEx;
    m_arcKindList->setAccessibleName(CLoadStr(Text::DrawArcKind));
    m_arcKindList->AddItem(Text::DrawArcDelta, ArcValue::Delta);
    m_arcKindList->AddItem(Text::DrawArcChord, ArcValue::Chord);
    m_arcKindList->AddItem(Text::DrawArcLength, ArcValue::Length);
    m_deltaField = new ValueField(Quantity::Angle);
    m_arcLengthField = new ValueField(Quantity::Distance);
    m_deltaField->setAccessibleName(CLoadStr(Text::DrawArcDelta));
    auto* senses = new ButtonRow;
    m_clockwise = senses->add(Text::DrawClockwise, Icon::Next, [this] {
        m_turn = Turn::Clockwise;
        refreshFields();
    });
    m_counterClockwise = senses->add(Text::DrawCounterClockwise, Icon::Back, [this] {
        m_turn = Turn::CounterClockwise;
        refreshFields();
    });
    // The checked state comes from m_turn in refreshFields, which runs after either click, so
    // exactly one of the two shows as pressed.
    m_clockwise->setCheckable(true);
    m_counterClockwise->setCheckable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{radiusLabel, m_radiusField, m_arcKindList, m_deltaField,
                                                      m_arcLengthField})
        values.addWidget(w, w == m_radiusField || w == m_deltaField || w == m_arcLengthField ? 1 : 0);
    steps.addWidget(senses, 1);
    m_arcGroup = {radiusLabel, m_radiusField, m_arcKindList, m_deltaField, m_arcLengthField, senses};

    m_joinList = new CComboEx;
    m_joinList->setAccessibleName(CLoadStr(Text::DrawConnectKind));
    m_joinList->AddItem(Text::DrawConnectStraight, Join::Straight);
    m_joinList->AddItem(Text::DrawConnectArcRight, Join::ArcRight);
    m_joinList->AddItem(Text::DrawConnectArcLeft, Join::ArcLeft);
    m_joinList->AddItem(Text::DrawConnectArcThrough, Join::ArcThrough);
    m_joinList->AddItem(Text::DrawConnectSpline, Join::Spline);
    m_secondField = new CEditEx(EditKind::PointName);
    auto* secondLabel = label(Text::DrawSecond);
    m_secondField->setAccessibleName(secondLabel->text());
    m_thirdField = new CEditEx(EditKind::PointName);
    m_thirdLabel = label(Text::DrawThirdUnused);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_joinList, secondLabel, m_secondField, m_thirdLabel, m_thirdField})
        values.addWidget(w, w == m_secondField || w == m_thirdField ? 1 : 0);
    m_connectGroup = {m_joinList, secondLabel, m_secondField, m_thirdLabel, m_thirdField};

    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::DrawStore, Icon::Ok, [this] { (void)StorePoints(false); });
    m_storeDialog = buttons.add(Text::DrawStoreWithDialog, Icon::Edit, [this] { (void)StorePoints(true); });
    m_undo = buttons.add(Text::DrawUndo, Icon::Back, [this] { (void)Undo(); });
    buttons.add(Text::DrawClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);

    // The event filter sees these controls gain focus and then shows their hint or starts a map
    // pick; a new input control needs an entry here and in fieldPrompt.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_modeList, m_startField, m_directionField, m_distanceField, m_stepList, m_radiusField,
             m_arcKindList, m_deltaField, m_arcLengthField, m_joinList, m_secondField, m_thirdField})
        control->installEventFilter(this);
    connect(m_modeList, &CComboEx::chosen, this, [this] {
        m_mode = m_modeList->GetSelItemData<Mode>();
        UpdateGroups();
        refreshFields();
        if (m_start)
            focusNextPoint();
    });
    connect(m_arcKindList, &CComboEx::chosen, this, [this] {
        m_arcKind = m_arcKindList->GetSelItemData<ArcValue>();
        // The old number would change its meaning between an angle and a length, so it is not
        // carried over: a delta starts at a right angle, a chord or a length at zero.
        m_arcValue = m_arcKind == ArcValue::Delta ? kRightAngle : 0.0;
        UpdateGroups();
        refreshFields();
    });
    connect(m_joinList, &CComboEx::chosen, this, [this] {
        m_join = m_joinList->GetSelItemData<Join>();
        // The third point is a centre for one kind of join and a point on the arc for another, so
        // points picked for the old kind are dropped.
        m_second.reset();
        m_third.reset();
        UpdateGroups();
        refreshFields();
        if (m_start)
            focusNextPoint();
    });
    connect(m_stepList, &CComboEx::chosen, this, [this] {
        m_step = m_stepList->GetSelItemData();
        refreshFields();
    });
    // The cast relies on the list's line edit being a CEditEx. A typed step that cannot be read
    // becomes 0, and the turn buttons then leave the direction as it is.
    connect(static_cast<CEditEx*>(m_stepList->lineEdit()), &CEditEx::committed, this, [this] {
        const Result<double> step = GetUtility().ParseAngle(m_stepList->currentText());
        m_step = step && defined(*step) ? *step : 0.0;
        refreshFields();
    });
    connect(m_startField, &CEditEx::committed, this,
            [this] { setStart(takePointField(*m_startField, Text::DrawModeLine)); });
    connect(m_secondField, &CEditEx::committed, this, [this] {
        m_second = takePointField(*m_secondField, Text::DrawModeConnect);
        // ConnectPoints refreshes the fields itself when it succeeds; after a refusal they still
        // have to show the point just taken.
        if (!ConnectPoints())
            refreshFields();
    });
    connect(m_thirdField, &CEditEx::committed, this,
            [this] { takeThird(takePointField(*m_thirdField, Text::DrawModeConnect)); });
    // The reference is to a member of the toolbar, so the returned handler may keep it after this
    // call. An undefined value, as from an emptied field, counts as 0.
    const auto take = [this](double& member) {
        return [this, &member](double value) {
            member = defined(value) ? value : 0.0;
            refreshFields();
        };
    };
    // While a value is typed the preview follows it; the fields are written again once it is entered.
    const auto follow = [this](double& member) {
        return [this, &member](double value) {
            member = defined(value) ? value : 0.0;
            RedrawSegment();
        };
    };
    connect(m_directionField, &ValueField::valueTyped, this, follow(m_direction));
    connect(m_radiusField, &ValueField::valueTyped, this, follow(m_radius));
    // Delta, chord and arc length share m_arcValue, and m_arcKind tells which of them it is. The
    // two fields are never visible together.
    connect(m_deltaField, &ValueField::valueTyped, this, follow(m_arcValue));
    connect(m_arcLengthField, &ValueField::valueTyped, this, follow(m_arcValue));
    connect(m_distanceField, &ValueField::valueTyped, this, follow(m_distance));
    connect(m_directionField, &ValueField::valueEntered, this, take(m_direction));
    connect(m_radiusField, &ValueField::valueEntered, this, take(m_radius));
    connect(m_deltaField, &ValueField::valueEntered, this, take(m_arcValue));
    connect(m_arcLengthField, &ValueField::valueEntered, this, take(m_arcValue));
    connect(m_distanceField, &ValueField::valueEntered, this, [this](double value) {
        // The comparison allows a millimetre, converted to the project's unit. A distance further
        // below zero is refused with a message, set to 0, and the field gets the focus again.
        if (defined(value) && DblLess(value, 0.0, GetUtility().fromMetres(kSameMetres))) {
            Prompt::message(Text::DrawNegativeTitle, Text::DrawNegativeDistance);
            value = 0.0;
            m_distanceField->setFocus();
        }
        m_distance = defined(value) ? value : 0.0;
        refreshFields();
    });
}

// The pair is taken out of both rows because the row it is in is not recorded; removing a widget
// that a layout does not hold does nothing. The caption is added first, so it stays in front of
// its field.
void CDrawToolbar::OnOrientationChanged(bool landscape)
{
    QHBoxLayout* row = landscape ? m_firstRow : m_directionRow;
    for (QWidget* w : std::initializer_list<QWidget*>{m_directionLabel, m_directionField}) {
        m_firstRow->removeWidget(w);
        m_directionRow->removeWidget(w);
        row->addWidget(w, w == m_directionField ? 1 : 0);
    }
}

// Prepares the strip for a new session. Mode, arc kind, join and step stay as they were last used,
// while the figure, the undo entries and the points to join start empty. m_start must be set
// before continueFigure, which compares it with the figure's last point.
void CDrawToolbar::InitToolbar(const QString& startPoint, int figure)
{
    ResetMapPrompt();
    listenToLaser();
    m_modeList->SelectItemData(m_mode);
    m_arcKindList->SelectItemData(m_arcKind);
    m_joinList->SelectItemData(m_join);
    // A typed step such as 22.5 has no item of its own; m_step keeps it, and refreshFields writes
    // it into the edit text.
    m_stepList->SelectItemDataOrFirst(int(m_step));
    m_figure = 0;
    m_undoList.clear();
    m_second.reset();
    m_third.reset();
    m_start = projectPoint(startPoint);
    continueFigure(figure);
    UpdateGroups();
    refreshFields();
    if (!m_start)
        m_startField->setFocus();
    else
        focusNextPoint();
}

// Takes up an existing figure at its last point. Without a start point that last point becomes the
// start; on each early return m_figure keeps the 0 that InitToolbar gave it, so the first stroke
// opens a new figure.
void CDrawToolbar::continueFigure(int number)
{
    const CFigures* figures = CFigures::find();
    const FigInfo* figure = figures && number ? figures->FindFigure(number) : nullptr;
    if (!figure || figure->nodes.empty())
        return;
    // Started from another of its points, the strokes begin a figure of their own.
    const QString& last = figure->nodes.back().point.name;
    if (m_start && m_start->name != last)
        return;
    const std::optional<Pnt> end = projectPoint(last);
    if (!end)
        return;
    m_start = end;
    m_figure = number;
    // The next stroke goes on in the direction in which the last segment arrives. If that azimuth
    // is undefined, the earlier direction stays.
    if (const double arriving = GetSegmentAzimuth(*figure, figure->nodes.size() - 1); defined(arriving))
        m_direction = normang(arriving);
}

void CDrawToolbar::UpdateGroups()
{
    const bool line = m_mode == Mode::Line || m_mode == Mode::PointsAlongLine;
    for (QWidget* w : m_lineGroup)
        w->setVisible(line);
    for (QWidget* w : m_arcGroup)
        w->setVisible(isArcMode());
    // These two calls must follow the loop over the arc group, which has just shown both value
    // fields; only the one that fits the arc kind may remain.
    m_deltaField->setVisible(isArcMode() && m_arcKind == ArcValue::Delta);
    m_arcLengthField->setVisible(isArcMode() && m_arcKind != ArcValue::Delta);
    m_arcLengthField->setAccessibleName(
        CLoadStr(m_arcKind == ArcValue::Chord ? Text::DrawArcChord : Text::DrawArcLength));
    for (QWidget* w : m_connectGroup)
        w->setVisible(m_mode == Mode::Connect);
    // A join is given by its points alone, so the direction has no effect there.
    m_directionField->setEnabled(m_mode != Mode::Connect);
    const bool third = needsThird();
    m_thirdLabel->setText(CLoadStr(!third                       ? Text::DrawThirdUnused
                                   : m_join == Join::ArcThrough ? Text::DrawThirdOnArc
                                                                : Text::DrawThirdCentre));
    m_thirdField->setAccessibleName(m_thirdLabel->text());
    m_thirdField->setEnabled(third);
}

// Connects the readings of a handheld laser if the selected instrument is one and its link
// answers. Old connections go first, since a second one would store two strokes for one reading.
void CDrawToolbar::listenToLaser()
{
    stopListeningToLaser();
    T2* driver = T2::find();
    const InstrumentType type = ProgramSettings::instance().instrumentType;
    if ((type != InstrumentType::TotalStation && type != InstrumentType::Disto) || !driver ||
        !driver->IsHandheldLaser() || !driver->CheckLink())
        return;
    m_laserDistance = connect(driver, &T2::handheldDistanceRead, this, [this, driver] {
        const double distance = driver->GetTargetRecord().distance;
        if (!defined(distance) || distance <= 0)
            return;
        m_distance = distance;
        // The refresh has to come before the store: it rebuilds m_preview from the new distance,
        // and StorePoints stores that preview. In connect mode there is no preview, and nothing is
        // stored.
        refreshFields();
        (void)StorePoints(false);
    });
    // A direction reading just aims the preview; the stroke waits for a distance.
    m_laserDirection = connect(driver, &T2::handheldDirectionRead, this, [this, driver] {
        if (const double direction = driver->GetTargetRecord().direction; defined(direction)) {
            m_direction = normang(direction);
            refreshFields();
        }
    });
}

// Also valid before a first connection, as disconnecting an empty handle does nothing.
void CDrawToolbar::stopListeningToLaser()
{
    disconnect(m_laserDistance);
    disconnect(m_laserDirection);
}

// Typing or picking the current start again keeps the figure, so the next stroke still extends it.
// An empty point counts as a change. The refresh runs in both cases, so the field shows the name
// that was really taken.
void CDrawToolbar::setStart(const std::optional<Pnt>& point)
{
    // A start changed by hand begins a new figure.
    const bool changed = !point || !m_start || point->name != m_start->name;
    if (changed)
        m_figure = 0;
    m_start = point;
    refreshFields();
    if (point && changed)
        focusNextPoint();
}

void CDrawToolbar::takeThird(const std::optional<Pnt>& point)
{
    m_third = point;
    // Given after the point to join, it completes the join; else that point is asked for next.
    if (!m_third || !m_second || !ConnectPoints()) {
        refreshFields();
        if (m_third)
            focusPointField(m_secondField);
    }
}

void CDrawToolbar::focusNextPoint()
{
    if (m_mode != Mode::Connect)
        return;
    // A join with a third point asks for that one first, because giving the point to join then
    // completes it.
    focusPointField(needsThird() && !m_third ? m_thirdField : m_secondField);
}

void CDrawToolbar::focusPointField(CEditEx* field)
{
    // Gaining the focus is enough here: eventFilter then starts the pick and sets the prompt.
    if (!field->hasFocus())
        return field->setFocus();
    // Already in the field, which gets no focus event: the map pick waits for it all the same.
    ResetMapPrompt();
    startPointPick(field);
    if (const std::optional<TextId> prompt = fieldPrompt(field))
        setMapPrompt(CLoadStr(*prompt));
}

// Brings everything shown into line with the members; call it after changing one of them. It
// overwrites the field texts, so it must not run while a value is being typed. RedrawSegment comes
// last and works from the points just looked up again.
void CDrawToolbar::refreshFields()
{
    // Looked up again by name, so a point edited elsewhere brings its new coordinates, and one
    // that is no longer found becomes empty.
    for (auto* point : {&m_start, &m_second, &m_third})
        if (*point)
            *point = projectPoint((*point)->name);
    m_startField->setText(m_start ? m_start->name : QString());
    m_secondField->setText(m_second ? m_second->name : QString());
    m_thirdField->setText(m_third ? m_third->name : QString());
    m_directionField->setValue(m_direction);
    m_distanceField->setValue(m_distance);
    m_stepList->setEditText(GetUtility().FormatAngle(m_step));
    m_radiusField->setValue(m_radius);
    // The value is written to the field that fits the arc kind, and the other is blanked, so a
    // length never shows as an angle.
    m_deltaField->setValue(m_arcKind == ArcValue::Delta ? m_arcValue : kUndefined);
    m_arcLengthField->setValue(m_arcKind == ArcValue::Delta ? kUndefined : m_arcValue);
    m_clockwise->SetCheck(m_turn == Turn::Clockwise);
    m_counterClockwise->SetCheck(m_turn == Turn::CounterClockwise);
    m_undo->setEnabled(!m_undoList.empty());
    RedrawSegment();
}

void CDrawToolbar::ComputeNextPoint()
{
    // Emptied first, so that connect mode or a missing start leaves no earlier stroke behind for
    // the store buttons.
    m_preview.reset();
    if (!m_start)
        return;
    if (m_mode == Mode::Line || m_mode == Mode::PointsAlongLine)
        m_preview = lineStroke(*m_start, m_direction, m_distance);
    else if (isArcMode())
        m_preview = arcStroke(*m_start, m_direction, m_radius, m_arcKind, m_arcValue, m_turn);
}

// Recomputes the stroke and replaces its sketch on the map; with clearOnly the old sketch is
// deleted and none is drawn.
void CDrawToolbar::RedrawSegment(bool clearOnly)
{
    ComputeNextPoint();
    // Set before the model is looked up, so the buttons are right even without a map. Connect mode
    // stores through its point fields instead.
    m_store->setEnabled(m_mode != Mode::Connect && m_preview.has_value());
    m_storeDialog->setEnabled(m_store->isEnabled());
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    // Fields may be refreshed while another strip is open; the sketch is drawn only while the map
    // is in drawing mode.
    if (!clearOnly && m_start && frame && frame->GetToolbarMode() == ToolbarMode::Drawing) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        model->InsertSketchMarker(sketch, *m_start, {.size = kStartMarker, .contrastWidth = 0});
        const SketchPen pen{.pattern = LinePattern::Dashed, .arrow = true};
        if (m_preview && !isArcMode()) {
            model->InsertSketchArrowLine(sketch, *m_start, m_preview->end, pen);
        } else if (m_preview) {
            model->InsertSketchArc(sketch, *m_start, m_preview->end, m_preview->centre, m_turn, pen);
            const SketchPen radial{.colour = CadColour::Blue, .pattern = LinePattern::Dashed};
            // The centre takes the start's height, the same height that StorePoints gives it.
            const Coord3 centre{m_preview->centre.north, m_preview->centre.east, m_start->elev};
            model->InsertSketchArrowLine(sketch, centre, m_preview->end, radial);
            model->InsertSketchArrowLine(sketch, centre, *m_start, radial);
        } else if (m_mode == Mode::Connect && m_second) {
            model->InsertSketchArrowLine(sketch, *m_start, *m_second, {.pattern = LinePattern::Dashed});
        }
    }
    redrawMap();
}

// Adds the stroke's linework and returns the node it starts from, which Undo needs to remove it.
// For an arc the middle point is its centre or a point on it, as the join says. Nothing is
// returned when no line was drawn.
std::optional<FigureNodeRef> CDrawToolbar::AddToFigure(const Pnt& start, const Pnt& end,
                                                       const std::optional<Pnt>& middle, Join join)
{
    CFigures* figures = CFigures::find();
    // With linework switched off the strokes leave points without lines, but a join is made of
    // nothing else and is drawn regardless.
    if (!figures || (!joinsLinework() && m_mode != Mode::Connect)) {
        m_figure = 0;
        return std::nullopt;
    }
    const QString code = CTYBaseApp::instance().GetTopoCode();
    FigureNodeRef from;
    const FigInfo* figure = m_figure ? figures->FindFigure(m_figure) : nullptr;
    // The figure is extended only if it still ends at this start. With three nodes the stroke then
    // begins at index 2; otherwise figure number 0 makes AddPoint open a new figure, and the
    // stroke begins at index 0.
    if (!figure || figure->nodes.empty() || figure->nodes.back().point.name != start.name) {
        m_figure = figures->AddPoint(start, FigureLineMode::Straight, code, 0);
        from = {m_figure, 0};
    } else {
        from = {m_figure, int(figure->nodes.size()) - 1};
    }
    if (m_figure == 0)
        return std::nullopt;
    // The middle point must go in before the end, since nodes are kept in drawing order. Its mode
    // makes the arc; the last argument marks a left-hand one.
    if (middle && join == Join::ArcThrough)
        figures->AddPoint(*middle, FigureLineMode::ArcThroughPoint, code, m_figure);
    else if (middle)
        figures->AddPoint(*middle, FigureLineMode::ArcByCentre, code, m_figure, join == Join::ArcLeft);
    figures->AddPoint(end, join == Join::Spline ? FigureLineMode::Spline : FigureLineMode::Straight, code,
                      m_figure);
    return from;
}

// Finds the nearest project point within a millimetre, so that a stroke can end on it without
// storing a duplicate. With a question the user decides, and a no counts as nothing found; without
// one the point is taken at once.
std::optional<Pnt> CDrawToolbar::UseExistingPoint(const Coord3& position, const TextId* question) const
{
    const CSvPnts* store = CSvPnts::find();
    if (!store)
        return std::nullopt;
    const double tolerance = GetUtility().fromMetres(kSameMetres);
    const CgPoint* nearest = nullptr;
    double best = tolerance;
    for (const CgPoint* point : store->points()) {
        const double d = dist(point->plan(), position.plan());
        // Heights count only where both are known. Of points 0.4 and 0.7 mm away, the nearer is
        // taken.
        const bool sameHeight = !defined(position.elev) || !defined(point->elev) ||
                                std::abs(point->elev - position.elev) <= tolerance;
        if (d <= best && sameHeight) {
            best = d;
            nearest = point;
        }
    }
    if (!nearest || (question && !Prompt::yesNo(Text::DrawExistingTitle, *question)))
        return std::nullopt;
    return projectPoint(nearest->name);
}

// Stores a computed position under the next free name and returns the stored point, or nothing if
// that fails or the dialog is cancelled. A caller that passes tookExisting lets the dialog offer a
// point lying there; it becomes true if the user took that one, which Undo must then not delete.
std::optional<Pnt> CDrawToolbar::storeNew(const Coord3& position, bool dialog, const TextId& title,
                                          bool* tookExisting)
{
    PointStoreBase* store = PointStoreBase::find();
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    if (!store || !traverse)
        return std::nullopt;
    Pnt point = Pnt::at(position);
    point.name = store->NextFreePointName(traverse->GetNextPointId());
    if (dialog)
        point.desc = CTYBaseApp::instance().GetTopoCode();
    for (;;) {
        // The dialog names the computed point and the tool stores it: the stroke makes its own linework,
        // whatever line the topography strip is building.
        StoreFlags flags = StoreFlag::Entered | StoreFlag::FixedCoordinates | StoreFlag::NoExtras |
                           StoreFlag::KeepNameAndCode | StoreFlag::CallerStores;
        if (tookExisting)
            flags |= StoreFlag::OfferExisting;
        if (dialog && !CDlgEditPnts().EditStorePoint(point, flags, nullptr, nullptr, title))
            return std::nullopt;
        // The dialog hands back a project point lying there when the user chose to use it.
        if (tookExisting && point.isLinked()) {
            *tookExisting = true;
            return projectPoint(point.link);
        }
        if (store->StorePoint(point, {.role = SurveyRole::Entered}))
            break;
        Prompt::message(Text::DrawModeLine, CLoadStr(Text::DrawStoreFailed).arg(point.name));
        // A name already taken is corrected in the dialog.
        if (!dialog)
            return std::nullopt;
        // The dialog opens again with another free name, until the store succeeds or the user
        // cancels.
        point.name = store->NextFreePointName(point.name);
    }
    // Hands on the name just used; the next call asks NextFreePointName to start from it.
    traverse->SetNextPointId(point.name);
    return projectPoint(point.name);
}

// Turns the preview into points, linework and a journal record, then moves the start to the
// stroke's end. The order is centre, end, linework, and a failure before the linework leaves none
// of the new points behind.
bool CDrawToolbar::StorePoints(bool dialog)
{
    ResetMapPrompt();
    if (!m_preview || !m_start)
        return false;
    // Copies, because m_start moves on below and refreshFields replaces the preview.
    const Stroke stroke = *m_preview;
    const Pnt start = *m_start;
    UndoEntry undo{.direction = m_direction, .start = start.name};
    // It holds a reference to the undo entry, so it sees names added later. A deletion is
    // journalled only if it took place.
    auto removeCreated = [&undo] {
        for (const QString& name : undo.created)
            if (CSvPnts::instance().DeletePoint(name))
                JournalBase::instance().WriteDeletePoint(name);
    };

    std::optional<Pnt> centre;
    if (isArcMode()) {
        const Coord3 position{stroke.centre.north, stroke.centre.east, start.elev};
        // With the point dialog, the dialog itself offers a point lying at the centre.
        if (!dialog)
            centre = UseExistingPoint(position, &Text::DrawUseExistingCentre);
        if (!centre) {
            bool tookExisting = false;
            centre = storeNew(position, dialog, Text::DrawCentreTitle, dialog ? &tookExisting : nullptr);
            if (!centre)
                return false;
            // A centre that was already in the project is not listed, so neither a failed store
            // nor Undo deletes it.
            if (!tookExisting)
                undo.created << centre->name;
        }
    }
    // With the dialog, a point already lying at the end is taken without a question.
    std::optional<Pnt> end = UseExistingPoint(stroke.end, dialog ? nullptr : &Text::DrawUseExistingEnd);
    if (!end) {
        end = storeNew(stroke.end, dialog, Text::DrawEndTitle);
        // Without its end the stroke is not drawn: the centre stored for it goes too.
        if (!end) {
            removeCreated();
            return false;
        }
        undo.created << end->name;
    }
    const Join join = !isArcMode()                ? Join::Straight
                      : m_turn == Turn::Clockwise ? Join::ArcRight
                                                  : Join::ArcLeft;
    undo.from = AddToFigure(start, *end, centre, join);
    // Kept even when no linework was drawn, because the new points must be undone as well.
    m_undoList.push_back(undo);
    JournalBase::instance().WriteRecordOB(
        start, *end,
        Shot{.horizontal = azm(start, *end), .zenith = kLevelZenith, .slope = slopeDist(start, *end)});
    m_start = end;
    // The next stroke goes on in the direction in which this one ended, so a line after a quarter
    // arc leaves it at the turned direction.
    m_direction = stroke.endDirection;
    refreshFields();
    return true;
}

// Joins the start to the second point once the points the join needs are there, and makes the
// second point the next start. It returns false while one is missing, leaving the refresh to the
// caller; if just the third is missing, the focus goes there.
bool CDrawToolbar::ConnectPoints()
{
    if (!m_start || !m_second || (needsThird() && !m_third)) {
        if (needsThird() && m_second && !m_third)
            focusPointField(m_thirdField);
        return false;
    }
    // Filled before the start moves on. No point is stored here, so undoing a join removes
    // linework alone.
    UndoEntry undo{.direction = m_direction, .start = m_start->name};
    undo.from = AddToFigure(*m_start, *m_second, needsThird() ? m_third : std::nullopt, m_join);
    m_undoList.push_back(undo);
    m_start = m_second;
    // Cleared before the refresh, which would otherwise write the used names back into the fields.
    m_second.reset();
    m_third.reset();
    refreshFields();
    focusNextPoint();
    return true;
}

// Takes back the newest stroke: its linework first, then the points it stored, then the start and
// direction from before it. Without an entry it returns false and changes nothing.
bool CDrawToolbar::Undo()
{
    ResetMapPrompt();
    if (m_undoList.empty())
        return false;
    const UndoEntry entry = m_undoList.back();
    m_undoList.pop_back();
    if (CFigures* figures = CFigures::find(); figures && entry.from) {
        const FigInfo* figure = figures->FindFigure(entry.from->figure);
        // Counted before the segment goes. Below four nodes the figure number is dropped and the
        // next stroke opens a new figure; otherwise the number stays, and AddToFigure checks the
        // last node again.
        if (figure && figure->nodes.size() < 4)
            m_figure = 0;
        if (figure)
            figures->RemoveSegment(*entry.from);
    }
    // Exactly the points that the stroke stored, and no point it took over.
    for (const QString& name : entry.created)
        if (CSvPnts::instance().DeletePoint(name))
            JournalBase::instance().WriteDeletePoint(name);
    // Looked up after the deletions, so the start is what the project holds now.
    m_start = projectPoint(entry.start);
    m_direction = entry.direction;
    refreshFields();
    return true;
}

// Gives the hint for a control, worded for the current mode, join or arc kind where these change
// its meaning. Nothing comes back for a control that is not listed.
std::optional<TextId> CDrawToolbar::fieldPrompt(const QObject* control) const
{
    if (control == m_startField)
        return Text::DrawPickStart;
    if (control == m_secondField)
        return m_join == Join::Spline ? Text::DrawPickSplineNext : Text::DrawPickSecond;
    if (control == m_thirdField)
        return m_join == Join::ArcThrough ? Text::DrawPickOnArc : Text::DrawPickCentre;
    if (control == m_directionField)
        return isArcMode() ? Text::DrawHintArcDirection : Text::DrawHintDirection;
    if (control == m_arcLengthField)
        return m_arcKind == ArcValue::Chord ? Text::DrawHintChord : Text::DrawHintArcLength;
    const std::pair<const QObject*, TextId> hints[] = {
        {m_distanceField, Text::DrawHintDistance}, {m_modeList, Text::DrawHintMode},
        {m_stepList, Text::DrawHintStep},          {m_arcKindList, Text::DrawHintArcKind},
        {m_joinList, Text::DrawHintConnectKind},   {m_deltaField, Text::DrawHintDelta},
        {m_radiusField, Text::DrawHintRadius},
    };
    for (const auto& [field, hint] : hints)
        if (field == control)
            return hint;
    return std::nullopt;
}

bool CDrawToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (const std::optional<TextId> prompt = fieldPrompt(watched)) {
            // Entering any field ends a pick that another field was waiting for.
            ResetMapPrompt();
            // These three fields take a point from the map; the others just show their hint. The
            // prompt is set last because ResetMapPrompt would remove it.
            if (watched == m_startField || watched == m_secondField || watched == m_thirdField)
                startPointPick(watched);
            setMapPrompt(CLoadStr(*prompt));
        }
    }
    // The event is passed on, so the control still handles its focus as usual.
    return CZVToolbar::eventFilter(watched, event);
}

// Lets a tap on a project point fill the field that is waiting. Picks of another kind, or without
// a linked point, are ignored and the pick goes on waiting.
void CDrawToolbar::startPointPick(QObject* target)
{
    CTYBaseMainFrame::instance().SetPickMode(PickMode::Points, [this, target](const MapPick& pick) {
        if (pick.kind != MapPick::Kind::Point || !pick.point.isLinked())
            return;
        // Ended before the point is handed over, since setStart, takeThird and ConnectPoints may
        // focus another field and start the next pick, which a later reset would end.
        ResetMapPrompt();
        const std::optional<Pnt> point = projectPoint(pick.point.link);
        if (target == m_startField)
            return setStart(point);
        if (target == m_thirdField)
            return takeThird(point);
        m_second = point;
        if (!ConnectPoints())
            refreshFields();
    });
}

// Closes the strip but keeps what was stored; only the chance to undo it goes. The laser is
// disconnected so that a later reading cannot store a stroke, and the sketch is wiped before the
// strip closes.
void CDrawToolbar::OnCancel()
{
    ResetMapPrompt();
    stopListeningToLaser();
    m_undoList.clear();
    RedrawSegment(true);
    CTYBaseMainFrame::instance().CloseStrip(ToolbarMode::Drawing, true);
}
