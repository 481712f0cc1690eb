/*
 * Turns a colour number into a `QColor` in two layers. `cadColour` looks up 0 to 9 and 250 to 255
 * in tables and computes the numbers between from hue, saturation and value. `mapColour` adapts
 * that result to the background: black and white become the foreground colour, and on a dark map
 * the darkest colours are lightened.
 */
#include "platform/scene/CadPalette.h"

#include <array>

namespace {

constexpr int kFirstHue = 10;
constexpr int kFirstGrey = 250;
constexpr int kFadedOnWhite = 253;
constexpr int kFadedOnDark = 249;

constexpr std::array<QRgb, kFirstHue> kPlainColours = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                                       0x0000FF, 0xFF00FF, 0xFFFFFF, 0x636563, 0xB5B2B5};
constexpr std::array<QRgb, 6> kGreys = {0x393C39, 0x636563, 0x8C8E8C, 0xB5B2B5, 0xDEDBDE, 0xFFFFFF};

/// 24 hues, 15 degrees apart, each in five shades, each shade full and pale.
QColor rampColour(int index)
{
    constexpr int kColoursPerHue = 10;
    constexpr int kHueStep = 15;
    constexpr std::array kShades = {255, 165, 127, 76, 38};
    const int step = index % kColoursPerHue;
    const bool pale = step % 2 == 1;
    // Index 35 has step 5, so it is pale, with hue 2 * 15 = 30 and shade 127.
    const int hue = (index - kFirstHue) / kColoursPerHue * kHueStep;
    return QColor::fromHsv(hue, pale ? 128 : 255, kShades[step / 2]).toRgb();
}

/// Mixes in as much white as it takes to stand out from black.
QColor legibleOnDark(const QColor& colour)
{
    constexpr double kLeastLuma = 0.30;
    const double luma = 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
    // The tolerance leaves pure red, whose luma is 0.299, unmixed.
    if (luma >= kLeastLuma - 0.01)
        return colour;
    // Solves luma + (1 - luma) * white = 0.30. Pure blue, with luma 0.114, takes 0.21 of white and
    // becomes (54, 54, 255).
    const double white = (kLeastLuma - luma) / (1.0 - luma);
    const auto mix = [white](int channel) { return qRound(channel + (255 - channel) * white); };
    return {mix(colour.red()), mix(colour.green()), mix(colour.blue())};
}

} // namespace

QColor cadColour(int index)
{
    if (index < 0 || index >= kCadColourCount)
        return Qt::black;
    if (index < kFirstHue)
        return QColor::fromRgb(kPlainColours[index]);
    if (index >= kFirstGrey)
        return QColor::fromRgb(kGreys[index - kFirstGrey]);
    return rampColour(index);
}

QColor mapColour(int index, bool darkMap)
{
    // Must come first, as `cadColour` gives black for 256.
    if (index == CadColour::Faded)
        index = darkMap ? kFadedOnDark : kFadedOnWhite;
    const QColor colour = cadColour(index);
    if (colour == Qt::black || colour == Qt::white)
        return darkMap ? Qt::white : Qt::black;
    return darkMap ? legibleOnDark(colour) : colour;
}
