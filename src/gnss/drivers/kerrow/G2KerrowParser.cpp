// What the receiver sends: its blocks, its replies and prompts, and the power controller's answers.
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/kerrow/G2Kerrow.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"
#include "gnss/drivers/kerrow/KerrowLBand.h"
#include "gnss/drivers/kerrow/texts.h"

#include <cctype>

namespace {

// The > of a prompt such as COM1> stands at index 4, after a four-character port name.
constexpr int kPromptAt = 4;
constexpr QByteArrayView kPromptPorts[] = {"COM", "USB", "IP1"};
constexpr QByteArrayView kDiscarded = "$R? ASCII commands between prompts were discarded!";
constexpr double kMilli = 0.001;
constexpr double kPercent = 100.0;
constexpr qsizetype kPortModeLimit = 49;
constexpr int kRadioChannels = 20;
constexpr qsizetype kLongestChannelNumber = 6;

double number(QByteArrayView line, int n)
{
    return G2Base::GetFieldDouble(line, n).value_or(0.0);
}

} // namespace

// A true return means that the message settles the pending command and result holds its verdict;
// false leaves the command waiting, even when the message updated the record. Block 4075 bypasses
// the decoder: its text is read for the modem's connection notices.
bool G2Kerrow::ParseMessage(const QByteArray& message, CommandResult& result)
{
    {
        // A restarted link clears the record; the modem's address stays what the modem said.
        const QMutexLocker lock(&m_fieldsMutex);
        if (!m_modemAddress.isEmpty() && m_working.correction.address.isEmpty()) {
            m_working.correction.address = m_modemAddress;
            m_working.correction.port = m_modemPort;
        }
    }
    if (VrxBlocks::isBlock(message)) {
        constexpr quint16 kReceivedText = 4075;
        if (const auto number = WireReader(message).u16(4);
            number && (*number & VrxBlocks::kNumberMask) == kReceivedText) {
            parseReceivedText(message);
            return false;
        }
        bool recognised = false;
        parseBlock(message, result, recognised);
        return recognised;
    }
    return parseText(message, result);
}

// Of the decoded blocks, just the receiver status one answers a command. The others can fill
// m_working and m_hardware, and the one that ends an epoch triggers UpdateData(true).
void G2Kerrow::parseBlock(QByteArrayView block, CommandResult& result, bool& recognised)
{
    const VrxBlocks::Context context{.antennaHeight = m_heightTaken,
                                     .leapSeconds = settings().leapSeconds,
                                     .watchLink = m_linkActive && settings().rover};
    const VrxBlocks::Outcome outcome = m_blocks.decode(block, m_working, m_hardware, context);
    if (outcome.upTime)
        m_upTime = *outcome.upTime;
    if (outcome.receiverStatus) {
        recognised = true;
        result = CommandResult::Pass;
    }
    if (outcome.epochEnds)
        UpdateData(true);
}

// A reply comes in pieces: its $R: or $R; line records a pass in m_replyStatus, its values follow,
// and the prompt that ends it delivers the recorded status. A $R? line fails the command at once,
// without waiting for the prompt.
bool G2Kerrow::parseText(QByteArrayView text, CommandResult& result)
{
    const QByteArray pending = pendingCommand();
    bool recognised = false;
    if (text.contains("$R?")) {
        m_replyStatus = int(CommandResult::Fail);
        // The notice about discarded commands contains $R? too but does not end the pending
        // command; a later $R: line can still turn the recorded status into a pass.
        if (!text.contains(kDiscarded)) {
            recognised = true;
            result = CommandResult::Fail;
        }
    }
    // The header of the lstAntennaInfo reply does not record a pass; parseQueryReply sets the
    // status from what readAntenna finds.
    if ((text.contains("$R:") || text.contains("$R;")) && !pending.contains("lstAntennaInfo, Main"))
        m_replyStatus = int(CommandResult::Pass);
    if (text.size() > kPromptAt && text[kPromptAt] == '>' &&
        std::ranges::any_of(kPromptPorts, [&](QByteArrayView p) { return text.contains(p); })) {
        recognised = true;
        result = CommandResult(m_replyStatus.load());
    }
    if (text.contains("NMEAOnce"))
        return false;
    if (!recognised && pending.startsWith("CH"))
        return parseRadioChannel(text, pending, result);
    if (text.startsWith("@B")) {
        parsePower(text);
        recognised = true;
        result = CommandResult::Pass;
    }
    if (parseModemReply(text, pending, result))
        return true;
    // The echo of a command names its keyword too, but carries none of its values.
    if (!text.startsWith("$R"))
        parseQueryReply(text, pending);
    return recognised;
}

