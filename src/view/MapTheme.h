#pragma once

#include "platform/scene/ScenePainter.h"

/// The map's background and scale as the settings and the screen have them now.
[[nodiscard]] SceneTheme currentMapTheme();
