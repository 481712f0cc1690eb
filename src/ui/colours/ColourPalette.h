#pragma once

#include <QColor>
#include <QIcon>

/// The colours that the user can choose from. An index is a DXF colour number, as on the map.
namespace ColourPalette {

inline constexpr int kSize = 255;

/// Black for an index outside the palette.
[[nodiscard]] QColor colour(int index);
/// "red", "brown light", ...; empty for the many that have no name.
[[nodiscard]] QString name(int index);
/// A framed patch of the colour, for a button or a list.
[[nodiscard]] QIcon swatch(const QColor& colour);

} // namespace ColourPalette
