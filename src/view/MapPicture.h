#pragma once

#include "platform/scene/ScenePainter.h"

#include <QImage>

#include <functional>

/// The kept picture of the map's drawing with its labels. The drawing is painted again only when it, the
/// camera or the window has changed, and only its additions when nothing else has; the labels also when they
/// are declared stale.
class MapPicture {
public:
    using PaintLabels = std::function<void(QPainter&)>;

    const QImage& image(const SceneSegment& drawing, const SceneProjection& projection,
                        const SceneTheme& theme, double devicePixelRatio, const PaintLabels& paintLabels);
    void labelsChanged() { m_labelsStale = true; }
    /// The picture that `image` gave last; null before the first.
    [[nodiscard]] const QImage& lastImage() const { return m_labelled; }
    /// How often the drawing has been painted whole.
    [[nodiscard]] int paintCount() const { return m_paintCount; }

private:
    /// False when the drawing must be painted whole.
    bool paintAdditions(const SceneSegment& drawing, const SceneProjection& projection,
                        const SceneTheme& theme);

    struct Source {
        SceneCamera camera;
        QRectF viewport;
        SceneTheme theme;
        double devicePixelRatio = 0.0;

        bool operator==(const Source&) const = default;
    };

    Source m_source;
    ScenePainting m_painted;
    QImage m_drawing;
    QImage m_labelled;
    bool m_labelsStale = true;
    int m_paintCount = 0;
};
