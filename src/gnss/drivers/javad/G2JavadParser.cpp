// The parser: acknowledgements, parameter replies, NMEA sentences and the receiver's own messages.
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "gnss/drivers/javad/texts.h"
#include "gnss/nmea/NmeaSentence.h"

#include <cmath>

namespace {

constexpr char kAck[] = "%ack%";
constexpr char kReq[] = "%req%";

// A speed of 36 km/h becomes 10 m/s.
constexpr double kKmhToMetresPerSecond = 1.0 / 3.6;

// These two levels are offered for any radio; parseRadio() adds the present level when it is
// neither of them.
constexpr int kLowestMilliwatts = 100, kHighestMilliwatts = 1000;

// The words are the receiver's own and are compared whole; the numbers are the keys that the list
// of readable names uses as well.
constexpr std::pair<int, const char*> kUhfProtocols[] = {{1, "simrx"},  {2, "simtx"},  {7, "trmrx"},
                                                         {8, "trmtx"},  {12, "tmorx"}, {13, "tmotx"},
                                                         {14, "stlrx"}, {15, "stltx"}};
constexpr std::pair<int, const char*> kUhfProtocolNames[] = {
    {1, "Simplex Rx"}, {2, "Simplex Tx"},          {7, "Trimble Rx"},
    {8, "Trimble Tx"}, {12, "Transparent EOT Rx"}, {13, "Transparent EOT Tx"}};

// answer() compares this with the path it cuts out of the pending command, so it carries no ":on".
constexpr char kSourceTablePath[] = "/par/net/tcpcl/ntrip/table";
constexpr int kFolderPrefix = 5; ///< "/log/"
constexpr int kBytesPerKb = 1000;
constexpr int kBytesPerKibibyte = 1024;
constexpr long kLinkLimit = 16; ///< links of a link message read at most

// An absent field and an empty one both come back as an empty array, so callers can compare the
// result without testing for absence first.
QByteArray field(QByteArrayView line, int n)
{
    return G2Base::GetField(line, n).value_or(QByteArray());
}

/// The fields of a message counted from 1 as G2Base counts them (",", ";" and "*" separate; braces and
/// quotes hold one field, and a field in braces loses them), cut in one pass over a long line.
QList<QByteArray> fieldsOf(QByteArrayView line)
{
    // The list starts with one empty field, so an empty line still gives one field and n
    // separators give n + 1.
    QList<QByteArray> fields{QByteArray()};
    int depth = 0;
    bool quoted = false;
    for (const char c : line) {
        // Inside quotes, braces and separators are plain text. The quote characters themselves
        // stay in the field.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '{')
            ++depth;
        else if (!quoted && c == '}')
            depth = std::max(0, depth - 1);
        // A closing brace has already lowered the depth here, so the separator right after it
        // counts. In "a,{b,c},d" the inner comma is met at depth 1 and kept, which gives "a",
        // "{b,c}" and "d".
        if (!quoted && depth == 0 && (c == ',' || c == ';' || c == '*')) {
            fields << QByteArray();
            continue;
        }
        fields.back() += c;
    }
    // One outer pair is taken off, so "{b,c}" becomes "b,c" and a nested group keeps its inner
    // braces for a second cut.
    for (QByteArray& f : fields)
        if (f.startsWith('{') && f.endsWith('}'))
            f = f.mid(1, f.size() - 2);
    return fields;
}

// n counts from 1. A field past the end reads as empty, fails the conversion and gives no value,
// the same as text that is not a number.
std::optional<double> numberOf(const QList<QByteArray>& fields, int n)
{
    bool ok = false;
    const double value = fields.value(n - 1).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Two letters, C and D, mean a differential solution. An unknown letter, or the '\0' that stands
// for an empty field, is no solution.
int solutionOf(char letter)
{
    switch (letter) {
    case 'A': return Solution::Autonomous;
    case 'C':
    case 'D': return Solution::Dgps;
    case 'F': return Solution::RtkFloat;
    case 'R': return Solution::RtkFixed;
    default: return Solution::None;
    }
}

} // namespace

// The parser

bool G2Javad::ParseMessage(const QByteArray& message, CommandResult& result)
{
    // The line is first completed from its parts, then offered to answer() as a reply to the
    // pending command, and then stored by its message type. Both steps run on the same line, so a
    // message that settles no command is still stored.
    QByteArray line = message.trimmed();
    // The header is cut from continuation lines alone. The first line of a reply keeps its "RE",
    // because answer() tells a pass from a failure by it.
    if (line.startsWith("RE") && !m_accumulated.isEmpty()) {
        constexpr int kHeader = 5;
        line = line.mid(kHeader).trimmed();
        // A tag between two percent signs is repeated on a continuation and would otherwise land
        // in the middle of the joined reply. Without a second percent sign indexOf() gives -1, the
        // cut starts at 0 and the line stays whole.
        if (line.startsWith('%'))
            line = line.mid(line.indexOf('%', 1) + 1).trimmed();
    }
    // A reply that ends with "," or "{" goes on in the next line; a bounded one, since the bytes are the
    // peer's.
    constexpr qsizetype kReplyLimit = 16384;
    if (line.endsWith(',') || line.endsWith('{')) {
        m_accumulated += line;
        // Past the limit the whole collection is dropped, not just the last line; what follows is
        // then read as a new line.
        if (m_accumulated.size() > kReplyLimit)
            m_accumulated.clear();
        return false;
    }
    if (!m_accumulated.isEmpty()) {
        line = m_accumulated + line;
        m_accumulated.clear();
    }
    // Groups that touch have no separator between them and would count as one field: "{a}{b}"
    // becomes "{a},{b}", which is two.
    line.replace("}{", "},{");
    const std::optional<CommandResult> answered = answer(line);
    const QByteArray type = field(line, 2);
    std::optional<CommandResult> satellites;
    if (type == "NAVPOS")
        parseNavPos(line);
    else if (type == "BASLIN")
        parseBaseline(line);
    else if (type == "POSCOV")
        parseCovariance(line);
    else if (type == "DLINK")
        parseLinks(line);
    else if (line.startsWith('$'))
        satellites = parseSatellites(line);
    // A verdict from answer() goes before one from the satellite sentences. With neither, result
    // stays untouched and the command goes on waiting.
    const std::optional<CommandResult> verdict = answered ? answered : satellites;
    if (verdict)
        result = *verdict;
    return verdict.has_value();
}

std::optional<CommandResult> G2Javad::answer(const QByteArray& line)
{
    // With no command pending nothing can be settled, so a late reply gives no verdict and its
    // parameters are not stored.
    const QByteArray pending = pendingCommand().trimmed();
    if (pending.isEmpty())
        return std::nullopt;
    // The tag must stand at the end of the line and at the start of the command. A line with the
    // tag that does not begin with "RE" is a refusal.
    if (line.endsWith(kAck) && pending.startsWith(kAck))
        return line.startsWith("RE") ? CommandResult::Pass : CommandResult::Fail;
    if (pending.startsWith("%req-")) {
        // A state poll: "%req-off%print,/par/modem/c/state:on" passes when the state is "off"; any other
        // state fails the attempt, and the next attempt asks again.
        const qsizetype close = pending.indexOf('%', 1);
        // For "%req-off%print,..." the second percent sign is at 8, so the tag is "%req-off%" and
        // the wanted state is the three characters from 5, "off".
        const QByteArray tag = pending.left(close + 1);
        const QByteArray wanted = pending.mid(5, close - 5);
        for (const char* path : {"/par/modem/c/state", "/par/net/tcpcl/state"}) {
            if (!line.contains(tag + path))
                continue;
            QByteArray reply = line;
            // With "=" turned into a separator the state becomes field 2. A reply of another shape
            // gives no verdict, so the attempt goes on waiting.
            reply.replace('=', ',');
            if (CountFields(reply) != 2)
                return std::nullopt;
            // While the modem connects, its states are the stages the user waits through.
            if (tag == "%req-connect%" && QByteArrayView(path) == "/par/modem/c/state") {
                // These stages differ from the wanted "connect", so the attempt still fails below;
                // the user just sees how far the modem has come.
                if (field(reply, 2) == "detect")
                    SetWaitText(CLoadStr(Text::JavadStageDetectingModem));
                else if (field(reply, 2).contains("registration"))
                    SetWaitText(CLoadStr(Text::JavadStageRegistering));
            }
            return field(reply, 2) == wanted ? CommandResult::Pass : CommandResult::Fail;
        }
        return std::nullopt;
    }
    if (pending.startsWith(kReq)) {
        // "%req%print,/par/rcv:on" is answered by "%req%/par/rcv=...".
        QByteArray path = pending.mid(qsizetype(sizeof kReq) - 1);
        // "%req%print,/par/rcv:on" has lost its tag above; this leaves "/par/rcv:on" and the next
        // step "/par/rcv". A command without a comma keeps its whole text, since -1 + 1 starts the
        // cut at 0.
        path = path.mid(path.indexOf(',') + 1);
        if (path.endsWith(":on"))
            path.chop(3);
        // The table comes in many lines, so it must not pass on the first matching one as other
        // parameters do.
        if (path == kSourceTablePath)
            return sourceTableLine(line);
        if (line.contains(kReq + path)) {
            parseParameter(line);
            return CommandResult::Pass;
        }
    }
    return std::nullopt;
}

// Collects the table while its command waits. Until the closing line there is no verdict, which
// keeps the command pending and the next lines coming here.
std::optional<CommandResult> G2Javad::sourceTableLine(const QByteArray& line)
{
    // Each line of the caster's table comes as "%req%/par/net/tcpcl/ntrip/table=..."; the last one ends it.
    const qsizetype equals = line.indexOf('=');
    if (!line.contains(QByteArray(kReq) + kSourceTablePath) || equals < 0)
        return std::nullopt;
    const QByteArray rest = line.mid(equals + 1);
    // A new table replaces the old one. The closing "ENDSOURCETABLE" does not start with this
    // word, so it cannot empty the list.
    if (rest.startsWith("SOURCETABLE"))
        m_sourceTable.DeleteAllAndRemoveAll();
    // The entry may stand anywhere in the line. One that ParseSTR() cannot read is left out and
    // the table goes on.
    if (const qsizetype at = rest.indexOf("STR;"); at >= 0)
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(rest.mid(at)))
            m_sourceTable.Add(*entry);
    // Tested after the entry, so that an entry on the closing line is still added.
    if (rest.contains("ENDSOURCETABLE"))
        return CommandResult::Pass;
    return std::nullopt;
}

