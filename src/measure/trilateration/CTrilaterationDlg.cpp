/*
 * Finds new points from their distances to two known points and stores them in the project. Points
 * are added to a list, the selected one receives its two distances, and the solution is computed
 * from the known points whenever it is drawn or stored. Changes to the list end in FillGrid, which
 * rebuilds the table and redraws the map sketch. A stored entry is locked against new distances, a
 * change of side and a second store. The entries outlive the closing of the window, so Prepare
 * decides what happens to them.
 */
#include "measure/trilateration/CTrilaterationDlg.h"

#include "features/automap/CDlgAutomapList.h"
#include "measure/manual/CManualDistanceDlg.h"
#include "measure/trilateration/texts.h"
#include "platform/base/CPntNames.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// The order must match the headings given to setColumns and the cells given to InsertRow.
enum Column { Name, First, Second, SideColumn, State };
// One name for deleting and drawing, so that each new sketch replaces the last.
const QString kSketch = QStringLiteral("trilateration");

using Side = TrilaterationPoint::Side;

// Without a code the button would be blank, so it shows a text instead.
QString codeCaption(const QString& code)
{
    return code.isEmpty() ? CLoadStr(Text::TrilatNoCode) : code;
}

/// The name, code and side of a new point.
class CTrilaterationAddDlg : public CZVDialog {
public:
    // The fields write straight into the caller's entry, which must outlive the dialog. OnAddPoint
    // therefore passes a local entry that it can drop on cancel.
    explicit CTrilaterationAddDlg(TrilaterationPoint& entry)
        : CZVDialog(Text::TrilatAddTitle, "Trilateration.htm")
    {
        form().addPointName(Text::TrilatName, entry.point.name);
        // The code comes from the code library, where a new one can be added too.
        auto* code = new CBtn(codeCaption(entry.point.desc));
        code->onTap([&entry, code] {
            // Leaving the library without a choice keeps the present code.
            if (const std::optional<QString> chosen = CDlgAutomapList::chooseCode(entry.point.desc)) {
                entry.point.desc = *chosen;
                code->setText(codeCaption(*chosen));
            }
        });
        form().addRow(Text::TrilatCode, code);
        form().addRadios(entry.side,
                         {{Text::TrilatSideRight, Side::Right}, {Text::TrilatSideLeft, Side::Left}});
    }
};

} // namespace

CTrilaterationDlg::CTrilaterationDlg() : CZVDialog(Text::TrilatTitle, "Trilateration.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::TrilatFirstDistance);
    SetExtraButton(Text::TrilatSecondDistance);
    form().setTwoColumns();
    m_firstField = form().addPointName(Text::TrilatFirstPoint, m_firstName);
    m_secondField = form().addPointName(Text::TrilatSecondPoint, m_secondName);
    // The name is passed by reference, so that the check can clear it.
    connect(m_firstField, &CEditEx::committed, this, [this] { checkKnownPoint(m_firstName); });
    connect(m_secondField, &CEditEx::committed, this, [this] { checkKnownPoint(m_secondName); });
    ButtonRow* buttons = form().addButtons();
    buttons->add(Text::TrilatAdd, {}, [this] { OnAddPoint(); });
    buttons->add(Text::TrilatStore, {}, [this] { OnStorePoint(); });
    buttons->add(Text::TrilatMap, {}, [this] {
        // Brings the sketch up to date before the window makes room for the map.
        DrawGraphics(false);
        EndModeless();
        // The dialog may be destroyed while the map is shown; the guarded pointer is then null and
        // nothing is reopened.
        CTYBaseMainFrame::instance().ShowMapViewBar([self = QPointer(this)] {
            if (self)
                self->ShowModeless();
        });
    });
    buttons->add(Text::TrilatSwitch, {}, [this] { OnToggleSolution(); });
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::TrilatColumnPoint, Text::TrilatColumnFirst, Text::TrilatColumnSecond,
                        Text::TrilatColumnSide, Text::TrilatColumnState});
    m_grid->alignRight({First, Second});
    // Also fires when the grid loses its selection, which is why FillGrid saves and restores
    // m_selected.
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_selected = row;
        DrawGraphics(false);
    });
}

