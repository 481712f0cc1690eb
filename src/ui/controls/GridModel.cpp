/*
 * Supplies a grid view with cells, either from stored rows or from a callback that makes them on
 * demand. A set m_source selects the virtual mode, in which m_virtualCount gives the number of
 * rows and m_rows stays empty; adding, dropping and changing cells then do nothing. Reads go
 * through cell(), which serves both modes. Changes to the rows are wrapped in the begin and end
 * calls of Qt's model, so that views and persistent indexes keep up.
 */
#include "ui/controls/GridModel.h"

#include "ui/theme/Theme.h"

#include <QBrush>

void GridModel::setHeadings(const QStringList& headings)
{
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

void GridModel::setAlignment(int column, Qt::Alignment alignment)
{
    m_alignments[column] = alignment;
}

void GridModel::setVirtualRows(int count, CellSource source)
{
    // A reset is needed as all cells may change at once. An empty source switches back to stored
    // mode with no rows, whatever the count.
    beginResetModel();
    m_rows.clear();
    m_source = std::move(source);
    m_virtualCount = qMax(0, count);
    endResetModel();
}

void GridModel::resizeRows(int count)
{
    count = qMax(0, count);
    const int present = rowCount();
    if (count == present)
        return;

    const bool grows = count > present;
    // Qt takes the first and last row affected: growing from 3 to 5 inserts 3 to 4, and shrinking
    // from 5 to 3 removes 3 to 4.
    grows ? beginInsertRows({}, present, count - 1) : beginRemoveRows({}, count, present - 1);
    m_virtualCount = count;
    if (!m_source)
        m_rows.resize(count);
    grows ? endInsertRows() : endRemoveRows();
}

void GridModel::addRow(int position, Row row)
{
    if (m_source)
        return;
    // The position is not checked here: it must lie between 0 and the row count, where the count
    // itself appends.
    beginInsertRows({}, position, position);
    m_rows.insert(m_rows.begin() + position, std::move(row));
    endInsertRows();
}

void GridModel::dropRow(int row)
{
    if (m_source || row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

// For stored rows only. The order must name every row exactly once, since rows are moved out as
// they are visited.
void GridModel::reorder(const std::vector<int>& order)
{
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    std::vector<Row> sorted;
    std::vector<int> newPlace(order.size());
    for (const int row : order) {
        // Maps old numbers to new ones: the order 2, 0, 1 gives places 1, 2, 0 for the old rows 0,
        // 1, 2.
        newPlace[row] = static_cast<int>(sorted.size());
        sorted.push_back(std::move(m_rows[row]));
    }
    m_rows = std::move(sorted);
    // Lets the selection and other held indexes follow their rows to the new places.
    for (const QModelIndex& held : persistentIndexList())
        changePersistentIndex(held, index(newPlace[held.row()], held.column()));
    emit layoutChanged({}, VerticalSortHint);
}

void GridModel::announceAllChanged()
{
    // An empty grid has no corner cells to form a range from.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

GridCell GridModel::cell(int row, int column) const
{
    if (!hasIndex(row, column))
        return {};
    if (m_source)
        return m_source(row, column);
    // A stored row may be shorter than the headings; its absent cells read as empty.
    return column < std::ssize(m_rows[row]) ? m_rows[row][column] : GridCell{};
}

void GridModel::changeCell(int row, int column, const std::function<void(GridCell&)>& change)
{
    if (m_source || !hasIndex(row, column))
        return;
    Row& cells = m_rows[row];
    // Grows a short row just far enough and never shrinks it: changing column 4 of a row with 2
    // cells makes it 5 long.
    cells.resize(qMax<qsizetype>(std::ssize(cells), column + 1));
    change(cells[column]);
    emit dataChanged(index(row, column), index(row, column));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_source ? m_virtualCount : static_cast<int>(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

Qt::Alignment GridModel::alignment(int column) const
{
    return m_alignments.value(column, Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Goes through multiData, so single and grouped requests give the same answers.
    QModelRoleData asked(role);
    multiData(index, asked);
    return asked.data();
}

// The view asks for all roles of a cell at once, so a virtual cell is made only once for each painting.
void GridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roles) const
{
    const GridCell shown = cell(index.row(), index.column());
    const auto brush = [](const QColor& colour) { return colour.isValid() ? QBrush(colour) : QVariant(); };
    for (QModelRoleData& asked : roles) {
        QVariant& value = asked.data();
        // Roles not handled below must come back empty, whatever the caller's value held before.
        value.clear();
        switch (asked.role()) {
        case Qt::DisplayRole:
        case Qt::EditRole: value = shown.text; break;
        case Qt::DecorationRole: value = shown.icon.isNull() ? QVariant() : shown.icon; break;
        case Qt::ForegroundRole: value = brush(shown.textColour); break;
        case Qt::BackgroundRole: value = brush(shown.background); break;
        case Qt::FontRole: value = shown.bold ? Theme::font(Theme::FontRole::Bold) : QVariant(); break;
        case Qt::TextAlignmentRole: value = static_cast<int>(alignment(index.column())); break;
        case Qt::CheckStateRole:
            // An unset state leaves the value empty, so the view draws no check box; false draws
            // an unticked one.
            if (shown.checked)
                value = static_cast<int>(*shown.checked ? Qt::Checked : Qt::Unchecked);
            break;
        default: break;
        }
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_headings.value(section);
    case Qt::TextAlignmentRole: return static_cast<int>(alignment(section));
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Whether a cell may be edited is decided when it is tapped, which spares making every virtual cell.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QString text = value.toString();
    // Unchanged text is refused, so textEntered is emitted only for a real change.
    if (role != Qt::EditRole || !index.isValid() || text == cell(index.row(), index.column()).text)
        return false;
    // Has no effect on a virtual cell, whose owner learns the new text from the signal below. For
    // a stored cell the change comes first, so receivers already read the new text.
    changeCell(index.row(), index.column(), [&text](GridCell& cell) { cell.text = text; });
    emit textEntered(index.row(), index.column(), text);
    return true;
}
