/*
 * Runs the strip that steers the 3D map. Button handlers act on the current map view, on the
 * camera and on m_grids, which keeps the grids' settings and visibility between showings;
 * UpdateButtons() then reads the buttons' state back from those sources. Picking a point is
 * asynchronous: the strip hands a callback to the main frame's point toolbar and carries on when
 * it is called. The grid settings and the origin pick lead into each other until the dialog ends
 * some other way.
 */
#include "view/strips/C3DCtrlBar.h"

#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/TotalStationBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "view/KRVView.h"
#include "view/icons.h"
#include "view/strips/C3DSettingsDlg.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"
#include "view/texts.h"

namespace {

constexpr int kLookAtGroup = 7;

// Null when there is no map view or it is of another kind. The camera is reached through KRVView,
// so callers must test the result.
KRVView* mapView()
{
    return dynamic_cast<KRVView*>(MapViewBase::find());
}

// Called before a new mark is inserted and when the strip closes, so that old look-at marks do not
// pile up.
void clearLookAtMark()
{
    if (MapModelBase* model = MapModelBase::find())
        model->ClearPointSymbols(kLookAtGroup);
}

} // namespace

C3DCtrlBar::C3DCtrlBar()
{
    ButtonRow& top = addButtonRow();
    m_orbit = top.add(Text::View3DOrbit, Icon::View3DOrbit, [this] { OnOrbit(); });
    m_orbit->SetCheck(false);
    m_horizontal = top.add(Text::View3DHorizontalGrid, Icon::View3DHorizontalGrid,
                           [this] { m_grids.ShowHorizontal(m_horizontal->GetCheck()); });
    m_horizontal->SetCheck(false);
    m_vertical = top.add(Text::View3DVerticalGrid, Icon::View3DVerticalGrid,
                         [this] { m_grids.ShowVertical(m_vertical->GetCheck()); });
    m_vertical->SetCheck(false);
    m_settings = top.add(Text::View3DGridSettings, Icon::View3DGridSettings, [this] { OnGridSettings(); });

    ButtonRow& bottom = addButtonRow();
    m_lookAt = bottom.add(Text::View3DLookAt, Icon::View3DLookAt, [this] { OnLookAtPoint(); });
    m_alongSection =
        bottom.add(Text::View3DAlongSection, Icon::View3DAlongSection, [this] { OnViewAlongSection(); });
    m_close = bottom.add(Text::View3DClose, Icon::PointToolClose, [this] { OnCancel(); });
    m_close->setCommitsField(false);

    // The tool can also be changed from outside this strip, so the orbit button follows the view's
    // signal. Passing this as the context makes Qt drop the connection when the strip is
    // destroyed.
    if (MapViewBase* view = MapViewBase::find())
        connect(view, &MapViewBase::toolChanged, this,
                [this](MapTool tool) { m_orbit->SetCheck(tool == MapTool::Orbit); });
}

void C3DCtrlBar::showEvent(QShowEvent* event)
{
    CZVToolbar::showEvent(event);
    // A grid shown before another project opened is drawn again over this one's drawing, so that the
    // buttons say what the map shows.
    if (m_grids.isHorizontalShown())
        m_grids.ShowHorizontal(true);
    if (m_grids.isVerticalShown())
        m_grids.ShowVertical(true);
    UpdateButtons();
}

void C3DCtrlBar::OnOrientationChanged(bool /*landscape*/)
{
    UpdateButtons();
}

void C3DCtrlBar::UpdateButtons()
{
    const MapViewBase* view = MapViewBase::find();
    m_orbit->SetCheck(view && view->tool() == MapTool::Orbit);
    m_horizontal->SetCheck(m_grids.isHorizontalShown());
    m_vertical->SetCheck(m_grids.isVerticalShown());
    const bool section = MapGrids::sectionPoints().has_value();
    const TotalStationBase* station = TotalStationBase::find();
    m_vertical->setEnabled(section);
    // Looking along the section needs both ends of the section and a place to look from, which is
    // the point occupied by a station that has been set up. The vertical grid needs the section
    // alone.
    m_alongSection->setEnabled(section && station && station->IsStationSetUp() && station->occupiedPoint());
}

