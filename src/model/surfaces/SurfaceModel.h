#pragma once

#include "platform/terrain/TinSurface.h"

/// The modelling settings that every surface is built with: the surface settings screen changes them, and
/// each start of the program begins with the defaults of TerrainSettings. UI thread only.
[[nodiscard]] TerrainSettings& surfaceModelSettings();

/// The contour interval of the settings, or a round one where that would draw too many lines on the mesh.
[[nodiscard]] double contourIntervalFor(const Mesh& mesh);

/// The palette index in which a face of colour `colour` shows on the map: a colour that would vanish into the
/// background is drawn in the foreground colour. A negative colour stays (the face keeps the surface's own).
[[nodiscard]] int visibleFaceColour(int colour, bool whiteMap);