// Stores the value of one parameter reply, chosen by the path it holds. The paths are looked for
// in the reply as it came, while the fields are cut from a copy in which "=" is a separator:
// "%req%/par/rcv={id,A1,model,B2}" gives the value "id,A1,model,B2".
void G2Javad::parseParameter(const QByteArray& reply)
{
    QByteArray line = reply;
    line.replace('=', ',');
    const QByteArray value = field(line, 2);
    // Walks the value as name and item in turn, so the example gives (id, A1) and (model, B2). A
    // last name without an item is left out.
    const auto pairs = [&](const std::function<void(const QByteArray&, const QByteArray&)>& take) {
        for (int i = 1; i < G2Base::CountFields(value); i += 2)
            take(field(value, i), field(value, i + 1));
    };
    if (reply.contains("%req%/par/rcv") && CountFields(line) == 2) {
        // "id" and "sn" fill the same place, so the later one in the reply stays. "ver" holds a
        // list of its own, from which the item after "main" is taken without its quotes.
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "id" || name == "sn")
                m_hardware.information[0] = QString::fromLatin1(item);
            else if (name == "model")
                m_hardware.information[1] = QString::fromLatin1(item);
            else if (name == "ver")
                for (int i = 1; i < CountFields(item); i += 2)
                    if (field(item, i) == "main")
                        m_hardware.information[2] = QString::fromLatin1(field(item, i + 1)).remove(u'"');
        });
    } else if (reply.contains("%req%/par/pwr") && CountFields(line) == 2) {
        // One decimal is shown, so "12.34" becomes "12.3V". An unreadable voltage gives an empty
        // text rather than a zero.
        const auto volts = [](const QByteArray& item) {
            bool ok = false;
            const double value = item.toDouble(&ok);
            return ok ? u"%1V"_s.arg(value, 0, 'f', 1) : QString();
        };
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "ext")
                m_hardware.power[2] = volts(item);
            else if (name == "bat")
                for (int i = 1; i < CountFields(item); i += 2) {
                    // Batteries a and b have places 0 and 1, and the external supply has place 2;
                    // other names in the list are passed over.
                    const QByteArray battery = field(item, i);
                    if (battery == "a" || battery == "b")
                        m_hardware.power[battery == "a" ? 0 : 1] = volts(field(item, i + 1));
                }
        });
    } else if (reply.contains("%req%/par/dev/blk/a") && CountFields(line) == 2) {
        pairs([&](const QByteArray& name, const QByteArray& item) {
            bool ok = false;
            // An unreadable, zero or negative size leaves the earlier figure in place. 2048000
            // bytes are kept as 2000.
            const qint64 bytes = item.toLongLong(&ok);
            if (!ok || bytes <= 0)
                return;
            if (name == "size")
                m_fileList.totalKb = bytes / kBytesPerKibibyte;
            else if (name == "free")
                m_fileList.freeKb = bytes / kBytesPerKibibyte;
        });
    } else if (reply.contains("%req%/par/ref/pos/gps/geo")) {
        // The position starts empty and is filled from a W84 reply alone, so a reply in another
        // datum replaces the old reference with an empty one.
        G2DataPosGeod position;
        if (field(value, 1) == "W84") {
            position.latitude = ParseDegreesText(field(value, 2));
            position.longitude = ParseDegreesText(field(value, 3));
            position.height = GetFieldDouble(value, 4).value_or(0.0);
        }
        {
            // The inner block ends the lock before UpdateData() runs, so the mutex is not held
            // during that call.
            std::lock_guard lock(m_filesMutex);
            m_referencePosition = position;
        }
        UpdateData(false);
    } else if (reply.contains("%req%/par/opts") && CountFields(line) == 2) {
        // The flag is added when the current option is above 0; a lower value does not take it
        // away here.
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "_GLO")
                for (int i = 1; i < CountFields(item); i += 2)
                    if (field(item, i) == "cur" && field(item, i + 1).toInt() > 0)
                        m_constellations |= Constellation::Glonass;
        });
    } else if (reply.contains("%req%/par/base/mode")) {
        // This looks in the reply as it came, because the copy no longer has its "=".
        m_baseMode = reply.contains("=on");
    } else if (reply.contains("%req%/log") && CountFields(line) == 2) {
        parseFiles(value);
    } else if (reply.contains("%req%/cur/log") && CountFields(line) == 2) {
        std::lock_guard lock(m_filesMutex);
        // Five characters are the folder, so "/log/abc" is stored as "abc".
        m_recordingFile = QString::fromLatin1(value.mid(kFolderPrefix));
    } else if (reply.contains("%req%/par/modem/c/uhf/")) {
        // Radio values are taken only while a radio query is under way, so the radio settings are
        // not changed by other replies.
        if (m_radioQuery && CountFields(line) == 2)
            parseRadio(line);
    } else if ((reply.contains("%req%/par/modem/c/err") || reply.contains("%req%/par/net/tcpcl/error")) &&
               CountFields(line) == 2) {
        QByteArray errors = value;
        errors.replace('"', "");
        m_working.correction.linkStatus = u"Errors: %1"_s.arg(QString::fromLatin1(errors));
        UpdateData(false);
    } else if (reply.contains("%req%/par/pos/pd/ref/pos/geo")) {
        // The reference of the corrections follows the receiver: a reply without a W84 position
        // clears it, so that no former base is shown.
        G2DataPosGeod& base = m_working.correction.reference;
        if (field(value, 1) == "W84") {
            base.latitude = ParseDegreesText(field(value, 2));
            base.longitude = ParseDegreesText(field(value, 3));
            base.height = GetFieldDouble(value, 4).value_or(0.0);
        } else {
            base = {};
        }
        UpdateData(false);
    }
}

