#pragma once

#include "ui/Caption.h"

#include <QStringList>

#include <functional>
#include <vector>

class AlignmentTY;
class CGridCtrl;
class CgPointsTY;
struct CgPoint;

/// One column of a list of points.
struct PointColumn {
    Caption title;
    std::function<QString(const CgPoint&)> text;
    /// What the column sorts by, when that is not its text.
    std::function<double(const CgPoint&)> number;
    bool sortable = true;
};

/// Name, the coordinates in the project's order, code, description, note, time stamp, role and use in
/// surfaces; with an alignment also station, offset and the design elevation above the point.
[[nodiscard]] std::vector<PointColumn> GetPointColumns(const AlignmentTY* alignment);
/// Name, code and coordinates; with `geodetic` also the geodetic position and its deviations.
[[nodiscard]] std::vector<PointColumn> pointChoiceColumns(bool geodetic);

/// Feeds a grid with points, however many: only the cells in view are formatted. A tap on a heading sorts by
/// that column, stably. Names sort as text, 10 before 9, ignoring case while ids may hold letters.
class PointGridSource {
public:
    /// The grid must outlive this object.
    explicit PointGridSource(CGridCtrl& grid);
    Q_DISABLE_COPY_MOVE(PointGridSource)

    /// Lists the named points of the project, in name order or, when not `sorted`, as given.
    void InitGrid(std::vector<PointColumn> columns, QStringList names, bool sorted = true);
    /// After points were added, changed or deleted: the sort order stays, the selection goes.
    void setPoints(QStringList names);

    /// Names rather than rows, since rows close up as points are deleted. From the top down.
    [[nodiscard]] QStringList selectedNames() const;
    /// Selects exactly these and scrolls to the first.
    void select(const QStringList& names);
    /// The name of the point in that row; empty for a row that does not exist.
    [[nodiscard]] QString nameAt(int row) const { return m_rows.value(row); }

private:
    void SortByColumn(int column, Qt::SortOrder order);
    void showRows();

    CGridCtrl& m_grid;
    std::vector<PointColumn> m_columns;
    QStringList m_names; ///< As given.
    QStringList m_rows;
    std::optional<int> m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
