#pragma once

#include "gnss/data/G2Data.h"
#include "gnss/reference/BaseChecks.h"
#include "platform/base/Clock.h"
#include "platform/geometry/Pnt.h"
#include "ui/dialogs/CZVDialog.h"

class CStaticEx;
class G2;

/// Sets up a reference receiver where no coordinates are known beforehand: it averages the receiver's
/// autonomous positions for as long as the surveyor lets it run, and on acceptance writes the mean into the
/// profile, offers to store it as a point, confirms the antenna, journals the set-up and opens the correction
/// link page. On a known point (the second way) the mean is also tied to that project point by a one-point
/// localisation.
///
/// Epochs arrive by value from the manager, each once, and only while no nested dialog is open.
class CGPSDlgRefAuto : public CZVDialog {
    Q_OBJECT

public:
    CGPSDlgRefAuto(G2& manager, bool onKnownPoint);

    /// Runs the dialog after asking whether to go on when a localisation is in use; Ok when the base was set.
    DialogResult run();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// Starts the average again.
    void OnExtra() override;

private:
    void StartAveraging();
    void ResetAveraging();
    void onEpoch(const G2Data& data, bool newPosition);
    void OnPointIdKillFocus();
    void UpdateDisplay();
    /// The mean on the grid as a work point; nothing (and the user told) when it cannot be converted.
    [[nodiscard]] std::optional<Pnt> workPoint(const GeoPos& mean);
    void acceptPositionOnly(const GeoPos& mean);
    void acceptOnKnownPoint(const GeoPos& mean);
    void finish();

    G2& m_manager;
    const bool m_onKnownPoint;
    BaseAverage m_average;
    Clock::Duration m_start{};
    bool m_listening = false;
    QString m_status;
    QString m_pointName;
    Pnt m_known; ///< the point of the second way, in the project's unit

    CStaticEx* m_latitude;
    CStaticEx* m_longitude;
    CStaticEx* m_height;
    std::array<CStaticEx*, 3> m_knownCoordinates{};
    CStaticEx* m_statusText;
};
