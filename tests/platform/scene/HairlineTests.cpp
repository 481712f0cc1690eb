/*
 * Holds the drawing of thin lines to the pixels that QPainter sets. One test draws random lines
 * singly, by a painter and by Hairlines, and compares the two images after each; the other puts
 * thousands of lines into a scene and compares paintScene with a painter given the same pixel
 * positions. The random generators have fixed seeds, so a line that fails comes up again in the
 * next run.
 */
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScenePainter.h"
#include "platform/scene/detail/Hairlines.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr QSize kCanvas(40, 28);
constexpr QRgb kInk = 0xFF204080;

QImage blank()
{
    QImage image(kCanvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QPen hairline()
{
    // Width 0 makes a cosmetic pen, one pixel wide under any transform.
    return QPen(QColor::fromRgb(kInk), 0.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// Lines of every slope and length over the canvas and a pixel beyond, with ends on whole, half and odd
/// fractions of pixels.
std::vector<QLineF> manyLines()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> anywhereX(-1.0, kCanvas.width() + 1.0);
    std::uniform_real_distribution<double> anywhereY(-1.0, kCanvas.height() + 1.0);
    std::uniform_real_distribution<double> near(-3.0, 3.0);
    // Nine numbers for five cases: 5 to 8 fall to the default, so about four in nine coordinates
    // stay unsnapped.
    std::uniform_int_distribution<int> fraction(0, 8);
    const auto snapped = [&](double value) {
        // Whole, half and quarter pixels, a 64th either side, or left as drawn.
        switch (fraction(random)) {
        case 0: return std::round(value);
        case 1: return std::floor(value) + 0.5;
        case 2: return std::floor(value) + 0.25;
        case 3: return std::round(value) + 1.0 / 64;
        case 4: return std::round(value) - 1.0 / 128;
        default: return value;
        }
    };
    std::vector<QLineF> lines;
    for (int i = 0; i < 20000; ++i) {
        const QPointF a(snapped(anywhereX(random)), snapped(anywhereY(random)));
        QPointF b(snapped(anywhereX(random)), snapped(anywhereY(random)));
        if (i % 2 == 0) // short ones, as a dense map has most
            b = a + QPointF(snapped(near(random)), snapped(near(random)));
        else if (i % 5 == 0) // level, plumb and diagonal
            b = a + (i % 3 == 0   ? QPointF(b.x() - a.x(), 0)
                     : i % 3 == 1 ? QPointF(0, b.y() - a.y())
                                  : QPointF(b.x() - a.x(), b.x() - a.x()));
        lines.emplace_back(a, b);
    }
    // A line far shorter than a pixel, whose ends nevertheless differ.
    lines.emplace_back(QPointF(5, 5), QPointF(5 + 1.0 / 256, 5));
    return lines;
}

} // namespace

TEST(Hairlines, SetTheSamePixelsAsThePainter)
{
    QImage painted = blank();
    QImage written = blank();
    int drawn = 0;
    for (const QLineF& line : manyLines()) {
        // Both images are wiped for each line, so a difference belongs to that line alone.
        painted.fill(Qt::white);
        {
            // The painter ends with this block, before its image is read.
            QPainter painter(&painted);
            painter.setPen(hairline());
            painter.drawLines(&line, 1);
        }
        written.fill(Qt::white);
        // A line that draw turns down is not compared. The count at the end limits this: of 20001
        // lines at most 2000 may be turned down.
        if (!Hairlines(written, kInk).draw(line))
            continue;
        ++drawn;
        ASSERT_EQ(written, painted) << line.x1() << ", " << line.y1() << " to " << line.x2() << ", "
                                    << line.y2();
    }
    EXPECT_GT(drawn, 18000);
}

// So many lines that the map draws them as hairlines: each colour over the one before, and those that cross
// the border or meet themselves as the painter draws them.
TEST(Hairlines, AMapOfManyLinesIsPaintedAsThePainterPaintsIt)
{
    constexpr QSize kWindow(120, 90);
    SceneCamera camera;
    camera.setVolume(0, kWindow.width(), 0, kWindow.height(), 0, false);
    const SceneProjection projection(camera, kWindow);
    Scene scene;
    std::mt19937 random(5);
    // Starts run from -20 to 140 units, beyond the window on every side, and steps reach 3 units.
    // Sixteenths are exact in binary, so no rounding enters before the projection.
    std::uniform_int_distribution<int> sixteenths(-20 * 16, 140 * 16);
    std::uniform_int_distribution<int> step(-48, 48);
    const auto at = [](int x, int y) { return ScenePoint{x / 16.0, y / 16.0, 0}; };
    std::map<int, std::vector<QLineF>> expected;
    for (const int colour : {CadColour::Red, CadColour::Green, CadColour::Red}) {
        const SceneSegment lines = scene.root().child().setColour(colour);
        // The size is taken before the entry is made, so the batches get the keys 0, 1 and 2. The
        // map keeps that order for painting, and its references stay valid as it grows.
        std::vector<QLineF>& pixels = expected[static_cast<int>(expected.size())];
        for (int i = 0; i < 2000; ++i) {
            const int x = sixteenths(random);
            const int y = sixteenths(random);
            const ScenePoint from = at(x, y);
            // One line in fifty has no length and must still leave the dot that the painter
            // leaves.
            const ScenePoint to = i % 50 == 0 ? from : at(x + step(random), y + step(random));
            lines.addLine(from, to);
            pixels.emplace_back(*projection.toPixel(from), *projection.toPixel(to));
        }
    }

    QImage painted(kWindow, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        for (const auto& [index, lines] : expected) {
            // Key 1 is the green batch between the two red ones. Painted out of turn, green would
            // cover the last red lines.
            painter.setPen(QPen(mapColour(index == 1 ? CadColour::Green : CadColour::Red, false), 0.0,
                                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
    }
    QImage ours(kWindow, QImage::Format_RGB32);
    ours.fill(Qt::white);
    {
        QPainter painter(&ours);
        paintScene(painter, scene.root(), projection, {});
    }
    EXPECT_EQ(ours, painted);
}
