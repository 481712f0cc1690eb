/*
 * Keeps the tapped point as an origin, a copy of the point and, for a project point, the name
 * typed in the id field. ShowForPoint sets this state, and Refresh derives validity, prompt,
 * marker and buttons from it; stepping, editing, adding and deleting come back through Refresh,
 * often by way of moveTo. Actions that need a project point first turn away a typed id that is
 * unknown. Those that hand the point to another tool take what they need, call leave to clear the
 * map and ask for closing, and only then start the tool.
 */
#include "view/strips/CPointTool.h"

#include "model/points/CSvPnts.h"
#include "model/points/texts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/G2DataStatistics.h"
#include "services/GnssBase.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/StkManagerBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "view/dxf/DxfCollection.h"
#include "view/strips/CSeedPointDlg.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

namespace {

const QString kSketch = QStringLiteral("pointtoolbar");

/// The id "0" stands for no point, as an empty one does.
bool namesNoPoint(const QString& id)
{
    return id.isEmpty() || id == u'0';
}

QString withCode(TextId plain, TextId coded, const CgPoint& point)
{
    return point.code.isEmpty() ? CLoadStr(plain).arg(point.name)
                                : CLoadStr(coded).arg(point.name, point.code);
}

bool hasTool(Tool tool)
{
    const CTYBaseApp* app = CTYBaseApp::find();
    return app && app->HasTool(tool);
}

void runTool(Tool tool, const QString& point)
{
    CTYBaseApp::instance().RunTool(tool, {.point = point});
}

} // namespace

CPointTool::CPointTool()
{
    ButtonRow& top = addButtonRow();
    m_list = top.add(Text::PointToolList, Icon::PointToolList, [this] { OnList(); });
    m_inverse = top.add(Text::PointToolInverse, Icon::PointToolInverse, [this] { OnInverse(); });
    m_new = top.add(Text::PointToolNew, Icon::PointToolNew, [this] { OnNew(); });
    m_edit = top.add(Text::PointToolEdit, Icon::PointToolEdit, [this] { OnEdit(); });
    m_delete = top.add(Text::DeleteSetupPointTitle, Icon::PointToolDelete, [this] { OnDelete(); });
    m_offset = top.add(Text::PointToolOffset, Icon::PointToolOffset, [this] { OnOffset(); });
    m_draw = top.add(Text::PointToolDraw, Icon::PointToolDraw, [this] { OnDraw(); });

    ButtonRow& bottom = addButtonRow();
    m_zoom = bottom.add(Text::PointToolZoom, Icon::PointToolZoom, [this] { OnZoom(); });
    m_stake = bottom.add(Text::PointToolStake, Icon::PointToolStake, [this] { OnStake(); });
    m_store = bottom.add(Text::PointToolStore, Icon::PointToolStore, [this] { OnStoreAsProjectPoint(); });
    m_previous = bottom.add(Text::PointToolPrevious, Icon::PointToolPrevious, [this] { OnNext(-1); });
    m_id = new CEditEx(EditKind::Plain);
    m_id->setAccessibleName(CLoadStr(Text::ChooserPoint));
    m_id->setPlaceholderText(CLoadStr(Text::ChooserPoint));
    bottom.addWidget(m_id);
    m_next = bottom.add(Text::PointToolNext, Icon::PointToolNext, [this] { OnNext(1); });
    m_seed = bottom.add(Text::PointToolSeed, Icon::PointToolSeed, [this] { OnSeed(); });
    m_close = bottom.add(Text::PointToolClose, Icon::PointToolClose, [this] { OnCancel(); });
    m_close->setCommitsField(false);

    // textEdited comes from the user's typing and not from setText, so moveTo and ShowForPoint can
    // fill the field without running OnIdEdited.
    connect(m_id, &QLineEdit::textEdited, this, [this] { OnIdEdited(); });
    connect(m_id, &QLineEdit::editingFinished, this, [this] { OnIdCommitted(); });
}

void CPointTool::OnOrientationChanged(bool /*landscape*/)
{
    UpdateButtons();
}

