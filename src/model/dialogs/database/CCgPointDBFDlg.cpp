/*
 * Lists the project's points in a grid, either to work on them (Browse) or to return the name of
 * one (Pick). Actions take the selection as names, change the project through CSvPnts and other
 * services, and then call fillGrid, which reads the store anew. Where the selection should
 * survive, it is restored by name afterwards. The action buttons exist in Browse only, so code
 * that touches them checks the mode first.
 */
#include "model/dialogs/database/CCgPointDBFDlg.h"

#include "coord/localisation/CTransform.h"
#include "model/dialogs/database/CFindDlg.h"
#include "model/dialogs/database/PointGridSource.h"
#include "model/dialogs/database/icons.h"
#include "model/dialogs/database/texts.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CSvPnts.h"
#include "model/points/PointSummary.h"
#include "model/project/ProjectModel.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/PointAveragingBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/texts.h"

#include <ranges>

namespace {

// The map symbols set by this dialog share one group, so clearing them leaves the symbols of other
// groups alone.
constexpr int kHighlightGroup = 0;

// The pointers refer to points held by the store, so callers use them at once and do not keep
// them: fillGrid turns them into names straight away. When only averaged points are wanted and
// there is no averaging service, the list is empty.
std::vector<const CgPoint*> projectPoints(bool averagedOnly)
{
    std::vector<const CgPoint*> points;
    const PointStoreBase* store = PointStoreBase::find();
    if (!store)
        return points;
    const PointAveragingBase* averaging = averagedOnly ? PointAveragingBase::find() : nullptr;
    for (const CgPoint* point : store->points())
        if (!averagedOnly || (averaging && averaging->HasSet(point->name)))
            points.push_back(point);
    return points;
}

QStringList namesOf(const std::vector<const CgPoint*>& points)
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(points.size()));
    for (const CgPoint* point : points)
        names << point->name;
    return names;
}

} // namespace

CCgPointDBFDlg::CCgPointDBFDlg(Mode mode, bool averagedOnly)
    : CZVDialog(Text::PointDatabaseTitle, "coordinate_database.htm"), m_mode(mode),
      m_averagedOnly(averagedOnly), m_grid(addContent<CGridCtrl>()),
      m_source(std::make_unique<PointGridSource>(*m_grid))
{
    m_grid->setMultiSelect(mode == Mode::Browse);
    m_grid->setPlaceholder(Text::PointDatabaseEmpty);
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this] { UpdateButtonStates(); });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row) {
        if (m_mode == Mode::Pick)
            return OnOK();
        // The first tap of the two has added the row to whatever was selected, or taken it out again: the
        // row tapped is the one to edit, alone.
        const QString name = m_source->nameAt(row);
        if (name.isEmpty())
            return;
        m_source->select({name});
        OnEdit();
    });

    // Pick ends here, so the button row and the action buttons are never made in that mode.
    if (mode == Mode::Pick) {
        SetButtonLayout(ButtonLayout::OkCancel);
        SetOkButton(Text::PointDatabaseSelect);
        return;
    }
    SetButtonLayout(ButtonLayout::CancelOnly);
    SetCancelButton(Text::Close);
    m_buttons = addContent<ButtonRow>();
    // This button is in none of the groups below and so stays visible while ShowGroup swaps the
    // others.
    m_more =
        m_buttons->addIcon(Text::PointDatabaseMore, Icon::PointsMore, [this] { ShowGroup(m_group + 1); });
    m_edit = m_buttons->add(Text::PointDatabaseEdit, Icon::PointsEdit, [this] { OnEdit(); });
    m_delete = m_buttons->add(Text::PointDatabaseDelete, Icon::PointsDelete, [this] { OnDelete(); });
    CBtn* keyIn = m_buttons->add(Text::PointDatabaseKeyIn, Icon::PointsKeyIn, [this] { OnKeyIn(); });
    CBtn* find = m_buttons->add(Text::PointDatabaseFind, Icon::PointsFind, [this] { OnFind(); });
    m_transform =
        m_buttons->add(Text::PointDatabaseTransform, Icon::PointsTransform, [this] { OnTransform(); });
    m_localise = m_buttons->add(Text::PointDatabaseLocalise, Icon::PointsLocalise, [this] { OnLocalise(); });
    m_summary = m_buttons->add(Text::PointDatabaseSummary, Icon::PointsSummary, [this] { OnSummary(); });
    CBtn* map = m_buttons->add(Text::PointDatabaseMap, Icon::PointsOnMap, [this] { OnMap(); });
    m_average = m_buttons->add(Text::PointDatabaseAverage, Icon::PointsAverage, [this] { OnAverage(); });
    m_groups[Edit] = {m_edit, m_delete, keyIn, find};
    m_groups[Manage] = {m_transform, m_localise, m_summary, map};
    m_groups[Averaging] = {m_average};
}

// Defined here, where PointGridSource is a complete type, as the unique_ptr needs in order to
// delete it.
CCgPointDBFDlg::~CCgPointDBFDlg() = default;

