#pragma once

#include "ui/controls/CComboEx.h"

#include <vector>

struct SurfaceTY;

/// A list of surfaces to choose from, by name.
class SurfaceCombo : public CComboEx {
    Q_OBJECT

public:
    explicit SurfaceCombo(QWidget* parent = nullptr);

    /// Null when nothing is chosen.
    [[nodiscard]] SurfaceTY* selected() const;
    [[nodiscard]] const std::vector<SurfaceTY*>& surfaces() const { return m_surfaces; }
    void setSurfaces(std::vector<SurfaceTY*> surfaces, const SurfaceTY* select);

private:
    std::vector<SurfaceTY*> m_surfaces;
};

/// Fills the list with every built surface of the project and its background files, and chooses the current
/// surface, else the first. An empty list is disabled.
void FillSurfaceCombo(SurfaceCombo& combo);