// For CH? the list is rebuilt with channels 1 to 20 and the verdict is whether SelectChannel takes
// the reported one. After CH7 the answer must begin with 7. Text without leading digits counts as
// channel 0.
bool G2Kerrow::parseRadioChannel(QByteArrayView text, QByteArrayView pending, CommandResult& result)
{
    // The internal radio answers a channel query or change with the channel it is on, and nothing else.
    const auto leadingNumber = [](QByteArrayView digits) {
        digits = digits.trimmed();
        qsizetype end = 0;
        // Six digits keep the number within int; the cast is needed because isdigit is undefined
        // for negative char values.
        while (end < digits.size() && end < kLongestChannelNumber && std::isdigit(uchar(digits[end])))
            ++end;
        return end == 0 ? 0 : digits.first(end).toInt();
    };
    const int channel = leadingNumber(text);
    if (pending.startsWith("CH?")) {
        m_radioConfig.Reset();
        for (int number = 1; number <= kRadioChannels; ++number)
            m_radioConfig.AddChannel(number, QString::number(number), 0.0, false);
        result = m_radioConfig.SelectChannel(channel) ? CommandResult::Pass : CommandResult::Fail;
        return true;
    }
    const int asked = leadingNumber(pending.sliced(2));
    result = asked == channel ? CommandResult::Pass : CommandResult::Fail;
    return true;
}

// These notices arrive unasked, when a connection opens or drops, so they change the link status
// without settling a command. A block whose length or text cannot be read is ignored.
void G2Kerrow::parseReceivedText(QByteArrayView block)
{
    const WireReader r(block);
    const auto length = r.u16(18);
    constexpr qsizetype kTextAt = 80;
    const auto text = length ? r.bytes(kTextAt, *length) : std::nullopt;
    if (!text)
        return;
    if (text->contains("+MIPOPEN: 1,1,")) {
        m_working.correction.linkStatus = CLoadStr(Text::KerrowConnectionEstablished);
    } else if (text->contains("+MIPSTAT: 1,")) {
        m_working.correction.linkStatus = CLoadStr(Text::KerrowConnectionTerminated);
        // The restart runs on another thread because its own commands need this parser to read
        // their replies.
        startReconnect();
    } else {
        return;
    }
    UpdateData(false);
}

