#pragma once

#include "ui/dialogs/CZVDialog.h"

class CEditEx;

/// The two project points that span the vertical plane onto which the vertical plane mode projects its
/// sights. They are kept in the job record; the line between them is drawn while the dialog is open. Ends
/// with DialogResult::Other when the user wants to pick one on the map: `pickTarget` says which.
class CPlanarProjDlg : public CZVDialog {
    Q_OBJECT

public:
    CPlanarProjDlg();

    /// 0 or 1: the plane point that a map pick fills.
    [[nodiscard]] int pickTarget() const { return m_pickTarget; }
    /// Puts the project point of that name into the plane point; a name the project does not hold clears it.
    static void setPlanePoint(int which, const QString& name);
    /// Whether both plane points are set and are different points.
    [[nodiscard]] static bool planeIsSet();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void refresh();
    void drawPlane() const;

    QString m_names[2];
    CEditEx* m_fields[2] = {};
    int m_pickTarget = 0;
};
