#include "cogo/surfaces/SurfaceCombo.h"

#include "model/surfaces/ProjectSurfaces.h"

SurfaceCombo::SurfaceCombo(QWidget* parent) : CComboEx(parent) {}

SurfaceTY* SurfaceCombo::selected() const
{
    const int index = currentIndex();
    return index >= 0 && index < int(m_surfaces.size()) ? m_surfaces[std::size_t(index)] : nullptr;
}

void SurfaceCombo::setSurfaces(std::vector<SurfaceTY*> surfaces, const SurfaceTY* select)
{
    const QSignalBlocker quiet(this);
    clear();
    m_surfaces = std::move(surfaces);
    for (int i = 0; i < int(m_surfaces.size()); ++i)
        AddItem(m_surfaces[std::size_t(i)]->name, i);
    const auto chosen = std::ranges::find(m_surfaces, select);
    setCurrentIndex(m_surfaces.empty()           ? -1
                    : chosen == m_surfaces.end() ? 0
                                                 : int(chosen - m_surfaces.begin()));
    setEnabled(!m_surfaces.empty());
}

void FillSurfaceCombo(SurfaceCombo& combo)
{
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    combo.setSurfaces(surfaces ? surfaces->builtSurfaces() : std::vector<SurfaceTY*>{},
                      surfaces ? surfaces->current() : nullptr);
}
