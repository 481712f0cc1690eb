/*
 * Rotates, shifts and scales project points by the values of three tabs, all in one run. SetSource
 * hands over the selected points; OnOK checks the reference names, settles which points to move,
 * builds the run with currentRun and passes it to m_transform, which also holds what the undo
 * needs. OnOK and ApplyAndStore both end in afterRun, which redraws the map and reports the
 * outcome. The fields keep their values between openings unless the user agrees to clear them.
 */
#include "cogo/transform/CPageRotTrans.h"

#include "cogo/CogoPoints.h"
#include "cogo/texts.h"
#include "cogo/transform/icons.h"
#include "cogo/transform/texts.h"
#include "features/linework/CFigures.h"
#include "platform/geometry/Angles.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Shared by the field and the journal note, so the note shows the factor as finely as the form
// does.
constexpr int kFactorDecimals = 6;

// Empty when the project has no such point. Spaces around the name do not count.
std::optional<Pnt> pointNamed(const QString& name)
{
    return projectPoint(name.trimmed());
}

} // namespace

CPageRotTrans::CPageRotTrans() : CZVDialog(Text::RotTransTitle, "rotate_translate_scale_points.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::RotTransApply, Icon::Ok);
    SetExtraButton(Text::RotTransUndo, Icon::Back);
    Form& fields = form();
    ButtonRow* tabs = fields.addButtons();
    // The index has to equal the tab's value in Tab, because showTab compares the two to check the
    // right button.
    m_tabs[0] = tabs->add(Text::RotTransRotateTab, Icon::RotTransRotate, [this] { showTab(Tab::Rotate); });
    m_tabs[1] =
        tabs->add(Text::RotTransTranslateTab, Icon::RotTransTranslate, [this] { showTab(Tab::Translate); });
    m_tabs[2] = tabs->add(Text::RotTransScaleTab, Icon::RotTransScale, [this] { showTab(Tab::Scale); });
    for (CBtn* tab : m_tabs)
        tab->setCheckable(true);
    addRotateRows();
    addTranslateRows();
    addScaleRows();
    // These three rows depend on the rotation mode as well as the tab, so they are handled here
    // and not through m_rows.
    fields.onChange([this] {
        const bool byAngle = m_rotationMode == RotationMode::ByAngle;
        const bool shown = m_tab == Tab::Rotate;
        form().setRowVisible(m_angleField, shown && byAngle);
        form().setRowVisible(m_beforeField, shown && !byAngle);
        form().setRowVisible(m_afterField, shown && !byAngle);
    });
    showTab(Tab::Rotate);
}

void CPageRotTrans::addRotateRows()
{
    Form& fields = form();
    QList<QWidget*>& rows = m_rows[int(Tab::Rotate)];
    rows << fields.addPointName(Text::RotTransOrigin, m_rotationOrigin);
    for (QWidget* radio :
         fields.addRadios(m_rotationMode, {{Text::RotTransByAngle, RotationMode::ByAngle},
                                           {Text::RotTransByAzimuths, RotationMode::ByAzimuths}}))
        rows << radio;
    // Left out of the tab's rows on purpose: showTab would show all three at once, whatever the
    // rotation mode.
    m_angleField = fields.addAngle(Text::RotTransAngle, m_angle);
    m_beforeField = fields.addDirection(Text::RotTransAzimuthBefore, m_azimuthBefore);
    m_afterField = fields.addDirection(Text::RotTransAzimuthAfter, m_azimuthAfter);
}

void CPageRotTrans::addTranslateRows()
{
    Form& fields = form();
    QList<QWidget*>& rows = m_rows[int(Tab::Translate)];
    rows << fields.addPointName(Text::RotTransFromPoint, m_shiftFrom);
    rows << fields.addPointName(Text::RotTransToPoint, m_shiftTo);
    for (ValueField* field : fields.addCoordinates(m_dNorth, m_dEast, m_dElev))
        rows << field;
    rows << fields.addDirection(Text::RotTransAzimuth, m_shiftAzimuth);
    rows << fields.addLength(Text::RotTransDistance, m_shiftDistance);
}

void CPageRotTrans::addScaleRows()
{
    Form& fields = form();
    QList<QWidget*>& rows = m_rows[int(Tab::Scale)];
    rows << fields.addPointName(Text::RotTransOrigin, m_scaleOrigin);
    rows << fields.addNumber(Text::RotTransFactor, m_factor, kFactorDecimals)->setRange(0.0, 1e9);
}

void CPageRotTrans::showTab(Tab tab)
{
    m_tab = tab;
    for (int i = 0; i < 3; ++i)
        m_tabs[i]->SetCheck(i == int(tab));
    // Rows of hidden tabs keep their values and still take part in the run, since currentRun reads
    // all three tabs.
    for (int i = 0; i < 3; ++i)
        for (QWidget* row : m_rows[i])
            form().setRowVisible(row, i == int(tab));
    form().refresh();
}

