/*
 * Solves a circular curve from the inputs of a chosen method, either as a free calculator or for
 * an alignment's curve. Form fields, point names and map picks write into m_values and then run
 * Recalculate, which solves, replaces m_values with the solution, updates the map and the station
 * texts and refreshes the form. m_rowsOf ties each input flag to its rows, so that a change of
 * method changes which rows can be edited. m_element tells the two uses apart: when it is null,
 * results are stored as points; otherwise OK writes the solution into the element.
 */
#include "roads/editors/CCurveEditor.h"

#include "roads/editors/EditorMap.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QPointer>

namespace {

// Pairs a method with its label. The combo box carries the enum value as item data, so rows of the
// table can be reordered without changing which method a choice selects.
struct MethodRow {
    TextId text;
    CurveMethod method;
};

constexpr MethodRow kMethods[] = {
    {Text::MethodRadiusDelta, CurveMethod::RadiusDelta},
    {Text::MethodRadiusChord, CurveMethod::RadiusChord},
    {Text::MethodRadiusLength, CurveMethod::RadiusLength},
    {Text::MethodArcDegreeDelta, CurveMethod::ArcDegreeDelta},
    {Text::MethodArcDegreeChord, CurveMethod::ArcDegreeChord},
    {Text::MethodArcDegreeLength, CurveMethod::ArcDegreeLength},
    {Text::MethodChordDegreeDelta, CurveMethod::ChordDegreeDelta},
    {Text::MethodChordDegreeChord, CurveMethod::ChordDegreeChord},
    {Text::MethodChordDegreeLength, CurveMethod::ChordDegreeLength},
    {Text::MethodChordDelta, CurveMethod::ChordDelta},
    {Text::MethodLengthDelta, CurveMethod::LengthDelta},
    {Text::MethodCentreEnd, CurveMethod::CentreEnd},
    {Text::MethodCentreDelta, CurveMethod::CentreDelta},
    {Text::MethodCentreChord, CurveMethod::CentreChord},
    {Text::MethodCentreLength, CurveMethod::CentreLength},
};

/// The curve's own values as the element's start, before anything is solved.
CircularCurve startingValues(Coord2 start, double direction)
{
    CircularCurve curve;
    curve.start = start;
    // An undefined direction becomes 0.0, because inputsComplete would otherwise hold back a
    // method that needs the start direction until one was typed.
    curve.dirStart = defined(direction) ? direction : 0.0;
    return curve;
}

/// The method whose values an element's curve has, for a curve read from a file.
constexpr CurveMethod kSolvedMethod = CurveMethod::RadiusLength;

} // namespace

CCurveEditor::CCurveEditor() : CZVDialog(Text::CurveCalculatorTitle, "curve_calculator.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::StoreEndPoint);
    SetExtraButton(Text::StoreCentrePoint);
    // The start is defined from the outset, so inputsComplete waits only for the values that the
    // method itself needs. This has to come before build, which solves and fills the form from
    // m_values.
    m_values = startingValues({0.0, 0.0}, 0.0);
    build();
}

CCurveEditor::CCurveEditor(CurveTY& curve, const AlignmentTY* alignment, Coord2 start, double direction)
    : CZVDialog(Text::CurveEditorTitle, "curve_calculator.htm"), m_element(&curve), m_alignment(alignment),
      m_startStation(curve.staStart)
{
    // A curve that already has a shape opens with its own values under kSolvedMethod, and build
    // solves them again through Recalculate.
    if (std::optional<CircularCurve> values = curve.values()) {
        m_values = *values;
        m_method = kSolvedMethod;
        m_solved = true;
        // Kept apart because each later solution overwrites m_values. Without a shape at opening
        // it stays undefined, and directionChange then reports 0.0.
        m_endDirectionBefore = values->dirEnd;
    } else {
        m_values = startingValues(start, direction);
    }
    build();
}

