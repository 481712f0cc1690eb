/*
 * One factor shared by the whole program turns design units into whole pixels. All scaling ends in
 * ScaleX, but a pixel size computed before setFactor keeps its old value.
 */
#include "ui/theme/CHiDpi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDesignLongSide = 320.0;
constexpr double kDesignShortSide = 240.0;
constexpr double kDesignUnitsPerTenthPoint = 0.1;

double g_factor = CHiDpi::kDefaultFactor;

} // namespace

double CHiDpi::factorFor(QSize screen)
{
    const double longSide = std::max(screen.width(), screen.height());
    const double shortSide = std::min(screen.width(), screen.height());
    // 800 x 480 gives min(2.5, 2.0) = 2; the floor of 1 keeps small screens from shrinking the
    // design.
    return std::max(1.0, std::min(longSide / kDesignLongSide, shortSide / kDesignShortSide));
}

double CHiDpi::factor()
{
    return g_factor;
}

void CHiDpi::setFactor(double factor)
{
    g_factor = factor;
}

int CHiDpi::ScaleX(double designUnits)
{
    return static_cast<int>(std::lround(designUnits * g_factor));
}

int CHiDpi::ScaleY(double designUnits)
{
    return ScaleX(designUnits);
}

int CHiDpi::ScaleY2(int tenthsOfPoint)
{
    return ScaleY(tenthsOfPoint * kDesignUnitsPerTenthPoint);
}
