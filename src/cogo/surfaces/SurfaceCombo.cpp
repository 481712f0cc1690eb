/*
 * Keeps a list of surface pointers in step with the rows of a combo box, so that the row index
 * finds the surface. FillSurfaceCombo gathers the built surfaces of the project and makes their
 * labels, and setSurfaces takes both over. The pointers are not owned: they lead into the
 * project's sets, so the list must be filled again when those change.
 */
#include "cogo/surfaces/SurfaceCombo.h"

#include "model/surfaces/ProjectSurfaces.h"

SurfaceCombo::SurfaceCombo(QWidget* parent) : CComboEx(parent) {}

SurfaceTY* SurfaceCombo::selected() const
{
    // The index is -1 when no row is chosen.
    const int index = currentIndex();
    return index >= 0 && index < int(m_surfaces.size()) ? m_surfaces[std::size_t(index)] : nullptr;
}

void SurfaceCombo::setSurfaces(std::vector<SurfaceTY*> surfaces, const SurfaceTY* select,
                               const QStringList& labels)
{
    // Rebuilding the rows would otherwise report choices that the user did not make.
    const QSignalBlocker quiet(this);
    clear();
    m_surfaces = std::move(surfaces);
    for (int i = 0; i < int(m_surfaces.size()); ++i)
        AddItem(labels.isEmpty() ? m_surfaces[std::size_t(i)]->name : labels.value(i), i);
    // The pointer is only compared, not followed. A null or missing surface leads to the first
    // row.
    const auto chosen = std::ranges::find(m_surfaces, select);
    setCurrentIndex(m_surfaces.empty()           ? -1
                    : chosen == m_surfaces.end() ? 0
                                                 : int(chosen - m_surfaces.begin()));
    setEnabled(!m_surfaces.empty());
}

void FillSurfaceCombo(SurfaceCombo& combo)
{
    ProjectSurfaces* project = ProjectSurfaces::find();
    std::vector<SurfaceTY*> built;
    QStringList labels;
    if (project) {
        QHash<QString, int> uses;
        for (const ProjectSurfaces::SetEntry& entry : project->sets())
            for (SurfaceTY& surface : entry.set->surfaces | std::views::values)
                if (surface.built) {
                    built.push_back(&surface);
                    // The set's name is parked here until all names are counted.
                    labels << entry.name;
                    ++uses[surface.name];
                }
        for (int i = 0; i < int(built.size()); ++i) {
            const QString& name = built[std::size_t(i)]->name;
            // Two surfaces "Ground" in the sets "A" and "B" become "Ground (A)" and "Ground (B)";
            // a single "Road" stays "Road".
            labels[i] = uses[name] > 1 ? QStringLiteral("%1 (%2)").arg(name, labels[i]) : name;
        }
    }
    combo.setSurfaces(std::move(built), project ? project->GetSurface() : nullptr, labels);
}