void CCurveEditor::build()
{
    Form& f = form();
    CComboEx* methods = f.addRow(Text::CurveMethod, new CComboEx);
    for (const MethodRow& row : kMethods)
        methods->AddItem(row.text, static_cast<int>(row.method));
    methods->SelectItemDataOrFirst(static_cast<int>(m_method));
    connect(methods, &CComboEx::chosen, this, [this, methods] {
        m_method = static_cast<CurveMethod>(methods->GetSelItemData());
        Recalculate();
    });

    // Files rows under an input flag, adding to those already there. The empty mask collects the
    // rows that are only results, such as the tangent, the stations and the PI; updateRows never
    // lets them be edited.
    auto rowsOf = [this](CurveInputMask bit, std::initializer_list<QWidget*> rows) {
        auto& list = m_rowsOf[bit];
        list.insert(list.end(), rows);
    };
    rowsOf(CurveInputMask::Rotation,
           {f.addChoice(Text::Rotation, m_values.turn,
                        {{Text::TurnRight, Turn::Clockwise}, {Text::TurnLeft, Turn::CounterClockwise}})});
    rowsOf(CurveInputMask::Length, {f.addLength(Text::CurveLength, m_values.length)->setOptional()});
    rowsOf(CurveInputMask::Radius, {f.addLength(Text::CurveRadiusValue, m_values.radius)->setOptional()});
    rowsOf(CurveInputMask::Chord, {f.addLength(Text::Chord, m_values.chord)->setOptional()});
    rowsOf(CurveInputMask{}, {f.addDirection(Text::ChordDirection, m_values.chordDirection)});
    rowsOf(CurveInputMask::Delta, {f.addAngle(Text::Delta, m_values.delta)->setOptional()});
    rowsOf(CurveInputMask::ArcDegree, {f.addAngle(Text::ArcDegree, m_values.arcDegree)->setOptional()});
    rowsOf(CurveInputMask::ChordDegree, {f.addAngle(Text::ChordDegree, m_values.chordDegree)->setOptional()});
    rowsOf(CurveInputMask{}, {f.addLength(Text::Tangent, m_values.tangent)});

    CEditEx* centreName = f.addPointName(Text::CentrePoint, m_centreName);
    addPick(centreName, Text::PickCentrePoint, m_values.centre, m_centreName);
    connect(centreName, &CEditEx::committed, this,
            [this, centreName] { takePoint(centreName->text().trimmed(), m_values.centre, m_centreName); });
    const auto centre = f.addPlanValues(Text::CentreNorthing, Text::CentreEasting, Quantity::Length,
                                        m_values.centre.north, m_values.centre.east);
    // The name field has to come first: the change handler below takes the rows after it as the
    // coordinates. The same order holds for the end point and for m_calculatorRows.
    rowsOf(CurveInputMask::Centre, {centreName, centre[0], centre[1]});

    CEditEx* startName = f.addPointName(Text::CurveStartPoint, m_startName);
    addPick(startName, Text::PickStartPoint, m_values.start, m_startName);
    connect(startName, &CEditEx::committed, this,
            [this, startName] { takePoint(startName->text().trimmed(), m_values.start, m_startName); });
    rowsOf(CurveInputMask{}, {f.addText(Text::CurveStartStation, m_startStationText)});
    const auto start = f.addPlanValues(Text::CurveStartNorthing, Text::CurveStartEasting, Quantity::Length,
                                       m_values.start.north, m_values.start.east);
    // Kept out of m_rowsOf because these rows depend on whether an element is being edited, not on
    // the method.
    m_calculatorRows = {startName, start[0], start[1]};
    rowsOf(CurveInputMask::StartDirection, {f.addDirection(Text::StartDirection, m_values.dirStart)});

    CEditEx* endName = f.addPointName(Text::CurveEndPoint, m_endName);
    addPick(endName, Text::PickEndPoint, m_values.end, m_endName);
    connect(endName, &CEditEx::committed, this,
            [this, endName] { takePoint(endName->text().trimmed(), m_values.end, m_endName); });
    rowsOf(CurveInputMask{}, {f.addText(Text::CurveEndStation, m_endStationText)});
    const auto end = f.addPlanValues(Text::CurveEndNorthing, Text::CurveEndEasting, Quantity::Length,
                                     m_values.end.north, m_values.end.east);
    rowsOf(CurveInputMask::End, {endName, end[0], end[1]});
    rowsOf(CurveInputMask{}, {f.addDirection(Text::EndDirection, m_values.dirEnd),
                              f.addText(Text::PiStation, m_piStationText)});
    const auto pi = f.addPlanValues(Text::PiNorthing, Text::PiEasting, Quantity::Length, m_values.pi.north,
                                    m_values.pi.east);
    rowsOf(CurveInputMask{}, {pi[0], pi[1]});

    connect(&f, &Form::changed, this, [this](QWidget* field) {
        // Typed coordinates no longer come from a named point.
        const auto& centre = m_rowsOf[CurveInputMask::Centre];
        const auto& end = m_rowsOf[CurveInputMask::End];
        // Starting at begin() + 1 leaves out the name field, so that a change to the name itself
        // does not clear it.
        if (std::ranges::find(centre.begin() + 1, centre.end(), field) != centre.end())
            m_centreName.clear();
        if (std::ranges::find(end.begin() + 1, end.end(), field) != end.end())
            m_endName.clear();
        if (std::ranges::find(m_calculatorRows.begin() + 1, m_calculatorRows.end(), field) !=
            m_calculatorRows.end())
            m_startName.clear();
        Recalculate();
    });
    Recalculate();
}

