/*
 * Finds widgets, and spots inside widgets, by comparing the texts they show with a wanted one.
 * Searches start from shownWidgets; spotsOf then splits tab bars, keypads, headers and item views
 * into parts that can be tapped singly. tapTarget looks for the thing that reads a caption, while
 * labelled looks for the control that a caption describes, by accessible name, buddy or position.
 * Nothing is cached, and results hold plain widget pointers, so they should be used before the
 * program can change the screen.
 */
#include "support/ui/ScreenFinder.h"

#include "ui/keypad/CKeypadControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeView>

#include <limits>

using ScreenFinder::Target;

namespace {

/// Lists longer than this are searched only this far.
constexpr int kMostRowsRead = 2000;

// Collapses white space, line breaks included, and drops one trailing colon: "Point  name:"
// becomes "Point name". A lone ":" stays, so a key or button with that caption can still be found.
QString normalised(const QString& text)
{
    const QString plain = text.simplified();
    return plain.size() > 1 && plain.endsWith(u':') ? plain.chopped(1) : plain;
}

// Both sides are normalised, so "Name" finds "Name:" and the reverse. Case counts.
bool reads(const QString& text, const QString& wanted)
{
    return normalised(text) == normalised(wanted);
}

struct Spot {
    QString text;
    Target target;
};

void addCells(QAbstractItemView& view, const QModelIndex& parent, QList<Spot>& spots)
{
    const QAbstractItemModel& model = *view.model();
    const auto* tree = qobject_cast<QTreeView*>(&view);
    // The limit applies to the rows under one parent, so an expanded tree may yield more in total.
    for (int row = 0; row < qMin(model.rowCount(parent), kMostRowsRead); ++row) {
        for (int column = 0; column == 0 || model.hasIndex(row, column, parent); ++column) {
            // Persistent, so that the spot still means the same cell if rows are inserted or
            // removed before it is revealed.
            const QPersistentModelIndex index = model.index(row, column, parent);
            // Scrolls only when the spot is about to be used. Clipping to the viewport keeps the
            // point visible for large cells: one 1000 pixels wide in a view of 300, both starting
            // at 0, is tapped at x = 149.
            const auto reveal = [&view, index] {
                view.scrollTo(index);
                return (view.visualRect(index) & view.viewport()->rect()).center();
            };
            const QString text = index.data().toString();
            // Cells without text go by their tool tip, as buttons do.
            spots.append(
                {text.isEmpty() ? index.data(Qt::ToolTipRole).toString() : text, {view.viewport(), reveal}});
        }
        // Rows under a collapsed node are left out, since the user cannot see them.
        if (const QModelIndex first = model.index(row, 0, parent); tree && tree->isExpanded(first))
            addCells(view, first, spots);
    }
}

/// The parts of a control that has several things to tap.
QList<Spot> spotsOf(QWidget& widget)
{
    QList<Spot> spots;
    if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            spots.append({tabs->tabText(i), {tabs, [tabs, i] { return tabs->tabRect(i).center(); }}});
    } else if (auto* keypad = qobject_cast<CKeypadControl*>(&widget)) {
        for (int i = 0; i < keypad->keyCount(); ++i)
            spots.append(
                {keypad->GetKeyText(i), {keypad, [keypad, i] { return keypad->keyRect(i).center(); }}});
    } else if (auto* header = qobject_cast<QHeaderView*>(&widget)) {
        // A header is an item view too, so this branch has to precede the general one, which would
        // read its cells instead of its headings.
        for (int i = 0; i < header->count(); ++i) {
            // In viewport coordinates, fixed at the time of the search: a section at 100 that is
            // 60 wide gives x = 130.
            const QPoint centre(header->sectionViewportPosition(i) + header->sectionSize(i) / 2,
                                header->height() / 2);
            spots.append({header->model()->headerData(i, header->orientation()).toString(),
                          {header->viewport(), [centre] { return centre; }}});
        }
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&widget); view && view->model()) {
        // Starts at the view's root index, so a view that shows only a branch of its model yields
        // only that branch.
        addCells(*view, view->rootIndex(), spots);
    }
    return spots;
}

QString ownText(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().isEmpty() ? button->toolTip() : button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    // The text as displayed, so a password field gives its mask characters.
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->displayText();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&widget))
        return rich->toPlainText();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    return {};
}

// Decides what a label may stand for when only position links them. Labels are included because a
// readout can be one; group boxes and lists are not.
bool holdsValue(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget);
}

