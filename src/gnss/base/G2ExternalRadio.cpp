// Reading and programming a UHF radio that the controller reaches through the receiver's port.
//
// The radios of these kinds take text commands "SL<group><letter>?" (query) and "SL<group><letter>=<value>"
// (set), each ended by CR LF, and answer each with one line: the value, "OK" or "ERROR".

#include "gnss/base/G2Base.h"
#include "gnss/base/texts.h"
#include "platform/base/TextCatalogue.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

/// The radio kinds (profile radio models) whose radios take the command set above.
bool speaksCommandSet(int kind)
{
    constexpr std::array kKinds{2, 8, 0x2000000, 0x4000000};
    return std::ranges::find(kKinds, kind) != kKinds.end();
}

constexpr int kReplySeconds = 2;
constexpr int kAttempts = 2;

/// The radios' transmit powers, mW.
constexpr std::array kPowers{10, 20, 50, 100, 200, 500, 1000};
/// Over-the-air protocols by the radio's compatibility code.
struct Protocol {
    int code;
    const char16_t* name;
};
constexpr std::array<Protocol, 6> kProtocols{{{0, u"Satel 3AS"},
                                              {1, u"PacCrest 4FSK"},
                                              {2, u"PacCrest GMSK"},
                                              {3, u"TrimTalk 450S (P)"},
                                              {4, u"TrimTalk 450S (T)"},
                                              {5, u"PacCrest FST"}}};
/// Channel spacings, Hz.
constexpr std::array kSpacings{12500, 20000, 25000};

/// The first number in a reply ("438.12500 MHz", "500 mW", "12.5 kHz"); nothing when there is none.
std::optional<double> numberIn(const QByteArray& reply)
{
    static const QRegularExpression number(u"[-+]?\\d+(\\.\\d+)?"_s);
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(reply));
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

namespace {

/// Talks to the radio while it lives: the port's messages go to the reply instead of the driver's parser.
class RadioSession {
public:
    RadioSession(G2Base& driver, std::mutex& mutex, bool& active, QByteArray& reply)
        : m_driver(driver), m_mutex(mutex), m_active(active), m_reply(reply)
    {
        const std::lock_guard lock(m_mutex);
        m_active = true;
        m_reply.clear();
    }
    ~RadioSession()
    {
        const std::lock_guard lock(m_mutex);
        m_active = false;
    }
    RadioSession(const RadioSession&) = delete;
    RadioSession& operator=(const RadioSession&) = delete;

    /// The reply to a query; nothing when the radio stays silent or refuses it.
    std::optional<QByteArray> ask(const QByteArray& query)
    {
        // A radio that missed the line is asked again; one that refused it has said so.
        CommandResult result = CommandResult::NoReply;
        for (int attempt = 0; attempt < kAttempts && result == CommandResult::NoReply; ++attempt)
            result = m_driver.SendCommandLine(query, kReplySeconds);
        if (result != CommandResult::Pass)
            return std::nullopt;
        const std::lock_guard lock(m_mutex);
        return m_reply.trimmed();
    }
    /// Whether the radio took the setting.
    bool set(const QByteArray& setting)
    {
        const auto reply = ask(setting);
        return reply && reply->startsWith("OK");
    }

private:
    G2Base& m_driver;
    std::mutex& m_mutex;
    bool& m_active;
    QByteArray& m_reply;
};

} // namespace

bool G2Base::CanReachExternalRadio(int kind)
{
    return speaksCommandSet(kind);
}

