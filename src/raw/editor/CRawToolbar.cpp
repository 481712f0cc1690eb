/*
 * Shows the lines of the raw journal in a list, lets the user change, insert or append one, and
 * draws the points a line names over the project's map. The lines and the running edit live in
 * m_session; the grid reads its rows from there. An edit goes from startEdit() to acceptEdit() or
 * cancelEdit(), and the session's edit() decides meanwhile which buttons and fields can be used. A
 * change of selection runs through ShowSelection(), which fills the field, redraws the preview and
 * updates the controls.
 */
#include "raw/editor/CRawToolbar.h"

#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "raw/editor/icons.h"
#include "raw/editor/texts.h"
#include "raw/journal/CTDSRaw.h"
#include "raw/journal/texts.h"
#include "raw/replay/RawLine.h"
#include "raw/replay/texts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"
#include "view/CKRVControl.h"

#include <QBoxLayout>
#include <QTimer>

namespace {

const QColor kOddRow{245, 245, 255};

/// The stored point that the field names, if the project holds it.
std::optional<Pnt> storedPoint(RawLine& line, qsizetype index, QStringView code)
{
    const auto* store = CSvPnts::find();
    if (!store || !line.has(index, code))
        return std::nullopt;
    std::optional<Pnt> point = store->GetPointCoords(line.text(index, code).trimmed());
    // A point can be found and still be undefined; it then counts as absent and gets no mark.
    return point && point->IsDefined() ? point : std::nullopt;
}

} // namespace

CRawToolbar::CRawToolbar()
    : CZVDialog(Text::RawEditorTitle, "raw_file_editor.htm"), m_session(CTDSRaw::instance())
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::RawShowMap, Icon::RawMap);
    SetExtraButton(Text::RawRecompute, Icon::RawRecompute);
    SetExtraButtonTip(Text::RawRecomputeTip);
    SetCancelButton(Text::Close, Icon::Cancel);

    m_browseButtons = addContent<ButtonRow>();
    m_editLine = m_browseButtons->add(Text::RawEditLine, Icon::Edit,
                                      [this] { startEdit(RawEditSession::Edit::Existing); });
    m_editLine->setToolTip(CLoadStr(Text::RawEditLineTip));
    m_insertHeights = m_browseButtons->add(Text::RawInsertHeights, Icon::RawInsertHeights,
                                           [this] { startEdit(RawEditSession::Edit::Heights); });
    m_insertHeights->setToolTip(CLoadStr(Text::RawInsertHeightsTip));
    m_insertLine = m_browseButtons->add(Text::RawInsertLine, Icon::RawInsertLine,
                                        [this] { startEdit(RawEditSession::Edit::Insert); });
    m_appendLine = m_browseButtons->add(Text::RawAppendLine, Icon::RawAppendLine,
                                        [this] { startEdit(RawEditSession::Edit::Append); });

    m_editButtons = addContent<ButtonRow>();
    m_editButtons->add(Text::RawAccept, Icon::Ok, [this] { acceptEdit(); })
        ->setToolTip(CLoadStr(Text::RawAcceptTip));
    CBtn* cancel = m_editButtons->add(Text::RawCancelEdit, Icon::Cancel, [this] { cancelEdit(); });
    cancel->setToolTip(CLoadStr(Text::RawCancelEditTip));
    cancel->setCommitsField(false);

    m_edit = addContent<CEditEx>();
    m_edit->setAccessibleName(CLoadStr(Text::RawEditLineCaption));
    m_edit->SetReadOnly(true);
    // textEdited comes from the user's typing and pasting, not from setText(), so the correction
    // below does not call this handler again.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A pasted text with line breaks is still one record.
        if (!text.contains(u'\n') && !text.contains(u'\r'))
            return;
        // Taken before setText(), which moves the cursor. Pasting "SS,\nP1" into an empty field
        // leaves the cursor at 6 of 6; the cleaned text has 5 characters and the cursor goes to 5.
        const bool atEnd = m_edit->cursorPosition() == text.size();
        const int position = m_edit->cursorPosition();
        m_edit->setText(QString(text).remove(u'\r').remove(u'\n'));
        m_edit->setCursorPosition(atEnd ? static_cast<int>(m_edit->text().size())
                                        : std::min(position, static_cast<int>(m_edit->text().size())));
    });

    auto* area = new QWidget;
    m_area = new QBoxLayout(QBoxLayout::LeftToRight, area);
    m_area->setContentsMargins(0, 0, 0, 0);
    m_grid = new CGridCtrl;
    m_grid->setColumns({Caption{}});
    m_grid->setPlaceholder(Text::RawEditorTitle);
    m_preview = new CKRVControl;
    m_preview->setAccessibleName(CLoadStr(Text::RawShowMap));
    m_area->addWidget(m_grid, 1);
    m_area->addWidget(m_preview, 1);
    appendContent(area);
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this] { ShowSelection(); });
    // OnCancel() comes first, so the preview is cleared and the next point id restored before the
    // map view is shown.
    connect(m_preview, &CKRVControl::doubleTapped, this, [this] {
        OnCancel();
        if (auto* frame = CTYBaseMainFrame::find())
            frame->ShowMapViewBar({});
    });
}

