/*
 * Turns typed text into committed values and opens the input tools. Typing sets Qt's modified
 * flag; losing the focus, enterText and commitFocused lead to commit, which clears the flag, asks
 * acceptText and emits committed on success. Gestures and the tool button go through queueTools to
 * showTools, and a tool's answer comes back through ModeReturn. The unit and the button share a
 * strip at the right edge, which layOutTrailer keeps free of text.
 */
#include "ui/controls/CEditEx.h"

#include <QTimer>

#include "services/ProgramSettings.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/FieldTools.h"
#include "ui/controls/texts.h"
#include "ui/icons.h"
#include "ui/keypad/ShowKeypad.h"
#include "ui/pages/PageHost.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace {

// Room for text, in design units.
constexpr int kLeastTextWidth = 30;
constexpr int kPreferredTextWidth = 70;

bool hasToolButton(EditKind kind)
{
    return kind == EditKind::Direction || kind == EditKind::Distance || kind == EditKind::PointName ||
           kind == EditKind::Elevation;
}

ExtendedEdit toolGesture()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings ? settings->extendedEditEnable : ExtendedEdit::DoubleTap;
}

} // namespace

CEditEx::CEditEx(EditKind kind, QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    Init(kind);
}

void CEditEx::Init(EditKind kind)
{
    m_kind = kind;
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(kind == EditKind::Digits ? new QRegularExpressionValidator(digits, this) : nullptr);

    // Init may run again with another kind: an existing button is kept, and layOutTrailer hides it
    // where the new kind has none.
    if (hasToolButton(kind) && !m_toolButton) {
        m_toolButton = CBtn::iconOnly(Text::FieldTools, Icon::More, this);
        m_toolButton->setLook(CBtn::Look::Flat);
        // Otherwise a tap on the button would take the focus from the field and so commit
        // half-typed text.
        m_toolButton->setFocusPolicy(Qt::NoFocus);
        m_toolButton->setCursor(Qt::ArrowCursor);
        m_toolButton->setCommitsField(false);
        m_toolButton->onTap([this] {
            setFocus();
            queueTools();
        });
    }
    layOutTrailer();
}

void CEditEx::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    layOutTrailer();
}

void CEditEx::setUnit(const QString& unit)
{
    m_unit = unit;
    layOutTrailer();
}

namespace {

bool refusedByPress = false;

} // namespace

bool CEditEx::takePressRefusal()
{
    return std::exchange(refusedByPress, false);
}

bool CEditEx::commit()
{
    if (!isModified())
        return true;
    // Cleared before acceptText runs, so that losing the focus to its message cannot commit the
    // same text twice. A refused text therefore counts as unedited until the user types again.
    setModified(false);
    if (!acceptText())
        return false;
    emit committed();
    return true;
}

bool CEditEx::enterText(const QString& text)
{
    setText(text);
    // setText resets the modified flag and does not emit textEdited, so both are made up for here;
    // otherwise commit would return at once.
    setModified(true);
    emit textEdited(this->text());
    return commit();
}

void CEditEx::ModeReturn(const QString& text, std::optional<double> value)
{
    setFocus();
    // An exact value that acceptToolValue takes is announced directly; enterText would hand on the
    // rounded text instead.
    if (value && !text.isEmpty() && acceptToolValue(*value))
        emit committed();
    else if (!text.isEmpty())
        enterText(text);
}

bool CEditEx::commitFocused()
{
    QWidget* focused = PageHost::focusedWidget();
    if (!focused)
        return true;
    // Asked before the casts below, because a cell's editor is itself a CEditEx or a combo box,
    // and the grid must also close it.
    if (CGridCtrl* grid = CGridCtrl::containing(*focused)) {
        grid->commitEditor();
        return true;
    }
    // A combo box holds the focus for its line edit. One that is not editable has none, so there
    // is nothing to commit.
    if (const auto* combo = qobject_cast<QComboBox*>(focused))
        focused = combo->lineEdit();
    auto* field = qobject_cast<CEditEx*>(focused);
    return !field || field->commit();
}

void CEditEx::focusOutEvent(QFocusEvent* event)
{
    // The base class emits editingFinished, and a slot may delete this field; self is then null
    // and no member is touched.
    const QPointer self = this;
    QLineEdit::focusOutEvent(event);
    // A field that is being covered or cancelled has not been left by the user.
    const bool left =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    // The reason is tested after commit, so text left by keyboard is still taken or refused, but
    // does not set the flag: no press is waiting.
    if (self && left && PageHost::isReachable(*this) && !commit() &&
        event->reason() == Qt::MouseFocusReason) {
        refusedByPress = true;
        QTimer::singleShot(0, [] { refusedByPress = false; });
    }
}

void CEditEx::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Menu || event->keyCombination() == (Qt::AltModifier | Qt::Key_Down))
        queueTools();
    else
        QLineEdit::keyPressEvent(event);
}

void CEditEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (toolGesture() == ExtendedEdit::DoubleTap && !isReadOnly())
        queueTools();
    else
        QLineEdit::mouseDoubleClickEvent(event);
}

void CEditEx::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (toolGesture() == ExtendedEdit::SingleTap && !isReadOnly())
        queueTools();
}

void CEditEx::queueTools()
{
    // A list closes its cell editor, this field, as soon as a page covers it: let the mouse event end first.
    QMetaObject::invokeMethod(this, &CEditEx::showTools, Qt::QueuedConnection);
}

void CEditEx::showTools()
{
    if (!PageHost::isReachable(*this))
        return;
    if (CGridCtrl* grid = CGridCtrl::containing(*this))
        ShowKeypad(*grid);
    else
        showFieldTools(*this);
}

int CEditEx::toolButtonWidth() const
{
    return m_toolButton && hasToolButton(m_kind) && !isReadOnly() ? Theme::touchSize() : 0;
}

void CEditEx::layOutTrailer()
{
    const int buttonWidth = toolButtonWidth();
    if (m_toolButton) {
        m_toolButton->setVisible(buttonWidth > 0);
        m_toolButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    }
    const int unitWidth = m_unit.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_unit) + Theme::gap();
    // With a button 40 wide, a gap of 4 and a unit of 20 + 4, the margin is 36 + 24 = 60. Without
    // a button, qMax turns 0 - 4 into 0.
    const QMargins margins(0, 0, qMax(0, buttonWidth - Theme::gap()) + unitWidth, 0);
    // setTextMargins asks for a new layout, which may resize the field and lead back here, so an
    // equal margin is left alone.
    if (margins != textMargins())
        setTextMargins(margins);
}

QSize CEditEx::sizeHint() const
{
    return {CHiDpi::ScaleX(kPreferredTextWidth) + textMargins().right(), Theme::touchSize()};
}

QSize CEditEx::minimumSizeHint() const
{
    return {CHiDpi::ScaleX(kLeastTextWidth) + textMargins().right(), Theme::touchSize()};
}

void CEditEx::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    layOutTrailer();
}

void CEditEx::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_unit.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(isEnabled() ? Theme::kMuted : Theme::kDisabled);
    // The unit stands left of the button, or two gaps from the edge where there is none.
    const int inset = qMax(toolButtonWidth(), 2 * Theme::gap());
    painter.drawText(rect().adjusted(0, 0, -inset, 0), Qt::AlignRight | Qt::AlignVCenter, m_unit);
}
