// Measurements come as labels, values and unit words between bars; "?K" queries are answered with "!K".

#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"
#include "platform/base/NumberText.h"

namespace {

// Bars become blanks, so that each value is simply the word after its label. The unit words count
// for the whole line, wherever they stand in it.
bool readMeasurement(const QByteArray& reply, ReplyContext& context)
{
    // The indexes found in `words` serve as field numbers in `fields`, so both have to come from
    // this one line with single blanks.
    const QByteArray line = QByteArray(reply).replace('|', ' ').simplified();
    const QList<QByteArray> words = line.split(' ');
    const ReplyFields fields(line, ' ');
    const auto after = [&words](const char* label) {
        // Without the contains() test a missing label would give -1 + 1 = 0, which is the first
        // word of the line.
        return words.contains(label) ? words.indexOf(label) + 1 : -1;
    };
    const auto angle = [&](const char* label) {
        if (words.contains("deg"))
            return fields.number(after(label));
        if (words.contains("grd") || words.contains("mil"))
            return scaled(fields.number(after(label)),
                          words.contains("grd") ? kDegreesPerGon : kDegreesPerMil);
        // With no unit word in the line the angle is read as a packed one.
        return fields.packedAngle(after(label));
    };
    // A line that names no unit of length is taken to be in the unit of the project; "m" wins over
    // "ft".
    double lengthUnit = context.metresPerProjectUnit;
    if (words.contains("m") || words.contains("ft"))
        lengthUnit = words.contains("m") ? 1 : kReplyMetresPerFoot;

    TsReading& shot = context.state.shot;
    takeIfRead(shot.hz, angle("Hz"));
    takeIfRead(shot.zenith, angle("V1"));
    takeIfRead(shot.distance, scaled(fields.number(after("SD")), lengthUnit));
    // A command that starts with FMS needs the distance too, the other one is content with the
    // angles.
    if (context.command.startsWith("FMS") ? !shot.isComplete() : !shot.hasAngles())
        return false;
    context.publishShot();
    return context.finish();
}

} // namespace

bool ParseEltaReply(const QByteArray& reply, ReplyContext& context)
{
    if (context.commandStartsWithOneOf({"FMS", "FMW"}))
        return readMeasurement(reply, context);

    // Field 0 is the echoed query, so the value follows the first bar.
    const QString value = ReplyFields(reply, '|').text(1).trimmed();
    if (context.command.startsWith("?K00a") && reply.startsWith("!K00a"))
        context.state.infoLine(InfoLine::Serial) =
            CLoadStr(Text::InfoSerialNumber).arg(leadingDouble(value), 0, 'f', 0);
    else if (context.command.startsWith("?K00A") && reply.startsWith("!K00A"))
        context.state.infoLine(InfoLine::Firmware) = CLoadStr(Text::InfoSoftware).arg(value);
    else
        return context.commandStartsWithOneOf({"!KHz", "!KA "}) && reply.startsWith('Q');
    return true;
}