// Another project drops the entries without asking, since the known points are names in the former
// one. In the same project the surveyor is asked, and a refusal keeps the list.
void CTrilaterationDlg::Prepare()
{
    const CTYBaseDoc* document = CTYBaseDoc::find();
    const QString project = document ? document->GetUserXmlPath() : QString();
    if (project != m_project)
        forgetEntries();
    else if (!m_entries.empty() && CPrompt(Text::TrilatTitle).ShowYesNo(Text::TrilatDiscard))
        forgetEntries();
    m_project = project;
    FillGrid();
}

void CTrilaterationDlg::forgetEntries()
{
    m_entries.clear();
    m_selected = -1;
    m_firstName.clear();
    m_secondName.clear();
    form().refresh();
}

Pnt CTrilaterationDlg::knownPoint(const QString& name) const
{
    // Re-read by name at each use: the point may have moved or gone since it was typed.
    const PointStoreBase* store = PointStoreBase::find();
    // A blank name, a missing store and an unknown point all give an undefined point, so callers
    // need only test IsDefined.
    return store && !name.trimmed().isEmpty() ? store->GetPointCoords(name.trimmed()).value_or(Pnt{}) : Pnt{};
}

// A blank field is accepted silently, as the point may still be chosen; an unknown name is
// reported and cleared.
void CTrilaterationDlg::checkKnownPoint(QString& name)
{
    if (!name.trimmed().isEmpty() && !knownPoint(name).IsDefined()) {
        Prompt::message(Text::TrilatTitle, Text::TrilatUnknownPoint);
        name.clear();
        form().refresh();
    }
    DrawGraphics(false);
}

std::optional<Pnt> CTrilaterationDlg::solve(const TrilaterationPoint& entry) const
{
    const Pnt first = knownPoint(m_firstName);
    const Pnt second = knownPoint(m_secondName);
    // Two points of one name span no base line. Two unknown points are both nameless and are
    // caught here as well.
    if (first.name == second.name)
        return std::nullopt;
    return entry.solve(first, second);
}

// The pointer goes into the vector, so it must not be kept across an added or cleared entry.
TrilaterationPoint* CTrilaterationDlg::selected()
{
    return m_selected >= 0 && m_selected < static_cast<int>(m_entries.size()) ? &m_entries[m_selected]
                                                                              : nullptr;
}

// Only the first name comes from the traverse. Later ones count on from the last entry, because
// listed points may not be stored yet and the project could propose the same name again.
QString CTrilaterationDlg::NextPointName() const
{
    if (m_entries.empty())
        return TraverseCtrlBase::instance().GetNextPointId();
    // At least 1, since a step of 0 could repeat a listed name and the loop below would not end.
    const int interval = std::max(1, ProgramSettings::instance().pointIdInterval);
    QString name = m_entries.back().point.name;
    const auto listed = [&](const QString& candidate) {
        return std::ranges::any_of(m_entries,
                                   [&](const TrilaterationPoint& e) { return e.point.name == candidate; });
    };
    // The step comes before the test because the last entry's own name is listed. After 10 with an
    // interval of 5 it tries 15, and 20 if 15 is taken.
    do
        name = CPntNames::IncrementName(name, interval);
    while (listed(name));
    return name;
}

void CTrilaterationDlg::OnAddPoint()
{
    TrilaterationPoint entry{.side = m_lastSide};
    entry.point.name = NextPointName();
    if (const CTYBaseApp* app = CTYBaseApp::find())
        entry.point.desc = app->GetTopoCode();
    if (!CTrilaterationAddDlg(entry).confirmed())
        return;
    // Kept only after confirmation, as the proposal for the next point.
    m_lastSide = entry.side;
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->SetTopoCode(entry.point.desc);
    m_entries.push_back(entry);
    // The new entry becomes the selected one, so the distances entered next go to it.
    m_selected = static_cast<int>(m_entries.size()) - 1;
    FillGrid();
}

void CTrilaterationDlg::enterDistance(bool first)
{
    TrilaterationPoint* entry = selected();
    if (!entry || entry->stored)
        return;
    CManualDistanceDlg dialog(first ? Text::TrilatFirstCaption : Text::TrilatSecondCaption, false, false);
    if (!dialog.confirmed())
        return;
    (first ? entry->firstDistance : entry->secondDistance) = dialog.distance();
    FillGrid();
}

// The OK button is labelled for the first distance and enters it, rather than accepting the
// dialog.
void CTrilaterationDlg::OnOK()
{
    enterDistance(true);
}

void CTrilaterationDlg::OnExtra()
{
    enterDistance(false);
}

