// Commands are five-digit codes or single letters; values follow three-letter labels without a separator.

#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFamilies.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/texts.h"
#include "platform/base/NumberText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// readTilt() turns this byte into an apostrophe, so that degrees, minutes and seconds split at one
// separator.
constexpr char kDegreeSign = '\xDF';
constexpr double kTiltScale = 0.6;
// Both factors come from the standard atmosphere of 1013.25 hPa, so 750 mmHg give about 999.9 hPa.
constexpr double kHectopascalsPerMmHg = 1013.25 / 760;
constexpr double kHectopascalsPerInHg = 1013.25 / 29.92126;

struct ErrorReply {
    const char* text;
    TsOutcome outcome;
};

// The texts are compared with the start of a line, so whatever follows them is ignored. The row's
// outcome replaces the whole outcome of the exchange.
constexpr ErrorReply kErrors[] = {
    {"Wa:Out of tilt range", {TsStatus::TiltOutOfRange}},
    {"Er:Unsuitable Condition", {TsStatus::NoDistance, 1}},
    {"Er:Target is too close", {TsStatus::NoDistance, 2}},
    {"Er:Mismatched Target", {TsStatus::NoDistance, 3}},
    {"Er:Too strong Sunlight", {TsStatus::NoDistance, 4}},
};

/// A record cut at its labels.
class LabelledRecord {
public:
    struct Item {
        QByteArray label;
        QByteArray value;
    };

    // Each value first runs to the end of the record and is cut when the next label turns up. In
    // "HHD123.4530VVD90.0000" the second label starts at 11 and the first value at 3, leaving 8
    // bytes, "123.4530". Anything before the first label is dropped.
    explicit LabelledRecord(const QByteArray& record)
    {
        static const QRegularExpression label(
            QStringLiteral("(HH|VV|VC|VH)[DCGM]|SL[MF]|BAT|AIM|TE[CF]|PR[BMI]|PSM|PPM"));
        qsizetype valueStart = 0;
        // Latin-1 gives one character for each byte, so match positions in the string are also
        // valid in the byte array.
        for (const QRegularExpressionMatch& match : label.globalMatch(QString::fromLatin1(record))) {
            if (!m_items.empty())
                m_items.back().value.truncate(match.capturedStart() - valueStart);
            valueStart = match.capturedEnd();
            m_items.push_back({match.captured().toLatin1(), record.mid(valueStart)});
        }
        // Blanks used as padding would make fieldNumber() refuse the value.
        for (Item& item : m_items)
            item.value.replace(' ', "");
    }

    [[nodiscard]] qsizetype count(QByteArrayView start) const
    {
        return std::ranges::count_if(m_items, startingWith(start));
    }

    /// The item whose label begins so; an empty one unless there is exactly one.
    [[nodiscard]] Item only(QByteArrayView start) const
    {
        // A label sent twice is as good as missing, so an ambiguous record yields no reading
        // instead of the first of two values.
        return count(start) == 1 ? *std::ranges::find_if(m_items, startingWith(start)) : Item{};
    }

private:
    static std::function<bool(const Item&)> startingWith(QByteArrayView start)
    {
        // Captures only the view, so the bytes behind `start` must outlive the predicate.
        return [start](const Item& item) { return item.label.startsWith(start); };
    }

    std::vector<Item> m_items;
};

// A missing code and one outside 0 to 3 both give Unknown.
BatteryClass batteryOfCode(std::optional<double> code)
{
    if (code == 2 || code == 3)
        return BatteryClass::High;
    if (code == 1)
        return BatteryClass::Low;
    return code == 0 ? BatteryClass::Critical : BatteryClass::Unknown;
}

