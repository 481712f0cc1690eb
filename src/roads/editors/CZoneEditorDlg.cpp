/*
 * Edits one zone in place through a form bound to its fields, with a copy kept for Cancel. The
 * stations, priority, type and the two slopes pass through members of the dialog first, and are
 * written back by the changed handler or by OnOK. The row lists open in CZoneRowsDlg on the same
 * zone, so the form's slopes are stored before it opens and read again after it closes.
 */
#include "roads/editors/CZoneEditorDlg.h"

#include "roads/editors/CZoneRowsDlg.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

// The backup is copied before the body runs, so Cancel also undoes the type that the last lines
// give to a zone without one.
CZoneEditorDlg::CZoneEditorDlg(Zone& zone, const AlignmentTY* alignment)
    : CZVDialog(CLoadStr(Text::ZoneEditorTitle) + zone.name), m_zone(zone), m_backup(zone),
      m_alignment(alignment), m_priority(zone.priority.value_or(0)),
      m_type(zone.startVertType == ZoneVertType::None ? ZoneVertType::Slope : zone.startVertType)
{
    m_startStation = stationText(alignment, zone.staStart);
    m_endStation = stationText(alignment, zone.staEnd);
    if (!zone.zonecutfill.empty()) {
        m_cutSlope = zone.zonecutfill.front().cutSlope;
        m_fillSlope = zone.zonecutfill.front().fillSlope;
    }
    m_takenCut = m_cutSlope;
    m_takenFill = m_fillSlope;
    Form& f = form();
    f.addText(Text::ZoneName, m_zone.name);
    f.addInteger(Text::ZonePriority, m_priority, 0);
    m_startStationField = f.addText(Text::ZoneStartStation, m_startStation);
    m_endStationField = f.addText(Text::ZoneEndStation, m_endStation);
    f.addLength(Text::ZoneStartWidth, m_zone.startWidth)->setRange(0.0, std::numeric_limits<double>::max());
    f.addLength(Text::ZoneEndWidth, m_zone.endWidth)
        ->setOptional()
        ->setRange(0.0, std::numeric_limits<double>::max());
    QWidget* type =
        f.addChoice(Text::ZoneVertType, m_type,
                    {{Text::VertSlope, ZoneVertType::Slope}, {Text::VertRise, ZoneVertType::Rise}});
    f.addNumber(Text::ZoneStartValue, m_zone.startVertValue, 3);
    f.addNumber(Text::ZoneEndValue, m_zone.endVertValue, 3)->setOptional();
    QWidget* cut = f.addNumber(Text::ZoneCutSlope, m_cutSlope, 3)->setOptional();
    QWidget* fill = f.addNumber(Text::ZoneFillSlope, m_fillSlope, 3)->setOptional();
    ButtonRow* rows = f.addButtons();
    m_slopeRows = rows->add({}, Icon::Edit, [this] { editRows(ZoneRows::Slopes); });
    m_cutFillRows = rows->add({}, Icon::Edit, [this] { editRows(ZoneRows::CutFill); });
    m_widthRows = rows->add({}, Icon::Edit, [this] { editRows(ZoneRows::Widths); });
    updateRowButtons();
    connect(&f, &Form::changed, this, [this, type, cut, fill](QWidget* field) {
        if (field == type)
            changeType();
        if (field == cut || field == fill)
            refuseFlatSlope(field == cut ? m_cutSlope : m_fillSlope, field == cut ? m_takenCut : m_takenFill);
        // An emptied field makes the station undefined; a text that can't be read leaves it as it
        // was. Either way the text is written anew from the stored station, so field and zone
        // agree.
        if (field == m_startStationField || field == m_endStationField) {
            QString& text = field == m_startStationField ? m_startStation : m_endStation;
            double& station = field == m_startStationField ? m_zone.staStart : m_zone.staEnd;
            if (text.trimmed().isEmpty())
                station = kUndefined;
            else if (const std::optional<double> read = readStation(m_alignment, text))
                station = *read;
            text = stationText(m_alignment, station);
            form().refresh();
        }
    });
    // changeType converts from the zone's stored type, so a zone that had none takes the one the
    // form shows; otherwise the first change would have no kind to convert from.
    if (m_zone.startVertType == ZoneVertType::None)
        m_zone.startVertType = m_type;
}