void CTrilaterationDlg::OnToggleSolution()
{
    TrilaterationPoint* entry = selected();
    if (!entry || entry->stored)
        return;
    // Two distances fit two points, mirrored across the base line. With known points 6 apart and
    // both distances 5, these lie 4 to either side of its middle; the side selects one.
    entry->side = entry->side == Side::Right ? Side::Left : Side::Right;
    FillGrid();
}

void CTrilaterationDlg::OnStorePoint()
{
    TrilaterationPoint* entry = selected();
    // Solved afresh from the present coordinates; an empty selection, a stored entry or no
    // solution ends here.
    const std::optional<Pnt> solved = entry && !entry->stored ? solve(*entry) : std::nullopt;
    if (!solved)
        return;
    // A copy, so that a refused store leaves the entry unchanged and open.
    Pnt point = *solved;
    if (!PointStoreBase::instance().EditStorePoint(point, StoreFlag::Calculated | StoreFlag::KeepNameAndCode |
                                                              StoreFlag::FixedCoordinates))
        return;
    entry->point = point;
    entry->stored = true;
    if (CTDSRaw* journal = CTDSRaw::find()) {
        const QString side = CLoadStr(entry->side == Side::Right ? Text::TrilatRight : Text::TrilatLeft);
        // The note precedes the point it explains, and records the names and distances behind it.
        journal->WriteNote(CLoadStr(Text::TrilatNote)
                               .arg(m_firstName.trimmed())
                               .arg(entry->firstDistance, 0, 'f', 3)
                               .arg(m_secondName.trimmed())
                               .arg(entry->secondDistance, 0, 'f', 3)
                               .arg(side));
        journal->WriteStorePoint(point);
    }
    FillGrid();
}

void CTrilaterationDlg::FillGrid()
{
    const CSurveyUtility& units = GetUtility();
    // Emptying the grid clears its selection, which is to stay.
    const int keep = m_selected;
    m_grid->DeleteNonFixedRows();
    for (const TrilaterationPoint& entry : m_entries)
        m_grid->InsertRow({entry.point.name, units.FormatLength(entry.firstDistance),
                           units.FormatLength(entry.secondDistance),
                           CLoadStr(entry.side == Side::Right ? Text::TrilatRight : Text::TrilatLeft),
                           CLoadStr(entry.stored ? Text::TrilatStored : Text::TrilatOpen)});
    // Emptying the grid may have overwritten m_selected through the selection signal, so it is put
    // back before the row is selected.
    m_selected = keep;
    m_grid->setSelectedRow(keep);
    m_grid->Refresh();
    DrawGraphics(false);
}

void CTrilaterationDlg::DrawGraphics(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // Deleted before any test, so that the old sketch goes even when nothing new can be drawn.
    model->DeleteSketch(kSketch);
    const Pnt first = knownPoint(m_firstName);
    const Pnt second = knownPoint(m_secondName);
    if (!clearOnly && (first.IsDefined() || second.IsDefined())) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        // One known point is marked on its own; the base line and circles need both, under
        // different names.
        for (const Pnt& known : {first, second})
            if (known.IsDefined())
                model->InsertSketchMarker(sketch, known.coords(), {.symbol = MarkerSymbol::FilledTriangleUp});
        const SketchPen dashed{.colour = CadColour::Red, .pattern = LinePattern::Dashed};
        if (first.IsDefined() && second.IsDefined() && first.name != second.name) {
            model->InsertSketchArrowLine(sketch, first.coords(), second.coords(), dashed);
            if (const TrilaterationPoint* entry = selected()) {
                // A distance not yet entered draws no circle. Where both circles cross lie the two
                // candidates, and the marker shows the one solved for.
                if (defined(entry->firstDistance))
                    model->InsertSketchCircle(sketch, first.coords(), entry->firstDistance, dashed);
                if (defined(entry->secondDistance))
                    model->InsertSketchCircle(sketch, second.coords(), entry->secondDistance, dashed);
                if (const std::optional<Pnt> solved = solve(*entry))
                    model->InsertSketchMarker(sketch, solved->coords());
            }
        }
    }
    redrawMap();
}

void CTrilaterationDlg::OnCancel()
{
    const bool unstored =
        std::ranges::any_of(m_entries, [](const TrilaterationPoint& e) { return !e.stored; });
    // Declining the question leaves the dialog open with its sketch and entries.
    if (unstored && !CPrompt(Text::TrilatTitle).ShowYesNo(Text::TrilatLeaveUnstored))
        return;
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    DrawGraphics(true);
    EndModeless();
}
