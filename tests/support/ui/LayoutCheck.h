#pragma once

#include <QStringList>

class QWidget;

/// Set this property to true on a control that is meant to lie over others.
inline constexpr const char* kOverlaysOthers = "overlaysOthers";

/// One line for each control of `screen` that is clipped, overlaps another, cuts its text short, has nothing
/// on it or is too small for a finger.
[[nodiscard]] QStringList findLayoutFaults(const QWidget& screen);
