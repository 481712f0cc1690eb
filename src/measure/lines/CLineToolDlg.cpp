/*
 * Runs the cycle shared by the line tools: show the table, close for a measurement, take the shot
 * into the current row, and store a computed point once all rows are complete. OnShot changes the
 * rows and RefreshGrid then shows them, by default also moving the current row on, so the two work
 * as a pair. Derived tools supply the computation, the notes and the rule for a complete row. Rows
 * outlive the closing of the dialog with OK and are emptied by Cancel or after a successful store.
 */
#include "measure/lines/CLineToolDlg.h"

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/lines/texts.h"
#include "measure/modes/ToolShots.h"
#include "measure/setup/SetupJournal.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/scene/CadPalette.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseApp.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

#include <QVBoxLayout>

namespace {

// The order must match the captions given to setColumns in the constructor.
enum Column { Label, Circle, Zenith, Slope, Target, Instrument, ColumnCount };

/// The symbols and lines of the line tools share one group of the map.
constexpr int kSymbolGroup = 1;

} // namespace

// The row count is read from texts before the move empties it: m_rows is declared ahead of
// m_texts, and members are initialised in the order of declaration.
CLineToolDlg::CLineToolDlg(LineToolTexts texts)
    : CZVDialog(texts.title, texts.helpPage), m_rows(texts.rowLabels.size()), m_texts(std::move(texts))
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(m_texts.measure);
    SetExtraButton(m_texts.store);
    m_prompt = addContent<CStaticEx>();
    m_prompt->setWordWrap(true);
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::LinePointColumn, Text::LineCircleColumn, Text::LineZenithColumn,
                        Text::LineSlopeColumn, Text::LineTargetColumn, Text::LineInstrumentColumn});
    m_grid->alignRight({Circle, Zenith, Slope, Target, Instrument});
    m_grid->SetRowCount(static_cast<int>(m_rows.size()));
    connect(m_grid, &CGridCtrl::cellTapped, this, [this](int row, int) { selectRow(row); });
}

void CLineToolDlg::addAboveTable(QWidget* widget)
{
    content().insertWidget(content().indexOf(m_grid), widget);
}

void CLineToolDlg::OnInitDialog()
{
    // Takes away the prompt and the construction that OnOK left on the map for the time of the
    // measurement.
    setMapPrompt({});
    if (MapModelBase* map = MapModelBase::find()) {
        map->ClearConstructionLines(kSymbolGroup);
        map->ClearPointSymbols(kSymbolGroup);
    }
    redrawMap();
    RefreshGrid();
}

void CLineToolDlg::OnShot(const Shot* shot, bool reset)
{
    // With -1 as the current row, the next advancing refresh selects row 0.
    if (reset) {
        m_current = -1;
        for (LineToolRow& row : m_rows)
            row.clear();
        resetOwnValues();
        return;
    }
    if (!shot) {
        // The refresh that follows selects the same row again.
        m_current = m_current <= 0 ? static_cast<int>(m_rows.size()) - 1 : m_current - 1;
        return;
    }
    // The current row stays put here; the refresh that follows moves it on.
    if (m_current >= 0 && m_current < static_cast<int>(m_rows.size()))
        takeShot(m_current, *shot);
}

void CLineToolDlg::takeShot(int index, const Shot& shot)
{
    // A shot without angles empties the row, even if it held an earlier measurement.
    LineToolRow& row = m_rows[index];
    row.shot = shot;
    if (!shot.hasAngles()) {
        row.clear();
        return;
    }
    // A row that is not reduced, or whose reduction fails, keeps its shot with a default point.
    // Such a row can still count as complete, so the computation has to cope with a point that has
    // no coordinates.
    row.pnt = reducesRow(index) ? reduceWithSetup(shot).value_or(Pnt{}) : Pnt{};
    // Kept with the row, so that a later change of the instrument height does not alter what this
    // shot's note says.
    row.instrumentHeight = instrumentHeightNow();
}

int CLineToolDlg::completeRows() const
{
    int complete = 0;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        complete += isComplete(row) ? 1 : 0;
    return complete;
}

