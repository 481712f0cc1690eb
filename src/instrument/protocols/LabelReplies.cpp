// Instruments that exchange numbered labels: "RG,7" is answered with "7=<value>". No built-in model uses
// them yet; a row only has to name one of the three families.

#include "instrument/link/Ascii.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

#include <algorithm>
#include <cmath>

namespace {

// Unscoped, so a label compares directly with a parsed std::optional<int> and serves as a case in
// the switches over int.
enum Label {
    Hz = 7,
    Zenith = 8, ///< in a streamed line: the lock state
    Distance = 9,
    Battery = 13, ///< written: a search
    Compensator = 20,
    Tracking = 32,
    SerialNumber = 55,
    CircleReading = 102,
    Ping = 127,
    FirstTilt = 139,
    SecondTilt = 140,
    Name = 157,
    StreamedHz = 165,
    StreamedZenith = 166,
    Firmware = 201,
};

// Compares prefixes, so parameters and a line end behind these words do not matter. Both stateless
// label parsers use it for commands whose answer is a prompt without a value.
bool isPromptedCommand(const ReplyContext& context)
{
    return context.commandStartsWithOneOf({"WG,21", "WG,26", "WG,27", "WS=P", "TG"});
}

/// "<label>=<value>" with angles as ddd.mmss and distances in the project unit. Gives the label that was
/// read; the caller publishes a distance once it knows the whole reply is sound.
std::optional<int> readItem(const QByteArray& text, ReplyContext& context)
{
    // Blanks around the item have to go first because fieldNumber() refuses them. Exactly two
    // parts are required, so "7=1=2" gives no label.
    const ReplyFields item(text.trimmed(), '=');
    const auto label = item.count() == 2 ? item.integer(0) : std::nullopt;
    TsReading& shot = context.state.shot;
    // "7=123.4530" stores 123 degrees 45 minutes 30 seconds, about 123.7583, in shot.hz. An
    // unreadable number leaves the old angle in place and gives no label.
    if (label == Hz || label == Zenith)
        return takeIfRead(label == Hz ? shot.hz : shot.zenith, item.packedAngle(1)) ? label : std::nullopt;
    // With 0.3048 metres to the project unit, "9=10" is stored as 3.048. A label other than 7, 8
    // or 9 ends here without a value.
    if (label != Distance || !takeIfRead(shot.distance, scaled(item.number(1), context.metresPerProjectUnit)))
        return std::nullopt;
    return label;
}

bool readRequestedItem(const QByteArray& text, ReplyContext& context)
{
    const auto label = readItem(text, context);
    // Publishing copies the whole shot, so it has to follow readItem(), which has just put the new
    // distance there.
    if (label == Distance)
        context.publishShot();
    // Label 7 answers the command but leaves the exchange's status as it was; 8 and 9 also set it
    // to Ok.
    return label == Hz || (label && context.finish());
}

bool asksFor(const ReplyContext& context, const QByteArray& reply)
{
    // Only one-digit labels can match: "7=12.3" answers a command starting with "RG,7", while
    // "13=4" fails because its second byte is no '='. The size test protects reply[1].
    return reply.size() > 1 && reply[1] == '=' && context.command.startsWith("RG," + reply.left(1));
}

// Takes labels 7, 8 and 9 from a comma-separated line and passes over other items. After one of
// the three fails, later ones still go through readItem() but no longer publish or set the status.
bool readItemList(const QByteArray& line, ReplyContext& context)
{
    bool answered = false;
    bool failed = false;
    for (const QByteArray& item : line.split(',')) {
        if (!item.startsWith("7=") && !item.startsWith("8=") && !item.startsWith("9="))
            continue;
        const auto label = readItem(item, context);
        failed = failed || !label;
        if (failed)
            continue;
        // Has to be read before finish() below overwrites the status. While it is NoDistance, a
        // zenith alone does not complete the answer and the list must also bring label 9.
        const bool awaitsDistance = context.state.outcome.status == TsStatus::NoDistance;
        if (label == Distance)
            context.publishShot();
        if (label == Distance || (label == Zenith && !awaitsDistance))
            answered = context.finish();
    }
    return answered;
}

/// What the robotic instrument echoes when it has taken a write.
struct AcceptedEcho {
    // The list does not own its elements. They live as long as the table because the table is a
    // static aggregate.
    std::initializer_list<int> labels;
    std::initializer_list<double> values;
    // Left empty where the echo merely confirms the write and the exchange's status must stay
    // untouched.
    std::optional<TsStatus> status;
};

// Label and value must match within the same row. No pair occurs in two rows, so the order is
// free; a new row must keep it that way, since the first match wins.
const AcceptedEcho kAcceptedEchoes[] = {
    {{0, 3, 4, 7, 8, 16}, {240.0, 240.8}},
    {{15}, {158240.0, 159240.0, 240.0, 240.8}},
    {{17}, {240.0}},
    {{Battery}, {159240.0, 159.1224}, TsStatus::Ok},
    {{Battery}, {158240.0, 158.1224}, TsStatus::SearchFailed},
    {{Compensator}, {240.0, 240.8}, TsStatus::Ok},
    {{Compensator}, {233240.0, 233.1524}, TsStatus::TiltOutOfRange},
    {{51, 52, 67}, {240.0, 0.6}},
    {{CircleReading}, {240.0, 0.0, 0.6}},
    {{Ping}, {240.0, 0.0}},
    {{Name}, {40.0, 0.15}},
};

// Keeps the compensator state between replies: a compensator echo or a tracking reply sets it, and
// a later zenith reply takes its status from it. One object therefore has to see all replies of a
// connection in order.
class LabelRoboticParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        // Changes the context's own command, so the caller sees it shortened too. With the byte
        // left on, the exact comparison with "RD,8" below would fail.
        if (context.command.endsWith(Ascii::Eot))
            context.command.chop(1);
        const RadioKind radio = context.profile.radio.GetConnection();
        // Over the instrument radio whatever arrives answers a '?' command, over a cable the reply
        // must contain '>', and other connections accept nothing.
        if (context.command.startsWith('?'))
            return radio == RadioKind::InstrumentRadio || (radio == RadioKind::Cable && reply.contains('>'));
        // For other commands a line starting this way goes on to the tests below and is judged as
        // an ordinary reply.
        if ((reply.startsWith("A,") || reply.startsWith("D,")) &&
            context.commandIsOneOf({"", "Angle", "Distance", "RD,8", "WA,157=3"}))
            return readStreamedLine(reply, context);
        if (context.command.startsWith("AT"))
            return reply == "0.6" || reply == "1.6";

