/*
 * Computes a new point from one or two known points and typed directions, angles or distances, and
 * draws the inputs and the result on the map. A typed value, a committed or picked point or
 * another mode first alters the inputs and then goes through Update, which clears the drawing,
 * computes, fills the fields and draws again. The mode decides which two values are asked for and
 * what they mean. Storing settles a choice between two candidates, saves the point, logs it and
 * prepares the next leg before the same refresh runs.
 */
#include "cogo/traverse/CTravIntersect.h"

#include "cogo/CogoPoints.h"
#include "cogo/inverse/icons.h"
#include "cogo/traverse/SolutionPrompt.h"
#include "cogo/traverse/texts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"

#include <QEvent>
#include <QHBoxLayout>

#include <utility>
#include <vector>

namespace {

using enum TravIntersectMode;

const QString kSketch = u"traversetoolbar"_s;
/// The map's marker group of the two candidates of an intersection.
constexpr int kCandidateGroup = 8;
constexpr double kMarkerSize = 4.0;
/// A direction without a distance is drawn this long while there is no result.
constexpr double kOpenRayLength = 1000.0;

// The three kinds of value field, at each of the two value positions.
constexpr int kDirectionField = 0;
// These numbers index the last dimension of m_values and the constructor's list of quantities, so
// the three orders must agree.
constexpr int kDistanceField = 1;
constexpr int kAngleField = 2;

struct ModeRow {
    TravIntersectMode mode;
    TextId text;
};

constexpr ModeRow kModes[] = {
    {TraverseDirDist, Text::TravDirDist},         {IntersectDirDist, Text::TravIntersectDirDist},
    {IntersectDirDir, Text::TravIntersectDirDir}, {IntersectDistDist, Text::TravIntersectDistDist},
    {TraverseAngleDist, Text::TravAngleDist},
};

bool isIntersection(TravIntersectMode mode)
{
    return mode == IntersectDirDist || mode == IntersectDistDist || mode == IntersectDirDir;
}

QString direction(double azimuth)
{
    return GetUtility().formatAzimuth(azimuth);
}

QString length(double value)
{
    return GetUtility().FormatLength(value);
}

QString coordinates(const Pnt& point)
{
    const CSurveyUtility& u = GetUtility();
    QString text;
    for (int i = 0; i < 3; ++i)
        text += CLoadStr(Text::TravCoordinateLine).arg(u.GetCoordLabel(i), u.GetCoordValue(i, point));
    return text;
}

} // namespace

CTravIntersect::CTravIntersect()
{
    QHBoxLayout& top = addRow();
    m_modeList = new CComboEx;
    m_modeList->setAccessibleName(CLoadStr(Text::TravModeLabel));
    for (const ModeRow& row : kModes)
        m_modeList->AddItem(row.text, row.mode);
    top.addWidget(m_modeList, 1);
    auto* reportRow = new ButtonRow;
    m_report = reportRow->add(Text::TravReport, Icon::InverseReport,
                              [this] { CTextDlg().ShowText(Text::TravTitle, m_reportText); });
    top.addWidget(reportRow);
    connect(m_modeList, &CComboEx::chosen, this, [this] { OnModeChange(); });

    for (int position = 0; position < 2; ++position) {
        QHBoxLayout& row = addRow();
        auto* pointLabel = new CStaticEx(position == 0 ? Text::TravPointA : Text::TravPointB);
        pointLabel->SetTextColor(Theme::kMuted);
        auto* point = new CEditEx(EditKind::PointName);
        point->installEventFilter(this);
        row.addWidget(pointLabel);
        row.addWidget(point, 1);
        auto* valueLabel = new CStaticEx(Text::TravDirection);
        valueLabel->SetTextColor(Theme::kMuted);
        row.addWidget(valueLabel);
        m_valueLabels[position] = valueLabel;
        const Quantity quantities[] = {Quantity::Direction, Quantity::Distance, Quantity::Angle};
        for (int kind = kDirectionField; kind <= kAngleField; ++kind) {
            auto* field = new ValueField(quantities[kind]);
            field->setOptional();
            field->installEventFilter(this);
            row.addWidget(field, 2);
            m_values[position][kind] = field;
            // The slot is looked up when a value arrives, not when the connection is made, because
            // the mode may have changed since. Row 0, for instance, feeds DistanceA for two
            // distances but DirectionA for two directions.
            connect(field, &ValueField::valueEntered, this,
                    [this, position](double value) { takeValue(slotsOfMode()[position], value); });
        }
        (position == 0 ? m_labelA : m_labelB) = pointLabel;
        (position == 0 ? m_pointA : m_pointB) = point;
        const bool isA = position == 0;
        connect(point, &CEditEx::committed, this, [this, isA] { OnPointCommitted(isA); });
    }

    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::TravStore, Icon::Ok, [this] { StoreResults(); });
    m_close = buttons.add(Text::TravClose, Icon::Cancel, [this] { OnCancel(); });
    m_close->setCommitsField(false);
    setDefaultButton(m_store);
}

