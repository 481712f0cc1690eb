/*
 * Collects an occupied point, an instrument height and a list of backsights, then shows how well
 * their shots agree on one orientation. present() switches the same controls between the two
 * modes, and FillGrid() redraws the list, computing the orientation anew whenever results are on
 * show. The measuring is left to MultiBacksightWorkflow, which hides the dialog, hands the shots
 * back through setShot() and then calls present() for the results. The backsights, their shots and
 * m_reference are tied together by row index, so code that adds or removes a row has to keep them
 * in step.
 */
#include "measure/multibacksight/CDlgMultiBacksight.h"

#include "measure/multibacksight/MultiBacksightWorkflow.h"
#include "measure/multibacksight/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// The first two columns serve both modes; the flag marks the reference while collecting and the
// backsights in use in the results.
enum CollectColumn { PointColumn, FlagColumn, NorthColumn, EastColumn };
// Starts at 2, after the point and flag columns, and has to follow the order of the headings set
// in present().
enum ResultColumn { CorrectionColumn = 2, ResidualColumn, ReadingColumn, InverseColumn, CheckColumn };

} // namespace

CDlgMultiBacksight::CDlgMultiBacksight() : CZVDialog(Text::MultiBacksightCollectTitle, "Multi_Backsight.htm")
{
    m_occupiedField = form().addPointName(Text::MultiBacksightOccupied, m_occupied);
    m_heightField = form().addLength(Text::MultiBacksightHeight, m_height);
    // A missing height is caught by CheckCollection() before the measuring starts.
    m_heightField->setOptional();
    m_mean = form().addReadout(Text::MultiBacksightMean);
    m_sigma = form().addReadout(Text::MultiBacksightSigma);
    ButtonRow* buttons = form().addButtons();
    m_add = buttons->add(Text::MultiBacksightAdd, {}, [this] { OnAdd(); });
    m_remove = buttons->add(Text::MultiBacksightRemove, {}, [this] { OnRemove(); });
    m_remeasure = buttons->add(Text::MultiBacksightRemeasure, {}, [this] { OnRemeasure(); });
    m_grid = addContent<CGridCtrl>();
    connect(m_grid, &CGridCtrl::checkToggled, this, [this](int row, int column, bool checked) {
        if (column == FlagColumn)
            OnCheck(row, checked);
    });
    // Comes last, because it enables, hides and fills the controls created above, whose pointers
    // are unset until then.
    present(Mode::Collecting);
}

void CDlgMultiBacksight::present(Mode mode)
{
    // Set before FillGrid() runs, which reads it to decide what the cells and ticks mean.
    m_mode = mode;
    const bool results = mode == Mode::Results;
    SetTitle(results ? Text::MultiBacksightResultsTitle : Text::MultiBacksightCollectTitle);
    SetOkButton(results ? Text::MultiBacksightAccept : Text::MultiBacksightMeasure);
    // Locked in the results, since the readings were taken from this station and Accept builds the
    // setup from both values.
    m_occupiedField->setEnabled(!results);
    m_heightField->setEnabled(!results);
    form().setRowVisible(m_mean, results);
    form().setRowVisible(m_sigma, results);
    m_add->setVisible(!results);
    m_remove->setVisible(!results);
    m_remeasure->setVisible(results);
    if (results)
        m_grid->setColumns({Text::MultiBacksightPoint, Text::MultiBacksightUse,
                            Text::MultiBacksightCorrection, Text::MultiBacksightResidual,
                            Text::MultiBacksightReading, Text::MultiBacksightInverse,
                            Text::MultiBacksightDistanceCheck});
    else
        m_grid->setColumns({Text::MultiBacksightPoint, Text::MultiBacksightReference,
                            Text::MultiBacksightNorth, Text::MultiBacksightEast});
    FillGrid();
}

// Besides the result it returns, this refreshes the orientations and residuals in m_set, so
// callers read those only after calling it. The occupied point is looked up by name each time; a
// name that is not found gives a default point.
MultiBacksightSet::Result CDlgMultiBacksight::compute()
{
    const PointStoreBase* store = PointStoreBase::find();
    m_set.occupied = store ? store->GetPointCoords(m_occupied.trimmed()).value_or(Pnt{}) : Pnt{};
    m_set.observed.resize(m_set.backsights.size(), kUndefined);
    // Readings are brought to face one first, so that shots taken on either face can be averaged
    // together. Backsights without a shot keep an undefined reading.
    for (std::size_t i = 0; i < m_shots.size() && i < m_set.backsights.size(); ++i)
        m_set.observed[i] = toFaceOne(m_shots[i]).horizontal;
    return m_set.Compute();
}

