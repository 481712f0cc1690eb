#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/controls/CZVToolbar.h"

#include <optional>

struct MapPick;
class CAreaCalcDlg;
class CBtn;
class CEditEx;

/// Builds the area tool's outline from the map: project points tapped or typed, with arcs about a centre or
/// through a point between them, or whole sides and arcs of the project's linework.
class CAreaToolbar : public CZVToolbar {
    Q_OBJECT

public:
    enum class Target { Points, Lines };
    enum class SegmentKind { Straight, Centre, ThroughPoint };

    CAreaToolbar();

    /// Called on every opening, with the dialog whose outline is picked.
    void InitToolbar(CAreaCalcDlg& dialog);
    void InputCallback(const MapPick& pick);
    void OnCancel() override;

private:
    void SetPickMode();
    void UpdateButtons();
    void ShowPendingMarker(bool clearOnly);
    void takePoint(const Pnt& point);
    void OnNameCommitted();

    CAreaCalcDlg* m_dialog = nullptr;
    CEditEx* m_name;
    CBtn* m_mode;
    CBtn* m_remove;
    CBtn* m_line;
    CBtn* m_centre;
    CBtn* m_through;
    CBtn* m_reverse;
    CBtn* m_done;
    Target m_target = Target::Points;
    SegmentKind m_kind = SegmentKind::Straight;
    /// A centre or a point on an arc that waits for the arc's end.
    std::optional<Pnt> m_pending;
    SegmentKind m_pendingKind = SegmentKind::Straight;
};
