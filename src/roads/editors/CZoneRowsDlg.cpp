#include "roads/editors/CZoneRowsDlg.h"

#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QSignalBlocker>

namespace {

constexpr int kValueDecimals = 3;

QString numberText(double value)
{
    return defined(value) ? QString::number(value, 'f', kValueDecimals) : QString();
}

TextId titleOf(ZoneRows rows)
{
    switch (rows) {
    case ZoneRows::Slopes: return Text::ZoneSlopeRowsTitle;
    case ZoneRows::Widths: return Text::ZoneWidthRowsTitle;
    case ZoneRows::CutFill: return Text::ZoneCutFillRowsTitle;
    }
    return Text::ZoneSlopeRowsTitle;
}

} // namespace

CZoneRowsDlg::CZoneRowsDlg(Zone& zone, ZoneRows rows, const AlignmentTY* alignment)
    : CZVDialog(CLoadStr(titleOf(rows)) + zone.name), m_zone(zone), m_rows(rows), m_alignment(alignment)
{
    useCloseButtonOnly();
    const bool cutFill = rows == ZoneRows::CutFill;
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::RowStartStation, Text::RowEndStation,
                        cutFill ? Text::RowCut : Text::RowStartValue,
                        cutFill ? Text::RowFill : Text::RowEndValue});
    m_grid->alignRight({0, 1, 2, 3});
    m_grid->setPlaceholder(Text::NoRows);
    ButtonRow* buttons = addContent<ButtonRow>();
    buttons->add(Text::AddRow, Icon::Add, [this] { addRow(); });
    m_delete = buttons->add(Text::DeleteRow, Icon::Delete, [this] { deleteRow(); });
    buttons->add(Text::DeleteAllRows, Icon::Delete, [this] { deleteAll(); });

    Form& f = form();
    m_startField = f.addText(Text::RowStartStation, m_start);
    m_endField = f.addText(Text::RowEndStation, m_end);
    if (rows == ZoneRows::Slopes)
        m_typeField =
            f.addChoice(Text::RowType, m_type,
                        {{Text::VertSlope, ZoneVertType::Slope}, {Text::VertRise, ZoneVertType::Rise}});
    const Quantity quantity = rows == ZoneRows::Widths ? Quantity::Length : Quantity::Number;
    m_firstField = f.addValue(cutFill ? Text::RowCut : Text::RowStartValue, quantity, m_first);
    m_secondField = f.addValue(cutFill ? Text::RowFill : Text::RowEndValue, quantity, m_second);
    static_cast<ValueField*>(m_firstField)->setOptional();
    static_cast<ValueField*>(m_secondField)->setOptional();
    connect(&f, &Form::changed, this, [this](QWidget* field) { apply(field); });
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_selected = row >= 0 ? std::optional(static_cast<std::size_t>(row)) : std::nullopt;
        showSelected();
    });
    FillGrid();
}

std::size_t CZoneRowsDlg::count() const
{
    switch (m_rows) {
    case ZoneRows::Slopes: return m_zone.zoneslope.size();
    case ZoneRows::Widths: return m_zone.zonewidth.size();
    case ZoneRows::CutFill: return m_zone.zonecutfill.size();
    }
    return 0;
}

StationRange& CZoneRowsDlg::range(std::size_t row)
{
    switch (m_rows) {
    case ZoneRows::Slopes: return m_zone.zoneslope[row];
    case ZoneRows::Widths: return m_zone.zonewidth[row];
    case ZoneRows::CutFill: break;
    }
    return m_zone.zonecutfill[row];
}

std::pair<double, double> CZoneRowsDlg::values(std::size_t row) const
{
    switch (m_rows) {
    case ZoneRows::Slopes: return {m_zone.zoneslope[row].startVertValue, m_zone.zoneslope[row].endVertValue};
    case ZoneRows::Widths: return {m_zone.zonewidth[row].startWidth, m_zone.zonewidth[row].endWidth};
    case ZoneRows::CutFill: break;
    }
    return {m_zone.zonecutfill[row].cutSlope, m_zone.zonecutfill[row].fillSlope};
}

