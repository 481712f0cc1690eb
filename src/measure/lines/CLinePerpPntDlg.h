#pragma once

#include "measure/lines/CLineToolDlg.h"

class CEditEx;

/// Perpendicular point: two measured points of a line and a third point, measured, named or picked on the
/// map; the point is the foot of the perpendicular from the third onto the line. Ends with
/// DialogResult::Other when the user wants to pick the third point.
class CLinePerpPntDlg : public CLineToolDlg {
    Q_OBJECT

public:
    CLinePerpPntDlg();

    /// Only a shot with angles and distance fills a row; it then moves on to the next row.
    void OnShot(const Shot* shot, bool reset) override;
    /// The point to project from the project, by name; a name it does not hold clears it.
    void setProjectPoint(const QString& name);

protected:
    [[nodiscard]] std::optional<Pnt> computePoint() const override;
    [[nodiscard]] QStringList rowNotes() const override;
    [[nodiscard]] bool isComplete(int row) const override;
    [[nodiscard]] bool advancesOnRefresh() const override { return false; }
    void resetOwnValues() override;

private:
    static constexpr int kPointRow = 2;

    /// The field shows the name of the third point, and nothing for a measured one.
    void showPointName();

    QString m_pointName;
    CEditEx* m_pointField = nullptr;
};
