/*
 * Collects shots to known points, solves the free station again after each change and turns the
 * result into a stored point and a setup. A name typed or picked on the map becomes the current
 * point, AddShot ties a shot to it, and Recompute refreshes the message, the buttons and the map
 * sketch. OnStore saves the station before it writes the journal and offers the setup, since both
 * use the name it was stored under. The list dialog edits the same CResection in place.
 */
#include "measure/resection/CResectionToolbar.h"

#include "instrument/ts/T2.h"
#include "measure/resection/CResectionDlg.h"
#include "measure/resection/icons.h"
#include "measure/resection/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/setup/icons.h"
#include "platform/geometry/Cogo.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

#include <QHBoxLayout>
#include <QHideEvent>

namespace {

const QString kSketch = QStringLiteral("resection");
const QString kHorizontalLabel = QStringLiteral("----");
const QString kVerticalLabel = QStringLiteral("- - ");

CResection::Settings settings()
{
    const CSurveyUtility& units = GetUtility();
    // The default sigma is read as metres and converted, because the adjustment compares it with
    // lengths in project units: in a project in feet 0.03 m becomes about 0.098.
    return {.scale = units.project.scaleFactor,
            .distanceSigma = units.fromMetres(CResection::Settings{}.distanceSigma)};
}

} // namespace

CResectionToolbar::CResectionToolbar()
{
    QHBoxLayout& top = addRow();
    m_result = new CStaticEx;
    m_result->setWordWrap(true);
    top.addWidget(m_result, 1);

    m_point = new CEditEx(EditKind::PointName);
    addField(addRow(), Text::ResectionPoint, m_point);
    // textChanged also fires when code changes the text, so a point picked on the map and the
    // clearing after a shot both pass through OnPointChanged.
    connect(m_point, &QLineEdit::textChanged, this, [this] { OnPointChanged(); });
    m_height = new ValueField(Quantity::Length);
    m_height->setRange(0, std::numeric_limits<double>::max());
    addField(addRow(), Text::ResectionInstrumentHeight, m_height);
    connect(m_height, &ValueField::valueEntered, this, [this](double height) { OnHeightEntered(height); });
    m_point->installEventFilter(this);
    m_height->installEventFilter(this);

    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::ResectionStore, Icon::ResectionStore, [this] { OnStore(); });
    m_list = buttons.add(Text::ResectionList, Icon::ResectionList, [this] { OnList(); });
    buttons.add(Text::ResectionClose, Icon::ResectionClose, [this] { OnCancel(); })->setCommitsField(false);
}

CResectionToolbar* CResectionToolbar::find()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return nullptr;
    for (QWidget* strip : frame->strips())
        if (auto* resection = qobject_cast<CResectionToolbar*>(strip))
            return resection;
    return nullptr;
}

void CResectionToolbar::Start()
{
    // The instrument height and m_heightTyped are not reset here, so a height typed in an earlier
    // run is offered again.
    m_resection.RemoveAll();
    m_currentPoint.clear();
    // Clearing a field that is already empty sends no textChanged, which is why the current point
    // is reset and the prompt requested separately.
    m_point->clear();
    // Until a height is typed here, the instrument stands as high as in the set-up in force.
    if (!m_heightTyped) {
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find();
            traverse && traverse->GetSetup().occupiedSet)
            m_resection.instrumentHeight = traverse->GetSetup().instrumentHeight;
    }
    m_height->setValue(m_resection.instrumentHeight);
    // With no observations the adjustment fails, which replaces a solved state left from the last
    // run and disables Store and List.
    Recompute();
    m_point->setFocus();
    askForPoint();
}

void CResectionToolbar::AddShot(const Shot& shot)
{
    // The coordinates are taken at the moment of the shot and kept in the observation, so editing
    // the point later does not move the solution.
    const std::optional<Pnt> known = PointStoreBase::instance().GetPointCoords(m_currentPoint);
    if (!known)
        return;
    m_resection.AddObservation(m_currentPoint, *known, shot);
    // Clearing the field empties m_currentPoint through OnPointChanged, so the observation has to
    // be added first.
    m_point->clear();
    m_currentPoint.clear();
    Recompute();
    m_point->setFocus();
}

void CResectionToolbar::Recompute()
{
    m_resection.LeastSquaresResection(settings());
    m_result->setText(ResectionMessage(m_resection));
    m_result->SetTextColor(m_resection.solved() ? Theme::kGood : Theme::kBad);
    m_store->setEnabled(m_resection.solved());
    m_list->setEnabled(m_resection.GetCount() > 0);
    DrawSketch(false);
}

