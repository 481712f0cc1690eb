/*
 * Shows how a re-observed backsight differs from the one in the setup and journals the result. The
 * constructor does the whole comparison and keeps the formatted texts, which WriteNotes later
 * journals unchanged. Resetting the backsight replaces the setup's shot and writes the notes at
 * once; OK writes them if that has not happened yet, so they appear once.
 */
#include "measure/checks/CDlgCheckBs.h"

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/checks/icons.h"
#include "measure/checks/texts.h"
#include "measure/setup/SetupJournal.h"
#include "platform/base/Strings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Turns an empty text into the word for a missing value, so that a readout or note is not left
// blank when a comparison could not be made.
QString orNone(const QString& text)
{
    return text.isEmpty() ? CLoadStr(Text::CheckBsNone) : text;
}

QString length(double value)
{
    return orNone(GetUtility().FormatLength(value));
}

} // namespace

CDlgCheckBs::CDlgCheckBs(const Shot& checkShot)
    : CZVDialog(Text::CheckBsTitle, "check_backsight.htm"), m_check(checkShot)
{
    SetButtonLayout(ButtonLayout::OkOnly);
    const CSurveyUtility& units = GetUtility();
    COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    // This refers to the setup's own shot, which a reset overwrites. The texts are therefore
    // formatted here, and the notes still give the earlier circle reading after a reset.
    const Shot& before = setup.backsightShot;
    const BacksightComparison comparison = compareBacksight(
        setup, m_check, units.project.scaleFactor, [](const Shot& shot) -> std::optional<Pnt> {
            // A connected driver reduces the shots; without one the setup does it, so the dialog
            // also works with no instrument present.
            T2* driver = T2::find();
            return driver ? driver->ReduceShot(shot) : TraverseCtrlBase::instance().GetSetup().reduce(shot);
        });

    m_summary = CLoadStr(Text::CheckBsCircle) + units.FormatAngle(m_check.horizontal) +
                CLoadStr(Text::CheckBsZenith) + units.FormatAngle(m_check.zenith);
    // The slope distance is left out of the summary when the check was an angles-only shot.
    if (defined(m_check.slope))
        m_summary += CLoadStr(Text::CheckBsSlope) + units.FormatLength(m_check.slope);
    m_summary += CLoadStr(Text::CheckBsTarget) + units.FormatLength(m_check.targetHeight);
    // The two circles are shown as read, while the difference is taken after both are brought to
    // face one. A setup reading of 10 degrees and a face-two check of 190 degrees therefore show a
    // difference of 0, not 180.
    m_hzSetup = units.FormatAngle(before.horizontal);
    m_hzCheck = units.FormatAngle(m_check.horizontal);
    m_hzDifference = orNone(units.FormatAngle(comparison.horizontalDifference));
    m_inverseDistance = length(comparison.inverseDistance);
    m_measuredDistance = length(comparison.measuredDistance);
    m_distanceDifference = length(comparison.distanceDifference);

    form().addReadout(Text::CheckBsObservationLabel, m_summary)->setWordWrap(true);
    form().addGroup(Text::CheckBsHorizontal);
    form().addReadout(Text::CheckBsSetupLabel, m_hzSetup);
    form().addReadout(Text::CheckBsCheckLabel, m_hzCheck);
    form().addReadout(Text::CheckBsDifferenceLabel, m_hzDifference);
    form().addGroup(Text::CheckBsVertical);
    form().addReadout(Text::CheckBsSetupLabel, units.FormatAngle(before.zenith));
    form().addReadout(Text::CheckBsCheckLabel, units.FormatAngle(m_check.zenith));
    form().addReadout(Text::CheckBsDifferenceLabel, orNone(units.FormatAngle(comparison.zenithDifference)));
    form().addReadout(Text::CheckBsVerticalDifference, length(comparison.verticalDifference));
    form().addGroup(Text::CheckBsDistance);
    form().addReadout(Text::CheckBsComputed, m_inverseDistance);
    form().addReadout(Text::CheckBsMeasuredLabel, m_measuredDistance);
    form().addReadout(Text::CheckBsDifferenceLabel, m_distanceDifference);
    m_reset = form().addButtons()->add(Text::CheckBsReset, Icon::CheckResetBacksight,
                                       [this] { OnResetBacksight(); });
}

void CDlgCheckBs::OnResetBacksight()
{
    COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    // From here on the setup orients by the check shot. The setup is journalled after both fields
    // are changed, so that the record holds the new backsight.
    setup.backsightShot = m_check;
    setup.backsightSet = true;
    SetupJournal::writeCurrentSetup(setup);
    m_reset->setCaption(Text::CheckBsWasReset);
    // One reset is enough, since a second would put the same shot in place and repeat the journal
    // entries.
    m_reset->setEnabled(false);
    // Must be set before WriteNotes, which uses it to choose between the "kept" and "reset"
    // wording.
    m_backsightReset = true;
    WriteNotes();
}

void CDlgCheckBs::OnOK()
{
    // After a reset the notes are already in the journal, and writing them again would duplicate
    // the comparison.
    if (!m_journalled)
        WriteNotes();
    CZVDialog::OnOK();
}

void CDlgCheckBs::WriteNotes()
{
    // Joins a label and an optional value into one journal note; the heading is passed without a
    // value.
    const auto note = [](TextId label, const QString& text = {}) {
        SetupJournal::writeNote(CLoadStr(label) + text);
    };
    note(Text::CheckBsHeading);
    note(Text::CheckBsObservation, m_summary);
    note(Text::CheckBsBacksight, CLoadStr(m_backsightReset ? Text::CheckBsResetNote : Text::CheckBsKept));
    note(Text::CheckBsSetupCircle, u"Hz "_s + m_hzSetup);
    note(Text::CheckBsCheckCircle, u"Hz "_s + m_hzCheck);
    note(Text::CheckBsCircleDifference, u"Hz "_s + m_hzDifference);
    note(Text::CheckBsInverse, m_inverseDistance);
    note(Text::CheckBsMeasured, m_measuredDistance);
    note(Text::CheckBsDistanceDifference, m_distanceDifference);
    // Set here rather than by the callers, so that each way of writing the notes also stops a
    // second copy.
    m_journalled = true;
}
