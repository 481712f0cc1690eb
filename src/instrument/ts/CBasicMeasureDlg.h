#pragma once

#include "instrument/ts/TsTypes.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CEditEx;
class CStaticEx;
class T2;

/// The instrument as a plain theodolite: live angles and distances, the plate angle and the laser pointer.
/// Nothing is stored.
class CBasicMeasureDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CBasicMeasureDlg(T2& driver);

    /// The driver sends readings for as long as the dialog is up.
    DialogResult DoModal() override;
    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    /// The second button measures, the middle one opens the target manager.
    void OnCancel() override;
    void OnExtra() override;

private:
    void showShot(const LiveShot& shot);
    void refreshButtons();
    void SetPlateAngle();
    void ToggleLaserPointer();

    T2& m_driver;
    std::array<CStaticEx*, 2> m_angles{};
    std::array<CStaticEx*, 3> m_distances{}; ///< horizontal, vertical, slope
    CEditEx* m_plateAngle;
    CBtn* m_laser;
};
