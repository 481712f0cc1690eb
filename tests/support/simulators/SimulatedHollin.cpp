/*
 * Plays a receiver that is set and queried by key. handle() takes incoming bytes apart into binary
 * correction frames, whose CRC it checks, and text lines, which go to answer(). That one records
 * the line, applies the test's rules (ignore, refuse, around) and lets answerWith() build the
 * reply from the stored values. Tests prepare rules and values and read back what came in through
 * m_line.locked(), since the handler works on the same members.
 */
#include "support/simulators/SimulatedHollin.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <QtEndian>

namespace {

constexpr qsizetype kFrameHeader = 8;
constexpr qsizetype kCrcSize = 4;

// Starts at zero and is not inverted at the end, so the result differs from zlib's crc32(). Empty
// data gives 0.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

} // namespace

SimulatedHollin::SimulatedHollin(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    // Defaults go in before the handler is set, and their order here is the order in which
    // "GETALL" lists them.
    setValue("DEVICE.SYS_MODE", "STATIC");
    setValue("DEVICE.INFO.SERIAL", "5123456");
    setValue("DEVICE.INFO.HARDWARE_VER", "HLQ20-3");
    setValue("DEVICE.RECORD.STATUS", "502");
    setValue("DEVICE.CUR_DATALINK", "NETWORK");
    setValue("GPS.GLONASS", "ENABLE");
    setValue("GPS.BEIDOU", "ENABLE");
    setValue("GPS.SBAS", "DISABLE");
    m_line.setHandler([this](QByteArray& pending) { handle(pending); });
}