CRawToolbar::~CRawToolbar() = default;

// False means the prompt was not confirmed and nothing was written. The text is passed on as
// entered, even when it is empty.
bool CRawToolbar::AddRawFileComment()
{
    CPrompt prompt(Text::RawCommentTitle);
    prompt.SetHelpPage(u"Raw_File_Comment.htm"_s);
    if (!prompt.ShowInput(Text::RawCommentPrompt))
        return false;
    CTDSRaw::instance().WriteNote(prompt.inputText());
    return true;
}

void CRawToolbar::OnInitDialog()
{
    m_showPreview = false;
    FillFromJournal();
}

void CRawToolbar::FillFromJournal()
{
    // Remembered before any edit or recompute of this visit; OnCancel() hands it back to the
    // traverse control.
    if (auto* traverse = TraverseCtrlBase::find())
        m_savedNextPointId = traverse->GetNextPointId();
    if (const Status loaded = m_session.load(); !loaded)
        showMessage(CLoadStr(Text::JournalUnreadable).arg(loaded.message()));
    // The callback reads the session's current lines, but the row count is fixed here, so this
    // must be called again when lines are added. value() gives an empty text for a row out of
    // range.
    m_grid->setVirtualRows(static_cast<int>(m_session.lines().size()), [this](int row, int) {
        GridCell cell{.text = m_session.lines().value(row)};
        cell.background = row % 2 == 1 ? kOddRow : QColor(Qt::white);
        return cell;
    });
    // Selects the last line; an empty journal gives 0 - 1 = -1.
    m_grid->setSelectedRow(static_cast<int>(m_session.lines().size()) - 1);
    m_edit->SetReadOnly(true);
    ShowSelection();
}

void CRawToolbar::OnOrientationChanged(bool landscape)
{
    m_area->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_insertLine->setCaption(landscape ? Text::RawInsertLine : Text::RawInsertLineLong);
    m_appendLine->setCaption(landscape ? Text::RawAppendLine : Text::RawAppendLineLong);
}

// begin() supplies the text to start from and puts the session into the edit. Without a text the
// dialog stays in browsing. UpdateControls() must follow begin(), since it asks the session
// whether an edit runs, and the focus is set last because hiding the browse buttons can move it.
void CRawToolbar::startEdit(RawEditSession::Edit edit)
{
    const std::optional<QString> text = m_session.begin(edit, m_grid->selectedRow());
    if (!text)
        return;
    if (m_session.isUnusualRecord())
        showMessage(Text::RawUnusualRecord);
    m_edit->setText(*text);
    m_edit->SetReadOnly(false);
    UpdateControls();
    m_edit->setFocus();
}

// A rejected line or a failed store returns early and leaves the edit open with the user's text.
// An unchanged line, or a No to the question, ends the edit without storing anything.
void CRawToolbar::acceptEdit()
{
    const std::optional<QString> line = m_session.prepare(m_edit->text());
    if (!line)
        return refuse(m_edit, Text::RawLineRejected);
    if (m_session.isUnchanged(*line))
        return cancelEdit();
    // Read before accept() changes the session; the row to select is worked out from both
    // afterwards.
    const RawEditSession::Edit edit = m_session.edit();
    const int index = m_session.editIndex();
    if (askYesNo(CLoadStr(Text::RawStoreQuestion).arg(index + 1))) {
        if (!succeeded(m_session.accept(*line)))
            return;
        // Storing can add lines, so the grid needs the new row count before a row is selected.
        m_grid->setVirtualRows(static_cast<int>(m_session.lines().size()), [this](int row, int) {
            GridCell cell{.text = m_session.lines().value(row)};
            if (row % 2 == 1)
                cell.background = kOddRow;
            return cell;
        });
        // The stored line stays selected and in view; a changed line or heights follow their audit note.
        const int stored = edit == RawEditSession::Edit::Append
                               ? static_cast<int>(m_session.lines().size()) - 1
                           : edit == RawEditSession::Edit::Insert ? index
                                                                  : index + 1;
        // With edit index 4, a changed line or heights select row 5 and an insert selects row 4;
        // an append to 10 lines that adds one selects row 10.
        m_grid->setSelectedRow(stored);
        m_grid->Refresh();
        m_grid->EnsureVisible(stored);
    }
    // Reached after a store as well as after a No; both go back to browsing.
    cancelEdit();
}

