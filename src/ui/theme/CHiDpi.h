#pragma once

#include <QSize>

/// Turns design units (pixels of a 320 x 240 screen) into the pixels of this screen.
/// The factor is 2 until Theme::apply sets another, which suits 640 x 480 and 800 x 480.
class CHiDpi {
public:
    static constexpr double kDefaultFactor = 2.0;

    /// The largest factor at which the design screen fits `screen`, held either way up.
    [[nodiscard]] static double factorFor(QSize screen);
    [[nodiscard]] static double factor();
    static void setFactor(double factor);

    [[nodiscard]] static int ScaleX(double designUnits);
    [[nodiscard]] static int ScaleY(double designUnits);

    /// The pixel height of a font whose design size is given in tenths of a point.
    [[nodiscard]] static int ScaleY2(int tenthsOfPoint);
    [[nodiscard]] static int ScaleX2(int tenthsOfPoint) { return ScaleY2(tenthsOfPoint); }
};
