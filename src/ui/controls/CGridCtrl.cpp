/*
 * Shows and edits a table whose cells live in a GridModel. The setters change the model, while a
 * mouse tap or the Space key ends in tapCell, where operateCell toggles, edits or offers choices
 * before cellTapped is emitted. Model changes and viewport resizes ask for one queued
 * ExpandColumnsToFit, which also does the scrolling put off while the list was hidden. The
 * selected row last reported is remembered, so that a selection whose number shifts is reported
 * again. In virtual mode sorting is left to the owner.
 */
#include "ui/controls/CGridCtrl.h"

#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/icons.h"
#include "ui/menus/CMenuPopup.h"
#include "ui/theme/IconLoader.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int kRowHeight = 21;
constexpr int kHeadingHeight = 20;
constexpr int kArrowExtent = 7;
// Caps the rows measured for a column's width, so a long list is not read to its end; a wider text
// further down does not count.
constexpr int kRowsMeasured = 40;

int compareTexts(const QString& a, const QString& b)
{
    bool aIsNumber = false;
    bool bIsNumber = false;
    const double aValue = a.toDouble(&aIsNumber);
    const double bValue = b.toDouble(&bIsNumber);
    aIsNumber = aIsNumber && qIsFinite(aValue);
    bIsNumber = bIsNumber && qIsFinite(bValue);
    // The difference of two tests gives -1, 0 or 1: 1.5 against 1.2 gives 1 - 0 = 1, where a
    // subtraction cast to int would give 0.
    if (aIsNumber && bIsNumber)
        return (aValue > bValue) - (aValue < bValue);
    // Numbers go before other texts: 10 before 9a.
    if (aIsNumber != bIsNumber)
        return aIsNumber ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridModel& model) : QStyledItemDelegate(&model), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        // Rows are selected whole, so no single cell is to show a focus frame or a hover.
        plain.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);

        if (cellAt(index).choices.isEmpty())
            return;
        const int side = CHiDpi::ScaleX(kArrowExtent);
        const QRect arrow(option.rect.right() - side - Theme::gap(), option.rect.center().y() - side / 2,
                          side, side);
        drawIcon(*painter, arrow, Icon::DropDown,
                 option.state.testFlag(QStyle::State_Selected) ? Theme::kSurface : Theme::kMuted);
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int arrow = cellAt(index).choices.isEmpty() ? 0 : CHiDpi::ScaleX(kArrowExtent);
        return QStyledItemDelegate::sizeHint(option, index) + QSize(arrow, 0);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // operateCell opens an editor for editable cells; one that has choices as well gets a
        // combo box, in which other text can be typed too. The base class moves the text in and
        // out through the editor's user property.
        const QStringList choices = cellAt(index).choices;
        if (choices.isEmpty())
            return new CEditEx(EditKind::Plain, parent);
        auto* combo = new CComboEx(parent);
        combo->addItems(choices);
        combo->setEditable(true);
        return combo;
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    [[nodiscard]] GridCell cellAt(const QModelIndex& index) const
    {
        return m_model.cell(index.row(), index.column());
    }

    GridModel& m_model;
};

} // namespace

CGridCtrl::CGridCtrl(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(*m_model));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Editing starts from operateCell, which calls edit itself.
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(CHiDpi::ScaleY(kRowHeight));
    QHeaderView* headings = horizontalHeader();
    headings->setFixedHeight(CHiDpi::ScaleY(kHeadingHeight));
    headings->setHighlightSections(false);
    headings->setSectionsClickable(false);
    headings->setResizeContentsPrecision(kRowsMeasured);
    QFont headingFont = Theme::font(Theme::FontRole::Small);
    headingFont.setBold(true);
    headings->setFont(headingFont);
    // A tap on a heading sorts; it must not select the column.
    disconnect(headings, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(headings, &QHeaderView::sectionEntered, this, nullptr);

    connect(headings, &QHeaderView::sectionClicked, this, &CGridCtrl::tapHeading);
    connect(this, &QTableView::clicked, this, &CGridCtrl::tapCell);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit cellDoubleTapped(index.row(), index.column()); });
    connect(m_model, &GridModel::textEntered, this, &CGridCtrl::cellEdited);
    connect(m_model, &GridModel::modelReset, this, &CGridCtrl::scheduleFit);
    connect(m_model, &GridModel::rowsInserted, this, &CGridCtrl::scheduleFit);
    connect(m_model, &GridModel::dataChanged, this, &CGridCtrl::scheduleFit);
    // The selection follows its row, so its number may change with nobody tapping.
    connect(m_model, &GridModel::rowsInserted, this, &CGridCtrl::reportMovedSelection);
    connect(m_model, &GridModel::rowsRemoved, this, &CGridCtrl::reportMovedSelection);
    connect(m_model, &GridModel::layoutChanged, this, &CGridCtrl::reportMovedSelection);
    // A reset clears the selection without a selectionChanged. setModel connected the selection
    // model before this, so the selection is already empty when the row is compared.
    connect(m_model, &GridModel::modelReset, this, &CGridCtrl::reportMovedSelection);
    setColumns({Caption{}});
}

