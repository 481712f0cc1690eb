/*
 * Edits one of a zone's three row lists in a grid whose row i shows element i of the list. The
 * kind given to the constructor picks the columns, and later decides which list is read and
 * written. A cell edit goes through OnGridEndEdit, which writes what it accepts straight into the
 * zone; adding and deleting change the list itself. Each change is followed by FillGrid, which
 * rebuilds the grid from the zone, so a rejected entry disappears and derived cells are worked out
 * again.
 */
#include "roads/editors/CZoneRowsDlg.h"

#include "platform/base/NumberText.h"

#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QSignalBlocker>

namespace {

constexpr int kValueDecimals = 3;
// Cells worked out from others, and every other row of the width and cut/fill lists.
const QColor kWorkedOut(0xE6, 0xE6, 0xE6);
const QColor kEvenRow(0xFF, 0xFF, 0xFF);
const QColor kOddRow(0xFF, 0xF5, 0xF5);

// The columns of each list.
enum SlopeColumn { SlopeType, SlopeStartStation, StartSlope, StartRise, SlopeEndStation, EndSlope, EndRise };
// The values are grid column numbers, so their order must match the headings that the constructor
// passes to setColumns.
enum WidthColumn { WidthStartStation, StartWidth, WidthEndStation, EndWidth };
// Here both stations come first, so the end station is column 1, not 2 as in the width list;
// OnGridEndEdit therefore tests the list along with the column.
enum CutFillColumn { CutFillStartStation, CutFillEndStation, CutSlope, FillSlope };

QString numberText(double value)
{
    // An undefined value gives an empty cell, while 2.5 gives 2.500.
    return defined(value) ? QString::number(value, 'f', kValueDecimals) : QString();
}

QString lengthText(double value)
{
    return defined(value) ? GetUtility().FormatLength(value) : QString();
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

/// A length typed into a cell; a text that gives none is reported and changes nothing.
std::optional<double> readLength(const QString& text)
{
    // No range is tested here: the width cells accept only values above 0, the rise cells whatever
    // is read.
    const Result<double> length = GetUtility().ParseDistance(text);
    if (!length) {
        CPrompt(Text::ZoneEditorTitle).ShowMessage(length.message());
        return std::nullopt;
    }
    return *length;
}

/// A slope in percent typed into a cell, with or without its sign; a text that gives none is reported and
/// changes nothing.
std::optional<double> readPercent(const QString& text)
{
    // An entry of "2.5 %" loses its percent sign, then the space, and reads as 2.5.
    const std::optional<double> percent = parseDouble(QString(text).remove(u'%').trimmed());
    if (!percent)
        CPrompt(Text::ZoneEditorTitle).ShowMessage(CLoadStr(Text::SlopeUnreadable).arg(text));
    return percent;
}

/// The zone's width where a row's end lies; 0 where it has none.
double widthAt(const Zone& zone, double station)
{
    // getWidthAtSta is asked only when the row's end has a station; callers get a number they can
    // convert over in either case.
    const double width = defined(station) ? zone.getWidthAtSta(station) : kUndefined;
    return defined(width) ? width : 0.0;
}

} // namespace

CZoneRowsDlg::CZoneRowsDlg(Zone& zone, ZoneRows rows, const AlignmentTY* alignment)
    : CZVDialog(CLoadStr(titleOf(rows)) + zone.name), m_zone(zone), m_rows(rows), m_alignment(alignment)
{
    useCloseButtonOnly();
    m_grid = addContent<CGridCtrl>();
    switch (rows) {
    case ZoneRows::Slopes:
        m_grid->setColumns({Text::RowType, Text::RowStartStation, Text::RowStartSlope, Text::RowStartRise,
                            Text::RowEndStation, Text::RowEndSlope, Text::RowEndRise});
        m_grid->alignRight({SlopeStartStation, StartSlope, StartRise, SlopeEndStation, EndSlope, EndRise});
        break;
    case ZoneRows::Widths:
        m_grid->setColumns(
            {Text::RowStartStation, Text::RowStartWidth, Text::RowEndStation, Text::RowEndWidth});
        m_grid->alignRight({0, 1, 2, 3});
        break;
    case ZoneRows::CutFill:
        m_grid->setColumns({Text::RowStartStation, Text::RowEndStation, Text::RowCut, Text::RowFill});
        m_grid->alignRight({0, 1, 2, 3});
        break;
    }
    m_grid->setPlaceholder(Text::NoRows);
    ButtonRow* buttons = addContent<ButtonRow>();
    buttons->add(Text::AddRow, Icon::Add, [this] { addRow(); });
    buttons->add(Text::DeleteAllRows, Icon::Delete, [this] { deleteAll(); });
    m_delete = buttons->add(Text::DeleteRow, Icon::Delete, [this] { deleteRow(); });
    // A negative row means that nothing is selected, and Delete is then off.
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_selected = row >= 0 ? std::optional(static_cast<std::size_t>(row)) : std::nullopt;
        m_delete->setEnabled(m_selected.has_value());
    });
    connect(m_grid, &CGridCtrl::cellEdited, this,
            [this](int row, int column, const QString& text) { OnGridEndEdit(row, column, text); });
    // Last, because it uses both the grid and the Delete button.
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

