/*
 * Compares a measured position with a known point, shows the differences and journals them on both
 * OK and Cancel. The constructor settles the measured position, taking a given one or reducing the
 * shot, and prepares the texts that WriteNotes uses. Storing is left to the caller, which learns
 * from the dialog result whether the user accepted.
 */
#include "measure/checks/CDlgCheckShot.h"

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/checks/texts.h"
#include "measure/setup/SetupJournal.h"
#include "platform/base/Strings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

CDlgCheckShot::CDlgCheckShot(const Pnt& known, const Shot* shot, const Pnt* measured)
    : CZVDialog(Text::CheckShotTitle, "check_shot.htm"), m_known(known)
{
    SetOkButton(Text::CheckShotStore);
    const CSurveyUtility& units = GetUtility();
    // A given position wins over a shot, and m_shotText then stays empty, so the notes carry no
    // observation line.
    if (measured) {
        m_measured = *measured;
    } else if (shot) {
        // Reduction goes through the driver when one is connected and through the setup otherwise.
        // It may give no position, for which the rest of the dialog has to allow.
        T2* driver = T2::find();
        m_measured =
            driver ? driver->ReduceShot(*shot) : TraverseCtrlBase::instance().GetSetup().reduce(*shot);
        m_shotText = CLoadStr(Text::CheckShotCircle) + units.FormatAngle(shot->horizontal) +
                     CLoadStr(Text::CheckShotZenith) + units.FormatAngle(shot->zenith) +
                     CLoadStr(Text::CheckShotSlope) + units.FormatLength(shot->slope) +
                     CLoadStr(Text::CheckShotTarget) + units.FormatLength(shot->targetHeight);
    }

    // Without a position the differences, coordinates and distance stay empty texts; the rows are
    // still added, together with a note that explains why they are blank.
    if (m_measured) {
        const CheckShotComparison comparison = compareCheckShot(m_known, *m_measured);
        for (int i = 0; i < 3; ++i) {
            // The difference is known minus measured: a known north of 100.000 against a measured
            // 99.980 shows 0.020, which is the move from the measured position to the known one.
            m_differences[i] = units.GetCoordValue(i, comparison.difference);
            m_coordinates[i] = units.GetCoordValue(i, *m_measured);
        }
        m_distance = units.FormatLength(comparison.horizontalDistance);
    }

    form().addReadout(Text::CheckShotKnownLabel, m_known.name);
    form().addReadout(Text::CheckShotDescription, m_known.desc);
    if (!m_measured)
        form().addNote(Text::CheckShotNotReduced);
    form().addGroup(Text::CheckShotDifferencesGroup);
    for (int i = 0; i < 3; ++i)
        form().addReadout(CLoadStr(Text::CheckShotDifference) + units.GetCoordLabel(i), m_differences[i]);
    form().addReadout(Text::CheckShotDistanceLabel, m_distance);
    form().addGroup(Text::CheckShotMeasuredGroup);
    for (int i = 0; i < 3; ++i)
        form().addReadout(units.GetCoordLabel(i), m_coordinates[i]);
    okButton().setEnabled(m_measured.has_value());
}

void CDlgCheckShot::OnOK()
{
    // Repeats the condition of the Store button, so that an acceptance arriving another way cannot
    // report a position that does not exist.
    if (!m_measured)
        return;
    WriteNotes();
    CZVDialog::OnOK();
}

void CDlgCheckShot::OnCancel()
{
    // A rejected check is journalled too, so the record shows that the point was checked even when
    // nothing is stored.
    WriteNotes();
    CZVDialog::OnCancel();
}

void CDlgCheckShot::WriteNotes()
{
    const CSurveyUtility& units = GetUtility();
    const auto note = [](const QString& text) { SetupJournal::writeNote(text); };
    note(CLoadStr(Text::CheckShotHeading));
    note(CLoadStr(Text::CheckShotKnown) + m_known.name);
    for (int i = 0; i < 3; ++i)
        note(CLoadStr(Text::CheckShotDifferenceNote) + units.GetCoordLabel(i) + u' ' + m_differences[i]);
    note(CLoadStr(Text::CheckShotDistance) + m_distance);
    // The raw observation is noted when a shot was reduced or tried, which also documents a shot
    // that gave no position.
    if (!m_shotText.isEmpty())
        note(CLoadStr(Text::CheckShotObservation) + m_shotText);
    for (int i = 0; i < 3; ++i)
        note(CLoadStr(Text::CheckShotMeasuredNote) + units.GetCoordLabel(i) + u' ' + m_coordinates[i]);
}
