/*
 * Turns the instrument a little on each `Service` call until a stop is asked for. The 3D distance
 * meter is sent separate turns of growing angle, while other models are given a joystick speed
 * that grows with the number of calls. `start` and `stop` just set flags; the next `Service` acts
 * on them and, after a stop, clears the state.
 */
#include "instrument/ts/CRotator.h"

#include "instrument/protocols/CommandText.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/texts.h"
#include "platform/geometry/Angles.h"
#include "ui/dialogs/CPrompt.h"

namespace {

constexpr int kStepsPerSpeed = 3;
constexpr double kSmallestStepMetres = 0.002;
constexpr double kAssumedDistanceMetres = 2.0;
constexpr int kBusyCode = 100;
constexpr int kBusyChecks = 4;

/// From `steps` on, a 3D distance meter turns by so many smallest steps and degrees.
struct DistoStep {
    int steps;
    double smallestSteps;
    double degrees;
};
// Rows run from the highest count down because the first match wins; the row for 0 makes sure that
// there is a match.
constexpr DistoStep kDistoSteps[] = {{18, 0, 45}, {15, 0, 22.5}, {12, 50, 0}, {9, 20, 0},
                                     {6, 10, 0},  {2, 5, 0},     {0, 1, 0}};

} // namespace

void CRotator::start(JoystickDirection direction)
{
    m_direction = direction;
    m_startRequested = true;
}

void CRotator::Service()
{
    const bool isDisto = driver().GetModelCode() == TsModel::Disto3D;
    if (!driver().CheckLink()) {
        finish();
        Prompt::message(isDisto ? Text::Ts3DDistoErrorTitle : Text::TsInstrumentErrorTitle,
                        Text::TsMustBeConnected);
        return;
    }
    // A key released before the first call still gives the distance meter one step.
    const bool starting = std::exchange(m_startRequested, false);
    m_running = true;
    if (isDisto && (starting || !m_stopRequested))
        stepDisto();
    // Counts 0, 1, 4 and 7 give speeds 0, 1, 2 and 3; a stop sends 0.
    if (!isDisto)
        driver().MoveJoystick(m_direction,
                              m_stopRequested ? 0 : (m_steps++ + kStepsPerSpeed - 1) / kStepsPerSpeed);
    if (m_stopRequested)
        finish();
}

void CRotator::finish()
{
    m_steps = 0;
    m_startRequested = m_stopRequested = m_running = false;
}

void CRotator::stepDisto()
{
    const bool measured = waitUntilNotBusy("GET/M/WI31\r\n") && defined(state().shot.distance);
    // The angle that moves the aim by 2 mm at the measured distance. At 2 m it is 0.057 degrees,
    // so a count of 9 turns by 20 times that, about 1.15 degrees.
    const double smallest =
        toDegrees(std::atan2(kSmallestStepMetres, measured ? state().shot.distance : kAssumedDistanceMetres));
    const DistoStep& size =
        *std::ranges::find_if(kDistoSteps, [this](const DistoStep& row) { return m_steps >= row.steps; });
    const double angle = size.degrees + size.smallestSteps * smallest;
    const auto along = [&](JoystickDirection positive, JoystickDirection negative) {
        return m_direction == positive ? angle : m_direction == negative ? -angle : 0;
    };
    using enum JoystickDirection;
    // A turn that stayed busy is not counted, so the angle does not grow.
    if (waitUntilNotBusy(formatCommand("POSIT/R/%.3f/%.3f\r\n", along(Left, Right), along(Down, Up))))
        ++m_steps;
}

bool CRotator::waitUntilNotBusy(const QByteArray& command)
{
    channel().send({command, 1});
    // Gives a busy device up to 400 ms more, relying on a later message to change the shared
    // outcome.
    for (int check = 0; check < kBusyChecks && state().outcome.code == kBusyCode; ++check)
        pause(100ms);
    return state().outcome.code != kBusyCode && driver().CheckLink();
}