// The three row types share StationRange, which lets one statement in OnGridEndEdit set a station
// of any list. The index isn't checked here, and the reference should not be kept once the list
// grows or shrinks.
StationRange& CZoneRowsDlg::range(std::size_t row)
{
    switch (m_rows) {
    case ZoneRows::Slopes: return m_zone.zoneslope[row];
    case ZoneRows::Widths: return m_zone.zonewidth[row];
    case ZoneRows::CutFill: break;
    }
    return m_zone.zonecutfill[row];
}

void CZoneRowsDlg::FillGrid()
{
    // Rebuilding must not reach the handlers: a selection signal from emptying the grid would
    // overwrite m_selected before it is restored below.
    const QSignalBlocker quiet(m_grid);
    m_grid->SetRowCount(0);
    for (std::size_t i = 0; i < count(); ++i) {
        const int row = m_grid->InsertRow(QStringList(m_grid->GetColumnCount(), QString()));
        switch (m_rows) {
        case ZoneRows::Slopes: fillSlopeRow(row); break;
        case ZoneRows::Widths: fillWidthRow(row); break;
        case ZoneRows::CutFill: fillCutFillRow(row); break;
        }
    }
    if (m_selected && *m_selected >= count())
        m_selected.reset();
    m_grid->setSelectedRow(m_selected ? static_cast<int>(*m_selected) : CGridCtrl::kNoRow);
    // The signal that normally sets this is blocked here.
    m_delete->setEnabled(m_selected.has_value());
}

void CZoneRowsDlg::fillSlopeRow(int row)
{
    const ZoneSlope& slope = m_zone.zoneslope[static_cast<std::size_t>(row)];
    // The start type stands for both ends; editSlope makes the two types equal when it changes
    // them.
    const ZoneVertType type = slope.startVertType;
    m_grid->SetItemText(row, SlopeType,
                        type == ZoneVertType::Slope  ? CLoadStr(Text::VertSlope)
                        : type == ZoneVertType::Rise ? CLoadStr(Text::VertRise)
                                                     : QString());
    m_grid->setCellChoices(row, SlopeType, {CLoadStr(Text::VertSlope), CLoadStr(Text::VertRise)});
    m_grid->SetItemText(row, SlopeStartStation, stationText(m_alignment, slope.staStart));
    m_grid->SetItemText(row, SlopeEndStation, stationText(m_alignment, slope.staEnd));
    m_grid->setCellEditable(row, SlopeStartStation);
    m_grid->setCellEditable(row, SlopeEndStation);
    // Each end as a slope and as a rise over the zone's width there; the kind that is stored is edited.
    const auto fillEnd = [&](double value, double station, int slopeColumn, int riseColumn) {
        // A row of neither kind shows 0 in all four value cells, and none of them can be edited
        // until a type is chosen.
        const bool known = type == ZoneVertType::Slope || type == ZoneVertType::Rise;
        // An undefined value is shown as 0, without being stored as such.
        const double stored = known && defined(value) ? value : 0.0;
        const double width = widthAt(m_zone, station);
        const double percent = known ? convertVertValue(stored, type, ZoneVertType::Slope, width) : 0.0;
        const double rise = known ? convertVertValue(stored, type, ZoneVertType::Rise, width) : 0.0;
        m_grid->SetItemText(row, slopeColumn, numberText(percent));
        m_grid->SetItemText(row, riseColumn, lengthText(rise));
        const bool slopeEdited = type == ZoneVertType::Slope;
        const bool riseEdited = type == ZoneVertType::Rise;
        m_grid->setCellEditable(row, slopeColumn, slopeEdited);
        m_grid->setCellEditable(row, riseColumn, riseEdited);
        if (!slopeEdited)
            m_grid->SetItemBkColour(row, slopeColumn, kWorkedOut);
        if (!riseEdited)
            m_grid->SetItemBkColour(row, riseColumn, kWorkedOut);
    };
    fillEnd(slope.startVertValue, slope.staStart, StartSlope, StartRise);
    fillEnd(slope.endVertValue, slope.staEnd, EndSlope, EndRise);
}