// The checksum is the XOR of the characters after the leading '@', as two upper-case hex digits:
// "@AB" gives 0x41 ^ 0x42 = 3 and so "@AB*03".
QByteArray SimulatedHollin::reply(const QByteArray& body)
{
    quint8 sum = 0;
    for (const char c : body.mid(1))
        sum ^= quint8(c);
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Setting a key again changes its value but keeps its place in m_keys, so "GETALL" lists it once.
// GET looks keys up in upper case, so `key` must be upper case to be found.
void SimulatedHollin::setValue(const QByteArray& key, const QByteArray& value)
{
    m_line.locked([&] {
        if (!m_values.contains(key))
            m_keys << key;
        m_values[key] = value;
    });
}

void SimulatedHollin::refuse(const QByteArray& prefix)
{
    m_line.locked([&] { m_refused << prefix; });
}

void SimulatedHollin::ignore(const QByteArray& prefix, int times)
{
    m_line.locked([&] { m_ignored.push_back({prefix, times}); });
}

void SimulatedHollin::around(const QByteArray& prefix, const QByteArray& before, const QByteArray& after)
{
    m_line.locked([&] { m_around.push_back({prefix, before, after}); });
}

QList<QByteArray> SimulatedHollin::commands() const
{
    QList<QByteArray> commands;
    m_line.locked([&] { commands = unshared(m_commands); });
    return commands;
}

// Needs the whole line to match, without its line end; a prefix is not enough.
bool SimulatedHollin::waitForCommand(const QByteArray& line) const
{
    return eventually([&] { return commands().contains(line); });
}

QList<QByteArray> SimulatedHollin::corrections() const
{
    QList<QByteArray> corrections;
    m_line.locked([&] { corrections = unshared(m_corrections); });
    return corrections;
}

// True before the first frame; after one bad CRC it stays false for the life of the object.
bool SimulatedHollin::framesIntact() const
{
    bool intact = false;
    m_line.locked([&] { intact = m_framesIntact; });
    return intact;
}

void SimulatedHollin::handle(QByteArray& pending)
{
    while (!pending.isEmpty()) {
        if (pending.startsWith("\xCC\x33")) {
            if (pending.size() < kFrameHeader)
                return;
            // The length is the last two bytes of the 8-byte header, little-endian, and counts the
            // data alone: 100 means 8 + 100 + 4 = 112 bytes. An incomplete frame stays in
            // `pending` for the next call.
            const qsizetype length = qFromLittleEndian<quint16>(pending.constData() + kFrameHeader - 2);
            if (pending.size() < kFrameHeader + length + kCrcSize)
                return;
            const QByteArray data = pending.mid(kFrameHeader, length);
            const quint32 crc = qFromLittleEndian<quint32>(pending.constData() + kFrameHeader + length);
            // Data with a wrong CRC is collected as well; framesIntact() is what reports it.
            m_corrections << data;
            m_framesIntact = m_framesIntact && crc == crc32(data);
            pending.remove(0, kFrameHeader + length + kCrcSize);
            continue;
        }
        const qsizetype end = pending.indexOf("\r\n");
        if (end < 0)
            return;
        const QByteArray command = pending.left(end).trimmed();
        pending.remove(0, end + 2);
        if (!command.isEmpty())
            answer(command);
    }
}

void SimulatedHollin::answer(const QByteArray& command)
{
    // Recorded before the rules apply, so commands() also shows lines that are ignored or refused.
    m_commands << command;
    const auto matches = [&](const QList<QByteArray>& prefixes) {
        return std::ranges::any_of(prefixes, [&](const QByteArray& p) { return command.startsWith(p); });
    };
    // A positive count runs down to 0 and then no longer matches: with 2, the third such command
    // is answered. A count of -1 only moves further from 0. The first matching rule takes the
    // command, so later ones keep their counts.
    for (auto& [prefix, times] : m_ignored)
        if (times != 0 && command.startsWith(prefix)) {
            --times;
            return;
        }
    const QByteArray status = matches(m_refused) ? "FAIL" : "OK";
    QByteArray after;
    // Matching rules add up in the order they were made: each `before` goes out at once, the
    // `after` texts are gathered and follow the reply together.
    for (const Around& a : std::as_const(m_around))
        if (command.startsWith(a.prefix)) {
            if (!a.before.isEmpty())
                m_line.send(a.before);
            after += a.after;
        }
    answerWith(command, status);
    if (!after.isEmpty())
        m_line.send(after);
}

void SimulatedHollin::answerWith(const QByteArray& command, const QByteArray& status)
{
    const QList<QByteArray> fields = command.split(',');
    const QByteArray verb = fields.value(0).toUpper();
    // Answers one line per key with a fixed "OK", so refuse() has no effect on it.
    if (verb == "GETALL") {
        for (const QByteArray& key : std::as_const(m_keys))
            m_line.send(reply("@GNSS,GET," + key + ",OK," + m_values.value(key)));
    } else if (verb == "GET") {
        const QByteArray key = fields.value(1).toUpper();
        // An unknown key gives "FAIL" and "0"; a refused known key gives "FAIL" with its value.
        m_line.send(reply("@GNSS,GET," + key + ',' + (m_values.contains(key) ? status : "FAIL") + ',' +
                          m_values.value(key, "0")));
    } else if (verb == "SET") {
        // The receiver answers in upper case, whatever case the command had.
        QByteArray body = "@GNSS,SET," + fields.value(1).toUpper();
        if (fields.size() > 2)
            body += ',' + fields.value(2).toUpper();
        // A refused start of recording carries the reason ahead of the status, "...,502,FAIL" with
        // the default value.
        if (status == "FAIL" && fields.value(1) == "DEVICE.RECORD.STARTRECORD")
            body += "," + m_values.value("DEVICE.RECORD.STATUS");
        m_line.send(reply(body + ',' + status));
        // The commas within a value are kept: "SET,K,a,b" stores "a,b", though the reply repeats
        // just "A". GPS.COMMAND is acknowledged without being stored.
        if (status == "OK" && fields.size() > 2 && fields.value(1) != "GPS.COMMAND")
            m_values[fields.value(1)] = fields.mid(2).join(',');
    } else if (verb == "LOG" || verb == "UNLOG") {
        // Short commands are padded with two commas: "LOG,GPGGA" gives "@GNSS,LOG,GPGGA,,,OK"
        // before the checksum. Verbs not handled in this chain get no reply.
        m_line.send(reply("@GNSS," + fields.join(',') + (fields.size() < 4 ? ",," : "") + ',' + status));
    } else if (verb == "UNLOGALL") {
        m_line.send(reply("@GNSS,UNLOGALL," + status));
    }
}
