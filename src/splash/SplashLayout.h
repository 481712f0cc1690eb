#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/// Where the splash picture and the version text go on a screen.
struct SplashLayout {
    QRect picture;           ///< The picture's place, from the top left corner.
    bool fullScreen = false; ///< The picture was stretched over the whole of a tall, narrow screen.
    QPoint versionText;      ///< The baseline start of the version text, in pixels.

    /// A landscape picture on a wide screen, a portrait one on a tall screen. A screen no wider than 0.6 of
    /// its height gets the picture stretched over it; otherwise the picture keeps its proportions, scaled to
    /// fit the screen's width (a landscape picture) or height.
    [[nodiscard]] static SplashLayout of(QSize picture, QSize screen);
};
