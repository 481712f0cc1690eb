#include "platform/scene/detail/MarkerStamp.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr QSize kCanvas(48, 36);

/// A canvas of many colours, so that a blend that is off by a little anywhere shows.
QImage patterned()
{
    QImage image(kCanvas, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random() | 0xFF000000);
    }
    return image;
}

/// The stamp laid dot by dot: premultiplied ink over the pixel under it, with each channel keeping
/// 256 - alpha 256ths of what was there; the centre pixel is the one that holds the centre.
void stampByDots(QImage& canvas, const MarkerStamp& stamp, std::span<const QPointF> centres)
{
    const QImage& image = stamp.image();
    for (const QPointF& centre : centres) {
        const int centreX = static_cast<int>(std::floor(centre.x()));
        const int centreY = static_cast<int>(std::floor(centre.y()));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb ink = image.pixel(x, y);
                const QPoint at(centreX + x - stamp.half(), centreY + y - stamp.half());
                if (qAlpha(ink) == 0 || !canvas.rect().contains(at))
                    continue;
                const QRgb paper = canvas.pixel(at);
                const int rest = 256 - qAlpha(ink);
                const auto keep = [rest](int channel) { return channel * rest >> 8; };
                canvas.setPixel(at, qRgb(qRed(ink) + keep(qRed(paper)), qGreen(ink) + keep(qGreen(paper)),
                                         qBlue(ink) + keep(qBlue(paper))));
            }
        }
    }
}

/// Centres all over the canvas and beyond its border, many on top of each other, on whole pixels and off
/// them.
std::vector<QPointF> manyCentres()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-8.0, kCanvas.width() + 8.0);
    std::uniform_real_distribution<double> y(-8.0, kCanvas.height() + 8.0);
    std::vector<QPointF> centres;
    for (int i = 0; i < 300; ++i)
        centres.emplace_back(i % 3 == 0 ? std::round(x(random)) : x(random), y(random));
    // Runs on one pixel, inside and across the border, and pairs by turns.
    centres.insert(centres.end(), 40, QPointF(20.5, 17.25));
    centres.insert(centres.end(), 40, QPointF(1.5, 30.75));
    for (int i = 0; i < 40; ++i)
        centres.emplace_back(i % 2 == 0 ? 24.0 : 25.0, 10.0 + 0.01 * i);
    return centres;
}

} // namespace

// Many markers are written pixel by pixel; every symbol, solid or smoothed, opaque or see-through, must leave
// the pixels that laying its dots one by one leaves.
TEST(MarkerStamp, ManyMarkersLeaveThePixelsOfTheirDotsLaidOneByOne)
{
    const std::vector<QPointF> centres = manyCentres();
    const QColor colours[] = {QColor(200, 30, 90), QColor(20, 160, 240, 130), QColor(0, 0, 0, 255)};
    for (int symbol = 0; symbol <= int(MarkerSymbol::TriangleDownDot); ++symbol) {
        for (const double diameter : {3.2, 7.0, 12.4}) {
            for (const QColor& colour : colours) {
                const MarkerStamp stamp(MarkerSymbol(symbol), diameter, colour, 1.0);
                QImage expected = patterned();
                stampByDots(expected, stamp, centres);
                QImage canvas = patterned();
                QPainter painter(&canvas);
                stamp.stamp(painter, centres);
                painter.end();
                ASSERT_EQ(canvas, expected)
                    << symbol << " " << diameter << " " << qPrintable(colour.name(QColor::HexArgb));
            }
        }
    }
}