void CTravIntersect::OnOrientationChanged(bool landscape)
{
    m_landscape = landscape;
    showCaptions();
}

void CTravIntersect::showCaptions()
{
    // Until a result is computed Store reads as on opening; a computed point swaps the two wordings.
    TextId store = m_landscape ? Text::TravStoreWide : Text::TravStore;
    if (m_complete)
        store =
            m_solutions.empty() ? Text::TravNoResult : (m_landscape ? Text::TravStore : Text::TravStoreWide);
    m_store->setText(CLoadStr(store));
    m_close->setText(CLoadStr(m_landscape ? Text::TravCloseWide : Text::TravClose));
}

// The index is the value position, the entry the input it feeds. The default serves both
// TraverseDirDist and IntersectDirDist, so a traverse keeps its distance in DistanceB although it
// is measured from A; the drawing and the report rely on that.
std::array<CTravIntersect::Slot, 2> CTravIntersect::slotsOfMode() const
{
    switch (m_mode) {
    case IntersectDirDir: return {Slot::DirectionA, Slot::DirectionB};
    case IntersectDistDist: return {Slot::DistanceA, Slot::DistanceB};
    case TraverseAngleDist: return {Slot::Angle, Slot::DistanceB};
    default: break;
    }
    return {Slot::DirectionA, Slot::DistanceB};
}

// The slot gives the kind of field and the position its row; both distance slots end in the
// default. The position has to be the one at which slotsOfMode lists the slot, or the field of the
// other row is returned.
ValueField* CTravIntersect::fieldOf(Slot slot, int position) const
{
    switch (slot) {
    case Slot::DirectionA:
    case Slot::DirectionB: return m_values[position][kDirectionField];
    case Slot::Angle: return m_values[position][kAngleField];
    default: break;
    }
    return m_values[position][kDistanceField];
}

// Keeps a typed value under its input and refreshes everything. The turned angle shares
// directionA, which works because no mode asks for both.
void CTravIntersect::takeValue(Slot slot, double value)
{
    switch (slot) {
    case Slot::DirectionA:
    case Slot::Angle: m_input.directionA = value; break;
    case Slot::DirectionB: m_input.directionB = value; break;
    // Zero and negative distances are treated like a missing one: 0 or -5 is kept as kUndefined,
    // 12.5 as it is.
    case Slot::DistanceA: m_input.distanceA = defined(value) && value > 0 ? value : kUndefined; break;
    case Slot::DistanceB: m_input.distanceB = defined(value) && value > 0 ? value : kUndefined; break;
    }
    Update();
}

void CTravIntersect::InitToolbar()
{
    // A point deleted while the strip was closed is no longer known.
    for (auto* known : {&m_a, &m_b})
        if (*known)
            *known = projectPoint((*known)->name);
    m_modeList->SelectItemData(m_mode);
    setTabOrder();
    Update();
    // The focus moves last. Its FocusIn event asks for point A on the map, and an Update after it
    // could replace that request with the prompt of a kept result.
    m_pointA->setFocus();
}

// Watches the point and value fields for focus. A point field starts a request on the map and a
// value field ends it. Either way the prompt no longer belongs to the result, so a later Update
// with inputs missing leaves it alone.
bool CTravIntersect::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pointA || watched == m_pointB)
            OnPointFocus(watched == m_pointA);
        else
            ResetMapPrompt();
        m_resultPrompt = false;
    }
    return CZVToolbar::eventFilter(watched, event);
}