// Not a plain repaint: where advancesOnRefresh holds, each call moves the current row by one and
// wraps after the last, so an extra call would send the next shot to the wrong row.
void CLineToolDlg::RefreshGrid()
{
    const CSurveyUtility& units = GetUtility();
    for (int index = 0; index < static_cast<int>(m_rows.size()); ++index) {
        const LineToolRow& row = m_rows[index];
        const bool complete = isComplete(index);
        const auto shown = [&](const QString& text) { return complete ? text : QString(); };
        m_grid->SetItemText(index, Label, CLoadStr(m_texts.rowLabels[index]));
        m_grid->SetItemText(index, Circle, shown(units.FormatAngle(row.shot.horizontal)));
        m_grid->SetItemText(index, Zenith, shown(units.FormatAngle(row.shot.zenith)));
        // A row may be complete without a distance, such as a direction alone or a named point;
        // its slope cell then stays blank.
        m_grid->SetItemText(index, Slope,
                            shown(row.hasDistance() ? units.FormatLength(row.shot.slope) : QString()));
        m_grid->SetItemText(index, Target, shown(units.FormatLength(row.shot.targetHeight)));
        m_grid->SetItemText(index, Instrument, shown(units.FormatLength(row.instrumentHeight)));
    }
    m_grid->Refresh();
    if (advancesOnRefresh())
        m_current = (m_current + 1) % static_cast<int>(m_rows.size());
    // Selection and prompt come after the advance, so both point to the row that is measured next.
    m_grid->setSelectedRow(m_current);
    extraButton().setEnabled(completeRows() == static_cast<int>(m_rows.size()));
    showPrompt();
}

void CLineToolDlg::selectRow(int row)
{
    // The heading is not a row: a tap there changes nothing.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_current = row;
    m_grid->setSelectedRow(row);
    showPrompt();
}

void CLineToolDlg::showPrompt() const
{
    if (m_current >= 0 && m_current < static_cast<int>(m_texts.rowPrompts.size()))
        m_prompt->setText(CLoadStr(m_texts.prompt) + CLoadStr(m_texts.rowPrompts[m_current]));
}

void CLineToolDlg::drawConstruction() const
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    // The group is emptied first, so that drawing again does not pile up symbols and lines.
    map->ClearConstructionLines(kSymbolGroup);
    map->ClearPointSymbols(kSymbolGroup);
    for (const LineToolRow& row : m_rows)
        if (row.hasDistance() && row.pnt.IsDefined())
            map->InsertPointSymbol(row.pnt, {}, kSymbolGroup);
    // Each entry joins a row to the next one: {0, 2} draws rows 0 to 1 and 2 to 3. An entry must
    // therefore never be the last row.
    for (const int first : m_texts.linePairs) {
        const LineToolRow& a = m_rows[first];
        const LineToolRow& b = m_rows[first + 1];
        if (a.hasDistance() && b.hasDistance() && a.pnt.IsDefined() && b.pnt.IsDefined())
            map->DrawConstructionLine(a.pnt, b.pnt, CadColour::Blue, ConstructionStyle::Dashed, kSymbolGroup);
    }
    redrawMap();
}

void CLineToolDlg::OnOK()
{
    // The dialog is about to close, so the instruction for the current row moves to the map.
    if (m_current >= 0 && m_current < static_cast<int>(m_texts.rowPrompts.size()))
        setMapPrompt(CLoadStr(m_texts.prompt) + CLoadStr(m_texts.rowPrompts[m_current]));
    drawConstruction();
    CZVDialog::OnOK();
}

void CLineToolDlg::OnCancel()
{
    // The dialog object is kept for the run, so without this reset the abandoned rows would show
    // up at the next opening.
    OnShot(nullptr, true);
    CZVDialog::OnCancel();
}

void CLineToolDlg::OnExtra()
{
    (void)OnStore();
}

bool CLineToolDlg::OnStore()
{
    // OnStore is public and can be called without the button, so it checks the rows itself. This
    // lets computePoint and rowNotes count on complete rows.
    if (completeRows() != static_cast<int>(m_rows.size()))
        return false;
    std::optional<Pnt> point = computePoint();
    if (!point) {
        CPrompt(m_texts.title, AppSound::Prompt).ShowInfo(m_texts.failure);
        return false;
    }
    // The proposed id may have been taken since, by a point keyed in or imported.
    TraverseCtrlBase& traverse = TraverseCtrlBase::instance();
    traverse.SetNextPointId(traverse.GetNextPointId());
    // The next id, and no code: the point is computed, not measured with the current code.
    point->name = traverse.GetNextPointId();
    // Leaving here keeps the rows, and nothing has been journalled yet.
    if (!CDlgEditPnts().EditStorePoint(*point, StoreFlag::Calculated | StoreFlag::KeepNameAndCode))
        return false;
    // The notes are written before the reset below, since rowNotes reads the rows and the tool's
    // own values. The journal gets the heading, the notes and then the point.
    SetupJournal::writeNote(CLoadStr(m_texts.heading));
    for (const QString& note : rowNotes())
        SetupJournal::writeNote(note);
    if (JournalBase* journal = JournalBase::find())
        journal->WriteStorePoint(*point);
    // Empties the table for the next point; the refresh then disables Store and shows the first
    // row as current.
    OnShot(nullptr, true);
    RefreshGrid();
    return true;
}

QString CLineToolDlg::measuredRowNote(int index, const QString& description) const
{
    const LineToolRow& row = m_rows[index];
    return shotNoteText(row.instrumentHeight, row.shot) + u",--"_s + description;
}