// The first opening has nothing to clear and asks nothing. Later ones ask whether to clear the old
// values; after a no they stay, but the new selection counts either way.
void CPageRotTrans::SetSource(const QStringList& selected)
{
    m_selected = selected;
    if (!m_openedBefore) {
        m_openedBefore = true;
        return;
    }
    if (Prompt::yesNo(Text::RotTransTitle, Text::RotTransClearValues))
        ClearValues();
}

// Resets the values to ones that move nothing, so the factor becomes 1 and not 0. The rotation
// mode and the last typed point range are kept.
void CPageRotTrans::ClearValues()
{
    m_rotationOrigin.clear();
    m_shiftFrom.clear();
    m_shiftTo.clear();
    m_scaleOrigin.clear();
    m_factor = 1.0;
    m_angle = m_azimuthBefore = m_azimuthAfter = 0.0;
    m_dNorth = m_dEast = m_dElev = 0.0;
    m_shiftAzimuth = m_shiftDistance = 0.0;
    form().refresh();
}

// Builds the run from the fields as they are now. A reference point that is blank or unknown stays
// empty in the run, so OnOK calls referencesKnown first to catch mistyped names.
RotTransScaleRun CPageRotTrans::currentRun() const
{
    RotTransScaleRun run{
        .rotationOrigin = pointNamed(m_rotationOrigin),
        .angle = m_rotationMode == RotationMode::ByAngle ? m_angle : difazm(m_azimuthBefore, m_azimuthAfter),
        .shiftFrom = pointNamed(m_shiftFrom),
        .shiftTo = pointNamed(m_shiftTo),
        .dNorth = m_dNorth,
        .dEast = m_dEast,
        .dElev = defined(m_dElev) ? m_dElev : 0.0,
        .scaleOrigin = pointNamed(m_scaleOrigin),
        .factor = m_factor};
    // North and east count only as a pair: with 5 north and no defined east, neither is applied,
    // while the elevation shift stays.
    if (!defined(run.dNorth) || !defined(run.dEast))
        run.dNorth = run.dEast = 0.0;
    // Comes after the reset above, which therefore cannot undo the shift by azimuth and distance.
    addPolarShift(run, m_shiftAzimuth, m_shiftDistance);
    return run;
}

// Describes the run for the journal and leaves out parts that were not filled in. The angle or the
// two azimuths are noted as typed, depending on the rotation mode, and not as the angle derived
// from them.
QStringList CPageRotTrans::journalNotes() const
{
    const CSurveyUtility& u = GetUtility();
    const RotTransScaleRun run = currentRun();
    QStringList notes{CLoadStr(Text::RotTransNote)};
    if (run.rotationOrigin) {
        notes << CLoadStr(Text::RotTransNoteOrigin) + run.rotationOrigin->name;
        if (m_rotationMode == RotationMode::ByAngle) {
            notes << CLoadStr(Text::RotTransNoteAngle) + u.FormatAngle(m_angle);
        } else {
            notes << CLoadStr(Text::RotTransNoteAzimuthBefore) + u.formatAzimuth(m_azimuthBefore);
            notes << CLoadStr(Text::RotTransNoteAzimuthAfter) + u.formatAzimuth(m_azimuthAfter);
        }
    }
    if (run.shiftFrom && run.shiftTo)
        notes << CLoadStr(Text::RotTransNoteFrom) + run.shiftFrom->name
              << CLoadStr(Text::RotTransNoteTo) + run.shiftTo->name;
    // One shift other than 0 is enough for all three notes: 0, 0 and 1.5 give a line each for
    // north, east and elevation.
    if (m_dNorth != 0.0 || m_dEast != 0.0 || m_dElev != 0.0) {
        const TextId shifts[] = {Text::RotTransNoteShift1, Text::RotTransNoteShift2,
                                 Text::RotTransNoteShift3};
        const Coord3 shift{m_dNorth, m_dEast, m_dElev};
        for (int i = 0; i < 3; ++i)
            notes << CLoadStr(shifts[i]) + u.GetCoordLabel(i, CSurveyUtility::Label::Short) + u' ' +
                         u.GetCoordValue(i, shift);
    }
    // An azimuth moves nothing without a distance, so neither is noted when the distance is 0 or
    // undefined.
    if (m_shiftDistance != 0.0 && defined(m_shiftDistance))
        notes << CLoadStr(Text::RotTransNoteAzimuth) + u.formatAzimuth(m_shiftAzimuth)
              << CLoadStr(Text::RotTransNoteDistance) + u.FormatLength(m_shiftDistance);
    if (run.scaleOrigin)
        notes << CLoadStr(Text::RotTransNoteScaleOrigin) + run.scaleOrigin->name
              << CLoadStr(Text::RotTransNoteFactor) + QString::number(m_factor, 'f', kFactorDecimals);
    return notes;
}

