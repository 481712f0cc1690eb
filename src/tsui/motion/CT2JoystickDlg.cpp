/*
 * Turns the instrument from a cross of buttons, or from the arrow keys, at three speeds in four
 * directions. Both routes end in Move, which commands the driver and records the direction and
 * speed that the next key press and stop() rely on. Closing, dismissing or destroying the dialog
 * halts a movement that it started.
 */
#include "tsui/motion/CT2JoystickDlg.h"

#include "instrument/ts/T2.h"
#include "tsui/motion/icons.h"
#include "tsui/motion/texts.h"
#include "ui/controls/CBtn.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace {

// Also sizes the grid, 2 * 3 + 1 = 7 rows and columns, and the icon arrays. kSpeedColours and the
// icons need one entry for each speed.
constexpr int kTopSpeed = 3;
constexpr int kCentre = kTopSpeed; ///< the grid's middle row and column

const QColor kStopColour(255, 0, 0);
const QColor kSpeedColours[] = {{102, 102, 255}, {64, 64, 255}, {0, 0, 255}};

struct Arm {
    JoystickDirection direction;
    // The cell's offset from the centre for each unit of speed; rows grow downwards, so Up is -1.
    int rowStep;
    int columnStep;
    TextId name;
    std::array<IconId, kTopSpeed> icons; ///< by speed
};

constexpr Arm kArms[] = {
    {JoystickDirection::Up,
     -1,
     0,
     Text::JoystickUp,
     {Icon::JoystickUp, Icon::JoystickUpFaster, Icon::JoystickUpFastest}},
    {JoystickDirection::Down,
     1,
     0,
     Text::JoystickDown,
     {Icon::JoystickDown, Icon::JoystickDownFaster, Icon::JoystickDownFastest}},
    {JoystickDirection::Left,
     0,
     -1,
     Text::JoystickLeft,
     {Icon::JoystickLeft, Icon::JoystickLeftFaster, Icon::JoystickLeftFastest}},
    {JoystickDirection::Right,
     0,
     1,
     Text::JoystickRight,
     {Icon::JoystickRight, Icon::JoystickRightFaster, Icon::JoystickRightFastest}},
};

// Only press uses this, for the two horizontal directions.
JoystickDirection opposite(JoystickDirection direction)
{
    switch (direction) {
    case JoystickDirection::Left: return JoystickDirection::Right;
    case JoystickDirection::Right: return JoystickDirection::Left;
    case JoystickDirection::Up: return JoystickDirection::Down;
    case JoystickDirection::Down: return JoystickDirection::Up;
    case JoystickDirection::None: break;
    }
    return JoystickDirection::None;
}

JoystickDirection directionOfKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return JoystickDirection::Left;
    case Qt::Key_Up: return JoystickDirection::Up;
    case Qt::Key_Right: return JoystickDirection::Right;
    case Qt::Key_Down: return JoystickDirection::Down;
    // None tells the key handler that the key is not an arrow, so that it can be passed on.
    default: return JoystickDirection::None;
    }
}

} // namespace

CT2JoystickDlg::CT2JoystickDlg() : CZVDialog(Text::JoystickTitle, "joystick.htm")
{
    useCloseButtonOnly();
    auto* pad = new QWidget;
    auto* grid = new QGridLayout(pad);
    grid->setSpacing(2);
    m_stop = CBtn::iconOnly(Text::JoystickStop, Icon::JoystickStop);
    m_stop->SetColor(kStopColour);
    // Stop is always sent: the instrument may be turning whatever this dialog last asked of it.
    m_stop->onTap([this] { Move(JoystickDirection::None, 0); });
    grid->addWidget(m_stop, kCentre, kCentre);
    for (const Arm& arm : kArms) {
        for (int speed = 1; speed <= kTopSpeed; ++speed) {
            // The first arg fills the lowest marker with the direction's name and the second fills
            // the next with the speed.
            const QString name = CLoadStr(Text::JoystickMove).arg(CLoadStr(arm.name)).arg(speed);
            CBtn* button = CBtn::iconOnly(name, arm.icons.at(static_cast<size_t>(speed - 1)));
            button->SetColor(kSpeedColours[speed - 1]);
            // Direction and speed are captured by value, because the loop variables are gone when
            // the button is tapped.
            button->onTap([this, direction = arm.direction, speed] { press(direction, speed); });
            // Faster buttons lie further out: Left at speed 2 is row 3, column 3 - 2 = 1, and Up
            // at speed 3 is row 0, column 3.
            grid->addWidget(button, kCentre + arm.rowStep * speed, kCentre + arm.columnStep * speed);
            m_buttons[{arm.direction, speed}] = button;
        }
    }
    appendContent(pad);
}

CT2JoystickDlg::~CT2JoystickDlg()
{
    stop();
}

void CT2JoystickDlg::Move(JoystickDirection direction, int speed)
{
    // Speeds outside 0 to 3 are brought into range, and 0 drops the direction, so a stop is always
    // None with speed 0.
    speed = std::clamp(speed, 0, kTopSpeed);
    // Without a driver nothing is sent, but the state below is still recorded.
    if (T2* driver = T2::find())
        driver->MoveJoystick(speed == 0 ? JoystickDirection::None : direction, speed);
    m_direction = speed == 0 ? JoystickDirection::None : direction;
    m_speed = speed;
}

void CT2JoystickDlg::press(JoystickDirection direction, int speed)
{
    // The instrument's horizontal motor takes the turn the other way first, as it always has.
    if (direction == JoystickDirection::Left || direction == JoystickDirection::Right)
        Move(opposite(direction), speed);
    Move(direction, speed);
}

void CT2JoystickDlg::stop()
{
    // After a stop the speed is 0, so OnCancel followed by the destructor sends the command only
    // once.
    if (m_speed != 0)
        Move(JoystickDirection::None, 0);
}

bool CT2JoystickDlg::PreTranslateMessage(QKeyEvent& key)
{
    if (key.type() != QEvent::KeyPress)
        return CZVDialog::PreTranslateMessage(key);
    const JoystickDirection direction = directionOfKey(key.key());
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (direction == JoystickDirection::None && !enter)
        return CZVDialog::PreTranslateMessage(key);

    // Enter stops, and so does an arrow other than the current one: while moving left, the first
    // press of Right halts and the second starts to the right at speed 1.
    if (enter || (m_speed != 0 && direction != m_direction)) {
        m_stop->setFocus();
        Move(JoystickDirection::None, 0);
        return true;
    }
    // Repeated presses of the same arrow step through 1, 2, 3 and back to 1, as 3 % 3 + 1 = 1.
    const int speed = m_speed == 0 ? 1 : m_speed % kTopSpeed + 1;
    // The lookup always finds a button: the direction is one of the four arms here and the speed
    // is 1 to 3. The focus shows which speed is active.
    m_buttons.at({direction, speed})->setFocus();
    Move(direction, speed);
    return true;
}

void CT2JoystickDlg::OnCancel()
{
    // The movement ends before the base class closes the dialog, as it does in dismiss.
    stop();
    CZVDialog::OnCancel();
}

void CT2JoystickDlg::dismiss()
{
    stop();
    CZVDialog::dismiss();
}
