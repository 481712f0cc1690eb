// Lasers, handheld distance meters, angle encoders and the simplest total stations.

#include "instrument/link/Ascii.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

#include <algorithm>

namespace {

// Reads the replies of simple devices into the shot or the handheld reading. Each public function
// serves one reply format: it checks the start of the reply or the command, picks fields by
// position and converts them by their unit letter or digit. Handheld values pass through
// reportDistance and reportDirection, which also set the effect flags that announce a new value.
// For some devices the return value therefore does not tell whether a measurement was taken.
constexpr char kShotSentence[] = "$PLTIT,HV,";
constexpr char kDistoConfirmation[] = "cfm\r\n";
constexpr double kMetresPerInch = kReplyMetresPerFoot / 12;

// The fields of a laser's shot sentence; each is followed by its unit letter.
constexpr int kHorizontalField = 2;
// In "$PLTIT,HV,12.5,M,45.0,D,3.0,D,12.6,M" the name and type are fields 0 and 1, so values stand
// at even positions from 2 and their units right after them.
constexpr int kAzimuthField = 4;
constexpr int kInclinationField = 6;
constexpr int kSlopeField = 8;

/// The distance meter's direction keys, clockwise from straight ahead in steps of 45 degrees.
constexpr int kDirectionCodes[] = {2, 8, 6, 15, 1, 10, 3, 4};

// The distance comes in thousandths of a unit: 12345 is 12.345 m when metresPerUnit is 1. A reply
// is taken only if no command is pending or the pending one starts with Dc1; this is tested first,
// so other replies leave the shot alone.
bool readDistanceAndAngles(const QByteArray& reply, double metresPerUnit, ReplyContext& context)
{
    const ReplyFields fields(reply, ' ');
    const bool asked = context.command.isEmpty() || context.command.startsWith(Ascii::Dc1);
    if (!asked || !takeReading(context.state.shot, fields.pointlessAngle(2), fields.pointlessAngle(1),
                               scaled(fields.number(0), metresPerUnit / 1000)))
        return false;
    context.publishShot();
    return context.finish();
}

// Converts metres to the project unit: with 0.3048 m per unit, 3.048 m is stored as 10. The flag
// is set either way, so a failed reading announces nothing.
bool reportDistance(std::optional<double> metres, ReplyContext& context)
{
    const bool read =
        takeIfRead(context.state.handheld.distance, scaled(metres, 1 / context.metresPerProjectUnit));
    context.effects.handheldDistance = read;
    return read;
}

// Takes degrees and, like reportDistance, clears its flag when there is no value.
bool reportDirection(std::optional<double> degrees, ReplyContext& context)
{
    context.effects.handheldDirection = takeIfRead(context.state.handheld.direction, degrees);
    return degrees.has_value();
}

/// In metres.
std::optional<double> distoDistance(const QByteArray& word)
{
    // The eight data digits must be readable before the unit at position 5 is looked at.
    const auto number = GetNumAt(word, 7, 14);
    if (!number)
        return std::nullopt;
    const auto part = [&word](int from, int to) { return GetNumAt(word, from, to).value_or(0); };
    switch (word[5]) {
    case '0':
    case '4': return *number * 0.001;
    case '1': return *number * 0.01 * kReplyMetresPerFoot;
    case '2': return *number * 0.1 * kMetresPerInch;
    // The last two digits count thirty-seconds of an inch, and the six before them whole inches.
    case '3': return (part(7, 12) + part(13, 14) / 32) * kMetresPerInch;
    case '5': return *number * 0.01;
    case '6': return *number * 0.0001;
    case '7': return *number * 0.0001 * kReplyMetresPerFoot;
    case '8': return *number * 0.00001;
    // Four digits of feet, two of inches and two of thirty-seconds: 00050616 stands for 5 ft 6
    // 16/32 in.
    case '9': return (part(7, 10) * 12 + part(11, 12) + part(13, 14) / 32) * kMetresPerInch;
    default: return std::nullopt;
    }
}

bool readDistoDirection(const QByteArray& word, ReplyContext& context)
{
    // An unreadable code becomes 0, which is not in the table and so is refused.
    const auto* code = std::ranges::find(kDirectionCodes, GetNumAt(word, 7, 14).value_or(0));
    if (code == std::end(kDirectionCodes))
        return false;
    // The place in the table gives the direction: code 6 is at place 2, hence orientation index 3
    // and 90 degrees.
    const int step = static_cast<int>(code - kDirectionCodes);
    context.state.handheld.orientationIndex = step + 1;
    return reportDirection(step * 45.0, context);
}

/// The check sum after '*' becomes one more field.
ReplyFields sentenceFields(const QByteArray& sentence)
{
    // Works on a copy. Without the replacement, the last unit letter and the check sum would share
    // a field.
    return ReplyFields(QByteArray(sentence).replace('*', ','));
}

/// In metres.
std::optional<double> laserLength(const ReplyFields& fields, int index)
{
    // A missing or unknown letter gives none, so a length is never taken in a guessed unit.
    switch (fields.letter(index + 1)) {
    case 'M': return fields.number(index);
    case 'F': return scaled(fields.number(index), kReplyMetresPerFoot);
    case 'Y': return scaled(fields.number(index), 3 * kReplyMetresPerFoot);
    default: return std::nullopt;
    }
}

std::optional<double> laserAngle(const ReplyFields& fields, int index)
{
    return fields.letter(index + 1) == 'D' ? fields.number(index) : std::nullopt;
}

// Handheld direction, shot and live display get the same angle; without one, all three keep their
// values.
bool takeEncoderAngle(std::optional<double> angle, InstrumentState& state)
{
    if (angle)
        state.handheld.direction = state.shot.hz = state.pushed.hz = *angle;
    return angle.has_value();
}

/// Only a sentence with a slope distance is a shot.
bool readEncoderShot(const ReplyFields& fields, ReplyContext& context)
{
    InstrumentState& state = context.state;
    context.effects.handheldDirection = takeEncoderAngle(laserAngle(fields, kAzimuthField), state);
    // The laser measures up from the horizon, the zenith angle down from above: an inclination of
    // 3 degrees is a zenith angle of 87.
    if (const auto inclination = laserAngle(fields, kInclinationField))
        state.shot.zenith = state.pushed.zenith = kRightAngle - *inclination;
    reportDistance(laserLength(fields, kHorizontalField), context);
    // The angles and the horizontal distance are already stored at this point, so they are kept
    // even when the sentence is not accepted as a shot.
    if (!takeIfRead(state.shot.distance, laserLength(fields, kSlopeField)))
        return false;
    context.publishMeasurement();
    return true;
}

bool readEncoderSentence(const QByteArray& reply, ReplyContext& context)
{
    InstrumentState& state = context.state;
    const ReplyFields fields = sentenceFields(reply);
    const auto show = [&](InfoLine line, TextId text, int index) {
        state.infoLine(line) = CLoadStr(text).arg(fields.text(index));
    };
    if (reply.startsWith(kShotSentence))
        return readEncoderShot(fields, context);
    // This reply carries no angle; the encoder's direction is set to zero.
    if (reply.startsWith("#OK"))
        return takeEncoderAngle(0.0, state);
    if (reply.startsWith("#ANG"))
        return takeEncoderAngle(fields.number(1), state);
    if (reply.startsWith("#ID")) {
        // Only the answer to the connect command names the device; the information lines are
        // refreshed by any "#ID" reply.
        if (context.command == context.row[Slot::Connect].text)
            state.handheld.deviceName = fields.text(1);
        show(InfoLine::Extra1, Text::InfoEncoderFirmware, 2);
        show(InfoLine::Extra3, Text::InfoEncoderDate, 3);
    } else if (reply.startsWith("$ID")) {
        show(InfoLine::Name, Text::InfoLaserModel, 1);
        show(InfoLine::Firmware, Text::InfoLaserFirmware, 2);
        show(InfoLine::Extra2, Text::InfoLaserDate, 3);
    } else if (reply.startsWith("$SN")) {
        show(InfoLine::Serial, Text::InfoLaserSerial, 1);
    } else {
        return false;
    }
    return true;
}

} // namespace

