#pragma once

#include "platform/scene/SceneProjection.h"
#include "platform/scene/SceneSegment.h"

#include <functional>

/// A tap finds the nearest item and up to five related ones.
inline constexpr int kMostHitsOfTap = 6;

/// The visible, selectable items in and below `segment` that lie within `aperture` pixels of `pixel`, nearest
/// first. A marker counts from its rim, so it goes before a line that ends in it; faces and texts come last.
[[nodiscard]] std::vector<SceneHit> pickNearest(const SceneSegment& segment,
                                                const SceneProjection& projection, const QPointF& pixel,
                                                double aperture, int mostHits = kMostHitsOfTap);

/// Every visible, selectable item that touches `area` (pixels), in the order of their keys.
[[nodiscard]] std::vector<SceneHit> pickArea(const SceneSegment& segment, const SceneProjection& projection,
                                             const QRectF& area);

/// Whether any visible item, selectable or not, touches `area`.
[[nodiscard]] bool showsAnythingIn(const SceneSegment& segment, const SceneProjection& projection,
                                   const QRectF& area);

/// Calls `visit` with the key and the pixel of every visible marker strictly inside the window, in no
/// particular order, until it returns false. Markers out of view cost nothing.
void forEachMarkerInView(const SceneSegment& segment, const SceneProjection& projection,
                         const std::function<bool(SceneKey, const QPointF&)>& visit);