bool readRecord(const QByteArray& line, ReplyContext& context)
{
    // The comparison is exact, line end included. An empty command wants both, so a record that
    // comes unasked may carry angles alone or a full measurement.
    const bool wantsAngles = context.commandIsOneOf({"e", ""});
    const bool wantsDistance = context.commandIsOneOf({"a", "", "02020\n", "02022\n", "02023\n", "02013\n"});
    if (!wantsAngles && !wantsDistance)
        return false;

    const LabelledRecord record(line);
    // "V" covers the VV, VC and VH labels alike; two of them in one record leave no angle.
    const auto angle = [&record](QByteArrayView start) {
        return DecodeAngleText(record.only(start).label, record.only(start).value);
    };
    const auto slope = record.only("SL");
    // Feet are converted, so an SLF value of 100 becomes 30.48. Without a slope label the value is
    // empty and the distance stays unset.
    const auto distance = scaled(fieldNumber(slope.value), slope.label == "SLF" ? kReplyMetresPerFoot : 1);
    TsReading& shot = context.state.shot;
    // takeReading() stores nothing unless all three values were read, so the fallback to angles
    // starts from an unchanged shot.
    const bool measured = wantsDistance && takeReading(shot, angle("HH"), angle("V"), distance);
    if (measured)
        context.publishMeasurement();
    else if (wantsAngles && takeAngles(shot, angle("HH"), angle("V")))
        context.publishAngles();
    else
        return false;
    // Angles alone carry the battery code only when nothing but angles was asked for.
    if ((measured || context.command == "e") && record.count("SL") == 1 && record.count("BAT") == 1)
        context.state.battery = {batteryOfCode(fieldNumber(record.only("BAT").value))};
    return context.finish();
}

// Stores one tilt axis and sets the status to Ok. parse() still reports the line as no answer, so
// the pending command stays open.
void readTilt(const QByteArray& line, ReplyContext& context)
{
    QByteArray text = line.mid(line.lastIndexOf('_') + 1).replace(' ', "").replace(kDegreeSign, '\'');
    // Skips the letters behind the underscore: "leveling:-0'01'30" becomes ":-0'01'30", then the
    // colon goes and the parts are "-0", "01" and "30". Seconds are cut to two bytes to drop a
    // closing mark.
    text = text.mid(std::ranges::find_if(text, [](char byte) { return byte < 'A'; }) - text.begin());
    const ReplyFields parts(text.startsWith(':') ? text.mid(1) : text, '\'');
    const auto angle = angleFromParts(parts.bytes(0), parts.bytes(1), parts.bytes(2).left(2));
    // An unreadable line keeps the previous tilt, its scale and the out-of-range flag.
    if (!angle)
        return;
    TiltReading& tilt = context.state.tilt;
    (line.startsWith('X') ? tilt.first : tilt.second) = *angle;
    tilt.scale = kTiltScale;
    tilt.outOfRange = false;
    context.finish();
}

bool readAtmosphere(const QByteArray& line, InstrumentSettings& settings)
{
    const LabelledRecord record(line);
    const auto ppm = fieldNumber(record.only("PPM").value);
    const auto temperature = record.only("TE");
    const auto pressure = record.only("PR");
    const bool ppmAlone = record.count("TE") == 0 && record.count("PR") == 0;
    // Temperature and pressure must come together, each exactly once, or both be absent. The test
    // stands before the first assignment, so a refused line changes no setting.
    if (!ppm || (!ppmAlone && (temperature.label.isEmpty() || pressure.label.isEmpty())))
        return false;
    settings.Ppm = *ppm;
    settings.Temperature = leadingDouble(temperature.value);
    if (temperature.label == "TEF")
        settings.Temperature = (settings.Temperature - 32) / 1.8;
    settings.Pressure = leadingDouble(pressure.value);
    // Any other pressure label leaves the number as it was sent.
    if (pressure.label == "PRM" || pressure.label == "PRI")
        settings.Pressure *= pressure.label == "PRM" ? kHectopascalsPerMmHg : kHectopascalsPerInHg;
    return true;
}

