#pragma once

#include <QString>

#include <optional>

/// A spiral's radius as the user reads it: a length, or "INF" for a straight end.
[[nodiscard]] QString radiusText(double radius);
/// The reverse; nothing for a text that is neither "INF" nor a positive length, after a message.
[[nodiscard]] std::optional<double> readRadius(const QString& text);
