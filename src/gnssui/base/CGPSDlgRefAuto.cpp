/*
 * Averages the receiver's autonomous positions and starts a base on the mean. Opening the dialog
 * stops the corrections and begins the average; each new epoch is then tested, added and displayed
 * until the surveyor accepts, restarts or cancels. Accepting writes the mean to the profile,
 * offers to store it as a point, confirms the antenna, writes the journal and hands over to the
 * link page. With a known point chosen, the project is also localised on that point. The listening
 * flag decides whether arriving epochs count.
 */
#include "gnssui/base/CGPSDlgRefAuto.h"

#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnss/occupation/G2Occupation.h"
#include "gnssui/base/BaseStart.h"
#include "gnssui/base/icons.h"
#include "gnssui/base/texts.h"
#include "platform/base/NumberText.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr int kMinutesDecimals = 1;
/// Any autonomous position of the receiver counts; the averaging removes the scatter.
constexpr double kAnyPrecision = 1000.0;
/// The receiver's own format of corrections, none: it then computes positions of its own.
constexpr int kNoCorrections = -1;

} // namespace

// The form is built once for one of two modes. The name field and the known coordinates exist only
// in the known-point mode, so other code must test m_onKnownPoint before touching them.
CGPSDlgRefAuto::CGPSDlgRefAuto(G2& manager, bool onKnownPoint)
    : CZVDialog(Text::BaseAutoTitle, "Reference_Receiver_Position.htm"), m_manager(manager),
      m_onKnownPoint(onKnownPoint)
{
    Form& f = form();
    m_latitude = f.addReadout(Text::BaseLatitude);
    m_longitude = f.addReadout(Text::BaseLongitude);
    m_height = f.addReadout(Text::BaseHeight);
    if (m_onKnownPoint) {
        CEditEx* name = f.addPointName(Text::BaseAutoPoint, m_pointName);
        connect(&f, &Form::changed, this, [this, name](QWidget* field) {
            if (field == name)
                OnPointIdKillFocus();
        });
        // The index selects the label here and the value in UpdateDisplay, so both follow the same
        // coordinate order.
        for (int position = 0; position < std::ssize(m_knownCoordinates); ++position)
            m_knownCoordinates[position] = f.addReadout(GetUtility().GetCoordLabel(position));
    }
    m_statusText = f.addReadout(Text::BaseAutoStatus);
    // Epochs can arrive from here on, but onEpoch ignores them until StartAveraging sets
    // m_listening.
    connect(&manager, &G2::epochArrived, this, &CGPSDlgRefAuto::onEpoch);
}

DialogResult CGPSDlgRefAuto::run()
{
    const CTransform* transform = CTransform::find();
    // A project that is already localised is asked about before the dialog opens, so a no leaves
    // the running correction link untouched.
    if (transform && transform->IsSimilarityOrHelmert() && !Prompt::yesNo(title(), Text::BaseAutoLocalised))
        return DialogResult::Cancel;
    return DoModal();
}

void CGPSDlgRefAuto::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::BaseAutoAccept, Icon::Ok);
    SetExtraButton(Text::BaseAutoRestart, Icon::RestartAverage);
    StartAveraging();
}

// Clears the point and the average before listening starts, so that nothing from an earlier start
// enters the mean.
void CGPSDlgRefAuto::StartAveraging()
{
    m_known = {};
    m_pointName.clear();
    ResetAveraging();
    // Without corrections the receiver reports its own autonomous positions.
    if (G2Base* driver = m_manager.driver()) {
        driver->SetRoverInputFormat(kNoCorrections);
        driver->StopLink();
    }
    m_listening = true;
    UpdateDisplay();
}

void CGPSDlgRefAuto::ResetAveraging()
{
    // The average and its start time are reset together, because the status shows the count and
    // the duration side by side.
    m_average.reset();
    m_start = Clock::instance().elapsed();
}

void CGPSDlgRefAuto::onEpoch(const G2Data& data, bool newPosition)
{
    if (!m_listening || !newPosition)
        return;
    // A copy of the first tolerance mode, loosened for this test alone; the profile keeps its own
    // values. One observation of autonomous class within 1000 m is enough.
    structToleranceG2 tolerance = m_manager.config().current.Tolerances.Modes[0];
    tolerance.Observations = 1;
    tolerance.Solution = Solution::Autonomous;
    tolerance.StdDevHorz = kAnyPrecision;
    tolerance.StdDevVert = kAnyPrecision;
    // A new occupation for each epoch, so that every epoch is judged by itself and an earlier
    // refusal has no effect on it.
    G2Occupation occupation;
    occupation.StartOccupation(tolerance);
    G2DataStatistics statistics;
    if (occupation.UpdateOccupation(data, statistics, false, false) && data.position.hasPosition()) {
        m_average.add(geoPosOf(data.position.geodetic));
        // Whole seconds first, then minutes to one decimal: 90,500 ms become 90 s and are shown as
        // 1.5.
        const auto seconds = (Clock::instance().elapsed() - m_start).count() / qint64(kMillisecondsPerSecond);
        m_status = CLoadStr(Text::BaseAutoAveraging)
                       .arg(m_average.count())
                       .arg(formatFixed(double(seconds) / kSecondsPerMinute, kMinutesDecimals));
    } else {
        // A refused epoch changes only the status line; the mean and its count stay as they were.
        m_status = CLoadStr(Text::BaseAutoRefused) + statistics.realTimeStatus + u'.';
    }
    UpdateDisplay();
}

