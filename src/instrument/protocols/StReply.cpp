// The robotic "*ST" family: two-letter requests, and status lines that the instrument sends by itself.

#include "instrument/link/Ascii.h"
#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

namespace {

// Expected in field 1 of a status line; any other value, also an unreadable one, is reported as
// tracking off.
constexpr int kTrackingLocked = 5;
constexpr int kUnitFeet = 1;

// A NAK settles only "*ST0" and "*ST1", which count as answered even when refused. For every other
// command the result is false, and a refused guide light command also removes the guide light from
// the row.
bool readRefusal(ReplyContext& context)
{
    if (context.command == "*GLOFF\r\n")
        context.row.disableGuideLight();
    return context.commandIsOneOf({"*ST0\r\n", "*ST1\r\n"});
}

bool readMeasurement(const ReplyFields& fields, ReplyContext& context)
{
    TsReading& shot = context.state.shot;
    // Only the first letter of field 1 is looked at, and anything but '1' is taken as metres. This
    // unit comes with the reply itself and does not depend on m_metresPerUnit.
    const double unit = fields.letter(1) == '1' ? kReplyMetresPerFoot : 1;
    // Resets the whole shot, so a reply without a distance or angles does not keep old ones.
    shot = {.distance = scaled(fields.number(5), unit).value_or(kUndefined)};
    const bool level = takeAngles(shot, fields.packedAngle(7), fields.packedAngle(6));
    context.publishMeasurement();
    if (!level)
        return context.finish(TsStatus::TiltOutOfRange);
    return context.finish(defined(shot.distance) ? TsStatus::Ok : TsStatus::NoDistance);
}

bool readTilt(const ReplyFields& fields, ReplyContext& context)
{
    InstrumentState& state = context.state;
    // The old angles are dropped before the read, while the distance stays.
    state.shot.hz = state.shot.zenith = kUndefined;
    state.tilt.outOfRange = !takeAngles(state.shot, fields.packedAngle(6), fields.packedAngle(5));
    // Both axes change sign here before signedTilt is applied.
    state.tilt.first = signedTilt(scaled(fields.packedAngle(7), -1));
    state.tilt.second = signedTilt(scaled(fields.packedAngle(8), -1));
    return context.finish(state.tilt.outOfRange ? TsStatus::TiltOutOfRange : TsStatus::Ok);
}

// Two values pass between replies: the battery charge from status lines is shown with the next "A"
// reply, and the length unit from the "B" reply scales later status lines. One parser object must
// therefore see all of them.
class StParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        const QByteArray line = firstLine(reply).replace(' ', ',');
        // These commands are acknowledged at once and answered when they are done.
        if (line.startsWith(Ascii::Ack))
            return !context.commandStartsWithOneOf({"Ea", "B\r\n", "*DHA", "*SJ", "*TBON"});
        if (line.startsWith(Ascii::Nak))
            return readRefusal(context);
        // The line can come at any time. It raises the measure key effect and returns false, so it
        // is not taken as the answer to a pending command.
        if (line.startsWith("*RCA")) {
            context.effects.measureKey = true;
            return false;
        }
        if (line == "OK")
            return context.commandStartsWithOneOf({"*DHA", "*SJ", "*TBON"}) && context.finish();
        // Ends a search with its own failure status. For "*DHA" the line is not accepted, although
        // "OK" is.
        if (line == "E575")
            return context.commandStartsWithOneOf({"*SJ", "*TBON"}) && context.finish(TsStatus::SearchFailed);
        return readValues(line, context);
    }