void CPointTool::ShowForPoint(const MapPick& pick)
{
    m_valid = false;
    m_point = pick.point;
    // The drawing flag is tested first, so a point picked from a drawing counts as Drawing whether
    // it is linked or not. Otherwise a linked point is a project point and an unlinked one belongs
    // to a layer.
    if (pick.fromDrawing)
        m_origin = Origin::Drawing;
    else
        m_origin = pick.point.isLinked() ? Origin::Project : Origin::Layer;
    if (m_origin == Origin::Project && m_point.name.isEmpty())
        m_point.name = pick.name;
    // For the other origins an empty segment is passed, which takes the highlight off an insert
    // left from an earlier pick.
    setBlockInsert(m_origin == Origin::Drawing ? pick.insert : SceneSegment());
    m_id->setText(m_origin == Origin::Project ? m_point.name : QString());
    Refresh();
}

const CgPoint* CPointTool::projectPoint() const
{
    // Gives null for a drawing or layer point, without a store, and for a name that is empty or
    // "0". The lookup uses m_point.name, not the typed text, which is why actions call
    // refusesUnknownId first.
    const CSvPnts* store = CSvPnts::find();
    return m_origin == Origin::Project && store && !namesNoPoint(m_point.name) ? store->GetPoint(m_point.name)
                                                                               : nullptr;
}

bool CPointTool::refusesUnknownId(TextId title) const
{
    // Checks the typed text, because m_point keeps the last point found. With point 12 shown and
    // 129 typed, where no 129 exists, m_point is still 12, and without this check the action would
    // run on 12. An empty id or "0" is not refused here; Refresh has then made the strip invalid,
    // which disables the buttons concerned.
    const QString id = m_id->text().trimmed();
    const CSvPnts* store = CSvPnts::find();
    if (m_origin != Origin::Project || namesNoPoint(id) || (store && store->GetPoint(id)))
        return false;
    CPrompt(title, AppSound::Prompt).ShowInfo(CLoadStr(Text::PointToolNotInProject).arg(id));
    return true;
}

bool CPointTool::Refresh()
{
    m_valid = false;
    QString message;
    const bool foreign = m_origin != Origin::Project;
    if (m_origin == Origin::Drawing) {
        m_valid = true;
        message = CLoadStr(m_insert ? Text::PointToolInsertPoint : Text::PointToolDrawingPoint);
        m_store->setCaption(m_insert ? Text::PointToolStoreInsertPoint : Text::PointToolStoreDrawingPoint);
    } else if (m_origin == Origin::Layer) {
        m_valid = true;
        message = CLoadStr(Text::PointToolLayerPoint).arg(m_point.name, m_point.desc);
        m_store->setCaption(Text::PointToolStoreLayerPoint);
    } else {
        const QString id = m_id->text().trimmed();
        if (!namesNoPoint(id)) {
            // Any name other than an empty one or "0" makes the strip valid, even if no point has
            // it. The prompt is then empty and m_point unchanged, but the buttons stay enabled and
            // refusesUnknownId explains the matter when one is pressed.
            m_valid = true;
            if (const CgPoint* point = CSvPnts::instance().GetPoint(id)) {
                m_point = point->getPnt();
                message = CLoadStr(Text::PointToolProjectPoint).arg(point->name, point->code);
            }
        }
    }
    // Stepping and typing an id apply to project points, storing to the others, so the two sets of
    // controls take turns.
    m_previous->setVisible(!foreign);
    m_next->setVisible(!foreign);
    m_id->setVisible(!foreign);
    m_store->setVisible(foreign);
    setMapPrompt(message);
    // m_valid has to be settled by now, since ShowMarker and UpdateButtons both read it.
    ShowMarker(!m_valid);
    UpdateButtons();
    return m_valid;
}

