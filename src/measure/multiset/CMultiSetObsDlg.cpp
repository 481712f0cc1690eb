/*
 * Shows one target of the session with its means, deviations and residuals, and passes the result
 * on to the traverse. Ticking a reading in or out changes the target in the session, and Refresh
 * then reduces the backsight and the shown target again, so the text, the residuals and the OK
 * button follow from the same means. On the backsight OK applies the reciprocal check; on a
 * foresight target it stores the mean as a point. Both paths read means that Refresh has left in
 * the session, so a reduction must come first.
 */
#include "measure/multiset/CMultiSetObsDlg.h"

#include "instrument/ts/T2.h"
#include "measure/multiset/MultiSetSession.h"
#include "measure/multiset/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// The values are the grid's column indexes, so their order must match the titles given to
// setColumns.
enum Column { Use, Face, Horizontal, Vertical, Distance };

// Angles are kept in degrees, but the instrument's tolerance check takes seconds: a deviation of
// 0.0005 degrees is passed as 1.8.
constexpr double kSecondsPerDegree = 3600.0;

// The slope is left out on purpose, since readings without a distance still give usable angles.
// Storing asks for the slope separately, in Refresh.
bool hasMeans(const MultiSetTarget& target)
{
    return defined(target.mean.horizontal, target.mean.zenith);
}

} // namespace

CMultiSetObsDlg::CMultiSetObsDlg(MultiSetSession& session, int target)
    : CZVDialog(Text::MultiSetResultsTitle, "measurement_mode_muti_set.htm"), m_session(session),
      m_target(target)
{
    SetOkButton(shown().backsight ? Text::MultiSetApplyReciprocal : Text::MultiSetStore);
    m_result = addContent<CStaticEx>();
    m_result->setWordWrap(true);
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::MultiSetColumnUse, Text::MultiSetColumnFace, Text::MultiSetColumnHorizontal,
                        Text::MultiSetColumnVertical, Text::MultiSetColumnDistance});
    m_grid->alignRight({Horizontal, Vertical, Distance});
    // Refresh fills rows by observation index and adds none, so each observation needs its row
    // before the first call.
    for (std::size_t i = 0; i < shown().observations.size(); ++i)
        m_grid->InsertRow({});
    connect(m_grid, &CGridCtrl::checkToggled, this, [this](int row, int column, bool checked) {
        if (column != Use)
            return;
        // The row number is the observation's index. The means, the shifts and the other residuals
        // all depend on this flag, hence the full Refresh after it.
        shown().setUse(static_cast<std::size_t>(row), checked);
        Refresh();
    });
    Refresh();
}

// Looked up by index on each call, because the session keeps its targets in a vector and a stored
// reference would dangle once that grows.
MultiSetTarget& CMultiSetObsDlg::shown()
{
    return m_session.targets()[m_target];
}

// Reads the means without reducing anything, so both the shown target and the backsight must be up
// to date. Without angles it ends after the name and the face counts.
QString CMultiSetObsDlg::resultText()
{
    const CSurveyUtility& units = GetUtility();
    MultiSetTarget& target = shown();
    QString text = CLoadStr(Text::MultiSetSummary)
                       .arg(target.backsight ? u"BS"_s : u"FS"_s, target.name)
                       .arg(target.faceCount[0])
                       .arg(target.faceCount[1]);
    if (!hasMeans(target))
        return text + CLoadStr(Text::MultiSetNoMeans);
    // The deviations are small: one more decimal than the project shows.
    const int finer = units.project.anglePrecision + 1;
    text += CLoadStr(Text::MultiSetSigmas)
                .arg(units.FormatAngle(target.sigma.horizontal, {.precision = finer}),
                     units.FormatAngle(target.sigma.zenith, {.precision = finer}),
                     units.FormatLength(target.sigma.slope));
    text += CLoadStr(Text::MultiSetMeans)
                .arg(units.FormatAngle(target.mean.horizontal), units.FormatAngle(target.mean.zenith),
                     units.FormatLength(target.mean.slope));
    if (!target.backsight) {
        const MultiSetTarget& backsight = m_session.backsight();
        // A backsight with every reading taken out of use has face counts of zero, and the
        // placeholder then replaces the angle. Otherwise a backsight at 350 degrees and a target
        // at 20 give 30.
        const bool measured = backsight.faceCount[0] + backsight.faceCount[1] > 0 && hasMeans(backsight);
        // The angle right: turned clockwise from the backsight to the target.
        text += CLoadStr(Text::MultiSetAngleFromBacksight)
                    .arg(measured ? units.FormatAngle(sweepAngle(backsight.mean.horizontal,
                                                                 target.mean.horizontal, Turn::Clockwise))
                                  : CLoadStr(Text::MultiSetNoBacksightAngle));
    }
    // At most one of the two is shown: the orientation that is kept, or the turn that storing
    // would bring. A closed target has been stored already, so it announces no turn.
    if (keepsOrientation())
        text += CLoadStr(Text::MultiSetCircles)
                    .arg(m_session.circlePositions())
                    .arg(units.FormatAngle(m_session.setup.backsightShot.horizontal));
    else if (!target.backsight && !target.closed)
        if (const std::optional<QString> change = reorientation(Text::MultiSetReorients))
            text += *change;
    if (canApplyReciprocal())
        text += CLoadStr(Text::MultiSetReciprocalDifference)
                    .arg(units.FormatLength(reciprocalRecord().elevationMisclosure));
    return text;
}

