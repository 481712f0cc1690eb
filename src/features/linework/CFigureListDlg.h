#pragma once

#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CFigures;
class CGridCtrl;

/// Lists the project's figures to choose one, and ends, reopens, closes, deletes and starts figures and edits
/// their GIS attributes. Those changes take effect at once, whatever the dialog ends with.
class CFigureListDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CFigureListDlg(CFigures& figures);

    /// False lists only the open figures.
    void setShowAll(bool showAll) { m_showAll = showAll; }
    /// After OK: the figure of the selected row, or 0 when no row was selected.
    [[nodiscard]] int chosenFigure() const { return m_chosen; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    /// GIS Attributes.
    void OnExtra() override;

private:
    void FillList(bool select);
    [[nodiscard]] int selectedFigure() const;
    [[nodiscard]] int figureToPreselect() const;
    void toggleOpenOnly();
    void endOrReopen();
    void newFigure();
    void closeFigure();
    void deleteFigure();
    /// Line mode is left when `number` was the figure being extended.
    void leaveLineModeFor(int number);

    CFigures& m_figures;
    bool m_showAll = true;
    int m_chosen = 0;
    CGridCtrl* m_grid;
    CBtn* m_openOnly;
};