// Order matters: the caster's text is handled apart from the modem's, and the general ERROR test
// stands last, after the replies that have a meaning of their own.
bool G2Kerrow::parseModemReply(QByteArrayView text, QByteArrayView pending, CommandResult& result)
{
    const auto decide = [&](CommandResult verdict) {
        result = verdict;
        return true;
    };
    const auto linkStatus = [&](TextId status) {
        m_working.correction.linkStatus = CLoadStr(status);
        UpdateData(false);
    };
    // SwitchModemPower waits for this answer while modem talk is off, so the test must stand
    // before the gate below.
    if (text.contains("@PS,"))
        return decide(CommandResult::Pass);
    // The rest is the modem's and the caster's, heard only while the ports are routed to the modem.
    if (!m_modemTalk)
        return false;
    if (m_casterRequest) {
        // A new table starts empty. Returning false keeps the request waiting while the STR; lines
        // are added one by one, until ENDSOURCETABLE passes it.
        if (text.startsWith("SOURCETABLE")) {
            m_sourceTable.DeleteAllAndRemoveAll();
            return false;
        }
        if (text.startsWith("STR;")) {
            if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(text.trimmed().toByteArray()))
                m_sourceTable.Add(*entry);
            return false;
        }
        if (text.startsWith("ENDSOURCETABLE") || text.startsWith("ICY 200 OK"))
            return decide(CommandResult::Pass);
        if (text.startsWith("ERROR")) {
            setLastError(QString::fromLatin1(text.trimmed()));
            return decide(CommandResult::Fail);
        }
        return false;
    }
    // For these commands a bare OK is enough. Calls and at+csq are absent because they need a
    // reply with content, an address or a strength.
    constexpr QByteArrayView kAcknowledged[] = {"+++",         "at+cgact",  "at*e2est",  "at*e2ips",
                                                "at+cgdcont",  "at*e2ipa",  "at*enad",   "ate",
                                                "at+mipclose", "at+mpauth", "at+mipconf"};
    if (text.contains("OK") &&
        std::ranges::any_of(kAcknowledged, [&](QByteArrayView command) { return pending.contains(command); }))
        return decide(CommandResult::Pass);
    if (pending.contains("at+cpin") && text.contains("+CPIN:")) {
        const QMutexLocker lock(&m_fieldsMutex);
        constexpr qsizetype kLongest = 64;
        m_simReply = text.first(std::min(text.size(), kLongest)).toByteArray();
        return decide(CommandResult::Pass);
    }
    if (text.contains("CONNECT") && pending.contains("at*e2ipo")) {
        linkStatus(Text::KerrowConnected);
        return decide(CommandResult::Pass);
    }
    // The strength and the OK may come in separate messages, so m_modemSignal holds the value
    // until the OK decides. "+CSQ: 17,99" becomes "+CSQ, 17,99", whose second field 17 passes; 0
    // and 99 fall outside 1 to 31 and fail.
    if (pending.contains("at+csq") &&
        (text.contains("+CSQ:") || text.contains("+csq:") || text.contains("OK"))) {
        if (text.contains("+CSQ:") || text.contains("+csq:")) {
            QByteArray line = text.toByteArray();
            line.replace(':', ',');
            m_modemSignal = int(GetFieldLong(line, 2).value_or(0));
        }
        if (!text.contains("OK"))
            return false;
        constexpr int kStrongest = 31;
        if (m_modemSignal >= 1 && m_modemSignal <= kStrongest)
            return decide(CommandResult::Pass);
        linkStatus(Text::KerrowNoSignal);
        return decide(CommandResult::Fail);
    }
    if (text.contains("OEM Module") && pending.contains("ati7")) {
        int kind = 0;
        for (const auto& [name, value] : {std::pair{"G24", 2}, std::pair{"C24", 3}, std::pair{"H24", 4}})
            if (text.contains(name))
                kind = value;
        if (kind == 0)
            return false;
        m_modemKind = kind;
        return decide(CommandResult::Pass);
    }
    // The address is the second field for kind 2 and the fourth, stripped of quotes, for kind 4.
    // The copy in m_modemAddress outlives a cleared record, and ParseMessage puts it back; the
    // port comes from the profile, not from the reply.
    if (text.contains("+MIPCALL:") && pending.contains("at+mipcall=")) {
        QByteArray line = text.toByteArray();
        line.replace(':', ',');
        const int kind = m_modemKind;
        QByteArray address;
        if (kind == 2)
            address = GetField(line, 2).value_or(QByteArray()).replace(' ', QByteArray());
        else if (kind == 4)
            address = GetField(line, 4).value_or(QByteArray()).replace('"', QByteArray());
        else
            return false;
        {
            const QMutexLocker lock(&m_fieldsMutex);
            m_modemAddress = QString::fromLatin1(address);
            m_modemPort = settings().profile.Network.Port;
        }
        m_working.correction.address = QString::fromLatin1(address);
        m_working.correction.port = settings().profile.Network.Port;
        UpdateData(false);
        return decide(CommandResult::Pass);
    }
    if ((text.contains("+MIPODM: 1,1") && pending.contains("at+mipodm=")) ||
        (text.contains("+MIPOPEN: 1,1") && pending.contains("at+mipopen=")) ||
        (text.contains("OK") && (pending.contains("at+mipodm=") || pending.contains("at+mipopen=")) &&
         pending.contains("0.0.0.0"))) {
        linkStatus(Text::KerrowConnected);
        return decide(CommandResult::Pass);
    }
    if (text.contains("ERROR")) {
        linkStatus(Text::KerrowConnectionError);
        return decide(CommandResult::Fail);
    }
    return false;
}