void G2Javad::parseBaseline(const QByteArray& line)
{
    G2DataPosition& p = m_working.position;
    G2DataCorrection& c = m_working.correction;
    const auto x = GetFieldDouble(line, 7), y = GetFieldDouble(line, 8), z = GetFieldDouble(line, 9);
    // The vector counts only with the flag "V" and three readable components. Otherwise vector and
    // length are both cleared, so that an old baseline does not stand beside a new position.
    if (field(line, 5) == "V" && x && y && z) {
        p.baseline = {*x, *y, *z};
        c.SetBaseline(*x, *y, *z);
    } else {
        p.baseline = {};
        c.baselineLength.reset();
    }
    UpdateData(false);
}

void G2Javad::parseCovariance(const QByteArray& line)
{
    // The nine numbers are a symmetric 3 by 3 matrix in rows. Fields 7, 8 and 9 are the diagonal;
    // 11, 12 and 14 each fill two mirrored places. Fields 10 and 13 are not used, an unreadable
    // field counts as 0, and without the flag "V" the whole matrix stays zero.
    std::array<double, 9>& m = m_working.position.covariance;
    m = {};
    if (field(line, 5) == "V") {
        const auto at = [&](int n) { return GetFieldDouble(line, n).value_or(0.0); };
        m[0] = at(7);
        m[4] = at(8);
        m[8] = at(9);
        m[1] = m[3] = at(11);
        m[2] = m[6] = at(12);
        m[5] = m[7] = at(14);
    }
    UpdateData(false);
}