void CZoneRowsDlg::FillGrid()
{
    const QSignalBlocker quiet(m_grid);
    m_grid->SetRowCount(0);
    for (std::size_t i = 0; i < count(); ++i) {
        const StationRange& stretch = range(i);
        const auto [first, second] = values(i);
        // Widths are lengths, and so are the rises of a slope row.
        const bool lengths =
            m_rows == ZoneRows::Widths ||
            (m_rows == ZoneRows::Slopes && m_zone.zoneslope[i].startVertType == ZoneVertType::Rise);
        const auto text = [lengths](double value) {
            return lengths && defined(value) ? GetUtility().FormatLength(value) : numberText(value);
        };
        m_grid->InsertRow({stationText(m_alignment, stretch.staStart),
                           stationText(m_alignment, stretch.staEnd), text(first), text(second)});
    }
    if (m_selected && *m_selected >= count())
        m_selected.reset();
    m_grid->setSelectedRow(m_selected ? static_cast<int>(*m_selected) : CGridCtrl::kNoRow);
    showSelected();
}

void CZoneRowsDlg::showSelected()
{
    Form& f = form();
    const bool selected = m_selected.has_value();
    for (QWidget* field : {m_startField, m_endField, m_firstField, m_secondField, m_typeField})
        if (field)
            f.setRowEnabled(field, selected);
    m_delete->setEnabled(selected);
    m_start = selected ? stationText(m_alignment, range(*m_selected).staStart) : QString();
    m_end = selected ? stationText(m_alignment, range(*m_selected).staEnd) : QString();
    std::tie(m_first, m_second) = selected ? values(*m_selected) : std::pair{kUndefined, kUndefined};
    if (selected && m_rows == ZoneRows::Slopes) {
        const ZoneVertType type = m_zone.zoneslope[*m_selected].startVertType;
        m_type = type == ZoneVertType::None ? ZoneVertType::Slope : type;
    }
    f.refresh();
}

void CZoneRowsDlg::apply(QWidget* field)
{
    if (!m_selected)
        return;
    const std::size_t i = *m_selected;
    if (field == m_startField || field == m_endField) {
        const QString& text = field == m_startField ? m_start : m_end;
        double& station = field == m_startField ? range(i).staStart : range(i).staEnd;
        if (text.trimmed().isEmpty())
            station = kUndefined;
        else if (const std::optional<double> read = readStation(m_alignment, text))
            station = *read;
    } else {
        switch (m_rows) {
        case ZoneRows::Slopes: {
            ZoneSlope& row = m_zone.zoneslope[i];
            // Both ends take the type: the editor shows one.
            row.startVertType = row.endVertType = m_type;
            row.startVertValue = m_first;
            row.endVertValue = m_second;
            break;
        }
        case ZoneRows::Widths:
            m_zone.zonewidth[i].startWidth = m_first;
            m_zone.zonewidth[i].endWidth = m_second;
            break;
        case ZoneRows::CutFill:
            m_zone.zonecutfill[i].cutSlope = m_first;
            m_zone.zonecutfill[i].fillSlope = m_second;
            break;
        }
    }
    FillGrid();
}

void CZoneRowsDlg::addRow()
{
    switch (m_rows) {
    case ZoneRows::Slopes: m_zone.zoneslope.push_back({.startVertType = ZoneVertType::Slope}); break;
    case ZoneRows::Widths: m_zone.zonewidth.emplace_back(); break;
    case ZoneRows::CutFill: m_zone.zonecutfill.emplace_back(); break;
    }
    m_selected = count() - 1;
    FillGrid();
}

void CZoneRowsDlg::deleteRow()
{
    if (!m_selected)
        return;
    const auto at = static_cast<std::ptrdiff_t>(*m_selected);
    switch (m_rows) {
    case ZoneRows::Slopes: m_zone.zoneslope.erase(m_zone.zoneslope.begin() + at); break;
    case ZoneRows::Widths: m_zone.zonewidth.erase(m_zone.zonewidth.begin() + at); break;
    case ZoneRows::CutFill: m_zone.zonecutfill.erase(m_zone.zonecutfill.begin() + at); break;
    }
    m_selected.reset();
    FillGrid();
}

void CZoneRowsDlg::deleteAll()
{
    if (!askYesNo(Text::DeleteAllRowsQuestion))
        return;
    switch (m_rows) {
    case ZoneRows::Slopes: m_zone.zoneslope.clear(); break;
    case ZoneRows::Widths: m_zone.zonewidth.clear(); break;
    case ZoneRows::CutFill: m_zone.zonecutfill.clear(); break;
    }
    m_selected.reset();
    FillGrid();
}
