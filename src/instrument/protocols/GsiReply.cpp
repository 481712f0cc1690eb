// Instruments that answer in GSI words: a two-digit index, four information digits of which the last is
// the unit, a sign and eight data characters (sixteen after a leading '*').

#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"
#include "platform/base/NumberText.h"

namespace {

// Turns replies made of GSI words into readings, information lines and changes to the model's
// options. GsiWord cuts a word apart and scales its value to degrees or metres by the unit digit;
// both parsers here build on it. The class judges a reply by the command that caused it and turns
// an error number into a final status or a disabled feature. It remembers refusals between calls,
// so the same object must see successive replies. The free function instead takes a line that
// holds the words of a whole shot.
enum WordIndex {
    SerialNumber = 12,
    TypeName = 13,
    Hz = 21,
    Zenith = 22,
    SlopeDistance = 31,
    FirstTilt = 61,
    SecondTilt = 62
};
enum ErrorNumber { Busy = 100, NotSupported = 127, NoDistance = 139, Tilted = 158, NotPositioned = 182 };

constexpr char kUnitGon = '2';
constexpr char kUnitDegrees = '3';
constexpr char kUnitDms = '4';
constexpr double kFiveDecimals = 0.00001;

// The sign is kept apart: neither angle() nor distance() applies it, so a caller that needs it,
// such as readTilt, must do so.
struct GsiWord {
    int index = 0;
    char unit = '\0';
    char sign = '+';
    QByteArray data;

    /// None for a text that is too short or has no index.
    static std::optional<GsiWord> read(const QByteArray& text)
    {
        // Positions count from after the '*', so both widths share them: index at 0 and 1, unit at
        // 5, sign at 6, data from 7.
        constexpr qsizetype kDataStart = 7;
        const bool wide = text.startsWith('*');
        const QByteArray word = text.mid(wide ? 1 : 0);
        const qsizetype dataSize = wide ? 16 : 8;
        const auto index = GetNumAt(word, 0, 1);
        // The length must be checked before word[5] and word[6] are read: 15 characters for a
        // narrow word, 23 for a wide one.
        if (!index || word.size() < kDataStart + dataSize)
            return std::nullopt;
        return GsiWord{static_cast<int>(*index), word[5], word[6], word.mid(kDataStart, dataSize)};
    }

    [[nodiscard]] std::optional<double> angle() const
    {
        // Data 10000000 in gon is 100 gon, hence 90 degrees; 09000000 in decimal degrees is 90 as
        // it stands. An unknown unit gives none.
        switch (unit) {
        case kUnitGon: return scaled(fieldNumber(data), kFiveDecimals * kDegreesPerGon);
        case kUnitDegrees: return scaled(fieldNumber(data), kFiveDecimals);
        case kUnitDms: return DecodeFixedAngle(data.right(8), 'd');
        default: return std::nullopt;
        }
    }

