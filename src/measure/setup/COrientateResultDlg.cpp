/*
 * Shows the backsight observation and its checks, and lets the surveyor choose the circle setting
 * and the reciprocal option. The check figures are read from the record and not computed here;
 * only the tolerance tests are made in this dialog. OnInitDialog first limits both choices to what
 * the instrument and the settings allow. After that a change in the form runs UpdateDisplay, which
 * rebuilds the readouts from m_record.
 */
#include "measure/setup/COrientateResultDlg.h"

#include "instrument/ts/T2.h"
#include "measure/setup/texts.h"
#include "platform/geometry/Cogo.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

#include <cmath>

namespace {

constexpr double kSecondsPerRadian = 206264.80624709593;
const QColor kOutOfTolerance{Qt::red};

// Bold and red mark only a check beyond the profile's tolerance.
void showValue(CStaticEx* text, double value, bool outOfTolerance)
{
    text->setText(defined(value) ? GetUtility().FormatLength(value) : CLoadStr(Text::ResultNotAvailable));
    // Both marks are set on every call, so a value that is back within tolerance loses the marks
    // of an earlier pass.
    text->SetBold(outOfTolerance);
    text->SetTextColor(outOfTolerance ? kOutOfTolerance : QColor());
}

/// `label` and `value` joined so that a wrapping line never parts them.
QString labelled(TextId label, const QString& value)
{
    // Only a trailing space is replaced by a no-break one; a label without it is joined to the
    // value as it is.
    QString text = CLoadStr(label);
    if (text.endsWith(u' '))
        text.back() = QChar::Nbsp;
    return text + value;
}

} // namespace

COrientateResultDlg::COrientateResultDlg(const structSetupRec& record)
    : SetupRecordDlg(Text::ResultDlgTitle, "Backsight_Summary.htm", record)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::ResultDlgAccept);
    SetExtraButton(Text::ResultDlgMeasureAgain);

    m_summary = form().addReadout(Text::ResultObservation);
    m_summary->setWordWrap(true);
    m_computedDistance = form().addReadout(Text::ResultComputedDistance);
    m_distanceError = form().addReadout(Text::ResultDistanceError);
    m_computedElevation = form().addReadout(Text::ResultComputedElevation);
    m_elevationError = form().addReadout(Text::ResultElevationError);
    m_circle = form().addChoice(Text::ResultCircle, m_record.circle,
                                {{Text::ResultCircleToAzimuth, CircleSetting::ToBacksightAzimuth},
                                 {Text::ResultCircleToZero, CircleSetting::ToZero},
                                 {Text::ResultCircleAsRead, CircleSetting::AsRead}});
    m_circleValue = form().addReadout(Text::ResultCircleValue);
    m_reciprocal = form().addCheck(Text::ResultReciprocal, m_record.applyReciprocal);
    form().onChange([this] { UpdateDisplay(); });
}

void COrientateResultDlg::OnInitDialog()
{
    const T2* driver = T2::find();
    // Without a driver that can set the circle, AsRead is the only choice that can be carried out,
    // so it replaces whatever the record asked for and the choice is locked.
    if (!driver || !driver->CanSetHorizontalAngle()) {
        m_record.circle = CircleSetting::AsRead;
        m_circle->setEnabled(false);
    }
    // The check box is offered only where it can act.
    if (!ProgramSettings::instance().traverseReciprocate || !m_record.reciprocalValid)
        m_record.applyReciprocal = false;
    form().refresh();
}

void COrientateResultDlg::UpdateDisplay()
{
    const CSurveyUtility& units = GetUtility();
    const COrientate& setup = m_record.setup;
    const Shot& shot = setup.backsightShot;

    QString summary = labelled(Text::ResultHorizontalAngle, units.FormatAngle(shot.horizontal)) +
                      labelled(Text::ResultZenith, units.FormatAngle(shot.zenith)) + '\n';
    // A backsight without a distance has no slope or horizontal length, so that line of the
    // summary is left out.
    if (defined(shot.slope))
        summary += labelled(Text::ResultSlope, units.FormatLength(shot.slope)) +
                   labelled(Text::ResultHorizontal, units.FormatLength(hdist(shot))) + '\n';
    summary += labelled(Text::ResultInstrumentHeight, units.FormatLength(setup.instrumentHeight)) +
               labelled(Text::ResultTargetHeight, units.FormatLength(shot.targetHeight));
    m_summary->setText(summary);

    const T2* driver = T2::find();
    // The profile supplies the tolerances. With no driver it stays null, and the values are shown
    // but never marked red.
    const CProfileT2* profile = driver ? &driver->GetTsProfile() : nullptr;
    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    const std::optional<Pnt> backsight = setup.GetBacksightPnt();
    const bool bothPoints = station && backsight;
    const bool withDistance = bothPoints && defined(shot.slope);
    // One point without an elevation is enough to make both elevation readouts unavailable.
    const bool withElevations = bothPoints && !station->Is2d() && !backsight->Is2d();

    showValue(m_computedDistance, withDistance ? m_record.inverseDistance : kUndefined, false);
    // The profile holds metres and the misclosure is in project units, so the tolerance is
    // converted before the two are compared.
    const double distanceTolerance = profile ? units.fromMetres(profile->distanceTolerance) : kUndefined;
    // The sign is ignored and the limit itself counts as out: with a tolerance of 0.005, a
    // misclosure of -0.005 is marked.
    showValue(m_distanceError, withDistance ? m_record.distanceMisclosure : kUndefined,
              withDistance && defined(m_record.distanceMisclosure, distanceTolerance) &&
                  std::abs(m_record.distanceMisclosure) >= distanceTolerance);

    const double elevationError = withElevations ? m_record.elevationMisclosure : kUndefined;
    bool elevationOut = false;
    // The elevation error is judged as the angle it subtends at the station, so the same error
    // weighs more on a short sight. An error of 0.01 over 100 is 0.0001 radians or about 20.6
    // seconds; over 20 it is about 103 seconds.
    if (defined(elevationError) && profile) {
        const double plan = dist(*station, *backsight);
        // Points with the same plan position would divide by zero, so their angle is taken as 0.
        const double seconds = plan > 0 ? std::abs(std::atan(elevationError / plan)) * kSecondsPerRadian : 0;
        elevationOut = seconds >= profile->vertAngleTolerance;
    }
    showValue(m_computedElevation, withElevations ? m_record.measuredBacksightElev : kUndefined, false);
    showValue(m_elevationError, elevationError, elevationOut);

    // The same condition as in OnInitDialog, which clears the option when this is false; keep the
    // two in step.
    const bool reciprocalOffered =
        ProgramSettings::instance().traverseReciprocate && m_record.reciprocalValid;
    m_reciprocal->setEnabled(reciprocalOffered);

    // A preview of the reading that the choice leads to; nothing is sent to the instrument here.
    const double circle = m_record.circle == CircleSetting::ToBacksightAzimuth
                              ? setup.currentBacksightAzimuth()
                          : m_record.circle == CircleSetting::ToZero ? 0.0
                                                                     : shot.horizontal;
    m_circleValue->setText(units.FormatAngle(circle));
}