void CZoneEditorDlg::updateRowButtons()
{
    m_slopeRows->setText(CLoadStr(Text::ZoneSlopeRows).arg(m_zone.zoneslope.size()));
    m_widthRows->setText(CLoadStr(Text::ZoneWidthRows).arg(m_zone.zonewidth.size()));
    m_cutFillRows->setText(CLoadStr(Text::ZoneCutFillRows).arg(m_zone.zonecutfill.size()));
}

void CZoneEditorDlg::editRows(ZoneRows rows)
{
    // Stored first, since the list shows the zone's rows and not the form's slopes: a cut slope
    // just typed for a zone without rows appears there as its first row.
    storeCutFill();
    CZoneRowsDlg editor(m_zone, rows, m_alignment);
    (void)editor.DoModal();
    // The two slopes of the form are those of the first cut and fill row.
    m_cutSlope = m_zone.zonecutfill.empty() ? kUndefined : m_zone.zonecutfill.front().cutSlope;
    m_fillSlope = m_zone.zonecutfill.empty() ? kUndefined : m_zone.zonecutfill.front().fillSlope;
    // Without this, a refused entry would bring back a slope from before the list was edited.
    m_takenCut = m_cutSlope;
    m_takenFill = m_fillSlope;
    updateRowButtons();
    form().refresh();
}

void CZoneEditorDlg::refuseFlatSlope(double& slope, double& taken)
{
    // A slope that does not leave the road towards the ground gives stakeout no catch point, so only one
    // above 0 is taken, as in the cut and fill rows; the field shows the slope that stands again.
    if (!defined(slope) || slope > 0.0) {
        taken = slope;
        return;
    }
    CPrompt(Text::ZoneEditorTitle).ShowMessage(CLoadStr(Text::SlopeNotAboveZero));
    // slope refers to the form's own member, so with 50 last taken, an entry of -10 becomes 50
    // again at the refresh.
    slope = taken;
    form().refresh();
}

void CZoneEditorDlg::storeCutFill()
{
    if (m_zone.zonecutfill.empty()) {
        // Two empty fields make no row, so clearing the list in CZoneRowsDlg isn't undone by OnOK.
        if (!defined(m_cutSlope) && !defined(m_fillSlope))
            return;
        // A row of the zone's own stretch covers all of it.
        m_zone.zonecutfill.push_back({});
        m_zone.zonecutfill.front().staStart = m_zone.staStart;
        m_zone.zonecutfill.front().staEnd = m_zone.staEnd;
    }
    m_zone.zonecutfill.front().cutSlope = m_cutSlope;
    m_zone.zonecutfill.front().fillSlope = m_fillSlope;
}

void CZoneEditorDlg::changeType()
{
    // A value over no width converts to 0, never to a number that is none.
    const double startWidth = defined(m_zone.startWidth) ? m_zone.startWidth : 0.0;
    // With a start width of 3.5 and no end width, both ends convert over 3.5.
    const double endWidth = defined(m_zone.endWidth) ? m_zone.endWidth : startWidth;
    // Read before startVertType is overwritten below: an end without a type of its own follows the
    // start, and stays without one.
    const ZoneVertType endType =
        m_zone.endVertType == ZoneVertType::None ? m_zone.startVertType : m_zone.endVertType;
    if (defined(m_zone.startVertValue))
        m_zone.startVertValue =
            convertVertValue(m_zone.startVertValue, m_zone.startVertType, m_type, startWidth);
    if (defined(m_zone.endVertValue))
        m_zone.endVertValue = convertVertValue(m_zone.endVertValue, endType, m_type, endWidth);
    m_zone.startVertType = m_type;
    if (m_zone.endVertType != ZoneVertType::None)
        m_zone.endVertType = m_type;
    form().refresh();
}

void CZoneEditorDlg::OnOK()
{
    // Equal stations are refused as well, such as 100 to 100, while a zone with either station
    // undefined passes. The test comes before the writes, so a refusal leaves priority and slope
    // rows untouched.
    if (defined(m_zone.staStart, m_zone.staEnd) && m_zone.staEnd <= m_zone.staStart)
        return refuse(m_endStationField, Text::ZoneStationsReversed);
    m_zone.priority = m_priority;
    storeCutFill();
    CZVDialog::OnOK();
}

void CZoneEditorDlg::OnCancel()
{
    m_zone = m_backup;
    CZVDialog::OnCancel();
}
