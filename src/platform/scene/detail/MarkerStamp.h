#pragma once

#include "platform/scene/MarkerSymbol.h"

#include <QImage>

#include <span>
#include <vector>

/// One marker symbol, painted once and then stamped wherever it is needed, on whole pixels so that it stays
/// crisp.
class MarkerStamp {
public:
    MarkerStamp(MarkerSymbol symbol, double diameter, const QColor& colour, double devicePixelRatio);

    void stamp(QPainter& painter, std::span<const QPointF> centres) const;

    /// The symbol as it is stamped, centred on the pixel at (`half`, `half`).
    [[nodiscard]] const QImage& image() const { return m_image; }
    [[nodiscard]] int half() const { return m_half; }

private:
    /// A pixel of the symbol that is not wholly clear, from the centre pixel.
    struct Dot {
        int dx;
        int dy;
        QRgb ink;
    };
    /// Four neighbouring pixels of a row of the symbol, laid over what is there at once; `keep` marks the
    /// clear ones, which stay as they are.
    struct alignas(16) Quad {
        quint32 ink[4];
        quint16 rest[16]; ///< what each channel keeps of what is under it, in 256ths
        quint32 keep[4];
    };
    /// A row of quads, from the leftmost pixel of the symbol's row, and the dots they hold.
    struct Row {
        int dy;
        int dx;
        int quads;
        int dots;
    };

    void stampDirectly(QImage& canvas, std::span<const QPointF> centres) const;
    void makeQuads();
    /// Lays the quads around a centre near the canvas' border: those rows that lie wholly in it at once, the
    /// rest dot by dot; true if that changed a pixel.
    bool layQuadsNearBorder(QImage& canvas, int centreX, int centreY) const;

    QImage m_image;
    int m_half; ///< device pixels from the edge to the centre pixel
    std::vector<Dot> m_dots;
    /// Of one opaque colour, so that the dots cover what is there.
    bool m_solid = false;
    // The reach of the dots from the centre pixel, and of the quads, which may be wider.
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_quadRight = 0;
    std::vector<Row> m_rows;
    std::vector<Quad> m_quads;
};
