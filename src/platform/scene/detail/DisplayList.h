#pragma once

#include "platform/scene/ScenePainter.h"

#include <QImage>
#include <QLineF>
#include <QPolygonF>

/// One picture of a scene in pixels: projected, cut to the window and grouped for few painter calls.
struct DisplayList {
    struct Picture {
        QImage image;
        QPolygonF corners; ///< lower left, lower right, upper right, upper left
    };
    struct Face {
        QPolygonF corners;
        int colour;
        double depth;
    };
    /// Lines of one pen.
    struct Strokes {
        int colour;
        LinePattern pattern;
        float weight;
        std::vector<QLineF> lines;
        std::vector<double> depths; ///< one per line, in tilted views only
    };
    struct ArrowHead {
        QLineF towardsTip;
        int colour;
    };
    /// Markers of one look.
    struct Markers {
        int colour;
        MarkerSymbol symbol;
        float size;
        std::vector<QPointF> centres;
    };
    struct Icon {
        QImage mask;
        QPointF centre;
        int colour;
    };
    struct Label {
        QString text;
        QPointF anchor;
        int colour;
        double height; ///< pixels
        double angle;  ///< degrees, clockwise on the screen
        Qt::Alignment alignment;
    };

    bool tilted = false;
    std::vector<Picture> pictures;
    std::vector<Face> faces;
    std::vector<Strokes> strokes;
    std::vector<ArrowHead> arrowHeads;
    std::vector<Markers> markers;
    std::vector<Icon> icons;
    std::vector<Label> labels;

    /// With `addedAfter`, only the items added after the scene's clock was at that revision.
    [[nodiscard]] static DisplayList of(const SceneSegment& segment, const SceneProjection& projection,
                                        const SceneTheme& theme, quint64 addedAfter = 0);
    [[nodiscard]] size_t lineCount() const;
};
