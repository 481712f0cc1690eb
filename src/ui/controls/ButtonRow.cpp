/*
 * Arranges buttons in rows through a private layout that recomputes everything from the visible
 * items on each query. The lines method decides both the number of rows and the measure they were
 * fitted with, and setGeometry passes that measure on to shareWidth. As heightForWidth relies on
 * the same decision, the height it asks for matches the rows that are placed later.
 */
#include "ui/controls/ButtonRow.h"

#include "ui/theme/Theme.h"

#include <QLayout>

#include <algorithm>

namespace {

using Items = QList<QLayoutItem*>;
/// How wide an item must be: at the least, or to keep its caption in its own font.
using Measure = int (*)(const QLayoutItem*);

int leastWidth(const QLayoutItem* item)
{
    return item->minimumSize().width();
}

// Controls other than CBtn have no caption to protect, so their least width serves for both
// measures.
int comfortableWidth(const QLayoutItem* item)
{
    const auto* button = qobject_cast<const CBtn*>(item->widget());
    return button ? button->comfortableWidth() : leastWidth(item);
}

int neededWidth(const Items& line, Measure measure)
{
    // Starting at minus one gap cancels the gap counted after the last item: three items of 50
    // with a gap of 4 need 158.
    int width = -Theme::gap();
    for (const QLayoutItem* item : line)
        width += measure(item) + Theme::gap();
    return width;
}

/// Widths as equal as the items' measured widths allow.
QList<int> shareWidth(const Items& line, int width, Measure measure)
{
    // The widest items choose first. One that needs more than an equal share takes it, and the
    // others divide the rest: with needs of 100, 30 and 30 and 210 to share, the widths are 100,
    // 55 and 55.
    Items widestFirst = line;
    std::ranges::stable_sort(widestFirst, std::greater{}, measure);
    QList<int> widths(line.size());
    int left = static_cast<int>(line.size());
    int room = width - (left - 1) * Theme::gap();
    for (QLayoutItem* item : widestFirst) {
        // Dividing by the number of items still waiting also spreads the rounding: 100 over three
        // small items gives 33, 33 and 34.
        const int share = qMax(measure(item), room / left--);
        widths[line.indexOf(item)] = share;
        room -= share;
    }
    return widths;
}

// The measure travels with the rows so that widths are shared by the rule that judged the fit.
// When even one item per row is too wide, fit stays false and the rows are used anyway.
struct Lines {
    QList<Items> lines;
    Measure measure = leastWidth;
    bool fit = false;
};

/// Fills as few lines as it can, with about the same number of items in each.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget* parent) : QLayout(parent) { setContentsMargins({}); }
    // A layout owns its items, but the widgets inside them belong to the parent widget.
    ~WrapLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return static_cast<int>(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    // Qt takes items until it gets null, so an index out of range must return null instead of
    // reaching into the list.
    QLayoutItem* takeAt(int index) override { return itemAt(index) ? m_items.takeAt(index) : nullptr; }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }

    [[nodiscard]] int heightForWidth(int width) const override
    {
        // Two rows of 30 with a gap of 4 make 64. The lower bound of 0 covers a layout without
        // visible items.
        return qMax(0, static_cast<int>(lines(width).lines.size()) * (lineHeight() + Theme::gap()) -
                           Theme::gap());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        int width = 0;
        for (const QLayoutItem* item : shown())
            width += item->sizeHint().width() + Theme::gap();
        return {width, lineHeight()};
    }

    [[nodiscard]] QSize minimumSize() const override
    {
        // Since items can wrap to one per row, the widest single item sets the minimum.
        int width = 0;
        for (const QLayoutItem* item : shown())
            width = qMax(width, item->minimumSize().width());
        return {width, lineHeight()};
    }

    void setGeometry(const QRect& area) override
    {
        QLayout::setGeometry(area);
        const int height = lineHeight();
        int y = area.top();
        const Lines arranged = lines(area.width());
        for (const Items& line : arranged.lines) {
            const QList<int> widths = shareWidth(line, area.width(), arranged.measure);
            int x = area.left();
            for (qsizetype i = 0; i < line.size(); ++i) {
                // Relies on every item holding a widget; a spacer or nested layout would give null
                // here.
                line[i]->widget()->setGeometry(x, y, widths[i], height);
                x += widths[i] + Theme::gap();
            }
            y += height + Theme::gap();
        }
    }

private:
    [[nodiscard]] Items shown() const
    {
        Items items = m_items;
        // Hidden widgets count as empty, so they leave no hole and the others close up.
        items.removeIf([](const QLayoutItem* item) { return item->isEmpty(); });
        return items;
    }

    [[nodiscard]] int lineHeight() const
    {
        int height = 0;
        for (const QLayoutItem* item : shown())
            height = qMax(height, item->sizeHint().height());
        return height;
    }

    /// Captions keep their font where that costs no more than one line beyond the fewest.
    [[nodiscard]] Lines lines(int width) const
    {
        const Lines fewest = linesFor(width, leastWidth);
        const Lines comfortable = linesFor(width, comfortableWidth);
        // If the fewest is one row, two comfortable rows are accepted but three are not.
        return comfortable.fit && comfortable.lines.size() <= fewest.lines.size() + 1 ? comfortable : fewest;
    }

    [[nodiscard]] Lines linesFor(int width, Measure measure) const
    {
        const Items items = shown();
        Lines result{.measure = measure};
        for (qsizetype lineCount = 1; lineCount <= items.size(); ++lineCount) {
            // Rounded up, so 7 items on 3 lines go 3, 3, 1. Five items tried on 4 lines go 2, 2,
            // 1, which is one line fewer than tried.
            const qsizetype perLine = (items.size() + lineCount - 1) / lineCount;
            result.lines.clear();
            for (qsizetype first = 0; first < items.size(); first += perLine)
                result.lines.append(items.mid(first, perLine));
            result.fit = std::ranges::all_of(
                result.lines, [&](const Items& line) { return neededWidth(line, measure) <= width; });
            if (result.fit)
                break;
        }
        return result;
    }

    Items m_items;
};

} // namespace

ButtonRow::ButtonRow(CBtn::Align align, QWidget* parent) : QWidget(parent), m_align(align)
{
    // Giving the parent installs the layout on it, which is how addWidget later finds it through
    // layout().
    new WrapLayout(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

CBtn* ButtonRow::add(const Caption& caption, IconId icon, std::function<void()> action)
{
    auto* button = new CBtn(caption, icon);
    button->SetAlign(m_align);
    addWidget(button);
    return button->onTap(std::move(action));
}

CBtn* ButtonRow::addIcon(const Caption& name, IconId icon, std::function<void()> action)
{
    CBtn* button = add({}, icon, std::move(action));
    button->SetTooltipText(name);
    return button;
}

void ButtonRow::addWidget(QWidget* widget)
{
    layout()->addWidget(widget);
}
