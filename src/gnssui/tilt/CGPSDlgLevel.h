#pragma once

#include "gnss/profiles/structProfileG2.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CBtn;
class COptionTree;
class COptionTreeItem;
class COptionTreeItemStatic;
class G2;
class G2LevelCtrl;

/// The receiver's electronic bubble, live, with the calibrations of its tilt and magnetic sensors, and a
/// settings page for the profile's tilt settings: the bubble, tilt compensation and rejection, and the
/// magnetic declination, computed from the magnetic model or keyed in.
class CGPSDlgLevel : public CZVDialog {
    Q_OBJECT

public:
    explicit CGPSDlgLevel(G2& manager);

    DialogResult ShowModal();
    /// The dialog for an active receiver whose tilt sensor is there; false, and nothing shown, otherwise.
    static bool OpenForActiveSensor();

protected:
    void OnInitDialog() override;
    /// From the settings: applies and saves them, and back to the bubble. From the bubble: ends.
    void OnCancel() override;

private:
    enum class Page { Display, Settings };
    void showPage(Page page);
    void buildSettings();
    void updateEnabling();
    void applySettings();
    void calibrate(bool compass);
    void onTimer();
    [[nodiscard]] bool canCalibrate() const;
    [[nodiscard]] QString declinationHere() const;

    G2& m_manager;
    Page page = Page::Display;
    structProfileG2::ElectronicBubbleBlock m_settings;
    QTimer m_timer;

    G2LevelCtrl* m_level;
    CBtn* m_settingsButton;
    CBtn* m_calibrateTilt;
    CBtn* m_calibrateCompass;
    COptionTree* m_tree;
    COptionTreeItem* m_bubble = nullptr;
    COptionTreeItem* m_compensated = nullptr;
    COptionTreeItem* m_reject = nullptr;
    COptionTreeItem* m_rejectValue = nullptr;
    COptionTreeItem* m_declination = nullptr;
    COptionTreeItem* m_declinationValue = nullptr;
    COptionTreeItemStatic* m_declinationHere = nullptr;
};
