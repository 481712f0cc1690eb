/*
 * Guides the user through one calibration run, with the tilt and compass kinds sharing a single
 * flow and differing in the driver calls made. OK leads from the opening state to start(), for
 * tilt by way of a countdown. The driver then decides the path: either a second OK finishes the
 * run, or a one-second timer polls until the driver stops running. Three flags, cleared by
 * openingState() and set by start(), decide what OK and Cancel may do. The ways out meet in
 * leave(), which stops both timers and cancels at the driver.
 */
#include "gnssui/tilt/CGPSDlgLevelCalib.h"

#include "gnss/base/G2Base.h"
#include "gnssui/tilt/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"

#include <QProgressBar>

namespace {

constexpr auto kSecond = std::chrono::milliseconds(1000);
constexpr int kCountdownSeconds = 5;
constexpr int kComplete = 100;

} // namespace

CGPSDlgLevelCalib::CGPSDlgLevelCalib(G2Base& driver, Kind kind)
    : CZVDialog(kind == Kind::Tilt ? Text::CalibTiltTitle : Text::CalibCompassTitle, "Electronic_Bubble.htm"),
      m_driver(driver), m_kind(kind)
{
    m_instruction = CLoadStr(kind == Kind::Tilt ? Text::CalibTiltMessage : Text::CalibCompassMessage);
    m_message = form().addNote(m_instruction);
    m_progress = addContent<QProgressBar>();
    m_progress->setRange(0, kComplete);
    // The percentage is told by the text below; the thin bar has no room to write it too.
    m_progress->setTextVisible(false);
    m_progressText = form().addNote({});
    m_countdownTimer.setInterval(kSecond);
    m_progressTimer.setInterval(kSecond);
    connect(&m_countdownTimer, &QTimer::timeout, this, &CGPSDlgLevelCalib::countDown);
    connect(&m_progressTimer, &QTimer::timeout, this, &CGPSDlgLevelCalib::onProgress);
}

void CGPSDlgLevelCalib::OnInitDialog()
{
    openingState();
}

void CGPSDlgLevelCalib::openingState()
{
    // Also reached after a failed start, so it has to bring back the buttons that the countdown
    // removed and the text it replaced.
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(Text::CalibStart);
    m_message->setText(m_instruction);
    m_progress->hide();
    m_progress->setValue(0);
    m_progressText->hide();
    m_started = m_cancellable = m_needsFinish = false;
}

void CGPSDlgLevelCalib::OnOK()
{
    if (m_started && m_needsFinish)
        return finish();
    // A run that is being polled ignores OK, so a second press cannot start it twice.
    if (m_started)
        return;
    if (m_kind == Kind::Compass)
        return start();
    // The surveyor lets go of the instrument before the tilt sensor is read.
    SetButtonLayout(ButtonLayout::None);
    // The text shows 5 at once; countDown() then shows 4, 3, 2 and 1 and starts on the fifth tick,
    // about five seconds after OK.
    m_countdown = kCountdownSeconds;
    m_message->setText(CLoadStr(Text::CalibCountdown).arg(m_instruction).arg(m_countdown));
    m_countdownTimer.start();
}

void CGPSDlgLevelCalib::countDown()
{
    if (--m_countdown > 0)
        return m_message->setText(CLoadStr(Text::CalibCountdown).arg(m_instruction).arg(m_countdown));
    m_countdownTimer.stop();
    start();
}

void CGPSDlgLevelCalib::start()
{
    const bool tilt = m_kind == Kind::Tilt;
    if (!(tilt ? m_driver.StartLevelCalibration() : m_driver.StartCompassCalibration())) {
        showMessage(Text::CalibStartFailed);
        return openingState();
    }
    m_started = true;
    m_cancellable = tilt ? m_driver.LevelCalibrationCancellable() : m_driver.CompassCalibrationCancellable();
    m_needsFinish = tilt ? m_driver.LevelCalibrationNeedsFinish() : m_driver.CompassCalibrationNeedsFinish();
    // A run that needs finishing keeps OK as its finish key and gets no progress timer. Otherwise
    // OK has no task left, and a key remains only if the driver allows cancelling.
    if (m_needsFinish) {
        SetButtonLayout(m_cancellable ? ButtonLayout::OkCancel : ButtonLayout::OkOnly);
        SetOkButton(Text::CalibFinish);
    } else {
        SetButtonLayout(m_cancellable ? ButtonLayout::CancelOnly : ButtonLayout::None);
    }
    m_message->setText(CLoadStr(Text::CalibStarted).arg(m_instruction));
    if (m_needsFinish)
        return;
    m_ticks = 0;
    m_progress->setValue(0);
    m_progress->show();
    m_progressText->setText(CLoadStr(Text::CalibProgress).arg(0));
    m_progressText->show();
    m_progressTimer.start();
}

void CGPSDlgLevelCalib::finish()
{
    const bool finished =
        m_kind == Kind::Tilt ? m_driver.FinishLevelCalibration() : m_driver.FinishCompassCalibration();
    // A failed finish is reported, but the dialog closes all the same.
    if (!finished)
        showMessage(Text::CalibFinishFailed);
    leave();
}

void CGPSDlgLevelCalib::onProgress()
{
    const G2Base::CalibrationProgress progress = m_kind == Kind::Tilt
                                                     ? m_driver.GetLevelCalibrationProgress()
                                                     : m_driver.GetCompassCalibrationProgress();
    if (progress.running) {
        m_progress->setValue(progress.percent);
        m_progressText->setText(CLoadStr(Text::CalibProgress).arg(progress.percent));
        // Only a run that cannot be cancelled is counted, since the user can end the other kind.
        // The 181st poll that still reports running gives up, about three minutes after the start.
        if (!m_cancellable && ++m_ticks > kMostTicks)
            end(Text::CalibFailed);
        return;
    }
    // Once the driver has stopped running, its percentage is ignored: the bar is filled even after
    // a timeout, and timedOut alone chooses the message.
    m_progress->setValue(kComplete);
    m_progressText->setText(CLoadStr(Text::CalibProgress).arg(kComplete));
    end(progress.timedOut ? Text::CalibTimedOut : Text::CalibDone);
}

void CGPSDlgLevelCalib::end(TextId message)
{
    // Stopped before the message is shown, so that no further tick can end the dialog a second
    // time if events run meanwhile.
    m_progressTimer.stop();
    m_progress->hide();
    m_progressText->hide();
    showMessage(message);
    leave();
}

void CGPSDlgLevelCalib::OnCancel()
{
    // A calibration the receiver cannot cancel runs to its end: the key that would cancel waits too.
    if (m_started && !m_cancellable)
        return;
    leave();
}

void CGPSDlgLevelCalib::leave()
{
    // A cancel during the countdown arrives here with m_started still false; without this stop the
    // countdown could go on to start a calibration.
    m_countdownTimer.stop();
    m_progressTimer.stop();
    if (m_kind == Kind::Tilt)
        m_driver.CancelLevelCalibration();
    else
        m_driver.CancelCompassCalibration();
    CZVDialog::OnCancel();
}