void CResectionToolbar::DrawSketch(bool hide)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old sketch goes on every call, even when nothing is drawn after it, so hiding and
    // redrawing share this path.
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!hide && frame && frame->GetToolbarMode() == ToolbarMode::Resection) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        const PointStoreBase* store = PointStoreBase::find();
        const bool solved = m_resection.solved();
        // After a failed adjustment this is still the last good station, so it is used only where
        // solved is true.
        const Pnt station = m_resection.GetStationPnt();
        if (solved)
            model->InsertPointImage(sketch, station, Icon::SetupStation);
        for (const QString& name : m_resection.usedPointNames()) {
            const std::optional<Pnt> point = store ? store->GetPointCoords(name) : std::nullopt;
            if (!point)
                continue;
            const auto& observations = m_resection.observations();
            // Several shots to one point share a single line: it is solid if at least one of them
            // counts in plan, and dashed if the point serves for height alone.
            const bool horizontal = std::ranges::any_of(
                observations, [&](const ResectionObs& o) { return o.name == name && o.useHorizontal; });
            if (solved) {
                const SketchPen pen{.pattern = horizontal ? LinePattern::Solid : LinePattern::Dashed,
                                    .arrow = true};
                model->InsertSketchArrowLine(sketch, station.coords(), point->coords(), pen);
                // The label sits halfway in plan but at the known point's elevation: between N
                // 100, E 200 and N 300, E 400 it stands at N 200, E 300.
                const Coord3 middle{(station.north + point->north) / 2, (station.east + point->east) / 2,
                                    defined(point->elev) ? point->elev : 0.0};
                model->InsertText(sketch, middle, horizontal ? kHorizontalLabel : kVerticalLabel);
            } else {
                model->InsertSketchMarker(sketch, point->coords(), {.symbol = MarkerSymbol::Cross});
            }
        }
        if (const std::optional<Pnt> current = store ? store->GetPointCoords(m_currentPoint) : std::nullopt)
            model->InsertSketchMarker(sketch, current->coords());
    }
    redrawMap();
}

void CResectionToolbar::OnPointChanged()
{
    const QString name = m_point->text().trimmed();
    const PointStoreBase* store = PointStoreBase::find();
    // A half-typed or unknown name empties the current point instead of leaving the last match in
    // force.
    m_currentPoint = store && store->GetPoint(name) ? name : QString();
    askForPoint();
    DrawSketch(false);
}

void CResectionToolbar::askForPoint()
{
    // A hidden strip must not take over the map's prompt and pick mode, and text changes can
    // arrive while it is hidden.
    if (auto* frame = CTYBaseMainFrame::find(); frame && isVisible()) {
        setMapPrompt(CLoadStr(Text::ResectionPickPrompt));
        frame->SetPickMode(PickMode::Points, [this](const MapPick& pick) { OnPointPicked(pick); });
    }
}

bool CResectionToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // The point field asks for a point on the map; the height field puts that question away.
    if (event->type() == QEvent::FocusIn && isVisible()) {
        if (watched == m_point)
            askForPoint();
        else if (watched == m_height)
            ResetMapPrompt();
    }
    return CZVToolbar::eventFilter(watched, event);
}

void CResectionToolbar::OnPointPicked(const MapPick& pick)
{
    if (pick.kind != MapPick::Kind::Point || !pick.point.isLinked())
        return;
    // Setting the text makes OnPointChanged ask for a point again, so the prompt can be put away
    // only after it.
    m_point->setText(pick.point.link);
    ResetMapPrompt();
    m_height->setFocus();
}

void CResectionToolbar::OnHeightEntered(double height)
{
    m_resection.instrumentHeight = height;
    // From here on Start keeps this height instead of taking the one of the setup in force.
    m_heightTyped = true;
    Recompute();
}

void CResectionToolbar::OnList()
{
    ResetMapPrompt();
    CResectionDlg(m_resection, settings()).DoModal();
    // The dialog may have changed which observations count, so the message, buttons and sketch are
    // brought into line with them.
    Recompute();
    m_point->setFocus();
}