// None when the user cancels or no name was chosen.
std::optional<QString> CCgPointDBFDlg::PickPoint(bool averagedOnly)
{
    CCgPointDBFDlg chooser(Mode::Pick, averagedOnly);
    if (!chooser.confirmed() || chooser.chosenPoint().isEmpty())
        return std::nullopt;
    return chooser.chosenPoint();
}

void CCgPointDBFDlg::OnInitDialog()
{
    // A dialog shown again must not hand out the choice of its last showing.
    m_chosen.clear();
    fillGrid();
    ShowGroup(Edit);
    m_grid->setFocus();
}

// Called after whatever may have changed the points. A caller that wants rows selected afterwards
// selects them by name and updates the buttons again.
void CCgPointDBFDlg::fillGrid()
{
    // The columns follow the current alignment each time the grid is filled.
    const ProjectModel* project = ProjectModel::find();
    m_source->InitGrid(GetPointColumns(project ? project->GetCurrentAlignment() : nullptr),
                       namesOf(projectPoints(m_averagedOnly)));
    UpdateButtonStates();
}

void CCgPointDBFDlg::ShowGroup(int group)
{
    if (m_mode != Mode::Browse)
        return;
    // The More button asks for the group after the current one; the remainder takes the step past
    // the last group back to the first.
    m_group = group % kGroups;
    for (int each = 0; each < kGroups; ++each)
        for (CBtn* button : m_groups[each])
            button->setVisible(each == m_group);
    UpdateButtonStates();
}

QStringList CCgPointDBFDlg::selection() const
{
    return m_source->selectedNames();
}

// Matches each button to the number of rows it can work on: one for Edit, at least one for Delete,
// Localise and Transform, at least two for Average. Transform also needs one of its two tools, and
// Average the averaging service. The handlers check the count again for themselves.
void CCgPointDBFDlg::UpdateButtonStates()
{
    const qsizetype selected = selection().size();
    if (m_mode == Mode::Pick) {
        okButton().setEnabled(selected == 1);
        return;
    }
    m_edit->setEnabled(selected == 1);
    m_delete->setEnabled(selected >= 1);
    m_localise->setEnabled(selected >= 1);
    m_transform->setEnabled(selected >= 1 && (CTYBaseApp::instance().HasTool(Tool::RotateTranslate) ||
                                              CTYBaseApp::instance().HasTool(Tool::RotateTranslateMatch)));
    m_average->setEnabled(selected >= 2 && PointAveragingBase::find());
}

void CCgPointDBFDlg::OnEdit()
{
    const QStringList names = selection();
    if (names.size() != 1)
        return;
    std::optional<Pnt> point = CSvPnts::instance().GetPointCoords(names.first());
    if (!point)
        return;
    // Notes the name under which the point was read before the editor gets the point.
    point->link = point->name;
    // An edited point keeps its role: a keyed-in point stays keyed in, with its coordinates editable.
    if (CDlgEditPnts().EditStorePoint(*point, {}))
        if (JournalBase* journal = JournalBase::find())
            journal->WriteStorePoint(*point);
    // Runs after a cancelled edit too. Only an accepted one has been written to the journal above.
    fillGrid();
    m_source->select({point->name});
    UpdateButtonStates();
}

void CCgPointDBFDlg::OnDelete()
{
    const QStringList names = selection();
    if (names.isEmpty() || !askYesNo(CLoadStr(Text::DeletePointsQuestion).arg(names.size())))
        return;
    {
        // Many points take a while: the user sees how far it is and may stop it. What went is journalled.
        CProgressWnd progress(Text::DeletingPoints, names.size());
        progress.SetText(Text::PleaseWait);
        progress.ShowCancelBtn(true);
        // Both batches and the progress window last until the end of this block, so they are
        // finished before the map is redrawn and the grid refilled.
        const PointBatch points;
        const JournalBatch journal;
        CSvPnts& store = CSvPnts::instance();
        // From the last row shown up to the first: what a cancel leaves is the top of the list.
        for (const QString& name : names | std::views::reverse) {
            // The check comes before each deletion, so a cancel falls between two points. With A,
            // B and C selected and a cancel at the second step, C is gone while A and B remain.
            if (!progress.step())
                break;
            // A point of the station setup is deleted only when the user says so again; the others go on.
            if (!store.ConfirmDeletion(name))
                continue;
            if (!store.DeletePoint(name))
                break; // the store has said what failed
            // Written only after the store has deleted the point, so the journal does not list a
            // deletion that was declined or failed.
            if (JournalBase* journal = JournalBase::find())
                journal->WriteDeletePoint(name);
        }
    }
    redrawMap();
    fillGrid();
}

void CCgPointDBFDlg::OnKeyIn()
{
    CDlgEditPnts().KeyInPoints();
    fillGrid();
}

void CCgPointDBFDlg::OnFind()
{
    CFindDlg find(CFindDlg::Purpose::SelectRows);
    // A cancelled search leaves the selection as it was.
    if (find.confirmed())
        m_source->select(find.matches());
    UpdateButtonStates();
}

