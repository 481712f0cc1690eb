/*
 * Turns point names into the rows of a virtual grid. GetPointColumns and pointChoiceColumns
 * describe each column by a function for its text and, for numeric ones, a function for its sort
 * key. InitGrid takes such a list and the names, and showRows then derives m_rows from m_names in
 * the current sort order. The grid asks for cells by row and column, and each request looks the
 * point up again by name. Call InitGrid before the other methods, since sorting and cells index
 * m_columns.
 */
#include "model/dialogs/database/PointGridSource.h"

#include "platform/base/CPntNames.h"

#include "model/dialogs/database/texts.h"
#include "model/points/PointAttributeNames.h"
#include "model/points/PointIcon.h"
#include "roads/AlignmentTY.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/theme/IconLoader.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

// Both column lists must keep the name first: the icon, the bold type and the NameOrder sort go by
// this index.
constexpr int kNameColumn = 0;

// Null when there is no point store or it has no point of that name; callers must check.
const CgPoint* projectPoint(const QString& name)
{
    const PointStoreBase* store = PointStoreBase::find();
    return store ? store->GetPoint(name) : nullptr;
}

/// Of a QString or a RareText.
template <class Text, class Owner>
PointColumn textColumn(TextId title, Text Owner::*member)
{
    return {title, [member](const CgPoint& point) { return QString(point.*member); }};
}

// Keeps the plain number beside the formatted text, so that 9.5 sorts before 10.2; as text, "10.2"
// would come first.
PointColumn lengthColumn(const Caption& title, const std::function<double(const CgPoint&)>& length)
{
    return {title, [length](const CgPoint& point) { return GetUtility().FormatLength(length(point)); },
            length};
}

PointColumn coordinateColumn(int position)
{
    // The heading is fixed when the column is built, while the value is picked by display position
    // on each call.
    return lengthColumn(GetUtility().GetCoordLabel(position), [position](const CgPoint& point) {
        return GetUtility().coordAt(position, point.north, point.east, point.elev);
    });
}

// Without an angle unit the value is shown in metres, as for the height and the deviations. A
// point with no geodetic position shows the values of a default PointGeodetic.
PointColumn geodeticColumn(TextId title, double PointGeodetic::*member,
                           std::optional<UnitAngle> angleUnit = {})
{
    const auto value = [member](const CgPoint& point) {
        return point.geodetic.value_or(PointGeodetic()).*member;
    };
    const auto text = [value, angleUnit](const CgPoint& point) {
        return angleUnit ? GetUtility().FormatAngle(value(point), {.to = *angleUnit})
                         : GetUtility().formatMetres(value(point));
    };
    return {title, text, value};
}

/// Empty for a point that does not project onto the alignment.
PointColumn alignmentColumn(TextId title, const AlignmentTY& alignment,
                            QString (*text)(const AlignmentTY&, StationOffset, const CgPoint&))
{
    // Holds the alignment by reference, so it must outlive the column. With sortable off,
    // SortByColumn turns down taps on the heading.
    return {.title = title,
            .text =
                [&alignment, text](const CgPoint& point) {
                    const std::optional<StationOffset> place = alignment.getStationOffsetAtPnt(point.plan());
                    return place ? text(alignment, *place, point) : QString();
                },
            .sortable = false};
}

QString stationText(const AlignmentTY& alignment, StationOffset place, const CgPoint&)
{
    return GetUtility().formatStation(alignment.InternalToDisplayStation(place.station));
}

QString offsetText(const AlignmentTY&, StationOffset place, const CgPoint&)
{
    return GetUtility().FormatLength(place.offset);
}

// Design minus point elevation: a design of 105 over a point at 103 gives 2, and a point above the
// design gives a negative value. Empty when the alignment has no design elevation there or the
// point has no elevation.
QString cutFillText(const AlignmentTY& alignment, StationOffset place, const CgPoint& point)
{
    const std::optional<double> design =
        alignment.getElevAtDistance(alignment.StationToDistance(place.station));
    return design && defined(point.elev) ? GetUtility().FormatLength(*design - point.elev) : QString();
}

