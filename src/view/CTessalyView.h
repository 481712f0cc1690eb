#pragma once

#include <QWidget>

#include <memory>

class KRVView;
class MapOperator;

/// The widget of the map. It has `KRVView` paint it, and hands the pointer to the current operator. Whatever
/// that is, the middle button pans and the wheel zooms.
class CTessalyView : public QWidget {
    Q_OBJECT

public:
    explicit CTessalyView(KRVView& view);

    void ReplaceOperator(std::shared_ptr<MapOperator> next);
    /// The operator between its press and its release, else null.
    [[nodiscard]] const MapOperator* activeOperator() const { return m_active.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    KRVView& m_view;
    // Shared, because a pick often starts a tool that replaces the operator which is delivering it.
    std::shared_ptr<MapOperator> m_operator;
    std::shared_ptr<MapOperator> m_active;
    Qt::MouseButton m_button = Qt::NoButton;
    int m_wheelAngle = 0; ///< not yet turned into zoom steps
};
