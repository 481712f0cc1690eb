/*
 * Gives the application its look and hands out scaled fonts and measures. Theme::apply stores the
 * factor first, because the font and style sheet it then builds read it. The widget style and the
 * drag filter are installed once; later calls renew only palette, font and sheet. Fonts and sizes
 * that callers fetched earlier do not follow a new factor.
 */
#include "ui/theme/Theme.h"

#include "ui/theme/DragScroller.h"
#include "ui/theme/StyleSheet.h"
#include "ui/theme/TouchStyle.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int kTouchSize = 22;
constexpr int kGap = 3;

// Character heights in design units.
constexpr double kNormalText = 8.5;
constexpr double kSmallText = 7;
constexpr double kLargeText = 9.5;
constexpr double kTitleText = 10;
constexpr double kReadoutText = 13;
constexpr double kFixedText = 7.5;

// Also the mark that the theme has been applied. The application object owns the scroller, so this
// turns null when that object is destroyed, and the next one is set up afresh.
QPointer<DragScroller> g_scroller;

QFont makeFont(double designHeight, bool bold = false, const char* family = "DejaVu Sans")
{
    QFont font{QLatin1String(family)};
    // Set in pixels, not points, so the screen's reported DPI has no influence: 8.5 units are 17
    // pixels at factor 2.
    font.setPixelSize(CHiDpi::ScaleY(designHeight));
    font.setBold(bold);
    return font;
}

QPalette makePalette()
{
    QPalette palette(Theme::kSurface, Theme::kPage);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, Theme::kInk);
        palette.setColor(QPalette::Disabled, role, Theme::kDisabled);
    }
    // A value that cannot be changed must still be readable in sunlight.
    palette.setColor(QPalette::Disabled, QPalette::Text, Theme::kMuted);
    palette.setColor(QPalette::Base, Theme::kSurface);
    palette.setColor(QPalette::Highlight, Theme::kAccent);
    palette.setColor(QPalette::HighlightedText, Theme::kSurface);
    palette.setColor(QPalette::PlaceholderText, Theme::kDisabled);
    return palette;
}

} // namespace

void Theme::apply(double scaleFactor)
{
    CHiDpi::setFactor(scaleFactor);
    if (!g_scroller) {
        // Without this, a style sheet stops fonts and palettes set on a widget from passing to its
        // children.
        QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
        // QApplication takes ownership of the style.
        QApplication::setStyle(new TouchStyle);
        g_scroller = new DragScroller(qApp);
        qApp->installEventFilter(g_scroller);
    }
    QApplication::setPalette(makePalette());
    QApplication::setFont(font(FontRole::Normal));
    qApp->setStyleSheet(buildStyleSheet());
}

void Theme::ensureApplied()
{
    if (!g_scroller)
        apply(CHiDpi::factor());
}

QFont Theme::font(FontRole role)
{
    switch (role) {
    case FontRole::Normal: break;
    case FontRole::Bold: return makeFont(kNormalText, true);
    case FontRole::Small: return makeFont(kSmallText);
    case FontRole::Large: return makeFont(kLargeText);
    case FontRole::Title: return makeFont(kTitleText, true);
    case FontRole::Readout: return makeFont(kReadoutText, true);
    case FontRole::Fixed: return makeFont(kFixedText, false, "DejaVu Sans Mono");
    }
    return makeFont(kNormalText);
}

int Theme::touchSize()
{
    return CHiDpi::ScaleY(kTouchSize);
}

int Theme::gap()
{
    return CHiDpi::ScaleX(kGap);
}

bool Theme::isLandscape(const QWidget& widget)
{
    // A widget not yet placed in a window is its own window, so its own size decides. A square
    // counts as upright.
    const QSize size = widget.window()->size();
    return size.width() > size.height();
}
