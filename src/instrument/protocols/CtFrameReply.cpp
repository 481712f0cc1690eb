// Replies to CT frames. The link keeps only their printable bytes: "TC", the body, the check character.

#include "instrument/link/Ascii.h"
#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

namespace {

constexpr char kAcknowledgedCheck = '=';
constexpr int kPercentPerBatteryStep = 20;

/// What stands between STX and ETX of a command.
QByteArray bodyOf(const QByteArray& command)
{
    // A command without STX gives 0 here and is taken whole. Where several frames are joined, only
    // the body of the first is returned.
    const qsizetype start = command.indexOf(Ascii::Stx) + 1;
    return start == 0 ? command : command.mid(start, command.indexOf(Ascii::Etx) - start);
}

bool readAcknowledgement(const QByteArray& body, char check, ModelRow& row)
{
    // An acknowledgement carries no text of its own, so the command sent decides whether a bare
    // "TC" is a fitting answer. Only the two commands named here also have their check character
    // examined.
    if (body != "!TGTN" && body != "!TGTR") {
        return body == QByteArray(1, Ascii::Ack) || body == "$MSR" || body == "$TRK" || body == "$DNX" ||
               body == "!TGTP" || body.startsWith("!HAN");
    }
    if (check != kAcknowledgedCheck)
        return false;
    // Each stored command selects the target again before it measures, so it does not depend on
    // what was selected earlier. The list passed on has prism before reflectorless, and within
    // each `$MSR` before `$TRK`.
    const QByteArray prism = ctFrame("!TGTP") + ctFrame("$DNX");
    const QByteArray reflectorless = ctFrame("!TGTR") + ctFrame("!TGTN") + ctFrame("$DNX");
    row.storeEdmCommands({prism + ctFrame("$MSR"), prism + ctFrame("$TRK"), reflectorless + ctFrame("$MSR"),
                          reflectorless + ctFrame("$TRK")});
    return true;
}

/// "<anything> <key>:ddddmmsss", the seconds in tenths.
std::optional<double> angleOf(const QByteArray& reply, QByteArrayView key)
{
    const ReplyFields words(reply, ' ');
    // The key may be separated by '#' instead of a colon.
    const ReplyFields item(words.bytes(1), reply.contains(':') ? ':' : '#');
    const QByteArray digits = item.bytes(1);
    // The length has to be tested before `digits[8]` is read below.
    if (words.count() != 2 || item.bytes(0) != key || digits.size() < 9)
        return std::nullopt;
    // "012334567" splits into 0123, 34 and 56.7, that is 123° 34' 56.7".
    return angleFromParts(digits.left(4), digits.mid(4, 2), digits.mid(6, 2) + '.' + digits[8]);
}

class CtFrameParser : public ReplyParser {
public:
    bool parse(const QByteArray& checked, ReplyContext& context) override
    {
        if (checked.isEmpty())
            return false;
        // The last byte is the check character, which would otherwise be taken for part of the
        // value.
        const QByteArray reply = checked.chopped(1);
        const QByteArray body = bodyOf(context.command);
        InstrumentState& state = context.state;
        if (reply == "TC")
            return readAcknowledgement(body, checked.back(), context.row);
        // The horizontal angle is only stored; `finish` is left to the zenith angle and the
        // distance.
        if (body == "?HAN")
            return takeIfRead(state.shot.hz, angleOf(reply, "HA"));
        if (body == "?VAN")
            return takeIfRead(state.shot.zenith, angleOf(reply, "VA")) && context.finish();
        if (body == "DISTANCE")
            return readDistance(reply, context);

        const ReplyFields fields(reply, ':');
        // An answer must repeat the question: "?BAT" is answered by "TCBAT:" and a value. This
        // keeps a late reply to another question from being taken.
        if (!body.startsWith('?') || fields.bytes(0) != "TC" + body.mid(1))
            return false;
        // An absent or unreadable number counts as 0. A battery step of 4 is shown as 80,
        // multiplied in 64 bits so that a large number cannot overflow.
        const int value = fields.integer(1).value_or(0);
        if (body == "?CND")
            readCondition(fields.bytes(1));
        else if (body == "?BAT")
            state.infoLine(InfoLine::Battery) =
                CLoadStr(Text::InfoBatteryRemaining).arg(qint64{value} * kPercentPerBatteryStep);
        else if (body == "?SER")
            state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoSerialNumber).arg(value);
        else
            return false;
        return true;
    }

private:
    void readCondition(const QByteArray& condition)
    {
        const char ninth = byteAt(condition, 9);
        // A digit from 0 to 5 may stand before the unit letter, which then follows one place
        // later.
        const char unit = ninth >= '0' && ninth <= '5' ? byteAt(condition, 10) : ninth;
        if (unit == 'F')
            m_metresPerDigit = kReplyMetresPerSurveyFoot / 1000;
        else
            m_metresPerDigit = unit == 'I' || unit == 'N' ? kReplyMetresPerFoot / 1000 : 0.0001;
    }

    bool readDistance(const QByteArray& reply, ReplyContext& context) const
    {
        const ReplyFields words(reply, ' ');
        const ReplyFields item(words.bytes(1), ':');
        const auto distance =
            scaled(item.number(1), m_metresPerDigit.value_or(context.metresPerProjectUnit / 1000));
        // The form is checked before the value is taken, so a malformed reply leaves the last
        // distance untouched.
        if (words.count() != 4 || item.bytes(0) != "SD" || !takeIfRead(context.state.shot.distance, distance))
            return false;
        // The shot goes out only now, with the angles that earlier replies put into the same
        // state.
        context.publishShot();
        return context.finish();
    }

    std::optional<double> m_metresPerDigit; ///< until the instrument tells: thousandths of the project unit
};

} // namespace

std::unique_ptr<ReplyParser> makeCtFrameParser()
{
    // Each parser begins without a known unit, so what one learned from "?CND" does not carry over
    // to the next.
    return std::make_unique<CtFrameParser>();
}