    [[nodiscard]] std::optional<double> distance() const
    {
        // Data 00012345 is 12.345 m with unit 0, 1.2345 m with unit 6 and 0.12345 m with unit 8.
        // Units 1 and 7 have the decimals of 0 and 6, but count feet.
        switch (unit) {
        case '0': return scaled(fieldNumber(data), 0.001);
        case '1': return scaled(fieldNumber(data), 0.001 * kReplyMetresPerFoot);
        case '6': return scaled(fieldNumber(data), 0.0001);
        case '7': return scaled(fieldNumber(data), 0.0001 * kReplyMetresPerFoot);
        case '8': return scaled(fieldNumber(data), kFiveDecimals);
        default: return std::nullopt;
        }
    }
};

// Leaves Slot::Turn alone; dropFeature disables that separately.
void dropAutomation(ModelRow& row)
{
    row.disable({Slot::AtrOff, Slot::AtrOn, Slot::Search});
    row.values().motorised = false;
}

/// The letters of the type name tell the options: R is reflectorless; "u" and "p" come with automatic aiming.
void readTypeName(const GsiWord& word, ReplyContext& context)
{
    // Zeros pad the name on the left: 000XR705 becomes XR705, which keeps its EDM modes for the R
    // but loses automation for want of "u" or "p". The test is case-sensitive.
    QByteArray name = word.data;
    while (name.startsWith('0'))
        name.remove(0, 1);
    context.state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(QString::fromLatin1(name));
    if (!name.contains('R'))
        context.row.disableEdmModes(2, 3);
    if (!name.contains('u') && !name.contains('p'))
        dropAutomation(context.row);
}

bool readTilt(const GsiWord& word, ReplyContext& context)
{
    TiltReading& tilt = context.state.tilt;
    const auto angle = scaled(word.angle(), word.sign == '-' ? -1 : 1);
    // The unit is tested first, so a word in another unit leaves the stored tilt as it was.
    if (word.unit != kUnitDms || !takeIfRead(word.index == FirstTilt ? tilt.first : tilt.second, angle))
        return false;
    // A readable tilt takes back the flag that error 158 has set.
    tilt.outOfRange = false;
    return context.finish();
}

bool readConfiguration(const ReplyFields& command, const QByteArray& reply, InstrumentState& state)
{
    enum { BatteryNinths = 90, Version = 182 };
    const ReplyFields fields(reply, '/');
    const auto number = fields.integer(0);
    // The reply must repeat the number asked for, as in CONF/90; otherwise it belongs to another
    // question.
    if (!number || number != command.integer(1))
        return false;
    // For number 90 a value of 7 shows as 78 percent (7 * 100 / 9); for 182 a value of 512 shows
    // as 5.12. A missing value or another number is accepted, but nothing is stored.
    const auto value = fields.number(1);
    if (value && *number == BatteryNinths)
        state.infoLine(InfoLine::Battery) =
            CLoadStr(Text::InfoBatteryRemaining).arg(*value * 100 / 9, 0, 'f', 0);
    if (value && *number == Version)
        state.infoLine(InfoLine::Firmware) = CLoadStr(Text::InfoGsiVersion).arg(*value / 100, 0, 'f', 2);
    return true;
}

class GsiOnlineParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        const QByteArray command = firstLine(context.command);
        // Reset before each reply, so that the code of an earlier error does not cling to a good
        // answer.
        context.state.outcome.code = 0;
        if (reply.startsWith('@')) {
            // Skips the '@' and the letter after it: @E158 gives 158.
            if (const auto number = ReplyFields(reply.mid(2)).integer(0))
                return readError(*number, command, context);
        }

        const ReplyFields parts(command, '/');
        const QByteArray keyword = parts.bytes(0);
        if (keyword == "CONF")
            return readConfiguration(parts, reply, context.state);
        if (keyword == "GET") {
            const auto word = GsiWord::read(reply);
            // Splitting WI13 at the 'I' leaves 13 as field 1. A word with another index is refused
            // before it can change the state.
            return word && word->index == ReplyFields(parts.bytes(2), 'I').integer(1) &&
                   readWord(*word, context);
        }
        if (!reply.startsWith('?'))
            return false;
        // A later success lifts the mark, and distances count as fresh again.
        if (command.startsWith(kClearDistance))
            m_clearRefused = false;
        if (keyword == "POSIT")
            return context.finish();
        return keyword == "SET" || keyword == "PUT" || command == "a" || command == "c" ||
               command == kPasswordPlaceholder || command == "GSI/EXTEND";
    }

