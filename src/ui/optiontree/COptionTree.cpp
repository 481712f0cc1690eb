/*
 * Lays out a scrolling sheet of label and value rows and ties their editors to variables. The add
 * functions and InsertItem() pass through adopt(), which places the row, filters the events of its
 * controls and lines up the column. Bound editors and those that watch() listens to both report
 * through m_bindings, whose changed signal is relayed to the row and then the tree. Keys caught by
 * eventFilter() go through handleKey() to moveFocus(), which steps through the list from items().
 */
#include "ui/optiontree/COptionTree.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// In design units.
constexpr int kLeastLabelWidth = 41;
constexpr int kLeastValueWidth = 70;
constexpr int kRowSpacing = 2;

constexpr double kLargestLabelShare = 0.5;
/// A change of size climbs one widget with each round of layout requests.
constexpr int kDeepestLayout = 8;

void collect(const QList<COptionTreeItem*>& items, QList<COptionTreeItem*>& all)
{
    for (COptionTreeItem* item : items) {
        all << item;
        collect(item->childItems(), all);
    }
}

QList<COptionTreeItem*> withDescendants(const QList<COptionTreeItem*>& items)
{
    QList<COptionTreeItem*> all;
    collect(items, all);
    return all;
}

} // namespace

COptionTree::COptionTree(QWidget* parent) : QScrollArea(parent)
{
    auto* body = new QWidget;
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins({});
    m_list->setSpacing(CHiDpi::ScaleY(kRowSpacing));
    // The stretch stays last and pushes the rows to the top; adopt() inserts ahead of it. With two
    // rows count() is 3, so a third goes in at index 2.
    m_list->addStretch(1);
    setWidget(body);
    body->setAutoFillBackground(false);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);

    connect(&m_bindings, &FieldBindings::changed, this, [this](QWidget* field) {
        if (Item* item = itemOf(field)) {
            emit item->changed();
            emit itemChanged(item);
        }
    });
}

void COptionTree::adopt(Item& item, Item* parent, const Caption& label)
{
    item.setLabel(label);
    if (parent) {
        parent->addChild(item);
    } else {
        m_list->insertWidget(m_list->count() - 1, &item);
        m_topItems << &item;
    }
    for (QWidget* part : {item.m_editor, item.m_divider, static_cast<QWidget*>(item.m_foldButton)}) {
        if (part)
            part->installEventFilter(this);
    }
    connect(&item, &Item::tapped, this, [this, &item] { emit itemTapped(&item); });
    // A hidden tree skips this; viewportEvent() sizes the column when it is shown.
    if (isVisible())
        AutoSizeColumn();
}

// A bound row reports through its binding; an unbound one needs its editor listened to.
void COptionTree::watch(Item& item)
{
    QWidget* editor = item.m_editor;
    const auto announce = [this, editor] { m_bindings.announceChange(editor); };
    if (auto* field = qobject_cast<CEditEx*>(editor))
        connect(field, &CEditEx::committed, this, announce);
    else if (auto* combo = qobject_cast<CComboEx*>(editor))
        connect(combo, &CComboEx::chosen, this, announce);
    else if (auto* box = qobject_cast<QCheckBox*>(editor))
        connect(box, &QCheckBox::clicked, this, announce);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        connect(text, &QPlainTextEdit::textChanged, this, announce);
}

COptionTreeItem* COptionTree::addCategory(const Caption& label, Item* parent)
{
    return InsertItem<Item>(parent, label);
}

COptionTreeItemStatic* COptionTree::addStatic(Item* parent, const Caption& label, const QString& text)
{
    return InsertItem<COptionTreeItemStatic>(parent, label, text);
}

COptionTreeItemButton* COptionTree::addButton(Item* parent, const Caption& label, const Caption& text,
                                              std::function<void()> action)
{
    auto* item = InsertItem<COptionTreeItemButton>(parent, label, text);
    if (action)
        item->onTap(std::move(action));
    return item;
}

COptionTreeItemEdit* COptionTree::addText(Item* parent, const Caption& label, QString& text, EditKind kind)
{
    // Made here and not through InsertItem(), whose watch() would add a second report to that of
    // the binding. The same holds for the other bound rows.
    auto* item = new COptionTreeItemEdit(kind);
    adopt(*item, parent, label);
    m_bindings.bindText(&item->field(), text);
    return item;
}

