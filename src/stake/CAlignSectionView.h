#pragma once

#include "roads/PntList2D.h"

#include <QWidget>

#include <optional>
#include <vector>

/// The design cross section at the staked station, drawn small beside the fields: its lines in blue, the
/// centre line in black, the section point as a marker and, when offsets move the stake point off it, the
/// stake point as a red ring. It fits itself to the section until the user zooms; a zoomed view keeps its
/// scale and follows the section point. Dragging pans it until it is drawn afresh; a double tap gives
/// `doubleTapped`.
class CAlignSectionView : public QWidget {
    Q_OBJECT

public:
    explicit CAlignSectionView(QWidget* parent = nullptr);

    /// What to draw: offsets signed, positive to the right. An undefined elevation leaves a marker out.
    struct Picture {
        std::vector<PntList2D> lines;
        SectionVertex sectionPoint{0.0, 0.0};
        std::optional<SectionVertex> stakePoint; ///< only when it lies off the section point
        /// While slope staking: the rod, filled when within the tolerance, and the slopes from the catch
        /// point, which are not fitted.
        std::optional<SectionVertex> rod;
        bool rodWithin = false;
        std::vector<std::pair<SectionVertex, SectionVertex>> slopes;
    };
    void setPicture(Picture picture, bool fit);
    /// Scales about the section point: above 1 closer.
    void zoom(double factor);
    /// Back to the whole section.
    void reset();
    [[nodiscard]] bool userZoomed() const { return m_userZoomed; }
    /// The visible window in section coordinates: offsets left to right, elevations bottom to top.
    [[nodiscard]] QRectF window() const { return m_window; }
    [[nodiscard]] const Picture& picture() const { return m_picture; }

    /// Lies over the lower third of its parent and follows its size.
    void dockToParentBottom();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// The user wants to see the main map.
    void doubleTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fit();
    /// Where the widget's drawing area lies: inside room for a whole ring at the edges.
    [[nodiscard]] QRectF drawingArea() const;
    [[nodiscard]] QPointF toWidget(SectionVertex vertex) const;
    /// The offset (x) and elevation (y) under a pixel.
    [[nodiscard]] QPointF toSection(QPointF pixel) const;

    Picture m_picture;
    QRectF m_window; // x offsets, y elevations (top() is the lowest)
    bool m_userZoomed = false;
    bool m_fitted = false;
    bool m_docked = false;
    QPointF m_held; ///< offset and elevation under the finger when it went down
    void placeDocked();
};
