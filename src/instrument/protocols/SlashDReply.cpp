// A request is answered by ACK, NAK, or a line that repeats its letters before the values.

#include "instrument/link/Ascii.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

#include <cmath>

namespace {

// A degree has 3600 seconds or 36000 tenths, so a raw 3240000 is 90 degrees.
constexpr double kDegreesPerTenthSecond = 1.0 / 36000;
// A raw 123456 is 12.3456 m.
constexpr double kMetresPerTenthMillimetre = 0.0001;
// Compared with the combined tilt of both axes, not with each axis alone.
constexpr double kTiltWarningDegrees = 0.05;
constexpr double kHighBatteryPercent = 50;
constexpr double kCriticalBatteryPercent = 10;

constexpr qsizetype kShortStreamFields = 5;
constexpr qsizetype kLongStreamFields = 11;

// The two layouts are told apart by their number of fields alone, and any other number is
// rejected. The long one has its values ready to use, while the short one has them as whole tenths
// of a second and of a millimetre and in other places.
bool readStreamLine(const ReplyFields& fields, TsReading& shot)
{
    if (fields.count() == kLongStreamFields)
        return takeReading(shot, fields.number(6), fields.number(5), fields.number(7));
    return fields.count() == kShortStreamFields &&
           takeReading(shot, scaled(fields.number(3), kDegreesPerTenthSecond),
                       scaled(fields.number(2), kDegreesPerTenthSecond),
                       scaled(fields.number(1), kMetresPerTenthMillimetre));
}

bool readAngles(const ReplyFields& fields, ReplyContext& context)
{
    TsReading& shot = context.state.shot;
    // Without a pending command the angles are in fields 1 and 2 and written without a point.
    // After a DC3 command they are in fields 0 and 1, in tenths of a second.
    const bool read = context.command.isEmpty()
                          ? takeAngles(shot, fields.pointlessAngle(2), fields.pointlessAngle(1))
                          : takeAngles(shot, scaled(fields.number(0), kDegreesPerTenthSecond),
                                       scaled(fields.number(1), kDegreesPerTenthSecond));
    if (!read)
        return false;
    context.publishShot();
    return context.finish();
}

// Fields that are missing or unreadable equal neither 0 nor 1, so they take nothing away from the
// row. The sense differs: 0 in field 1 removes EDM modes, but 1 in fields 2 and 3 removes the
// function.
void readFeatures(const ReplyFields& fields, ModelRow& row)
{
    if (fields.integer(1) == 0)
        row.disableEdmModes(3, 8);
    if (fields.integer(2) == 1)
        row.disable({Slot::LevelOn, Slot::LevelOff});
    if (fields.integer(3) == 1)
        row.disableGuideLight();
}

void readAtmosphere(const ReplyFields& fields, InstrumentSettings& settings)
{
    // The values are handed over one by one, so an unreadable temperature does not hold back the
    // pressure or the ppm.
    takeIfRead(settings.Temperature, fields.number(3));
    takeIfRead(settings.Pressure, fields.number(4));
    takeIfRead(settings.Ppm, fields.number(5));
}

void readSwitch(const ReplyFields& fields, InstrumentState& state)
{
    enum { ExtraLevel = 0, Plummet = 1, Illumination = 3, LaserPointer = 4 };
    // Field 1 selects the setting and field 4 holds its value. An unreadable value returns before
    // anything changes, and an unreadable selector becomes -1, which matches no case.
    const auto value = fields.integer(4);
    if (!value)
        return;
    switch (fields.integer(1).value_or(-1)) {
    case ExtraLevel: state.settings.ExtraLevel = *value; break;
    case Plummet: state.settings.PlummetLevel = *value; break;
    case Illumination: state.settings.Illumination = *value; break;
    case LaserPointer:
        // The instrument's value counts the other way round: 0 means the pointer is on. Both
        // members are set here so that they stay in agreement.
        state.settings.LaserPointerOff = *value;
        state.laserPointerOn = *value == 0;
        break;
    default: break;
    }
}

void readBattery(double percent, InstrumentState& state)
{
    // The limits themselves belong to Low: exactly 50 and exactly 10 are Low, 50.5 is High and 9.6
    // is Critical. The text is rounded, so 9.6 is shown as 10.
    const BatteryClass low = percent < kCriticalBatteryPercent ? BatteryClass::Critical : BatteryClass::Low;
    state.battery = {percent > kHighBatteryPercent ? BatteryClass::High : low, percent};
    state.infoLine(InfoLine::Battery) = CLoadStr(Text::InfoBatteryCharge).arg(percent, 0, 'f', 0);
}

void readParameter(const ReplyFields& fields, InstrumentState& state)
{
    enum { Numeric = 3, Compensator = 4, Refraction = 6, Battery = 8, Firmware = 9 };
    const auto value = fields.integer(2);
    if (!value)
        return;
    switch (fields.integer(1).value_or(-1)) {
    case Numeric: state.settings.NumericSetting = *value; break;
    case Compensator:
        state.settings.Compensator = *value;
        // Only the compensator reply sets this flag; the other parameters leave it alone.
        state.settingsRead = true;
        break;
    case Refraction: state.settings.RefractionSelect = *value; break;
    case Battery: readBattery(*fields.number(2), state); break;
    case Firmware:
        // The number comes in tenths, so 123 is shown as 12.3.
        state.infoLine(InfoLine::Firmware) =
            CLoadStr(Text::InfoFirmwareNumber).arg(*fields.number(2) / 10, 0, 'f', 1);
        break;
    default: break;
    }
}

bool readOther(const QByteArray& line, const ReplyFields& fields, ReplyContext& context)
{
    // Both sides must match, because the slash of "/Dm " and "/Dp " is not repeated in the answer.
    // Those two end in a blank since their arguments follow, so only the start of the command is
    // compared.
    const auto answers = [&](QByteArrayView command, QByteArrayView letters) {
        return context.command.startsWith(command) && line.startsWith(letters);
    };
    if (answers("A\r\n", "A") && fields.count() > 1)
        context.state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoSerialNumber).arg(fields.text(1));
    else if (answers("Dq\r\n", "Dq"))
        readFeatures(fields, context.row);
    else if (answers("De\r\n", "De"))
        readAtmosphere(fields, context.state.settings);
    else if (answers("/Dm ", "Dm"))
        readSwitch(fields, context.state);
    else if (answers("/Dp ", "Dp"))
        readParameter(fields, context.state);
    else
        return false;
    return true;
}

