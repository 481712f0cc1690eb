#pragma once

#include "instrument/ts/TsTypes.h"
#include "ui/dialogs/CZVDialog.h"

#include <map>

class CBtn;

/// Turns a motorised instrument by hand: four directions at three speeds, on buttons and on the arrow keys;
/// Enter stops. However the dialog closes, the motors stop first.
class CT2JoystickDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2JoystickDlg();
    ~CT2JoystickDlg() override;

    bool PreTranslateMessage(QKeyEvent& key) override;
    void dismiss() override;

protected:
    void OnCancel() override;

private:
    /// The one call that commands the instrument. Speed 0 stops.
    void Move(JoystickDirection direction, int speed);
    void press(JoystickDirection direction, int speed);
    void stop();

    JoystickDirection m_direction = JoystickDirection::None;
    int m_speed = 0;
    std::map<std::pair<JoystickDirection, int>, CBtn*> m_buttons;
    CBtn* m_stop;
};