COptionTreeItemValue* COptionTree::addValue(Item* parent, const Caption& label, Quantity quantity,
                                            double& value)
{
    auto* item = new COptionTreeItemValue(quantity);
    adopt(*item, parent, label);
    m_bindings.bindValue(&item->field(), value);
    return item;
}

COptionTreeItemValue* COptionTree::addInteger(Item* parent, const Caption& label, int& value, int minimum,
                                              int maximum)
{
    auto* item = new COptionTreeItemValue(Quantity::Integer);
    adopt(*item, parent, label);
    m_bindings.bindInteger(item->field().setRange(minimum, maximum), value);
    return item;
}

COptionTreeItemCheckBox* COptionTree::addCheck(Item* parent, const Caption& label, bool& checked)
{
    auto* item = new COptionTreeItemCheckBox;
    adopt(*item, parent, label);
    m_bindings.bindCheck(&item->box(), checked);
    return item;
}

// The item leaves the lists at once but lives until the event loop carries out deleteLater(), so a
// handler of its own signals can still return into it. Its children are child widgets and are
// destroyed with it.
void COptionTree::DeleteItem(Item* item)
{
    if (!item)
        return;
    m_bindings.forget(*item);
    m_topItems.removeOne(item);
    if (Item* parent = item->parentItem()) {
        parent->m_children.removeOne(item);
        parent->updateFolding();
    }
    item->hide();
    item->deleteLater();
}

void COptionTree::DeleteAllItems()
{
    while (!m_topItems.isEmpty())
        DeleteItem(m_topItems.last());
}

QList<COptionTreeItem*> COptionTree::items() const
{
    return withDescendants(m_topItems);
}

// Starts above `part`, so a row passed in itself would give its parent row. The nearest row
// decides, and one that stands in another tree gives null.
COptionTreeItem* COptionTree::itemOf(const QWidget* part) const
{
    for (QWidget* above = part ? part->parentWidget() : nullptr; above; above = above->parentWidget()) {
        if (auto* item = qobject_cast<Item*>(above))
            return isAncestorOf(item) ? item : nullptr;
    }
    return nullptr;
}

void COptionTree::ExpandItem(Item* item)
{
    if (!item)
        return;
    for (Item* each : withDescendants({item}))
        each->Expand();
    scrollLater(item, true);
}

void COptionTree::ExpandAllItems()
{
    for (Item* item : items())
        item->Expand();
}

void COptionTree::EnsureVisible(Item* item)
{
    if (!item)
        return;
    // Only the ancestors unfold; the item's own children stay as they are.
    for (Item* above = item->parentItem(); above; above = above->parentItem())
        above->Expand();
    scrollLater(item, false);
}

// Rows that have just been added or unfolded have no place until the layouts have run.
void COptionTree::scrollLater(Item* item, bool toTop)
{
    const auto scroll = [this, item, toTop] {
        for (int level = 0; level < kDeepestLayout; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int top = item->mapTo(widget(), QPoint()).y();
        // With a touch size of 40, ensureVisible() gets the point top + 20 and a margin of 60, so
        // it aims to show top - 40 to top + 80: one row's height of context on either side.
        if (toTop)
            verticalScrollBar()->setValue(top);
        else
            ensureVisible(0, top + Theme::touchSize() / 2, 0, Theme::touchSize() * 3 / 2);
    };
    // With the item as context, Qt drops the queued call if the item is destroyed first.
    QMetaObject::invokeMethod(item, scroll, Qt::QueuedConnection);
}

void COptionTree::SetFocusedItem(Item* item)
{
    if (!item)
        return;
    EnsureVisible(item);
    // The Tab reason makes a line edit select its text.
    item->focusTarget()->setFocus(Qt::TabFocusReason);
}

COptionTreeItem* COptionTree::GetFocusedItem() const
{
    // The window remembers its focus widget even while it is inactive; one outside this tree gives
    // null.
    return itemOf(window()->focusWidget());
}

void COptionTree::SetColumnWidth(int x)
{
    // From here on the labels no longer set the width; AutoSizeColumn() only limits it.
    m_columnSet = true;
    m_column = x;
    AutoSizeColumn();
}

void COptionTree::AutoSizeColumn()
{
    const QList<Item*> all = items();
    if (!m_columnSet) {
        m_column = 0;
        for (const Item* item : all)
            m_column = qMax(m_column, item->labelExtent());
        m_column = qMin(m_column, static_cast<int>(width() * kLargestLabelShare));
    }
    // At a scale of 1, labels asking for 130 in a tree 200 wide are cut to 100 by the share and
    // stay there, since 200 - 70 = 130. In a tree 100 wide, 50 becomes 30 and then 41: the label's
    // minimum wins over the value's.
    m_column =
        qMax(CHiDpi::ScaleX(kLeastLabelWidth), qMin(m_column, width() - CHiDpi::ScaleX(kLeastValueWidth)));
    for (Item* item : all)
        item->setColumn(m_column);
}

bool COptionTree::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        AutoSizeColumn();
    return QScrollArea::viewportEvent(event);
}

