/*
 * Turns wishes about lights, circle, tilt, battery, information and settings into commands for the
 * connected model. A command comes from the model's row of slots, or is built here for the reply
 * family or model code. Answers land in the shared state, so the reading methods send a question
 * first and then look there. Level mode is a bracket around tilt readings: enterLevelMode opens
 * it, leaveLevelMode closes it, and ReadTiltOnce does both unless the mode is already on.
 */
#include "instrument/ts/TsAccessories.h"

#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/ts/SettingsCommands.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/texts.h"
#include "ui/dialogs/CPrompt.h"

#include <utility>

namespace {

constexpr auto kLaserWarningTime = 1300ms;
constexpr auto kLevelSwitchTime = 100ms;
constexpr auto kSettingsSettleTime = 5s;

// The compensator settings that the driver knows of.
constexpr int kCompensatorOffSetting = 0;
constexpr int kDualAxisSetting = 2;
constexpr int kOnboardCompensatorOff = 3;

struct GuideLightLevel {
    Slot slot;
    TextId text;
};

// The index is the light level kept in the profile, 0 being off, so the order of the rows carries
// meaning.
constexpr GuideLightLevel kGuideLightLevels[] = {
    {Slot::GuideLightOff, Text::TsGuideLightSwitchingOff},
    {Slot::GuideLightLow, Text::TsGuideLightLow},
    {Slot::GuideLightMedium, Text::TsGuideLightMedium},
    {Slot::GuideLightHigh, Text::TsGuideLightHigh},
};

// Level 0 has a row but is not lit, so 1 to 3 pass while 0, 4 and -1 fail. Callers rely on this
// check before they index the table.
bool isLitLevel(int level)
{
    return level >= 1 && level < std::ssize(kGuideLightLevels);
}

// The angle comes in degrees. A gon is 0.9 degrees, so 90 becomes 100.00000 with five decimals.
// The default branch packs degrees, minutes and seconds and ignores decimals.
QByteArray slashCircleValue(double angle, InstrumentAngleUnit unit, int decimals)
{
    switch (unit) {
    case InstrumentAngleUnit::Gon: return QByteArray::number(angle / kDegreesPerGon, 'f', decimals);
    case InstrumentAngleUnit::Mil: return QByteArray::number(angle / kDegreesPerMil, 'f', decimals);
    case InstrumentAngleUnit::Degrees: return QByteArray::number(angle, 'f', decimals);
    default: return dmsPacked(angle);
    }
}

} // namespace

// Does nothing unless the row has both commands, so a pointer that could not be switched off again
// is not lit. The new state is recorded without looking at the reply.
void TsAccessories::SetLaserPointer(bool on, CProgressWnd* progress)
{
    if (!row()[Slot::LaserPointerOn].isStored() || !row()[Slot::LaserPointerOff].isStored())
        return;
    // The warning comes before the command, while the beam is still off.
    if (on && isNorvikStreamingModel(row().code())) {
        const ProgressAside aside(progress);
        CPrompt(Text::TsMessageTitle, AppSound::Prompt, kLaserWarningTime).ShowMessage(Text::TsLaserWarning);
    }
    send(on ? Slot::LaserPointerOn : Slot::LaserPointerOff, progress,
         on ? Text::TsLaserSwitchingOn : Text::TsLaserSwitchingOff);
    state().laserPointerOn = on;
    // In this family the pointer and the guide light exclude each other.
    if (isFamily(ReplyFamily::St))
        state().guideLightOn = false;
}

// Switching off first makes the pointer end up lit whatever its state was. Models that show the
// laser warning show it again here.
void TsAccessories::relightLaserPointer()
{
    SetLaserPointer(false, nullptr);
    SetLaserPointer(true, nullptr);
}

void TsAccessories::SetGuideLight(bool on, CProgressWnd* progress)
{
    // Switching off needs just the off command. Switching on also needs a lit level in the
    // profile; with level 0 the call does nothing.
    if (!row()[Slot::GuideLightOff].isStored() || (on && !isLitLevel(profile().guideLightLevel)))
        return;
    const GuideLightLevel& level = kGuideLightLevels[on ? profile().guideLightLevel : 0];
    send(level.slot, progress, level.text);
    state().guideLightOn = on;
    if (isFamily(ReplyFamily::St))
        state().laserPointerOn = false;
}

bool TsAccessories::hasGuideLightLevel(int level) const
{
    // The range check has to stand first, because it keeps the index inside the table.
    return isLitLevel(level) && row()[kGuideLightLevels[level].slot].isStored();
}

