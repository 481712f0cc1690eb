#pragma once

#include "measure/lines/CLineToolDlg.h"

class CBtn;
class Form;

/// Line distance offset: two measured points of a line and typed offsets along it, across it and up; each
/// has a sign button, and a typed negative value turns that sign round once more.
class CLineDistOffsetDlg : public CLineToolDlg {
    Q_OBJECT

public:
    CLineDistOffsetDlg();

protected:
    [[nodiscard]] std::optional<Pnt> computePoint() const override;
    [[nodiscard]] QStringList rowNotes() const override;
    void resetOwnValues() override;

private:
    void refreshOwnControls();

    Form* m_form = nullptr;
    double m_along = 0;
    double m_across = 0;
    double m_height = 0;
    double m_alongSign = 1;
    double m_acrossSign = 1;
    double m_heightSign = 1;
    CBtn* m_alongButton = nullptr;
    CBtn* m_acrossButton = nullptr;
    CBtn* m_heightButton = nullptr;
};
