#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

/// One cell of a CGridCtrl.
struct GridCell {
    QString text;
    QIcon icon;
    QVariant data;               ///< the owner's; not shown
    std::optional<bool> checked; ///< makes it a check cell
    QStringList choices;         ///< makes it a list cell
    bool editable = false;       ///< makes it an edit cell, or a list cell that also takes typed text
    bool bold = false;
    QColor textColour;
    QColor background;
};

/// The cells behind a CGridCtrl: either stored, or asked of the owner as they come into view.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Row = std::vector<GridCell>;
    using CellSource = std::function<GridCell(int row, int column)>;

    using QAbstractTableModel::QAbstractTableModel;

    void setHeadings(const QStringList& headings);
    void setAlignment(int column, Qt::Alignment alignment);
    void setVirtualRows(int count, CellSource source);
    void resizeRows(int count);
    void addRow(int position, Row row);
    void dropRow(int row);
    /// Puts the stored rows into `order`, which lists their present numbers.
    void reorder(const std::vector<int>& order);
    void announceAllChanged();

    /// An empty cell when there is no such cell.
    [[nodiscard]] GridCell cell(int row, int column) const;
    /// Does nothing when there is no such stored cell.
    void changeCell(int row, int column, const std::function<void(GridCell&)>& change);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roles) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void textEntered(int row, int column, const QString& text);

private:
    [[nodiscard]] Qt::Alignment alignment(int column) const;

    QStringList m_headings;
    QHash<int, Qt::Alignment> m_alignments;
    std::vector<Row> m_rows;
    CellSource m_source;
    int m_virtualCount = 0;
};