// The request is built before anything is sent, so a model without a circle command, or an
// undefined angle, is reported as an error and the instrument is left alone.
bool TsAccessories::SetHorizontalAngle(double angle, CProgressWnd* progress)
{
    TsRequest request = circleRequest(normang(angle));
    if (request.command.isEmpty() || !defined(angle))
        return report({TsStatus::Error});
    // A distance that is still held would stop the instrument from taking the new orientation.
    if (isFamily(ReplyFamily::GeoCom))
        send(geoComRequest(GeoCom::DoMeasure, "3"), progress, Text::TsSettingCircle);
    if (row().code() == TsModel::Ostrel300R)
        pause(1s);
    request.progress = progress;
    request.text = Text::TsSettingCircle;
    const TsOutcome outcome = channel().send(request).outcome;
    // This model sets its circle without a reply, so a timeout counts as success as long as the
    // link is up. The || then skips report, and no failure is raised for it.
    const bool neverAnswers = row().code() == TsModel::NorvikN20 && driver().CheckLink();
    return (neverAnswers && outcome.status == TsStatus::TimedOut) || report(outcome);
}

// Takes degrees and returns an empty command for a model whose circle cannot be set. Where one
// request holds several commands, deciding is the start of the one that sets the circle.
TsRequest TsAccessories::circleRequest(double angle) const
{
    const QByteArray etxValue = AppendXor("J+" + dmsDigits(angle) + 'd');
    switch (row().entry().family) {
    // Hundred-thousandths of a degree, padded with zeros to eight digits: 90 degrees goes out as
    // 09000000.
    case ReplyFamily::GsiOnline: return {formatCommand("PUT/21...3+%08.0f \r\n", angle * 100000)};
    case ReplyFamily::GeoCom:
        return {geoComRequest(GeoCom::SetOrientation, formatCommand("%f", toRadians(angle)))};
    case ReplyFamily::TextCommand: return {formatCommand("set/hz_angle/%.6f\r\n", toRadians(angle))};
    case ReplyFamily::EtxClassic: return {.command = "J074\003" + etxValue, .deciding = "J+"};
    case ReplyFamily::FixedField: return {.command = "J074\003\r\n" + etxValue + "\r\n", .deciding = "J+"};
    case ReplyFamily::EtxRobotic: {
        const QByteArray command = AppendXor("ZB1+" + dmsDigits(angle) + 'd');
        // Over the remote control the same command travels between two further frames, while
        // deciding stays the same.
        const bool relayed = profile().radio.GetConnection() == RadioKind::RemoteControl;
        return {.command = relayed ? "N078\003" + command + "F123118\003" : command, .deciding = "ZB1+"};
    }
    case ReplyFamily::St:
        return {.command = "*ST0\r\n/Dc " + dmsPacked(angle) + "\r\n" + stClosingCommand(),
                .deciding = "/Dc"};
    case ReplyFamily::SlashB:
    case ReplyFamily::SlashD:
        // The number is written in the angle unit held in state, so it is right only while that
        // matches the instrument's unit.
        return {"/Dc " +
                slashCircleValue(angle, state().angleUnit, row().code() == TsModel::CrelbyC1 ? 4 : 5) +
                "\r\n"};
    default: break;
    }
    // Reached by families without a case above; these are told apart by model code.
    switch (row().code()) {
    case TsModel::NorvikN20: return {.command = "01031\r\n" + dmsPacked(angle, 3) + "\r\n", .timeoutSec = 1};
    case TsModel::CtNewSeries: return {ctFrame("!HAN" + dmsDigits(angle))};
    case TsModel::EltaR: return {"!KHz   |" + dmsPacked(angle).rightJustified(16) + " DMS \r\n"};
    default: return {};
    }
}

std::optional<InstrumentInfo> TsAccessories::ReadInstrumentInfo()
{
    if (!row()[Slot::Info].isStored())
        return std::nullopt;
    // Cleared first, so what is returned can only stem from this reply and not from an earlier
    // instrument.
    state().info = {};
    const TsReply reply = channel().send({row()[Slot::Info].text, row().values().infoTimeoutSec});
    return reply.answered ? std::optional(state().info) : std::nullopt;
}

InstrumentOptions TsAccessories::ReadInstrumentOptions(CProgressWnd* progress)
{
    enum Property { AllOptions = 23, Scanning = 25, Imaging = 34, Streaming = 35 };
    const auto has = [&](Property property) {
        return confirms(geoComRequest(GeoCom::CheckProperty, QByteArray::number(property)), progress);
    };
    // The general property stands in for each of the other three. Since has is called to the left
    // of ||, the single questions are asked even when all is already true.
    const bool all = has(AllOptions);
    return {has(Scanning) || all, has(Imaging) || all, has(Streaming) || all};
}

