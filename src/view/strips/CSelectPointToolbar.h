#pragma once

#include "services/MapPick.h"
#include "ui/controls/CZVToolbar.h"

#include <array>
#include <optional>

class CBtn;
class CEditEx;
class CStaticEx;
class CheckBox;

/// The strip through which a tool asks for one point: typed by name, tapped on the map, taken from the
/// point list, or keyed in as a new point. It shows the point's coordinates and code and marks it on the map.
class CSelectPointToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CSelectPointToolbar();

    /// Starts a choice; the main frame has opened the strip.
    void Show(const PointChoice& choice);
    /// A point tapped on the map.
    void InputCallback(const MapPick& pick);

    /// The chosen point, with its coordinates.
    [[nodiscard]] const std::optional<Pnt>& chosenPoint() const { return m_chosen; }

    void OnCancel() override;

signals:
    /// The user accepted a point, or cancelled (`accepted` false, no point chosen).
    void finished(bool accepted);

protected:
    void OnOrientationChanged(bool landscape) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateFields();
    void ShowMarker();
    void OnOK();
    void OnList();
    void OnNewPoint();
    void finish(bool accepted);
    /// What a tapped point means: a project point, or one stored from a drawing or layer; none when the user
    /// declined to store it.
    [[nodiscard]] std::optional<Pnt> ResolvePickedPoint(const MapPick& pick);

    PointChoice m_choice;
    std::optional<Pnt> m_chosen;
    /// Whether the map was dimmed before the choice began: it is shown in full while a point is chosen.
    std::optional<bool> m_wasDimmed;
    CEditEx* m_id;
    std::array<CStaticEx*, 3> m_labels{};
    std::array<CStaticEx*, 3> m_values{};
    CStaticEx* m_code;
    CheckBox* m_acceptOnPick;
    CBtn* m_ok;
    CBtn* m_list;
    CBtn* m_new;
    CBtn* m_cancel;
};
