#include "features/groupcodes/GroupCodeButtons.h"

#include "features/groupcodes/CGroupCodeEngine.h"
#include "ui/controls/CBtn.h"
#include "ui/theme/CHiDpi.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kIconSide = 16;
constexpr QRgb kItemColours[] = {0xd32f2f, 0x1976d2, 0x388e3c, 0xf57c00, 0x7b1fa2,
                                 0x00838f, 0xc2185b, 0x5d4037, 0x455a64, 0xafb42b};

} // namespace

QIcon itemIcon(int index)
{
    const int side = CHiDpi::ScaleX(kIconSide);
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(kItemColours[index % std::size(kItemColours)]));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    return QIcon(picture);
}

void showItem(CBtn& button, const CGroupCodeEngine& engine, int index)
{
    const CGroupCodeGroup* group = engine.GetCurrentGroup();
    const bool exists = group && index >= 0 && index < group->count();
    button.setEnabled(exists);
    if (!exists) {
        button.setPicture(QIcon());
        button.setText({});
        button.SetCheck(false);
        return;
    }
    const CGroupCodeItem& item = group->items()[index];
    button.setPicture(itemIcon(index));
    button.setText(item.code + u'\n' + engine.GetFigureText(item));
    button.SetCheck(index == group->GetCurrentIndex());
}