/// Point names in the order a surveyor counts them: 9 before 10, A9 before A10, in any letter case.
struct NameOrder {
    QString name;
    friend bool operator<(const NameOrder& a, const NameOrder& b)
    {
        return CPntNames::CompareNames(a.name, b.name) < 0;
    }
};

// Computes each key once, before sorting, rather than in every comparison. Names without a point
// in the project are dropped, so the result can be shorter than the input.
template <class KeyOf>
QStringList sortedBy(const QStringList& names, Qt::SortOrder order, const KeyOf& keyOf)
{
    std::vector<std::pair<std::invoke_result_t<KeyOf, const CgPoint&>, const CgPoint*>> keyed;
    keyed.reserve(names.size());
    for (const QString& name : names) {
        if (const CgPoint* point = projectPoint(name))
            keyed.emplace_back(keyOf(*point), point);
    }
    std::ranges::stable_sort(keyed, [order](const auto& a, const auto& b) {
        // Descending swaps the operands instead of reversing the result, so points with equal keys
        // keep their given order in both directions.
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });

    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& [key, point] : keyed)
        sorted << point->name;
    return sorted;
}

} // namespace

std::vector<PointColumn> GetPointColumns(const AlignmentTY* alignment)
{
    std::vector<PointColumn> columns{
        textColumn(Text::PointColumnName, &CgPoint::name),
        coordinateColumn(0),
        coordinateColumn(1),
        coordinateColumn(2),
        textColumn(Text::PointColumnCode, &CgPoint::code),
        textColumn(Text::PointColumnDescription, &CgPoint::desc),
        textColumn(Text::PointColumnNote, &CgPoint::note),
        {Text::PointColumnTime,
         [](const CgPoint& point) { return QString(point.timeStamp).replace(u'T', u' '); }},
        {Text::PointColumnRole, [](const CgPoint& point) { return attributeText(point.role); }},
        {Text::PointColumnDtm, [](const CgPoint& point) { return attributeText(point.dtmAttribute); }},
    };
    // The station, offset and cut/fill columns refer to this alignment for as long as the columns
    // are in use.
    if (alignment) {
        columns.push_back(alignmentColumn(Text::PointColumnStation, *alignment, stationText));
        columns.push_back(alignmentColumn(Text::PointColumnOffset, *alignment, offsetText));
        columns.push_back(alignmentColumn(Text::PointColumnCutFill, *alignment, cutFillText));
    }
    return columns;
}

std::vector<PointColumn> pointChoiceColumns(bool geodetic)
{
    std::vector<PointColumn> columns{textColumn(Text::PointColumnName, &CgPoint::name),
                                     textColumn(Text::PointColumnCode, &CgPoint::code), coordinateColumn(0),
                                     coordinateColumn(1), coordinateColumn(2)};
    if (geodetic) {
        columns.insert(
            columns.end(),
            {geodeticColumn(Text::PointColumnLatitude, &PointGeodetic::latitude, UnitAngle::Latitude),
             geodeticColumn(Text::PointColumnLongitude, &PointGeodetic::longitude, UnitAngle::Longitude),
             geodeticColumn(Text::PointColumnHeight, &PointGeodetic::height),
             geodeticColumn(Text::PointColumnLatitudeDeviation, &PointGeodetic::latitudeStdDev),
             geodeticColumn(Text::PointColumnLongitudeDeviation, &PointGeodetic::longitudeStdDev),
             geodeticColumn(Text::PointColumnHeightDeviation, &PointGeodetic::heightStdDev)});
    }
    return columns;
}

PointGridSource::PointGridSource(CGridCtrl& grid) : m_grid(grid)
{
    grid.setHeaderSort(true);
    grid.setPlaceholder(Text::PointDatabaseEmpty);
    QObject::connect(&grid, &CGridCtrl::sortRequested, &grid,
                     [this](int column, Qt::SortOrder order) { SortByColumn(column, order); });
}

