#pragma once

#include "ui/theme/CHiDpi.h"

#include <QColor>
#include <QFont>

class QWidget;

/// The program's one look: its colours, fonts, measures and style sheet.
namespace Theme {

inline constexpr QColor kInk{0x11, 0x1b, 0x27};      ///< text and icons
inline constexpr QColor kMuted{0x46, 0x54, 0x65};    ///< labels, units, notes
inline constexpr QColor kDisabled{0x8c, 0x97, 0xa4}; ///< what cannot be used now
inline constexpr QColor kPage{0xee, 0xf1, 0xf5};     ///< behind the controls
inline constexpr QColor kSurface{0xff, 0xff, 0xff};  ///< fields, lists, buttons
inline constexpr QColor kBand{0xe0, 0xe6, 0xed};     ///< headings of lists
inline constexpr QColor kLine{0xcd, 0xd4, 0xdd};     ///< dividers
inline constexpr QColor kBorder{0x93, 0xa0, 0xb0};   ///< outlines of controls
inline constexpr QColor kHeader{0x12, 0x2a, 0x45};   ///< the title bar
inline constexpr QColor kAccent{0x0a, 0x5c, 0xc2};   ///< the main action, focus, selection
inline constexpr QColor kAccentTint{0xd6, 0xe6, 0xfb};
inline constexpr QColor kGood{0x0b, 0x76, 0x35};    ///< connected, within tolerance
inline constexpr QColor kWarning{0xad, 0x5a, 0x00}; ///< needs attention
inline constexpr QColor kBad{0xc0, 0x1c, 0x1c};     ///< failed, out of tolerance

enum class FontRole {
    Normal,
    Bold,
    Small,   ///< units, captions under icons
    Large,   ///< menu items
    Title,   ///< title bars and headings
    Readout, ///< a measurement read at arm's length
    Fixed,   ///< reports and raw records
};

/// Gives the application its style sheet, font, palette and drag scrolling at this scale (see CHiDpi).
/// Call it before the first screen is built.
void apply(double scaleFactor = CHiDpi::kDefaultFactor);
/// Applies the theme at the current scale unless that has been done.
void ensureApplied();

[[nodiscard]] QFont font(FontRole role);
/// The least height and width of anything that is tapped, in pixels.
[[nodiscard]] int touchSize();
/// The space between neighbouring controls, in pixels.
[[nodiscard]] int gap();

/// Whether the window that shows `widget` is wider than high.
[[nodiscard]] bool isLandscape(const QWidget& widget);

} // namespace Theme
