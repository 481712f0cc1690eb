/*
 * Maps a colour index to its colour and name, and draws the framed patch that stands for it in
 * lists.
 */
#include "ui/colours/ColourPalette.h"

#include "platform/scene/CadPalette.h"
#include "ui/theme/CHiDpi.h"

#include <QPainter>

namespace {

constexpr int kSwatchSize = 16;

constexpr const char* kNames[] = {
    "black", "red",        "yellow",     "green",     "cyan",     "blue",         "magenta",    "white",
    "gray",  "gray light", "red",        "red light", "red dark", "brown light",  "brown dark", "brown",
    "brown", "brown",      "brown dark", "black",     "orange",   "orange light", "brown",
};

} // namespace

QColor ColourPalette::colour(int index)
{
    return cadColour(index < kSize ? index : CadColour::Black);
}

QString ColourPalette::name(int index)
{
    // Names cover indexes 0 to 22 only. Some repeat, so a name does not identify an index.
    return index >= 0 && index < std::ssize(kNames) ? QString::fromLatin1(kNames[index]) : QString();
}

QIcon ColourPalette::swatch(const QColor& colour)
{
    // Pure white would not show against a white list.
    constexpr QColor kOffWhite{0xff, 0xff, 0xf0};
    const int side = CHiDpi::ScaleY(kSwatchSize);
    QPixmap patch(side, side);
    patch.fill(colour == Qt::white ? kOffWhite : colour);
    // The outline reaches one pixel beyond the given size, hence side - 1. The temporary painter
    // ends with this statement, before the pixmap is copied.
    QPainter(&patch).drawRect(0, 0, side - 1, side - 1);

    QIcon icon(patch);
    // Without its own pixmap for this mode, Qt would tint a selected swatch and falsify its
    // colour.
    icon.addPixmap(patch, QIcon::Selected);
    return icon;
}
