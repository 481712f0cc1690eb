/*
 * Fills a wrapping list with one swatch for each palette index, in ascending order. The row number
 * therefore is the colour index, and sorting or inserting rows would break that.
 */
#include "ui/colours/ColourGrid.h"

#include "ui/colours/ColourPalette.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kCellSize = 24;

class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {CHiDpi::ScaleX(kCellSize), CHiDpi::ScaleY(kCellSize)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Filled before the icon is drawn: a 16-unit swatch centred in a 24-unit cell leaves about
        // 4 units of this colour visible around it.
        if (option.state.testFlag(QStyle::State_Selected))
            painter->fillRect(option.rect, Theme::kHeader);
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, option.rect);
    }
};

} // namespace

ColourGrid::ColourGrid(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new SwatchDelegate(this));
    setFlow(LeftToRight);
    setWrapping(true);
    setResizeMode(Adjust);
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int index = 0; index < ColourPalette::kSize; ++index) {
        // Passing the list as parent both appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(ColourPalette::swatch(ColourPalette::colour(index)), {}, this);
        item->setToolTip(ColourPalette::name(index));
    }
}
