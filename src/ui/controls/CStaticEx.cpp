/*
 * Shows plain-text labels that can also be cut short with an ellipsis or broken inside long words.
 * With neither mode on, sizing and painting stay with QLabel. Otherwise paintEvent draws the text
 * itself, and elision wins there if both modes are set. The height asked of a layout and the
 * wrapped painting use the same line breaking, so the two agree.
 */
#include "ui/controls/CStaticEx.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

/// Breaks the text of `layout` into lines of `width` and returns their height.
int breakLines(QTextLayout& layout, int width, Qt::Alignment alignment)
{
    // Only the horizontal part belongs to the lines; paintEvent handles the vertical part when it
    // places the whole layout.
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

QString withLineSeparators(QString text)
{
    // QTextLayout starts a new line at a line separator, not at a newline character.
    return text.remove(u'\r').replace(u'\n', QChar::LineSeparator);
}

} // namespace

CStaticEx::CStaticEx(const Caption& text, Theme::FontRole role, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text.text());
    if (role != Theme::FontRole::Normal)
        setFont(Theme::font(role));
}

void CStaticEx::SetTextColor(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    // The call before sets the colour for all groups, so the disabled colour has to follow it.
    colours.setColor(QPalette::Disabled, QPalette::WindowText, Theme::kDisabled);
    setPalette(colours);
}

QColor CStaticEx::textColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void CStaticEx::SetFontSize(int pixels)
{
    QFont changed = font();
    // Qt refuses pixel sizes below 1: -12 gives 12, and 0 gives 1.
    changed.setPixelSize(qMax(1, qAbs(pixels)));
    setFont(changed);
}

void CStaticEx::SetBold(bool bold)
{
    QFont changed = font();
    changed.setBold(bold);
    setFont(changed);
}

QSize CStaticEx::GetTextExtent(const QString& text) const
{
    const QString measured = text.isEmpty() ? this->text() : text;
    return measured.isEmpty() ? QSize(0, 0) : fontMetrics().size(0, measured);
}

void CStaticEx::setElided(Qt::TextElideMode mode)
{
    m_elide = mode;
    // The minimum size depends on the mode, so the layout must ask for it again.
    updateGeometry();
}

void CStaticEx::wrapAnywhere()
{
    m_wrapsAnywhere = true;
    // Word wrap also gives the label a height-for-width size policy, without which layouts would
    // not call heightForWidth.
    setWordWrap(true);
}

QSize CStaticEx::minimumSizeHint() const
{
    if (isElided() || m_wrapsAnywhere)
        return {Theme::touchSize(), fontMetrics().height()};
    return QLabel::minimumSizeHint();
}

int CStaticEx::heightForWidth(int width) const
{
    if (!m_wrapsAnywhere)
        return QLabel::heightForWidth(width);
    // With margins of 4 on every side, a width of 200 wraps the text at 192 and adds 8 to its
    // height.
    const QMargins margins = contentsMargins();
    QTextLayout layout(withLineSeparators(text()), font());
    return breakLines(layout, width - margins.left() - margins.right(), alignment()) + margins.top() +
           margins.bottom();
}

void CStaticEx::paintEvent(QPaintEvent* event)
{
    if (!isElided() && !m_wrapsAnywhere)
        return QLabel::paintEvent(event);

    QPainter painter(this);
    const QRect area = contentsRect();
    if (isElided()) {
        painter.drawText(area, static_cast<int>(alignment()),
                         fontMetrics().elidedText(text(), m_elide, area.width()));
        return;
    }
    QTextLayout layout(withLineSeparators(text()), font());
    // breakLines must run before draw, as it also creates the lines. Centred text 40 high in an
    // area of 60 starts 10 down; text taller than the area starts at its top.
    const int spare = qMax(0, area.height() - breakLines(layout, area.width(), alignment()));
    layout.draw(&painter, area.topLeft() + QPoint(0, alignment().testFlag(Qt::AlignVCenter) ? spare / 2 : 0));
}