// With a single position the backsight's mean can itself become the setup's reading. With several,
// the setup's reading must be defined, as StoreTarget turns the target's mean onto it.
bool CMultiSetObsDlg::keepsOrientation() const
{
    // The readings of several circle positions have no one backsight reading that the circle now shows.
    return m_session.circlePositions() > 1 && m_session.setup.backsightSet &&
           defined(m_session.setup.backsightShot.horizontal);
}

std::optional<QString> CMultiSetObsDlg::reorientation(TextId text)
{
    // Below a thousandth of a second nothing turns.
    constexpr double kUnchanged = 1e-3 / kSecondsPerDegree;
    // All of these must hold before there is a turn to report: a setup reading to be replaced, a
    // backsight mean to replace it, and a store that does replace it.
    const MultiSetTarget& backsight = m_session.backsight();
    const Shot& reading = m_session.setup.backsightShot;
    if (!m_session.setup.backsightSet || !defined(reading.horizontal) || !hasMeans(backsight) ||
        keepsOrientation())
        return std::nullopt;
    // The setup's reading minus the mean, with its sign: a mean of 10.002 against a reading of
    // 10.000 gives -0.002 degrees, or -7.2 seconds.
    const double turn = difazm(backsight.mean.horizontal, reading.horizontal);
    if (std::abs(turn) < kUnchanged)
        return std::nullopt;
    const CSurveyUtility& units = GetUtility();
    return CLoadStr(text).arg(units.FormatAngle(backsight.mean.horizontal),
                              units.FormatAngle(reading.horizontal), units.FormatAngle(turn));
}

// The order matters: shifts first, then the reductions that use them, then the text and the button
// that read the means.
void CMultiSetObsDlg::Refresh()
{
    const CSurveyUtility& units = GetUtility();
    // The shifts come from the backsight readings in use, so a tick on the backsight can change
    // them and they are computed afresh each time.
    const std::vector<double> shifts = m_session.circleShifts();
    m_session.backsight().reduce(shifts);
    MultiSetTarget& target = shown();
    target.reduce(shifts);
    m_result->setText(resultText());
    // A foresight target can be stored once only, and needs a mean slope besides the angles.
    okButton().setEnabled(target.backsight
                              ? canApplyReciprocal()
                              : !target.closed && hasMeans(target) && defined(target.mean.slope));
    for (std::size_t i = 0; i < target.observations.size(); ++i) {
        const int row = static_cast<int>(i);
        const MultiSetObservation& o = target.observations[i];
        // The reading is compared in the form that entered the mean, turned onto the first circle
        // position. Unturned, a reading from a position 90 degrees away would show a residual of
        // about 90 degrees. Readings out of use get a residual too, so they can be judged before
        // being taken back.
        const Shot residual = multiSetResidual(target.mean, target.onFirstCircle(i, shifts));
        m_grid->SetCheck(row, Use, o.use);
        m_grid->SetItemText(row, Face, QString::number(o.face + 1));
        m_grid->SetItemText(row, Horizontal,
                            defined(residual.horizontal) ? units.FormatAngle(residual.horizontal)
                                                         : CLoadStr(Text::MultiSetNoDirection));
        m_grid->SetItemText(row, Vertical,
                            defined(residual.zenith) ? units.FormatAngle(residual.zenith)
                                                     : CLoadStr(Text::MultiSetNoZenith));
        m_grid->SetItemText(row, Distance,
                            defined(residual.slope) ? units.FormatLength(residual.slope)
                                                    : CLoadStr(Text::MultiSetNoDistance));
    }
    m_grid->Refresh();
}