void CDlgMultiBacksight::FillGrid()
{
    const CSurveyUtility& units = GetUtility();
    m_grid->DeleteNonFixedRows();
    const bool results = m_mode == Mode::Results;
    // Has to run before the rows are written, as the correction and residual cells come from what
    // it leaves in m_set.
    const MultiBacksightSet::Result result = results ? compute() : MultiBacksightSet::Result{};
    for (int i = 0; i < backsightCount(); ++i) {
        const Pnt& point = m_set.backsights[i];
        const int row = m_grid->InsertRow({point.name});
        m_grid->SetCheck(row, FlagColumn, results ? bool(m_set.used[i]) : i == m_reference);
        if (!results) {
            m_grid->SetItemText(row, NorthColumn, units.FormatLength(point.north));
            m_grid->SetItemText(row, EastColumn, units.FormatLength(point.east));
            continue;
        }
        const Shot shot = i < shotCount() ? m_shots[i] : Shot{};
        const double inverse = dist(m_set.occupied, point);
        m_grid->SetItemText(row, CorrectionColumn, units.FormatAngle(m_set.orientations[i]));
        m_grid->SetItemText(row, ResidualColumn, units.FormatAngle(m_set.residuals[i]));
        m_grid->SetItemText(row, ReadingColumn, units.FormatAngle(shot.horizontal));
        m_grid->SetItemText(row, InverseColumn, units.FormatLength(inverse));
        // The distance from coordinates less the measured horizontal distance brought to the
        // project's scale. With 100.000 from coordinates, 99.990 measured and a scale factor of
        // 1.0002, the check is 100.000 - 100.010 = -0.010.
        m_grid->SetItemText(row, CheckColumn,
                            defined(shot.slope)
                                ? units.FormatLength(inverse - hdist(shot) * units.project.scaleFactor)
                                : CLoadStr(Text::MultiBacksightNoDistance));
    }
    m_mean->setText(result.valid ? units.FormatAngle(result.correction)
                                 : CLoadStr(Text::MultiBacksightNoneInUse));
    m_sigma->setText(result.valid ? units.FormatAngle(result.rms) : QString());
    // Accept is blocked while no mean exists, for instance after the last backsight is unticked.
    if (results)
        okButton().setEnabled(result.valid);
    m_remove->setEnabled(backsightCount() > 0);
    m_grid->Refresh();
}

void CDlgMultiBacksight::OnCheck(int row, bool checked)
{
    if (row < 0 || row >= backsightCount())
        return;
    // One backsight is always the reference: ticking one moves it there, and it cannot be unticked.
    if (m_mode == Mode::Results)
        m_set.used[row] = checked;
    else
        m_reference = row;
    // Refilling puts the tick back on a reference that was clicked off, and in the results
    // recomputes the mean and all residuals.
    FillGrid();
}

// Hides the dialog so that the map can be tapped; OnPicked() brings it back, with or without a
// point.
void CDlgMultiBacksight::OnAdd()
{
    EndModeless();
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::MultiBacksightPick),
         .offerStore = false,
         .done = [self = QPointer(this)](const std::optional<QString>& name) {
             // The dialog may have been closed and deleted while the pick was pending; the guarded
             // pointer is then null and the answer is dropped.
             if (self)
                 self->OnPicked(name);
         }});
}

void CDlgMultiBacksight::OnPicked(const std::optional<QString>& name)
{
    ShowModeless();
    const PointStoreBase* store = PointStoreBase::find();
    const std::optional<Pnt> point = name && store ? store->GetPointCoords(*name) : std::nullopt;
    if (!point)
        return;
    // Duplicates are found by the stored point's name, so two points with equal coordinates but
    // different names are both accepted.
    const bool listed =
        std::ranges::any_of(m_set.backsights, [&](const Pnt& b) { return b.name == point->name; });
    if (listed || point->name == m_occupied.trimmed()) {
        Prompt::message(Text::MultiBacksightListError, Text::MultiBacksightInList);
        return;
    }
    // The reading stays undefined until compute() copies it from the shot.
    m_set.add(*point, kUndefined);
    // The first backsight added becomes the reference, so a list that is not empty has one.
    if (m_reference < 0)
        m_reference = backsightCount() - 1;
    FillGrid();
}