void CResectionToolbar::OnStore()
{
    if (!m_resection.solved())
        return;
    TraverseCtrl& traverse = TraverseCtrl::instance();
    Pnt station = m_resection.GetStationPnt();
    PointStoreBase& store = PointStoreBase::instance();
    station.name = store.NextFreePointName(traverse.GetNextPointId());
    // If the point cannot be stored, nothing is journalled and the strip stays open with its
    // observations.
    if (!store.EditStorePoint(station, StoreFlag::Calculated | StoreFlag::FixedCoordinates |
                                           StoreFlag::KeepNameAndCode)) {
        TraverseCtrl::NoteSetupOffered();
        return;
    }
    JournalResection(station);
    traverse.SetNextPointId(station.name);
    // Only a setup result of Closed keeps the strip open; an applied setup or a missing reference
    // ends the mode, with the station already stored.
    if (!ConfirmSetup(station))
        endMode();
    TraverseCtrl::NoteSetupOffered();
}

void CResectionToolbar::JournalResection(const Pnt& station) const
{
    CTDSRaw* journal = CTDSRaw::find();
    if (!journal)
        return;
    const PointStoreBase& store = PointStoreBase::instance();
    journal->WriteNote(CLoadStr(Text::ResectionNote));
    // Known points come before the shots that refer to them, and the station follows last, after
    // its standard errors.
    for (const QString& name : m_resection.usedPointNames())
        if (const std::optional<Pnt> known = store.GetPointCoords(name))
            journal->WriteStorePointPlain(*known);
    for (const ResectionObs& obs : m_resection.observations()) {
        // An observation with both uses switched off took no part in the solution and is left out
        // of the record.
        if (!obs.useHorizontal && !obs.useVertical)
            continue;
        journal->WriteNote(
            CLoadStr(obs.useHorizontal ? Text::ResectionHorizontalUse : Text::ResectionVerticalOnly) +
            CLoadStr(obs.useVertical ? Text::ResectionVerticalUse : Text::ResectionNoVerticalUse));
        journal->WriteLineOfSight(m_resection.instrumentHeight, obs.shot.targetHeight);
        journal->WriteResection(obs.name, obs.shot);
    }
    journal->WriteNote(CLoadStr(Text::ResectionErrorsNote)
                           .arg(FormatResectionError(m_resection.sigmaNorth()),
                                FormatResectionError(m_resection.sigmaEast())));
    journal->WriteStorePoint(station);
}

bool CResectionToolbar::ConfirmSetup(const Pnt& station)
{
    const ResectionObs* reference = m_resection.GetReference();
    if (!reference)
        return false;
    T2& driver = T2::instance();
    // The old height is read before it is overwritten and later goes back unconverted, being
    // already in the driver's unit. The new one is converted to metres for the driver, while the
    // setup record keeps project units.
    const double heightBefore = driver.GetTargetHeight(TargetSource::InstrumentHeight);
    driver.SetTargetHeight(GetUtility().toMetres(m_resection.instrumentHeight),
                           TargetSource::InstrumentHeight);

    structSetupRec record;
    record.setup.SetOccupiedPoint(station.name);
    record.setup.SetBacksightPoint(reference->name);
    record.setup.instrumentHeight = m_resection.instrumentHeight;
    record.setup.occupiedSet = true;
    record.setup.orientationSet = true;
    // The azimuth runs between the two points named above, so both have to be set first.
    record.setup.UpdateBacksightAzimuth();
    const TraverseCtrl::SetupResult result =
        TraverseCtrl::instance().ShowSetupResult(record, reference->shot);
    // Until the setup is accepted the instrument keeps the height of the setup in force.
    if (result != TraverseCtrl::SetupResult::Applied)
        driver.SetTargetHeight(heightBefore, TargetSource::InstrumentHeight);
    return result == TraverseCtrl::SetupResult::Closed;
}

void CResectionToolbar::OnCancel()
{
    endMode();
    TraverseCtrl::NoteSetupOffered();
}

void CResectionToolbar::endMode()
{
    ResetMapPrompt();
    DrawSketch(true);
    if (auto* frame = CTYBaseMainFrame::find()) {
        frame->ClearPick();
        frame->CloseStrip(ToolbarMode::Resection);
    }
    if (auto* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
}

void CResectionToolbar::hideEvent(QHideEvent* event)
{
    // The frame may still report the resection mode while the strip is being hidden, so the sketch
    // is removed by the explicit flag. The observations stay until the next Start.
    DrawSketch(true);
    CZVToolbar::hideEvent(event);
}