CGridCtrl* CGridCtrl::containing(QWidget& widget)
{
    for (QWidget* ancestor = &widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* grid = qobject_cast<CGridCtrl*>(ancestor))
            return grid;
    }
    return nullptr;
}

void CGridCtrl::setColumns(const QList<Caption>& headings)
{
    QStringList texts;
    for (const Caption& heading : headings)
        texts << heading.text();
    m_model->setHeadings(texts);
    horizontalHeader()->setVisible(!std::ranges::all_of(headings, &Caption::isEmpty));
}

void CGridCtrl::alignRight(std::initializer_list<int> columns)
{
    for (const int column : columns)
        m_model->setAlignment(column, Qt::AlignRight);
}

void CGridCtrl::SetColumnWidth(int column, int designUnits)
{
    m_fixedWidths[column] = CHiDpi::ScaleX(designUnits);
    scheduleFit();
}

void CGridCtrl::setPlaceholder(const Caption& text)
{
    m_placeholder = text.text();
    viewport()->update();
}

void CGridCtrl::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? MultiSelection : SingleSelection);
}

int CGridCtrl::GetRowCount() const
{
    return m_model->rowCount();
}

int CGridCtrl::GetColumnCount() const
{
    return m_model->columnCount();
}

void CGridCtrl::SetRowCount(int count)
{
    m_model->resizeRows(count);
}

int CGridCtrl::InsertRow(const QStringList& texts, const QVariant& data, int position)
{
    // At least one cell, because the row's data is kept in the first, even for a row without
    // texts.
    GridModel::Row cells(qMax<qsizetype>(1, texts.size()));
    for (qsizetype column = 0; column < texts.size(); ++column)
        cells[column].text = texts[column];
    cells.front().data = data;
    // In a list of 3 rows, -1 and 7 both give 3, the end; 1 stays 1.
    const int row = position < 0 ? GetRowCount() : qMin(position, GetRowCount());
    m_model->addRow(row, std::move(cells));
    return row;
}

void CGridCtrl::DeleteRow(int row)
{
    m_model->dropRow(row);
}

void CGridCtrl::DeleteNonFixedRows()
{
    // Done first, so that a selection is reported as gone while the rows still exist, and their
    // removal finds no change to report.
    selectionModel()->clear();
    m_model->resizeRows(0);
}

void CGridCtrl::setVirtualRows(int count, GridModel::CellSource source)
{
    // Read before the move below empties source. An empty source turns virtual mode off.
    m_virtual = static_cast<bool>(source);
    m_model->setVirtualRows(count, std::move(source));
}

void CGridCtrl::Refresh()
{
    m_model->announceAllChanged();
}

GridCell CGridCtrl::cell(int row, int column) const
{
    return m_model->cell(row, column);
}

void CGridCtrl::SetItem(int row, int column, const GridCell& cell)
{
    m_model->changeCell(row, column, [&](GridCell& stored) { stored = cell; });
}

void CGridCtrl::SetItemText(int row, int column, const QString& text)
{
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.text = text; });
}

QString CGridCtrl::GetItemText(int row, int column) const
{
    return cell(row, column).text;
}

QVariant CGridCtrl::GetItemData(int row, int column) const
{
    return cell(row, column).data;
}

void CGridCtrl::SetItemImage(int row, int column, IconId icon)
{
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.icon = loadIcon(icon, Theme::kAccent); });
}

void CGridCtrl::SetItemBkColour(int row, int column, const QColor& colour)
{
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.background = colour; });
}

void CGridCtrl::SetItemFgColour(int row, int column, const QColor& colour)
{
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.textColour = colour; });
}

void CGridCtrl::SetCheck(int row, int column, bool checked)
{
    // Giving checked a value makes operateCell treat the cell as a check cell, ahead of editing
    // and choices. checkToggled is not emitted from here.
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.checked = checked; });
}

bool CGridCtrl::GetCheck(int row, int column) const
{
    return cell(row, column).checked.value_or(false);
}

void CGridCtrl::setCellEditable(int row, int column, bool editable)
{
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.editable = editable; });
}

void CGridCtrl::setCellChoices(int row, int column, const QStringList& choices)
{
    m_model->changeCell(row, column, [&](GridCell& cell) { cell.choices = choices; });
}

bool CGridCtrl::IsCellEditable(int row, int column) const
{
    return cell(row, column).editable;
}