// The session is cancelled first, because ShowSelection() puts the selected line into the field
// only when no edit runs. Clearing the field matters when no row is selected, as nothing then
// replaces the edited text.
void CRawToolbar::cancelEdit()
{
    m_session.cancel();
    m_edit->SetReadOnly(true);
    m_edit->clear();
    ShowSelection();
}

void CRawToolbar::ShowSelection()
{
    const int row = m_grid->selectedRow();
    // During an edit the field holds the user's text, which a redraw must not overwrite.
    if (m_session.edit() == RawEditSession::Edit::None && row != CGridCtrl::kNoRow) {
        m_edit->setText(m_session.lines().value(row));
        // A line longer than the field shows its record type, not its tail.
        m_edit->setCursorPosition(0);
    }
    drawPreview(row);
    UpdateControls();
}

// Rebuilds the preview from nothing for one row: the map first, then the stored points the line
// names and the lines between them. A row below 0, or a line without stored points, leaves just
// the map and keeps the current extents.
void CRawToolbar::drawPreview(int row)
{
    const SceneSegment segment = m_preview->segment();
    segment.clear();
    // The marks of the line lie over the project's map, as on the main map.
    MapModelBase* map = MapModelBase::find();
    if (map)
        segment.addInclude(map->modelSegment());
    if (!m_previewPlaced && map) {
        // Until a line places it, the preview shows the whole project.
        if (const SceneBox drawn = map->modelSegment().bounds(); !drawn.isEmpty())
            m_preview->SetViewExtents(drawn.min.x, drawn.max.x, drawn.min.y, drawn.max.y, 1.2);
    }
    if (row < 0)
        return m_preview->Redraw();
    RawLine line(m_session.lines().value(row));
    RawLine backsightLine(QString{});
    // Finds the nearest BK line at or above the row; for rows OC, BK, SS, SS, row 3 finds row 1.
    // With none above, backsightLine stays empty. A BK row finds itself.
    for (int i = row; i >= 0; --i) {
        if (m_session.lines()[i].startsWith(u"BK,")) {
            backsightLine = RawLine(m_session.lines()[i]);
            break;
        }
    }
    const QString& code = line.code();
    std::optional<Pnt> occupied;
    std::optional<Pnt> backsight;
    std::optional<Pnt> foresight;
    // Only these codes are read for an occupied point. A line whose code is in none of the groups
    // here names no points for the preview.
    if (code == u"OC" || code == u"BK" || code == u"SS" || code == u"SK" || code == u"TR")
        occupied = storedPoint(line, 1, u"OP");
    if (code == u"BK")
        backsight = storedPoint(line, 2, u"BP");
    else if (code == u"SS" || code == u"SK" || code == u"TR") {
        foresight = storedPoint(line, 2, u"FP");
        // Taken from the BK line found above, not from this line.
        backsight = storedPoint(backsightLine, 2, u"BP");
    } else if (code == u"SP" || code == u"GS" || code == u"AP") {
        foresight = storedPoint(line, 1, {});
    }
    // Scene x is east and y is north, the reverse of the order in which surveyors often name them.
    const auto at = [](const Pnt& point) { return ScenePoint{point.east, point.north, 0}; };
    QList<Pnt> shown;
    // The order matters: shown[0] is the occupied point whenever that is stored, and the view is
    // centred on it when there is no foresight.
    for (const auto& point : {occupied, backsight, foresight})
        if (point)
            shown << *point;
    if (shown.isEmpty())
        return m_preview->Redraw();
    const SceneSegment lines = segment.child(u"lines"_s);
    // Two stored points give the direction themselves, so the azimuth is not needed.
    if (occupied && backsight) {
        lines.addLine(at(*occupied), at(*backsight));
    } else if (occupied) {
        // Oriented by an azimuth alone: a short line shows the direction.
        RawLine& orientation = code == u"BK" ? line : backsightLine;
        // An angle that cannot be parsed draws no direction line; the points are still marked.
        if (const std::optional<double> azimuth =
                CTDSRaw::instance().ParseAngle(orientation.text(3, u"BS"))) {
            // Half the distance to the foresight, but at least 5 units: a foresight 60 away gives
            // 30, one 4 away or none gives 10 / 2 = 5.
            const double length = std::max(10.0, foresight ? std::hypot(foresight->north - occupied->north,
                                                                        foresight->east - occupied->east)
                                                           : 0.0) /
                                  2;
            // The journal keeps the azimuth as the project counts it.
            const double radians = qDegreesToRadians(GetUtility().ApplyAngleDirection(*azimuth));
            // The angle counts clockwise from north, hence sine for east and cosine for north: 90
            // degrees with length 5 ends 5 units due east of the station.
            lines.addLine(at(*occupied), {occupied->east + length * std::sin(radians),
                                          occupied->north + length * std::cos(radians), 0});
        }
    }
    if (occupied && foresight)
        lines.addLine(at(*occupied), at(*foresight));
    const SceneSegment markers = segment.child(u"points"_s);
    markers.setMarkerSymbol(MarkerSymbol::Circle);
    // Centred on the observed point, else the station; a single point gets ten units of room around it.
    const Pnt& centre = foresight ? *foresight : shown[0];
    // Half the side of a square view before the factor 1.2. It grows to the largest east or north
    // offset from the centre: a station 30 east and 12 north of the foresight gives 30, so the
    // view spans 60.
    double pad = 5.0;
    for (const Pnt& point : shown) {
        markers.addMarker(at(point));
        markers.addText(at(point), point.name);
        pad = std::max({pad, std::abs(point.east - centre.east), std::abs(point.north - centre.north)});
    }
    m_preview->SetViewExtents(centre.east - pad, centre.east + pad, centre.north - pad, centre.north + pad,
                              1.2);
    // From now on the extents follow the selected lines, and the view of the whole project is no
    // longer applied.
    m_previewPlaced = true;
    m_preview->Redraw();
}

