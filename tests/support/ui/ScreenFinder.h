#pragma once

#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

/// Finds things on a screen by what they read.
namespace ScreenFinder {

/// Something to tap: a widget, and the way to scroll to the spot and say where it is.
struct Target {
    QWidget* widget = nullptr;
    std::function<QPoint()> reveal;
};

/// The shown descendants of `screen`.
[[nodiscard]] QList<QWidget*> shownWidgets(const QWidget& screen);
[[nodiscard]] QStringList texts(const QWidget& screen);

/// The button, tab, keypad key, list cell or heading that reads `caption`; an enabled one if there is one.
[[nodiscard]] std::optional<Target> tapTarget(const QWidget& screen, const QString& caption);
/// The control that `label` names, or null.
[[nodiscard]] QWidget* labelled(const QWidget& screen, const QString& label);

/// Scrolls the forms around `widget` until it shows.
void scrollTo(QWidget& widget);

} // namespace ScreenFinder
