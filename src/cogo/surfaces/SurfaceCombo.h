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
    /// `labels` as many as `surfaces`, or empty for their names.
    void setSurfaces(std::vector<SurfaceTY*> surfaces, const SurfaceTY* select,
                     const QStringList& labels = {});

private:
    std::vector<SurfaceTY*> m_surfaces;
};

/// Fills the list with every built surface of the project and its background files, and chooses the current
/// surface, else the first. A name that two surfaces share is followed by the set's. An empty list is
/// disabled.
void FillSurfaceCombo(SurfaceCombo& combo);
