#include "model/dialogs/store/CodeField.h"

#include "ui/theme/Theme.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

constexpr int kVisibleEntries = 4;

} // namespace

CodeField::CodeField(QWidget& page) : m_list(new QListWidget(&page))
{
    // The field keeps the focus while an entry is tapped.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->hide();
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        takeCurrentEntry();
        m_list->hide();
        commit();
    });
}

void CodeField::setCodes(const QStringList& codes)
{
    m_list->clear();
    for (const QString& code : codes)
        (new QListWidgetItem(code, m_list))->setSizeHint({0, Theme::touchSize()});
}

bool CodeField::moveInList(const QKeyEvent& key)
{
    if (!m_list->isVisible() || (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down))
        return false;
    const int step = key.key() == Qt::Key_Up ? -1 : 1;
    m_list->setCurrentRow(std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1));
    takeCurrentEntry();
    return true;
}

void CodeField::keyPressEvent(QKeyEvent* event)
{
    CEditEx::keyPressEvent(event);
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        m_list->hide();
    else if (!event->text().isEmpty() && event->text().front().isPrint() && !isReadOnly())
        complete();
}

void CodeField::focusOutEvent(QFocusEvent* event)
{
    m_list->hide();
    CEditEx::focusOutEvent(event);
}

void CodeField::hideEvent(QHideEvent* event)
{
    if (m_list)
        m_list->hide();
    CEditEx::hideEvent(event);
}

void CodeField::complete()
{
    const auto typed = static_cast<int>(text().size());
    const QList<QListWidgetItem*> matches = m_list->findItems(text(), Qt::MatchStartsWith);
    if (matches.isEmpty() || cursorPosition() != typed)
        return m_list->hide();

    m_list->setCurrentItem(matches.first());
    showList();
    m_list->scrollToItem(matches.first(), QAbstractItemView::PositionAtTop);
    takeCurrentEntry();
    setSelection(typed, static_cast<int>(text().size()) - typed);
}

void CodeField::showList()
{
    const int entries = std::min(m_list->count(), kVisibleEntries);
    m_list->setGeometry({mapTo(m_list->parentWidget(), QPoint(0, height())),
                         QSize(width(), entries * Theme::touchSize() + 2 * m_list->frameWidth())});
    m_list->show();
    m_list->raise();
}

void CodeField::takeCurrentEntry()
{
    setText(m_list->currentItem()->text());
    setModified(true);
}
