#pragma once

#include "roads/AlignmentTY.h"
#include "roads/sections/Zone.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CGridCtrl;

/// Which of a zone's lists of rows is edited: they make its slope, width or cut and fill slopes change along
/// the road.
enum class ZoneRows { Slopes, Widths, CutFill };

/// Adds, changes and deletes the rows of one of a zone's lists. Each row holds over the zone's own values
/// between its stations. The rows are changed in place; the zone editor's Cancel puts them back.
class CZoneRowsDlg : public CZVDialog {
    Q_OBJECT

public:
    CZoneRowsDlg(Zone& zone, ZoneRows rows, const AlignmentTY* alignment);

private:
    [[nodiscard]] std::size_t count() const;
    [[nodiscard]] StationRange& range(std::size_t row);
    /// The row's two values: its start and end slope or width, or its cut and fill slope.
    [[nodiscard]] std::pair<double, double> values(std::size_t row) const;
    void FillGrid();
    void showSelected();
    void apply(QWidget* field);
    void addRow();
    void deleteRow();
    void deleteAll();

    Zone& m_zone;
    ZoneRows m_rows;
    const AlignmentTY* m_alignment;
    std::optional<std::size_t> m_selected;
    // The selected row as the form shows it.
    QString m_start;
    QString m_end;
    double m_first = kUndefined;
    double m_second = kUndefined;
    ZoneVertType m_type = ZoneVertType::Slope;
    CGridCtrl* m_grid;
    CBtn* m_delete;
    QWidget* m_startField;
    QWidget* m_endField;
    QWidget* m_firstField;
    QWidget* m_secondField;
    QWidget* m_typeField = nullptr;
};
