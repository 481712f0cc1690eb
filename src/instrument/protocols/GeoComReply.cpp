// "%R1P,0,<transaction>:<return code>,<value>,...": angles in radians, distances in metres.

#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/GeoCom.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

#include <algorithm>
#include <cmath>

namespace {

// Field 2 holds "<transaction>:<return code>", so value 1 is field 3.
constexpr qsizetype kTransactionField = 2;
constexpr double kRadiansToDegrees = toDegrees(1);

// Bits of the second value in the answer about the device configuration.
constexpr int kHasGuideLight = 0x10;
constexpr int kHasLaserPointer = 0x200;
constexpr int kHasReflectorless = 0x400;
constexpr int kHasPowerSearch = 0x800;

/// A reply to the request under way; its values count from 1.
struct Answer {
    ReplyFields fields;
    int request;
    int returnCode;

    [[nodiscard]] bool succeeded() const { return returnCode == GeoCom::Success; }
    // "%R1P,0,5:0,12,3,1" has six fields and thus 6 - 2 - 1 = 3 values.
    [[nodiscard]] qsizetype valueCount() const { return fields.count() - kTransactionField - 1; }
    [[nodiscard]] QString text(int value) const { return fields.text(kTransactionField + value); }
    [[nodiscard]] std::optional<double> number(int value) const
    {
        return fields.number(kTransactionField + value);
    }
    [[nodiscard]] std::optional<int> integer(int value) const
    {
        return fields.integer(kTransactionField + value);
    }
    [[nodiscard]] std::optional<double> angle(int value) const
    {
        return scaled(number(value), kRadiansToDegrees);
    }
};

// Serves replies and commands alike: number 0 is the request, and in a reply number 1 is the
// return code.
ReplyFields transactionOf(const ReplyFields& line)
{
    return ReplyFields(line.bytes(kTransactionField), ':');
}

// The general meaning of a return code; statusFor() deals first with the requests that need
// another one.
TsStatus statusOf(int returnCode)
{
    switch (returnCode) {
    case GeoCom::Success: return TsStatus::Ok;
    case GeoCom::AccuracyNotGuaranteed: return TsStatus::TiltOutOfRange;
    case GeoCom::NoLicence: return TsStatus::NotLicensed;
    case GeoCom::NotFullyCorrected: return TsStatus::NoAngles;
    case GeoCom::DistanceError: return TsStatus::NoDistance;
    case GeoCom::NoTarget:
    case GeoCom::DetectorError: return TsStatus::SearchFailed;
    case GeoCom::WrongTarget: return TsStatus::WrongTarget;
    default: return TsStatus::Error;
    }
}

bool readLockStatus(const Answer& answer, InstrumentState& state)
{
    // The order matters, as the names stand for the numbers 0, 1 and 2 that the instrument sends.
    enum { LockedOut, LockedIn, Predicting };
    const auto lock = answer.integer(1);
    if (!answer.succeeded() || !lock)
        return false;
    if (*lock == LockedIn) {
        // Locking on switches the guide light and the plain ATR off in the instrument.
        state.guideLightOn = state.guideLightOn && state.isLocked();
        state.atrOn = false;
        // Comes after the guide light has been worked out, which needs the state from before this
        // answer: the light is cleared on the change to locked, but may stay on if the lock was
        // already there.
        state.setTracking(TrackingState::Locked);
    } else if (*lock == LockedOut || *lock == Predicting) {
        state.setTracking(*lock == LockedOut ? TrackingState::Off : TrackingState::Predicting);
    }
    // An unknown lock number leaves the state unchanged and still counts as an answer.
    return true;
}

bool readQuickDistance(const Answer& answer, InstrumentState& state)
{
    if (answer.succeeded() && takeReading(state.pushed, answer.angle(1), answer.angle(2), answer.number(3)))
        return true;
    // The last good distance must not pass for a new one, now or with the next angles.
    state.pushed.distance = state.shot.distance = kUndefined;
    return false;
}

bool readMeasurement(const Answer& answer, ReplyContext& context)
{
    // These two warnings come with usable values, so the shot is taken, while statusFor() still
    // reports the warning to the driver.
    const bool measured = answer.succeeded() || answer.returnCode == GeoCom::AccuracyNotGuaranteed ||
                          answer.returnCode == GeoCom::NotFullyCorrected;
    if (!measured || !takeReading(context.state.shot, answer.angle(1), answer.angle(2), answer.number(3)))
        return false;
    context.publishMeasurement();
    return true;
}

bool readAngles(const Answer& answer, ReplyContext& context)
{
    // The return code is not looked at: angles that are present are taken, whatever it says.
    if (!takeAngles(context.state.shot, answer.angle(1), answer.angle(2)))
        return false;
    context.publishShot();
    return true;
}

bool readAnglesAndTilt(const Answer& answer, ReplyContext& context)
{
    TiltReading& tilt = context.state.tilt;
    // Set before the values are checked, so an answer that brings none still updates it.
    tilt.outOfRange = answer.returnCode == GeoCom::AccuracyNotGuaranteed;
    // The second inclination comes before the first in the answer, and the accuracy follows both.
    const auto second = answer.angle(5);
    const auto first = answer.angle(6);
    const auto accuracy = answer.number(7);
    if (!first || !second || !accuracy)
        return false;
    // With its compensator switched off the instrument gives the inclination no accuracy.
    tilt.compensatorOn = std::abs(*accuracy) > 1e-12;
    // Without a compensator the inclinations are undefined, as a zero would look like a level
    // instrument.
    tilt.first = tilt.compensatorOn ? *first : kUndefined;
    tilt.second = tilt.compensatorOn ? *second : kUndefined;
    return readAngles(answer, context);
}

bool readConfiguration(const Answer& answer, ReplyContext& context)
{
    const auto features = answer.integer(2);
    if (!features)
        return false;
    ModelRow& row = context.row;
    // Missing bits take features away and set bits add none. With 0x410 the guide light and modes
    // 5 and 6 stay, while the laser pointer goes and the search is reduced to the window.
    if (!(*features & kHasPowerSearch)) {
        row.values().searchModes = searchModes({SearchMode::Window});
        // The chosen mode has to follow, or the profile could ask for one that the row has just
        // lost.
        context.profile.search.Mode = SearchMode::Window;
    }
    if (!(*features & kHasReflectorless) && row.code() != TsModel::Nova)
        row.disableEdmModes(5, 6);
    if (!(*features & kHasGuideLight))
        row.disableGuideLight();
    if (!(*features & kHasLaserPointer))
        row.disable({Slot::LaserPointerOff, Slot::LaserPointerOn});
    return true;
}

// Rewrites the commands of the row for the series that know only the older requests; the choice is
// made when the name of the instrument arrives.
void useOlderCommands(ModelRow& row)
{
    using namespace GeoCom;
    // Each brightness is two requests in a row, power first and then intensity.
    const QByteArray lightOn = geoComRequest(GuideLightPower, "1");
    row[Slot::GuideLightOff].store(geoComRequest(GuideLightPower, "0"));
    row[Slot::GuideLightLow].store(lightOn + geoComRequest(GuideLightIntensity, "0"));
    row[Slot::GuideLightMedium].store(lightOn + geoComRequest(GuideLightIntensity, "1"));
    row[Slot::GuideLightHigh].store(lightOn + geoComRequest(GuideLightIntensity, "2"));
    // Asks for the battery voltage; readInformation() writes it to the same line as the capacity.
    row[Slot::Info].store(geoComRequest(InstrumentName) + geoComRequest(SerialNumber) +
                          geoComRequest(ServerVersion) + geoComRequest(SystemVersion) +
                          geoComRequest(BatteryVoltage));
    row[Slot::TrackingStop].store(geoComRequest(OldSetLock, "0"));
    row[Slot::TrackingStart].store(geoComRequest(OldSetLock, "1") + geoComRequest(LockIn));
    row[Slot::AtrOff].store(geoComRequest(OldSetAtr, "0"));
    row[Slot::AtrOn].store(geoComRequest(OldSetAtr, "1"));
    row[Slot::AtrQuery].store(geoComRequest(OldGetAtr));
    row[Slot::PrismConstant].store(geoComRequest(SetPrismCorrection, "0"));
    row.storeEdmCommands({geoComRequest(SetEdmProgram, "0"), geoComRequest(SetEdmProgram, "1"),
                          geoComRequest(SetEdmProgram, "2")});
    // This mode gets its names but an empty command, unlike the three stored above.
    row.editEdmMode(3) = {
        QStringLiteral("IR Tracking"), QStringLiteral("IR Trk"), {{}, Availability::RunTime}};
    row.disableEdmModes(4, 6);
}

void readName(const Answer& answer, ReplyContext& context)
{
    // The order matters: the enclosing quotes go first, then a backslash becomes a quote. The
    // other way round the new quote would be removed too.
    const QString name = answer.text(1).remove(u'"').replace(u'\\', u'"');
    context.state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(name);
    constexpr QStringView kOlderSeries[] = {u"1100", u"1500", u"1700", u"1800"};
    if (std::ranges::any_of(kOlderSeries, [&name](QStringView series) { return name.contains(series); }))
        useOlderCommands(context.row);
}

void readInformation(const Answer& answer, InstrumentState& state)
{
    const auto first = answer.integer(1);
    const auto second = answer.integer(2);
    // The number of values has to be exact, one for the serial number and three for the rest.
    // Otherwise the old line stays, yet the request counts as answered, since readValues() does
    // not learn of it.
    if (!first || answer.valueCount() != (answer.request == GeoCom::SerialNumber ? 1 : 3))
        return;
    if (answer.request == GeoCom::SerialNumber)
        state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoSerialNumber).arg(*first);
    else if (answer.request == GeoCom::BatteryCapacity)
        state.infoLine(InfoLine::Battery) = CLoadStr(Text::InfoBatteryCapacity).arg(*first);
    else if (answer.request == GeoCom::BatteryVoltage)
        state.infoLine(InfoLine::Battery) =
            CLoadStr(Text::InfoBatteryVoltage).arg(*answer.number(1), 0, 'f', 1);
    else if (answer.request == GeoCom::ServerVersion && second)
        state.infoLine(InfoLine::Firmware) =
            CLoadStr(Text::InfoServerVersion).arg(*first).arg(*second, 2, 10, QChar(u'0'));
    else if (answer.request == GeoCom::SystemVersion && second)
        state.infoLine(InfoLine::Version) =
            CLoadStr(Text::InfoSystemVersion).arg(*first).arg(*second, 2, 10, QChar(u'0'));
}

