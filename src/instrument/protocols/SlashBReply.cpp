// The family that is set up with "/B" and measures with "Ea" and "Ee".

#include "instrument/link/Ascii.h"
#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

namespace {

constexpr int kDualAxisCompensator = 2;

/// Values are set apart by commas, by runs of blanks or by both.
QByteArray withCommas(const QByteArray& reply)
{
    QByteArray line = firstLine(reply);
    // Each pass replaces pairs without overlap, so four blanks become two and then one. The loop
    // is needed because a single pass would leave longer runs unfinished.
    while (line.contains("  "))
        line.replace("  ", " ");
    // Runs are single blanks by now, so dropping the blank on either side of a comma turns "Ea, 12
    // ,5" into "Ea,12,5". Otherwise the last step would make those blanks into commas and shift
    // every later field index.
    line.replace(", ", ",").replace(" ,", ",");
    // A blank at the end would become a comma and add an empty field, and the "Ee" reply is
    // accepted only with exactly 9 fields.
    if (line.endsWith(' '))
        line.chop(1);
    return line.replace(' ', ',');
}

/// The continuous output leaves the point out.
std::optional<double> continuousAngle(const ReplyFields& fields, int index, InstrumentAngleUnit unit)
{
    switch (unit) {
    case InstrumentAngleUnit::Dms: return fields.pointlessAngle(index);
    // The raw number counts ten-thousandths of the unit: 1000000 is 100 gon, which gives 90
    // degrees.
    case InstrumentAngleUnit::Gon: return scaled(fields.number(index), kDegreesPerGon / 10000);
    case InstrumentAngleUnit::Mil: return scaled(fields.number(index), kDegreesPerMil / 10000);
    // Degrees come in thousandths, so 90000 gives 90.
    case InstrumentAngleUnit::Degrees: return scaled(fields.number(index), 0.001);
    }
    // The unit is cast from a number in the "B" reply and may match no case; the value is then
    // taken unscaled.
    return fields.number(index);
}

bool readContinuousAngles(const ReplyFields& fields, ReplyContext& context)
{
    const InstrumentAngleUnit unit = context.state.angleUnit;
    // The fields are handed over in reverse order, 2 before 1. If either cannot be used, nothing
    // is published and the command is not finished.
    if (!takeAngles(context.state.shot, continuousAngle(fields, 2, unit), continuousAngle(fields, 1, unit)))
        return false;
    context.publishMeasurement();
    return context.finish();
}

// Field 1 carries two digits, the length unit and then the angle unit: "13" means survey feet and
// decimal degrees. The distance is taken first, so a reply without one ends as NoDistance before
// the angles are looked at, while a reply with bad angles still keeps its distance.
TsStatus decodeMeasurement(const ReplyFields& fields, TsReading& shot)
{
    constexpr double kLengthUnits[] = {1, kReplyMetresPerSurveyFoot, kReplyMetresPerFoot};
    // Indexed by the second digit. The 0 in front is never used as a factor, because unit 0 is
    // read as a packed angle instead.
    constexpr double kAngleUnits[] = {0, kDegreesPerGon, kDegreesPerMil, 1};
    const int lengthUnit = byteAt(fields.bytes(1), 0) - '0';
    const int angleUnit = byteAt(fields.bytes(1), 1) - '0';
    // Both indexes must be checked before the tables are used, since any character may stand in
    // the field.
    if (lengthUnit < 0 || lengthUnit >= std::ssize(kLengthUnits) || angleUnit < 0 ||
        angleUnit >= std::ssize(kAngleUnits))
        return TsStatus::Error;
    if (!takeIfRead(shot.distance, scaled(fields.number(5), kLengthUnits[lengthUnit])))
        return TsStatus::NoDistance;
    const auto angle = [&](int index) {
        return angleUnit == 0 ? fields.packedAngle(index)
                              : scaled(fields.number(index), kAngleUnits[angleUnit]);
    };
    return takeAngles(shot, angle(7), angle(6)) ? TsStatus::Ok : TsStatus::TiltOutOfRange;
}

void readMeasurement(const ReplyFields& fields, ReplyContext& context)
{
    // The old shot is cleared first, so a reply that fails halfway cannot be published with values
    // of the shot before it. Publishing happens for failed decodes too.
    context.state.shot = {};
    context.finish(decodeMeasurement(fields, context.state.shot));
    context.publishMeasurement();
}

void readTilt(const ReplyFields& fields, ReplyContext& context)
{
    TiltReading& tilt = context.state.tilt;
    const auto first = fields.packedAngle(7);
    const auto second = fields.packedAngle(8);
    // Each axis is replaced only if its own field was read. A missing one keeps its previous
    // value, and outOfRange then marks the pair.
    if (first)
        tilt.first = signedTilt(first);
    if (second)
        tilt.second = signedTilt(second);
    tilt.outOfRange = !first || !second;
    context.finish(tilt.outOfRange ? TsStatus::TiltOutOfRange : TsStatus::Ok);
}

void readInformation(const ReplyFields& fields, InstrumentState& state)
{
    state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(fields.text(1));
    state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoInstrumentNumber).arg(fields.text(2));
    // An empty field leaves the line as it was instead of showing a label without a value.
    if (!fields.bytes(3).isEmpty())
        state.infoLine(InfoLine::Firmware) = CLoadStr(Text::InfoRomVersion).arg(fields.text(3));
    if (!fields.bytes(4).isEmpty())
        state.infoLine(InfoLine::Version) = CLoadStr(Text::InfoEdmVersion).arg(fields.text(4));
}

