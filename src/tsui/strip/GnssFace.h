#pragma once

#include "services/MeasureMode.h"

#include <QObject>

#include <chrono>
#include <optional>

class CBtn;
class QVBoxLayout;
class QWidget;

/// The strip's buttons while a GNSS receiver is active: measure, the measurement mode, the receiver's state
/// in five views, the satellites in use, the antenna height and whether the map follows the antenna. The GNSS
/// manager measures; this hands it the strip's mode.
class GnssFace : public QObject {
    Q_OBJECT

public:
    /// Adds the buttons to `column`; `reference` leaves out the antenna.
    GnssFace(QWidget* face, QVBoxLayout& column, bool reference);

    /// Brings the texts and the enabled states up to date with the latest epoch and `mode`.
    void refresh(MeasureMode mode);
    /// The mode button hides while staking.
    void setMode(MeasureMode mode) { m_mode = mode; }

signals:
    /// The measure button was tapped.
    void measureRequested();
    void modeRequested();

private:
    void nextStatusView();
    void showContinuousStoring();
    [[nodiscard]] QString statusText() const;

    bool m_reference;
    MeasureMode m_mode = MeasureMode::GnssStandard;
    int m_statusView = 0;
    bool m_following = false;
    std::optional<std::chrono::milliseconds> m_lastFollowTap;
    CBtn* m_follow;
    CBtn* m_status;
    CBtn* m_satellites;
    CBtn* m_antenna = nullptr;
    CBtn* m_modeButton;
    CBtn* m_measure;
};
