#pragma once

#include "platform/base/IconId.h"
#include "ui/Caption.h"
#include "ui/controls/GridModel.h"

#include <QTableView>

/// The program's list and table. Rows count from 0 and the heading is not a row. Whole rows are selected, one
/// at a time unless setMultiSelect is on: then a tap adds or removes a row, and a tap with Shift held adds
/// the rows from the one tapped before. Columns size themselves to their contents and fill the width.
/// Calls that name a cell that does not exist do nothing.
class CGridCtrl : public QTableView {
    Q_OBJECT

public:
    static constexpr int kNoRow = -1;

    /// Negative when `a` sorts before `b`.
    using TextCompare = std::function<int(const QString& a, const QString& b)>;

    explicit CGridCtrl(QWidget* parent = nullptr);

    /// The list that `widget` is or is part of, or null.
    [[nodiscard]] static CGridCtrl* containing(QWidget& widget);

    /// Sets the number of columns and their headings. With only empty headings none are shown.
    void setColumns(const QList<Caption>& headings);
    /// For columns of numbers.
    void alignRight(std::initializer_list<int> columns);
    /// Fixes a column's width, in design units.
    void SetColumnWidth(int column, int designUnits);
    /// What an empty list says.
    void setPlaceholder(const Caption& text);
    void setMultiSelect(bool multi);

    [[nodiscard]] int GetRowCount() const;
    [[nodiscard]] int GetColumnCount() const;
    void SetRowCount(int count);
    /// Inserts before `position`, or appends. `data` becomes the row's item data. Returns the row.
    int InsertRow(const QStringList& texts, const QVariant& data = {}, int position = kNoRow);
    void DeleteRow(int row);
    void DeleteNonFixedRows();
    /// Virtual mode, for long lists: `source` is asked for the cells in view. Call again when the count
    /// changes, and Refresh when only the contents did.
    void setVirtualRows(int count, GridModel::CellSource source);
    void Refresh();

    [[nodiscard]] GridCell cell(int row, int column) const;
    void SetItem(int row, int column, const GridCell& cell);
    void SetItemText(int row, int column, const QString& text);
    [[nodiscard]] QString GetItemText(int row, int column) const;
    [[nodiscard]] QVariant GetItemData(int row, int column = 0) const;
    /// An empty id removes the picture.
    void SetItemImage(int row, int column, IconId icon);
    void SetItemBkColour(int row, int column, const QColor& colour);
    void SetItemFgColour(int row, int column, const QColor& colour);
    /// Makes the cell a check cell in this state.
    void SetCheck(int row, int column, bool checked);
    [[nodiscard]] bool GetCheck(int row, int column) const;
    void setCellEditable(int row, int column, bool editable = true);
    void setCellChoices(int row, int column, const QStringList& choices);
    [[nodiscard]] bool IsCellEditable(int row, int column) const;
    /// Replaces a cell's text as if the user had typed it.
    void enterText(int row, int column, const QString& text);
    /// Takes the text of the cell being edited, if any.
    void commitEditor();

    /// The first selected row, or kNoRow.
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] QList<int> selectedRows() const;
    /// Selects the row and scrolls to it; a row that does not exist clears the selection.
    void setSelectedRow(int row);
    void EnsureVisible(int row);
    /// The first row whose item data equals `data`, or kNoRow.
    [[nodiscard]] int findRow(const QVariant& data) const;

    /// Sorts stored rows, stably; without `compare`, numbers by value and other texts ignoring case.
    void SortItems(int column, Qt::SortOrder order = Qt::AscendingOrder, const TextCompare& compare = {});
    /// Lets a tap on a heading sort by it, and a second tap reverse that. In virtual mode the owner sorts,
    /// on sortRequested.
    void setHeaderSort(bool enabled);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// A check cell has toggled by the time this arrives.
    void cellTapped(int row, int column);
    void cellDoubleTapped(int row, int column);
    /// By the user or from code, and when rows inserted, removed or sorted give the selection another number.
    void selectedRowChanged(int row);
    void checkToggled(int row, int column, bool checked);
    void cellEdited(int row, int column, const QString& text);
    void sortRequested(int column, Qt::SortOrder order);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    [[nodiscard]] QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void tapCell(const QModelIndex& index);
    void operateCell(int row, int column);
    void tapHeading(int column);
    void scheduleFit();
    void reportSelectedRow();
    void reportMovedSelection();
    [[nodiscard]] int contentWidth(int column) const;
    void ExpandColumnsToFit();

    GridModel* m_model;
    QHash<int, int> m_fixedWidths;
    QString m_placeholder;
    bool m_virtual = false;
    bool m_fitPending = false;
    int m_rowToShow = kNoRow;
    int m_reportedRow = kNoRow;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