// The device sends its distance in the project unit, hence the factor.
bool ParseDistanceAnglesReply(const QByteArray& reply, ReplyContext& context)
{
    return readDistanceAndAngles(reply, context.metresPerProjectUnit, context);
}

bool ParseDistanceAnglesReplyMetres(const QByteArray& reply, ReplyContext& context)
{
    return readDistanceAndAngles(reply, 1, context);
}

// Only the answer that identifies the meter returns true. A value returns false even when it was
// taken: it is found in the handheld reading and its effect flag.
bool ParseDistoReply(const QByteArray& reply, ReplyContext& context)
{
    if (reply.startsWith('?')) {
        context.state.handheld.deviceName = QStringLiteral("Disto");
        return true;
    }
    const bool taken = reply.startsWith("31") ? reportDistance(distoDistance(reply), context)
                                              : reply.startsWith("50") && readDistoDirection(reply, context);
    // Unconfirmed, the meter tells its user that the value went nowhere.
    if (taken && context.hasHandheldListener)
        context.writeBack(kDistoConfirmation);
    return false;
}

bool ParseImpulseReply(const QByteArray& reply, ReplyContext& context)
{
    if (!reply.startsWith(kShotSentence))
        return false;
    // As the answer to this request the sentence only proves that the device is there; its values
    // are not reported.
    if (context.command.startsWith("$PLTIT,RQ,HV")) {
        context.state.handheld.deviceName = QStringLiteral("Impulse");
        return true;
    }
    const ReplyFields fields = sentenceFields(reply);
    const double unit = fields.letter(kHorizontalField + 1) == 'F' ? kReplyMetresPerFoot : 1;
    // The result is dropped on purpose: the distance is announced by its effect flag, and the
    // function returns false.
    reportDistance(scaled(fields.number(kHorizontalField), unit), context);
    return false;
}

bool ParseTruPulseReply(const QByteArray& reply, ReplyContext& context)
{
    const ReplyFields fields = sentenceFields(reply);
    if (reply.startsWith("$ID") && context.command == context.row[Slot::Connect].text) {
        context.state.handheld.deviceName = fields.text(2);
        return true;
    }
    if (!reply.startsWith(kShotSentence))
        return false;
    // Reported before the distance is looked at, so one sentence can deliver both. If the distance
    // field holds a number, the distance alone decides the result; an unknown length unit then
    // gives false even with a good direction.
    const bool direction = reportDirection(laserAngle(fields, kAzimuthField), context);
    return fields.number(kHorizontalField) ? reportDistance(laserLength(fields, kHorizontalField), context)
                                           : direction;
}

bool ParseTruAngleReply(const QByteArray& reply, ReplyContext& context)
{
    // The exchange is finished only by an accepted sentence; a shot without a slope distance
    // leaves it open.
    return readEncoderSentence(reply, context) && context.finish();
}
