/*
 * Names the icons for the road tools as inline constants in the shared Icon namespace, so they
 * read like the general ones at the call.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId RoadManager{"signpost-split"};
inline constexpr IconId ManageRoad{"sliders"};
inline constexpr IconId PreviousRoad{"chevron-left"};
inline constexpr IconId NextRoad{"chevron-right"};
inline constexpr IconId RoadOffset{"tool-station-offset"};
inline constexpr IconId RoadOptions{"gear"};
inline constexpr IconId CloseRoadTool{"x-lg"};
inline constexpr IconId RoadSurfaces{"layers"};
} // namespace Icon
