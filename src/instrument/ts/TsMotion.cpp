/*
 * Turns a motorised instrument to given angles, or moves it while a joystick direction is held. A
 * turn becomes one request in the dialect of the model's family, or for robotic ETX models a
 * difference from the present reading, and sendTurn adds the timeout and reports the outcome. A
 * joystick direction becomes a signed rate that is posted as a motion command, or a pending step
 * on models without one. Sequences of the "*ST" family stop the status lines first, so those that
 * end a movement close with stClosingCommand.
 */
#include "instrument/ts/TsMotion.h"

#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/texts.h"
#include "platform/geometry/Angles.h"
#include "services/TraverseCtrlBase.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

constexpr int kFastestSpeed = 5;

/// The rate at each speed from 0.
using Rates = std::array<double, kFastestSpeed + 1>;
// Entries left out are 0, so speeds 4 and 5 read as standing still, as in the other tables with
// four values.
constexpr Rates kVarnetVR1Rates{0, 20, 85, 105};
constexpr Rates kVarnetVR2Rates{0, 70, 85, 105};
constexpr Rates kStRates{0, 11, 13, 16};
constexpr Rates kGeoComRadiansPerSecond{0, 0.06, 0.13, 0.26, 0.5, 0.79};
constexpr Rates kDegreesPerStep{0, 10, 20, 40};

/// Left and down count as positive. None when the instrument is to stand still.
std::optional<TsMotion::Step> rateOf(const Rates& rates, JoystickDirection direction, int speed)
{
    // Speeds outside the table are clamped: 9 is read as 5 and -1 as 0.
    const double rate = rates[std::clamp(speed, 0, kFastestSpeed)];
    if (rate == 0 || direction == JoystickDirection::None)
        return std::nullopt;
    const bool positive = direction == JoystickDirection::Left || direction == JoystickDirection::Down;
    const bool sideways = direction == JoystickDirection::Left || direction == JoystickDirection::Right;
    // One axis gets the rate and the other stays 0. With kDegreesPerStep, Down at speed 1 gives
    // zenith +10, since zenith angles grow downwards, and Right at speed 2 gives hz -20.
    TsMotion::Step step;
    (sideways ? step.hz : step.zenith) = positive ? rate : -rate;
    return step;
}

// The caller passes both signs because the two axes of the ETX turn count opposite ways; an angle
// of 0 takes `positive`.
QByteArray signedDms(double angle, char positive, char negative)
{
    return (angle >= 0 ? positive : negative) + dmsDigits(std::abs(angle));
}

} // namespace

bool TsMotion::TurnToAngles(double hz, double zenith, bool precise, CProgressWnd* progress)
{
    if (!defined(hz, zenith))
        return report({TsStatus::NoAngles});
    if (isFamily(ReplyFamily::EtxRobotic))
        return turnByDifference(hz, zenith, progress);
    // Built before tracking is touched, so a model without a turn command fails with its tracking
    // left as it was.
    const TsRequest request = turnRequest(normang(hz), normang(zenith), precise);
    if (request.command.isEmpty())
        return report({TsStatus::Error});
    parts().modes.SetTracking(false, progress);
    return sendTurn(request, progress);
}

bool TsMotion::TurnRelative(Step step, bool precise, CProgressWnd* progress)
{
    const auto now = driver().Measure(MeasureKind::Angles, progress);
    return now && TurnToAngles(now->horizontal + step.hz, now->zenith + step.zenith, precise, progress);
}

bool TsMotion::turnToPoint(Coord3 point, bool keepVertical)
{
    if (!driver().canTurnToPoint())
        return false;
    const CSurveyUtility& units = GetUtility();
    const COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    const StationSetup station{*setup.GetOccupiedPnt(),
                               units.fromMetres(driver().GetTargetHeight(TargetSource::InstrumentHeight))};
    const Shot aim = shotcalc_shotToPnt(station, point, units.fromMetres(driver().GetTargetHeight()));
    // Taking the orientation correction off the azimuth gives the circle reading: 120 with a
    // correction of 30 becomes 90, if the angle direction leaves the 120 as it is. When either is
    // undefined, kUndefined makes TurnToAngles fail with NoAngles.
    const double correction = setup.GetOrientationCorrection();
    const double circle = defined(aim.horizontal, correction)
                              ? units.ApplyAngleDirection(aim.horizontal) - correction
                              : kUndefined;

    double zenith = aim.zenith;
    if (keepVertical) {
        const std::optional<Shot> now = driver().Measure(MeasureKind::Angles);
        // Without a usable reading the telescope goes level, to 90 degrees, and not to the point's
        // height.
        zenith = now && defined(now->zenith) ? now->zenith : 90.0;
    }
    const bool turned = TurnToAngles(circle, zenith, true, driver().ShowProgress());
    driver().HideProgress();
    if (!turned)
        driver().ShowOperationError();
    return turned;
}