void CGridCtrl::enterText(int row, int column, const QString& text)
{
    // The base delegate makes the same call when an editor commits, so both take one route through
    // the model.
    m_model->setData(m_model->index(row, column), text, Qt::EditRole);
}

void CGridCtrl::commitEditor()
{
    if (const QPointer<QWidget> editor = indexWidget(currentIndex())) {
        commitData(editor);
        // commitData runs slots that may delete the editor or move to another cell, so it is
        // closed only if it still belongs to the current one.
        if (editor && editor == indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int CGridCtrl::selectedRow() const
{
    int first = kNoRow;
    // Ranges come in no fixed order: 5 to 6 followed by 2 gives 5, then 2. kNoRow is tested apart
    // because qMin would keep -1.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        first = first == kNoRow ? range.top() : qMin(first, range.top());
    return first;
}

QList<int> CGridCtrl::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    // Ranges may cover a row more than once, and unique drops only neighbouring duplicates, so
    // sorting comes first.
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CGridCtrl::setSelectedRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return selectionModel()->clear();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EnsureVisible(row);
}

void CGridCtrl::EnsureVisible(int row)
{
    // Aims at the column on the left edge, so that the list does not scroll sideways. columnAt
    // gives -1 where there is no column, hence qMax.
    if (isVisible())
        scrollTo(m_model->index(row, qMax(0, columnAt(0))));
    else
        m_rowToShow = row;
}

int CGridCtrl::findRow(const QVariant& data) const
{
    for (int row = 0; row < GetRowCount(); ++row) {
        if (GetItemData(row) == data)
            return row;
    }
    return kNoRow;
}

void CGridCtrl::SortItems(int column, Qt::SortOrder order, const TextCompare& compare)
{
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicator(column, order);
    if (m_virtual)
        return;

    QStringList texts;
    for (int row = 0; row < GetRowCount(); ++row)
        texts << GetItemText(row, column);
    std::vector<int> rows(texts.size());
    // Row numbers are sorted, not rows: texts b, c, a end as 2, 0, 1, the old rows in their new
    // order.
    std::iota(rows.begin(), rows.end(), 0);
    const TextCompare ordering = compare ? compare : compareTexts;
    // Descending order swaps the arguments, so equal texts still compare as equal and keep their
    // order. Reversing the finished list would turn them round.
    std::ranges::stable_sort(rows, [&](int a, int b) {
        return (order == Qt::AscendingOrder ? ordering(texts[a], texts[b]) : ordering(texts[b], texts[a])) <
               0;
    });
    m_model->reorder(rows);
}

void CGridCtrl::setHeaderSort(bool enabled)
{
    horizontalHeader()->setSectionsClickable(enabled);
    horizontalHeader()->setSortIndicatorShown(enabled);
    horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
}

void CGridCtrl::tapHeading(int column)
{
    // A first tap on a column sorts ascending, a second descending, a third ascending again. A
    // sort made from code counts as well.
    const bool reverse = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    SortItems(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
    emit sortRequested(column, m_sortOrder);
}

void CGridCtrl::tapCell(const QModelIndex& index)
{
    // Copied out, because slots run by operateCell may change the model and leave index stale.
    const int row = index.row();
    const int column = index.column();
    operateCell(row, column);
    emit cellTapped(row, column);
}

void CGridCtrl::operateCell(int row, int column)
{
    // A copy, so checked still holds the old state after SetCheck, and choices outlives changes
    // made while the menu is open.
    const GridCell tapped = cell(row, column);
    if (tapped.checked) {
        SetCheck(row, column, !*tapped.checked);
        viewport()->update();
        emit checkToggled(row, column, !*tapped.checked);
    } else if (tapped.editable) {
        edit(m_model->index(row, column));
    } else if (!tapped.choices.isEmpty()) {
        CMenuPopup menu;
        // Lines are added in the order of choices, because the result of Show is used as an index
        // into them.
        for (const QString& choice : tapped.choices)
            menu.addLine(choice, choice == tapped.text ? Icon::Ok : IconId{});
        const QPoint place = viewport()->mapTo(window(), visualRect(m_model->index(row, column)).center());
        if (const int chosen = menu.Show(place); chosen != CMenuPopup::kDismissed)
            enterText(row, column, tapped.choices[chosen]);
    }
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || !currentIndex().isValid())
        return QTableView::keyPressEvent(event);

    // Space stands for a tap: on the current cell, or else on the row's first cell that can be operated.
    const int row = currentIndex().row();
    const auto operable = [&](int column) {
        const GridCell candidate = cell(row, column);
        return candidate.checked || candidate.editable || !candidate.choices.isEmpty();
    };
    int column = currentIndex().column();
    // Stops at once if the current cell can be operated. From column 3 with a check cell in 1, it
    // passes 0 and takes 1; with none in the row, column stays 3.
    for (int other = 0; other < GetColumnCount() && !operable(column); ++other)
        column = operable(other) ? other : column;
    const QModelIndex index = m_model->index(row, column);
    // A mouse press selects before its tap arrives; here the selection is made by hand, toggling
    // where a tap would.
    const bool toggles = selectionMode() == MultiSelection;
    selectionModel()->setCurrentIndex(
        index, (toggles ? QItemSelectionModel::Toggle : QItemSelectionModel::ClearAndSelect) |
                   QItemSelectionModel::Rows);
    tapCell(index);
}

void CGridCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // Emitted even if the first row stays the same, as when row 5 joins a selected row 2, so that
    // listeners can read selectedRows again.
    reportSelectedRow();
}

QItemSelectionModel::SelectionFlags CGridCtrl::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const
{
    const bool shiftTap = event && event->type() == QEvent::MouseButtonPress &&
                          static_cast<const QMouseEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
    // MultiSelection toggles the tapped row and ignores Shift, so the range is asked for here.
    // event may be null, and its type is tested before the cast.
    if (selectionMode() == MultiSelection && shiftTap)
        return QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows;
    return QTableView::selectionCommand(index, event);
}

void CGridCtrl::reportSelectedRow()
{
    // Stored before the signal, so that if a slot moves rows they are compared with the current
    // number.
    m_reportedRow = selectedRow();
    emit selectedRowChanged(m_reportedRow);
}

void CGridCtrl::reportMovedSelection()
{
    // With row 3 selected, a row inserted at 0 makes it 4, which is reported; a row appended at
    // the end changes nothing.
    if (selectedRow() != m_reportedRow)
        reportSelectedRow();
}

QSize CGridCtrl::sizeHint() const
{
    return {CHiDpi::ScaleX(120), CHiDpi::ScaleY(kHeadingHeight + 3 * kRowHeight)};
}

QSize CGridCtrl::minimumSizeHint() const
{
    return {CHiDpi::ScaleX(60), CHiDpi::ScaleY(kHeadingHeight + kRowHeight + 1)};
}

void CGridCtrl::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (GetRowCount() == 0 && !m_placeholder.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(Theme::kMuted);
        painter.drawText(viewport()->rect(), int(Qt::AlignCenter) | Qt::TextWordWrap, m_placeholder);
    }
}

