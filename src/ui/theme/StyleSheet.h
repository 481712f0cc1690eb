#pragma once

#include <QString>

/// The application's style sheet at the current scale.
[[nodiscard]] QString buildStyleSheet();