void G2Javad::parseLinks(QByteArray line)
{
    // The "@" inside a link would hide the element behind it; as a comma it lets the numbering
    // below hold.
    line.replace('@', ',');
    G2DataCorrection& c = m_working.correction;
    const long count = GetFieldLong(line, 3).value_or(0);
    // The link with the least number in its fourth element, the first on a tie.
    std::optional<QByteArray> chosen;
    double least = 0.0;
    // Links start at field 4. The count comes from the message itself, so the limit keeps a wrong
    // one from running the loop for long.
    for (long i = 0; i < std::min<long>(count, kLinkLimit); ++i) {
        const QByteArray link = field(line, int(4 + i));
        const auto rank = GetFieldDouble(link, 4);
        // The strict comparison keeps the earlier link on a tie: ranks 3, 1, 1 choose the second
        // link. A link whose rank cannot be read is passed over.
        if (rank && (!chosen || *rank < least)) {
            chosen = link;
            least = *rank;
        }
    }
    // "Unknown" marks a link whose letter is not in the list, while "None" below means that there
    // is no usable link at all.
    if (count > 0 && chosen) {
        const QByteArray letter = field(*chosen, 2);
        c.format = letter == "R"   ? u"RTCM2"_s
                   : letter == "T" ? u"RTCM3"_s
                   : letter == "C" ? u"CMR"_s
                   : letter == "J" ? u"JPS"_s
                                   : u"Unknown"_s;
        c.stationId = QString::fromLatin1(field(*chosen, 3));
        c.receivedCount = int(GetFieldLong(*chosen, 5).value_or(0));
        c.qualityPercent = int(GetFieldLong(*chosen, 7).value_or(0));
    } else {
        c.stationId.clear();
        c.age = -1.0;
        c.format = u"None"_s;
        c.receivedCount = 0;
        c.qualityPercent = 0;
    }
    UpdateData(false);
}

