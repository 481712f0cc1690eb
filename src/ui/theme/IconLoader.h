#pragma once

#include "platform/base/IconId.h"
#include "ui/theme/Theme.h"

#include <QIcon>
#include <QPixmap>

class QPainter;

/// The picture drawn in `colour`; it stays sharp at every size and turns grey when disabled.
/// An empty id gives a null icon.
[[nodiscard]] QIcon loadIcon(IconId icon, const QColor& colour = Theme::kInk);

/// Paints the picture into `target`.
void drawIcon(QPainter& painter, const QRect& target, IconId icon, const QColor& colour = Theme::kInk);

/// The picture as a square of `size` pixels.
[[nodiscard]] QPixmap iconPixmap(IconId icon, int size, const QColor& colour = Theme::kInk);
