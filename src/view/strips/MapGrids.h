#pragma once

#include "platform/geometry/Pnt.h"
#include "services/CTYBaseDoc.h"

#include <optional>

/// The two reference grids of the 3D map: a horizontal grid over the project, whose extent the project keeps,
/// and a vertical grid standing on the line between the two points of a planar projection.
class MapGrids {
public:
    /// The horizontal grid of the open project; a blank one without a project.
    [[nodiscard]] MapGridSettings& horizontal();

    bool horizontalFaces = false;
    bool verticalFaces = true;
    bool verticalEdges = true;
    double verticalHeight = 5.0; ///< project units
    [[nodiscard]] bool isHorizontalShown() const { return m_horizontalShown; }
    [[nodiscard]] bool isVerticalShown() const { return m_verticalShown; }

    /// Draws or removes the horizontal grid. Without an origin it first takes the defaults. A length or an
    /// interval that is not above zero draws nothing.
    void ShowHorizontal(bool show);
    /// Draws or removes the vertical grid; nothing is drawn while the two plane points are not two places.
    void ShowVertical(bool show);
    /// The whole drawing, divided into five by five cells.
    void SetHorizontalDefaults();
    /// Applies the three face and edge settings to grids already drawn.
    void ApplyVisibility();

    /// The two points of the planar projection, when they are two different places.
    [[nodiscard]] static std::optional<std::pair<Pnt, Pnt>> sectionPoints();

private:
    MapGridSettings m_blank;
    bool m_horizontalShown = false;
    bool m_verticalShown = false;
};