TsRequest TsMotion::turnRequest(double hz, double zenith, bool precise) const
{
    if (isFamily(ReplyFamily::GeoCom)) {
        const QByteArray position = formatCommand("%f,%f,%d,0,0", toRadians(hz), toRadians(zenith), precise);
        // With a lock target chosen, the request changes to PositionOnNamed and carries the id in
        // quotes as its last argument.
        const QByteArray& id = parts().modes.lockTargetId;
        return {id.isEmpty() ? geoComRequest(GeoCom::Position, position)
                             : geoComRequest(GeoCom::PositionOnNamed, position + ",\"" + id + '"')};
    }
    if (isFamily(ReplyFamily::GsiOnline))
        return {.command =
                    kGsiExtendedCommands + ("POSIT/A/" + dmsPacked(hz) + '/' + dmsPacked(zenith) + "\r\n"),
                .deciding = "POSIT"};
    if (isFamily(ReplyFamily::St)) {
        const QByteArray turn = "*DHA" + dmsDigits(hz) + "VA" + dmsDigits(zenith) + "\r\n";
        const QByteArray atr = state().atrOn ? "*/PA 1,0,1.3000,1.3000\r\n" : "";
        return {.command = "*ST0\r\n*/PA 0,0,1.3000,1.3000\r\n" + turn + atr + stClosingCommand(),
                .deciding = "*DHA"};
    }
    // Zenith goes before the horizontal angle here, unlike in the requests above. Models that
    // match no branch get the empty request, which TurnToAngles reports as Error.
    if (row().code() == TsModel::VarnetV20)
        return {AppendXor("TFA+" + dmsDigits(zenith) + '+' + dmsDigits(hz) + 'd')};
    return {};
}

/// These models only turn by a difference, the vertical one counted upwards.
bool TsMotion::turnByDifference(double hz, double zenith, CProgressWnd* progress)
{
    const auto now = driver().Measure(MeasureKind::Angles, progress);
    if (!now)
        return false;
    // The zenith difference is sent with its sign swapped because zenith angles grow downwards
    // while the command counts upwards.
    const QByteArray turn = AppendXor("T10" + signedDms(difazm(now->zenith, zenith), '-', '+') +
                                      signedDms(difazm(now->horizontal, hz), '+', '-') + 'd');
    // By remote control the relay is halted first and the reply to the turn itself decides;
    // tracking is left alone and no state is polled.
    if (profile().radio.GetConnection() == RadioKind::RemoteControl) {
        channel().send({"N078\003", row().values().turnTimeoutSec, progress});
        return sendTurn({turn}, progress);
    }
    parts().modes.SetTracking(false, progress);
    // A turn command that fails ends the attempt here. Otherwise the outcome comes from the state
    // request, which is repeated every 2 seconds on models with turnResend.
    return report(send(turn, progress, Text::TsTurning).outcome) &&
           sendTurn({.command = kEtxSearchStateRequest, .resendEvery = row().values().turnResend ? 2s : 0s},
                    progress);
}

bool TsMotion::sendTurn(TsRequest request, CProgressWnd* progress)
{
    request.timeoutSec = row().values().turnTimeoutSec;
    request.progress = progress;
    request.text = Text::TsTurning;
    return report(channel().send(request).outcome);
}

void TsMotion::MoveJoystick(JoystickDirection direction, int speed)
{
    if (isFamily(ReplyFamily::EtxRobotic))
        moveEtx(direction, speed);
    else if (isFamily(ReplyFamily::St))
        moveSt(direction, speed);
    else if (isGeoComRobot(row().code()))
        moveGeoCom(direction, speed);
    else
        m_pendingTurn = rateOf(kDegreesPerStep, direction, speed);
}

void TsMotion::postTrackingStop()
{
    // Cleared even where the model has no stop command to post.
    state().trackingRequested = false;
    if (row()[Slot::TrackingStop].isStored())
        channel().post({row()[Slot::TrackingStop].text});
}

void TsMotion::moveEtx(JoystickDirection direction, int speed)
{
    const bool verticalFirst = row().code() == TsModel::VarnetVR1;
    const auto rate = rateOf(verticalFirst ? kVarnetVR1Rates : kVarnetVR2Rates, direction, speed);
    const int sideways = static_cast<int>(rate.value_or(Step()).hz);
    const int upwards = -static_cast<int>(rate.value_or(Step()).zenith);
    // VR1 takes the vertical rate first: Up at speed 2 gives "T1C+085+000" before AppendXor. On
    // the others the horizontal rate leads, so Left at speed 1 gives "T1C+070+000".
    const QByteArray move = AppendXor(formatCommand("T1C%+04d%+04d", verticalFirst ? upwards : sideways,
                                                    verticalFirst ? sideways : upwards));
    postTrackingStop();
    channel().post({rate ? move : move + "ZB52031\003"});
}

void TsMotion::moveSt(JoystickDirection direction, int speed)
{
    if (state().tracking != TrackingState::Off) {
        postTrackingStop();
        // Set here because postTrackingStop changes only the request flag, and the next call would
        // otherwise post the stop again.
        state().setTracking(TrackingState::Off);
    }
    // The status lines stop while the instrument moves, which is no reason to doubt the link.
    const auto rate = rateOf(kStRates, direction, speed);
    // Both settings are undone by the call without a rate, so every press needs a release after
    // it.
    parts().statusCycle.setPaused(rate.has_value());
    channel().watchSilence(!rate);
    // Left at speed 2 gives "*JH+13V+00"; without a rate both axes are sent as +00 and the closing
    // command brings the status lines back.
    const QByteArray move = formatCommand("*ST0\r\n*JH%+03.0fV%+03.0f\r\n", rate.value_or(Step()).hz,
                                          rate.value_or(Step()).zenith);
    channel().post({rate ? move : move + stClosingCommand(), row().entry().timeoutSec + (rate ? 1 : 0)});
}

void TsMotion::moveGeoCom(JoystickDirection direction, int speed)
{
    using namespace GeoCom;
    const auto rate = rateOf(kGeoComRadiansPerSecond, direction, speed);
    if (!rate)
        return channel().post({geoComRequest(StopController, "0") + geoComRequest(StartController, "2")});
    postTrackingStop();
    // The controller is started before it is given a velocity. Left at speed 2 sends
    // "0.130000,0.000000", in radians per second.
    channel().post({geoComRequest(StartController, "1") +
                    geoComRequest(SetVelocity, formatCommand("%f,%f", rate->hz, rate->zenith))});
}