void CTravIntersect::OnPointFocus(bool isA)
{
    TextId prompt = Text::TravPickB;
    if (isA)
        prompt = isIntersection(m_mode) ? Text::TravPickA : Text::TravPickStart;
    else if (m_mode == TraverseAngleDist)
        prompt = Text::TravPickBacksight;
    setMapPrompt(CLoadStr(prompt));
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->SetPickMode(PickMode::Points, [this, isA](const MapPick& pick) {
            if (pick.kind != MapPick::Kind::Point || !pick.point.isLinked())
                return;
            (isA ? m_a : m_b) = projectPoint(pick.point.link);
            // The reset precedes Update, which may set the prompt of a result; the other way round
            // would wipe that prompt at once.
            ResetMapPrompt();
            Update();
            focusAfter(isA ? *m_pointA : *m_pointB);
        });
}

void CTravIntersect::OnPointCommitted(bool isA)
{
    (isA ? m_a : m_b) = takePointField(isA ? *m_pointA : *m_pointB, Text::TravTitle);
    Update();
}

// The new mode has to be in m_mode before the tab order and Update read it. Points, values and
// results of the former mode are dropped; kept values would be misread, as directionA is an angle
// in one mode and a direction in others.
void CTravIntersect::OnModeChange()
{
    m_mode = m_modeList->GetSelItemData<TravIntersectMode>();
    setTabOrder();
    Reset(false);
    Update();
}

