#pragma once

#include "measure/lines/CLineToolDlg.h"

/// Line angle offset: two measured points of a line and the direction alone to a point of it that takes no
/// prism; the point is where the sight meets the line.
class CLineAngOffsetDlg : public CLineToolDlg {
    Q_OBJECT

public:
    CLineAngOffsetDlg();

    /// How the strip measures the current row: the direction by angles alone, the line's points with their
    /// distances.
    [[nodiscard]] ShotKind nextShotKind() const;

protected:
    [[nodiscard]] std::optional<Pnt> computePoint() const override;
    [[nodiscard]] QStringList rowNotes() const override;
    [[nodiscard]] bool isComplete(int row) const override;
    [[nodiscard]] bool reducesRow(int row) const override { return row != kDirectionRow; }

private:
    static constexpr int kDirectionRow = 2;
};
