/*
 * Dims the page's whole area and centres a card on it, which derived pages fill through the card's
 * layout. The page places the card itself, again on each resize, show or layout request, so an
 * override of cardGeometry takes effect without further calls.
 */
#include "ui/pages/CardPage.h"

#include "ui/theme/Theme.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kCardWidth = 230;
constexpr int kCardPadding = 10;
constexpr QColor kDimming{0x11, 0x1b, 0x27, 0x78};

} // namespace

CardPage::CardPage() : m_card(new QFrame(this)), m_layout(new QVBoxLayout(m_card))
{
    m_card->setObjectName(QStringLiteral("card"));
    const int padding = CHiDpi::ScaleX(kCardPadding);
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(2 * Theme::gap());
    // Otherwise the layout would impose its minimum size on the card, against the size that
    // cardGeometry chose.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
}

QRect CardPage::cardGeometry() const
{
    // In a narrow window this leaves two gaps free on either side.
    const int cardWidth = qMin(CHiDpi::ScaleX(kCardWidth), width() - 4 * Theme::gap());
    const int wanted = qMax(m_card->heightForWidth(cardWidth), m_card->minimumSizeHint().height());
    QRect geometry(0, 0, cardWidth, qMin(wanted, height()));
    geometry.moveCenter(rect().center());
    return geometry;
}

bool CardPage::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest)
        m_card->setGeometry(cardGeometry());
    return Page::event(event);
}

void CardPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), kDimming);
}