void readSettings(const ReplyFields& fields, ReplyContext& context)
{
    // An unreadable field counts as 0, so the stored command has a number in every place.
    const auto value = [&fields](int index) { return fields.integer(index).value_or(0); };
    // Without applied prism offsets the reply changes nothing, not even the unit of the angle output.
    if (!context.profile.applyPrismOffsets)
        return;
    // continuousAngle depends on this unit, so the "B" reply has to be read before the continuous
    // output is decoded by it.
    context.state.angleUnit = static_cast<InstrumentAngleUnit>(value(5));
    // The instrument's own settings are written back with the prism constant cleared.
    ModelRow& row = context.row;
    const char* constant = row.code() == TsModel::TavrinT1 ? "  0" : "0";
    // Place n of the command repeats field n of the reply, except that places 4, 6, 7 and 12 are
    // fixed: 4 is the prism constant and the others are 0.
    row[Slot::PrismConstant].store(formatCommand("/B %d,%d,%d,%s,%d,0,0,%d,%d,%d,%d,0\r\n", value(1),
                                                 value(2), value(3), constant, value(5), value(8), value(9),
                                                 value(10), value(11)));
    // An unreadable field 9 reads as 0 and so also disables the tilt reading, except on the one
    // model exempted here.
    if (value(9) != kDualAxisCompensator && row.code() != TsModel::CrelbyC1)
        row[Slot::TiltRead].disable();
}

// Reached only through an answer that begins with "C,". A refusal by NAK returns earlier in
// ParseSlashBReply, so the row then keeps the modes it had.
void offerReflectorlessModes(ModelRow& row)
{
    row.storeEdmCommands({"/C 0\r\nXa\r\n", "/C 0\r\nXc\r\n"});
    row.enableEdmModes(2, 5);
}

} // namespace

bool ParseSlashBReply(const QByteArray& reply, ReplyContext& context)
{
    const QByteArray line = withCommas(reply);
    // A refused guide light command changes the row, but the reply still returns false like every
    // other NAK.
    if (line.startsWith(Ascii::Nak) && context.command == "*GLOFF\r\n")
        context.row.disableGuideLight();
    if (line.startsWith(Ascii::Ack) || line.startsWith(Ascii::Nak))
        return line.startsWith(Ascii::Ack);

    const ReplyFields fields(line);
    if (context.command.isEmpty() || context.command.startsWith(Ascii::Dc1))
        return readContinuousAngles(fields, context);

    const QByteArray request = firstLine(context.command);
    // A reply must repeat the letters of the request; a line that belongs to something else is
    // turned away before its fields are used.
    if (!line.startsWith(request))
        return false;
    // The field counts cover the highest index each reader uses, for instance index 7 for "Ea". An
    // "Ej" reply that is too short is still accepted, without a battery text, while the other
    // requests then return false.
    if (request == "Ea" && fields.count() >= 8)
        readMeasurement(fields, context);
    else if (request == "Ee" && fields.count() == 9)
        readTilt(fields, context);
    else if (request == "A" && fields.count() >= 4)
        readInformation(fields, context.state);
    else if (request == "B" && fields.count() >= 13)
        readSettings(fields, context);
    else if (request == "C" && line.startsWith("C,"))
        offerReflectorlessModes(context.row);
    else if (request == "Ej" && fields.count() > 3)
        context.state.infoLine(InfoLine::Battery) = CLoadStr(Text::InfoBatteryLevel).arg(fields.text(3));
    else
        return request == "Ej";
    return true;
}