bool CCurveEditor::inputsComplete() const
{
    const CircularCurve& v = m_values;
    const auto has = [this](CurveInputMask bit) { return isInput(m_method, bit); };
    // Each term reads as "not an input of this method, or defined"; only the start is needed by
    // every method. If a method takes just radius and chord, then start, radius and chord must be
    // there, and an undefined length does not matter.
    return v.start.IsDefined() && (!has(CurveInputMask::Centre) || v.centre.IsDefined()) &&
           (!has(CurveInputMask::End) || v.end.IsDefined()) &&
           (!has(CurveInputMask::Radius) || defined(v.radius)) &&
           (!has(CurveInputMask::Length) || defined(v.length)) &&
           (!has(CurveInputMask::Chord) || defined(v.chord)) &&
           (!has(CurveInputMask::ArcDegree) || defined(v.arcDegree)) &&
           (!has(CurveInputMask::ChordDegree) || defined(v.chordDegree)) &&
           (!has(CurveInputMask::Delta) || defined(v.delta)) &&
           (!has(CurveInputMask::StartDirection) || defined(v.dirStart));
}

CCurveEditor::~CCurveEditor()
{
    // Recalculate gave the map the address of m_values, which ends with this editor, so the
    // drawing is withdrawn here.
    EditorMap::drawCurve(nullptr);
}

void CCurveEditor::addPick(CEditEx* field, TextId prompt, Coord2& position, QString& name)
{
    form().addTrailer(field, CBtn::iconOnly(prompt, Icon::PickOnMap)->onTap([this, prompt, &position, &name] {
        // position and name refer to members of the editor. The callback may run after the editor
        // has gone, so self is tested before either is touched.
        EditorMap::pickPoint(CLoadStr(prompt),
                             [self = QPointer(this), &position, &name](const std::optional<QString>& picked) {
                                 if (!self || !picked)
                                     return;
                                 // Set before takePoint, which clears it again when the point is
                                 // not found. The other way round, a name without a point would
                                 // stay in the field.
                                 name = *picked;
                                 self->takePoint(*picked, position, name);
                             });
    }));
}