void CTravIntersect::setTabOrder()
{
    // A traverse by angle names both stations before the angle turned between them; every other kind
    // gives each point with its own value.
    std::vector<QWidget*> order{m_modeList, m_pointA};
    const auto addValues = [&](int position) {
        for (ValueField* field : m_values[position])
            order.push_back(field);
    };
    if (m_mode == TraverseAngleDist) {
        order.push_back(m_pointB);
        addValues(0);
    } else {
        addValues(0);
        order.push_back(m_pointB);
    }
    addValues(1);
    // Qt's setTabOrder links two widgets at a time, so the chain is built front to back: nine
    // widgets give eight links. Hidden fields are chained too, and Qt passes over them when
    // tabbing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Clears inputs, points and results; with `keep` it then picks the points for the next
// computation. The copies are taken first because clearing destroys the originals. It refreshes
// nothing itself, so callers follow it with Update.
void CTravIntersect::Reset(bool keep)
{
    const std::optional<Pnt> result = m_solutions.empty() ? std::nullopt : std::optional(m_solutions.front());
    const std::optional<Pnt> formerA = m_a;
    const std::optional<Pnt> formerB = m_b;
    m_input = {};
    m_solutions.clear();
    m_a.reset();
    m_b.reset();
    if (!keep)
        return;
    switch (m_mode) {
    case TraverseDirDist: m_a = result; break;
    case TraverseAngleDist:
        // The new station looks back at the one just left: from station 1 with backsight 9,
        // storing point 2 leaves A at 2 and B at 1.
        m_a = result;
        m_b = formerA;
        break;
    default:
        m_a = formerA;
        m_b = formerB;
        break;
    }
}

// Derives the results from mode, points and values, and touches neither widgets nor map. Complete
// inputs without a solution are a case of their own: distances of 10 and 10 from points 30 apart
// never meet, which Update reports, whereas missing input stays silent.
void CTravIntersect::Compute()
{
    m_input.a = m_a ? Coord3(*m_a) : Coord3{};
    m_input.b = m_b ? Coord3(*m_b) : Coord3{};
    const bool needsB = m_mode != TraverseDirDist;
    m_complete = m_a && (!needsB || m_b) && hasTravIntersectInputs(m_mode, m_input);
    m_solutions = m_complete ? computeTravIntersect(m_mode, m_input) : std::vector<Pnt>{};
    // FillResults reads the first solution, so it may be called only when there is one.
    m_reportText = m_solutions.empty() ? QString() : FillResults(false);
}

// Runs in a fixed order: old drawing off, Compute, ShowValues, then the new drawing from the fresh
// results. On closing, without a map or when another toolbar is active, the fields are still
// updated but nothing is drawn.
void CTravIntersect::Update(bool closing)
{
    MapModelBase* model = MapModelBase::find();
    if (model) {
        model->ClearPointSymbols(kCandidateGroup);
        model->DeleteSketch(kSketch);
    }
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    Compute();
    ShowValues();
    if (closing || !model || !frame || frame->GetToolbarMode() != ToolbarMode::TraverseIntersect)
        return redrawMap();
    const SceneSegment sketch = model->ResetSketch(kSketch);
    const bool twoCandidates = m_solutions.size() == 2;
    // Two candidates switch the view mode off and any other outcome switches it on; OnCancel also
    // turns it on, so it is not left off after closing.
    CTYBaseMainFrame::instance().SetViewMode(!twoCandidates);
    const Coord3 a = m_input.a;
    const Coord3 b = m_input.b;
    switch (m_mode) {
    case TraverseDirDist: DrawRay(sketch, a, m_input.directionA, m_input.distanceB, false); break;
    case TraverseAngleDist:
        DrawRay(sketch, a, forwardAzimuth(m_input), m_input.distanceB, false);
        if (m_a && m_b)
            model->InsertSketchArrowLine(
                sketch, a, b, {.colour = CadColour::Blue, .pattern = LinePattern::Dashed, .arrow = true});
        break;
    default:
        // Passing both values of each point covers all intersections, as inputs the mode does not
        // use stay unset: direction and distance give a ray from A and a circle around B, two
        // distances give two circles.
        DrawRay(sketch, a, m_input.directionA, m_input.distanceA, twoCandidates);
        DrawRay(sketch, b, m_input.directionB, m_input.distanceB, twoCandidates);
        break;
    }
    for (const auto& known : {m_a, m_b})
        if (known)
            model->InsertSketchMarker(sketch, *known, {.colour = CadColour::Red, .size = kMarkerSize});
    if (twoCandidates) {
        model->InsertPointSymbol(m_solutions[0], {}, kCandidateGroup,
                                 {.title = CLoadStr(Text::TravSolutionOne)});
        model->InsertPointSymbol(m_solutions[1], {}, kCandidateGroup,
                                 {.title = CLoadStr(Text::TravSolutionTwo)});
    } else if (!m_solutions.empty()) {
        model->InsertSketchMarker(sketch, m_solutions.front(),
                                  {.colour = CadColour::Green, .size = kMarkerSize});
    }
    // Until every input is there nothing is said about the result; a point field keeps its request.
    if (m_complete) {
        setMapPrompt(m_solutions.empty() ? CLoadStr(Text::TravNoIntersection) : storePrompt());
        m_resultPrompt = true;
    } else if (std::exchange(m_resultPrompt, false)) {
        // Clears the prompt only if it was the result's, and only once: emptying a distance after
        // a result takes the store prompt away.
        setMapPrompt({});
    }
    redrawMap();
}

// An azimuth gives a line, a distance without an azimuth a circle, and neither of them nothing. A
// start that is not defined draws nothing either.
void CTravIntersect::DrawRay(const SceneSegment& sketch, Coord3 start, double azimuth, double distance,
                             bool arrowOff)
{
    MapModelBase* model = MapModelBase::find();
    if (!model || !start.IsDefined())
        return;
    const SketchPen pen{.colour = CadColour::Red, .pattern = LinePattern::Dashed, .arrow = !arrowOff};
    if (defined(azimuth)) {
        double length = distance;
        if (!defined(length)) {
            // A ray without a distance reaches as far as the farthest solution: with candidates 40
            // and 65 away it is 65 long. Starting from 0 rather than from the open length lets the
            // solutions alone decide.
            length = m_solutions.empty() ? kOpenRayLength : 0.0;
            for (const Pnt& solution : m_solutions)
                length = std::max(length, dist(start.plan(), solution.plan()));
        }
        model->InsertSketchArrowLine(sketch, start, dcalc_trav(start, azimuth, length), pen);
    } else if (defined(distance)) {
        model->InsertSketchCircle(sketch, start, distance, pen);
    }
}

void CTravIntersect::ShowValues()
{
    const auto inputs = slotsOfMode();
    const bool traverse = !isIntersection(m_mode);
    m_labelA->setText(CLoadStr(traverse ? Text::TravFrom : Text::TravPointA));
    m_labelB->setText(CLoadStr(m_mode == TraverseAngleDist ? Text::TravBacksight : Text::TravPointB));
    m_pointA->setAccessibleName(m_labelA->text());
    m_pointB->setAccessibleName(m_labelB->text());
    m_labelB->setVisible(m_mode != TraverseDirDist);
    m_pointB->setVisible(m_mode != TraverseDirDist);
    for (int position = 0; position < 2; ++position) {
        const Slot slot = inputs[position];
        const bool intersection = isIntersection(m_mode);
        TextId label = Text::TravDistance;
        double value = kUndefined;
        switch (slot) {
        case Slot::DirectionA:
            label = intersection ? Text::TravDirectionFromA : Text::TravDirection;
            value = m_input.directionA;
            break;
        case Slot::DirectionB:
            label = Text::TravDirectionFromB;
            value = m_input.directionB;
            break;
        case Slot::Angle:
            label = Text::TravAngleRight;
            value = m_input.directionA;
            break;
        case Slot::DistanceA:
            label = Text::TravDistanceFromA;
            value = m_input.distanceA;
            break;
        case Slot::DistanceB:
            label = intersection ? Text::TravDistanceFromB : Text::TravDistance;
            value = m_input.distanceB;
            break;
        }
        m_valueLabels[position]->setText(CLoadStr(label));
        ValueField* shown = fieldOf(slot, position);
        for (ValueField* field : m_values[position]) {
            field->setVisible(field == shown);
            field->setAccessibleName(field == shown ? CLoadStr(label) : QString());
        }
        // A field being typed in keeps its text; otherwise a refresh could overwrite a half-typed
        // number. If it is unfocused or unedited, the kept value is written.
        if (!shown->hasFocus() || !shown->isEdited())
            shown->setValue(value);
    }
    // A known point writes its name even into the focused field. Without one, the field is emptied
    // only when unfocused, so a name being typed survives a refresh.
    if (m_a)
        m_pointA->setText(m_a->name);
    else if (!m_pointA->hasFocus())
        m_pointA->clear();
    if (m_b)
        m_pointB->setText(m_b->name);
    else if (!m_pointB->hasFocus())
        m_pointB->clear();
    m_store->setEnabled(!m_solutions.empty());
    showCaptions();
    m_report->setEnabled(!m_reportText.isEmpty());
}

bool CTravIntersect::elevationFromA() const
{
    // An intersection knows no height of its own: its point is put at A's.
    return isIntersection(m_mode) && m_a && defined(m_a->elev);
}

QString CTravIntersect::storePrompt() const
{
    return elevationFromA() ? CLoadStr(Text::TravStorePromptAtA).arg(GetUtility().FormatLength(m_a->elev))
                            : CLoadStr(Text::TravStorePrompt);
}

// Builds the on-screen report or, with `history`, the entry for the calculation history. At least
// one solution is required, as the first is read without a check.
QString CTravIntersect::FillResults(bool history) const
{
    // B is missing in a traverse by direction; a blank point stands in, and that branch does not
    // print it.
    const Pnt a = m_a.value_or(Pnt{});
    const Pnt b = m_b.value_or(Pnt{});
    QString text;
    auto solutionBlock = [&](const Pnt& solution) {
        QString block = CLoadStr(Text::TravReportSolutionFrom).arg(a.name) +
                        CLoadStr(Text::TravReportSolutionDirection).arg(direction(azm(a, solution))) +
                        CLoadStr(Text::TravReportSolutionDistance).arg(length(dist(a, solution))) +
                        CLoadStr(Text::TravReportSolutionFromB).arg(b.name) +
                        CLoadStr(Text::TravReportSolutionDirection).arg(direction(azm(b, solution))) +
                        CLoadStr(Text::TravReportSolutionDistance).arg(length(dist(b, solution)));
        return block;
    };
    const Pnt& result = m_solutions.front();
    if (m_solutions.size() == 2 && !history) {
        text += CLoadStr(Text::TravReportTwoSolutions) + solutionBlock(m_solutions[0]) +
                CLoadStr(Text::TravReportSolution) + coordinates(m_solutions[0]);
        text += CLoadStr(Text::TravReportSecondSolution) + solutionBlock(m_solutions[1]) +
                CLoadStr(Text::TravReportSolution) + coordinates(m_solutions[1]);
        if (elevationFromA())
            text += CLoadStr(Text::TravReportElevationOfA).arg(a.name);
        return text;
    }
    switch (m_mode) {
    case TraverseDirDist:
        if (history)
            text += CLoadStr(Text::TravHistoryTraverse);
        text += CLoadStr(Text::TravReportFrom).arg(a.name) +
                CLoadStr(Text::TravReportDirection).arg(direction(m_input.directionA)) +
                CLoadStr(Text::TravReportDistance).arg(length(m_input.distanceB));
        break;
    case TraverseAngleDist:
        if (history)
            text += CLoadStr(Text::TravHistoryAngleDist);
        text += CLoadStr(Text::TravReportFrom).arg(a.name) + CLoadStr(Text::TravReportBacksight).arg(b.name) +
                CLoadStr(Text::TravReportAngle).arg(GetUtility().FormatAngle(m_input.directionA)) +
                CLoadStr(Text::TravReportDistance).arg(length(m_input.distanceB));
        break;
    default:
        text += CLoadStr(m_mode == IntersectDirDir    ? Text::TravHistoryDirDir
                         : m_mode == IntersectDirDist ? Text::TravHistoryDirDist
                                                      : Text::TravHistoryDistDist);
        // Intersections print azimuth and distance from both points to the result, four values of
        // which only two were typed; the traverses above print the typed input itself.
        text += CLoadStr(Text::TravReportFrom).arg(a.name) +
                CLoadStr(Text::TravReportDirection).arg(direction(azm(a, result))) +
                CLoadStr(Text::TravReportDistance).arg(length(dist(a, result))) +
                CLoadStr(Text::TravReportFrom).arg(b.name) +
                CLoadStr(Text::TravReportDirection).arg(direction(azm(b, result))) +
                CLoadStr(Text::TravReportDistance).arg(length(dist(b, result)));
        break;
    }
    if (history)
        text += CLoadStr(Text::TravHistoryStored).arg(result.name) + coordinates(result);
    else
        text += CLoadStr(Text::TravReportResult) + coordinates(result);
    if (elevationFromA())
        text += CLoadStr(Text::TravReportElevationOfA).arg(a.name);
    return text;
}

// m_storing makes a second press of Store do nothing while the first is still being handled. It is
// cleared only at the end, so a return added in between would block storing from then on.
void CTravIntersect::StoreResults()
{
    if (m_storing || m_solutions.empty())
        return;
    m_storing = true;
    if (m_solutions.size() == 2) {
        std::vector<Pnt> known;
        for (const auto& point : {m_a, m_b})
            if (point)
                known.push_back(*point);
        SolutionPrompt choice(std::move(known), m_solutions);
        // Ok keeps the first candidate; any other answer brings the second to the front, where the
        // rest of the method expects the chosen one.
        if (choice.Show(Text::TravChoiceQuestion) != DialogResult::Ok)
            std::swap(m_solutions[0], m_solutions[1]);
        m_solutions.resize(1);
    }
    Pnt point = m_solutions.front();
    PointStoreBase* store = PointStoreBase::find();
    // Storing works on the local copy. Once stored, the copy is journalled and written back over
    // the solution, because FillResults and Reset take the point, with its name, from there.
    if (store && store->EditStorePoint(point, StoreFlag::Calculated)) {
        JournalBase::instance().WriteStorePoint(point);
        m_solutions.front() = point;
        // The entry must be written before Reset, which empties the points, values and solutions
        // it is built from.
        CTYBaseApp::instance().AppendCogoHistory(FillResults(true));
        Reset(true);
    }
    // Runs when the point was not stored, too: Compute then brings back both candidates from the
    // unchanged inputs, so the choice can be made again.
    Update();
    fieldOf(slotsOfMode()[0], 0)->setFocus();
    m_storing = false;
}

// Ends the drawing, the prompt and the view mode of two candidates, whatever state they are in.
// The inputs are left alone, as InitToolbar continues from them.
void CTravIntersect::OnCancel()
{
    Update(true);
    ResetMapPrompt();
    if (MapModelBase* model = MapModelBase::find()) {
        model->ClearPointSymbols(kCandidateGroup);
        model->DeleteSketch(kSketch);
    }
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find()) {
        frame->SetViewMode(true);
        frame->CloseStrip(ToolbarMode::TraverseIntersect, true);
    }
}
