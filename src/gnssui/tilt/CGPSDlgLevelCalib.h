#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CStaticEx;
class G2Base;
class QProgressBar;

/// Runs the receiver's calibration of its tilt sensor or its magnetic sensor: tells the surveyor what to do,
/// starts it, follows its progress once a second and reports how it ended. The receiver does the work.
class CGPSDlgLevelCalib : public CZVDialog {
    Q_OBJECT

public:
    enum class Kind { Tilt, Compass };

    /// Progress events after which a calibration that cannot be cancelled counts as failed.
    static constexpr int kMostTicks = 180;

    CGPSDlgLevelCalib(G2Base& driver, Kind kind);

    DialogResult ShowModal() { return DoModal(); }

protected:
    void OnInitDialog() override;
    /// Starts the calibration, or finishes one that waits for the user.
    void OnOK() override;
    void OnCancel() override;

private:
    void openingState();
    void countDown();
    void start();
    void finish();
    /// Stops the timers, cancels the receiver's calibration and closes.
    void leave();
    void onProgress();
    void end(TextId message);

    G2Base& m_driver;
    const Kind m_kind;
    QString m_instruction;
    int m_countdown = 0;
    int m_ticks = 0;
    bool m_cancellable = false;
    bool m_needsFinish = false;
    bool m_started = false;
    QTimer m_countdownTimer;
    QTimer m_progressTimer;
    CStaticEx* m_message;
    CStaticEx* m_progressText;
    QProgressBar* m_progress;
};