void CCgPointDBFDlg::OnTransform()
{
    const QStringList names = selection();
    if (names.isEmpty())
        return;
    CMenu1Dlg chooser(Text::MenuRotateTranslate);
    chooser.SetButtonLayout(ButtonLayout::CancelOnly);
    CTYBaseApp& app = CTYBaseApp::instance();
    // The numbers 0 and 1 are what choose() returns, and the last line of this method maps them
    // back to the tools.
    chooser.AddItem(Text::MenuTransformByValues, 0, Icon::PointsTransform, false,
                    app.HasTool(Tool::RotateTranslate));
    chooser.AddItem(Text::MenuTransformByPairs, 1, Icon::PointsMatchControl, false,
                    app.HasTool(Tool::RotateTranslateMatch));
    const std::optional<int> chosen = chooser.choose();
    if (!chosen)
        return;
    // Closes through the base class, because this dialog's own OnOK would record a chosen point.
    // The names were copied at the start, so the tool gets them although the dialog has closed.
    CZVDialog::OnOK();
    app.RunTool(*chosen == 0 ? Tool::RotateTranslate : Tool::RotateTranslateMatch, {.points = names});
}

void CCgPointDBFDlg::OnLocalise()
{
    const QStringList names = selection();
    if (names.isEmpty() || !askYesNo(CLoadStr(Text::LocalisePointsQuestion).arg(names.size())))
        return;
    // BatchEditPoints hands the callback one point's coordinates at a time, and TransformGrid
    // supplies the new ones. Names do not change, so the same rows can be selected again below.
    const CTransform& transform = CTransform::instance();
    CSvPnts::instance().BatchEditPoints(
        names, [&transform](Coord3 grid) -> std::optional<Coord3> { return transform.TransformGrid(grid); });
    fillGrid();
    m_source->select(names);
    UpdateButtonStates();
}

void CCgPointDBFDlg::OnSummary()
{
    // The summary covers every point the dialog lists, not just the selected rows.
    const std::vector<const CgPoint*> points = projectPoints(m_averagedOnly);
    CTextDlg().ShowText(title(), GetSummaryText(points));
}

void CCgPointDBFDlg::OnMap()
{
    const QStringList names = selection();
    if (MapModelBase* model = MapModelBase::find()) {
        // Marks from an earlier use go first, so that only the present selection is highlighted. A
        // name that the store no longer finds is passed over.
        model->ClearPointSymbols(kHighlightGroup);
        for (const QString& name : names)
            if (const std::optional<Pnt> point = CSvPnts::instance().GetPointCoords(name))
                model->InsertPointSymbol(*point, Icon::PointsHighlight, kHighlightGroup);
    }
    // Only a single point gives the map a place to centre on; with several, the view stays where
    // it is.
    if (names.size() == 1)
        if (const std::optional<Pnt> point = CSvPnts::instance().GetPointCoords(names.first()))
            MapViewBase::instance().RecenterOnPoint(point->coords());
    redrawMap();
    CZVDialog::OnOK();
    // The callback captures nothing of this dialog, which is already closed, and looks the map
    // model up again when it runs. That is why it repeats the steps of clearMarks instead of
    // calling it.
    CTYBaseMainFrame::instance().ShowMapViewBar([] {
        if (MapModelBase* model = MapModelBase::find())
            model->ClearPointSymbols(kHighlightGroup);
        redrawMap();
    });
}

void CCgPointDBFDlg::OnAverage()
{
    const QStringList names = selection();
    PointAveragingBase* averaging = PointAveragingBase::find();
    if (names.size() < 2 || !averaging)
        return;
    // The mean goes through the point editor, marked as calculated, and the editor's answer is
    // returned to the averaging service.
    averaging->averagePoints(
        names, [](Pnt& mean) { return CDlgEditPnts().EditStorePoint(mean, StoreFlag::Calculated); });
    redrawMap();
    fillGrid();
}

void CCgPointDBFDlg::clearMarks()
{
    if (MapModelBase* model = MapModelBase::find())
        model->ClearPointSymbols(kHighlightGroup);
    redrawMap();
}

void CCgPointDBFDlg::OnOK()
{
    const QStringList names = selection();
    // Guards the double tap as well, which comes here without passing through the OK button and
    // its enabled state.
    if (m_mode == Mode::Pick && names.size() != 1)
        return;
    // value(0) yields an empty name when nothing is selected, as can happen in Browse; PickPoint
    // treats an empty name as no choice.
    m_chosen = names.value(0);
    CZVDialog::OnOK();
}

void CCgPointDBFDlg::OnCancel()
{
    // Takes this dialog's highlights off the map before it closes.
    clearMarks();
    CZVDialog::OnCancel();
    // Only Browse asks the menu to resume, and only after the dialog has been closed; a Pick goes
    // back to the code that called PickPoint.
    if (m_mode == Mode::Browse)
        if (MenuAppBase* menu = MenuAppBase::find())
            menu->postResume();
}
