#pragma once

#include "roads/AlignmentTY.h"
#include "roads/sections/Zone.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CGridCtrl;

/// Which of a zone's lists of rows is edited: they make its slope, width or cut and fill slopes change along
/// the road.
enum class ZoneRows { Slopes, Widths, CutFill };

/// Adds, changes and deletes the rows of one of a zone's lists, in the cells of a grid. Each row holds over
/// the zone's own values between its stations. The rows are changed in place; the zone editor's Cancel puts
/// them back.
class CZoneRowsDlg : public CZVDialog {
    Q_OBJECT

public:
    CZoneRowsDlg(Zone& zone, ZoneRows rows, const AlignmentTY* alignment);

    [[nodiscard]] CGridCtrl& grid() const { return *m_grid; }

private:
    [[nodiscard]] std::size_t count() const;
    [[nodiscard]] StationRange& range(std::size_t row);
    void FillGrid();
    void fillSlopeRow(int row);
    void fillWidthRow(int row);
    void fillCutFillRow(int row);
    void OnGridEndEdit(int row, int column, const QString& text);
    void editSlope(ZoneSlope& slope, int column, const QString& text);
    void addRow();
    void deleteRow();
    void deleteAll();

    Zone& m_zone;
    ZoneRows m_rows;
    const AlignmentTY* m_alignment;
    std::optional<std::size_t> m_selected;
    CGridCtrl* m_grid;
    CBtn* m_delete;
};
