// "set/..." is answered with '?', "get/..." with the bare value, "meas/..." with numbers between commas.

#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"
#include "platform/base/NumberText.h"

#include <algorithm>

namespace {

constexpr int kIlluminationOff = 5;

// Returns false for an item it does not know, which lets ParseTextCommandReply go on to
// readSetting.
bool readInformation(const QByteArray& item, const QString& text, InstrumentState& state)
{
    if (item == "get/SN")
        state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoSerialNumber).arg(text);
    else if (item == "get/instrument_model")
        state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(text);
    else if (item == "get/battery_level")
        state.infoLine(InfoLine::Battery) = CLoadStr(Text::InfoBatteryPower).arg(text + u'%');
    else
        return false;
    return true;
}

bool readSetting(const QByteArray& item, const QByteArray& reply, InstrumentSettings& settings)
{
    // Both conversions are done up front, and the item decides which result is used.
    const double value = leadingDouble(reply);
    const int choice = leadingInt(reply);
    if (item == "get/ppm") {
        settings.Ppm = value;
    } else if (item == "get/refraction_coeff") {
        settings.RefractionCoeff = value;
    } else if (item == "get/temp_pressure") {
        // This reply holds two values, so it is split into fields instead of using the leading
        // number.
        takeIfRead(settings.Temperature, ReplyFields(reply).number(0));
        takeIfRead(settings.Pressure, ReplyFields(reply).number(1));
    } else if (item == "get/compensator") {
        settings.Compensator = choice;
    } else if (item == "get/hz_correction") {
        settings.HzCorrection = choice;
    } else if (item == "get/display_illumination") {
        // The instrument's 0 is stored as 5, and other values are kept, so 3 stays 3.
        settings.Illumination = choice == 0 ? kIlluminationOff : choice;
    } else {
        return false;
    }
    return true;
}

bool readTilt(const QByteArray& reply, ReplyContext& context)
{
    // The instrument sends radians with the opposite sign: 0.01 becomes about -0.573 degrees.
    constexpr double kRadiansToTilt = -toDegrees(1);
    TiltReading& tilt = context.state.tilt;
    // This code wipes both axes, so an earlier tilt is not mistaken for a current one.
    if (reply == "@E103") {
        tilt.first = tilt.second = kUndefined;
        return context.finish(TsStatus::Error);
    }
    const ReplyFields fields(reply);
    // Both numbers are checked before either is stored, so a half-readable reply leaves the tilt
    // unchanged.
    if (fields.count() != 2 || !fields.number(0) || !fields.number(1))
        return false;
    tilt.first = *fields.number(0) * kRadiansToTilt;
    tilt.second = *fields.number(1) * kRadiansToTilt;
    return context.finish();
}

std::optional<double> gon(const ReplyFields& fields, int index)
{
    // 100 gon becomes 90 degrees.
    return scaled(fields.number(index), kDegreesPerGon);
}

bool readMeasurement(const QByteArray& reply, ReplyContext& context)
{
    // Error codes have to be caught before the fields are split. They finish the command with a
    // status, and the shot is neither changed nor published.
    if (reply == "@E139" || reply == "@E155" || reply == "@E156")
        return context.finish(TsStatus::NoDistance);
    if (reply == "@E151")
        return context.finish(TsStatus::TiltOutOfRange);
    const ReplyFields fields(reply);
    // The distance comes first in the reply, followed by the two angles in gon.
    if (fields.count() != 3 ||
        !takeReading(context.state.shot, gon(fields, 1), gon(fields, 2), fields.number(0)))
        return false;
    context.publishMeasurement();
    return context.finish();
}

} // namespace

bool ParseTextCommandReply(const QByteArray& reply, ReplyContext& context)
{
    InstrumentState& state = context.state;
    const QByteArray command = firstLine(context.command);
    // Cleared for every reply, so a code left by an earlier command does not stay in the outcome.
    state.outcome.code = 0;
    if (command.startsWith("set"))
        return reply.startsWith('?');
    // Has to come before the readers below: they would store this text as a value, for instance as
    // the serial number after "get/SN".
    if (reply == "@W127")
        return false;
    if (command == "meas/all")
        return readMeasurement(reply, context);
    if (command == "meas/tilt_all")
        return readTilt(reply, context);

    const ReplyFields fields(reply);
    // These angles go to the pushed reading and are neither published nor finished here, unlike
    // the angles in gon below, which go to the shot.
    if (command == "meas/angle_degree")
        return fields.count() == 2 && takeAngles(state.pushed, fields.packedAngle(0), fields.packedAngle(1));
    if (command == "meas/angle_gon") {
        if (fields.count() != 2 || !takeAngles(state.shot, gon(fields, 0), gon(fields, 1)))
            return false;
        context.publishAngles();
        return context.finish();
    }
    // The order matters only in that readSetting runs when the first reader does not know the
    // command.
    return readInformation(command, QString::fromLatin1(reply), state) ||
           readSetting(command, reply, state.settings);
}