// A name that is not found falls back to a default point, whose name replaces the typed one. The
// field and the coordinates thus never show different points.
void CGPSDlgRefAuto::OnPointIdKillFocus()
{
    const PointStoreBase* points = PointStoreBase::find();
    const std::optional<Pnt> found = points ? points->GetPointCoords(m_pointName) : std::nullopt;
    m_known = found.value_or(Pnt{});
    m_pointName = m_known.name;
    UpdateDisplay();
}

void CGPSDlgRefAuto::UpdateDisplay()
{
    // One accepted epoch is enough to accept the position; how long to average is left to the
    // surveyor.
    okButton().setEnabled(m_average.count() > 0);
    const CSurveyUtility& units = GetUtility();
    if (m_onKnownPoint) {
        for (int position = 0; position < std::ssize(m_knownCoordinates); ++position)
            m_knownCoordinates[position]->setText(m_known.IsDefined() ? units.GetCoordValue(position, m_known)
                                                                      : QString());
        form().refresh();
    }
    m_statusText->setText(m_status);
    // Until the first epoch is accepted there is no mean, and the three fields stay empty.
    const std::optional<GeoPos> mean = m_average.mean();
    const bool shown = mean && mean->latitude != 0 && mean->longitude != 0;
    m_latitude->setText(shown ? units.FormatAngle(mean->latitude, {.to = UnitAngle::Latitude}) : QString());
    m_longitude->setText(shown ? units.FormatAngle(mean->longitude, {.to = UnitAngle::Longitude})
                               : QString());
    m_height->setText(shown ? units.formatMetres(mean->height) : QString());
}

// A failed conversion is reported here and gives nothing. The callers then skip the offer to store
// but go on with the antenna and the journal, as the base itself needs only the geodetic position.
std::optional<Pnt> CGPSDlgRefAuto::workPoint(const GeoPos& mean)
{
    const Result<Coord3> grid = BaseStart::toGrid(mean);
    if (!grid) {
        showMessage(CLoadStr(Text::BaseNoGrid).arg(grid.message()));
        return std::nullopt;
    }
    return Pnt::at(*grid);
}

void CGPSDlgRefAuto::OnOK()
{
    // Tested again although the button depends on the count: after a restart the average is empty
    // until the next accepted epoch.
    const std::optional<GeoPos> mean = m_average.mean();
    if (!mean)
        return;
    if (m_onKnownPoint && m_pointName.isEmpty())
        return showMessage(Text::BaseAutoNoPoint);
    // The prompts and pages that follow can stay open for long. Epochs arriving meanwhile would
    // change the average and the status, although the base is already set on the mean taken above.
    m_listening = false;
    BaseStart::setProfilePosition(*mean);
    if (m_onKnownPoint)
        acceptOnKnownPoint(*mean);
    else
        acceptPositionOnly(*mean);
    finish();
}

void CGPSDlgRefAuto::acceptPositionOnly(const GeoPos& mean)
{
    std::optional<Pnt> stored;
    if (const std::optional<Pnt> work = workPoint(mean))
        stored = BaseStart::offerToStore(title(), *work, mean, Text::BaseAutoStoreQuestion, title());
    BaseStart::confirmAntenna();
    BaseStart::journal(stored, mean);
}

// Follows the steps of acceptPositionOnly and then localises. The stored point is the averaged
// position, while m_known supplies the local coordinates that the project is fitted to.
void CGPSDlgRefAuto::acceptOnKnownPoint(const GeoPos& mean)
{
    std::optional<Pnt> stored;
    if (const std::optional<Pnt> work = workPoint(mean))
        stored = BaseStart::offerToStore(title(), *work, mean, Text::BaseAutoStoreOnPoint, title());
    // Journalled after the antenna page, so that the journal has the heights the surveyor confirmed.
    BaseStart::confirmAntenna();
    BaseStart::journal(stored, mean);
    // The answer decides only whether a scale is applied; a no still localises, and rotation is
    // off in both cases because one point cannot determine it.
    const bool scale = Prompt::yesNo(title(), Text::BaseAutoScaleQuestion);
    if (CTransform* transform = CTransform::find())
        Prompt::succeeded(transform->LocaliseOnSinglePoint(m_known, mean, {.scale = scale, .rotate = false}),
                          title());
}

// The link page opens while this dialog is still up, and the dialog closes with Ok after it
// returns.
void CGPSDlgRefAuto::finish()
{
    m_status = CLoadStr(Text::BaseAutoStarted);
    UpdateDisplay();
    BaseStart::handOver(m_manager);
    CZVDialog::OnOK();
}

void CGPSDlgRefAuto::OnExtra()
{
    // Only the average starts anew: the chosen point stays, and the corrections were already
    // stopped when the dialog opened.
    ResetAveraging();
}

void CGPSDlgRefAuto::OnCancel()
{
    // Cleared before closing, so that an epoch still arriving does not update the dialog.
    m_listening = false;
    CZVDialog::OnCancel();
}