void CPointTool::UpdateButtons()
{
    const bool foreign = m_origin != Origin::Project;
    const bool valid = m_valid;
    // Edit, delete, offset, draw and seed work on a stored point found by name, so they need this
    // stricter condition. Inverse, zoom and stake can also use bare coordinates and need validity
    // alone.
    const bool onProjectPoint = valid && !foreign;
    m_store->setEnabled(foreign);
    m_inverse->setEnabled(valid && hasTool(Tool::Inverse));
    m_offset->setEnabled(onProjectPoint && hasTool(Tool::Offset));
    m_draw->setEnabled(onProjectPoint && hasTool(Tool::Draw));
    m_edit->setEnabled(onProjectPoint);
    m_delete->setEnabled(onProjectPoint);
    m_new->setEnabled(!foreign);
    m_list->setEnabled(!foreign);
    m_next->setEnabled(valid);
    m_previous->setEnabled(valid);
    m_zoom->setEnabled(valid);
    m_stake->setEnabled(valid && StkManagerBase::find() != nullptr);
    const GnssBase* gnss = GnssBase::find();
    // The receiver is asked at each update, so a change in its connection shows at the next
    // refresh or turn of the screen.
    m_seed->setVisible(gnss && gnss->isConnected() && gnss->acceptsSeedPosition());
    m_seed->setEnabled(onProjectPoint);
}

void CPointTool::ShowMarker(bool clear)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old marker goes in every case; a new one is drawn only for a valid point whose
    // coordinates are defined.
    model->DeleteSketch(kSketch);
    if (!clear && m_valid && m_point.IsDefined()) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        model->InsertSketchMarker(sketch, m_point.coords());
    }
    redrawMap();
}

void CPointTool::setBlockInsert(const SceneSegment& insert)
{
    // The old insert loses its highlight before m_insert is overwritten, because m_insert is the
    // strip's only hold on it. Passing the same insert again skips this step and just highlights
    // it once more.
    if (m_insert && m_insert != insert)
        HighlightDxfBlockInsert(m_insert, false);
    m_insert = insert;
    if (m_insert)
        HighlightDxfBlockInsert(m_insert, true);
}

void CPointTool::moveTo(const QString& name)
{
    m_id->setText(name);
    // The name is set here too, because projectPoint and OnNext read it from m_point, and Refresh
    // replaces m_point only when the point is found.
    m_point.name = name;
    Refresh();
}

void CPointTool::OnIdEdited()
{
    // Runs at each change of the text: on the way to 12 the strip first shows and centres point 1,
    // if there is one.
    if (Refresh())
        OnZoom();
}

void CPointTool::OnIdCommitted()
{
    // editingFinished also comes when the field loses the focus, as it can when the strip is
    // hidden. Refreshing then would draw the marker again after leave has removed it.
    if (!isVisible())
        return;
    if (Refresh())
        OnZoom();
}

void CPointTool::OnZoom()
{
    const CgPoint* point = projectPoint();
    // A project point is taken fresh from the store, and a drawing or layer point from m_point if
    // its coordinates are defined. In any other case, such as a project point deleted meanwhile,
    // the map stays where it is.
    const std::optional<Pnt> shown = point ? std::optional(point->getPnt())
                                     : m_origin != Origin::Project && m_point.IsDefined()
                                         ? std::optional(m_point)
                                         : std::nullopt;
    MapViewBase* view = MapViewBase::find();
    if (!shown || !view)
        return;
    view->RecenterOnPoint(shown->coords());
    view->ZoomStep(1);
}

void CPointTool::OnNext(int step)
{
    const CSvPnts& store = CSvPnts::instance();
    // Only the sign of step counts. Without a neighbour in that direction the strip keeps its
    // point.
    const CgPoint* found = step > 0 ? store.GetNextPoint(m_point.name) : store.GetPrevPoint(m_point.name);
    if (found)
        moveTo(found->name);
}

void CPointTool::OnList()
{
    if (const std::optional<QString> name = CTYBaseMainFrame::instance().ShowPointDatabase())
        moveTo(*name);
    else
        Refresh(); // the list may have deleted or renamed the point
}