bool CMultiSetObsDlg::StoreTarget()
{
    MultiSetTarget& target = shown();
    const MultiSetTarget& backsight = m_session.backsight();
    // Both ways of storing below need the backsight's direction, either as the setup's new reading
    // or as the origin of the angle.
    if (!defined(backsight.mean.horizontal)) {
        Prompt::info(Text::MultiSetResultsTitle, Text::MultiSetNoBacksight);
        return false;
    }
    // With no instrument driver there are no tolerances to check, and the target goes straight on
    // to be stored.
    T2* driver = T2::find();
    if (driver &&
        !driver->CheckShotTolerances(Text::MultiSetResultsTitle, target.sigma.horizontal * kSecondsPerDegree,
                                     target.sigma.zenith * kSecondsPerDegree, target.sigma.slope))
        return false;

    // The setup takes the backsight's mean reading, unless the sets were read on several circle positions:
    // then the target's mean turns onto the setup's own reading, by the angle from the backsight.
    const std::optional<QString> reoriented = reorientation(Text::MultiSetReoriented);
    // The message above had to be made before the setup changes: once the setup holds the
    // backsight's mean, the turn between the two is zero and nothing would be reported.
    Shot shot = target.mean;
    if (keepsOrientation()) {
        // Keeps the angle from the backsight: with means of 50.010 for the target and 0.010 for
        // the backsight, and a setup reading of 0.000, the shot is stored at 50.000.
        shot.horizontal = normang(target.mean.horizontal + difazm(backsight.mean.horizontal,
                                                                  m_session.setup.backsightShot.horizontal));
    } else {
        m_session.setup.backsightShot = backsight.mean;
        m_session.setup.backsightSet = true;
    }
    TraverseCtrl& traverse = TraverseCtrl::instance();
    COrientate& setup = traverse.GetSetup();
    // This assigns through a reference, so it replaces the traverse's setup in force, and the new
    // backsight reading is in place when StoreShot runs.
    setup = m_session.setup;
    if (driver)
        driver->SetTargetHeight(GetUtility().toMetres(setup.instrumentHeight),
                                TargetSource::InstrumentHeight);

    // WriteRawRecords does nothing while this is -1, so it is set before the point is stored. A
    // failed store puts it back, so that a later point is not journalled as this target.
    m_session.storing = m_target;
    Pnt stored;
    if (!traverse.StoreShot(shot, MeasureCode::MultiSet, target.name, &stored)) {
        m_session.storing = -1;
        return false;
    }
    // Changed only after a successful store. The closed flag keeps OK disabled for this target and
    // takes it out of openTargets, and the target takes the name under which its point was stored.
    target.closed = true;
    target.canMeasure = false;
    target.name = stored.name;
    if (reoriented)
        Prompt::info(Text::MultiSetResultsTitle, *reoriented);
    return true;
}

// Fills a copy of the setup, so trying the mean as backsight leaves the session's setup as it was.
// It is computed on each call and so follows the readings in use.
structSetupRec CMultiSetObsDlg::reciprocalRecord()
{
    structSetupRec record;
    record.setup = m_session.setup;
    record.setup.backsightShot = m_session.backsight().mean;
    record.setup.backsightSet = true;
    TraverseCtrl::instance().ComputeBacksightChecks(record);
    return record;
}

// The record is computed last, and only for a backsight with means that has not been applied, with
// the reciprocal setting on and the setup oriented.
bool CMultiSetObsDlg::canApplyReciprocal()
{
    const MultiSetTarget& target = shown();
    return target.backsight && hasMeans(target) && !target.reciprocalApplied &&
           ProgramSettings::instance().traverseReciprocate && m_session.setup.IsOriented(false) &&
           reciprocalRecord().reciprocalValid;
}

void CMultiSetObsDlg::OnOK()
{
    if (shown().backsight) {
        if (!canApplyReciprocal())
            return;
        structSetupRec record = reciprocalRecord();
        TraverseCtrl::instance().ApplyReciprocalShot(record);
        // This flag makes canApplyReciprocal false, so the Refresh that follows disables OK and a
        // second press cannot apply the shot again.
        shown().reciprocalApplied = true;
        return Refresh();
    }
    // A stored target closes the dialog; after a refusal it stays open, so that readings can be
    // taken out and the store tried again.
    if (StoreTarget())
        return EndDialog(DialogResult::Cancel);
    Refresh();
}