// Replaces columns and rows together and resets the sort. The columns must be in place before
// setPoints, because showRows reads the sort column from them.
void PointGridSource::InitGrid(std::vector<PointColumn> columns, QStringList names, bool sorted)
{
    m_columns = std::move(columns);
    QList<Caption> titles;
    for (const PointColumn& column : m_columns)
        titles << column.title;
    m_grid.setColumns(titles);
    for (int index = 0; index < std::ssize(m_columns); ++index) {
        // Unsortable columns are included because the alignment columns show numbers but carry no
        // number function.
        if (m_columns[index].number || !m_columns[index].sortable)
            m_grid.alignRight({index});
    }
    // No sort column means the names stay in the order given, until the user taps a sortable
    // heading.
    m_sortColumn = sorted ? std::optional(kNameColumn) : std::nullopt;
    m_sortOrder = Qt::AscendingOrder;
    setPoints(std::move(names));
}

void PointGridSource::setPoints(QStringList names)
{
    m_names = std::move(names);
    showRows();
}

QStringList PointGridSource::selectedNames() const
{
    QStringList names;
    // Grid rows index m_rows, the sorted list, not m_names.
    for (const int row : m_grid.selectedRows())
        names << m_rows[row];
    return names;
}

// Names that are not listed are ignored; if none is listed, the selection is cleared and the grid
// does not scroll.
void PointGridSource::select(const QStringList& names)
{
    const QSet<QString> wanted(names.begin(), names.end());
    const QAbstractItemModel& model = *m_grid.model();
    QItemSelection selection;
    // Joins neighbouring rows into one range, which keeps the selection small. With B and C wanted
    // among A, B, C, D, row 1 starts a run that ends at row 3, so rows 1 to 2 are selected. The
    // loop then steps past row 3, already known to be unwanted.
    for (int row = 0; row < m_rows.size(); ++row) {
        const int first = row;
        while (row < m_rows.size() && wanted.contains(m_rows[row]))
            ++row;
        if (row > first)
            selection.select(model.index(first, 0), model.index(row - 1, model.columnCount() - 1));
    }
    m_grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selection.isEmpty())
        m_grid.EnsureVisible(selection.first().top());
}

void PointGridSource::SortByColumn(int column, Qt::SortOrder order)
{
    if (m_columns[column].sortable) {
        m_sortColumn = column;
        m_sortOrder = order;
        showRows();
    } else {
        // Puts the sort arrow back on the column that still rules the order, or on -1 when there
        // is none.
        m_grid.SortItems(m_sortColumn.value_or(-1), m_sortOrder);
    }
}

// Sorts from m_names each time, not from the rows on show, so points with equal keys fall back to
// the given order and not to that of the previous sort. The key is the column's number if it has
// one, NameOrder for the name column, and the text otherwise.
void PointGridSource::showRows()
{
    if (!m_sortColumn)
        m_rows = m_names;
    else if (const PointColumn& column = m_columns[*m_sortColumn]; column.number)
        m_rows = sortedBy(m_names, m_sortOrder, column.number);
    else if (m_sortColumn == kNameColumn)
        m_rows = sortedBy(m_names, m_sortOrder, [](const CgPoint& point) { return NameOrder{point.name}; });
    else
        m_rows = sortedBy(m_names, m_sortOrder, column.text);

    m_grid.setVirtualRows(static_cast<int>(m_rows.size()), [this](int row, int column) {
        // Looked up on each request, so a row whose point is no longer in the project shows empty
        // cells.
        const CgPoint* point = projectPoint(m_rows[row]);
        if (!point)
            return GridCell{};
        return GridCell{.text = m_columns[column].text(*point),
                        .icon = column == kNameColumn ? loadIcon(pointIcon(*point)) : QIcon(),
                        .bold = column == kNameColumn};
    });
    // A virtual grid only moves its sort arrow.
    m_grid.SortItems(m_sortColumn.value_or(-1), m_sortOrder);
}
