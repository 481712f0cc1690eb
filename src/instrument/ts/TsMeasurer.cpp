/*
 * Takes one observation by one of three routes chosen in Measure: values typed by the user,
 * readings the instrument pushes, or commands sent to it. Each route fills the reading of a Job
 * that is handed from step to step; a step that fails reports its reason and returns false, which
 * ends the chain. After a successful route, complete turns the raw reading, whose distance is in
 * metres, into a Shot in the user's unit and checks it. The poll for the display is held for the
 * whole time and released afterwards.
 */
#include "instrument/ts/TsMeasurer.h"

#include "instrument/ts/TsParts.h"
#include "instrument/ts/TsScreens.h"
#include "instrument/ts/texts.h"
#include "platform/geometry/Angles.h"
#include "services/JournalBase.h"
#include "services/MeasureMode.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Age in milliseconds up to which a pushed reading still counts: at 2000 it is used, at 2001 it is
// stale.
constexpr qint64 kStreamFreshMs = 2000;
/// A few status cycles: the first of them learns of the lock, the next fetches the reading.
constexpr auto kFirstReadingWait = 3s;

/// The numeric-code model measures with another command for each of four speeds, in each group of modes.
constexpr const char* kNumericMeasureCommands[] = {"02020\n", "02022\n", "02023\n", "a"};
// Index of the last command above. MeasureFull compares the chosen index with it, so a change to
// the order of the commands must be made here too.
constexpr int kNumericContinuousSpeed = 3;

/// The user is told that aiming failed, whatever the reason, unless it was their own Cancel.
TsOutcome asSearchFailure(TsOutcome outcome)
{
    // A success and a Cancel pass unchanged. Other failures become SearchFailed but keep their
    // code and lock refusal, so the cause is not lost to whoever builds the message.
    return outcome.status == TsStatus::Cancelled || outcome.isOk()
               ? outcome
               : TsOutcome{TsStatus::SearchFailed, outcome.code, outcome.lockRefusal};
}

} // namespace

std::optional<Shot> TsMeasurer::Measure(MeasureKind kind, CProgressWnd* progress, bool fineAdjust)
{
    // Default is resolved here, so the later steps look only at wantsDistance. Every kind except
    // Angles asks for a distance.
    Job job{(kind == MeasureKind::Default ? defaultKind : kind) != MeasureKind::Angles, progress, fineAdjust};
    parts().lastFailure = {};

    // The poll for the live display would disturb the measurement.
    parts().statusCycle.holdReadings(true);
    // No branch may return from here directly: the hold on the readings has to be released below
    // after a failed route too.
    bool measured = false;
    if (ProgramSettings::instance().instrumentType == InstrumentType::TotalStationDemo)
        measured = enterManually(job);
    else if (job.wantsDistance && parts().modes.pushesData())
        measured = takePushed(job);
    else
        measured = command(job);
    const auto shot = measured ? complete(job) : std::nullopt;
    parts().statusCycle.holdReadings(false);

    // Measuring has switched the pointer off in the instrument.
    if (state().laserPointerOn)
        parts().accessories.relightLaserPointer();
    return shot;
}

int TsMeasurer::modelTimeout() const
{
    const ModelValues& values = row().values();
    // The full measurement's time wins as soon as the model has that command, even if it has a
    // distance command as well.
    return row()[Slot::FullMeasure].isPresent() ? values.fullTimeoutSec : values.distanceTimeoutSec;
}

bool TsMeasurer::isStreamStale() const
{
    // A streaming model from which nothing has arrived yet counts as stale. For other models the
    // answer is false whatever the age.
    const auto arrived = state().pushedAtMs;
    return isStreamingModel(row().code()) &&
           (!arrived || Clock::instance().elapsed().count() - *arrived > kStreamFreshMs);
}

Shot nearStakeShot(const Shot& aim, double tolerance, const std::array<double, 3>& draws)
{
    constexpr double kSpread = 1.2;
    const double t = tolerance * kSpread;
    std::array<double, 3> errors{};
    std::ranges::transform(draws, errors.begin(), [t](double r) { return r * kSpread * t - t; });
    // atan2 gives radians, hence the conversion: an error of -0.05 at a slope distance of 50 turns
    // the angle by about -0.057 degrees. Unlike a division, it also copes with a distance of zero.
    return {aim.horizontal + toDegrees(std::atan2(errors[0], aim.slope)),
            aim.zenith + toDegrees(std::atan2(errors[1], aim.slope)), aim.slope + errors[2]};
}

std::optional<Shot> TsMeasurer::demoStakeReading()
{
    const auto* strip = ObservationStripBase::find();
    const auto* staking = StkManagerBase::find();
    if (!strip || !staking || strip->GetMeasureMode() != MeasureMode::Stakeout)
        return std::nullopt;
    const std::optional<Shot> aim = staking->lastStakeShot();
    if (!aim)
        return std::nullopt;
    QRandomGenerator& random = *QRandomGenerator::global();
    // The tolerance setting is in metres and the stake shot in the user's unit, so it is converted
    // before the two are combined.
    return nearStakeShot(*aim, GetUtility().fromMetres(ProgramSettings::instance().staking.tolerance),
                         {random.generateDouble(), random.generateDouble(), random.generateDouble()});
}