bool TsAccessories::hasRoboticLicence()
{
    return confirms(geoComRequest(GeoCom::RoboticLicence, "0"), nullptr);
}

// An answer alone is not a yes: the reply must also set optionConfirmed. The flag is cleared
// first, or the yes to one question would count for the next.
bool TsAccessories::confirms(const QByteArray& question, CProgressWnd* progress)
{
    state().optionConfirmed = false;
    return send(question, progress, Text::TsReadingOptions).answered && state().optionConfirmed;
}

// The settings are not cleared beforehand, so a value whose query brings no reply stays as it was.
InstrumentSettings TsAccessories::GetInstrumentSettings()
{
    for (const QByteArray& query : settingsQueries(row().entry()))
        send(query);
    return state().settings;
}

void TsAccessories::SetInstrumentSettings(const InstrumentSettings& settings)
{
    // The instrument is deaf for a moment after its atmosphere and first switch; it is given that moment
    // whether or not they were sent.
    bool settled = !isFamily(ReplyFamily::SlashD);
    // Pauses at most once, because exchange returns the old flag and leaves it true. Families
    // other than SlashD start out settled and do not pause here.
    const auto settle = [&settled] {
        if (!std::exchange(settled, true))
            pause(500ms);
    };
    for (const QByteArray& command : settingsChanges(row().entry(), state().settings, settings)) {
        // These two kinds of command may go out before the pause; the first command of another
        // kind triggers it.
        if (!command.startsWith("/De ") && !command.startsWith("/Dn 0,"))
            settle();
        send(command);
        // The laser switch travels among the settings, so the pointer state has to follow. The
        // setting is inverted: 0 means lit.
        if (command.startsWith("/Dn 4,"))
            state().laserPointerOn = settings.LaserPointerOff == 0;
    }
    settle();
    // Kept as the basis from which the next call works out its changes.
    state().settings = settings;
}

// Returns the level already held. The question is posted only on an idle channel, and its answer
// shows in a later call.
InstrumentBattery TsAccessories::ReadBatteryLevel()
{
    if (isFamily(ReplyFamily::SlashD) && driver().CheckLink() && channel().isIdle())
        channel().post({"/Dp 8\r\n"});
    return state().battery;
}

bool TsAccessories::IsAngleReadReady()
{
    if (row().code() != TsModel::NorvikOnboard)
        return row()[Slot::TiltRead].isPresent();
    if (!state().settingsRead && driver().CheckLink()) {
        GetInstrumentSettings();
        // Waits up to five seconds for the settings and goes on sooner once they are read. After a
        // timeout the decision rests on the setting held so far.
        Clock::instance().pause(kSettingsSettleTime, [this] { return state().settingsRead; });
    }
    return state().settings.Compensator != kOnboardCompensatorOff;
}

bool TsAccessories::enterLevelMode()
{
    if (!row()[Slot::TiltRead].isPresent())
        return false;
    // Until the instrument has answered, nothing may claim that it is level.
    state().tilt = {};
    // IsAngleReadReady goes by this setting for the onboard model and would refuse a reading while
    // it is 3.
    if (row().code() == TsModel::NorvikOnboard)
        state().settings.Compensator = kDualAxisSetting;
    m_levelMode = true;
    send(Slot::LevelOn);
    return true;
}

void TsAccessories::leaveLevelMode()
{
    m_levelMode = false;
    send(Slot::LevelOff);
    if (row().code() == TsModel::NorvikN20)
        state().settings.Compensator = kCompensatorOffSetting;
}

void TsAccessories::ReadTiltOnce(CProgressWnd* progress)
{
    // If the mode is already on, someone else is using it, and leaving it at the end would switch
    // it off under them.
    if (m_levelMode || !enterLevelMode())
        return;
    pause(kLevelSwitchTime);
    // A run-time slot has no command to send, so the tilt is awaited instead. enterLevelMode has
    // cleared the old one, so a valid tilt is a new one.
    if (row()[Slot::TiltRead].isRunTime())
        Clock::instance().waitUntil([this] { return state().tilt.isValid(); },
                                    std::chrono::seconds(row().entry().timeoutSec));
    else if (IsAngleReadReady())
        send(Slot::TiltRead, progress, Text::TsReadingTilt);
    leaveLevelMode();
    pause(kLevelSwitchTime);
}