bool CGridCtrl::viewportEvent(QEvent* event)
{
    const bool handled = QTableView::viewportEvent(event);
    // Show counts too, because a fit that comes while the list is hidden sets no widths.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        scheduleFit();
    return handled;
}

void CGridCtrl::scheduleFit()
{
    // Filling in 500 rows asks 500 times but queues one fit, which runs once control is back in
    // the event loop.
    if (!std::exchange(m_fitPending, true))
        QMetaObject::invokeMethod(this, &CGridCtrl::ExpandColumnsToFit, Qt::QueuedConnection);
}

int CGridCtrl::contentWidth(int column) const
{
    const int heading = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sectionSizeHint(column);
    const int widest = qMax(qMax(heading, Theme::touchSize()), sizeHintForColumn(column) + Theme::gap());
    // One long text must not push every other column out of sight.
    return qMin(widest, viewport()->width() * 2 / 3);
}

void CGridCtrl::ExpandColumnsToFit()
{
    // Cleared before the widths change, so that a resize they cause can queue another fit.
    m_fitPending = false;
    if (!isVisible())
        return;
    if (m_rowToShow != kNoRow)
        EnsureVisible(std::exchange(m_rowToShow, kNoRow));

    QMap<int, int> flexible;
    int spare = viewport()->width();
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        const int width = m_fixedWidths.contains(column) ? m_fixedWidths[column] : contentWidth(column);
        spare -= width;
        if (m_fixedWidths.contains(column))
            setColumnWidth(column, width);
        else
            flexible.insert(column, width);
    }

    // Contents wider than the viewport leave nothing to share; the columns keep their widths and
    // the list scrolls sideways.
    spare = qMax(0, spare);
    int total = std::accumulate(flexible.begin(), flexible.end(), 0);
    for (const auto& [column, width] : flexible.asKeyValueRange()) {
        // Dividing what is left of spare by what is left of total loses no pixel to rounding.
        // Widths 50, 30 and 20 with 101 to spare get 101 * 50 / 100 = 50, 51 * 30 / 50 = 30 and 21
        // * 20 / 20 = 21.
        const int share = total > 0 ? spare * width / total : 0;
        setColumnWidth(column, width + share);
        spare -= share;
        total -= width;
    }
}