private:
    bool readValues(const QByteArray& line, ReplyContext& context)
    {
        const ReplyFields fields(line);
        const auto answers = [&](QByteArrayView letters, qsizetype leastFields) {
            return context.command.startsWith(letters) && line.startsWith(letters) &&
                   fields.count() >= leastFields;
        };
        // Only the first two letters are compared, because the blank after them in the command has
        // already become a comma in the line.
        if (context.commandStartsWithOneOf({"T1 ", "T2 ", "Ts "}))
            return line.startsWith(context.command.left(2));
        if (answers("Ea", 8))
            return readMeasurement(fields, context);
        if (answers("Ee", 9))
            return readTilt(fields, context);
        if (answers("A", 5))
            return readInformation(fields, context);
        if (answers("B", 1))
            return readSettings(fields, context);
        // Six fields are needed since field 5 holds the distance. While some other command is
        // pending the line is ignored altogether.
        if (!line.startsWith("*ST") || fields.count() < 6 ||
            !context.commandIsOneOf({"*ST1\r\n", "*ST3\r\n", ""}))
            return false;
        readStatusLine(fields, context);
        // With no command pending the values have been stored all the same, but the result is
        // false because nothing was answered.
        return !context.command.isEmpty();
    }

    void readStatusLine(const ReplyFields& fields, ReplyContext& context)
    {
        InstrumentState& state = context.state;
        state.setTracking(fields.integer(1) == kTrackingLocked ? TrackingState::Locked : TrackingState::Off);
        // An unreadable charge keeps the last text. It goes to the information lines only with the
        // next "A" reply.
        if (const auto charge = fields.integer(2))
            m_battery = CLoadStr(Text::InfoBatteryCharge).arg(*charge);
        // Status lines fill the pushed reading and leave the measured shot alone. Their distance
        // names no unit, so the scale kept from the "B" reply is applied.
        state.pushed = {.distance = scaled(fields.number(5), m_metresPerUnit).value_or(kUndefined)};
        state.newData = true;
        // Fields 3 and 4 go in as they come, not reversed like fields 7 and 6 of a measurement.
        // Failed angles change the status, but newData is already set.
        const bool level = takeAngles(state.pushed, fields.packedAngle(3), fields.packedAngle(4));
        context.finish(level ? TsStatus::Ok : TsStatus::TiltOutOfRange);
    }

    bool readInformation(const ReplyFields& fields, ReplyContext& context) const
    {
        InstrumentState& state = context.state;
        state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(fields.text(1));
        // One model has its serial number copied as text. For the others it is read as an integer,
        // and 0 is shown if that fails.
        state.infoLine(InfoLine::Serial) =
            context.row.code() == TsModel::PellamPR1
                ? CLoadStr(Text::InfoSerialOfRobot).arg(fields.text(2))
                : CLoadStr(Text::InfoSerialNumber).arg(fields.integer(2).value_or(0));
        state.infoLine(InfoLine::Firmware) = CLoadStr(Text::InfoRomVersion).arg(fields.text(3));
        state.infoLine(InfoLine::Version) = CLoadStr(Text::InfoEdmVersion).arg(fields.text(4));
        state.infoLine(InfoLine::Battery) = m_battery;
        return true;
    }

    /// The prism-constant command writes the instrument's own settings back with the constant cleared.
    bool readSettings(const ReplyFields& fields, ReplyContext& context)
    {
        const auto value = [&fields](int index) { return fields.integer(index).value_or(0); };
        // Twelve fields are needed because index 11 is the highest one used. The "*ST0" line comes
        // before "/B" in the same stored command.
        if (context.profile.applyPrismOffsets && fields.count() >= 12) {
            context.row[Slot::PrismConstant].store(
                formatCommand("*ST0\r\n/B %d,%d,%d,0,0,0,0,%d,%d,%d,%d,0\r\n", value(1), value(2), value(3),
                              value(8), value(9), value(10), value(11)));
        }
        // Runs even when no prism command is stored, because the distances of status lines depend
        // on it. Any value but 1 means metres.
        m_metresPerUnit = value(1) == kUnitFeet ? kReplyMetresPerFoot : 1;
        return true;
    }

    QString m_battery;
    double m_metresPerUnit = 1;
};

} // namespace

std::unique_ptr<ReplyParser> makeStParser()
{
    return std::make_unique<StParser>();
}
