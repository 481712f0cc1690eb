/*
 * Builds the application's style sheet from a template with scalable lengths and named colours.
 * buildStyleSheet first has scaleLengths turn the lengths into pixels at the current CHiDpi
 * factor, then puts colour values in place of the names. The result is a snapshot: after a change
 * of factor it must be built and set again, as Theme::apply does. Where two rules of the template
 * are equally specific, the later one wins, so the pressed look of a button stands after its
 * focused and checked looks.
 */
#include "ui/theme/StyleSheet.h"

#include "ui/theme/Theme.h"

#include <QRegularExpression>

namespace {

// Lengths in "du" are design units and "@name" is a colour of the theme. Text colours and fonts come from
// the palette and the widgets' fonts, so that code can change them.
constexpr char kSheet[] = R"(
CZVHeader { background: @header; }
#buttonBar { background: @surface; border-top: 0.5du solid @line; }
CZVToolbar { background: @page; border: 0.5du solid @line; }
#card { background: @surface; border: 0.5du solid @border; border-radius: 5du; }
#groupHeading { border: none; border-bottom: 0.5du solid @line; padding: 3du 0 1.5du 0; }
QToolTip { background: @header; color: @surface; border: none; padding: 3du; }

QPushButton, QToolButton {
    background: @surface; border: 0.5du solid @border; border-radius: 3.5du; outline: none;
    padding: 5.5du 6du;
}
QPushButton:focus, QToolButton:focus { border: 1du solid @accent; }
QPushButton:checked, QToolButton:checked { background: @tint; border: 1du solid @accent; }
QPushButton:pressed, QToolButton:pressed { background: @pressed; }
QPushButton:disabled, QToolButton:disabled { background: @page; border: 0.5du solid @line; }
CBtn[look="primary"]:enabled { background: @accent; border: 0.5du solid @accent; }
CBtn[look="primary"]:enabled:focus { border: 1.5du solid @header; }
CBtn[look="primary"]:enabled:pressed { background: @header; }
CBtn[look="primary"]:enabled:checked { background: @header; border: 1.5du solid @accent; }
CBtn[look="flat"], CBtn[look="flat"]:disabled, CBtn[look="header"] { background: transparent; border: none; }
CBtn[look="flat"]:focus, CBtn[look="flat"]:checked { background: @tint; border: none; }
CBtn[look="flat"]:pressed { background: @pressed; }
CBtn[look="band"] { background: @band; border: 1du solid @band; }
CBtn[look="band"]:focus { border-color: @accent; }
CBtn[look="band"]:pressed { background: @pressed; }
CBtn[look="header"]:focus, CBtn[look="header"]:pressed { background: @accent; border: none; }

QLineEdit, CComboEx, QPlainTextEdit, QTextEdit {
    background: @surface; border: 0.5du solid @border; border-radius: 3du; padding: 0.5du 3.5du;
    selection-background-color: @pressed; selection-color: @ink;
}
QLineEdit, CComboEx { min-height: 20du; }
QLineEdit:focus, CComboEx:focus, CComboEx:on { border: 1du solid @accent; padding: 0 3du; }
QLineEdit:read-only, QLineEdit:disabled, CComboEx:disabled { background: @page; border-color: @line; }
CComboEx { combobox-popup: 0; }
CComboEx::drop-down { border: none; width: 17du; }
CComboEx QLineEdit, CComboEx QLineEdit:focus { background: transparent; border: none; padding: 0; }
QComboBox QAbstractItemView { border: 1du solid @accent; border-radius: 0; }
CGridCtrl QLineEdit, CGridCtrl CComboEx { border-radius: 0; min-height: 0; }

QAbstractItemView {
    background: @surface; alternate-background-color: @stripe; border: 0.5du solid @border;
    gridline-color: @line; outline: none;
    selection-background-color: @accent; selection-color: @surface;
}
QAbstractItemView:focus { border-color: @accent; }
QListView::item, QTreeView::item { min-height: 21du; padding: 0 3du; }
QListView::item:selected, QTreeView::item:selected { background: @accent; color: @surface; }
QHeaderView { background: @band; border: none; }
QHeaderView::section {
    background: @band; border: none; border-right: 0.5du solid @line; border-bottom: 0.5du solid @border;
    padding: 0 3du;
}

QScrollArea { background: transparent; border: none; }
QScrollBar { background: transparent; border: none; }
QScrollBar:vertical { width: 8du; }
QScrollBar:horizontal { height: 8du; }
QScrollBar::handle { background: @border; border-radius: 2du; }
QScrollBar::handle:vertical { min-height: 22du; margin: 1du 1du 1du 2.5du; }
QScrollBar::handle:horizontal { min-width: 22du; margin: 2.5du 1du 1du 1du; }
QScrollBar::handle:pressed { background: @accent; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QProgressBar { background: @band; border: none; border-radius: 2du; max-height: 7du; }
QProgressBar::chunk { background: @accent; border-radius: 2du; }

QSlider:horizontal { min-height: 22du; }
QSlider::groove:horizontal { background: @line; height: 4du; border-radius: 2du; }
QSlider::sub-page:horizontal { background: @accent; border-radius: 2du; }
QSlider::handle:horizontal {
    background: @surface; border: 1du solid @accent; width: 16du; margin: -7du 0; border-radius: 9du;
}

QTabWidget::pane { border: none; border-top: 0.5du solid @line; }
QTabBar { outline: none; }
QTabBar::tab { color: @muted; min-height: 20.5du; padding: 0 7du; border-bottom: 1.5du solid transparent; }
QTabBar::tab:selected { color: @accent; border-bottom-color: @accent; }
QTabBar::tab:focus { background: @tint; }

QGroupBox { border: 0.5du solid @line; border-radius: 3du; margin-top: 6du; padding-top: 4du; }
QGroupBox::title { subcontrol-origin: margin; left: 5du; padding: 0 2du; color: @accent; }

QMenu { background: @surface; border: 0.5du solid @border; }
QMenu::item { min-height: 22du; padding: 0 12du; }
QMenu::item:selected { background: @tint; color: @ink; }
)";

// Pairs a name as it is written in the template, "@" included, with the colour that replaces it.
struct NamedColour {
    const char* name;
    QColor colour;
};

// Names are replaced as plain text in this order, so none may be the beginning of a later one:
// with "@line" ahead of a "@lineDark", the latter would end up as a colour value followed by
// "Dark". A name used in the template but not listed here would stay in the sheet, where Qt cannot
// read it as a colour.
constexpr NamedColour kColours[] = {
    {"@ink", Theme::kInk},
    {"@muted", Theme::kMuted},
    {"@page", Theme::kPage},
    {"@surface", Theme::kSurface},
    {"@line", Theme::kLine},
    {"@border", Theme::kBorder},
    {"@header", Theme::kHeader},
    {"@accent", Theme::kAccent},
    {"@tint", Theme::kAccentTint},
    {"@pressed", QColor{0xb3, 0xd1, 0xf7}},
    {"@stripe", QColor{0xf5, 0xf7, 0xfa}},
    {"@band", Theme::kBand},
};

// Copies the sheet and swaps each length in design units for whole pixels. At factor 2, "padding:
// 5.5du 6du" becomes "padding: 11px 12px".
QString scaleLengths(const QString& sheet)
{
    // Group 1 is the number without its unit. A minus sign is not part of the match and is copied
    // with the text before it, so "-7du" becomes "-14px" at factor 2. A bare 0 has no unit and is
    // left as it is.
    static const QRegularExpression length(QStringLiteral(R"((\d+(?:\.\d+)?)du)"));
    QString scaled;
    // The end of the last match in the original sheet; what lies before it is already in the
    // result.
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : length.globalMatch(sheet)) {
        // At least one pixel, so that a thin line does not vanish at a small factor. For the same
        // reason a zero has to be written without a unit in the template: "0du" would become 1px.
        const int pixels = qMax(1, CHiDpi::ScaleX(match.captured(1).toDouble()));
        scaled += sheet.mid(copied, match.capturedStart() - copied) + QStringLiteral("%1px").arg(pixels);
        copied = match.capturedEnd();
    }
    // The text after the last length, or the whole sheet if there was none.
    return scaled + sheet.mid(copied);
}

} // namespace

QString buildStyleSheet()
{
    // Some lengths in the template depend on each other. A field's border and side padding add up
    // to 0.5 + 3.5 = 4du, and to 1 + 3 = 4du with focus, so at factor 2 its text stays in place
    // when the border thickens. The slider handle is 4 + 2 x 7 = 18du high and 16 + 2 x 1 = 18du
    // wide, which its radius of 9du makes round. Change such values together.
    QString sheet = scaleLengths(QString::fromLatin1(kSheet));
    // Replaces every occurrence of the name. QColor::name() gives the form "#0a5cc2", which has no
    // alpha, so the colours listed must be opaque.
    for (const auto& [name, colour] : kColours)
        sheet.replace(QLatin1String(name), colour.name());
    return sheet;
}