private:
    static constexpr char kClearDistance[] = "SET/160/0";

    // Error 127 depends on the command: a failed movement or PUT ends the exchange, while anything
    // else means that the model lacks a feature, and the reply is accepted.
    bool readError(int number, const QByteArray& command, ReplyContext& context)
    {
        context.state.outcome.code = number;
        switch (number) {
        case Busy: return context.finish(TsStatus::InstrumentBusy);
        case NoDistance: return context.finish(TsStatus::NoDistance);
        case Tilted: context.state.tilt.outOfRange = true; return context.finish(TsStatus::TiltOutOfRange);
        case NotPositioned: return context.finish(TsStatus::PositioningFailed);
        case NotSupported: break;
        default: return context.finish(TsStatus::Error);
        }
        // Must come before the wider test for "POSIT/", which would match a search too and report
        // a plain error.
        if (command.startsWith("POSIT/S/"))
            return context.finish(TsStatus::SearchFailed);
        if (command.startsWith("POSIT/") || command.startsWith("PUT/"))
            return context.finish(TsStatus::Error);
        dropFeature(command, context.row);
        return true;
    }

    // Two features need two refusals in order: GSI/EXTEND counts only after the password was
    // refused, and SET/35/0 only after SET/80/0. The first refusal is merely remembered.
    void dropFeature(const QByteArray& command, ModelRow& row)
    {
        if (command == kPasswordPlaceholder) {
            m_passwordRefused = true;
        } else if (command == "CONF/151" || (command == "GSI/EXTEND" && m_passwordRefused)) {
            row[Slot::Turn].disable();
            dropAutomation(row);
        } else if (command == "SET/80/0") {
            m_firstLightRefused = true;
        } else if (command == "SET/35/0" && m_firstLightRefused) {
            row.disableGuideLight();
        } else if (command == "SET/36/0") {
            row.disable({Slot::LaserPointerOff, Slot::LaserPointerOn});
        } else if (command == "SET/158/0") {
            row.disable({Slot::AtrOff, Slot::AtrOn});
        } else if (command == "GET/I/WI13") {
            row.disableEdmModes(0, 4);
        } else if (command == "GET/M/WI61") {
            row[Slot::TiltRead].disable();
        } else if (command.startsWith(kClearDistance)) {
            m_clearRefused = true;
        }
    }

    bool readWord(const GsiWord& word, ReplyContext& context) const
    {
        InstrumentState& state = context.state;
        // Horizontal and zenith angles in gon are not taken here, although ParseGsi8Reply accepts
        // them.
        const auto angle = word.unit == kUnitGon ? std::nullopt : word.angle();
        // An instrument that would not clear its last distance may repeat it.
        const TsStatus status = m_clearRefused ? TsStatus::Error : TsStatus::Ok;
        switch (word.index) {
        case SerialNumber:
            state.infoLine(InfoLine::Serial) =
                CLoadStr(Text::InfoSerialNumber).arg(leadingDouble(word.data), 0, 'f', 0);
            return true;
        case TypeName: readTypeName(word, context); return true;
        case Hz: return takeIfRead(state.shot.hz, angle);
        case Zenith:
            // Only the zenith word can complete a pair of angles, so the horizontal one has to be
            // in the shot already. Without it the zenith is kept and the exchange stays open.
            if (!takeIfRead(state.shot.zenith, angle) || !defined(state.shot.hz))
                return angle.has_value();
            context.publishAngles();
            return context.finish(status);
        case SlopeDistance:
            if (!takeIfRead(state.shot.distance, word.distance()))
                return false;
            state.pushed.distance = state.shot.distance;
            return context.finish(status);
        case FirstTilt:
        case SecondTilt: return readTilt(word, context);
        default: return true;
        }
    }

    // The first two marks stay set for the life of the parser; m_clearRefused follows the latest
    // answer to the clearing command.
    bool m_passwordRefused = false;
    bool m_firstLightRefused = false;
    bool m_clearRefused = false;
};

/// None when the line holds a distance that cannot be read.
std::optional<TsReading> readWords(const QByteArray& line)
{
    TsReading reading;
    for (const QByteArray& text : line.split(' ')) {
        const auto word = GsiWord::read(text);
        // An angle that cannot be read just stays undefined; the caller finds out through
        // hasAngles().
        if (word && (word->index == Hz || word->index == Zenith))
            takeIfRead(word->index == Hz ? reading.hz : reading.zenith, word->angle());
        // Giving up on the whole line keeps a failed distance from passing as a shot with angles
        // only.
        if (word && word->index == SlopeDistance && !takeIfRead(reading.distance, word->distance()))
            return std::nullopt;
    }
    return reading;
}

} // namespace

// Each parser starts with no refusals remembered.
std::unique_ptr<ReplyParser> makeGsiOnlineParser()
{
    return std::make_unique<GsiOnlineParser>();
}

bool ParseGsi8Reply(const QByteArray& reply, ReplyContext& context)
{
    if (reply == "@E158")
        return context.finish(TsStatus::TiltOutOfRange);
    // Replaces the stored command, so that later requests send the other letter, whose replies are
    // accepted further down.
    if (reply == "@E127" && context.command == "u\r\n") {
        // The oldest instruments know another letter for the distance.
        context.row[Slot::Distance].store("B\r\n");
        return true;
    }

    const auto reading = readWords(reply);
    if (!reading || !reading->hasAngles())
        return false;
    // This command asks for angles only, so the distance already in the shot is not overwritten.
    if (context.command == "p\r\n")
        return takeAngles(context.state.shot, reading->hz, reading->zenith) && context.finish();
    if (!context.commandIsOneOf({"u\r\n", "B\r\n"}))
        return false;
    // Replaces all three values: a line without a distance leaves it undefined instead of keeping
    // the previous one.
    context.state.shot = *reading;
    context.publishShot();
    return context.finish();
}
