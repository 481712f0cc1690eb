// The parser: SIC replies, NMEA sentences and the receiver's own sentences.
#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"
#include "gnss/drivers/ledmore/Sic.h"
#include "gnss/drivers/ledmore/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <cmath>

using namespace std::chrono_literals;
using Sic::countOf;
using Sic::isOneOf;
using Sic::number;

namespace {

// parseNmea compares this with the sentence's fieldCount(), and a GGA of another length is passed
// over without touching the position.
constexpr int kGgaFields = 14;
constexpr int kQtcFields = 14;  ///< "$PSIC,QTC" with its 16 fields
constexpr int kBaseFields = 10; ///< "$PTNL,BPQ" with its 12 fields
// parseAttitude adds 180 degrees to this model's heading and 270 degrees to that of the other
// models.
constexpr quint32 kHalfTurnModel = 0x00030200;
// Counted from one, a reply such as "@SIC,,GET,RADIO.CUR_CHANNEL,OK,3" has "@SIC" as field 1, the
// empty field as 2, "OK" as 5 and the value as 6.
constexpr int kValueField = 6;

constexpr int kBytesPerKilobyte = 1024;

// For these models the answer to "radio.protocol" offers just the first two names of the list
// instead of all six.
constexpr quint32 kTwoProtocolModels[] = {0x00030100, 0x80030008, 0x80030080, 0x80040002,
                                          0x80240001, 0x80280001, 0x80100004};
// radioChannels demands this many frequencies; a reply with fewer fails as a whole.
constexpr int kRadioChannels = 8;

// The order matters: radioModel tests kind >= kRadioXdl to tell the other radios from Ledmore's
// own. Zero is kept for a radio that was not recognised.
constexpr int kRadioLedmore = 1, kRadioXdl = 2, kRadioHxi = 3, kRadioRmx = 4;

constexpr int kNoSignal = 99;

// Takes the first value of a reply. The "*" becomes a comma so that the checksum lands in a field
// of its own; otherwise "3*5A" would not convert to a number. A missing field gives an empty
// array, which callers take as a failure or as no number.
QByteArray valueOf(QByteArrayView line)
{
    QByteArray fields = line.toByteArray();
    fields.replace('*', ',');
    return G2Base::GetField(fields, kValueField).value_or(QByteArray()).trimmed();
}

// For replies that carry no value: ",OK" anywhere in the line passes, and any other wording fails
// the command.
CommandResult ack(QByteArrayView line)
{
    return line.contains(",OK") ? CommandResult::Pass : CommandResult::Fail;
}

/// The reply of every set command that only acknowledges: its path in upper case after "@SIC,,SET,".
bool acknowledgesSet(QByteArrayView pending, QByteArrayView line)
{
    constexpr QByteArrayView kSet = "#sic,,set,";
    constexpr QByteArrayView kLog = "#sic,,log,";
    constexpr QByteArrayView kUnlog = "#sic,,unlog,";
    for (const auto& [command, reply] :
         {std::pair{kSet, QByteArrayView("@SIC,,SET,")}, std::pair{kLog, QByteArrayView("@SIC,,LOG,")},
          std::pair{kUnlog, QByteArrayView("@SIC,,UNLOG,")}}) {
        // The verb of the reply has to be that of the command, so the acknowledgement of a LOG
        // cannot complete a SET.
        if (!pending.startsWith(command) || !line.startsWith(reply))
            continue;
        // The parameters are cut off because the reply does not have to repeat them:
        // "#sic,,set,a.b,5" leaves "a.b", which "@SIC,,SET,A.B,OK" acknowledges.
        QByteArrayView path = pending.sliced(command.size());
        if (const qsizetype comma = path.indexOf(','); comma >= 0)
            path = path.first(comma);
        const QByteArrayView replied = line.sliced(reply.size());
        // The size is tested first because first() must not be asked for more characters than the
        // view holds. What follows the path, such as ",OK", is left to ack.
        return replied.size() >= path.size() &&
               replied.first(path.size()).compare(path, Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Turns the receiver's word into the number kept in m_systemMode. Both rover spellings give 1, and
// a word not listed here gives 0.
int systemModeOf(QByteArrayView mode)
{
    if (mode == "ROVER" || mode == "ROVE")
        return 1;
    if (mode == "BASE")
        return 2;
    if (mode == "STATIC")
        return 3;
    return 0;
}

} // namespace

// The parser

bool G2Ledmore::ParseMessage(const QByteArray& message, CommandResult& result)
{
    // Both sides are trimmed so that line ends do not disturb the comparisons of whole words and
    // prefixes further down.
    const QByteArray line = message.trimmed();
    const QByteArray pending = pendingCommand().trimmed();
    // The waiting command gets the first look at the line. When answer gives a result the line is
    // used up; otherwise it goes on to the sentence parsers, since receiver output arrives between
    // a command and its reply.
    if (!pending.isEmpty())
        if (const std::optional<CommandResult> answered = answer(pending, line)) {
            result = *answered;
            return true;
        }
    // Must come before the general "$" test, which these two prefixes would also satisfy.
    if (line.startsWith("$PSIC,") || line.startsWith("$PTNL,")) {
        parseProprietary(line);
    } else if (line.startsWith('$')) {
        if (const auto sentence = NmeaSentence::parse(line))
            parseNmea(*sentence);
    }
    // False means that the line did not finish a command, even if a sentence was parsed from it;
    // result is then left as the caller set it.
    return false;
}

// Matches a line to the waiting command and stores what it carries. An empty return means that the
// command is still waiting, so a branch returns Pass or Fail only when the line settles it.
std::optional<CommandResult> G2Ledmore::answer(QByteArrayView pending, QByteArrayView line)
{
    // Two levels of optional are at work. An empty outer one means that answerLink does not know
    // the pair, and the branches below get their turn. A filled outer one with an empty Verdict
    // means that it knows the command but must wait, and this returns at once without a result.
    if (const std::optional<Verdict> verdict = answerLink(pending, line))
        return *verdict;
    const QByteArray value = valueOf(line);
    const auto valued = [&] { return value.isEmpty() ? CommandResult::Fail : CommandResult::Pass; };
    G2DataHardware& h = m_hardware;
    if (pending.contains("#sic,,log,gpxxx") && line.startsWith("$GPXXX")) {
        // The positions follow the slots of h.information: slot 0 takes field 2, slot 2 takes
        // field 9 and slot 4 takes field 7. A missing field becomes empty text and does not fail
        // the command.
        constexpr int kFields[] = {2, 4, 9, 10, 7};
        for (int i = 0; i < int(std::size(kFields)); ++i)
            h.information[size_t(i)] = QString::fromLatin1(GetField(line, kFields[i]).value_or(QByteArray()));
        return CommandResult::Pass;
    }
    // Either query accepts all three spellings of the reply path. A word that systemModeOf does
    // not know sets mode 0 but still passes, because valued() only asks that there is a value.
    if ((pending.contains("#sic,,get,device.sys_mode") || pending.contains("#sic,,get,device.cur_sysmode")) &&
        (line.contains("@SIC,,GET,DEVICE.SYSMODE,OK,") || line.contains("@SIC,,GET,DEVICE.SYS_MODE,OK,") ||
         line.contains("@SIC,,GET,DEVICE.CUR_SYSMODE,OK,"))) {
        m_systemMode = systemModeOf(value);
        if (pending.contains("cur_sysmode"))
            h.information[3] = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.cur_datalink") &&
        line.contains("@SIC,,GET,DEVICE.CUR_DATALINK,OK,")) {
        h.information[4] = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.info") && line.startsWith("@SIC,,GET,DEVICE.INFO,OK,")) {
        QByteArray items = line.toByteArray();
        // With the bars turned into commas the items count on from field 6, so field 7 is the
        // second item and field 15 the tenth.
        items.replace('|', ',');
        h.information[0] = QString::fromLatin1(GetField(items, 7).value_or(QByteArray()));
        const auto firmware = GetField(items, 15);
        h.information[2] = QString::fromLatin1(firmware.value_or(QByteArray()));
        // The firmware field decides the result; a missing field 7 just leaves its text empty.
        return firmware ? CommandResult::Pass : CommandResult::Fail;
    }
    if (pending.contains("#sic,,get,device.expire_date") &&
        line.startsWith("@SIC,,GET,DEVICE.EXPIRE_DATE,OK,")) {
        h.information[1] = QString::fromLatin1(value);
        return valued();
    }
    // The reply is matched without its "OK", so that a refusal also reaches the test below and
    // ends the command with Fail instead of leaving it waiting.
    if (pending.contains("#sic,,get,device.power_free") && line.contains("@SIC,,GET,DEVICE.POWER_FREE,")) {
        bool isNumber = false;
        const int percent = value.toInt(&isNumber);
        if (!line.contains(",OK,") || !isNumber)
            return CommandResult::Fail;
        h.power[0] = u"%1%"_s.arg(percent);
        return CommandResult::Pass;
    }
    if (pending.contains("#sic,,get,gnss.satellite.track.") &&
        line.contains("@SIC,,GET,GNSS.SATELLITE.TRACK.")) {
        int bit = 0;
        if (line.contains("GPS"))
            bit = Constellation::Gps;
        else if (line.contains("GLONASS"))
            bit = Constellation::Glonass;
        else if (line.contains("GALILEO"))
            bit = Constellation::Galileo;
        else if (line.contains("BDS"))
            bit = Constellation::BeiDou;
        else if (line.contains("SBAS"))
            bit = Constellation::Sbas;
        // A reply for a system outside this list fails and leaves m_constellations as it was.
        if (bit == 0)
            return CommandResult::Fail;
        // Each reply adds the bit of one system to those already gathered. An empty value adds
        // nothing, yet the query counts as answered.
        if (!value.isEmpty())
            m_constellations |= bit;
        return CommandResult::Pass;
    }
    const bool nameReply = (pending.contains("#sic,,get,device.record.filename") &&
                            line.contains("@SIC,,GET,DEVICE.RECORD.FILENAME,OK,")) ||
                           (pending.contains("#sic,,get,device.record.point_name") &&
                            line.contains("@SIC,,GET,DEVICE.RECORD.POINT_NAME,OK,"));
    if (nameReply) {
        // m_recordName is written under this lock here and in the status branch below. An empty
        // name is stored too, although the command then fails.
        std::lock_guard lock(m_nameMutex);
        m_recordName = QString::fromLatin1(value);
        return valued();
    }
    if (pending.contains("#sic,,get,device.record.status") &&
        line.contains("@SIC,,GET,DEVICE.RECORD.STATUS")) {
        if (value.isEmpty())
            return CommandResult::Fail;
        bool isNumber = false;
        const int status = value.toInt(&isNumber);
        std::lock_guard lock(m_nameMutex);
        // Receivers of the old level answer with a word, the others with a number. In both forms a
        // recorder that is not running clears the stored name: any word but "RECORDING" in the
        // first, 0 in the second.
        if (oldLevel()) {
            if (value != "RECORDING")
                m_recordName.clear();
            return CommandResult::Pass;
        }
        if (!isNumber)
            return CommandResult::Fail;
        if (status == 0)
            m_recordName.clear();
        return CommandResult::Pass;
    }
    // Stays last, so that commands needing more than a plain acknowledgement are handled by their
    // own branches first.
    if (acknowledgesSet(pending, line))
        return ack(line);
    return std::nullopt;
}

// Handles the data link, disk, radio and source table commands. To keep a command waiting, return
// Verdict(); a plain std::nullopt in this method instead hands the line back to answer, which may
// then take it as an acknowledgement.
auto G2Ledmore::answerLink(QByteArrayView pending, QByteArrayView line) -> std::optional<Verdict>
{
    const auto has = [&](QByteArrayView command, QByteArrayView reply) {
        return pending.contains(command) && line.contains(reply);
    };
    const bool init = pending.contains("#sic,,set,network.init");
    const bool oldTable = pending.contains("#sic,,get,network.sourcetable");
    // Has to precede the branches for init and oldTable below: they would take this line as one
    // more to wait through, and the lost connection would not end the command.
    if ((init || oldTable) && line.contains("CONNECT IS DOWN! 2"))
        return Verdict(CommandResult::Fail);
    if (has("#sic,,set,device.cur_datalink,network", "@SIC,,GET,NETWORK.CSQ,OK,")) {
        // The modem reports its signal until it has one: 99 is none yet.
        bool isNumber = false;
        const int quality = valueOf(line).toInt(&isNumber);
        // An unreadable quality is treated like 99: the command goes on waiting and does not fail.
        return isNumber && quality != kNoSignal ? Verdict(CommandResult::Pass) : Verdict();
    }
    const QByteArray value = valueOf(line);
    // Both spellings of the path lead to the same figure. The flag chooses between the free and
    // the total size in m_fileList.
    if (has("#sic,,get,disk.info.freememory", "@SIC,,GET,DISK.INFO.FREEMEMORY,OK,") ||
        has("#sic,,get,disk.info.free_memory", "@SIC,,GET,DISK.INFO.FREE_MEMORY,OK,"))
        return memoryFigure(value, true);
    if (has("#sic,,get,disk.info.totalmemory", "@SIC,,GET,DISK.INFO.TOTALMEMORY,OK,") ||
        has("#sic,,get,disk.info.total_memory", "@SIC,,GET,DISK.INFO.TOTAL_MEMORY,OK,"))
        return memoryFigure(value, false);
    if (has("#sic,,get,radio.info.model", "@SIC,,GET,RADIO.INFO.MODEL,OK,"))
        return radioModel(value, false);
    if (has("#sic,,get,uhf.info.model", "@SIC,,GET,UHF.INFO.MODEL,OK,"))
        return radioModel(value, true);
    G2DataRadioConfig& r = m_radioConfig;
    if (has("#sic,,get,radio.protocol", "@SIC,,GET,RADIO.PROTOCOL,OK,")) {
        // The list is emptied first so that a repeated query does not add the names a second time.
        r.protocols.RemoveAll();
        constexpr const char* kNames[] = {"Ledmore",   "TRIMTALK 450S", "TT450 (HW)",
                                          "TRIMMARK3", "TRIMTALKll",    "SATEL"};
        const int offered = isOneOf(settings().model, kTwoProtocolModels) ? 2 : int(std::size(kNames));
        for (int i = 0; i < offered; ++i)
            r.protocols.Add(i, QString::fromLatin1(kNames[i]));
        // The numbers are indexes into kNames, whose spelling differs from the receiver's words:
        // "TT450" selects 2, shown as "TT450 (HW)", and "TRIMMARKLL" selects 4, shown as
        // "TRIMTALKll".
        constexpr std::pair<const char*, int> kWords[] = {
            {"LEDMORE", 0}, {"TRIMTALK", 1}, {"SATEL", 5}, {"TT450", 2}, {"TRIMMARK3", 3}, {"TRIMMARKLL", 4}};
        for (const auto& [word, protocol] : kWords)
            if (value == word) {
                r.protocols.selected = protocol;
                return Verdict(CommandResult::Pass);
            }
        // The names have been added by now, but the selection keeps its earlier value.
        return Verdict(CommandResult::Fail);
    }
    if (has("#sic,,get,radio.cur_channel", "@SIC,,GET,RADIO.CUR_CHANNEL,OK,") ||
        has("#sic,,get,uhf.cur_channel", "@SIC,,GET,UHF.CUR_CHANNEL,OK,")) {
        bool isNumber = false;
        const int channel = value.toInt(&isNumber);
        if (!isNumber)
            return Verdict(CommandResult::Fail);
        // Written only once the number has been read, so a bad reply leaves the earlier channel
        // selected.
        r.selectedChannel = channel;
        return Verdict(CommandResult::Pass);
    }
    // The whole line is passed on, not the single value, because radioChannels picks its
    // frequencies out of several fields.
    if (has("#sic,,get,radio.frequency", "@SIC,,GET,RADIO.FREQUENCY,OK,") ||
        has("#sic,,get,uhf.frequency", "@SIC,,GET,UHF.FREQUENCY,OK,"))
        return radioChannels(line);
    // The numbers 0 and 1 given here are the ones that the "uhf.protocol" branch below selects, so
    // the two must change together.
    if (has("#sic,,get,uhf.available_protocol", "@SIC,,GET,UHF.AVAILABLE_PROTOCOL,OK,")) {
        r.protocols.RemoveAll();
        if (line.contains("LEDMORE"))
            r.protocols.Add(0, u"LEDMORE"_s);
        if (line.contains("TRIMTALK"))
            r.protocols.Add(1, u"TRIMTALK"_s);
        return Verdict(CommandResult::Pass);
    }
    if (has("#sic,,get,uhf.protocol", "@SIC,,GET,UHF.PROTOCOL,OK,")) {
        if (value != "LEDMORE" && value != "TRIMTALK")
            return Verdict(CommandResult::Fail);
        r.protocols.selected = value == "LEDMORE" ? 0 : 1;
        return Verdict(CommandResult::Pass);
    }
    if (has("#sic,,get,uhf.power", "@SIC,,GET,UHF.POWER,OK,")) {
        r.powers.RemoveAll();
        r.powers.Add(0, u"Low"_s);
        r.powers.Add(1, u"Middle"_s);
        r.powers.Add(2, u"High"_s);
        // "MIDDLE" gives 1, the number under which it was added above. An unknown word gives -1,
        // which fails and must not reach Select.
        const int level = value == "LOW" ? 0 : value == "MIDDLE" ? 1 : value == "HIGH" ? 2 : -1;
        if (level < 0)
            return Verdict(CommandResult::Fail);
        r.powers.Select(level);
        return Verdict(CommandResult::Pass);
    }
    // Every line is claimed while the initialisation is waiting, so the receiver's plain
    // acknowledgement of the set command does not finish it; the data stream has to be reported as
    // running.
    if (init)
        return line.contains("@SIC,,GET,NETWORK.STATUS,OK,SUCCESS.DATASTREAM") ? Verdict(CommandResult::Pass)
                                                                               : Verdict();
    if (pending.contains("#sic,,set,network.allpara,"))
        return line.contains("@SIC,,SET,NETWORK.ALLPARA,") ? Verdict(ack(line)) : Verdict();
    if (oldTable)
        return sourceTableLine(line);
    if (pending.contains(",network.cellular_net.") && line.contains(",NETWORK.CELLULAR_NET.")) {
        // For the SIM status "OK" only says that the query was understood. The value decides: "1"
        // passes and anything else fails.
        if (line.contains(".SIM_STATUS") && line.contains(",OK"))
            return Verdict(value == "1" ? CommandResult::Pass : CommandResult::Fail);
        return Verdict(ack(line));
    }
    if (has("#sic,,get,transportation.ntrip.sourcetable_encode",
            "@SIC,,GET,TRANSPORTATION.NTRIP.SOURCETABLE_ENCODE,OK,")) {
        // Only the names: "RTCM3|CMR|...".
        m_sourceTable.DeleteAllAndRemoveAll();
        // An empty part, as after a closing bar, is skipped: "RTCM3|CMR|" adds two entries.
        for (const QByteArray& name : value.split('|'))
            if (!name.isEmpty()) {
                G2DataNTRIPMountpoint entry;
                entry.mountpoint = QString::fromLatin1(name);
                m_sourceTable.Add(entry);
            }
        return Verdict(CommandResult::Pass);
    }
    // The encoded query's path begins with this one's, so it is excluded by name; otherwise its
    // unrelated lines would be read as lines of a plain table.
    if (pending.contains("#sic,,get,transportation.ntrip.sourcetable") &&
        !pending.contains("sourcetable_encode"))
        return sourceTableLine(line);
    return std::nullopt;
}

// Stores one disk figure, free or total. A figure of 2048 is kept as 2097152. An unreadable one,
// or one above 9007199254740991 whose product would overflow qint64, resets the field to empty, so
// that no older figure remains.
CommandResult G2Ledmore::memoryFigure(QByteArrayView value, bool free)
{
    bool isNumber = false;
    const qulonglong figure = value.toULongLong(&isNumber);
    // The receiver counts in kilobytes of 1024 bytes; the list keeps them as it gets them, times 1024.
    const std::optional<qint64> stored =
        isNumber && figure <= qulonglong(std::numeric_limits<qint64>::max() / kBytesPerKilobyte)
            ? std::optional(qint64(figure) * kBytesPerKilobyte)
            : std::nullopt;
    (free ? m_fileList.freeKb : m_fileList.totalKb) = stored;
    return stored ? CommandResult::Pass : CommandResult::Fail;
}

// Reads a table that arrives line by line. Entries and unrelated lines return an empty Verdict,
// which keeps the command waiting until the end mark passes it or a lost connection fails it.
// Entries are added to what m_sourceTable already holds.
auto G2Ledmore::sourceTableLine(QByteArrayView line) -> Verdict
{
    if (line.contains("NO CARRIER"))
        return CommandResult::Fail;
    if (const qsizetype at = line.indexOf("STR;"); at >= 0) {
        // Parsing starts at "STR;", so anything before it in the line is dropped. An entry that
        // cannot be parsed is skipped and the rest of the table still counts.
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(line.sliced(at).toByteArray()))
            m_sourceTable.Add(*entry);
        return std::nullopt;
    }
    if (line.contains("ENDSOURCETABLE"))
        return CommandResult::Pass;
    return std::nullopt;
}

// Works out the radio's kind from its model name; the uhf flag only changes the name looked for in
// one case, "HARXON" instead of "HXI".
auto G2Ledmore::radioModel(QByteArrayView value, bool uhf) -> Verdict
{
    // Reset before anything can fail, so that a failed query does not leave the kind of an earlier
    // radio.
    m_radioKind = 0;
    if (value.isEmpty())
        return CommandResult::Fail;
    // The name is kept even when the kind turns out to be unknown and the command fails.
    m_radioConfig.SetModel(u"Model"_s, QString::fromLatin1(value));
    int kind = 0;
    if (value.contains("LEDMORE"))
        kind = kRadioLedmore;
    else if (value.contains("XDL"))
        kind = kRadioXdl;
    else if (value.contains(uhf ? "HARXON" : "HXI"))
        kind = kRadioHxi;
    else if (value.contains("RMX400"))
        kind = kRadioRmx;
    m_radioKind = kind;
    // radioChannels reads this flag when it builds its labels, so the model has to be answered
    // before the frequencies for it to take effect.
    if (kind >= kRadioXdl)
        m_numberLabels = true;
    return kind == 0 ? CommandResult::Fail : CommandResult::Pass;
}

auto G2Ledmore::radioChannels(QByteArrayView line) -> Verdict
{
    // The checksum after "*" is no frequency.
    QByteArray fields = line.toByteArray();
    if (const qsizetype star = fields.lastIndexOf('*'); star >= 0)
        fields.truncate(star);
    // Commas and bars both separate frequencies, which puts channel 1 in field 6 and channel 8 in
    // field 13.
    fields.replace('|', ',');
    G2DataRadioConfig& r = m_radioConfig;
    r.channels.clear();
    for (int channel = 1; channel <= kRadioChannels; ++channel) {
        const auto mhz = GetFieldDouble(fields, kValueField + channel - 1);
        if (!mhz) {
            // All or nothing: the channels already added are removed, so a short reply does not
            // leave half a list.
            r.channels.clear();
            setLastError(CLoadStr(Text::LedmoreBadFrequencies));
            return CommandResult::Fail;
        }
        const QString label =
            m_numberLabels ? QString::number(channel) : u"%1 - %2 MHz"_s.arg(channel).arg(*mhz, 0, 'f', 3);
        // The reply is in MHz and the channel keeps Hz: 461.05 on channel 1 is stored as 461050000
        // and labelled "1 - 461.050 MHz", or just "1" when m_numberLabels is set.
        r.AddChannel(channel, label, *mhz * 1e6, false);
    }
    return CommandResult::Pass;
}

// Sentences of one epoch gather in m_working. GST, ZDA and GSA only add to it and call no
// UpdateData here; a GGA and a GSV that gsv() reports as true do.
void G2Ledmore::parseNmea(const NmeaSentence& s)
{
    const QByteArray type = s.type();
    // With tilt compensation on, the position comes from the "QTC" sentence in parseSic instead.
    // The two tests are opposites, so one epoch is not taken from both sources.
    if (type == "GGA" && !m_tiltCompensation && s.fieldCount() == kGgaFields)
        parseGga(s);
    else if (type == "GST")
        m_working.position.hasDeviations = m_nmea.gst(s, m_working);
    else if (type == "ZDA")
        m_nmea.zda(s);
    else if (type == "GSA")
        m_satellites.gsa(s, m_working);
    else if (type == "GSV" && m_satellites.gsv(s, m_working))
        UpdateData(false);
}

// A split proprietary sentence. Fields count from one after the address, so in "$PSIC,EDP" field 1
// is "EDP". The views from field() point into this object's list and must not outlive it.
struct G2Ledmore::Proprietary {
    QByteArray address;
    QList<QByteArray> fields; ///< after the address

    [[nodiscard]] QByteArrayView field(int number) const
    {
        // A number outside the list gives an empty view, so number() and integer() return nothing
        // for a short sentence and callers need no length check of their own.
        return number >= 1 && number <= fields.size() ? QByteArrayView(fields[number - 1]) : QByteArrayView();
    }
    [[nodiscard]] int fieldCount() const { return int(fields.size()); }
    [[nodiscard]] std::optional<double> number(int n) const
    {
        bool ok = false;
        const double value = field(n).toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    [[nodiscard]] std::optional<int> integer(int n) const
    {
        bool ok = false;
        const int value = field(n).toInt(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
};

void G2Ledmore::parseProprietary(QByteArrayView line)
{
    // A sentence whose checksum fails is dropped whole.
    if (!VerifyChecksum(line))
        return;
    // The fields end at the "*" of the sum; a line that passed a check of another form has none.
    const qsizetype star = line.lastIndexOf('*');
    if (star < 1)
        return;
    // Takes what lies between "$" and "*": in "$PSIC,EDP*5A" the star is at 9, so eight characters
    // from 1 give "PSIC,EDP". split returns at least one part, which makes front() valid.
    const QList<QByteArray> parts = line.sliced(1, star - 1).toByteArray().split(',');
    const Proprietary s{parts.front(), parts.mid(1)};
    if (s.address == "PSIC")
        parseSic(s);
    else if (s.address == "PTNL" && s.field(1) == "BPQ" && s.fieldCount() == kBaseFields)
        parseBasePosition(s);
}

void G2Ledmore::parseSic(const Proprietary& s)
{
    G2DataPosition& p = m_working.position;
    // A baseline or covariance sentence that cannot be used drops both values, so neither stays
    // behind from an earlier epoch beside the other.
    const auto clear = [&] {
        p.baseline = {};
        p.covariance = {};
    };
    if (s.field(1) == "QTC") {
        if (m_tiltCompensation && s.fieldCount() == kQtcFields)
            parseCompensated(s);
        return;
    }
    if (s.field(1) == "AAT") {
        parseAttitude(s);
        return;
    }
    if (s.field(1) == "EDP") {
        // The vector counts only with status 1 in field 4 and all three components readable. It
        // goes to the position and to the correction alike.
        const auto x = s.number(5), y = s.number(6), z = s.number(7);
        if (s.integer(4) == 1 && x && y && z) {
            p.baseline = {*x, *y, *z};
            m_working.correction.SetBaseline(*x, *y, *z);
        } else {
            clear();
        }
    } else if (s.field(1) == "VCV") {
        // xx, xy, xz, yy, yz, zz of the matrix kept by rows; the lower three stay as they were.
        constexpr size_t kCells[] = {0, 1, 2, 4, 5, 8};
        // All six are read before one is written, so a damaged sentence cannot mix new cells with
        // old. Field 7, for example, is values[3] and goes to cell 4, which is yy.
        std::array<std::optional<double>, 6> values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = s.number(int(i) + 4);
        if (s.integer(2) == 1 && std::ranges::all_of(values, [](const auto& v) { return v.has_value(); })) {
            for (size_t i = 0; i < values.size(); ++i)
                p.covariance[kCells[i]] = *values[i];
        } else {
            clear();
        }
    }
}

void G2Ledmore::parseCompensated(const Proprietary& s)
{
    // The receiver's position of the pole tip: its height is the ground mark's already.
    G2DataPosition& p = m_working.position;
    // Set before the coordinates are checked, so an epoch without a solution still carries its own
    // time. An invalid time leaves the previous one in place.
    if (const QDateTime time = ParseNmeaDateTimeChecked(m_nmea.dateText(), s.field(2)); time.isValid())
        p.SetTime(time, TimeBase::Utc);
    const auto latitude = ParseNmeaLatLon(s.field(3), s.field(4));
    const auto longitude = ParseNmeaLatLon(s.field(5), s.field(6));
    const auto height = s.number(9);
    // Without a full position the solution is withdrawn and still reported through UpdateData, so
    // that the last good epoch does not seem to continue.
    if (!latitude || !longitude || !height) {
        m_working.SetNoSolution();
        UpdateData(true);
        return;
    }
    p.geodetic.latitude = *latitude;
    p.geodetic.longitude = *longitude;
    const std::optional<int> quality = s.integer(7);
    // Qualities 3 and 4 both count as fixed. A missing or unlisted number equals none of these and
    // ends as no solution, although the coordinates are already stored.
    p.solution = quality == 1                   ? Solution::Autonomous
                 : quality == 2                 ? Solution::Dgps
                 : quality == 3 || quality == 4 ? Solution::RtkFixed
                 : quality == 5                 ? Solution::RtkFloat
                 : quality == 9                 ? Solution::Sbas
                                                : Solution::None;
    if (const auto used = s.integer(8))
        p.satellites = *used;
    keepReducedHeight(p, *height, antennaHeight());
    // The receiver has taken the position to the pole tip already.
    p.tilt.tiltApplied =
        tiltStepApplies() && settings().profile.ElectronicBubble.TiltCompensated && HasElectronicBubble();
    // A missing age stays an empty optional, distinct from an age of zero.
    m_working.correction.age = s.number(10);
    m_working.correction.stationId = QString::fromLatin1(s.field(11).toByteArray());
    UpdateData(true);
}

void G2Ledmore::parseAttitude(const Proprietary& s)
{
    const auto status = s.integer(2), progress = s.integer(14);
    const auto heading = s.number(5), first = s.number(6), second = s.number(7);
    // Some of these fields are checked but not used afterwards; they show that the sentence is
    // complete. If one is unreadable, tilt, heading and calibration state all stay as they were.
    if (!status || !s.integer(13) || !progress || !s.integer(15) || !s.number(3) || !s.number(4) ||
        !heading || !first || !second)
        return;
    const auto& bubble = settings().profile.ElectronicBubble;
    GnssTiltReading& tilt = m_working.position.tilt;
    if (bubble.Enable) {
        tilt.tiltX = *first;
        tilt.tiltY = -*second;
        tilt.tiltValid = true;
        constexpr double kDegrees = 180.0 / 3.14159265358979323846;
        // Joins the two axis tilts into one lean from the vertical: 3 and 4 degrees give about
        // 4.99. The division turns degrees into radians, and the signs do not matter because hypot
        // squares them.
        const double lean =
            std::atan(std::hypot(std::tan(tilt.tiltX / kDegrees), std::tan(tilt.tiltY / kDegrees))) *
            kDegrees;
        // The tilt-offset mode tilts the pole on purpose: no epoch is over the limit there.
        tilt.warning = bubble.TiltReject && !IsObservationMode36() && lean >= bubble.TiltRejectValue;
        tilt.warningText =
            tilt.warning ? CLoadStr(Text::LedmoreTiltOverLimit).arg(bubble.TiltRejectValue) : QString();
    } else {
        // With the bubble switched off the old readings are cleared, so they cannot be taken for
        // current ones. The heading below is still updated.
        tilt.tiltX = tilt.tiltY = 0.0;
        tilt.tiltValid = tilt.warning = false;
    }
    // The sensor's heading is turned to the pole's by the model's mounting.
    const double turn = settings().model == kHalfTurnModel ? 180.0 : 270.0;
    // fmod brings the sum back below a full turn: 100 + 270 = 370 becomes 10.
    tilt.heading = std::fmod(*heading + turn, 360.0);
    tilt.headingValid = true;
    m_calibrationProgress = int(*progress);
    // At 100 the calibration is over: the progress returns to 0 and both calibrations are marked
    // as ended, whichever of them was running.
    if (*progress >= 100) {
        m_calibrationProgress = 0;
        m_levelCalibrating = m_compassCalibrating = false;
    }
    UpdateData(false, true);
}

void G2Ledmore::parseBasePosition(const Proprietary& s)
{
    // "$PTNL,BPQ": the base's position, its height as "EHT" and a number.
    const auto latitude = ParseNmeaLatLon(s.field(4), s.field(5));
    const auto longitude = ParseNmeaLatLon(s.field(6), s.field(7));
    G2DataCorrection& c = m_working.correction;
    // Latitude and longitude are replaced only as a pair; if one is unreadable, the earlier
    // reference position stays and the baseline below is computed from it.
    if (latitude && longitude) {
        c.reference.latitude = *latitude;
        c.reference.longitude = *longitude;
    }
    const QByteArrayView height = s.field(8);
    if (height.startsWith("EHT")) {
        bool isNumber = false;
        const double metres = height.sliced(3).toDouble(&isNumber);
        // "EHT123.45" gives 123.45. Without a readable number the earlier height remains.
        if (isNumber)
            c.reference.height = metres;
    }
    const G2DataPosition& p = m_working.position;
    // The baseline is rover minus base in earth-centred coordinates. The rover side is the
    // position m_working holds at this moment, so it comes from the last position sentence parsed
    // before this one.
    const Ecef base = GeodeticToGeocentric({c.reference.latitude, c.reference.longitude, c.reference.height});
    const Ecef rover = GeodeticToGeocentric({p.geodetic.latitude, p.geodetic.longitude, p.geodetic.height});
    c.SetBaseline(rover.x - base.x, rover.y - base.y, rover.z - base.z);
    UpdateData(false);
}

void G2Ledmore::parseGga(const NmeaSentence& s)
{
    m_nmea.gga(s, m_working, antennaHeight());
    // Cleared for each epoch, so the mark of an earlier correction does not carry over when the
    // tilt step is skipped.
    m_working.position.tilt.tiltApplied = false;
    // Here the pole tilt is still to be corrected, unlike in parseCompensated, where the receiver
    // has done it and only the flag is set.
    if (tiltStepApplies())
        m_working.position.ApplyTiltCorrection(settings().profile.ElectronicBubble.TiltCompensated &&
                                               HasElectronicBubble());
    UpdateData(true);
}

// Shared by parseGga and parseCompensated, so both decide by the same conditions whether tilt
// counts for the epoch.
bool G2Ledmore::tiltStepApplies()
{
    // The tilt-offset mode finds the tip itself from the antenna positions.
    return HasTiltSensor() && settings().profile.ElectronicBubble.Enable && !IsObservationMode36();
}
