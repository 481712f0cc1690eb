// What the receiver sends: its blocks, its replies and prompts, and the power controller's answers.
#include "gnss/drivers/kerrow/G2Kerrow.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"
#include "gnss/drivers/kerrow/texts.h"

namespace {

constexpr int kPromptAt = 4;
constexpr QByteArrayView kPromptPorts[] = {"COM", "USB", "IP1"};
constexpr QByteArrayView kDiscarded = "$R? ASCII commands between prompts were discarded!";
constexpr double kMilli = 0.001;
constexpr double kPercent = 100.0;
constexpr qsizetype kPortModeLimit = 49;

double number(QByteArrayView line, int n)
{
    return G2Base::GetFieldDouble(line, n).value_or(0.0);
}

} // namespace

bool G2Kerrow::ParseMessage(const QByteArray& message, CommandResult& result)
{
    if (VrxBlocks::isBlock(message)) {
        bool recognised = false;
        parseBlock(message, result, recognised);
        return recognised;
    }
    return parseText(message, result);
}

void G2Kerrow::parseBlock(QByteArrayView block, CommandResult& result, bool& recognised)
{
    const VrxBlocks::Context context{.antennaHeight = antennaHeight(),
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

bool G2Kerrow::parseText(QByteArrayView text, CommandResult& result)
{
    const QByteArray pending = pendingCommand();
    bool recognised = false;
    if (text.contains("$R?")) {
        m_replyStatus = int(CommandResult::Fail);
        if (!text.contains(kDiscarded)) {
            recognised = true;
            result = CommandResult::Fail;
        }
    }
    if ((text.contains("$R:") || text.contains("$R;")) && !pending.contains("lstAntennaInfo, Main"))
        m_replyStatus = int(CommandResult::Pass);
    if (text.size() > kPromptAt && text[kPromptAt] == '>' &&
        std::ranges::any_of(kPromptPorts, [&](QByteArrayView p) { return text.contains(p); })) {
        recognised = true;
        result = CommandResult(m_replyStatus.load());
    }
    if (text.contains("NMEAOnce"))
        return false;
    if (text.startsWith("@B")) {
        parsePower(text);
        recognised = true;
        result = CommandResult::Pass;
    }
    // The echo of a command names its keyword too, but carries none of its values.
    if (!text.startsWith("$R"))
        parseQueryReply(text, pending);
    return recognised;
}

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

void G2Kerrow::parseQueryReply(QByteArrayView text, QByteArrayView pending)
{
    const QMutexLocker lock(&m_fieldsMutex);
    m_replies.read(text, pending);
    if (m_replies.supported)
        m_supportedConstellations = *m_replies.supported;
    if (text.contains("DataInOut") && pending.contains("getDataInOut")) {
        const QByteArray name = replyField(text, 2);
        for (int number = 1; number <= int(m_ports.size()); ++number)
            if (name == "COM" + QByteArray::number(number))
                m_ports[size_t(number - 1)] = {.input = replyField(text, 3).left(kPortModeLimit),
                                               .output = replyField(text, 4).left(kPortModeLimit)};
    }
    if (pending.contains("lstInternalFile, Permissions") && text.contains("val=\"1\""))
        m_permitted |= bitsOfNames(text, {{"<glol1ca", Constellation::Glonass},
                                          {"<gall1a", Constellation::Galileo},
                                          {"<cmpl1", Constellation::BeiDou},
                                          {"<geol5", Constellation::Sbas}});
}
