#pragma once

#include "measure/trilateration/TrilaterationPoint.h"
#include "ui/dialogs/CZVDialog.h"

#include <vector>

class CEditEx;
class CGridCtrl;

/// Places new points by their horizontal distances from the two known points of a baseline, on the side
/// chosen for each, and stores each with a note of how it was found. Modeless; its points stay for the next
/// opening, which offers to discard them.
class CTrilaterationDlg : public CZVDialog {
    Q_OBJECT

public:
    CTrilaterationDlg();

    /// Before each showing: offers to discard what the last use in this project left. What was left in
    /// another project is forgotten without asking: its known points and distances belong to that project.
    void Prepare();
    [[nodiscard]] const std::vector<TrilaterationPoint>& entries() const { return m_entries; }

protected:
    void OnOK() override;
    void OnExtra() override;
    void OnCancel() override;

private:
    [[nodiscard]] Pnt knownPoint(const QString& name) const;
    [[nodiscard]] QString NextPointName() const;
    [[nodiscard]] TrilaterationPoint* selected();
    [[nodiscard]] std::optional<Pnt> solve(const TrilaterationPoint& entry) const;
    void checkKnownPoint(QString& name);
    void forgetEntries();
    void OnAddPoint();
    void OnStorePoint();
    void OnToggleSolution();
    void enterDistance(bool first);
    void FillGrid();
    void DrawGraphics(bool clearOnly);

    QString m_firstName;
    QString m_secondName;
    /// The project file of the open project when the entries were made.
    QString m_project;
    std::vector<TrilaterationPoint> m_entries;
    int m_selected = -1;
    TrilaterationPoint::Side m_lastSide = TrilaterationPoint::Side::Right;
    CEditEx* m_firstField;
    CEditEx* m_secondField;
    CGridCtrl* m_grid;
};
