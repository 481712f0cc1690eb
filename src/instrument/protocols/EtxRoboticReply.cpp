// The robotic ETX family: "006" acknowledges, "021" refuses, and data come as fixed-width strings that
// begin with 'Q'. The radio on the pole holds a dialogue of its own in frames that begin with STX.

#include "instrument/link/Ascii.h"
#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

namespace {

// The requests are compared with the whole command, so their digits and the ETX have to match
// exactly what was sent.
constexpr char kTrackingRequest[] = "C12064\003";
constexpr char kAngleRequest[] = "C31065\003";
constexpr char kTiltRequest[] = "C32066\003";
constexpr char kLockRequest[] = "C56064\003";
/// Stands as the command while the driver waits for what the remote-control unit relays.
constexpr char kAwaitingAngles[] = "Angle\003";
constexpr char kRadioOn[] = "\002I0172\003";
constexpr char kRadioOff[] = "\002I0071\003";
constexpr char kRadioAcknowledgement[] = "\002\00608\003";

// The length of a data string tells its kind. It is checked before a string is read, which is why
// the readers below can index fixed positions, such as reply[33] in a tracking string of 38 bytes.
enum StringLength {
    BatteryString = 5,
    SearchString = 7,
    LockString = 8,
    AngleString = 32,
    TrackingString = 38,
    TiltString = 39,
    DistanceString = 66
};

/// The instrument goes on reporting the last search for this long after a new one starts.
constexpr qint64 kSearchSettlingMs = 2000;
constexpr qint64 kShortestRadioSearchMs = 1000;
constexpr qint64 kLongestRadioSearchMs = 3000;

bool isRelayed(const ReplyContext& context)
{
    return context.profile.radio.GetConnection() == RadioKind::RemoteControl;
}

/// The remote-control unit relays the strings without being asked.
bool expects(const ReplyContext& context, QByteArrayView request)
{
    // With the remote-control unit a string is welcome while no command is under way or while the
    // angles are awaited; otherwise it has to answer its own request.
    return isRelayed(context) ? context.commandIsOneOf({"", kAwaitingAngles}) : context.command == request;
}

/// Eight digits, of which a tilt sends the last five.
std::optional<double> angleOf(const QByteArray& digits, char unit)
{
    // The zeros in front bring a tilt to the width that DecodeFixedAngle() accepts: "00123"
    // becomes "00000123", which is 0 degrees, 0 minutes and 12.3 seconds. In mils the last four
    // digits are decimals, so "12345678" is 1234.5678 mil.
    const QByteArray full = digits.rightJustified(8, '0');
    return unit == 'm' ? scaled(fieldNumber(full), kDegreesPerMil / 10000) : DecodeFixedAngle(full, unit);
}

/// The zenith angle at `start`, then the signed circle reading.
bool takeAnglesAt(const QByteArray& reply, qsizetype start, char unit, TsReading& reading)
{
    // Anything but a minus counts as a plus here, because signedCircle() gives no value for other
    // signs.
    const char sign = reply[start + 8] == '-' ? '-' : '+';
    return takeAngles(reading, signedCircle(sign, angleOf(reply.mid(start + 9, 8), unit)),
                      angleOf(reply.mid(start, 8), unit));
}

std::optional<double> distanceOf(const QByteArray& reply)
{
    // The number counts tenths of a millimetre, or ten-thousandths of a foot when byte 11 is 'f':
    // 123456 is 12.3456 m or 12.3456 ft.
    return scaled(GetNumAt(reply, 1, 10), reply[11] == 'f' ? kReplyMetresPerFoot / 10000 : 0.0001);
}

// '0' and '3' mean no tracking, '1' locked and '2' predicting; other digits leave the state as it
// was.
void readLockDigit(char digit, InstrumentState& state)
{
    if (digit == '0' || digit == '3')
        state.setTracking(TrackingState::Off);
    else if (digit == '1' || digit == '2')
        state.setTracking(digit == '1' ? TrackingState::Locked : TrackingState::Predicting);
}

// Sets the status but returns false whatever finish() gives, so the string does not count as the
// answer.
bool rejectAngles(ReplyContext& context)
{
    context.finish(TsStatus::NoAngles);
    return false;
}

// Copies relayed angles into the shot and ends the wait, provided that the driver stands at the
// pseudo-command; for other commands it returns false and leaves the shot alone.
bool answerAwaitedAngles(const TsReading& reading, ReplyContext& context)
{
    return context.command == kAwaitingAngles && takeAngles(context.state.shot, reading.hz, reading.zenith) &&
           context.finish();
}

bool readTrackingString(const QByteArray& reply, ReplyContext& context)
{
    InstrumentState& state = context.state;
    // In this string '6' also stands for predicting, so it is mapped to '2' before the common
    // decoding.
    readLockDigit(reply[33] == '6' ? '2' : reply[33], state);
    TsReading reading{.distance = distanceOf(reply).value_or(kUndefined)};
    takeAnglesAt(reply, 12, reply[29], reading);
    const bool hasDistance = defined(reading.distance);
    // In continuous mode a string without a distance is passed over, while a basic measurement
    // takes its angles as well. `newData` is raised by a distance alone and is not lowered here.
    if ((state.continuous && hasDistance) || state.basicMeasure) {
        state.pushed = reading;
        state.newData = state.newData || hasDistance;
    }
    // The last good distance must not pass for a new one.
    if (!hasDistance)
        state.pushed.distance = kUndefined;
    // The tracking request accepts the string without finish(); awaited angles go through
    // finish().
    return context.command == kTrackingRequest || answerAwaitedAngles(reading, context);
}

bool readAngleString(const QByteArray& reply, ReplyContext& context)
{
    InstrumentState& state = context.state;
    TsReading reading;
    if (!takeAnglesAt(reply, 1, reply[24], reading))
        return rejectAngles(context);
    readLockDigit(reply[26], state);
    // Only the angles are replaced, the pushed distance stays what the last tracking string made
    // it.
    if (state.continuous || state.basicMeasure)
        takeAngles(state.pushed, reading.hz, reading.zenith);
    context.finish();
    return context.command == kAngleRequest || answerAwaitedAngles(reading, context);
}

bool readTiltString(const QByteArray& reply, ReplyContext& context)
{
    InstrumentState& state = context.state;
    const char unit = reply[30];
    if (!takeAnglesAt(reply, 1, unit, state.shot))
        return rejectAngles(context);
    // Each tilt is a sign and five digits, at 18 and at 24, and both share the unit at 30 with the
    // angles. An unreadable tilt becomes undefined without spoiling the angles.
    const auto tiltAt = [&](qsizetype sign) {
        return scaled(angleOf(reply.mid(sign + 1, 5), unit), reply[sign] == '-' ? -1 : 1)
            .value_or(kUndefined);
    };
    state.tilt.first = tiltAt(18);
    state.tilt.second = tiltAt(24);
    // Out of range changes the status, but the angles and tilts read so far are kept.
    state.tilt.outOfRange = reply[31] == '?';
    context.finish(state.tilt.outOfRange ? TsStatus::TiltOutOfRange : TsStatus::Ok);
    return context.command == kTiltRequest;
}

/// A string without a distance does not end the wait: the request is repeated every second.
bool readDistanceString(const QByteArray& reply, ReplyContext& context)
{
    const bool measured = takeIfRead(context.state.shot.distance, distanceOf(reply));
    context.finish(measured ? TsStatus::Ok : TsStatus::NoDistance);
    return measured;
}

// '1' means found and '2' to '9' still searching. What remains, such as '0' or ';', is a failure
// while a search runs and otherwise tells the idle state. ';' comes after '9' in ASCII, so the
// range test does not catch it.
bool readSearchString(char digit, ReplyContext& context)
{
    // Until more than two seconds have passed, a result may belong to the search before, so false
    // keeps the driver asking.
    const bool settled = context.nowMs - context.state.searchStartedMs > kSearchSettlingMs;
    if (digit == '1')
        return settled && context.finish();
    if (digit > '1' && digit <= '9')
        return false;
    if (context.state.searchRunning)
        return settled && context.finish(TsStatus::SearchFailed);
    return context.finish(digit == ';' ? TsStatus::SearchFailed : TsStatus::Ok);
}

// The digit counts quarters used up: '0' gives 100 %, '1' 75 %, '2' 50 % and '3' 25 %.
bool readBatteryString(char digit, InstrumentState& state)
{
    if (digit < '0' || digit > '3')
        return false;
    state.infoLine(InfoLine::Battery) = CLoadStr(Text::InfoBatteryCapacity).arg(('4' - digit) * 25);
    return true;
}

// An acknowledged probe unlocks the commands of that option. Those branches then fall through to
// the common list, whose "ZB" and "ZH0" cover them, so the probe itself also counts as answered.
bool readAcknowledgement(ReplyContext& context)
{
    ModelRow& row = context.row;
    // Over the remote-control unit the acknowledgement is accepted, but enables no further EDM
    // modes.
    if (context.command.startsWith("ZBA1") && !isRelayed(context)) {
        row.storeEdmCommands({"ZBA0105\003ZB23025\003", "ZBA0105\003ZB24030\003", "ZBA0105\003ZB21027\003",
                              "ZBA0105\003ZB22024\003"});
        row.enableEdmModes(5, 6);
    } else if (context.command.startsWith("ZBA2") && !isRelayed(context)) {
        row.enableEdmModes(7, 8);
    } else if (context.command.startsWith("ZH0")) {
        row[Slot::LaserPointerOff].store(AppendXor("ZH00"));
        row[Slot::LaserPointerOn].store(AppendXor("ZH01"));
    }
    // Requests for data are acknowledged too, but are answered by the data.
    return !context.command.startsWith("F103") &&
           context.commandStartsWithOneOf(
               {"ZB", "ZH0", "ZD", "ZP", "ZC4", "T1C", "T10", "T1a", "T3", "T40", "N", "F"});
}

bool readRefusal(ReplyContext& context)
{
    // A refusal does not disturb the wait for relayed angles; for commands other than the lock
    // request it ends in an error.
    if (context.command != kLockRequest)
        return context.command != kAwaitingAngles && context.finish(TsStatus::Error);
    // The instrument cannot report the radio's state, so a search cannot poll it.
    if (context.profile.search.Mode == SearchMode::RadioPolled)
        context.profile.search.Mode = SearchMode::RadioOnce;
    return true;
}

void readRadioVersion(QByteArray reply, InstrumentState& state)
{
    // Without its ETX the line ends in the two digits of its check sum.
    if (reply.endsWith(Ascii::Etx))
        reply.chop(1);
    else if (reply.size() >= 2)
        reply[reply.size() - 2] = '/';
    // The check digits must not end up in the version: "Y/AB/1.0547" becomes "Y/AB/1.05/7", so
    // that fields 1 and 2 are "AB" and "1.05".
    const ReplyFields fields(reply, '/');
    state.infoLine(InfoLine::Firmware) = CLoadStr(Text::InfoRadioModel).arg(fields.text(1));
    state.infoLine(InfoLine::Version) = CLoadStr(Text::InfoRadioVersion).arg(fields.text(1), fields.text(2));
}

// Tells replies apart by the command under way, by fixed texts and then by the first byte. It
// remembers the state of the radio and the time of its last poll from one reply to the next, so
// one parser has to serve the whole dialogue.
class EtxRoboticParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        if (context.commandStartsWithOneOf({"@REG", "@RST"}))
            return reply.startsWith("P0");
        if (reply == "006")
            return readAcknowledgement(context);
        if (reply == "021")
            return readRefusal(context);
        if (reply == "OK")
            return context.command.startsWith("SLC0");
        // This has to come before the strings with 'Q': "QR00003" is seven bytes long, like a
        // search string, and would be refused there because the command is another.
        if (reply.startsWith("QR") && context.command == "ZRC000000075\003")
            return context.finish(reply == "QR00003" ? TsStatus::Ok : TsStatus::SearchFailed);
        return reply.startsWith('Q') ? readDataString(reply, context) : readRadioReply(reply, context);
    }

