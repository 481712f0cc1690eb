#include "splash/SplashLayout.h"

namespace {

constexpr double kNarrowest = 0.6;
constexpr QPoint kLandscapeText{144, 61};
constexpr QPoint kPortraitText{80, 56};
constexpr QPoint kStretchedText{80, 66};

} // namespace

SplashLayout SplashLayout::of(QSize picture, QSize screen)
{
    SplashLayout layout;
    const double w = picture.width();
    const double h = picture.height();
    const double W = screen.width();
    const double H = screen.height();
    const bool portrait = W < H;
    if (portrait && W / H <= kNarrowest) {
        layout.picture = QRect(QPoint(0, 0), screen);
        layout.fullScreen = true;
    } else {
        const double ratio = h < w ? w / W : h / H;
        layout.picture = ratio == 1.0 ? QRect(QPoint(0, 0), picture)
                                      : QRect(0, 0, static_cast<int>(w / ratio), static_cast<int>(h / ratio));
    }
    // A square screen shows the upright picture, and its version sits where that picture leaves room.
    const bool landscape = H < W;
    layout.versionText = landscape ? kLandscapeText : layout.fullScreen ? kStretchedText : kPortraitText;
    return layout;
}
