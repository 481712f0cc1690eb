#pragma once

#include "platform/geometry/Coord.h"
#include "platform/scene/SceneSegment.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

/// A block insert placed in a layer of a drawing.
struct DxfInsert {
    QString name;         ///< of its segment, "Ins<n>"
    SceneSegment segment; ///< includes what the block has on layer 0, under the insert's layer
    Coord3 point;         ///< the insertion point in world coordinates
    /// Include what the block has on other layers, each under its own layer.
    std::vector<SceneSegment> parts;
};

/// One drawing file as the map shows it: its layers, blocks and inserts. Layers and blocks of one drawing
/// never mix with those of another, even where the names are the same.
struct DxfDrawing {
    struct Layer {
        QString name;
        SceneSegment segment;
        bool frozen = false; ///< hidden in the drawing itself
        /// What lies under other layers and is shown and hidden with this one: the parts of the inserts
        /// placed on it while it is frozen in the drawing.
        std::vector<SceneSegment> alsoHides;
    };

    QString path;
    SceneSegment segment; ///< holds one child segment for each layer
    SceneSegment blocks;  ///< in the include library: one child segment for each block
    std::vector<Layer> layers;
    std::vector<DxfInsert> inserts;
    /// The drawing's unit as its header names it ($INSUNITS: 1 inch, 2 foot, 4 mm, 6 m, 21 US survey foot,
    /// ...); none where the header names no unit.
    std::optional<int> units;
    /// The entity types that could not be drawn, in the order first met, with their counts.
    std::vector<std::pair<QString, int>> skippedTypes;

    [[nodiscard]] const Layer* findLayer(const QString& name) const;
    [[nodiscard]] Layer* findLayer(const QString& name);
    /// The insert that `segment` is, or lies in.
    [[nodiscard]] const DxfInsert* findInsert(const SceneSegment& segment) const;
    /// Takes the drawing out of the map.
    void remove();
};