bool CPageRotTrans::referencesKnown()
{
    // Holds references to the fields' strings, not copies, together with the tab on which each is
    // typed.
    const std::pair<const QString&, Tab> references[] = {{m_rotationOrigin, Tab::Rotate},
                                                         {m_shiftFrom, Tab::Translate},
                                                         {m_shiftTo, Tab::Translate},
                                                         {m_scaleOrigin, Tab::Scale}};
    for (const auto& [name, tab] : references) {
        // A mistyped name must not quietly leave its part out of the run.
        if (!name.trimmed().isEmpty() && !pointNamed(name)) {
            // Opens the tab that holds the name, which may not be the one in view, so the user
            // sees what to correct.
            showTab(tab);
            showMessage(CLoadStr(Text::CogoNoSuchPoint).arg(name.trimmed()));
            return false;
        }
    }
    return true;
}

void CPageRotTrans::OnOK()
{
    if (!referencesKnown())
        return;
    QStringList names = m_selected;
    // Without a selection the user types a range. Cancelling, or a blank range, returns with the
    // dialog still open, and the text is kept as the suggestion for the next time.
    if (m_selected.isEmpty()) {
        const std::optional<QString> range =
            Prompt::input(Text::RotTransTitle, Text::RotTransWhichPoints, m_range);
        if (range)
            m_range = *range;
        if (!range || m_range.trimmed().isEmpty())
            return;
        names = PointTransform::namesInRange(m_range);
        if (names.isEmpty())
            return showMessage(CLoadStr(Text::RotTransNoPoints).arg(m_range));
    }
    const RotTransScaleRun run = currentRun();
    // With nothing to apply, the dialog closes without a run, and the points held for an undo are
    // dropped too.
    if (!partsOf(run).any()) {
        m_transform.ClearPoints();
        return OnCancel();
    }
    CProgressWnd progress(Text::RotTransProgress, names.size());
    progress.SetText(CLoadStr(Text::RotTransMoving).arg(names.size()));
    const TransformOutcome outcome = m_transform.Apply(names, run, journalNotes(), &progress);
    // Hidden before afterRun puts up its messages.
    progress.Hide();
    // The line being built has moved with its points: the next point starts no segment from it.
    CTYBaseApp::instance().SetLineMode(FigureLineMode::None);
    afterRun(outcome, countOfPoints(outcome.moved, Text::RotTransDoneOne, Text::RotTransDone));
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->ClearPageStack();
    OnCancel();
}

// Redraws before it reports, because a run that failed or was cancelled may have moved some points
// already. A failed store takes precedence over a cancel, and a cancel over the normal message;
// cancelling after 12 of 40 points names both numbers. A moved setup is dropped and reported in a
// message of its own.
void CPageRotTrans::afterRun(const TransformOutcome& outcome, const QString& done)
{
    if (CFigures* figures = CFigures::find())
        figures->RedrawAll();
    redrawMap();
    if (!outcome.failedPoint.isEmpty())
        showMessage(CLoadStr(Text::RotTransStoreFailed).arg(outcome.failedPoint).arg(outcome.moved));
    else if (outcome.cancelled)
        showMessage(CLoadStr(Text::RotTransCancelled).arg(outcome.moved).arg(outcome.total));
    else
        showMessage(done);
    if (outcome.setupMoved) {
        dropMovedSetup();
        showMessage(Text::RotTransSetupMoved);
    }
}

// Undoes the points that m_transform holds, after a question. The result is true only when at
// least one point was moved back; having nothing to undo, or answering no, gives false.
bool CPageRotTrans::ApplyAndStore()
{
    if (!m_transform.HasPoints()) {
        showMessage(Text::RotTransNothingToUndo);
        return false;
    }
    if (!askYesNo(Text::RotTransUndoQuestion))
        return false;
    // Written after the user agrees and before the first point moves, so the journal announces the
    // undo ahead of its changes.
    JournalBase::instance().WriteNote(CLoadStr(Text::RotTransUndoNote));
    CProgressWnd progress(Text::RotTransProgress);
    progress.SetText(CLoadStr(Text::RotTransUndoing).arg(m_transform.undoCount()));
    const TransformOutcome outcome = m_transform.Undo(&progress);
    progress.Hide();
    afterRun(outcome, countOfPoints(outcome.moved, Text::RotTransUndoneOne, Text::RotTransUndone));
    return outcome.moved > 0;
}

void CPageRotTrans::OnExtra()
{
    (void)ApplyAndStore();
}

// Also the way out after a run. A dialog opened without a selection resumes the menu; one opened
// with selected points goes back to the point database.
void CPageRotTrans::OnCancel()
{
    EndModeless();
    if (m_selected.isEmpty())
        MenuAppBase::instance().postResume();
    else
        CTYBaseApp::instance().RunTool(Tool::PointDatabase, {});
}
