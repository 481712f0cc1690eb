/*
 * Keeps all panes in one box layout and only turns its direction when the box is resized or shown,
 * so panes are neither rebuilt nor moved to another parent.
 */
#include "ui/controls/AdaptiveBox.h"

#include "ui/theme/Theme.h"

#include <QBoxLayout>
#include <QEvent>

AdaptiveBox::AdaptiveBox(QWidget* parent)
    : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins({});
    m_layout->setSpacing(Theme::gap());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AdaptiveBox::addPane(QWidget* pane, int stretch)
{
    m_layout->addWidget(pane, stretch);
}

bool AdaptiveBox::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        const auto direction = Theme::isLandscape(*this) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (direction != m_layout->direction())
            m_layout->setDirection(direction);
    }
    // Passed on in every case, since turning the layout does not replace the normal handling.
    return QWidget::event(event);
}