bool readSettings(const QByteArray& line, ReplyContext& context)
{
    InstrumentSettings& settings = context.state.settings;
    const ReplyFields fields(line, ':');
    // Command and line must both match. With the default, empty start, any line will do.
    const auto answers = [&](QByteArrayView command, QByteArrayView start = {}) {
        return context.command.startsWith(command) && line.startsWith(start);
    };
    if (context.command == "f")
        return readAtmosphere(line, settings);
    if (answers("03010", "Setting1:")) {
        // Stops at the first unreadable field, so the fields before it are already stored when
        // this returns false.
        return takeIfRead(settings.AtmosMode, fields.integer(1)) &&
               takeIfRead(settings.RefractionSelect, fields.integer(4)) &&
               takeIfRead(settings.Compensator, fields.integer(5));
    }
    if (answers("02214"))
        return takeIfRead(settings.PlummetLevel, fields.integer(1));
    if (answers("02320"))
        settings.Temperature = leadingDouble(line);
    else if (answers("02330"))
        settings.Pressure = leadingDouble(line);
    else if (answers("02340"))
        settings.Ppm = leadingDouble(line);
    else
        return answers("03020", "Setting2:") || answers("03040", "Setting4:") ||
               answers("03060", "Setting6:");
    return true;
}

void readBatteryPower(const QByteArray& line, InstrumentState& state)
{
    // Without a colon indexOf() gives -1 and the whole line is taken. Any word but Full, Normal
    // and Low counts as Critical below.
    const QByteArray power = line.mid(line.indexOf(':') + 1);
    state.infoLine(InfoLine::Battery) = CLoadStr(Text::InfoBatteryPower).arg(QString::fromLatin1(power));
    if (power == "Full" || power == "Normal")
        state.battery = {BatteryClass::High};
    else
        state.battery = {power == "Low" ? BatteryClass::Low : BatteryClass::Critical};
}

// Tries errors and tilt lines first, then measurements, information and settings, and accepts the
// first that fits. It remembers model and version because the reply with the serial number shows
// all three together.
class NumericCodeParser : public ReplyParser {
public:
    bool parse(const QByteArray& reply, ReplyContext& context) override
    {
        const QByteArray line = QByteArray(reply).replace('\r', "").replace('\n', "");
        // Clears the code of an earlier error; the status stays until something sets it.
        context.state.outcome.code = 0;
        const auto* error = std::ranges::find_if(
            kErrors, [&line](const ErrorReply& row) { return line.startsWith(row.text); });
        if (error != std::end(kErrors)) {
            context.state.outcome = error->outcome;
            return true;
        }
        if (line.startsWith("X_leveling") || line.startsWith("Y_leveling")) {
            readTilt(line, context);
            return false;
        }
        // Does not return: the line goes on to the readers below and answers the command only if
        // one of them takes it.
        if (line.startsWith("Out")) {
            context.state.tilt.outOfRange = true;
            context.finish(TsStatus::TiltOutOfRange);
        }
        // "i" is the instrument's yes, "j" its no.
        return readRecord(line, context) || readInformation(line, context) || readSettings(line, context) ||
               line == "i";
    }

private:
    bool readInformation(const QByteArray& line, ReplyContext& context)
    {
        InstrumentState& state = context.state;
        QString text = QString::fromLatin1(line);
        // Model and version come from earlier replies, so their lines are empty if neither has
        // arrived yet.
        if (context.command.startsWith("03900")) {
            state.infoLine(InfoLine::Serial) = CLoadStr(Text::InfoSerialNumber).arg(text);
            state.infoLine(InfoLine::Name) = m_model;
            state.infoLine(InfoLine::Firmware) = m_version;
        } else if (context.commandStartsWithOneOf({"00101", "77777"}) && line != "j") {
            // Kept in m_model as well, for a later reply to "03900".
            state.infoLine(InfoLine::Name) = m_model = CLoadStr(Text::InfoModel).arg(text);
        } else if (context.command.startsWith("02240")) {
            readBatteryPower(line, state);
        } else if (line.startsWith('V')) {
            m_version = CLoadStr(Text::InfoVersionLabel).arg(text.simplified());
            state.infoLine(InfoLine::Firmware) = m_version;
        } else {
            // A "j" still answers "00101", leaving the model as it was, but does not answer
            // "77777".
            return context.command.startsWith("00101");
        }
        return true;
    }

    QString m_model;
    QString m_version;
};

} // namespace

std::unique_ptr<ReplyParser> makeNumericCodeParser()
{
    return std::make_unique<NumericCodeParser>();
}
