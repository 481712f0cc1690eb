#pragma once

#include <QColor>

/// The number of colours in the CAD palette. A colour's index is its DXF colour number.
inline constexpr int kCadColourCount = 256;

/// The palette indices that have a name.
namespace CadColour {
inline constexpr int Black = 0;
inline constexpr int Red = 1;
inline constexpr int Yellow = 2;
inline constexpr int Green = 3;
inline constexpr int Cyan = 4;
inline constexpr int Blue = 5;
inline constexpr int Magenta = 6;
/// Black on a white map, white on a dark one.
inline constexpr int Foreground = 7;
inline constexpr int Grey = 8;
inline constexpr int LightGrey = 9;
inline constexpr int White = 255;
/// Not in the palette: what recedes on the current background (253 on white, 249 on dark).
inline constexpr int Faded = 256;
} // namespace CadColour

/// The palette's own colour, as for a swatch. An index outside the palette gives black.
[[nodiscard]] QColor cadColour(int index);

/// The colour in which `index` is painted on a white or a dark map. A colour that would vanish in the
/// background is painted in the foreground colour, and the darkest ones are lightened on a dark map, so
/// whoever draws need not know which background is in use.
[[nodiscard]] QColor mapColour(int index, bool darkMap);
