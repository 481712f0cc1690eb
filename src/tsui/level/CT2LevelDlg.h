#pragma once

#include "instrument/protocols/InstrumentState.h"
#include "instrument/ts/CLevelBubbleLogic.h"
#include "ui/dialogs/CZVDialog.h"

class BubbleView;
class CBtn;
class CStaticEx;
class Form;
class QBoxLayout;

/// The electronic level: the instrument's tilt as a live bubble, with the laser plummet and pointer, the
/// bubble's sensitivity and whether each measurement checks the level first. While it is open the instrument
/// is in its tilt mode; however the dialog closes, the instrument leaves that mode and gets its measure
/// program back.
class CT2LevelDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2LevelDlg();
    ~CT2LevelDlg() override;

    void dismiss() override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnOrientationChanged(bool landscape) override;

private:
    void tiltArrived();
    void showTilt();
    void UpdateControls();
    void writeSettings();
    void finish();

    CLevelBubbleLogic m_bubble;
    InstrumentSettings m_settings;
    bool m_savedContinuous = false;
    bool m_inTiltMode = false;
    bool m_hasSettings = true; ///< the instrument reads and writes the settings record

    bool m_checkLevel = false;
    bool m_laserPointer = false;
    bool m_plummet = false;
    int m_plummetLevel = 0; ///< as the instrument has it: 0 off, 1 to 3 a listed step, or a higher one
    int m_sensitivity = 30;

    QBoxLayout* m_body;
    Form* m_side; ///< the read-outs and settings beside the bubble
    BubbleView* m_view;
    CStaticEx* m_across = nullptr;
    CStaticEx* m_along = nullptr;
    CBtn* m_mirror = nullptr;
    QWidget* m_plummetChoice = nullptr;
};
