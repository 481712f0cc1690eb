/*
 * Drives the receiver with text commands that nearly all pass through send(), which ends each one
 * with LF CR and hands it to the base's SendCommand. Open comes first, because it sets how the
 * port cuts replies into lines. Queries that return data clear a member, send a print command and
 * then read what the reply left there; m_filesMutex guards the recording file's name and the
 * reference position. Configure replays the remembered constellation mask and leaves periodic
 * output stopped until StartOutput turns it on.
 */
#include "gnss/drivers/javad/G2Javad.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/javad/texts.h"
#include "gnss/nmea/NmeaSentence.h"

#include <cmath>

namespace {

constexpr char kLineEnd[] = "\n\r"; // the receiver takes LF CR

constexpr int kCapabilities = 127;
constexpr int kLinkCapabilities = 111;

constexpr int kSecondsDecimals = 5;
// Two digits, the point and five decimals: 5 s is written as 05.00000.
constexpr int kSecondsWidth = 8;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;

int countOf(CommandResult result)
{
    return result == CommandResult::Pass ? 0 : 1;
}

/// The failures of several commands, sent in the order listed.
int countOf(std::initializer_list<CommandResult> results)
{
    // A braced list is evaluated left to right before the call, so a failed command does not hold
    // back those after it.
    return int(std::ranges::count_if(results, [](CommandResult r) { return r != CommandResult::Pass; }));
}

} // namespace

G2Javad::G2Javad(const G2ReceiverSettings& settings) : G2Base(settings) {}

// Turns unit marks into commas and drops hemisphere letters: "S12d30m45.0s" becomes "12,30,45.0,",
// and 12 + 30/60 + 45/3600 gives -12.5125. Case matters, since a capital S is south and a small s
// ends the seconds.
double G2Javad::ParseDegreesText(QByteArrayView text)
{
    if (text.isEmpty())
        return 0.0;
    const double sign = text.front() == 'S' || text.front() == 'W' ? -1.0 : 1.0;
    QByteArray cleaned;
    for (const char c : text) {
        if (c == 'N' || c == 'S' || c == 'E' || c == 'W')
            continue;
        cleaned += c == 'o' || c == '\'' || c == 'd' || c == 'm' || c == 's' ? ',' : c;
    }
    const auto degrees = G2Base::GetFieldDouble(cleaned, 1);
    const auto minutes = G2Base::GetFieldDouble(cleaned, 2);
    const auto seconds = G2Base::GetFieldDouble(cleaned, 3);
    // Text that lacks one of the three numbers gives 0.0, which callers cannot tell from a true
    // zero.
    if (!degrees || !minutes || !seconds)
        return 0.0;
    return sign * (*degrees + *minutes / kMinutesPerDegree + *seconds / kSecondsPerDegree);
}

QByteArray G2Javad::degreesText(double degrees, char positive, char negative)
{
    // Whole seconds in the sixth decimal, so that rounding never gives 60 s.
    constexpr double kScale = 1e6;
    // Integer arithmetic from here on splits the angle without drift: 12.5125 degrees is 45045 s,
    // which leaves 12 whole degrees, 30 minutes and 45 s. The sign is carried by the letter alone.
    const qint64 micro = std::llround(std::abs(degrees) * kSecondsPerDegree * kScale);
    const qint64 perDegree = qint64(kSecondsPerDegree * kScale);
    const qint64 perMinute = qint64(kMinutesPerDegree * kScale);
    const qint64 whole = micro / perDegree;
    const qint64 minutes = (micro % perDegree) / perMinute;
    const double seconds = double(micro % perMinute) / kScale;
    return (degrees < 0 ? negative : positive) + QByteArray::number(whole) + 'd' +
           QByteArray::number(minutes) + 'm' +
           QByteArray::number(seconds, 'f', kSecondsDecimals).rightJustified(kSecondsWidth, '0') + 's';
}

CommandResult G2Javad::send(QByteArrayView command, int timeoutSeconds, int attempts)
{
    return SendCommand(command.toByteArray() + kLineEnd, timeoutSeconds, attempts);
}

// Connecting and setting up

bool G2Javad::Open()
{
    port().SetMessageMode(FramingMode::PrintableLine);
    port().SetTerminators("\r\n");
    // The result is ignored; whether the port opened is decided by the print command that follows.
    send("QUIT", 0);
    return send("%req%print,/par/rcv:on") == CommandResult::Pass;
}