/// The nearest control to the right of a label, or else below it.
QWidget* neighbourOf(const QWidget& screen, const QLabel& label)
{
    // Widgets can have different parents, so they are compared in the screen's coordinates.
    const auto place = [&screen](const QWidget& widget) {
        return QRect(widget.mapTo(&screen, QPoint()), widget.size());
    };
    const QRect from = place(label);
    QWidget* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    // Only widgets under the label's own parent are considered. The label itself drops out, being
    // neither to the right of nor below itself.
    for (QWidget* widget : ScreenFinder::shownWidgets(*label.parentWidget())) {
        const QRect to = place(*widget);
        // Beside means that the label's vertical centre falls within the widget's height; below
        // needs only some horizontal overlap.
        const bool beside =
            to.left() > from.right() && to.top() <= from.center().y() && to.bottom() >= from.center().y();
        const bool below = to.top() > from.bottom() && to.left() <= from.right() && to.right() >= from.left();
        // Adding the screen's width ranks what is below after what is beside. On a screen 800
        // wide, a field 300 to the right counts 300, while one 5 below counts 805.
        const int distance = beside ? to.left() - from.right() : screen.width() + to.top() - from.bottom();
        if (holdsValue(*widget) && (beside || below) && distance < bestDistance) {
            best = widget;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QList<QWidget*> ScreenFinder::shownWidgets(const QWidget& screen)
{
    QList<QWidget*> widgets = screen.findChildren<QWidget*>();
    // Descendants can be windows of their own, such as dialogs or popups, and do not belong to
    // this screen. Widgets that are merely scrolled out of sight still count as visible and stay
    // in.
    widgets.removeIf(
        [&](const QWidget* widget) { return !widget->isVisible() || widget->window() != screen.window(); });
    return widgets;
}

QStringList ScreenFinder::texts(const QWidget& screen)
{
    QStringList texts;
    for (QWidget* widget : shownWidgets(screen)) {
        texts << ownText(*widget);
        for (const Spot& spot : spotsOf(*widget))
            texts << spot.text;
    }
    // Widgets and cells without text have added empty entries.
    texts.removeAll(QString());
    return texts;
}

std::optional<Target> ScreenFinder::tapTarget(const QWidget& screen, const QString& caption)
{
    const QList<QWidget*> widgets = shownWidgets(screen);
    QList<Target> found;
    // Appends each match, so the order of the calls below sets the precedence: caption, then parts
    // of controls, then tool tip, then accessible name.
    const auto addButtons = [&](const std::function<QString(const QAbstractButton&)>& textOf) {
        for (QWidget* widget : widgets) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && reads(textOf(*button), caption))
                found.append({button, [button] { return button->rect().center(); }});
        }
    };
    addButtons(&QAbstractButton::text);
    for (QWidget* widget : widgets) {
        // Parts are read only while nothing has matched, which spares going through long lists.
        // All matches within the first matching widget are kept.
        for (const Spot& spot : found.isEmpty() ? spotsOf(*widget) : QList<Spot>()) {
            if (reads(spot.text, caption))
                found.append(spot.target);
        }
    }
    addButtons(&QAbstractButton::toolTip);
    addButtons(&QAbstractButton::accessibleName);

    // An enabled match wins over an earlier disabled one. If all are disabled the first is
    // returned, so that a caller can tell a disabled target from a missing one and wait for it.
    for (const Target& target : std::as_const(found)) {
        if (target.widget->isEnabled())
            return target;
    }
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

QWidget* ScreenFinder::labelled(const QWidget& screen, const QString& label)
{
    const QList<QWidget*> widgets = shownWidgets(screen);
    // Accessible names are tried on all widgets before any visible label is considered.
    for (QWidget* widget : widgets) {
        if (reads(widget->accessibleName(), label))
            return widget;
    }
    for (QWidget* widget : widgets) {
        const auto* caption = qobject_cast<QLabel*>(widget);
        if (!caption || !reads(caption->text(), label))
            continue;
        // An explicit buddy outranks position. A label with neither is passed over, as another
        // with the same text may have a control.
        if (QWidget* control = caption->buddy() ? caption->buddy() : neighbourOf(screen, *caption))
            return control;
    }
    return nullptr;
}

void ScreenFinder::scrollTo(QWidget& widget)
{
    // Goes on to the outermost parent, so that nested scroll areas are each scrolled, the inner
    // ones first.
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        // The ancestor test leaves out parts of the area that do not scroll with its content, such
        // as its scroll bars.
        if (auto* area = qobject_cast<QScrollArea*>(parent); area && area->widget()->isAncestorOf(&widget)) {
            const QPoint centre = widget.mapTo(area->widget(), widget.rect().center());
            // The vertical margin of half the height brings the whole widget into view: centre 500
            // and height 40 ask for 480 to 520.
            area->ensureVisible(centre.x(), centre.y(), 0, widget.height() / 2);
        }
    }
}