void CZoneRowsDlg::fillWidthRow(int row)
{
    const ZoneWidth& width = m_zone.zonewidth[static_cast<std::size_t>(row)];
    m_grid->SetItemText(row, WidthStartStation, stationText(m_alignment, width.staStart));
    m_grid->SetItemText(row, StartWidth, lengthText(width.startWidth));
    m_grid->SetItemText(row, WidthEndStation, stationText(m_alignment, width.staEnd));
    m_grid->SetItemText(row, EndWidth, lengthText(width.endWidth));
    // Every cell is stored data here, none worked out, so all can be edited; rows 0, 2, 4 get the
    // even colour.
    for (int column = 0; column < m_grid->GetColumnCount(); ++column) {
        m_grid->setCellEditable(row, column);
        m_grid->SetItemBkColour(row, column, row % 2 == 0 ? kEvenRow : kOddRow);
    }
}

void CZoneRowsDlg::fillCutFillRow(int row)
{
    const ZoneCutFill& cutFill = m_zone.zonecutfill[static_cast<std::size_t>(row)];
    m_grid->SetItemText(row, CutFillStartStation, stationText(m_alignment, cutFill.staStart));
    m_grid->SetItemText(row, CutFillEndStation, stationText(m_alignment, cutFill.staEnd));
    m_grid->SetItemText(row, CutSlope, numberText(cutFill.cutSlope));
    m_grid->SetItemText(row, FillSlope, numberText(cutFill.fillSlope));
    for (int column = 0; column < m_grid->GetColumnCount(); ++column) {
        m_grid->setCellEditable(row, column);
        m_grid->SetItemBkColour(row, column, row % 2 == 0 ? kEvenRow : kOddRow);
    }
}

void CZoneRowsDlg::OnGridEndEdit(int row, int column, const QString& text)
{
    // Guards the indexing below, which has no check of its own.
    if (row < 0 || static_cast<std::size_t>(row) >= count())
        return;
    const auto i = static_cast<std::size_t>(row);
    // The edited row becomes the selected one, so the rebuild leaves the selection on it.
    m_selected = i;
    // An emptied cell changes nothing; every cell shows what is stored again.
    if (!text.trimmed().isEmpty()) {
        // Stations are handled first and alike for the three lists; what remains is a value or,
        // for slopes, the type.
        const bool startStation = (m_rows == ZoneRows::Slopes && column == SlopeStartStation) ||
                                  (m_rows == ZoneRows::Widths && column == WidthStartStation) ||
                                  (m_rows == ZoneRows::CutFill && column == CutFillStartStation);
        const bool endStation = (m_rows == ZoneRows::Slopes && column == SlopeEndStation) ||
                                (m_rows == ZoneRows::Widths && column == WidthEndStation) ||
                                (m_rows == ZoneRows::CutFill && column == CutFillEndStation);
        if (startStation || endStation) {
            if (const std::optional<double> station = readStation(m_alignment, text))
                (startStation ? range(i).staStart : range(i).staEnd) = *station;
        } else if (m_rows == ZoneRows::Slopes) {
            editSlope(m_zone.zoneslope[i], column, text);
        } else if (m_rows == ZoneRows::Widths) {
            // Only a width greater than 0.
            if (const std::optional<double> width = readLength(text); width && *width > 0.0)
                (column == StartWidth ? m_zone.zonewidth[i].startWidth : m_zone.zonewidth[i].endWidth) =
                    *width;
        } else {
            ZoneCutFill& cutFill = m_zone.zonecutfill[i];
            // Zero or less is read without a message but not stored, so the old slope shows again:
            // -5 leaves a slope of 50 in place.
            if (const std::optional<double> slope = readPercent(text); slope && *slope > 0.0)
                (column == CutSlope ? cutFill.cutSlope : cutFill.fillSlope) = *slope;
        }
    }
    // Runs for rejected entries too. After an accepted one, a moved station alone can change the
    // worked-out cells of a slope row, as the width is taken there.
    FillGrid();
}

