/*
 * Draws a grid of touch keys and turns a press and its release into a keyTapped signal that
 * carries the key's index. Keys are stored in cell units, and CellRect works out their pixels from
 * the current widget size for painting, hit testing and the owner's own controls, so no geometry
 * is cached. The shift and alternate flags pick the layer from which a key's text and code are
 * read, so the same index can mean something else after a layer change.
 */
#include "ui/keypad/CKeypadControl.h"

#include "services/ProgramSettings.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCellGap = 2; // pixels
constexpr int kCornerRadius = 3;
constexpr QColor kLatched{0x50, 0x50, 0x50};

QColor toColour(BgrColour colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

} // namespace

// The same text and code fill all three layers, so a key such as Shift keeps its code while it is
// on and can be tapped off again.
KeyFace::KeyFace(const QString& text, int code) : text{text, text, text}, code{code, code, code} {}

KeyFace::KeyFace(std::array<QString, 3> texts, std::array<int, 3> codes) : text(std::move(texts)), code(codes)
{
}

CKeypadControl::CKeypadControl(QWidget* parent) : QWidget(parent)
{
    // There may be no settings object, in which case the built-in colours apply. The colours are
    // read once, so a later change of the settings does not reach an existing control.
    const ProgramSettings* settings = ProgramSettings::find();
    m_keyColour = toColour(settings ? settings->keyPadBackGroundColor : ProgramSettings::kKeyPadBackground);
    m_textColour = toColour(settings ? settings->keyPadTextColor : ProgramSettings::kKeyPadText);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CKeypadControl::SetGrid(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    update();
    emit cellsMoved();
}

void CKeypadControl::AddKey(const KeypadKey& key)
{
    m_keys.push_back(key);
    update();
}

void CKeypadControl::ClearKeys()
{
    m_keys.clear();
    // The pressed index refers to the old keys. Were it kept, the next release would report a key
    // of the new set that was never pressed.
    setPressed(kNoKey);
}

int CKeypadControl::layer() const
{
    return m_alternate ? 2 : (m_shift ? 1 : 0);
}

QString CKeypadControl::GetKeyText(int index) const
{
    return index >= 0 && index < keyCount() ? m_keys[index].face.text[layer()] : QString();
}

int CKeypadControl::GetKeyCode(int index) const
{
    return index >= 0 && index < keyCount() ? m_keys[index].face.code[layer()] : 0;
}

QRect CKeypadControl::keyRect(int index) const
{
    const KeypadKey& key = m_keys.at(index);
    return CellRect(key.col, key.row, key.colSpan, key.rowSpan);
}

QRect CKeypadControl::CellRect(int col, int row, int colSpan, int rowSpan) const
{
    if (m_columns < 1 || m_rows < 1 || col < 0 || row < 0 || colSpan < 1 || rowSpan < 1)
        return {};
    // One gap more than the number of columns is taken off, which leaves a margin at the sides.
    // With a width of 300 and 10 columns, a key is (300 - 22) / 10 = 27 wide and the pitch 29; the
    // 10 pixels left over centre the grid at x = 5, so column 3 starts at 92.
    const int pitchX = (width() - kCellGap * (m_columns + 1)) / m_columns + kCellGap;
    const int pitchY = (height() - kCellGap * m_rows) / m_rows + kCellGap;
    if (pitchX <= kCellGap || pitchY <= kCellGap)
        return {};
    return {(width() - pitchX * m_columns) / 2 + pitchX * col,
            (height() - pitchY * m_rows) / 2 + pitchY * row, pitchX * colSpan - kCellGap,
            pitchY * rowSpan - kCellGap};
}

void CKeypadControl::SetShiftState(bool on)
{
    m_shift = on;
    update();
}

void CKeypadControl::SetAltState(bool on)
{
    m_alternate = on;
    update();
}

void CKeypadControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from erasing the widget first, so the whole area has to be
    // filled here.
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < keyCount(); ++index) {
        if (GetKeyCode(index) != kFillerCode && !keyRect(index).isEmpty())
            paintKey(painter, index);
    }
}

void CKeypadControl::paintKey(QPainter& painter, int index) const
{
    const KeypadKey& key = m_keys[index];
    const int code = GetKeyCode(index);
    const bool latched = (code == kShiftCode && m_shift) || (code == kAlternateCode && m_alternate);
    QColor fill = key.colour.isValid() ? key.colour : m_keyColour;
    QColor ink = key.colour.isValid() ? Theme::kSurface : m_textColour;
    // The pressed look wins over the latched one, so Shift also shows a touch while it is on.
    if (index == m_pressed) {
        fill = m_textColour;
        ink = Qt::black;
    } else if (latched) {
        fill = kLatched;
        ink = Theme::kSurface;
    }

    const QRect area = keyRect(index).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, CHiDpi::ScaleX(kCornerRadius), CHiDpi::ScaleY(kCornerRadius));

    // A word on a narrow key shrinks to fit.
    const QString text = GetKeyText(index);
    QFont keyFont = font();
    keyFont.setPixelSize(CHiDpi::ScaleY2(key.face.fontSize));
    const int room = area.width() - Theme::gap();
    // A text 120 wide in a room of 90 takes a 20 pixel font down to 15. The lower bound keeps the
    // size valid when there is hardly any room.
    if (const int needed = QFontMetrics(keyFont).horizontalAdvance(text); needed > room)
        keyFont.setPixelSize(qMax(1, keyFont.pixelSize() * room / needed));
    painter.setFont(keyFont);
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignCenter, text);
}

void CKeypadControl::resizeEvent(QResizeEvent*)
{
    emit cellsMoved();
}

int CKeypadControl::keyAt(QPoint position) const
{
    for (int index = 0; index < keyCount(); ++index) {
        if (keyRect(index).contains(position))
            return index;
    }
    return kNoKey;
}

void CKeypadControl::setPressed(int index)
{
    m_pressed = index;
    update();
}

void CKeypadControl::mousePressEvent(QMouseEvent* event)
{
    setPressed(keyAt(event->position().toPoint()));
}

void CKeypadControl::mouseMoveEvent(QMouseEvent* event)
{
    const int under = keyAt(event->position().toPoint());
    // Sliding into a gap or off the grid keeps the press; only reaching another key drops it, and
    // sliding back does not restore it.
    if (m_pressed != kNoKey && under != kNoKey && under != m_pressed)
        setPressed(kNoKey);
}

void CKeypadControl::mouseReleaseEvent(QMouseEvent*)
{
    const int index = m_pressed;
    if (index == kNoKey)
        return;
    // The press is cleared and the layer switched before the signal goes out, so a listener
    // already sees the new state.
    setPressed(kNoKey);
    if (GetKeyCode(index) == kShiftCode)
        SetShiftState(!m_shift);
    else if (GetKeyCode(index) == kAlternateCode)
        SetAltState(!m_alternate);
    emit keyTapped(index);
}
