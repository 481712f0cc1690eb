#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/dialogs/CZVDialog.h"

#include <optional>

class CStaticEx;

/// The two tape lengths that lay out a point: from known points A and B, C lies where the tape from A at
/// the distance A-C meets the tape from B at B-C. Shows them with A-B as a check, and draws the triangle on
/// the map. Stores nothing. It lasts for the run and is modeless.
class CTapeDlg : public CZVDialog {
    Q_OBJECT

public:
    CTapeDlg();

    /// Shows the dialog with its distances worked out afresh.
    void Show();

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateDistances();
    void DrawTape(bool clearOnly);

    QString m_names[3];
    std::optional<Pnt> m_points[3];
    CStaticEx* m_ab;
    CStaticEx* m_ac;
    CStaticEx* m_bc;
};