        // "WA,157=3" splits into the word "WA" and "157=3", whose part before '=' gives label 157.
        // A bare "RG" has no second field and so no label.
        const ReplyFields request(context.command);
        const QByteArray word = request.bytes(0);
        const auto label = ReplyFields(request.bytes(1), '=').integer(0);
        if (word == "PV" || word == "WX" || word == "WG" || word == "WA")
            return label && readEcho(*label, reply, context);
        // The label may be missing here, because readLabel() treats a bare "RG" as a request for a
        // distance.
        return word == "RG" && readLabel(label, reply, context);
    }

private:
    static bool readStreamedLine(const QByteArray& reply, ReplyContext& context)
    {
        // Works on a copy because replace() edits in place. "A,165=100,166=98" becomes
        // "0,165,100,166,98", so labels stand at odd indexes, each with its value behind it. Field
        // 0 is not read.
        const ReplyFields fields(QByteArray(reply).replace('=', ',').replace('A', '0').replace('D', '0'));
        for (qsizetype index = 1; index + 1 < fields.count(); index += 2) {
            const auto label = fields.integer(index);
            if (!label || !readStreamedValue(*label, fields.number(index + 1), context))
                return false;
            // Answers the command without touching the status.
            if (*label == Zenith && context.command == "RD,8")
                return true;
            // Pairs are handled in the order sent, and the one that answers the command ends the
            // loop, so pairs behind it are not stored.
            if ((*label == Distance && context.command == "Distance") ||
                (*label == StreamedHz && context.command == "Angle"))
                return context.finish();
        }
        // The values read so far stay stored although the line answers no command.
        return false;
    }

    static bool readStreamedValue(int label, std::optional<double> value, ReplyContext& context)
    {
        InstrumentState& state = context.state;
        // The streamed angles come in gon: 100 becomes 90 degrees.
        const auto angle = scaled(value, kDegreesPerGon);
        switch (label) {
        case Zenith: {
            // A reported 1 counts as a lock only if tracking was requested or the stored zenith is
            // above 180 degrees. That zenith may stem from an earlier pair or line. An unreadable
            // value means Off.
            const bool locked = value == 1 && (state.trackingRequested || state.shot.zenith > 180);
            state.setTracking(locked ? TrackingState::Locked : TrackingState::Off);
            return true;
        }
        case Distance:
            // The distance is stored first in any case. It is published only from a line that no
            // command asked for, in continuous mode and with the target locked.
            if (takeIfRead(state.shot.distance, value) && context.command.isEmpty() && state.continuous &&
                state.isLocked())
                context.publishShot();
            return value.has_value();
        case FirstTilt: return takeIfRead(state.tilt.first, angle);
        case SecondTilt: return takeIfRead(state.tilt.second, angle);
        case StreamedHz: return takeIfRead(state.shot.hz, angle);
        case StreamedZenith: return takeIfRead(state.shot.zenith, angle);
        // An unfamiliar label must not fail, or the rest of the line would be lost.
        default: return true;
        }
    }

    bool readEcho(int label, const QByteArray& reply, ReplyContext& context)
    {
        const auto echo = ReplyFields(reply, '=').number(0);
        // An echo of 233240 to a write of label 20 finds the row with TiltOutOfRange; the same
        // echo to label 17 finds none. The test of echo comes first because the inner lambda
        // dereferences it.
        const auto* row = std::ranges::find_if(kAcceptedEchoes, [&](const AcceptedEcho& accepted) {
            return echo && std::ranges::count(accepted.labels, label) > 0 &&
                   std::ranges::any_of(accepted.values,
                                       [&](double value) { return std::abs(value - *echo) < 1e-9; });
        });
        if (row == std::end(kAcceptedEchoes))
            return false;
        if (label == Compensator)
            m_compensated = row->status == TsStatus::Ok;
        return !row->status || context.finish(*row->status);
    }

    bool readLabel(std::optional<int> requested, const QByteArray& reply, ReplyContext& context)
    {
        const ReplyFields item(reply, '=');
        // Without a label the distance is the text behind the third '=', so "a=b=c=12.5" gives
        // 12.5.
        if (!requested)
            return !reply.startsWith(Ascii::Etx) && readDistance(item.number(3), context);
        // Keeps the value of another label from being stored under the requested one. A reply
        // without a readable label fails here too.
        if (item.integer(0) != requested)
            return false;

        InstrumentState& state = context.state;
        // Computed for every label; for Ping it only shows that a number came back.
        const auto angle = scaled(item.number(1), kDegreesPerGon);
        switch (*requested) {
        case Hz:
        case CircleReading: return takeIfRead(state.shot.hz, angle);
        case Zenith:
            // Until an echo or a tracking reply has reported the compensator as on, a good zenith
            // still ends with TiltOutOfRange.
            return takeIfRead(state.shot.zenith, angle) &&
                   context.finish(m_compensated ? TsStatus::Ok : TsStatus::TiltOutOfRange);
        case Distance: return readDistance(item.number(1), context);
        case Tracking: return readTracking(item.integer(1), state);
        case Ping: return angle.has_value();
        default: return readInformation(*requested, item, state);
        }
    }

    static bool readDistance(std::optional<double> metres, ReplyContext& context)
    {
        // Zero counts as no distance and must be refused before takeIfRead() overwrites the last
        // good one.
        if (metres == 0 || !takeIfRead(context.state.shot.distance, metres))
            return false;
        if (context.state.continuous)
            context.publishShot();
        return context.finish();
    }

    bool readTracking(std::optional<int> value, InstrumentState& state)
    {
        enum { Predicting = 4, Locked = 5, CompensatorOff = 8 };
        if (!value)
            return false;
        // Clears the 8 before comparing: 13 becomes 5, locked with the compensator off, and 12
        // becomes 4, predicting. Other remainders mean Off.
        const int lock = *value & ~CompensatorOff;
        const TrackingState unlocked = lock == Predicting ? TrackingState::Predicting : TrackingState::Off;
        state.setTracking(lock == Locked ? TrackingState::Locked : unlocked);
        m_compensated = *value < CompensatorOff;
        return true;
    }

    static bool readInformation(int label, const ReplyFields& item, InstrumentState& state)
    {
        const QString text = item.text(1).remove(u'"');
        switch (label) {
        case Battery:
            // The number is multiplied by 20, so 3 is shown as 60; an unreadable one is shown as
            // 0.
            state.infoLine(InfoLine::Battery) =
                CLoadStr(Text::InfoBatteryCapacity).arg(item.number(1).value_or(0) * 20);
            break;
        case SerialNumber:
            state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoSerialNumber).arg(text);
            break;
        case Name: state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(text); break;
        case Firmware: state.infoLine(InfoLine::Firmware) = CLoadStr(Text::InfoFirmwareText).arg(text); break;
        default: return false;
        }
        return true;
    }

    // False until the instrument reports otherwise, see readLabel().
    bool m_compensated = false;
};

} // namespace

