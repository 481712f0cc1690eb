// Commands end in ETX CR LF and are acknowledged with "006"; values are runs of digits between signs.

#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"

namespace {

// Counted from the end, because the angles in front may have seven or eight digits.
constexpr qsizetype kAngleUnitFromEnd = 4;

/// The first position after `position` that holds one of `bytes`, or the size of the text.
qsizetype nextOf(const QByteArray& text, qsizetype position, QByteArrayView bytes)
{
    // The step comes before the test, so a search that starts on one sign finds the next. When
    // nothing is found the position is at or past the end, which between() refuses.
    do {
        ++position;
    } while (position < text.size() && !bytes.contains(text[position]));
    return position;
}

// Both borders are left out. A border that was not found gives an empty text, for which the
// decoders return no value.
QByteArray between(const QByteArray& text, qsizetype before, qsizetype after)
{
    return after > before && after < text.size() ? text.mid(before + 1, after - before - 1) : QByteArray();
}

// The string is a kind byte, the zenith angle, a sign, the circle reading and another sign, so the
// kind byte at 0 serves as the left border of the zenith angle.
bool readAngles(const QByteArray& reply, ReplyContext& context)
{
    const qsizetype hzSign = nextOf(reply, 0, "+-");
    const qsizetype end = nextOf(reply, hzSign, "+-");
    const char unit = byteAt(reply, reply.size() - kAngleUnitFromEnd);
    if (!takeAngles(context.state.shot, DecodeFixedAngle(between(reply, hzSign, end), unit),
                    DecodeFixedAngle(between(reply, 0, hzSign), unit)))
        return false;
    context.publishAngles();
    return context.finish();
}

bool readMeasurement(const QByteArray& reply, ReplyContext& context)
{
    // Each border is sought from the one before, so the order of these lines is the order of the
    // fields. "?+00123456m0901530+1234530d+" gives 123.456 m, a zenith angle of 90 degrees 15
    // minutes 30 seconds and a circle reading of 123 degrees 45 minutes 30 seconds.
    const qsizetype distanceSign = nextOf(reply, 0, "+-");
    const qsizetype lengthUnit = nextOf(reply, distanceSign, "mf");
    const qsizetype hzSign = nextOf(reply, lengthUnit, "+-");
    const qsizetype end = nextOf(reply, hzSign, "+-");
    // The unit of both angles stands just before the last sign, which is why the circle reading
    // ends at `end - 1`.
    const char unit = byteAt(reply, end - 1);
    if (end >= reply.size() ||
        !takeReading(
            context.state.shot, DecodeFixedAngle(between(reply, hzSign, end - 1), unit),
            DecodeFixedAngle(between(reply, lengthUnit, hzSign), unit),
            DecodeFixedDistance(between(reply, distanceSign, lengthUnit), byteAt(reply, lengthUnit))))
        return false;
    context.publishMeasurement();
    return context.finish();
}

class FixedFieldParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        // Has to come before the test for "006", since here the acknowledgement is merely the
        // first of three messages and must not be judged by the list below.
        if (context.command == "IZZZ\003\r\n")
            return readInformation(reply, context.state);
        if (reply == "006") {
            return context.commandStartsWithOneOf({"Z10091\003", "Z34093\003", "Z32091\003", "I\\00\003",
                                                   "I\\11\003", "I\\22\003", "J074\003", "J+",
                                                   "\006006\003"});
        }
        // From here on just the measuring request is left, and the first byte tells whether angles
        // alone or a distance too has come.
        if (context.command != "C067\003\r\n")
            return false;
        if (reply.startsWith('\'') || reply.startsWith('<'))
            return readAngles(reply, context);
        return (reply.startsWith('(') || reply.startsWith('?')) && readMeasurement(reply, context);
    }

private:
    enum class Awaiting { Nothing, Model, SerialNumber };

    /// The request is answered by three messages: the acknowledgement, the model and the serial number.
    bool readInformation(const QByteArray& reply, InstrumentState& state)
    {
        // An acknowledgement starts the sequence afresh from whatever point it had reached.
        if (reply.startsWith("006")) {
            m_awaiting = Awaiting::Model;
        } else if (m_awaiting == Awaiting::Model) {
            state.infoLine(InfoLine::Name) = CLoadStr(Text::InfoModel).arg(QString::fromLatin1(reply));
            m_awaiting = Awaiting::SerialNumber;
        } else if (m_awaiting == Awaiting::SerialNumber) {
            state.infoLine(InfoLine::Serial) =
                CLoadStr(Text::InfoSerialNumber).arg(QString::fromLatin1(reply));
            m_awaiting = Awaiting::Nothing;
            // The first two messages return false, so that the request stays open until the serial
            // number is in.
            return true;
        }
        return false;
    }

    // Kept between calls, because each message arrives as a reply of its own.
    Awaiting m_awaiting = Awaiting::Nothing;
};

} // namespace

std::unique_ptr<ReplyParser> makeFixedFieldParser()
{
    return std::make_unique<FixedFieldParser>();
}
