/*
 * Lets the user name or pick the two points of the plane and shows the line between them. The
 * points live in the TscStat of the traverse controller, not in the dialog: edits write there
 * through planePoint, refresh copies the names back into the fields, and drawPlane repaints the
 * line. The static methods therefore work without an open dialog.
 */
#include "measure/planar/CPlanarProjDlg.h"

#include "measure/planar/texts.h"
#include "platform/geometry/Cogo.h"
#include "platform/scene/CadPalette.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/form/Form.h"

namespace {

// Returns a reference into the shared record, so assigning to it changes the plane itself. Any
// index other than 0 means the second point.
Pnt& planePoint(int which)
{
    TscStat& stat = TraverseCtrlBase::instance().GetTscStat();
    return which == 0 ? stat.planePointA : stat.planePointB;
}

void clearPlane()
{
    if (MapModelBase* map = MapModelBase::find())
        map->ClearConstructionLines(MapModelBase::kAllConstructionLines);
    redrawMap();
}

} // namespace

CPlanarProjDlg::CPlanarProjDlg() : CZVDialog(Text::PlanarTitle, "measurement_mode_planar_projection.htm")
{
    const TextId labels[] = {Text::PlanarFirstPoint, Text::PlanarSecondPoint};
    const TextId picks[] = {Text::PlanarPickFirst, Text::PlanarPickSecond};
    for (int which = 0; which < 2; ++which) {
        m_fields[which] = form().addPointName(labels[which], m_names[which]);
        auto* pick = new CBtn(picks[which]);
        pick->onTap([this, which] {
            // Set before the dialog ends, because the caller reads pickTarget once DoModal has
            // returned.
            m_pickTarget = which;
            drawPlane();
            EndDialog(DialogResult::Other);
        });
        form().addTrailer(m_fields[which], pick);
        connect(m_fields[which], &QLineEdit::editingFinished, this, [this, which] {
            // Leaving the field with its name unchanged must not look the point up again.
            if (m_fields[which]->text().trimmed() == planePoint(which).name)
                return;
            setPlanePoint(which, m_fields[which]->text().trimmed());
            refresh();
            drawPlane();
        });
    }
}

void CPlanarProjDlg::setPlanePoint(int which, const QString& name)
{
    const PointStoreBase* points = PointStoreBase::find();
    const std::optional<Pnt> found = points && !name.isEmpty() ? points->GetPointCoords(name) : std::nullopt;
    // Takes effect at once rather than on OK. An unknown name leaves an undefined point, which
    // refresh then shows as an empty field.
    planePoint(which) = found.value_or(Pnt{});
}

bool CPlanarProjDlg::planeIsSet()
{
    const Pnt& a = planePoint(0);
    const Pnt& b = planePoint(1);
    // Two names at the same coordinates have distance 0 and span no plane, so comparing names
    // alone would not do.
    return a.IsDefined() && b.IsDefined() && a.name != b.name && dist(a, b) > 0;
}

void CPlanarProjDlg::OnInitDialog()
{
    refresh();
    drawPlane();
}

void CPlanarProjDlg::refresh()
{
    for (int which = 0; which < 2; ++which)
        m_names[which] = planePoint(which).IsDefined() ? planePoint(which).name : QString();
    form().refresh();
}

void CPlanarProjDlg::drawPlane() const
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    // Clears every construction line on the map, not just the one drawn here.
    map->ClearConstructionLines(MapModelBase::kAllConstructionLines);
    if (planePoint(0).IsDefined() && planePoint(1).IsDefined())
        map->DrawConstructionLine(planePoint(0), planePoint(1), CadColour::Blue, ConstructionStyle::Dashed);
    redrawMap();
}

void CPlanarProjDlg::OnOK()
{
    clearPlane();
    CZVDialog::OnOK();
}

void CPlanarProjDlg::OnCancel()
{
    clearPlane();
    CZVDialog::OnCancel();
}
