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

/// Paints everything visible in and below `segment` over what is there; the background is the caller's.
/// Seen from above the order is pictures, faces, lines, markers, icons, texts. In a tilted view faces and
/// lines are painted from far to near, which is approximate where faces cut through each other.
void paintScene(QPainter& painter, const SceneSegment& segment, const SceneProjection& projection,
                const SceneTheme& theme);