// A @BD, line has millivolts in field 2 and the state in field 3; the others have capacity, charge
// and millivolts in fields 2 to 4 and the state in field 6. "@BA,5000,2500,7400,0,1" gives 2500 /
// 5000 = 50% and shows 7.4 V (50%) with the in-use word. A missing state or 0 shows as not
// present.
void G2Kerrow::parsePower(QByteArrayView text)
{
    const bool supply = text.startsWith("@BD,");
    const int stateField = supply ? 3 : 6;
    const auto state = GetFieldLong(text, stateField);
    QString shown;
    if (!state || *state == 0) {
        shown = CLoadStr(Text::KerrowPowerNotPresent);
    } else {
        const QString word = CLoadStr(*state == 1 ? Text::KerrowPowerInUse : Text::KerrowPowerStandBy);
        const double capacity = number(text, 2);
        const double charge = capacity > 0 ? number(text, 3) / capacity * kPercent : 0.0;
        if (supply)
            shown = u"%1 V %2"_s.arg(number(text, 2) * kMilli, 0, 'f', 1).arg(word);
        else
            shown =
                u"%1 V (%2%) %3"_s.arg(number(text, 4) * kMilli, 0, 'f', 1).arg(charge, 0, 'f', 0).arg(word);
    }
    const size_t index = text.startsWith("@BA,") ? 0 : text.startsWith("@BB,") ? 1 : 2;
    m_hardware.information[index] = shown;
}

// The command still pending tells what a line answers, since the values alone do not. The lock is
// held throughout because m_fieldsMutex guards the fields filled here.
void G2Kerrow::parseQueryReply(QByteArrayView text, QByteArrayView pending)
{
    const QMutexLocker lock(&m_fieldsMutex);
    m_replies.read(text, pending);
    if (pending.contains("lstAntennaInfo, Main"))
        if (const auto reported = m_replies.readAntenna(text))
            m_replyStatus = int(*reported ? CommandResult::Pass : CommandResult::Fail);
    KerrowLBand::read(text, pending, m_lbandConfig);
    if (pending.contains("lstDiskInfo, DSK1"))
        readDiskInfo(text, m_fileList);
    if (m_replies.supported)
        m_supportedConstellations = *m_replies.supported;
    // An answer for COM2 with CMD and VRX+NMEA goes to m_ports[1], for RouteModemPorts to restore.
    // Testing the pending command keeps the reply to setDataInOut from overwriting the modes to
    // restore.
    if (text.contains("DataInOut") && pending.contains("getDataInOut")) {
        const QByteArray name = replyField(text, 2);
        for (int number = 1; number <= int(m_ports.size()); ++number)
            if (name == "COM" + QByteArray::number(number))
                m_ports[size_t(number - 1)] = {.input = replyField(text, 3).left(kPortModeLimit),
                                               .output = replyField(text, 4).left(kPortModeLimit)};
    }
    // Bits are added to those found in earlier texts: a line with <gall1a and val="1" adds Galileo
    // and leaves the rest as they were.
    if (pending.contains("lstInternalFile, Permissions") && text.contains("val=\"1\""))
        m_permitted |= bitsOfNames(text, {{"<glol1ca", Constellation::Glonass},
                                          {"<gall1a", Constellation::Galileo},
                                          {"<cmpl1", Constellation::BeiDou},
                                          {"<geol5", Constellation::Sbas}});
}
