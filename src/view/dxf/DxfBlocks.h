#pragma once

#include "view/dxf/DxfDrawing.h"

#include "platform/scene/SceneTransform.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

/// The blocks of one drawing as it is read, and the inserts that show them.
///
/// A block's entities are kept in one segment for each of their layers, so that the layers' rules hold
/// through inserts: what lies on layer 0 takes the layer of the insert (its colour, and it is hidden with
/// it), what lies on another layer is shown under that layer, hidden only when that layer is off or frozen,
/// or when the insert's own layer is frozen. Inserts are included once every block is read, since a block
/// may be defined after its use.
class DxfBlocks {
public:
    /// The layer segment of the drawing for a name, made when missing.
    using LayerSegment = std::function<SceneSegment(const QString& layer)>;

    /// Starts afresh for a drawing.
    void reset(DxfDrawing& drawing);

    /// Starts a definition: its entities are placed relative to `base`.
    void begin(const QString& block, const ScenePoint& base);
    /// Marks the definition begun last as read whole.
    void end();
    [[nodiscard]] const QString& current() const { return m_current; }

    /// Where the entities of `layer` go in `block`.
    SceneSegment portion(const QString& block, const QString& layer);

    /// An insert inside the definition begun last, on `layer`, with one placement for each copy.
    void addNested(const QString& layer, const QString& block, std::vector<SceneTransform> placements);
    /// An insert of the drawing: `insert` indexes the drawing's inserts, `copies` are its segments under its
    /// layer, one for each placement.
    void addPlaced(std::size_t insert, const QString& layer, const QString& block,
                   std::vector<SceneTransform> placements, std::vector<SceneSegment> copies);

    /// Includes the blocks in the inserts, in the order of the file. An insert of a missing block, or one
    /// that would close a circle of blocks, shows nothing; the entries of the not-shown list for them are
    /// returned. `frozen` names the layers frozen in the drawing.
    std::vector<QString> resolve(const LayerSegment& layerSegment, const QSet<QString>& frozen);

private:
    /// Files `segments`, hidden because `layer` is frozen, with that layer, so that they follow its switch.
    void hideWith(const QString& layer, const std::vector<SceneSegment>& segments);

    struct Nested {
        QString within; ///< the block whose definition holds it
        QString layer;
        QString block;
        std::vector<SceneTransform> placements;
    };
    struct Placed {
        std::size_t insert;
        QString layer;
        QString block;
        std::vector<SceneTransform> placements;
        std::vector<SceneSegment> copies;
    };

    [[nodiscard]] std::vector<const Nested*> acceptNested(std::vector<QString>& notShown) const;
    void spreadLayers(const std::vector<const Nested*>& accepted);
    /// The portion of `within` that shows a block's portion of `layer`, inserted on `insertLayer`.
    [[nodiscard]] static QString targetLayer(const QString& layer, const QString& insertLayer);

    DxfDrawing* m_drawing = nullptr;
    QString m_current;
    QHash<QString, ScenePoint> m_bases;
    QHash<QString, QStringList> m_layers; ///< of each block's portions, in the order made
    QSet<QString> m_defined;
    std::vector<Nested> m_nested;
    std::vector<Placed> m_placed;
};
