#pragma once

#include "platform/scene/SceneProjection.h"
#include "platform/scene/SceneSegment.h"

class QPainter;

/// What the screen adds to a scene's own attributes.
struct SceneTheme {
    bool dark = false;
    double scale = 1.0; ///< pixels per design unit

    friend bool operator==(const SceneTheme&, const SceneTheme&) = default;
    [[nodiscard]] QColor background() const { return dark ? Qt::black : Qt::white; }
    [[nodiscard]] QColor colour(int index) const { return mapColour(index, dark); }
};

/// What a painting of a segment showed, so that what is added later can be painted over it.
struct ScenePainting {
    quint64 revision = 0; ///< of the segment
    size_t lines = 0;     ///< line pieces in view
};

/// Paints everything visible in and below `segment` over what is there; the background is the caller's.
/// Seen from above the order is pictures, faces, lines, markers, icons, texts. In a tilted view faces and
/// lines are painted from far to near, which is approximate where faces cut through each other.
ScenePainting paintScene(QPainter& painter, const SceneSegment& segment, const SceneProjection& projection,
                         const SceneTheme& theme);

/// Paints over an `earlier` painting of `segment`, through the same projection and theme, the items added to
/// it since, at a cost that does not grow with what was there; those go over the older items, in the order
/// above. Returns false, painting nothing, where that would not do: when anything else in the scene changed,
/// in a tilted view, or when the lines would be drawn otherwise. Then paint it all again.
[[nodiscard]] bool paintSceneAdditions(QPainter& painter, const SceneSegment& segment,
                                       const SceneProjection& projection, const SceneTheme& theme,
                                       ScenePainting& earlier);