/// False when values that the request needs could not be read.
bool readValues(const Answer& answer, ReplyContext& context)
{
    using namespace GeoCom;
    InstrumentState& state = context.state;
    // Requests that return here make a success without readable values a failure; those that break
    // are accepted in any case.
    switch (answer.request) {
    case LockStatus: return readLockStatus(answer, state);
    case QuickDistance: return readQuickDistance(answer, state);
    case Angles: return readAngles(answer, context);
    case Measurement: return readMeasurement(answer, context);
    case AnglesAndTilt: return readAnglesAndTilt(answer, context);
    case DeviceConfiguration: return readConfiguration(answer, context);
    case InstrumentName: readName(answer, context); break;
    case SerialNumber:
    case ServerVersion:
    case SystemVersion:
    case BatteryCapacity:
    case BatteryVoltage: readInformation(answer, state); break;
    // For the licence the success is enough, whereas a property must also have the value 1.
    case RoboticLicence: state.optionConfirmed = answer.succeeded(); break;
    case CheckProperty: state.optionConfirmed = answer.succeeded() && answer.integer(1) == 1; break;
    case GetMeasureProgram:
        // An unreadable or failed answer keeps the program saved before.
        if (answer.succeeded() && answer.integer(1))
            state.savedMeasureProgram = answer.integer(1);
        break;
    default: break;
    }
    return true;
}

