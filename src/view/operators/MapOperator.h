#pragma once

#include <QRectF>

class KRVView;
class QPainter;
struct SceneTheme;

/// A finger or the mouse on the map.
struct MapPointer {
    QPointF pixel;
    Qt::KeyboardModifiers modifiers;
};

/// Turns a press, a drag and a release on the map into an action. Moves and the release arrive only after a
/// press.
class MapOperator {
public:
    explicit MapOperator(KRVView& view) : m_view(view) {}
    virtual ~MapOperator() = default;

    virtual void OnLButtonDown(const MapPointer& pointer) = 0;
    virtual void OnLButtonDownAndMove(const MapPointer& pointer) = 0;
    virtual void OnLButtonUp(const MapPointer& /*pointer*/) {}
    /// Paints what the operator shows between press and release.
    virtual void paint(QPainter& /*painter*/, const SceneTheme& /*theme*/) const {}

protected:
    [[nodiscard]] KRVView& view() const { return m_view; }
    /// Whether the pointer has gone further than a finger slips in a tap.
    [[nodiscard]] static bool isDrag(const QPointF& from, const QPointF& to);

private:
    KRVView& m_view;
};

/// An operator that drags a rectangle.
class RectangleOperator : public MapOperator {
public:
    using MapOperator::MapOperator;

    void OnLButtonDown(const MapPointer& pointer) override { m_first = m_last = pointer.pixel; }
    void OnLButtonDownAndMove(const MapPointer& pointer) override { m_last = pointer.pixel; }
    void paint(QPainter& painter, const SceneTheme& theme) const override;

protected:
    [[nodiscard]] QRectF rectangle() const;
    [[nodiscard]] bool isTap() const { return !isDrag(m_first, m_last); }

private:
    QPointF m_first;
    QPointF m_last;
};