std::optional<CommandResult> G2Javad::parseSatellites(const QByteArray& line)
{
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return std::nullopt;
    const QByteArray pending = pendingCommand().trimmed();
    const QByteArray type = sentence->type();
    if (type == "GSA") {
        // A combined receiver sends one GSA for each system: the set is complete with the second.
        const bool combined = sentence->talker() == "GN";
        // This must be read before the flag is set below: the first GN sentence then counts as
        // first, and the next one completes the set.
        const bool first = !combined || !m_combinedGsa;
        if (combined)
            m_combinedGsa = true;
        m_satellites.gsa(*sentence, m_working);
        // The sentence itself is the answer to the command that asks for it, so it passes once its
        // data are stored. A receiver of one system passes on its first GSA.
        if (pending.endsWith("/msg/nmea/GSA:0") && (!combined || !first))
            return CommandResult::Pass;
    } else if (type == "GSV") {
        // Until gsv() returns true the sentence is just collected: nothing is published and the
        // command waits.
        if (m_satellites.gsv(*sentence, m_working)) {
            UpdateData(false);
            if (pending.endsWith("/msg/nmea/GSV:0"))
                return CommandResult::Pass;
        }
    }
    return std::nullopt;
}

void G2Javad::parseFiles(const QByteArray& list)
{
    // The list is replaced, not extended. It holds a name and an information group in turn, and
    // the group holds the size and then the time.
    m_fileList.files.clear();
    for (int i = 1; i < CountFields(list); i += 2) {
        const QByteArray information = field(list, i + 1);
        G2DataFile file{.name = QString::fromLatin1(field(list, i))};
        if (const auto size = GetFieldLong(information, 1))
            file.size = *size / kBytesPerKb;
        // The unit letters become separators, so "04h05m06s" reads "04,05,06,". Capital M is the
        // month and small m the minute, so the case matters. A missing date leaves the time
        // invalid, and the file is still listed.
        QByteArray when = field(information, 2);
        for (const char letter : {'Y', 'M', 'D', 'h', 'm', 's'})
            when.replace(letter, ',');
        const auto part = [&](int n) { return int(GetFieldLong(when, n).value_or(0)); };
        file.time = QDateTime(QDate(part(1), part(2), part(3)), QTime(part(4), part(5), part(6)), Qt::UTC);
        m_fileList.files.push_back(file);
    }
}