private:
    bool readDataString(const QByteArray& reply, ReplyContext& context)
    {
        switch (reply.size()) {
        case TrackingString: return expects(context, kTrackingRequest) && readTrackingString(reply, context);
        case AngleString: return expects(context, kAngleRequest) && readAngleString(reply, context);
        case TiltString: return expects(context, kTiltRequest) && readTiltString(reply, context);
        case DistanceString:
            return context.commandIsOneOf({"C10066\003", "F103116\003"}) &&
                   readDistanceString(reply, context);
        case SearchString: return context.command == "C50070\003" && readSearchString(reply[1], context);
        case BatteryString:
            return context.command == "C51071\003" && readBatteryString(reply[1], context.state);
        case LockString: return context.command == kLockRequest && readLockString(reply, context);
        default: return false;
        }
    }

    bool readLockString(const QByteArray& reply, ReplyContext& context)
    {
        // '0' and '3' are left out on purpose of the state: while the lock is being sought they do
        // not switch tracking off.
        if (reply[2] == '1' || reply[2] == '2')
            readLockDigit(reply[2], context.state);
        if (reply[2] == '1')
            return context.finish();
        // The radio follows the instrument: '1' switches it on if it was off, '2' off if it was
        // on. Flipping the flag at once keeps the next identical string from sending the command
        // again. The false result leaves the lock request open.
        if (reply[1] == (m_radioOn ? '2' : '1')) {
            m_radioOn = !m_radioOn;
            context.effects.writes.push_back({LinkIndex::Secondary, m_radioOn ? kRadioOn : kRadioOff});
        }
        return false;
    }

    bool readRadioReply(const QByteArray& framed, ReplyContext& context)
    {
        // Acknowledgements are compared with their frame still on, before the STX is taken off for
        // the other replies.
        if (framed == "06" || framed == "08" || framed == kRadioAcknowledgement)
            return context.commandStartsWithOneOf(
                {"\002Kt93\003", "\002Kn87\003", kRadioOff, kRadioOn, "\002V3"});

        const QByteArray reply = framed.mid(framed.startsWith(Ascii::Stx) ? 1 : 0);
        // A match also sends the acknowledgement to the radio, so testing a pair is not free of
        // effects; the command and the start of the reply must both fit.
        const auto answers = [&](QByteArrayView command, QByteArrayView start) {
            const bool matches = context.command == command && reply.startsWith(start);
            if (matches)
                context.writeBack(kRadioAcknowledgement);
            return matches;
        };
        if (answers("\002O81\003", "O"))
            return readRadioPoll(byteAt(reply, 2), context);
        // "I2" brings the remembered state in line with the radio's own. The value after 'T' is
        // three hexadecimal digits of which 3FC, or 1020, makes 100 %.
        if (answers("\002Y91\003", "Y"))
            readRadioVersion(reply, context.state);
        else if (answers("\002I1072\003", "I2"))
            m_radioOn = byteAt(reply, 2) != '0';
        else if (answers("\002T86\003", "T"))
            context.state.infoLine(InfoLine::Firmware) =
                QString::asprintf("%.0f%%", reply.mid(1, 3).toInt(nullptr, 16) / 10.2);
        else
            return answers("\002V440\003", "V5");
        return true;
    }

    bool readRadioPoll(char digit, ReplyContext& context)
    {
        if (digit == '2')
            return context.finish();
        if (!m_radioPolledMs)
            m_radioPolledMs = context.nowMs;
        // This is the time since the last poll that left the search open, not since its start. A
        // '0' after 1500 ms lets the search go on, after 3500 ms it ends it as failed.
        const qint64 elapsed = context.nowMs - *m_radioPolledMs;
        if (digit == '0' && (elapsed < kShortestRadioSearchMs || elapsed > kLongestRadioSearchMs))
            return context.finish(TsStatus::SearchFailed);
        m_radioPolledMs = context.nowMs;
        return false;
    }

    // Changed by the lock strings, which also send the matching command, and by the radio's "I2"
    // reply.
    bool m_radioOn = false;
    // Empty until a poll brings something other than '2'.
    std::optional<qint64> m_radioPolledMs;
};

} // namespace

std::unique_ptr<ReplyParser> makeEtxRoboticParser()
{
    return std::make_unique<EtxRoboticParser>();
}