bool TsMeasurer::enterManually(Job& job)
{
    const ProgressAside aside(job.progress);
    auto* screens = TsScreens::find();
    const auto typed =
        screens ? screens->enterManualShot(job.wantsDistance ? MeasureKind::Distance : MeasureKind::Angles,
                                           demoStakeReading())
                : std::nullopt;
    // Having no screens to ask on ends the same way as the user's Cancel.
    if (!typed)
        return report({TsStatus::Cancelled});
    if (job.wantsDistance && typed->slope == 0)
        return report({TsStatus::ZeroDistance});
    // The distance is stored in metres like a measured one, because complete starts from metres
    // for every route.
    job.reading = state().pushed = {typed->horizontal, typed->zenith, GetUtility().toMetres(typed->slope)};
    return true;
}

bool TsMeasurer::takePushed(Job& job)
{
    // The order matters: pushing must be under way and the pending poll settled before the link is
    // judged, and only then is the age of the last reading worth checking.
    if (!startPushing(job))
        return false;
    // A poll that is still unanswered may be the first sign of a lost link.
    channel().waitUntilIdle(job.progress);
    if (job.progress && job.progress->Cancelled())
        return report({TsStatus::Cancelled});
    if (!driver().CheckLink())
        return report({TsStatus::TimedOut});
    if (isStreamStale())
        return report({TsStatus::NoDistance});
    job.reading = state().pushed;
    return job.reading.isComplete() || report({TsStatus::Error});
}

bool TsMeasurer::startPushing(Job& job)
{
    const bool tracking = state().tracking != TrackingState::Off;
    // In the continuous program a locked instrument is already pushing. Without a lock, a search
    // comes first and then a short wait for a reading from the new target.
    if (state().continuous) {
        if (tracking)
            return true;
        if (!searchFirst(job))
            return false;
        awaitFirstReading();
        return true;
    }
    // Outside the continuous program a lock is required, and the user must agree to the switch
    // before anything is sent.
    if (!tracking)
        return report({TsStatus::Error});
    {
        const ProgressAside aside(job.progress);
        if (!Prompt::yesNo(Text::TsContinuousTitle, Text::TsStartContinuousQuestion))
            return report({TsStatus::Cancelled});
    }
    // What was pushed in the single program is as old as the last shot.
    state().pushed.distance = state().shot.distance = kUndefined;
    parts().modes.SetMeasureProgram(true);
    pause(1s);
    return true;
}

void TsMeasurer::awaitFirstReading()
{
    // What was pushed before the lock belongs to where the telescope pointed then.
    state().pushed.distance = state().shot.distance = kUndefined;
    // Running out of time is not reported here: the distance is then still undefined, and
    // takePushed refuses the incomplete reading.
    Clock::instance().waitUntil([this] { return state().pushed.isComplete(); }, kFirstReadingWait);
}

bool TsMeasurer::command(Job& job)
{
    const bool aimsItself = state().tracking != TrackingState::Off || state().atrOn;
    // A search is run only for a distance, with the automatic search enabled, and when neither
    // lock nor ATR will do the aiming. Reflectorless modes are left out, as they need no prism to
    // find.
    const bool searches = job.wantsDistance && profile().search.Auto && driver().CanSearch() && !aimsItself &&
                          !driver().IsReflectorlessMode(driver().GetEdmModeIndex());
    if (searches && !searchFirst(job))
        return false;

    const bool wasContinuous = state().continuous;
    if (wasContinuous)
        parts().modes.SetMeasureProgram(false);
    // The result is kept rather than returned at once, so that the continuous program is restored
    // after a failure as well.
    const bool measured = aim(job) && runSteps(job);
    if (wasContinuous)
        parts().modes.SetMeasureProgram(true);
    return measured;
}

bool TsMeasurer::searchFirst(Job& job)
{
    if (job.progress)
        job.progress->SetText(Text::TsSearchingFirst);
    return driver().Search(SearchStart::Plain, job.progress) || report(asSearchFailure(parts().lastFailure));
}

bool TsMeasurer::aim(Job& job)
{
    // Plain angle readings leave the telescope where the user pointed it, unless fineAdjust was
    // asked for.
    if (!state().atrOn || (!job.wantsDistance && !job.fineAdjust))
        return true;
    if (auto* traverse = TraverseCtrlBase::find(); traverse && state().isLocked())
        traverse->SetSearchRan(true);
    return report(asSearchFailure(parts().modes.FineAdjust(job.progress)));
}

bool TsMeasurer::runSteps(Job& job)
{
    if (!job.wantsDistance)
        return ReadAngles(job);
    // Counts as done when the model has no full measurement, so it can close each of the chains
    // below.
    const auto full = [&] { return !row()[Slot::FullMeasure].isPresent() || MeasureFull(job); };
    if (!row()[Slot::Distance].isPresent())
        return full();
    // ATR corrects the aim while it measures the distance, so the angles are read afterwards.
    if (state().atrOn)
        return MeasureDistance(job) && full() && ReadAngles(job);
    return ReadAngles(job) && MeasureDistance(job) && full();
}

