/*
 * Solves one spiral from its two radii, length and hand, with start point and direction held
 * fixed. Recalculate is the centre: it tries the parameters on a working copy, updates the map and
 * refills the readouts. The radii are text fields with their own handlers because they may be
 * infinite, while the other inputs arrive through the form's changed signal. The caller's spiral
 * is written only by OnOK, and directionChange tells how far the end direction has turned from the
 * one it had at opening.
 */
#include "roads/editors/CSpiralEditor.h"

#include "roads/editors/EditorMap.h"
#include "roads/editors/RadiusText.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

// A spiral that has a shape keeps its own start and direction; the given ones serve only for a new
// spiral, with 0 for an undefined direction.
CSpiralEditor::CSpiralEditor(SpiralTY& spiral, const AlignmentTY* alignment, Coord2 start, double direction)
    : CZVDialog(Text::SpiralEditorTitle), m_element(spiral), m_working(spiral), m_alignment(alignment),
      m_start(spiral.shape() ? spiral.getStart().plan() : start),
      m_direction(spiral.shape() ? spiral.getDirStart() : (defined(direction) ? direction : 0.0)),
      m_endDirectionBefore(spiral.shape() ? spiral.getDirEnd() : kUndefined),
      m_parameters(spiral.parameters())
{
    // Two infinite radii would describe a straight. A new spiral therefore opens with its end
    // radius missing, and nothing is solved until one is entered.
    if (!spiral.shape() && std::isinf(m_parameters.radiusStart) && std::isinf(m_parameters.radiusEnd))
        m_parameters.radiusEnd = kUndefined;
    Form& f = form();
    f.addChoice(Text::SpiralRotation, m_parameters.turn,
                {{Text::TurnRight, Turn::Clockwise}, {Text::TurnLeft, Turn::CounterClockwise}});
    CEditEx* startRadius = f.addText(Text::StartRadius, m_startRadius);
    CEditEx* endRadius = f.addText(Text::EndRadius, m_endRadius);
    connect(startRadius, &CEditEx::committed, this, [this, startRadius] {
        // A text that cannot be read leaves the former radius, and Recalculate then writes that
        // radius back into the field.
        if (std::optional<double> radius = readRadius(startRadius->text()))
            m_parameters.radiusStart = *radius;
        Recalculate();
    });
    connect(endRadius, &CEditEx::committed, this, [this, endRadius] {
        if (std::optional<double> radius = readRadius(endRadius->text()))
            m_parameters.radiusEnd = *radius;
        Recalculate();
    });
    f.addLength(Text::SpiralLength, m_parameters.length)->setOptional();
    f.setRowEnabled(f.addAngle(Text::SpiralAngle, m_theta), false);
    f.setRowEnabled(f.addText(Text::SpiralStartStation, m_startStation), false);
    for (ValueField* field : f.addPlanValues(Text::SpiralStartNorthing, Text::SpiralStartEasting,
                                             Quantity::Length, m_startPoint.north, m_startPoint.east))
        f.setRowEnabled(field, false);
    f.setRowEnabled(f.addDirection(Text::SpiralStartDirection, m_direction), false);
    f.setRowEnabled(f.addText(Text::SpiralEndStation, m_endStation), false);
    for (ValueField* field : f.addPlanValues(Text::SpiralEndNorthing, Text::SpiralEndEasting,
                                             Quantity::Length, m_endPoint.north, m_endPoint.east))
        f.setRowEnabled(field, false);
    f.setRowEnabled(f.addDirection(Text::SpiralEndDirection, m_dirEnd), false);
    for (ValueField* field : f.addPlanValues(Text::SpiralPiNorthing, Text::SpiralPiEasting, Quantity::Length,
                                             m_pi.north, m_pi.east))
        f.setRowEnabled(field, false);
    connect(&f, &Form::changed, this, [this, startRadius, endRadius](QWidget* field) {
        // The radii are read where they are committed, as lengths or INF.
        if (field != startRadius && field != endRadius)
            Recalculate();
    });
    m_solved = m_working.shape().has_value();
    Recalculate();
}

void CSpiralEditor::Recalculate()
{
    // An infinite radius is a value: the straight end of the spiral.
    const auto given = [](double radius) { return std::isinf(radius) || defined(radius); };
    const bool complete =
        defined(m_parameters.length) && given(m_parameters.radiusStart) && given(m_parameters.radiusEnd);
    // The flag is reset first, so that incomplete input also counts as unsolved for OnOK and
    // directionChange.
    m_solved = false;
    if (complete) {
        m_solved = m_working.CalcSpiral(m_start, m_direction, m_parameters);
        // Reported only for a complete set of values; missing ones simply leave the results blank.
        if (!m_solved)
            CPrompt(title()).ShowInfo(Text::NoSpiral);
    }
    // A failed solution leaves the last drawing.
    if (m_solved || !complete) {
        const CoordGeomType* shown[] = {&m_working};
        EditorMap::drawElements(m_solved ? std::span<const CoordGeomType* const>(shown)
                                         : std::span<const CoordGeomType* const>());
    }
    // The radius fields are rewritten from the parameters, so they show what is used in the
    // calculation and not the text as typed.
    m_startRadius = given(m_parameters.radiusStart) ? radiusText(m_parameters.radiusStart) : QString();
    m_endRadius = given(m_parameters.radiusEnd) ? radiusText(m_parameters.radiusEnd) : QString();
    // The start station comes from the caller's element and is not changed here; a missing one
    // counts as 0.
    const double station = defined(m_element.staStart) ? m_element.staStart : 0.0;
    m_startStation = stationText(m_alignment, station);
    m_startPoint = {m_start.north, m_start.east, kUndefined};
    if (m_solved) {
        // The shape may be absent, so it is dereferenced only after a successful solution.
        const Clothoid& shape = *m_working.shape();
        m_theta = shape.theta();
        // A start station of 200 and a length of 60 give an end station of 260.
        m_endStation = stationText(m_alignment, station + shape.length());
        m_endPoint = m_working.getEnd().coords();
        m_dirEnd = m_working.getDirEnd();
        m_pi = shape.pi();
    } else {
        m_theta = m_dirEnd = kUndefined;
        m_endStation.clear();
        m_endPoint = {};
        m_pi = {};
    }
    form().refresh();
}

CSpiralEditor::~CSpiralEditor()
{
    // Takes the preview off the map however the dialog was closed.
    EditorMap::drawElements({});
}

// The end directions are compared because the start direction cannot be edited here. A spiral that
// had no shape at opening, or has no solution now, gives 0.
double CSpiralEditor::directionChange() const
{
    if (!m_solved || !defined(m_endDirectionBefore))
        return 0.0;
    return difazm(m_endDirectionBefore, m_working.getDirEnd());
}

void CSpiralEditor::OnOK()
{
    // Without a solution the working copy may not match the fields, so it is not handed over and
    // the dialog stays open.
    if (!m_solved)
        return showMessage(Text::NoSpiral);
    m_element = m_working;
    CZVDialog::OnOK();
}