bool G2Javad::Configure()
{
    // Periodic messages stop first, so that they do not run in between the replies to the settings
    // below.
    StopOutput();
    send("%ack%set,/par/pos/minsnr,30");
    send("%ack%set,/par/pos/datum/cur,W84");
    send("%ack%set,/par/nmea/gp,off");
    send("%req%print,/par/opts:on");
    SetConstellations(m_constellations);
    SetDynamics(true, true);
    SetAntenna();
    SetElevationMask();
    return true;
}

bool G2Javad::SetAntenna(QString*)
{
    const QByteArray height = QByteArray::number(antennaHeight(), 'f', 3);
    const QByteArray toReference = QByteArray::number(settings().antennaHeightToReferencePoint, 'f', 3);
    send("%ack%set,/par/ref/ant/offs,{0,0," + height + '}');
    send("%ack%set,/par/ref/ant/arpoffs,{0,0," + toReference + '}');
    return true;
}

bool G2Javad::SetElevationMask()
{
    // Rounds to whole degrees, halves away from zero: 12.5 is sent as 13.
    const QByteArray mask = QByteArray::number(std::lround(settings().elevationMask));
    send("%ack%set,/par/pos/elm," + mask);
    send("%ack%set,/par/out/elm/cur/log," + mask);
    send("%ack%set,/par/out/elm/cur/term," + mask);
    // A tolerance that asks for no more than a code differential fix keeps the receiver to one.
    const structProfileG2::TolerancesBlock& tolerances = settings().profile.Tolerances;
    // The clamp keeps a stored choice inside the list: -1 picks the first mode, and 7 out of three
    // modes picks the last.
    const structToleranceG2& tolerance =
        tolerances
            .Modes[size_t(std::clamp(tolerances.Selected_Tolerance, 0, int(tolerances.Modes.size()) - 1))];
    send(tolerance.Solution == Solution::Dgps ? "%ack%set,/par/pos/mode/cur,cd"
                                              : "%ack%set,/par/pos/mode/cur,pd");
    return true;
}

bool G2Javad::QueryReceiverInfo()
{
    return countOf({send("%req%print,/par/rcv:on"), send("%req%print,/par/pwr:on")}) == 0;
}

bool G2Javad::QueryBaseInfo()
{
    // With output off nothing is asked and the call counts as done.
    return !m_outputOn || send("%req%print,/par/pos/pd/ref/pos/geo:on") == CommandResult::Pass;
}

bool G2Javad::StartOutput()
{
    // Set before the commands go out and kept even if a group is refused, so the flag tells what
    // was asked for, not what the receiver confirmed.
    m_outputOn = true;
    int failed = 0;
    for (const char* group : {"DL", "AB", "AP", "NP"})
        failed += countOf(send("%ack%em,/cur/term,/msg/jps/" + QByteArray(group) + ":1"));
    return failed == 0;
}

bool G2Javad::StopOutput()
{
    m_outputOn = false;
    return send("%ack%dm,/cur/term") == CommandResult::Pass;
}

bool G2Javad::SwitchOff()
{
    return send("%ack%set,/par/power,off") == CommandResult::Pass;
}

bool G2Javad::Reset()
{
    return send("%ack%set,/par/reset,yes") == CommandResult::Pass;
}

bool G2Javad::ClearWorkMode()
{
    // Both results are taken before they are combined; joining the calls with && would skip the
    // rover command whenever the base one failed.
    const CommandResult base = send("%ack%set,/par/base/mode/,off");
    const CommandResult rover = send("%ack%set,/par/rover/mode/,off");
    return base == CommandResult::Pass && rover == CommandResult::Pass;
}

bool G2Javad::ResetRTKEngine()
{
    const CommandResult filters = send("%ack%set,/par/pos/filt/reset,on");
    const CommandResult differential = send("%ack%set,/par/pos/pd/reset,on");
    return filters == CommandResult::Pass && differential == CommandResult::Pass;
}

bool G2Javad::SetDynamics(bool kinematic, bool apply)
{
    return apply && send(kinematic ? "%ack%set,/par/pos/pd/dyn,1" : "%ack%set,/par/pos/pd/dyn,0") ==
                        CommandResult::Pass;
}

bool G2Javad::SetConstellations(int mask)
{
    // Only the GLONASS bit leads to a command: all twenty channels get the same letter. The whole
    // mask is still remembered, even when the receiver refuses.
    const QByteArray each = mask & Constellation::Glonass ? "y" : "n";
    constexpr int kChannels = 20;
    QByteArrayList channels;
    for (int i = 0; i < kChannels; ++i)
        channels << each;
    m_constellations = mask;
    return send("%ack%set,/par/lock/glo/fcn,{" + channels.join(',') + '}') == CommandResult::Pass;
}