// Keeps the tilt warning from one reply to the next, so the same parser object has to serve
// successive replies: "Ee" sets the warning and a later "Ea" is judged by it.
class SlashDParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        // Each blank becomes one comma. Two blanks in a row therefore leave an empty field between
        // them, which counts in the indexes.
        const QByteArray line = firstLine(reply).replace(' ', ',');
        if (line.startsWith(Ascii::Ack) || line.startsWith(Ascii::Nak))
            return line.startsWith(Ascii::Ack);

        const ReplyFields fields(line);
        const bool wantsAngles = context.command.isEmpty() || context.command.startsWith(Ascii::Dc3);
        // Stream lines are sorted out first; with no command pending they would otherwise be taken
        // for plain angles. Their reading is published whatever command is waiting.
        if (line.startsWith("Ef")) {
            if (!readStreamLine(fields, context.state.shot))
                return false;
            context.publishMeasurement();
            // A line of the running stream says nothing about a command that asked for no reading.
            return (wantsAngles || context.command.startsWith("Ef")) && context.finish();
        }
        if (wantsAngles)
            return fields.count() >= 3 && readAngles(fields, context);
        if (context.command == "Ea\r\n" && line.startsWith("Ea") && fields.count() >= 8)
            return readMeasurement(fields, context);
        if (context.command == "Ee\r\n" && line.startsWith("Ee") && fields.count() > 8)
            return readTilt(fields, context);
        return readOther(line, fields, context);
    }

private:
    bool readMeasurement(const ReplyFields& fields, ReplyContext& context) const
    {
        TsReading& shot = context.state.shot;
        // The assignment resets the whole shot, so angles of an earlier shot cannot survive a
        // failed read.
        shot = {.distance = fields.number(5).value_or(kUndefined)};
        // takeAngles has to stand on the left: it stores the angles, and with the flag first a
        // tilt warning would skip it.
        const bool level = takeAngles(shot, fields.packedAngle(7), fields.packedAngle(6)) && !m_tiltWarning;
        context.publishMeasurement();
        // A tilt problem is reported before a missing distance, so a reply with both ends as
        // TiltOutOfRange.
        if (!level)
            return context.finish(TsStatus::TiltOutOfRange);
        return context.finish(defined(shot.distance) ? TsStatus::Ok : TsStatus::NoDistance);
    }

    bool readTilt(const ReplyFields& fields, ReplyContext& context)
    {
        TsReading& shot = context.state.shot;
        TiltReading& tilt = context.state.tilt;
        // Clears the angles before the read but keeps the distance of the shot.
        shot.hz = shot.zenith = kUndefined;
        tilt.outOfRange = !takeAngles(shot, fields.packedAngle(6), fields.packedAngle(5));
        tilt.first = signedTilt(fields.packedAngle(7));
        // The second axis is turned round before signedTilt, unlike the first.
        tilt.second = signedTilt(scaled(fields.packedAngle(8), -1));
        // With 0.04 degrees on each axis the combined tilt is about 0.057, which raises the
        // warning although neither axis passes the limit alone. A tilt that is not valid clears
        // the warning.
        m_tiltWarning = tilt.isValid() && std::hypot(tilt.first, tilt.second) > kTiltWarningDegrees;
        return context.finish(tilt.outOfRange ? TsStatus::TiltOutOfRange : TsStatus::Ok);
    }

    // Holds until the next "Ee" reply, however many measurements come between.
    bool m_tiltWarning = false;
};

} // namespace

std::unique_ptr<ReplyParser> makeSlashDParser()
{
    return std::make_unique<SlashDParser>();
}
