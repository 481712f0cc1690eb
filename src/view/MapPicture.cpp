/*
 * Keeps two images, the bare drawing and a copy with labels, and renews only what is out of date.
 * A new source or a failed addition repaints both; stale labels alone cost a fresh copy of the
 * drawing.
 */
#include "view/MapPicture.h"

#include <QPainter>

const QImage& MapPicture::image(const SceneSegment& drawing, const SceneProjection& projection,
                                const SceneTheme& theme, double devicePixelRatio,
                                const PaintLabels& paintLabels)
{
    const Source source{projection.camera(), projection.viewport(), theme, devicePixelRatio};
    // Clearing m_source makes the next comparison fail, so a change that cannot be added leads to
    // a whole repaint.
    if (source == m_source && drawing.revision() != m_painted.revision &&
        !paintAdditions(drawing, projection, theme))
        m_source = {};
    if (source != m_source) {
        m_source = source;
        m_labelsStale = true;
        ++m_paintCount;
        m_labelled = {};
        const QSize size = (source.viewport.size() * devicePixelRatio).toSize();
        if (m_drawing.size() != size)
            m_drawing = QImage(size, QImage::Format_RGB32);
        m_drawing.setDevicePixelRatio(devicePixelRatio);
        m_drawing.fill(theme.background());
        QPainter painter(&m_drawing);
        m_painted = paintScene(painter, drawing, projection, theme);
    }
    if (std::exchange(m_labelsStale, false)) {
        // The images share their pixels until the painter writes, so labels stay out of m_drawing
        // and can be renewed without repainting it.
        m_labelled = m_drawing;
        QPainter painter(&m_labelled);
        painter.setPen(theme.colour(CadColour::Foreground));
        paintLabels(painter);
    }
    return m_labelled;
}

bool MapPicture::paintAdditions(const SceneSegment& drawing, const SceneProjection& projection,
                                const SceneTheme& theme)
{
    // Let go of the labelled copy first, or the painter would copy the picture.
    m_labelled = {};
    m_labelsStale = true;
    QPainter painter(&m_drawing);
    return paintSceneAdditions(painter, drawing, projection, theme, m_painted);
}