bool G2Javad::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description)
{
    // A name or a note that holds a quote would end the event's text early and add to it.
    const auto event = [&](QByteArrayView key, const QByteArray& value) {
        // A value that fails the check is left out without an error, and the remaining events
        // still go.
        if (IsSafeCommandText(QString::fromUtf8(value), u"\""))
            send("%ack%event,\"" + key.toByteArray() + '=' + value + '"');
    };
    // A start marks the occupation as static; storing and cancelling both return it to dynamic.
    switch (mark) {
    case OccupationMark::Start:
        event("_SIT", name);
        event("_DSC", description);
        if (!settings().antenna.name.isEmpty())
            event("_ANT", settings().antenna.ngsCode().toLatin1());
        event("_ANH", QByteArray::number(antennaHeight(), 'f', 3));
        event("_DYN", "STATIC");
        break;
    case OccupationMark::Stored:
        event("_SAV", name);
        event("_DYN", "DYNAMIC");
        break;
    case OccupationMark::Cancelled:
        event("_CAN", name);
        event("_DYN", "DYNAMIC");
        break;
    }
    return true;
}

bool G2Javad::RequestSatellites()
{
    m_combinedGsa = false;
    return countOf({send("out,/cur/term,/msg/nmea/GSA:0"), send("out,/cur/term,/msg/nmea/GSV:0")}) == 0;
}

bool G2Javad::QueryMemory()
{
    return send("%req%print,/par/dev/blk/a:on") == CommandResult::Pass;
}

std::optional<G2DataPosGeod> G2Javad::QueryBasePosition()
{
    // Cleared first, so that only a reply to this request can set it and an earlier answer does
    // not count.
    m_baseMode = false;
    if (send("%req%print,/par/base/mode:on") != CommandResult::Pass || !m_baseMode)
        return std::nullopt;
    if (send("%req%print,/par/ref/pos/gps/geo:on") != CommandResult::Pass)
        return std::nullopt;
    std::lock_guard lock(m_filesMutex);
    return m_referencePosition;
}

bool G2Javad::StopRawLogging()
{
    return send("%ack%dm,/cur/log") == CommandResult::Pass;
}

int G2Javad::GetCapabilities()
{
    if (!settings().rover)
        return 0;
    // The masks differ in one bit, 127 - 111 = 16, which is left out for radio and internet
    // corrections.
    const int mode = settings().correctionMode;
    return mode == CorrectionLink::Radio || mode == CorrectionLink::Internet ? kLinkCapabilities
                                                                             : kCapabilities;
}

// The receiver's files

bool G2Javad::ListFiles()
{
    StopOutput();
    {
        // The inner scope releases the mutex before any command is sent, so it is not held while
        // the replies arrive.
        std::lock_guard lock(m_filesMutex);
        m_recordingFile.clear();
    }
    const int failed = countOf({send("%req%print,/log:on"), send("%req%print,/cur/log:on")});
    // Runs even after a failed listing, and leaves output on whatever its state was before.
    StartOutput();
    return failed == 0;
}

bool G2Javad::GetLoggingStatus(QString& file)
{
    if (!ListFiles())
        return false;
    std::lock_guard lock(m_filesMutex);
    // Empty with a true result when the listing named no current file.
    file = m_recordingFile;
    return true;
}

bool G2Javad::StartRawLogging(const QByteArray& file, int rate, int)
{
    // The name stays in the log folder: no path of its own.
    const QString name = QString::fromUtf8(file);
    if (name.isEmpty() || !IsSafeCommandText(name, u",;*\"{}%/\\") || name.contains(u"..")) {
        setLastError(CLoadStr(Text::JavadFileNameRefused));
        return false;
    }
    const int milliseconds = RateToMilliseconds(rate);
    if (milliseconds <= 0)
        return false;
    // The file is created before messages are directed to it; if the second command fails, the new
    // file stays on the receiver.
    if (send("%ack%create,/log/" + file) != CommandResult::Pass)
        return false;
    // The period is sent in seconds: 200 ms becomes 0.200000.
    return send("%ack%em,/cur/log,/msg/def:" + QByteArray::number(milliseconds * 0.001, 'f', 6)) ==
           CommandResult::Pass;
}

bool G2Javad::DeleteFiles(const QByteArray& name, int)
{
    // An asterisk removes the log folder's path itself. Other names are sent as given, without the
    // "/log/" that StartRawLogging puts in front, so slashes are accepted here.
    if (name == "*")
        return send("%ack%remove,/log/") == CommandResult::Pass;
    if (name.isEmpty() || !IsSafeCommandText(QString::fromUtf8(name), u",;*\"{}%"))
        return false;
    return send("%ack%remove," + name) == CommandResult::Pass;
}
