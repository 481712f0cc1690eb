#pragma once

#include "platform/scene/ScenePicker.h"
#include "services/MapObject.h"
#include "services/MapPick.h"

#include <QSet>

class MapModelBase;

/// Finds what lies under a tap or in a rectangle, as far as the pick mode allows, and says what it stands
/// for.
class MapSelection {
public:
    explicit MapSelection(MapModelBase& model) : m_model(model) {}

    [[nodiscard]] PickMode mode() const { return m_mode; }
    void setMode(PickMode mode) { m_mode = mode; }

    /// Nearest first; a tool's selectable sketches come before the drawing.
    [[nodiscard]] std::vector<SceneHit> hitsAt(const SceneProjection& projection, const QPointF& pixel,
                                               int mostHits = kMostHitsOfTap) const;
    [[nodiscard]] std::vector<SceneHit> hitsIn(const SceneProjection& projection, const QRectF& area) const;

    /// Of kind None for an item that nobody answers for.
    [[nodiscard]] MapObject FindObjectForKey(const SceneHit& hit) const;
    /// The object that a tap means; of kind None for empty map. With several points among the hits the user
    /// chooses in a popup at that place of the window; nothing when that is cancelled.
    [[nodiscard]] std::optional<MapObject> ChooseFromMultiplePoints(const std::vector<SceneHit>& hits,
                                                                    std::optional<QPoint> popupAt) const;

    void highlight(const SceneHit& hit);
    [[nodiscard]] bool isHighlighted(SceneKey key) const { return m_highlighted.contains(key); }
    void clearHighlight();

private:
    void applyMode() const;

    MapModelBase& m_model;
    PickMode m_mode = PickMode::Default;
    QSet<SceneKey> m_highlighted;
};