void CDlgMultiBacksight::OnRemove()
{
    const int row = m_grid->selectedRow();
    if (row < 0 || row >= backsightCount()) {
        Prompt::message(Text::MultiBacksightError, Text::MultiBacksightChooseRemove);
        return;
    }
    // These three vectors run parallel and must lose the same row. The orientations and residuals
    // need no erasing, as the next computation sizes them anew.
    m_set.backsights.erase(m_set.backsights.begin() + row);
    m_set.observed.erase(m_set.observed.begin() + row);
    m_set.used.erase(m_set.used.begin() + row);
    if (row < shotCount())
        m_shots.erase(m_shots.begin() + row);
    // Keeps the reference on the same point: with the reference at row 3, removing row 1 moves it
    // to 2. Removing the reference itself passes the role to row 0, or to none when the list is
    // empty.
    if (m_reference == row)
        m_reference = backsightCount() > 0 ? 0 : -1;
    else if (m_reference > row)
        --m_reference;
    FillGrid();
}

void CDlgMultiBacksight::OnRemeasure()
{
    const int row = m_grid->selectedRow();
    if (row < 0 || row >= backsightCount()) {
        Prompt::message(Text::MultiBacksightRemeasureTitle, Text::MultiBacksightChooseRow);
        return;
    }
    // Only this shot is replaced; the others are kept, and the results come back straight after
    // it.
    MultiBacksightWorkflow::instance().Measure(row, true);
}

// A first round arrives in row order into a list that OnOK() has emptied, so each appended shot
// lands at its own backsight's index. Measuring again finds the index taken and overwrites it.
void CDlgMultiBacksight::setShot(int index, const Shot& shot)
{
    if (index < shotCount())
        m_shots[index] = shot;
    else
        m_shots.push_back(shot);
}

std::optional<Shot> CDlgMultiBacksight::adjustedReferenceShot()
{
    // Brings the residuals up to date before one is used below. They exist for unticked backsights
    // too, so the reference can serve here even when it takes no part in the mean.
    const MultiBacksightSet::Result result = compute();
    if (!result.valid || m_reference < 0 || m_reference >= shotCount())
        return std::nullopt;
    // Turned by its residual, the reference reading gives the mean orientation: azimuth less the mean.
    Shot shot = toFaceOne(m_shots[m_reference]);
    // With an azimuth of 90, a reading of 79.998 and a mean of 10.000, the reference's own
    // correction is 10.002 and its residual -0.002. The reading becomes 80.000, which is 90 less
    // the mean.
    shot.horizontal = normang(shot.horizontal - m_set.residuals[m_reference]);
    return shot;
}

// Empty when there is no reference.
QString CDlgMultiBacksight::referenceName() const
{
    return m_reference >= 0 && m_reference < backsightCount() ? m_set.backsights[m_reference].name
                                                              : QString();
}

// Stops at the first thing that is wrong and reports only that, so the surveyor corrects one entry
// at a time.
bool CDlgMultiBacksight::CheckCollection()
{
    const PointStoreBase* store = PointStoreBase::find();
    const QString occupied = m_occupied.trimmed();
    if (!store || !store->GetPoint(occupied)) {
        Prompt::message(Text::MultiBacksightError, Text::MultiBacksightNoOccupied);
        return false;
    }
    // OnPicked() refuses the occupied point too, but the occupied name can be changed after the
    // backsights were added.
    if (std::ranges::any_of(m_set.backsights, [&](const Pnt& b) { return b.name == occupied; })) {
        Prompt::message(Text::MultiBacksightError, Text::MultiBacksightOnStation);
        return false;
    }
    if (backsightCount() < 2) {
        Prompt::message(Text::MultiBacksightError, Text::MultiBacksightTooFew);
        return false;
    }
    if (!defined(m_height)) {
        Prompt::message(Text::MultiBacksightError, Text::MultiBacksightNoHeight);
        return false;
    }
    return true;
}

void CDlgMultiBacksight::OnOK()
{
    if (m_mode == Mode::Results)
        return MultiBacksightWorkflow::instance().Accept();
    if (!CheckCollection())
        return;
    if (m_reference < 0)
        m_reference = 0;
    // Shots of an earlier round must go, or setShot() would overwrite old entries instead of
    // building the list afresh.
    m_shots.clear();
    TraverseCtrl::ClosePointTool();
    // Starts with the first backsight; the workflow goes on to the others by itself as the shots
    // come in.
    MultiBacksightWorkflow::instance().Measure(0, false);
    TraverseCtrl::NoteSetupOffered();
}

// The workflow closes the dialog and also resets the map prompt and the measure mode. It deletes
// the dialog later, from the event loop, so this call can still return into it.
void CDlgMultiBacksight::OnCancel()
{
    MultiBacksightWorkflow::instance().Cancel();
}
