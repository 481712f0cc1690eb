#pragma once

#include "instrument/ts/TsPart.h"

/// Turns a motorised instrument: to given angles, or at a rate while a direction is held.
class TsMotion : public TsPart {
public:
    using TsPart::TsPart;

    /// In degrees.
    struct Step {
        double hz = 0;
        double zenith = 0;
    };

    bool TurnToAngles(double hz, double zenith, bool precise, CProgressWnd* progress);
    bool TurnRelative(Step step, bool precise, CProgressWnd* progress);
    bool turnToPoint(Coord3 point, bool keepVertical = false);
    void MoveJoystick(JoystickDirection direction, int speed);

    /// Models without a rate command turn by this step in every status cycle while a direction is held.
    [[nodiscard]] std::optional<Step> pendingTurn() const { return m_pendingTurn; }
    void forgetPendingTurn() { m_pendingTurn.reset(); }

private:
    [[nodiscard]] TsRequest turnRequest(double hz, double zenith, bool precise) const;
    bool turnByDifference(double hz, double zenith, CProgressWnd* progress);
    bool sendTurn(TsRequest request, CProgressWnd* progress);
    void postTrackingStop();
    void moveEtx(JoystickDirection direction, int speed);
    void moveSt(JoystickDirection direction, int speed);
    void moveGeoCom(JoystickDirection direction, int speed);

    std::optional<Step> m_pendingTurn;
};
