/*
 * Checks the visible controls of a screen and words a line for each fault found.
 * findLayoutFaults() first narrows the widgets down with isControl(), so that the inner parts of a
 * compound control are not judged by themselves, then tests each control alone and against those
 * after it in the list. The geometry helpers climb from a widget to its window, moving its
 * rectangle into the coordinates of each parent on the way.
 */
#include "support/ui/LayoutCheck.h"

#include "platform/base/Strings.h"
#include "support/ui/ScreenFinder.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>

namespace {

constexpr int kLeastTouchTarget = 40;

bool isTapped(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

bool isCompound(const QWidget& widget)
{
    // A QScrollArea is left out because the controls inside it belong to the screen and need
    // checking; item views and other scrolling widgets count as one control.
    return isTapped(widget) || qobject_cast<const QTabBar*>(&widget) ||
           (qobject_cast<const QAbstractScrollArea*>(&widget) && !qobject_cast<const QScrollArea*>(&widget));
}

bool isControl(const QWidget& widget)
{
    // Skips the parts of a compound control, such as the line edit inside a spin box.
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (isCompound(*parent))
            return false;
    }
    // A label with neither text nor picture shows nothing that could be cut or covered.
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return isCompound(widget) || (label && (!label->text().isEmpty() || !label->pixmap().isNull())) ||
           qobject_cast<const QProgressBar*>(&widget) || qobject_cast<const QSlider*>(&widget);
}

QString describe(const QWidget& widget)
{
    QString text = widget.property("text").toString();
    // A button with only an icon has no text, so its accessible name, or else its tool tip, tells
    // which one it is.
    if (text.isEmpty())
        text = widget.accessibleName().isEmpty() ? widget.toolTip() : widget.accessibleName();
    return u"%1 \"%2\" (%3 x %4)"_s.arg(QLatin1String(widget.metaObject()->className()), text.left(40))
        .arg(widget.width())
        .arg(widget.height());
}

/// Whether part of the control lies outside a parent, where scrolling cannot bring it into view.
bool isClipped(const QWidget& widget)
{
    QRect area = widget.rect();
    // A widget that is not a window has a parent, so parentWidget() is not null inside the loop.
    for (const QWidget* child = &widget; !child->isWindow(); child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        area.translate(child->pos());
        const auto* scroller = qobject_cast<const QScrollArea*>(parent->parentWidget());
        if (scroller && scroller->viewport() == parent) {
            const bool scrollsSideways = scroller->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            // Overflow at the bottom is accepted because scrolling reaches it; at the right it
            // counts only when the horizontal bar is switched off. right() is the last column
            // inside: in a viewport 300 wide, 299 still fits and 300 does not.
            if (!scrollsSideways && area.right() >= parent->width())
                return true;
            // From here up the viewport stands for the control, which can be scrolled to anywhere
            // in it. What remains to be tested is whether the viewport itself is clipped.
            area = parent->rect();
        } else if (!parent->rect().contains(area)) {
            return true;
        }
    }
    return false;
}

bool cutsText(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const CBtn*>(&widget))
        return !button->captionFits();
    // An elided label has already fitted its text to the width, so only the height of a line
    // matters. One that is not elided goes on to the tests below.
    if (const auto* label = qobject_cast<const CStaticEx*>(&widget); label && label->isElided())
        return label->height() < label->fontMetrics().height();
    // The theme keeps a progress bar thin, too thin for the percentage it can write inside itself.
    if (const auto* bar = qobject_cast<const QProgressBar*>(&widget); bar && bar->isTextVisible())
        return bar->height() < bar->fontMetrics().height();
    if (!qobject_cast<const QLabel*>(&widget) && !qobject_cast<const QAbstractButton*>(&widget))
        return false;
    // The height that wrapped text needs depends on the width it is given, so it is asked for at
    // the actual width instead of being read from the size hint.
    if (widget.sizePolicy().hasHeightForWidth()) {
        return widget.width() < widget.minimumSizeHint().width() ||
               widget.height() < widget.heightForWidth(widget.width());
    }
    const QSize needed = widget.minimumSizeHint();
    return widget.width() < needed.width() || widget.height() < needed.height();
}

bool isBlankButton(const QWidget& widget)
{
    const auto* button = qobject_cast<const CBtn*>(&widget);
    return button && button->text().isEmpty() && button->iconId().isNull() && button->icon().isNull();
}

/// What can be seen of the control, in the window's coordinates.
QRect shownArea(const QWidget& widget)
{
    QRect area = widget.rect();
    // Cutting at every parent leaves an empty rectangle for a control scrolled out of view, and
    // that intersects nothing. Without it, a row scrolled below its viewport would seem to overlap
    // a button under the list.
    for (const QWidget* child = &widget; !child->isWindow(); child = child->parentWidget())
        area = area.translated(child->pos()) & child->parentWidget()->rect();
    return area;
}

} // namespace

QStringList findLayoutFaults(const QWidget& screen)
{
    QList<QWidget*> controls = ScreenFinder::shownWidgets(screen);
    controls.removeIf([](const QWidget* widget) { return !isControl(*widget); });

    QStringList faults;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget& control = *controls[i];
        if (isClipped(control))
            faults << describe(control) + u" is clipped"_s;
        if (cutsText(control))
            faults << describe(control) + u" has no room for its text"_s;
        if (isBlankButton(control))
            faults << describe(control) + u" has neither icon nor caption"_s;
        // The shorter side decides: 120 x 36 is reported, 40 x 40 passes.
        if (isTapped(control) && qMin(control.width(), control.height()) < kLeastTouchTarget)
            faults << describe(control) + u" is too small for a finger"_s;

        // Starting behind the current control compares each pair once and never a control with
        // itself. Neighbours that only touch do not intersect.
        for (const QWidget* other : controls.mid(i + 1)) {
            const bool intended =
                control.property(kOverlaysOthers).toBool() || other->property(kOverlaysOthers).toBool();
            if (!intended && shownArea(control).intersects(shownArea(*other)))
                faults << describe(control) + u" overlaps "_s + describe(*other);
        }
    }
    return faults;
}
