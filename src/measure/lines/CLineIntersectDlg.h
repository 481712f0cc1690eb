#pragma once

#include "measure/lines/CLineToolDlg.h"

/// Two-line intersection: two points on each of two lines, and the point where the lines meet, at the mean
/// of their elevations there.
class CLineIntersectDlg : public CLineToolDlg {
    Q_OBJECT

public:
    CLineIntersectDlg();

protected:
    [[nodiscard]] std::optional<Pnt> computePoint() const override;
    [[nodiscard]] QStringList rowNotes() const override;
};
