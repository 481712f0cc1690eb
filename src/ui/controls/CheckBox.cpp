/*
 * Draws check boxes and radio buttons with a wrapped caption beside the mark, and sizes them to
 * fit. The three size methods go through wrappedSize, and paintEvent uses the same text flags and
 * left edge, so the measured caption matches the drawn one.
 */
#include "ui/controls/CheckBox.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <type_traits>

namespace {

constexpr int kTextFlags = int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextWordWrap;

int markSize(const QWidget& button)
{
    return button.style()->pixelMetric(QStyle::PM_IndicatorWidth);
}

int textLeft(const QWidget& button)
{
    // One gap lies left of the mark and two between mark and caption: a mark of 20 with gaps of 4
    // puts the text at 32.
    return markSize(button) + 3 * Theme::gap();
}

QSize wrappedSize(const QAbstractButton& button, int textWidth)
{
    // The height of 0 is no limit, as the bounding rectangle grows with the wrapped lines. The
    // width can arrive negative from heightForWidth when the row is narrower than the mark, hence
    // the floor of 1.
    const QRect room(0, 0, qMax(1, textWidth), 0);
    const QSize text = button.fontMetrics().boundingRect(room, kTextFlags, button.text()).size();
    return {qMax(Theme::touchSize(), textLeft(button) + text.width() + Theme::gap()),
            qMax(Theme::touchSize(), text.height())};
}

} // namespace

template <class Button>
WrappingButton<Button>::WrappingButton(const Caption& caption, QWidget* parent)
    : Button(caption.text(), parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    this->setSizePolicy(policy);
    this->setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

template <class Button>
QSize WrappingButton<Button>::sizeHint() const
{
    // With practically unlimited width, the caption breaks only at its own line breaks.
    return wrappedSize(*this, QWIDGETSIZE_MAX);
}

template <class Button>
QSize WrappingButton<Button>::minimumSizeHint() const
{
    // A text width of 1 breaks after every word, so the result is as wide as the longest word
    // needs.
    return {wrappedSize(*this, 1).width(), Theme::touchSize()};
}

template <class Button>
int WrappingButton<Button>::heightForWidth(int width) const
{
    return wrappedSize(*this, width - textLeft(*this)).height();
}

template <class Button>
void WrappingButton<Button>::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const int side = markSize(*this);
    option.rect = QRect(Theme::gap(), (this->height() - side) / 2, side, side);

    // The halo is painted before the mark, which would otherwise be covered.
    if (this->hasFocus() || this->isDown()) {
        const int halo = Theme::gap();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kAccentTint.darker(108));
        painter.drawRoundedRect(option.rect.adjusted(-halo, -halo, halo, halo), halo, halo);
    }
    constexpr auto mark =
        std::is_same_v<Button, QCheckBox> ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton;
    this->style()->drawPrimitive(mark, &option, &painter, this);

    painter.setPen(this->isEnabled() ? Theme::kInk : Theme::kDisabled);
    painter.drawText(this->rect().adjusted(textLeft(*this), 0, 0, 0), kTextFlags, this->text());
}

template <class Button>
bool WrappingButton<Button>::hitButton(const QPoint& position) const
{
    return this->rect().contains(position);
}

// The member templates are defined in this source file, so both button types must be instantiated
// here for other sources to link.
template class WrappingButton<QCheckBox>;
template class WrappingButton<QRadioButton>;
