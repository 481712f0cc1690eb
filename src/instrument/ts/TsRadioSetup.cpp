/*
 * Prepares the radio link of the two robotic ETX models, choosing the steps by model and radio
 * kind. For a remote-control unit it rewrites the model's command row so that later commands pass
 * through the unit, and then gets the instrument locked on. A modem or a built-in radio only has
 * its channel set.
 */
#include "instrument/ts/TsRadioSetup.h"

#include "instrument/protocols/CommandText.h"
#include "instrument/ts/TsParts.h"

namespace {

// The remote-control unit passes a command on between these two.
constexpr char kHaltRelay[] = "N078\003";
constexpr char kResumeRelay[] = "F123118\003";

// The command is framed by halt and resume, so relaying is on again afterwards; an empty command
// just sends the pair.
QByteArray relayed(const QByteArray& command)
{
    return kHaltRelay + command + kResumeRelay;
}

} // namespace

bool TsRadioSetup::SetUpRadioLink(CProgressWnd* progress)
{
    const RadioKind radio = profile().radio.GetConnection();
    if (row().code() == TsModel::VarnetVR2)
        return radio != RadioKind::InstrumentRadio || selectChannel();
    if (row().code() != TsModel::VarnetVR1)
        return true;
    switch (radio) {
    case RadioKind::RemoteControl: return setUpRemoteControl(progress);
    case RadioKind::Modem: return setUpModem();
    // Only its maker's software, on its own controllers, can power this radio.
    case RadioKind::RadioPack: return false;
    default: return true;
    }
}

bool TsRadioSetup::setUpRemoteControl(CProgressWnd* progress)
{
    relayCommands();
    // Set before the search below, because the search plan is chosen by this mode. Searching is
    // the fallback: it runs only when the first request fails and the unit then answers the
    // second.
    profile().search.Mode = SearchMode::RadioOnce;
    // The unit reaches the instrument only while that is locked on to it.
    if (!send(kHaltRelay + QByteArray("\002O81\003")).succeeded() &&
        !(send("\002Y91\003").answered && driver().Search(SearchStart::Plain, progress)))
        return false;
    send(kHaltRelay);
    pause(1s);
    return true;
}

// Changes this connection's model row in place, so it has to run before anything is sent through
// the unit.
void TsRadioSetup::relayCommands()
{
    ModelRow& commands = row();
    const QByteArray halt = kHaltRelay;
    commands[Slot::StatusPoll].availability = Availability::RunTime;
    commands[Slot::TiltRead].availability = Availability::RunTime;
    commands[Slot::AngleRead] = {"Angle\003", Availability::RunTime};
    commands.disable({Slot::PreDistance, Slot::SearchStop});
    commands.values().motorised = false;
    commands.values().distanceResend = false;
    // The check keeps the suffix from being added twice when the link is set up again on the same
    // row.
    if (!commands[Slot::Init].text.endsWith("ZB21027\003"))
        commands[Slot::Init].text += "ZB21027\003";
    commands[Slot::LevelOn].store(halt + "F323116\003");
    commands[Slot::LevelOff].store(relayed({}));
    commands[Slot::Distance].store("F103116\003");
    commands[Slot::PostDistance].store(relayed("ZB21027\003"));
    commands[Slot::GuideLightOff].store(relayed("ZD50027\003"));
    commands[Slot::GuideLightHigh].store(relayed("ZD51026\003"));
    commands[Slot::Info].store(relayed("C51071\003\002Y91\003\002T86\003"));
    commands[Slot::TrackingStop].store(halt + "T30087\003");
    commands[Slot::TrackingStart].store(kResumeRelay);
    commands.storeEdmCommands(
        {halt + "ZB23025\003", halt + "ZB24030\003", halt + "ZB21027\003", halt + "ZB22024\003"});
    commands.disableEdmModes(5, 6);
}

bool TsRadioSetup::setUpModem()
{
    // The outcome of this first command is not looked at; the channel command alone decides.
    send(AppendSum100("\002V4"));
    if (!send(AppendSum100(formatCommand("\002V3%02d", profile().radio.Channel))).answered)
        return false;
    pause(3s);
    return true;
}

/// The radio answers "OK" without the instrument's ETX.
bool TsRadioSetup::selectChannel()
{
    constexpr int kTimeoutSec = 3;
    constexpr int kLastChannel = 15;
    const int number = profile().radio.Channel;
    CGPSSerial& port = channel().port(LinkIndex::Primary);
    // An "OK" does not end in the model's usual terminator, so "K" ends the reply for this one
    // exchange. The usual terminators must be put back whether or not an answer came.
    port.SetTerminators("K");
    // The channel is one hexadecimal digit: 10 gives "SLC0A". A number outside 0 to 15 sends a
    // blank in its place.
    const TsReply reply = channel().send(
        {number >= 0 && number <= kLastChannel ? formatCommand("SLC0%X", number) : "SLC0 ", kTimeoutSec});
    port.SetTerminators(row().entry().wire.terminators);
    return reply.answered;
}