void CPointTool::OnNew()
{
    // The next free id is only a proposal: the journal and moveTo use the point as it stands after
    // the edit, perhaps under another name.
    Pnt point{.name = TraverseCtrlBase::instance().GetNextPointId()};
    if (!PointStoreBase::instance().EditStorePoint(point, StoreFlag::Entered))
        return void(Refresh());
    JournalBase::instance().WriteStorePoint(point);
    CTYBaseApp::instance().refreshTopoStrip();
    moveTo(point.name);
}

void CPointTool::OnEdit()
{
    if (refusesUnknownId(Text::PointToolEdit))
        return;
    const CgPoint* stored = projectPoint();
    if (!stored)
        return void(Refresh());
    // The values are copied out, because the edit works on the store that the pointer leads into
    // and the comparison below needs the old ones.
    const Pnt before = stored->getPnt();
    Pnt point = before;
    // The point keeps its role: a measured point edited here is not taken for a computed one.
    if (PointStoreBase::instance().EditStorePoint(point, {})) {
        // Confirming the edit with name, description and coordinates as they were writes nothing
        // to the journal.
        const bool changed = point.name != before.name || point.desc != before.desc ||
                             point.north != before.north || point.east != before.east ||
                             point.elev != before.elev;
        if (changed)
            JournalBase::instance().WriteStorePoint(point);
        // Refresh looks the point up by the text of the field, so after renaming 5 to 5A the field
        // must hold 5A, or the strip would look for a point that is gone.
        m_id->setText(point.name);
        m_point.name = point.name;
    }
    Refresh();
}

void CPointTool::OnDelete()
{
    if (refusesUnknownId(Text::DeleteSetupPointTitle))
        return;
    const CgPoint* stored = projectPoint();
    if (!stored)
        return void(Refresh());
    // A full copy, since the stored point does not outlive DeletePoint and its name is still
    // needed for the journal.
    const CgPoint point = *stored;
    const TraverseCtrlBase* setup = TraverseCtrlBase::find();
    QString question;
    // A point that is both occupied and backsight gets the question for the occupied point, as
    // that is tested first.
    if (setup && setup->IsOccupiedPoint(point.name))
        question = withCode(Text::DeleteOccupiedPoint, Text::DeleteOccupiedPointWithCode, point);
    else if (setup && setup->IsBacksightPoint(point.name))
        question = withCode(Text::DeleteBacksightPoint, Text::DeleteBacksightPointWithCode, point);
    else
        question = withCode(Text::PointToolDeleteQuestion, Text::PointToolDeleteQuestionWithCode, point);
    CPrompt prompt(Text::DeleteSetupPointTitle, AppSound::Prompt);
    if (!prompt.ShowYesNo(question))
        return;

    CSvPnts& store = CSvPnts::instance();
    // The neighbours are fetched before the deletion, while the point still has a place in the
    // order, and kept as names rather than pointers. A neighbour with the point's own name counts
    // as none.
    const auto nameOf = [&point](const CgPoint* found) {
        return found && found->name != point.name ? found->name : QString();
    };
    const QString next = nameOf(store.GetNextPoint(point.name));
    const QString previous = nameOf(store.GetPrevPoint(point.name));
    // The marker goes before the point does; if the deletion fails, Refresh draws it again.
    ShowMarker(true);
    // The journal tells of the deletion only once it has happened.
    if (!store.DeletePoint(point.name))
        return void(Refresh());
    JournalBase::instance().WriteDeletePoint(point.name);

    // The next point is preferred to the previous one: deleting 2 from 1, 2 and 3 moves the strip
    // to 3. With no neighbour left, the strip is emptied and becomes invalid.
    if (!next.isEmpty() || !previous.isEmpty())
        return moveTo(next.isEmpty() ? previous : next);
    m_point = {};
    m_id->clear();
    Refresh();
}

void CPointTool::OnInverse()
{
    if (refusesUnknownId(Text::PointToolInverse))
        return;
    ToolRequest request;
    // A project point is passed by name; a drawing or layer point has no entry in the store to
    // look up, so its coordinates go instead.
    if (m_origin == Origin::Project)
        request.point = m_point.name;
    else
        request.position = m_point;
    leave();
    CTYBaseApp::instance().RunTool(Tool::Inverse, request);
}