bool G2Base::QueryExternalRadio(int kind)
{
    m_radioConfig.Reset();
    if (!speaksCommandSet(kind)) {
        setLastError(CLoadStr(Text::ExternalRadioUnknownKind));
        return false;
    }
    RadioSession radio(*this, m_externalRadio.mutex, m_externalRadio.active, m_externalRadio.reply);
    // The frequency is what every radio of these kinds answers; without it there is no radio.
    const auto frequency = radio.ask("SL&F?");
    const auto megahertz = frequency ? numberIn(*frequency) : std::nullopt;
    if (!megahertz) {
        setLastError(CLoadStr(Text::ExternalRadioSilent));
        return false;
    }
    G2DataRadioConfig& record = m_radioConfig;
    record.frequency = std::round(*megahertz * 1e6);
    record.frequencyValid = true;
    if (const auto lower = radio.ask("SL&+?"), upper = radio.ask("SL&-?"); lower && upper) {
        const auto from = numberIn(*lower), to = numberIn(*upper);
        if (from && to && *from < *to) {
            record.frequencyMinimum = std::round(*from * 1e6);
            record.frequencyMaximum = std::round(*to * 1e6);
            record.rangeValid = true;
        }
    }
    if (const auto version = radio.ask("SL%V?"))
        record.SetVersion(u"Version"_s, QString::fromLatin1(*version));
    if (const auto type = radio.ask("SL!D?"))
        record.SetModel(u"Model"_s, QString::fromLatin1(*type));

    const auto power = radio.ask("SL@P?");
    const auto milliwatts = power ? numberIn(*power) : std::nullopt;
    for (const int value : kPowers)
        record.powers.Add(value, u"%1 mW"_s.arg(value), milliwatts && std::lround(*milliwatts) == value);

    const auto protocol = radio.ask("SL@S?");
    const auto code = protocol ? numberIn(*protocol) : std::nullopt;
    for (const Protocol& entry : kProtocols)
        record.protocols.Add(entry.code, QString::fromUtf16(entry.name),
                             code && std::lround(*code) == entry.code);

    const auto spacing = radio.ask("SL&W?");
    const auto kilohertz = spacing ? numberIn(*spacing) : std::nullopt;
    for (const int value : kSpacings)
        record.bandwidths.Add(value, u"%1 kHz"_s.arg(value / 1000.0),
                              kilohertz && std::lround(*kilohertz * 1000) == value);
    return true;
}

bool G2Base::ConfigureExternalRadio(int kind)
{
    if (!speaksCommandSet(kind)) {
        setLastError(CLoadStr(Text::ExternalRadioUnknownKind));
        return false;
    }
    const G2DataRadioConfig& record = m_radioConfig;
    const double megahertz = record.frequency / 1e6;
    // The radio's band, where it has not told its own range: the UHF band the radios work in.
    constexpr double kLowest = 403e6, kHighest = 473e6;
    const double lowest = record.rangeValid ? record.frequencyMinimum : kLowest;
    const double highest = record.rangeValid ? record.frequencyMaximum : kHighest;
    if (!record.frequencyValid || !std::isfinite(record.frequency) || record.frequency < lowest ||
        record.frequency > highest) {
        setLastError(CLoadStr(Text::ExternalRadioBadFrequency).arg(megahertz, 0, 'f', 5));
        return false;
    }
    const int power = record.powers.GetSelected();
    if (!record.powers.empty() && std::ranges::find(kPowers, power) == kPowers.end()) {
        setLastError(CLoadStr(Text::ExternalRadioBadPower));
        return false;
    }
    RadioSession radio(*this, m_externalRadio.mutex, m_externalRadio.active, m_externalRadio.reply);
    QList<QByteArray> settings{"SL&F=" + QByteArray::number(megahertz, 'f', 5)};
    if (!record.powers.empty())
        settings << "SL@P=" + QByteArray::number(power);
    if (const int protocol = record.protocols.GetSelected(); protocol >= 0)
        settings << "SL@S=" + QByteArray::number(protocol);
    if (const int spacing = record.bandwidths.GetSelected(); spacing > 0)
        settings << "SL&W=" + QByteArray::number(spacing);
    for (const QByteArray& setting : settings) {
        if (!radio.set(setting)) {
            setLastError(CLoadStr(Text::ExternalRadioRefused).arg(QString::fromLatin1(setting)));
            return false;
        }
    }
    return true;
}
