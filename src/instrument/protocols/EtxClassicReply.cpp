// The classic ETX family: "006" acknowledges, and data strings, which the program must acknowledge in
// turn, tell their kind by their first character.

#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"

namespace {

constexpr char kAcknowledgement[] = "\006006\003";
constexpr int kTurnTimeoutSec = 30;

/// An instrument with the reflectorless option has to be switched back to the prism with each mode.
void confirmEdmMode(int index, const QByteArray& command, ModelRow& row)
{
    QByteArray before;
    if (row.edmMode(2).command.isStored())
        before = "ZB0040\003";
    else if (row.code() == TsModel::VarnetV30)
        before = command;
    row.editEdmMode(index).command.store(before + command);
}

/// The initialisation probes for options; an acknowledgement means that the instrument has one.
bool readAcknowledgement(ReplyContext& context)
{
    ModelRow& row = context.row;
    const QByteArray& command = context.command;
    if (command.startsWith("TMP")) {
        row[Slot::Turn].availability = Availability::RunTime;
        row.values().turnTimeoutSec = kTurnTimeoutSec;
    } else if (command == "ZB1041\003") {
        row.enableEdmModes(2, 3);
    } else if (command == "Z34093\003" || command == "Z32091\003") {
        confirmEdmMode(command.startsWith("Z34") ? 0 : 1, command, row);
    } else if (command == "ZA1042\003") {
        row[Slot::GuideLightOff].enable();
        row[Slot::GuideLightHigh].enable();
    } else {
        return context.commandStartsWithOneOf({"<060\003", "(040\003", "?063\003", "Z10091\003", "Z12089\003",
                                               "ZB0040\003", "ZA0043\003", "J"});
    }
    return true;
}

/// The zenith angle at `start`, the sign of the circle reading, and the reading; each of `size` digits.
bool readAngles(const QByteArray& reply, qsizetype start, qsizetype size, TsReading& shot)
{
    const qsizetype sign = start + size;
    return reply.size() > sign + size &&
           takeAngles(shot, signedCircle(reply[sign], DecodeFixedAngle(reply.mid(sign + 1, size), 'd')),
                      DecodeFixedAngle(reply.mid(start, size), 'd'));
}

/// A sign and `digits` digits, then the unit.
bool readDistance(const QByteArray& reply, qsizetype digits, ReplyContext& context)
{
    const qsizetype unit = digits + 2;
    const double perDigit = reply.startsWith('?') ? 0.001 : 0.0001;
    if (byteAt(reply, unit) != 'm' && byteAt(reply, unit) != 'f')
        return false;
    const auto distance =
        scaled(GetNumAt(reply, 1, unit - 1), perDigit * (reply[unit] == 'f' ? kReplyMetresPerFoot : 1));
    TsReading& shot = context.state.shot;
    if (!distance || (context.row[Slot::FullMeasure].isPresent() && !readAngles(reply, 11, 7, shot)))
        return false;
    shot.distance = *distance;
    return true;
}

bool readDataString(const QByteArray& reply, ReplyContext& context)
{
    switch (byteAt(reply, 0)) {
    case '<': return readAngles(reply, 1, 7, context.state.shot);
    case '\'': return readAngles(reply, 1, 8, context.state.shot);
    case '?': return readDistance(reply, 8, context);
    case '(': return readDistance(reply, 9, context);
    default: return false;
    }
}

} // namespace

bool ParseEtxClassicReply(const QByteArray& reply, ReplyContext& context)
{
    if (reply == "006")
        return readAcknowledgement(context);

    const bool measured = context.command == "C067\003" && readDataString(reply, context) && context.finish();
    const bool turned = context.command.startsWith("TFA") && reply.startsWith("TMS");
    const bool unasked = context.command.isEmpty() && (reply.startsWith('?') || reply.startsWith('<'));
    if (measured || turned || unasked)
        context.writeBack(kAcknowledgement);
    return measured || turned;
}
