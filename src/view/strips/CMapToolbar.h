#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/controls/CZVToolbar.h"

#include <optional>

class CBtn;
class CStaticEx;

/// The strip of a position tapped on empty map: its coordinates, a running inverse from tap to tap, turning a
/// motorised total station towards it, and storing it as a new point.
class CMapToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CMapToolbar();

    /// Shows and marks the tapped position, in project coordinates; none only clears the mark. A linked
    /// position is a project point, which is not offered for storing.
    void SetPosition(const std::optional<Pnt>& position);

    /// Sum of the distances between successive taps while the inverse is on, in the project unit.
    [[nodiscard]] double totalDistance() const { return m_total; }

    void OnCancel() override;

private:
    void OnInverseToggled();
    void OnTurn();
    void OnStore();
    void UpdateButtons();

    std::optional<Pnt> m_previous;
    std::optional<Pnt> m_current;
    double m_total = 0.0;

    CStaticEx* m_coordinates;
    CStaticEx* m_inverseText;
    CBtn* m_inverse;
    CBtn* m_turn;
    CBtn* m_store;
    CBtn* m_close;
};