void CZoneRowsDlg::editSlope(ZoneSlope& slope, int column, const QString& text)
{
    if (column == SlopeType) {
        // Compared with the displayed wording that fillSlopeRow offers as a choice; any other text
        // counts as a slope.
        const ZoneVertType chosen =
            text == CLoadStr(Text::VertRise) ? ZoneVertType::Rise : ZoneVertType::Slope;
        if (chosen == slope.startVertType)
            return;
        // The values keep what they mean: converted over the zone's width at each end.
        const ZoneVertType from = slope.startVertType;
        // The old type is kept in from because both values must be converted before the types
        // change. A missing value, or a row of neither kind, becomes 0.
        const auto converted = [&](double value, double station) {
            const bool known = (from == ZoneVertType::Slope || from == ZoneVertType::Rise) && defined(value);
            return known ? convertVertValue(value, from, chosen, widthAt(m_zone, station)) : 0.0;
        };
        slope.startVertValue = converted(slope.startVertValue, slope.staStart);
        slope.endVertValue = converted(slope.endVertValue, slope.staEnd);
        slope.startVertType = slope.endVertType = chosen;
        return;
    }
    // What isn't a start column is an end column here, as the type and station columns were dealt
    // with earlier.
    const bool start = column == StartSlope || column == StartRise;
    double& value = start ? slope.startVertValue : slope.endVertValue;
    // No conversion is needed: fillSlopeRow opens only the columns of the stored kind, so a
    // percentage reaches a slope row and a length a rise row.
    if (column == StartSlope || column == EndSlope) {
        if (const std::optional<double> percent = readPercent(text))
            value = *percent;
    } else if (const std::optional<double> rise = readLength(text)) {
        value = *rise;
    }
}

void CZoneRowsDlg::addRow()
{
    switch (m_rows) {
    case ZoneRows::Slopes:
        // A slope row starts with a known type and zeros, so its slope cells can be edited at
        // once; without a type they would be locked.
        m_zone.zoneslope.push_back({.startVertValue = 0.0,
                                    .startVertType = ZoneVertType::Slope,
                                    .endVertValue = 0.0,
                                    .endVertType = ZoneVertType::Slope});
        break;
    case ZoneRows::Widths: m_zone.zonewidth.emplace_back(); break;
    case ZoneRows::CutFill: m_zone.zonecutfill.emplace_back(); break;
    }
    // The new row is at the end, and count() is at least 1 here, so the subtraction can't wrap.
    m_selected = count() - 1;
    FillGrid();
}

void CZoneRowsDlg::deleteRow()
{
    // A selection left from before a deletion names no row.
    if (!m_selected || *m_selected >= count())
        return;
    // Indexed by the value of ZoneRows, so the questions must keep the order Slopes, Widths,
    // CutFill.
    static constexpr TextId kQuestion[] = {Text::DeleteSlopeRowQuestion, Text::DeleteWidthRowQuestion,
                                           Text::DeleteCutFillRowQuestion};
    if (!askYesNo(kQuestion[static_cast<std::size_t>(m_rows)]))
        return;
    const auto at = static_cast<std::ptrdiff_t>(*m_selected);
    switch (m_rows) {
    case ZoneRows::Slopes: m_zone.zoneslope.erase(m_zone.zoneslope.begin() + at); break;
    case ZoneRows::Widths: m_zone.zonewidth.erase(m_zone.zonewidth.begin() + at); break;
    case ZoneRows::CutFill: m_zone.zonecutfill.erase(m_zone.zonecutfill.begin() + at); break;
    }
    // The index would now name the row that moved up: after deleting row 1 of rows 0 to 2, the old
    // row 2 sits at 1. The next deletion needs a new selection.
    m_selected.reset();
    FillGrid();
}

void CZoneRowsDlg::deleteAll()
{
    // In the order of ZoneRows, as in deleteRow.
    static constexpr TextId kQuestion[] = {Text::DeleteAllSlopeRowsQuestion, Text::DeleteAllWidthRowsQuestion,
                                           Text::DeleteAllCutFillRowsQuestion};
    if (!askYesNo(kQuestion[static_cast<std::size_t>(m_rows)]))
        return;
    switch (m_rows) {
    case ZoneRows::Slopes: m_zone.zoneslope.clear(); break;
    case ZoneRows::Widths: m_zone.zonewidth.clear(); break;
    case ZoneRows::CutFill: m_zone.zonecutfill.clear(); break;
    }
    m_selected.reset();
    FillGrid();
}
