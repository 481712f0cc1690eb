/*
 * Lets the surveyor set a window and a step, shows how many points they give, and then measures
 * them one after the other. The fields write into m_window, from which scanSize gives the count
 * and scanDirections the list to work through. scan() owns the loop, the progress window and the
 * questions, while scanPoint() does the instrument's part for one direction and answers only
 * whether a point was stored. The counts collect in m_outcome, which starts afresh with each
 * confirmed scan.
 */
#include "tsui/scan/CT2ScanDlg.h"

#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/base/Clock.h"
#include "tsui/scan/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr int kPercent = 100;
constexpr int kEstimateAfter = 5; ///< points measured before the time left is shown

T2& driver()
{
    return T2::instance();
}

QString twoDigits(qint64 value)
{
    // 5 becomes "05", for the minutes and seconds of the time left.
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

CT2ScanDlg::CT2ScanDlg() : CZVDialog(Text::ScanTitle, "Point_Scanning.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::ScanStart);
    SetExtraButton(Text::ScanCorners);
    form().addAngle(Text::ScanFromDirection, m_window.hzStart);
    form().addAngle(Text::ScanToDirection, m_window.hzEnd);
    form().addAngle(Text::ScanTopZenith, m_window.vTop);
    form().addAngle(Text::ScanBottomZenith, m_window.vBottom);
    form().addAngle(Text::ScanStep, m_window.step);
    m_count = form().addReadout({});
    form().addCheck(Text::ScanIgnoreFailures, m_ignoreFailures);
    form().onChange([this] { UpdateControls(); });
}

void CT2ScanDlg::UpdateControls()
{
    // The default window of 0 to 30 and 60 to 120 at step 1 gives 31 columns and 61 rows, so 1891
    // points. Without a size the scan cannot be started.
    const std::optional<ScanSize> size = scanSize(m_window);
    m_count->setText(size ? CLoadStr(Text::ScanCount).arg(size->points()) : CLoadStr(Text::ScanNoCount));
    okButton().setEnabled(size.has_value());
}

void CT2ScanDlg::OnExtra()
{
    T2& station = driver();
    station.SetLaserPointer(true);
    std::optional<Shot> lowerLeft;
    std::optional<Shot> upperRight;
    Prompt::message(Text::ScanTitle, Text::ScanFirstCorner);
    lowerLeft = station.Measure(MeasureKind::Angles);
    if (lowerLeft) {
        Prompt::message(Text::ScanTitle, Text::ScanSecondCorner);
        upperRight = station.Measure(MeasureKind::Angles);
    }
    station.HideProgress();
    // The window changes only when both corners were read, so a failure at the second corner does
    // not leave it half replaced.
    if (lowerLeft && upperRight) {
        m_window.hzStart = lowerLeft->horizontal;
        m_window.vBottom = lowerLeft->zenith;
        m_window.hzEnd = upperRight->horizontal;
        m_window.vTop = upperRight->zenith;
    } else {
        station.SetLastStatus({});
        Prompt::message(Text::ScanTitle, Text::ScanNoAngles);
    }
    station.SetLaserPointer(false);
    // The corners were written to m_window behind the fields, which have to be told to show them.
    form().refresh();
}

void CT2ScanDlg::OnOK()
{
    scan();
}

void CT2ScanDlg::scan()
{
    const std::vector<ScanDirection> directions = scanDirections(m_window);
    if (directions.empty())
        return;
    T2& station = driver();
    station.ChooseEdmMode(false, true);
    const double targetHeight = GetUtility().fromMetres(station.GetTargetHeight(TargetSource::Foresight));
    const QString question =
        CLoadStr(Text::ScanQuestion).arg(directions.size()).arg(GetUtility().FormatLength(targetHeight));
    if (!Prompt::yesNo(Text::ScanTitle, question))
        return;

    const Clock::Duration started = Clock::instance().elapsed();
    const qint64 total = static_cast<qint64>(directions.size());
    CProgressWnd progress(Text::ScanProgress, kPercent);
    progress.SetPos(0);
    m_outcome = {};
    // A copy, so that a "go on without asking" given during the scan ends with it and leaves the
    // check box as it was.
    bool ignore = m_ignoreFailures;
    // The loop has no step of its own: `next` moves on only once a point is settled, so that
    // `continue` measures the same direction again.
    for (size_t next = 0; next < directions.size();) {
        const bool measured = scanPoint(directions[next], progress);
        // A Cancel pressed while the instrument turns or measures ends that exchange; the surveyor who then
        // keeps on gets the point measured again rather than lost.
        if (progress.Cancelled() && !measured) {
            progress.Hide();
            m_outcome.stopped = Prompt::yesNo(Text::ScanTitle, Text::ScanStopQuestion);
            progress.Show();
            if (m_outcome.stopped)
                break;
            continue;
        }
        ++next;
        ++m_outcome.done;
        const qint64 seconds =
            std::chrono::duration_cast<std::chrono::seconds>(Clock::instance().elapsed() - started).count();
        // After 60 seconds and 10 of 100 points: 6 seconds a point for the 90 left, 540 seconds,
        // shown as 0:09:00.
        const qint64 left = seconds / m_outcome.done * (total - m_outcome.done);
        progress.SetPos(std::min<qint64>(kPercent, m_outcome.done * kPercent / total));
        progress.SetText(m_outcome.done > kEstimateAfter
                             ? CLoadStr(Text::ScanRemaining)
                                   .arg(m_outcome.done)
                                   .arg(total)
                                   .arg(left / 3600)
                                   .arg(twoDigits(left / 60 % 60), twoDigits(left % 60))
                             : CLoadStr(Text::ScanPointOf).arg(m_outcome.done).arg(total));
        progress.PeekAndPump();
        // Catches a Cancel that came after the point was stored, or while the events were pumped.
        // The point is already counted, so it is not measured again.
        if (progress.Cancelled()) {
            progress.Hide();
            if (Prompt::yesNo(Text::ScanTitle, Text::ScanStopQuestion))
                m_outcome.stopped = true;
            progress.Show();
        }
        if (!measured) {
            // `done` has counted this point too, so the failed ones are a part of `done` and not
            // an addition to it.
            ++m_outcome.failed;
            if (!ignore && !m_outcome.stopped)
                ignore = Prompt::yesNo(Text::ScanTitle, Text::ScanFailedQuestion);
        }
        if (m_outcome.stopped)
            break;
    }
    progress.Hide();
    if (!m_outcome.stopped)
        Prompt::info(Text::ScanTitle, CLoadStr(Text::ScanDone).arg(m_outcome.done).arg(m_outcome.failed));
}

bool CT2ScanDlg::scanPoint(const ScanDirection& direction, CProgressWnd& progress)
{
    T2& station = driver();
    // Each step needs the one before: no measuring after a failed turn, no storing without a shot.
    // A failure clears the driver's status, as scan() asks its own question about it.
    station.SelectTarget(TargetSide::Foresight, true, &progress);
    const bool turned = station.TurnToAngles(direction.horizontal, direction.zenith, true, &progress);
    const std::optional<Shot> shot =
        turned ? station.Measure(MeasureKind::Distance, &progress) : std::nullopt;
    const bool stored = shot && TraverseCtrl::instance().StoreSideshot(*shot);
    if (!stored)
        station.SetLastStatus({});
    return stored;
}