bool ParseLabelReply(const QByteArray& reply, ReplyContext& context)
{
    if (!context.command.startsWith("RG"))
        return isPromptedCommand(context) && (reply.startsWith(Ascii::Eot) || reply.startsWith('>'));

    QByteArray line = reply;
    if (line.endsWith(Ascii::Eot) || line.startsWith('>'))
        line.chop(1);
    // Line ends become commas, so that items on separate lines split like those on one line:
    // "7=12.3\r\n8=90.0" turns into "7=12.3 ,8=90.0". The blank left by '\r' is trimmed in
    // readItem().
    line.replace('\r', ' ').replace('\n', ',');
    // Only the text up to the first comma and the first blank counts when the reply opens with the
    // requested label.
    if (asksFor(context, line))
        return readRequestedItem(line.split(',').front().split(' ').front(), context);
    return readItemList(line, context);
}

bool ParseLabelSimpleReply(const QByteArray& reply, ReplyContext& context)
{
    if (!context.command.startsWith("RG"))
        return isPromptedCommand(context) && reply.startsWith('>');
    // A line starting with "9=" is accepted whatever label the "RG" command named. Trailing line
    // ends do no harm, as readItem() trims them.
    return (asksFor(context, reply) || reply.startsWith("9=")) && readRequestedItem(reply, context);
}

std::unique_ptr<ReplyParser> makeLabelRoboticParser()
{
    return std::make_unique<LabelRoboticParser>();
}
