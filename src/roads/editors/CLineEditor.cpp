/*
 * Edits one line through several equivalent inputs: direction and length, end coordinates, end
 * station or end point name. Each handler either writes to the caller's line at once or leaves it
 * alone, then showValues reads the line back so that the other fields follow. Since the line
 * changes before OK is pressed, OnCancel has to copy the backup over it. directionChange compares
 * the line with the direction taken when the editor opened.
 */
#include "roads/editors/CLineEditor.h"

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

// A line without a shape opens with the given direction and no length; once its start is known,
// entering a length is enough to solve it.
CLineEditor::CLineEditor(LineTY& line, const AlignmentTY* alignment, double direction)
    : CZVDialog(Text::LineEditorTitle), m_line(line), m_backup(line), m_alignment(alignment),
      m_direction(line.shape() ? line.getDirStart() : direction),
      m_length(line.shape() ? line.getLength() : kUndefined)
{
    m_startDirection = m_direction;
    Form& f = form();
    f.addReadout(Text::StartStation, stationText(alignment, line.staStart));
    f.addReadout(Text::StartPoint, line.getStart().pntRef);
    f.addPlanReadouts(Text::StartNorthing, Text::StartEasting,
                      GetUtility().FormatLength(line.getStart().north),
                      GetUtility().FormatLength(line.getStart().east));
    f.addDirection(Text::Direction, m_direction)->setOptional();
    f.addLength(Text::Length, m_length)->setOptional();
    const auto [endNorth, endEast] =
        f.addPlanValues(Text::EndNorthing, Text::EndEasting, Quantity::Length, m_endNorth, m_endEast);
    connect(endNorth, &ValueField::valueEntered, this, [this](double north) {
        applyEnd({north, m_endEast});
    });
    connect(endEast, &ValueField::valueEntered, this, [this](double east) { applyEnd({m_endNorth, east}); });
    CEditEx* endStation = f.addText(Text::EndStation, m_endStation);
    connect(endStation, &CEditEx::committed, this,
            [this, endStation] { applyEndStation(endStation->text()); });
    CEditEx* endPoint = f.addPointName(Text::EndPoint, m_endPoint);
    connect(endPoint, &CEditEx::committed, this,
            [this, endPoint] { applyEndPoint(endPoint->text().trimmed()); });
    f.addTrailer(endPoint, CBtn::iconOnly(Text::PickLineEndPoint, Icon::PickOnMap)->onTap([this] {
        // The pick is answered through a callback, and the dialog may be gone by then. QPointer is
        // null in that case and the answer is dropped.
        EditorMap::pickPoint(CLoadStr(Text::PickLineEndPoint),
                             [self = QPointer(this)](const std::optional<QString>& name) {
                                 if (self && name)
                                     self->applyEndPoint(*name);
                             });
    }));
    connect(&f, &Form::changed, this, [this, &f](QWidget* field) {
        // The text fields have their own committed handlers, so only a value field leads to a new
        // end from direction and length.
        if (qobject_cast<ValueField*>(field) && field != nullptr)
            applyDirectionLength();
        f.refresh();
    });
    showValues();
}

double CLineEditor::directionChange() const
{
    if (!m_line.shape() || !defined(m_startDirection))
        return 0.0;
    return difazm(m_startDirection, m_line.getDirStart());
}

void CLineEditor::applyDirectionLength()
{
    // An emptied direction or length changes nothing.
    if (defined(m_direction) && defined(m_length) && m_line.getStart().plan().IsDefined())
        m_line.UpdateEnd(m_direction, m_length);
    // If the line has a shape, this also fills an emptied direction or length again from the line.
    showValues();
}

void CLineEditor::applyEnd(Coord2 end)
{
    if (end.IsDefined() && m_line.getStart().plan().IsDefined()) {
        PointType point = m_line.getEnd();
        // Typed coordinates no longer stand for a named point, so the name goes, while the
        // elevation is carried over.
        point.pntRef.clear();
        point.SetCoords({end.north, end.east, point.elev});
        m_line.SetEndPoint(point);
    }
    showValues();
}

void CLineEditor::applyEndStation(const QString& text)
{
    if (text.trimmed().isEmpty())
        return showValues();
    const Result<double> typed = GetUtility().ParseDistance(text, {.arithmetic = false});
    // Without an alignment the plain reading is the only one; with one it is kept as the fallback.
    const Result<double> resolved = m_alignment ? resolveStation(*m_alignment, text) : typed;
    if (!resolved)
        CPrompt(Text::EndStationError).ShowMessage(resolved.message());
    // A station that the alignment cannot place is taken as typed, as an internal station.
    const Result<double>& station = resolved ? resolved : typed;
    if (station && defined(m_direction)) {
        // A line that starts at 100 with a typed end station of 250 gets a length of 150; its
        // direction stays.
        m_length = *station - startStation();
        applyDirectionLength();
        return;
    }
    showValues();
}

void CLineEditor::applyEndPoint(const QString& name)
{
    PointType end = m_line.getEnd();
    // Emptying the name detaches the end from its point but keeps the coordinates.
    if (name.isEmpty()) {
        end.pntRef.clear();
    } else if (const PointStoreBase* store = PointStoreBase::find()) {
        // A name that no point has leaves the line as it is.
        const CgPoint* point = store->GetPoint(name);
        if (!point || !m_line.getStart().plan().IsDefined())
            return showValues();
        // The end follows the point that it now names.
        end.SetCoords(point->coords());
        end.pntRef = name;
    }
    m_line.SetEndPoint(end);
    showValues();
}

void CLineEditor::showValues()
{
    // Without a shape the typed direction and length are left standing, so that they can be
    // entered one after the other.
    if (m_line.shape()) {
        m_direction = m_line.getDirStart();
        m_length = m_line.getLength();
    }
    const PointType end = m_line.getEnd();
    m_endNorth = end.north;
    m_endEast = end.east;
    m_endPoint = end.pntRef;
    const double start = startStation();
    // The end station is not stored on the line but follows from start and length, and is blank
    // while there is no length.
    m_endStation = defined(m_length) ? stationText(m_alignment, start + m_length) : QString();
    form().refresh();
}

void CLineEditor::OnOK()
{
    // A line with no shape or no positive length keeps the dialog open.
    if (!m_line.shape() || m_line.getLength() <= 0.0)
        return showMessage(Text::ElementUnsolved);
    CZVDialog::OnOK();
}

void CLineEditor::OnCancel()
{
    m_line = m_backup;
    CZVDialog::OnCancel();
}

// A line without a start station is counted from 0.
double CLineEditor::startStation() const
{
    return defined(m_line.staStart) ? m_line.staStart : 0.0;
}