/// The requests whose errors mean something of their own.
TsStatus statusFor(const Answer& answer)
{
    using namespace GeoCom;
    if (answer.succeeded())
        return TsStatus::Ok;
    switch (answer.request) {
    case LockInNamed: return TsStatus::SearchFailed;
    // While locking in, a wrong target is an error and not merely a failed search.
    case LockIn: return answer.returnCode == WrongTarget ? TsStatus::Error : TsStatus::SearchFailed;
    // For the prism requests any failure except a missing licence means that the target cannot be
    // had.
    case SetPrismType:
    case SelectNamedPrism:
    case DefineNamedPrism:
        return answer.returnCode == NoLicence ? TsStatus::NotLicensed : TsStatus::TargetNotAvailable;
    default: return statusOf(answer.returnCode);
    }
}

} // namespace

bool ParseGeoComReply(const QByteArray& reply, ReplyContext& context)
{
    // The one-letter command that stops a search is answered outside the protocol.
    if (context.command.startsWith('c') && reply.startsWith('?'))
        return true;

    const ReplyFields fields(reply);
    const auto request = transactionOf(fields).integer(0);
    const auto returnCode = transactionOf(fields).integer(1);
    // The request number must be that of the command under way, so a late reply to another request
    // is not taken for its answer.
    if (!request || !returnCode || request != transactionOf(ReplyFields(context.command)).integer(0))
        return false;

    Answer answer{fields, *request, *returnCode};
    // A moving prism is never measured with the guaranteed accuracy.
    if (answer.request == GeoCom::QuickDistance && answer.returnCode == GeoCom::AccuracyNotGuaranteed)
        answer.returnCode = GeoCom::Success;
    // The flag is raised here for whichever request was refused, and this parser does not lower
    // it.
    if (answer.returnCode == GeoCom::PollingRefused)
        context.state.pollingRefused = true;

    // An error needs no values to be the answer; a success without its values is a garbled line.
    if (!readValues(answer, context) && answer.succeeded())
        return false;
    // The return code is kept beside the status, because several codes share one status.
    context.state.outcome = {statusFor(answer), answer.returnCode};
    return true;
}