// Derives what is visible and enabled from m_showPreview, the session's edit and the selected row,
// so it has to run after a change to any of them.
void CRawToolbar::UpdateControls()
{
    const bool editing = m_session.edit() != RawEditSession::Edit::None;
    const bool oneRow = m_grid->selectedRow() != CGridCtrl::kNoRow;
    // The button names the view it switches to, not the one on show.
    SetOkButton(m_showPreview ? Text::RawShowLines : Text::RawShowMap,
                m_showPreview ? Icon::RawLines : Icon::RawMap);
    m_browseButtons->setVisible(!m_showPreview && !editing);
    m_editButtons->setVisible(!m_showPreview && editing);
    m_edit->setVisible(!m_showPreview);
    m_preview->setVisible(m_showPreview);
    // Append is left out, so it stays available when no row is selected, as in an empty journal.
    for (CBtn* button : {m_editLine, m_insertHeights, m_insertLine})
        button->setEnabled(oneRow);
    // The selection must not move while its line is being edited. With the dialog's buttons
    // disabled too, an edit is ended by its own accept and cancel buttons.
    m_grid->setEnabled(!editing);
    okButton().setEnabled(!editing);
    cancelButton().setEnabled(!editing);
    // A recompute needs no edit of its own: the journal may hold edits of an earlier visit.
    extraButton().setEnabled(!editing);
}

// Switches between lines and preview instead of closing the dialog; the base class is not called.
// The deferred scroll is tied to m_grid and is dropped if the grid is destroyed first.
void CRawToolbar::OnOK()
{
    m_showPreview = !m_showPreview;
    UpdateControls();
    // Once the list has its new size.
    QTimer::singleShot(0, m_grid, [this] { m_grid->EnsureVisible(m_grid->selectedRow()); });
    drawPreview(m_grid->selectedRow());
}

void CRawToolbar::OnExtra()
{
    // A journal that cannot be read has been reported by the run.
    if (const std::optional<RawReplay::Outcome> outcome = m_session.recompute()) {
        // The number of computed points is reported even when problems were noted; the hint about
        // them is added below it.
        QString said = CLoadStr(Text::RawRecomputed).arg(outcome->pointsComputed);
        if (outcome->problemsNoted)
            said += u"\n\n"_s + CLoadStr(Text::ReplayProblems);
        showMessage(said);
    }
    UpdateControls();
}

void CRawToolbar::OnCancel()
{
    // Takes the marks and the included map out of the preview before the dialog closes.
    m_preview->segment().clear();
    if (auto* traverse = TraverseCtrlBase::find()) {
        traverse->DrawSetup();
        // Empty when there was no id to remember as the journal was loaded; the traverse control
        // then keeps its present one.
        if (!m_savedNextPointId.isEmpty())
            traverse->SetNextPointId(m_savedNextPointId);
    }
    CZVDialog::OnCancel();
}