void CPointTool::OnOffset()
{
    if (refusesUnknownId(Text::PointToolOffset))
        return;
    // Copied before leave, whose signal runs the code connected to it.
    const QString name = m_point.name;
    leave();
    runTool(Tool::Offset, name);
}

void CPointTool::OnDraw()
{
    if (refusesUnknownId(Text::PointToolDraw))
        return;
    const QString name = m_point.name;
    leave();
    runTool(Tool::Draw, name);
}

void CPointTool::OnStake()
{
    StkManagerBase* staking = StkManagerBase::find();
    if (!staking)
        return;
    // Point and origin are copied before the message or leave can run other code. The strip is
    // given up before the staking menu opens, so declining the menu does not bring it back.
    const Pnt point = m_point;
    const bool projectPoint = m_origin == Origin::Project;
    if (refusesUnknownId(Text::PointToolStake))
        return;
    leave();
    // While the total station locates the prism itself, the robotic staking mode is chosen first.
    if (!staking->ShowStakingMenu())
        return;
    if (projectPoint)
        staking->StakePoint(point.name);
    else
        staking->StakePosition(point);
}

void CPointTool::OnSeed()
{
    if (refusesUnknownId(Text::PointToolSeedTitle))
        return;
    const CgPoint* stored = projectPoint();
    GnssBase* gnss = GnssBase::find();
    if (!stored || !gnss)
        return;
    if (!stored->HasGeodetic()) {
        CPrompt(Text::PointToolSeedTitle, AppSound::Prompt)
            .ShowInfo(CLoadStr(Text::PointToolNoGeodetic).arg(stored->name));
        return;
    }
    // The shown point is only the proposal. The dialog returns a name, so the chosen point is
    // looked up and its geodetic position checked again before it is dereferenced below.
    const std::optional<QString> chosen = CSeedPointDlg::choose(stored->name);
    const CgPoint* seed = chosen ? CSvPnts::instance().GetPoint(*chosen) : nullptr;
    if (!seed)
        return void(Refresh());
    if (!seed->HasGeodetic()) {
        CPrompt(Text::PointToolSeedTitle, AppSound::Prompt)
            .ShowInfo(CLoadStr(Text::PointToolNoGeodetic).arg(seed->name));
        return void(Refresh());
    }
    const PointGeodetic& at = *seed->geodetic;
    // Height and standard deviations may be undefined and are then sent as 0; latitude and
    // longitude are passed on as they are.
    const auto orZero = [](double value) { return defined(value) ? value : 0.0; };
    const G2DataPosGeod position{.latitude = at.latitude,
                                 .longitude = at.longitude,
                                 .height = orZero(at.height),
                                 .stdDevNorth = orZero(at.latitudeStdDev),
                                 .stdDevEast = orZero(at.longitudeStdDev),
                                 .stdDevVertical = orZero(at.heightStdDev)};
    // The strip closes only if the receiver takes the position; otherwise it stays up for another
    // try.
    if (gnss->SetSeedPosition(position))
        leave();
}

void CPointTool::OnStoreAsProjectPoint()
{
    if (m_origin == Origin::Project || !m_point.IsDefined())
        return;
    Pnt point = m_point;
    // A drawing's point starts with the name "1", while a layer's point keeps its own. The edit
    // works on this copy, so cancelling it leaves m_point as it was.
    point.name = m_origin == Origin::Drawing ? QStringLiteral("1") : m_point.name;
    point.link.clear();
    if (!PointStoreBase::instance().EditStorePoint(point, StoreFlag::Entered | StoreFlag::KeepNameAndCode))
        return;
    JournalBase::instance().WriteStorePoint(point);
    // m_origin is not changed, so the strip still treats the point as a drawing or layer point and
    // goes on offering Store.
    m_point = point;
    Refresh();
}

void CPointTool::OnCancel()
{
    leave();
}

void CPointTool::leave()
{
    // The signal comes last, so marker, highlight and prompt are gone before any connected code
    // runs.
    ShowMarker(true);
    setBlockInsert({});
    setMapPrompt({});
    emit closeRequested();
}
