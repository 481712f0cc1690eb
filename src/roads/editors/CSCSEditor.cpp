/*
 * Solves a spiral, a circular curve and a second spiral as one chain from a fixed start point and
 * direction. Each change in the form runs Recalculate, which calls solve once all lengths and the
 * radius are given, then updates the map and the readouts. The solution is built on copies of the
 * three elements, and the caller's elements are written only by OnOK. Cancelling therefore needs
 * no restoring, but the map drawing has to be cleared when the dialog goes.
 */
#include "roads/editors/CSCSEditor.h"

#include "roads/editors/EditorMap.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

// An undefined direction or start station is replaced by 0, so that solve and the stations have a
// number to start from.
CSCSEditor::CSCSEditor(SpiralTY& entry, CurveTY& curve, SpiralTY& exit, const AlignmentTY* alignment,
                       Coord2 start, double direction, double startStation)
    : CZVDialog(Text::ScsEditorTitle), m_entry(entry), m_curve(curve), m_exit(exit), m_entryCopy(entry),
      m_curveCopy(curve), m_exitCopy(exit), m_alignment(alignment), m_start(start),
      m_direction(defined(direction) ? direction : 0.0),
      m_startStation(defined(startStation) ? startStation : 0.0)
{
    Form& f = form();
    f.addChoice(Text::Rotation, m_turn,
                {{Text::TurnRight, Turn::Clockwise}, {Text::TurnLeft, Turn::CounterClockwise}});
    f.addLength(Text::EntrySpiralLength, m_entryLength)->setOptional();
    f.addLength(Text::ExitSpiralLength, m_exitLength)->setOptional();
    f.addLength(Text::CurveRadius, m_radius)
        ->setOptional()
        ->setRange(0.0, std::numeric_limits<double>::max());
    f.addLength(Text::ScsCurveLength, m_curveLength)->setOptional();
    // Solved values share the form with the inputs, but their rows are disabled.
    const auto readout = [&f](QWidget* field) { f.setRowEnabled(field, false); };
    readout(f.addText(Text::TsStation, m_tsStation));
    for (ValueField* field :
         f.addPlanValues(Text::TsNorthing, Text::TsEasting, Quantity::Length, m_ts.north, m_ts.east))
        readout(field);
    readout(f.addDirection(Text::TsDirection, m_direction));
    readout(f.addText(Text::ScStation, m_scStation));
    for (ValueField* field :
         f.addPlanValues(Text::ScNorthing, Text::ScEasting, Quantity::Length, m_sc.north, m_sc.east))
        readout(field);
    readout(f.addText(Text::CsStation, m_csStation));
    for (ValueField* field :
         f.addPlanValues(Text::CsNorthing, Text::CsEasting, Quantity::Length, m_cs.north, m_cs.east))
        readout(field);
    readout(f.addText(Text::StStation, m_stStation));
    for (ValueField* field :
         f.addPlanValues(Text::StNorthing, Text::StEasting, Quantity::Length, m_st.north, m_st.east))
        readout(field);
    readout(f.addDirection(Text::StDirection, m_stDirection));
    connect(&f, &Form::changed, this, [this] { Recalculate(); });
    // The first run fills the readouts for the start and leaves the others blank until the lengths
    // and the radius have been entered.
    Recalculate();
}

// The three steps must run in this order, since each takes its start point and direction from the
// end of the one before. After a failure the copies may be partly changed, so they must not be
// used unless the result is true.
bool CSCSEditor::solve()
{
    // The entry spiral runs from straight to the curve's radius; the exit spiral below takes the
    // same two radii the other way round.
    if (!m_entryCopy.CalcSpiral(m_start, m_direction, {m_entryLength, kInfiniteRadius, m_radius, m_turn}))
        return false;
    m_entryCopy.staStart = m_startStation;
    CircularCurve known;
    known.start = m_entryCopy.getEnd().plan();
    known.dirStart = m_entryCopy.getDirEnd();
    known.turn = m_turn;
    known.radius = m_radius;
    known.length = m_curveLength;
    if (!m_curveCopy.CalcCurv(CurveMethod::RadiusLength, known))
        return false;
    // With a start station of 1000 and lengths of 50, 120 and 50, the curve starts at 1050, the
    // exit spiral at 1170, and the whole ends at 1220.
    m_curveCopy.staStart = m_entryCopy.staStart + m_entryCopy.getLength();
    if (!m_exitCopy.CalcSpiral(m_curveCopy.getEnd().plan(), m_curveCopy.getDirEnd(),
                               {m_exitLength, m_radius, kInfiniteRadius, m_turn}))
        return false;
    m_exitCopy.staStart = m_curveCopy.staStart + m_curveCopy.getLength();
    return true;
}

void CSCSEditor::Recalculate()
{
    const bool complete = defined(m_entryLength, m_exitLength) && defined(m_radius, m_curveLength);
    m_solved = complete && solve();
    // Missing values are normal while typing and give no message; only a complete set without a
    // solution does.
    if (complete && !m_solved)
        CPrompt(title()).ShowInfo(Text::NoScs);
    // A failed solution leaves the last drawing.
    if (m_solved || !complete) {
        const CoordGeomType* shown[] = {&m_entryCopy, &m_curveCopy, &m_exitCopy};
        // While values are missing an empty list is passed, so that no earlier solution stays on
        // the map.
        EditorMap::drawElements(m_solved ? std::span<const CoordGeomType* const>(shown)
                                         : std::span<const CoordGeomType* const>(),
                                &m_curveCopy);
    }
    m_tsStation = stationText(m_alignment, m_startStation);
    m_ts = {m_start.north, m_start.east, kUndefined};
    if (m_solved) {
        m_scStation = stationText(m_alignment, m_curveCopy.staStart);
        m_csStation = stationText(m_alignment, m_exitCopy.staStart);
        m_stStation = stationText(m_alignment, m_exitCopy.staStart + m_exitCopy.getLength());
        m_sc = m_curveCopy.getStart().coords();
        m_cs = m_exitCopy.getStart().coords();
        m_st = m_exitCopy.getEnd().coords();
        m_stDirection = m_exitCopy.getDirEnd();
    } else {
        // Readouts of an earlier solution are cleared, as they would not belong to the values now
        // entered.
        m_scStation.clear();
        m_csStation.clear();
        m_stStation.clear();
        m_sc = m_cs = m_st = {};
        m_stDirection = kUndefined;
    }
    form().refresh();
}

CSCSEditor::~CSCSEditor()
{
    // Runs after OK and Cancel alike, so the preview does not outlive the dialog.
    EditorMap::drawElements({});
}

void CSCSEditor::OnOK()
{
    if (!m_solved)
        return showMessage(Text::NoScs);
    // The three elements are handed over together, so the caller never gets a part of the chain.
    m_entry = m_entryCopy;
    m_curve = m_curveCopy;
    m_exit = m_exitCopy;
    CZVDialog::OnOK();
}
