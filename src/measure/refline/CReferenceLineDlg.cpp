/*
 * Runs the dialog that sets up an instrument from shots to the two ends of a line. Typed values
 * and shots gather in m_input, and UpdateDisplay() recomputes m_line from them after each change;
 * the buttons and the later steps go by m_line alone. For a shot, measure() notes the wanted end
 * and hides the dialog, and ReceiveShot() files the result and brings it back. OK stores the
 * points and applies the setup, and both OK and Cancel leave through finish().
 */
#include "measure/refline/CReferenceLineDlg.h"

#include "measure/refline/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// One key for drawing and deleting, so a new sketch replaces the old one and finish() can remove
// it.
const QString kSketch = QStringLiteral("referenceline");

} // namespace

CReferenceLineDlg::CReferenceLineDlg() : CZVDialog(Text::RefLineTitle, "reference-line.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::RefLineStore);
    SetExtraButton(Text::RefLineMap);
    form().addLength(Text::RefLineHeight, m_input.instrumentHeight)->setOptional();
    form().addDirection(Text::RefLineBearing, m_input.bearing)->setOptional();
    form().addLength(Text::RefLineStartOffset, m_input.startOffset)->setOptional();
    form().addLength(Text::RefLineSpacing, m_input.markSpacing)->setOptional();
    form().addLength(Text::RefLineEndOffset, m_input.endOffset)->setOptional();
    ButtonRow* buttons = form().addButtons();
    m_measureStart = buttons->add(Text::RefLineMeasureStart, {}, [this] { measure(0); });
    m_measureEnd = buttons->add(Text::RefLineMeasureEnd, {}, [this] { measure(1); });
    m_misclosure = form().addNote({});
    form().onChange([this] { UpdateDisplay(); });
    // Must come after the buttons and the note are made, since it writes to them; it also gives
    // the empty form its disabled buttons.
    UpdateDisplay();
}

void CReferenceLineDlg::Reset()
{
    // Assigned in place because the form's fields are bound to the members of m_input; refresh()
    // then shows the cleared values.
    m_input = {};
    m_target = 0;
    form().refresh();
    UpdateDisplay();
}

// m_target, set by measure(), decides which end gets the shot, and a repeated measurement replaces
// the earlier one. The typed values are still there when the dialog returns, as it was only
// hidden.
void CReferenceLineDlg::ReceiveShot(const Shot& shot)
{
    (m_target == 0 ? m_input.startShot : m_input.endShot) = shot;
    ResetMapPrompt();
    UpdateDisplay();
    ShowModeless();
}

void CReferenceLineDlg::UpdateDisplay()
{
    m_line = computeReferenceLine(m_input);
    const bool station = m_line && m_line->stationMode;
    m_misclosure->setText(
        station ? CLoadStr(Text::RefLineError).arg(GetUtility().FormatLength(m_line->misclosure))
                : QString());
    m_measureStart->setText(CLoadStr(Text::RefLineMeasureStart) +
                            (m_input.startShot ? u" \u2713"_s : QString()));
    m_measureEnd->setText(CLoadStr(Text::RefLineMeasureEnd) + (m_input.endShot ? u" \u2713"_s : QString()));
    // Three states follow from m_line: no line disables both buttons, a line without a station
    // allows only the map, and a line with a station allows storing too and shows the misclosure.
    okButton().setEnabled(station);
    extraButton().setEnabled(m_line.has_value());
    form().refresh();
}

void CReferenceLineDlg::measure(int end)
{
    m_target = end;
    setMapPrompt(CLoadStr(end == 0 ? Text::RefLineSightStart : Text::RefLineSightEnd));
    // The surveyor measures with the observation strip alone; the map takes no picks meanwhile.
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ShowTopoToolbar(false);
    EndModeless();
}

// Needs only a computed line, so the sketch can be viewed before both ends are measured; the
// station marker is added once there is a station.
void CReferenceLineDlg::OnExtra()
{
    MapModelBase* model = MapModelBase::find();
    if (!model || !m_line)
        return;
    model->DeleteSketch(kSketch);
    const SceneSegment sketch = model->ResetSketch(kSketch);
    model->InsertSketchMarker(sketch, m_line->mark1.coords());
    model->InsertSketchMarker(sketch, m_line->mark2.coords());
    model->InsertSketchArrowLine(sketch, m_line->start.coords(), m_line->end.coords(), {.arrow = true});
    if (m_line->stationMode)
        model->InsertSketchMarker(sketch, m_line->station.coords(),
                                  {.symbol = MarkerSymbol::FilledTriangleUp});
    // The line stands in a frame of its own, far from the project's points: the map goes to it.
    if (MapViewBase* view = MapViewBase::find())
        view->ZoomToObject(sketch.key());
    redrawMap();
    ResetMapPrompt();
    EndModeless();
    // The guarded pointer lets the callback do nothing if the dialog has been destroyed while the
    // map was open.
    CTYBaseMainFrame::instance().ShowMapViewBar([self = QPointer(this)] {
        if (self)
            self->ShowModeless();
    });
}

void CReferenceLineDlg::OnOK()
{
    if (!m_line || !m_line->stationMode)
        return;
    TraverseCtrl& traverse = TraverseCtrl::instance();
    PointStoreBase& store = PointStoreBase::instance();
    // Station, start, the two marks and the end, each under the next free id.
    std::array<Pnt, 5> points{m_line->station, m_line->start, m_line->mark1, m_line->mark2, m_line->end};
    // Goes by reference so that the names given here stay in the array; the setup below refers to
    // the station and the start by them.
    for (Pnt& point : points) {
        point.name = store.NextFreePointName(traverse.GetNextPointId());
        // A refused point ends the work before the setup is touched and leaves the dialog open.
        // The journal entry follows the store, so only accepted points are recorded.
        if (!store.StorePoint(point, {.role = SurveyRole::Calculated, .dtm = DtmAttribute::None}))
            return;
        if (JournalBase* journal = JournalBase::find())
            journal->WriteStorePoint(point);
        traverse.SetNextPointId(point.name);
    }

    structSetupRec& record = traverse.workingRecord();
    // Clears whatever the working record held, so nothing from an earlier setup carries over into
    // this one.
    record = {};
    record.setup.SetOccupiedPoint(points[0].name);
    record.setup.SetBacksightPoint(points[1].name);
    record.setup.backsightAzimuth = m_line->backsightAzimuth;
    // Relies on computeReferenceLine() reporting stationMode only when there is a start shot.
    record.setup.backsightShot = *m_input.startShot;
    record.setup.instrumentHeight = m_input.instrumentHeight;
    record.setup.occupiedSet = record.setup.backsightSet = record.setup.orientationSet = true;
    // The setup takes the typed instrument height and the azimuth to the start, and ends in the default mode.
    if (traverse.ApplySetup(false, 0, SetupSource::Computed))
        traverse.DrawSetup();
    finish();
}

// Restoring the measure mode belongs to cancelling alone, as a completed setup brings its own
// mode.
void CReferenceLineDlg::OnCancel()
{
    finish();
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
}

// Undoes what measure() and OnExtra() may have left behind: the sketch, the prompt and the hidden
// toolbar. The sketch goes before the redraw so that the map is drawn without it.
void CReferenceLineDlg::finish()
{
    if (MapModelBase* model = MapModelBase::find())
        model->DeleteSketch(kSketch);
    redrawMap();
    ResetMapPrompt();
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ShowTopoToolbar(true);
    CloseModeless();
}