void CCurveEditor::Recalculate()
{
    // Cleared first, so that missing inputs and a failed solution both leave the curve unsolved
    // and OK refuses it.
    m_solved = false;
    bool drawable = true;
    if (inputsComplete()) {
        if (std::optional<CircularCurve> solved = solveCurve(m_method, m_values)) {
            // The solution replaces the whole set of values, so after a change of method the next
            // solution starts from this curve's values and not from empty fields.
            m_values = *solved;
            m_solved = true;
        } else {
            // Inputs that are complete but give no curve bring a message. Inputs that are merely
            // incomplete bring none, and the map is then given no curve.
            drawable = false;
            CPrompt(title()).ShowInfo(Text::NoCurve);
        }
    }
    // A failed solution leaves the last drawing.
    if (drawable)
        EditorMap::drawCurve(m_solved ? &m_values : nullptr);
    // An undefined start station counts as 0 for the stations derived from it. With a start of
    // 100, a length of 50 and a tangent of 26, the end is at 150 and the PI at 126; in the
    // calculator they are at 50 and 26.
    const double start = defined(m_startStation) ? m_startStation : 0.0;
    // An element's start station is passed on even when undefined, while the calculator, which has
    // no station of its own, passes 0.
    m_startStationText = stationText(m_alignment, m_element ? m_startStation : start);
    m_endStationText = m_solved ? stationText(m_alignment, start + m_values.length) : QString();
    m_piStationText = m_solved && defined(m_values.tangent)
                          ? stationText(m_alignment, start + m_values.tangent)
                          : QString();
    updateRows();
    form().refresh();
}

void CCurveEditor::updateRows()
{
    for (auto& [bit, rows] : m_rowsOf) {
        // The start direction stays open whatever the method, and the empty mask is ruled out
        // before isInput is asked about it.
        const bool editable =
            bit == CurveInputMask::StartDirection || (bit != CurveInputMask{} && isInput(m_method, bit));
        for (QWidget* row : rows)
            form().setRowEnabled(row, editable);
    }
    // An element's start is given by the alignment, so its name and coordinates can be changed
    // only in the calculator.
    for (QWidget* row : m_calculatorRows)
        form().setRowEnabled(row, !m_element);
}

void CCurveEditor::takePoint(const QString& name, Coord2& position, QString& field)
{
    // An emptied name field leaves the coordinates as they are and starts no new solution.
    if (name.isEmpty())
        return;
    const PointStoreBase* store = PointStoreBase::find();
    const CgPoint* point = store ? store->GetPoint(name) : nullptr;
    if (!point) {
        // Only the name is dropped; the position keeps its last value, and the Recalculate below
        // brings the form up to date in both cases.
        field.clear();
        CPrompt(title()).ShowInfo(CLoadStr(Text::PointNotFound).arg(name));
    } else {
        position = point->plan();
    }
    Recalculate();
}

double CCurveEditor::directionChange() const
{
    // In the calculator this is always 0.0, since no earlier end direction is recorded there.
    if (!m_solved || !defined(m_endDirectionBefore))
        return 0.0;
    return difazm(m_endDirectionBefore, m_values.dirEnd);
}

void CCurveEditor::storePoint(Coord2 position)
{
    PointStoreBase* store = PointStoreBase::find();
    // A centre or end without coordinates is never stored; the call then does nothing.
    if (!store || !position.IsDefined())
        return;
    Pnt point{.north = position.north, .east = position.east};
    (void)store->EditStorePoint(point, StoreFlag::Calculated);
}

void CCurveEditor::OnOK()
{
    // An unsolved curve would leave the alignment with an element of no shape.
    if (!m_solved)
        return showMessage(Text::NoCurve);
    // The calculator stores the point and returns without calling CZVDialog::OnOK, so m_values
    // stay in place and the centre can be stored from the same solution.
    if (!m_element)
        return storePoint(m_values.end);
    // The only place where the editor writes to the element. Until then the edits are in m_values
    // alone, so Cancel has nothing to put back.
    if (!m_element->CalcCurv(m_method, m_values))
        return showMessage(Text::NoCurve);
    CZVDialog::OnOK();
}

void CCurveEditor::OnExtra()
{
    if (!m_solved)
        return showMessage(Text::NoCurve);
    // Stores the centre of the current solution and leaves both the solution and the dialog as
    // they are.
    storePoint(m_values.centre);
}
