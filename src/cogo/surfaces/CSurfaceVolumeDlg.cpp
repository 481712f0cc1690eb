/*
 * Collects two surfaces, or one surface and an elevation, and shows the volume that computeVolume
 * makes of them. Refresh fills the first list, and UpdateControls derives the second list, the
 * enabled rows and the drawn outline from the current choices. For the area the dialog steps aside
 * with defineAreaRequested; the picked corners come in through AddBoundaryPoint and stay until
 * ClearBoundary. The first surface is kept as the project's current one, so it is chosen again at
 * the next Refresh.
 */
#include "cogo/surfaces/CSurfaceVolumeDlg.h"

#include "cogo/surfaces/SurfaceCombo.h"
#include "cogo/surfaces/icons.h"
#include "cogo/surfaces/texts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/form/Form.h"

namespace {

constexpr int kBoundaryColour = 1;

} // namespace

CSurfaceVolumeDlg::CSurfaceVolumeDlg() : CZVDialog(Text::VolumeTitle, "Volume_Calculation.htm")
{
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(Text::VolumeCompute);
    m_first = form().addRow(Text::FirstSurface, new SurfaceCombo);
    m_referenceField = form().addChoice(
        Text::CompareWith, m_reference,
        {{Text::CompareLevel, Reference::Level}, {Text::CompareSurface, Reference::Surface}});
    m_second = form().addRow(Text::SecondSurface, new SurfaceCombo);
    m_elevationField = form().addValue(Text::LevelElevation, Quantity::Elevation, m_elevation);
    form().addCheck(Text::InsideBoundary, m_useBoundary);
    m_defineArea =
        form().addButtons()->add(Text::DefineVolumeArea, Icon::DefineArea, [this] { OnDefineArea(); });
    // The second list leaves out the surface chosen in the first, so a new choice there has to
    // rebuild it.
    connect(m_first, &CComboEx::chosen, this, &CSurfaceVolumeDlg::UpdateControls);
    form().onChange([this] { UpdateControls(); });
}

CSurfaceVolumeDlg::~CSurfaceVolumeDlg() = default;

void CSurfaceVolumeDlg::Refresh()
{
    FillSurfaceCombo(*m_first);
    // Only shown surfaces are built: an empty list says where to switch one on.
    m_first->setPlaceholderText(CLoadStr(Text::VolumeNoBuiltSurface));
    okButton().setEnabled(m_first->count() > 0);
    const bool two = m_first->count() >= 2;
    // Comparing takes two surfaces. With fewer, the choice falls back to the level before the form
    // is refreshed, so that the form shows it.
    if (!two)
        m_reference = Reference::Level;
    form().setRowEnabled(m_referenceField, two);
    form().refresh();
    UpdateControls();
}

// Gives the second list all surfaces but the first one's. With A, B and C in the first list and B
// chosen, the second offers A and C; C stays chosen if it was, while B gives way to A.
void CSurfaceVolumeDlg::UpdateControls()
{
    std::vector<SurfaceTY*> others;
    QStringList labels;
    for (int i = 0; i < int(m_first->surfaces().size()); ++i)
        if (i != m_first->currentIndex()) {
            others.push_back(m_first->surfaces()[std::size_t(i)]);
            labels << m_first->itemText(i);
        }
    // Read before setSurfaces replaces the list it comes from.
    const SurfaceTY* previous = m_second->selected();
    m_second->setSurfaces(std::move(others), previous, labels);
    const bool againstSurface = m_reference == Reference::Surface;
    form().setRowEnabled(m_second, againstSurface && m_second->count() > 0);
    form().setRowEnabled(m_elevationField, !againstSurface);
    m_defineArea->setEnabled(m_useBoundary);
    // Switching the area off wipes the outline but keeps the corners, so switching it on draws
    // them again.
    DrawBoundary(!m_useBoundary);
}

// Clears all construction lines of the map first, not just those of the area. Corners A, B, C and
// D then give dashed lines AB, BC and CD and a heavy closing line DA; a single corner draws
// nothing.
void CSurfaceVolumeDlg::DrawBoundary(bool clearOnly) const
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    map->ClearConstructionLines(MapModelBase::kAllConstructionLines);
    if (!clearOnly && m_boundary.size() > 1) {
        for (std::size_t i = 1; i < m_boundary.size(); ++i)
            map->DrawConstructionLine(m_boundary[i - 1], m_boundary[i], kBoundaryColour,
                                      ConstructionStyle::Dashed);
        map->DrawConstructionLine(m_boundary.back(), m_boundary.front(), kBoundaryColour,
                                  ConstructionStyle::Heavy);
    }
    redrawMap();
}

VolumeRequest CSurfaceVolumeDlg::request() const
{
    // A null second surface is what makes computeVolume use the elevation. The corners are copied
    // in any case, and useBoundary decides whether they count.
    VolumeRequest request{.first = m_first->selected(),
                          .second = m_reference == Reference::Surface ? m_second->selected() : nullptr,
                          .elevation = m_elevation,
                          .useBoundary = m_useBoundary};
    for (const Pnt& corner : m_boundary)
        request.boundary.push_back(corner.plan());
    return request;
}

// Leaves the dialog open after the report or a message, so the user can change a value and compute
// again.
void CSurfaceVolumeDlg::OnOK()
{
    const VolumeRequest wanted = request();
    if (!wanted.first)
        return;
    if (wanted.useBoundary && m_boundary.size() < 3)
        return showMessage(Text::BoundaryTooSmall);
    const VolumeReport report = computeVolume(wanted);
    if (!report.failure.isEmpty())
        return showMessage(report.failure);
    CTextDlg viewer;
    viewer.SetHelpPage(u"Volume_Calculation.htm"_s);
    viewer.ShowText(title(), report.text);
    CTYBaseApp::instance().AppendCogoHistory(title() + u"\r\n"_s + report.text);
}

// Clears the outline from the map but not the corners, so a later Refresh can draw them again.
void CSurfaceVolumeDlg::OnCancel()
{
    EndModeless();
    if (ProjectSurfaces* surfaces = ProjectSurfaces::find())
        surfaces->SetSurface(m_first->selected());
    if (MapModelBase* map = MapModelBase::find())
        map->ClearConstructionLines(MapModelBase::kAllConstructionLines);
    redrawMap();
    emit closed();
}

void CSurfaceVolumeDlg::OnDefineArea()
{
    // FillSurfaceCombo chooses the project's current surface, so storing the choice here brings it
    // back after the picking. closed is not emitted, as that would open the surface manager over
    // the map.
    if (ProjectSurfaces* surfaces = ProjectSurfaces::find())
        surfaces->SetSurface(m_first->selected());
    EndModeless();
    emit defineAreaRequested();
}