void G2Javad::parseRadio(const QByteArray& line)
{
    G2DataRadioConfig& r = m_radioConfig;
    // The paths end with a comma here because parseParameter() has already replaced the "=".
    if (line.contains("/link/prot,")) {
        const QByteArray word = field(line, 2);
        r.protocols.RemoveAll();
        for (const auto& [number, name] : kUhfProtocolNames)
            r.protocols.Add(number, QString::fromLatin1(name));
        // A word that is not in the table leaves the selection at 0; "trmrx" selects 7.
        r.protocols.selected = 0;
        for (const auto& [number, name] : kUhfProtocols)
            if (word == name)
                r.protocols.selected = number;
        return;
    }
    const auto value = GetFieldDouble(line, 2);
    if (!value)
        return;
    if (line.contains("/link/freq,")) {
        r.frequency = *value;
        r.frequencyValid = true;
    } else if (line.contains("/link/pwr,")) {
        const int milliwatts = milliwattsOf(*value);
        r.powers.RemoveAll();
        std::vector<int> levels{kLowestMilliwatts, kHighestMilliwatts};
        // Adding the level only when it is new avoids a double entry: 500 gives 100, 500 and 1000
        // with 500 selected, while 100 gives 100 and 1000.
        if (milliwatts != kLowestMilliwatts && milliwatts != kHighestMilliwatts)
            levels.push_back(milliwatts);
        std::ranges::sort(levels);
        for (const int level : levels)
            r.powers.Add(level, u"%1 mW"_s.arg(level), level == milliwatts);
    } else if (line.contains("/scr,")) {
        r.scrambling = {.value = int(*value), .valid = true};
    } else if (line.contains("/space,")) {
        // The reply names just the present spacing, so the list holds that one entry, already
        // selected.
        r.bandwidths.RemoveAll();
        r.bandwidths.Add(int(*value), QString::number(int(*value)), true);
    }
}

