#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/controls/CZVToolbar.h"

#include <optional>

class CBtn;
class ValueField;

/// Stores a point straight below a chosen project point, such as an invert below a manhole rim: its plan
/// position, and its elevation less a typed depth. Opened by its measurement mode.
class CInvertTool : public CZVToolbar {
    Q_OBJECT

public:
    CInvertTool();

    void InitToolbar();
    void SetSelectedPoint(const std::optional<Pnt>& point);
    /// Offers the new point to the store dialog and journals it. False when nothing was stored.
    bool StorePoint();
    void OnCancel() override;

    [[nodiscard]] double depth() const { return m_depth; }

private:
    void OnSelectPoint();
    void updateButtons();

    CBtn* m_store;
    CBtn* m_select;
    ValueField* m_depthField;
    double m_depth = 0.0;
    std::optional<Pnt> m_selected;
};