void C3DCtrlBar::OnOrbit()
{
    MapViewBase& view = MapViewBase::instance();
    // The button has already flipped when this runs, so its check is the state the user wants.
    if (m_orbit->GetCheck()) {
        view.setTool(MapTool::Orbit);
        view.SetPromptText(CLoadStr(Text::MapOrbitPrompt), PromptMode::Temporary);
    } else {
        view.setTool(MapTool::Select);
        view.SetPromptText({}, PromptMode::OrDefault);
    }
}

void C3DCtrlBar::OnLookAtPoint()
{
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::View3DLookAtPrompt),
         .offerStore = false,
         .doneWithPoint = [this](const std::optional<Pnt>& point) {
             // A pick that ends without a defined point leaves the previous mark, name and view as
             // they were.
             if (!point || !point->IsDefined())
                 return;
             clearLookAtMark();
             m_lookedAt = point->name;
             MapModelBase& model = MapModelBase::instance();
             // The camera turns only if there is a suitable view and the point converts to scene
             // coordinates. The name and the mark are set in either case.
             if (KRVView* view = mapView(); view && model.toScene(point->coords())) {
                 view->camera().lookAt(*model.toScene(point->coords()));
                 view->UpdateDisplay();
             }
             model.InsertPointSymbol(*point, Icon::MapPointMark, kLookAtGroup);
             redrawMap();
         }});
}

void C3DCtrlBar::OnGridSettings()
{
    C3DSettingsDlg dialog(m_grids);
    const DialogResult result = dialog.DoModal();
    if (result == DialogResult::Ok) {
        // The checks of the strip's buttons decide what is shown, so accepting the settings
        // redraws a visible grid and does not bring up a hidden one.
        m_grids.ShowHorizontal(m_horizontal->GetCheck());
        m_grids.ShowVertical(m_vertical->GetCheck());
    } else if (result == DialogResult::Other) {
        PickOrigin();
    }
}

// Runs after the settings dialog has ended, which frees the map for the pick. The origin goes
// straight into m_grids, from which the next dialog reads its fields. The dialog is reopened even
// when nothing was picked, through a queued call, so that the toolbar's callback returns before a
// modal dialog starts.
void C3DCtrlBar::PickOrigin()
{
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::View3DOriginPrompt),
         .offerStore = false,
         .doneWithPoint = [this](const std::optional<Pnt>& point) {
             if (point && point->IsDefined()) {
                 MapGridSettings& grid = m_grids.horizontal();
                 grid.originX = point->east;
                 grid.originY = point->north;
                 grid.originZ = point->elev;
             }
             // Back to the settings, with the picked origin filled in.
             QMetaObject::invokeMethod(
                 this, [this] { OnGridSettings(); }, Qt::QueuedConnection);
         }});
}

void C3DCtrlBar::OnViewAlongSection()
{
    const auto points = MapGrids::sectionPoints();
    const TotalStationBase* station = TotalStationBase::find();
    const std::optional<Pnt> eye = station ? station->occupiedPoint() : std::nullopt;
    KRVView* view = mapView();
    MapModelBase* model = MapModelBase::find();
    // The button was enabled by the last UpdateButtons(), and the section, station or view may
    // have gone since, so everything is looked up again before the camera is touched.
    if (!points || !eye || !view || !model)
        return;
    const auto a = model->toScene(points->first.coords());
    const auto b = model->toScene(points->second.coords());
    const auto from = model->toScene(eye->coords());
    if (!a || !b || !from)
        return;
    view->camera().SetPerspectiveView(*a, *b, *from, m_grids.verticalHeight);
    m_grids.ShowVertical(m_vertical->GetCheck());
    view->UpdateDisplay();
}

void C3DCtrlBar::OnCancel()
{
    // Orbiting is left together with the strip that offers it. The grids are not touched here;
    // showEvent() draws the visible ones again at the next opening.
    if (MapViewBase* view = MapViewBase::find(); view && view->tool() == MapTool::Orbit)
        view->setTool(MapTool::Select);
    clearLookAtMark();
    redrawMap();
    emit closeRequested();
}