bool COptionTree::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool matters = type == QEvent::KeyPress || type == QEvent::FocusIn || type == QEvent::MouseMove ||
                         type == QEvent::MouseButtonRelease;
    auto* control = matters ? qobject_cast<QWidget*>(watched) : nullptr;
    Item* item = itemOf(control);
    if (!item)
        return QScrollArea::eventFilter(watched, event);

    if (type == QEvent::KeyPress)
        return handleKey(*item, *control, *static_cast<QKeyEvent*>(event));
    // From here the filter only observes: returning false lets the control handle the event too.
    // Button rows emit tapped() themselves, so only a static value needs its release turned into a
    // tap.
    if (type == QEvent::FocusIn)
        emit focusedItemChanged(item);
    else if (type == QEvent::MouseMove && control == item->m_divider)
        SetColumnWidth(control->mapTo(widget(), static_cast<QMouseEvent*>(event)->position().toPoint()).x());
    else if (type == QEvent::MouseButtonRelease && control->isEnabled() && qobject_cast<CStaticEx*>(control))
        emit item->tapped();
    return false;
}

// True means the key is used up and the control does not see it. Multi-line text and Alt
// combinations keep their keys, while Up and Down change rows even from a combo box or a line
// edit.
bool COptionTree::handleKey(Item& item, const QWidget& control, const QKeyEvent& key)
{
    if (qobject_cast<const QPlainTextEdit*>(&control) || key.modifiers().testFlag(Qt::AltModifier))
        return false;
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)
        return moveFocus(item, key.key() == Qt::Key_Down ? 1 : -1);
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        // The caret moves within the field; past its start or its end it goes on to the row before or after.
        const bool caretOnly =
            !field->hasSelectedText() && !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (caretOnly && key.key() == Qt::Key_Left && field->cursorPosition() == 0)
            return moveFocus(item, -1);
        if (caretOnly && key.key() == Qt::Key_Right && field->cursorPosition() == field->text().size())
            return moveFocus(item, 1);
        return false;
    }

    const int rowCount = static_cast<int>(items().size());
    switch (key.key()) {
    // The whole count overshoots either end and moveFocus() clamps it. Line edits have returned
    // above, so there Home and End move the caret.
    case Qt::Key_Home: return moveFocus(item, -rowCount);
    case Qt::Key_End: return moveFocus(item, rowCount);
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool opens = key.key() == Qt::Key_Right;
        // Right on a folded heading unfolds it and a second Right moves on; Left folds it first
        // and then moves back. A row without children moves at once.
        if (item.childItems().isEmpty() || item.isExpanded() == opens)
            return moveFocus(item, opens ? 1 : -1);
        item.Expand(opens);
        return true;
    }
    default: return false;
    }
}

bool COptionTree::moveFocus(const Item& from, int rows)
{
    // One row down passes over the headings, as over rows that cannot be edited; going up stops on them.
    const bool passesHeadings = rows == 1;
    QList<Item*> reachable = items();
    // The starting row stays in the list whatever its state, because indexOf() needs it to count
    // from. Rows folded away drop out through isVisible().
    reachable.removeIf([&from, passesHeadings](const Item* item) {
        const QWidget* target = item->focusTarget();
        return item != &from && (!target->isVisible() || !target->isEnabled() ||
                                 target->focusPolicy() == Qt::NoFocus || (passesHeadings && !item->m_editor));
    });
    const qsizetype place = reachable.indexOf(&from);
    // From place 3 among 10, -12 rows gives -9, clamped to 0. Committing may run handlers that
    // delete the target; the QPointer is then null and SetFocusedItem() does nothing. If the
    // commit returns false the focus stays.
    const QPointer<Item> target = reachable.value(qBound(0, place + rows, reachable.size() - 1));
    if (CEditEx::commitFocused())
        SetFocusedItem(target);
    return true;
}

QSize COptionTree::minimumSizeHint() const
{
    return {CHiDpi::ScaleX(kLeastLabelWidth + kLeastValueWidth), 2 * Theme::touchSize()};
}