bool TsMeasurer::ReadAngles(Job& job)
{
    // A robot of this kind that has no lock gets tracking switched off before its angles are read.
    if (isGeoComRobot(row().code()) && !state().isLocked())
        parts().modes.SetTracking(false, job.progress);
    const TsCommand& command = row()[Slot::AngleRead];
    if (!command.isPresent())
        return report({TsStatus::NoAngles});

    const TsReply reply = channel().send({
        .command = command.text,
        .timeoutSec = row().values().angleTimeoutSec,
        .progress = job.progress,
        .text = Text::TsReadingAngles,
        .expect = TsRequest::Expect::Angles,
        .write = command.isStored(),
    });
    // Only the angles are written, so a distance taken earlier in the same job survives when this
    // step runs last.
    job.reading.hz = reply.shot.hz;
    job.reading.zenith = reply.shot.zenith;
    return report(reply.outcome) && (reply.shot.hasAngles() || report({TsStatus::NoAngles}));
}

bool TsMeasurer::prepareDistance(Job& job)
{
    if (!report(parts().modes.SetEdmMode(job.progress)))
        return false;
    // Only a Cancel stops the job here; any other failure of the preparatory command is passed
    // over.
    if (const TsReply reply = send(Slot::PreDistance, job.progress, Text::TsMeasuring); reply.cancelled())
        return report(reply.outcome);
    if (auto* journal = JournalBase::find())
        journal->WriteTargetNote();
    return true;
}

bool TsMeasurer::MeasureDistance(Job& job)
{
    if (!prepareDistance(job))
        return false;
    pauseSeconds(row().values().distancePreDelaySec);

    // Without a command of its own, the distance comes when the EDM mode's command has been carried out.
    const TsCommand& command = row()[Slot::Distance];
    // "DISTANCE" is never written to the instrument, since write is false in the case that uses
    // it. The request then only waits for a distance to arrive.
    const TsReply reply = channel().send({
        .command = command.isStored() ? command.text : "DISTANCE",
        .timeoutSec = distanceTimeout(),
        .progress = job.progress,
        .text = Text::TsMeasuringDistance,
        .expect = TsRequest::Expect::Distance,
        .resendEvery = row().values().distanceResend ? 1s : 0s,
        .write = command.isStored(),
    });
    // Sent before the outcome is reported, so the closing command also follows a failed
    // measurement.
    send(Slot::PostDistance);
    job.reading.distance = reply.shot.distance;
    return report(reply.outcome);
}

bool TsMeasurer::MeasureFull(Job& job)
{
    if (!prepareDistance(job))
        return false;

    QByteArray command = row()[Slot::FullMeasure].text;
    bool keepsMeasuring = false;
    if (row()[Slot::FullMeasure].isRunTime()) {
        // The modes come in groups of four, one for each speed: index 6 gives 2 and sends
        // "02023\n", index 7 gives 3 and starts continuous measuring.
        const auto speed = driver().GetEdmModeIndex() % std::ssize(kNumericMeasureCommands);
        command = kNumericMeasureCommands[speed];
        keepsMeasuring = speed == kNumericContinuousSpeed;
    }
    if (keepsMeasuring)
        row()[Slot::BasicPoll] = {{}, Availability::RunTime};

    const TsReply reply = channel().send(
        {command, distanceTimeout(), job.progress, Text::TsMeasuring, TsRequest::Expect::Shot});
    const bool stopsItself = row().code() == TsModel::TavrinT1 && reply.answered;
    // The closing command is left out where the instrument is meant to go on measuring, and for a
    // TavrinT1 that has answered.
    if (!keepsMeasuring && !stopsItself)
        send(Slot::PostDistance);
    job.reading = reply.shot;
    return report(reply.outcome);
}

std::optional<Shot> TsMeasurer::complete(const Job& job)
{
    const TsTargets& targets = parts().targets;
    const CSurveyUtility& units = GetUtility();
    Shot shot{job.reading.hz, job.reading.zenith, kUndefined,
              units.fromMetres(targets.height(targets.source))};
    TsStatus status = shot.hasAngles() ? TsStatus::Ok : TsStatus::NoAngles;
    // The distance is checked after the angles, so its status replaces NoAngles when both are
    // missing. The limits themselves are allowed: a slope equal to the minimum or maximum passes.
    if (job.wantsDistance) {
        shot.slope = targets.correctedDistance(job.reading.distance);
        // Several families send a distance of zero when they got no return.
        if (!defined(shot.slope) || job.reading.distance == 0)
            status = TsStatus::NoDistance;
        else if (shot.slope < units.fromMetres(profile().edmMinimum) ||
                 shot.slope > units.fromMetres(profile().edmMaximum))
            status = TsStatus::OutsideEdmLimits;
    }
    return report({status}) ? std::optional(shot) : std::nullopt;
}

int TsMeasurer::distanceTimeout() const
{
    // A time set in the profile takes precedence; zero or less falls back to the model's own.
    return profile().edmTimeoutSec > 0 ? profile().edmTimeoutSec : modelTimeout();
}