void G2Javad::parseNavPos(QByteArray line)
{
    // fieldsOf() leaves quotes in its fields, and a number in quotes would not convert.
    line.replace('"', "");
    const QList<QByteArray> f = fieldsOf(line);
    const auto text = [&](int n) { return f.value(n - 1); };
    const auto number = [&](int n) { return numberOf(f, n); };
    G2DataPosition& p = m_working.position;
    // The time is stored before the solution is checked, so an epoch without a position still
    // carries its own time.
    if (const QDateTime time = ParseNmeaDateTimeChecked({}, text(4)); time.isValid())
        p.SetTime(time, TimeBase::Utc);
    // An absent or unreadable field 5 also differs from 0.0, because an empty optional never
    // equals a number. It therefore counts as no solution.
    if (number(5) != 0.0) {
        m_working.SetNoSolution();
        UpdateData(true);
        return;
    }
    const QByteArray letter = text(6);
    p.solution = solutionOf(letter.isEmpty() ? '\0' : letter.front());
    // Field 7 is a group of counts, and the first two are added: "{8,6}" gives 14. If either is
    // unreadable the former number stays.
    const QByteArray counts = text(7);
    if (const auto first = GetFieldLong(counts, 1), second = GetFieldLong(counts, 2); first && second)
        p.satellites = int(*first + *second);
    const double latitude = ParseDegreesText(text(9));
    const double longitude = ParseDegreesText(text(10));
    const auto height = number(11);
    // An unreadable coordinate or height is no position, never a 0 or a height with the antenna still on.
    if (text(9).isEmpty() || text(10).isEmpty() || !height || latitude == 0.0) {
        m_working.SetNoSolution();
        UpdateData(true);
        return;
    }
    p.geodetic.latitude = latitude;
    p.geodetic.longitude = longitude;
    // The raw height is not stored directly; it goes through the reduction together with the
    // antenna height.
    reduceAntennaHeight(p, *height, antennaHeight());
    const auto hdop = number(14);
    const auto vdop = number(15);
    if (hdop && vdop) {
        m_working.satellites.hdop = *hdop;
        m_working.satellites.vdop = *vdop;
        // The two parts are at right angles, so 0.6 and 0.8 give 1.0.
        p.pdop = std::hypot(*hdop, *vdop);
    }
    if (const auto horizontal = number(16)) {
        // The message has one horizontal figure, which serves for north and east. The deviations
        // are marked as present only when the vertical one is there too.
        p.geodetic.stdDevNorth = p.geodetic.stdDevEast = *horizontal;
        if (const auto vertical = number(17)) {
            p.geodetic.stdDevVertical = *vertical;
            p.hasDeviations = true;
        }
    }
    if (const auto speed = number(18))
        p.speed = *speed * kKmhToMetresPerSecond;
    if (const auto course = number(20))
        p.course = *course;
    // Assigned without a check, so a message without an age clears the old one.
    m_working.correction.age = number(26);
    UpdateData(true);
}
