/*
 * Plays a receiver at the far end of a serial line. The constructor enters the pseudo-terminal in
 * the port table and hands incoming bytes to answer(), which splits them into "$$" frames and text
 * lines, keeps both, and replies to the lines. The static builders make binary logs for a test to
 * send, and sourceTable() also serves as a reply. The handler shares the collected lists and the
 * scripted replies with the test, so the public methods reach them through m_line.locked().
 */
#include "support/simulators/SimulatedComNav.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <QtEndian>

namespace {

constexpr int kHeaderSize = 28;
constexpr int kBestPosSize = 72;
constexpr int kDopSize = 28;
constexpr int kRefStationSize = 44;
constexpr quint16 kBestPosId = 42, kPsrDopId = 174, kRefStationId = 175, kSourceTableId = 318;
/// A "$$" frame: the two letters, routing, length, data, check, CR LF.
constexpr qsizetype kFrameOverhead = 9;
constexpr qsizetype kFrameLengthAt = 5;

// Reflected CRC-32 whose register starts at zero and is not inverted at the end, so zlib's
// crc32(), which does both differently, gives other values. Empty input gives 0.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320U : crc >> 1;
    }
    return crc;
}

// Writes without a bounds check: `bytes` must already hold at + sizeof(T) bytes. Callers name T
// explicitly because it, not the argument, fixes the width of the field.
template <class T>
void put(QByteArray& bytes, qsizetype at, T value)
{
    qToLittleEndian<T>(value, bytes.data() + at);
}

const QByteArray kVersion =
    "#VERSIONA,COM1,0,55.0,FINESTEERING,2000,302400.000,00000000,3681,13307;1,GPSCARD,\"K708\","
    "\"0001234567\",\"K708R1\",\"3.5.7\",\"2019/05/06\"*4d2a3f1c\r\n";

} // namespace

SimulatedComNav::SimulatedComNav(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    // The handler keeps `this`, so the object must stay at one address for as long as the line
    // runs.
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

QByteArray SimulatedComNav::log(quint16 id, quint16 week, quint32 milliseconds, const QByteArray& body)
{
    QByteArray bytes(kHeaderSize, '\0');
    bytes[0] = char(0xAA);
    bytes[1] = 0x44;
    bytes[2] = 0x12;
    bytes[3] = char(kHeaderSize);
    put<quint16>(bytes, 4, id);
    // The length field has 16 bits, so a body must stay below 65536 bytes for the header to
    // describe it.
    put<quint16>(bytes, 8, quint16(body.size()));
    put<quint16>(bytes, 14, week);
    put<quint32>(bytes, 16, milliseconds);
    bytes += body;
    QByteArray crc(4, '\0');
    // The check covers header and body, so it can be computed only once both are complete. A
    // bestPos() log comes to 28 + 72 + 4 = 104 bytes.
    put<quint32>(crc, 0, crc32(bytes));
    return bytes + crc;
}

QByteArray SimulatedComNav::bestPos(const Position& p)
{
    QByteArray body(kBestPosSize, '\0');
    put<quint32>(body, 0, p.status);
    put<quint32>(body, 4, p.type);
    put<double>(body, 8, p.latitude);
    put<double>(body, 16, p.longitude);
    put<double>(body, 24, p.height);
    put<float>(body, 32, p.undulation);
    put<float>(body, 40, p.sigmaLatitude);
    put<float>(body, 44, p.sigmaLongitude);
    put<float>(body, 48, p.sigmaHeight);
    put<float>(body, 56, p.age);
    body[64] = char(p.inSolution);
    body[65] = char(p.inSolution);
    return log(kBestPosId, p.week, p.milliseconds, body);
}

QByteArray SimulatedComNav::psrDop(float pdop, float hdop)
{
    QByteArray body(kDopSize, '\0');
    put<float>(body, 4, pdop);
    put<float>(body, 8, hdop);
    return log(kPsrDopId, 0, 0, body);
}

QByteArray SimulatedComNav::refStation(double x, double y, double z, quint32 type, const QByteArray& id)
{
    QByteArray body(kRefStationSize, '\0');
    put<double>(body, 4, x);
    put<double>(body, 12, y);
    put<double>(body, 20, z);
    put<quint32>(body, 32, type);
    // Overwrites in place: an id of up to 8 bytes keeps the body at 44 (36 + 8), and a shorter one
    // leaves zeros behind it.
    body.replace(36, id.size(), id);
    return log(kRefStationId, 0, 0, body);
}

QByteArray SimulatedComNav::sourceTable(const QByteArray& table)
{
    return log(kSourceTableId, 0, 0, table);
}

QList<QByteArray> SimulatedComNav::commands() const
{
    QList<QByteArray> list;
    m_line.locked([&] { list = unshared(m_commands); });
    return list;
}

QList<QByteArray> SimulatedComNav::frames() const
{
    QList<QByteArray> list;
    m_line.locked([&] { list = unshared(m_frames); });
    return list;
}

void SimulatedComNav::clearCommands()
{
    m_line.locked([&] {
        m_commands.clear();
        m_frames.clear();
    });
}

void SimulatedComNav::answerWith(const QByteArray& command, const QByteArray& reply)
{
    m_line.locked([&] { m_answers[command] = reply; });
}

void SimulatedComNav::answer(QByteArray& pending)
{
    for (;;) {
        // A binary frame: its length says where it ends, whatever bytes it carries.
        if (pending.startsWith("$$") && pending.size() > 2 && pending[2] >= 'A') {
            if (pending.size() <= kFrameLengthAt)
                return;
            // The length byte counts the data alone. With 10 in it the frame is 10 + 9 = 19 bytes;
            // until they are all there, the start stays in `pending` for the next call.
            const qsizetype size = quint8(pending[kFrameLengthAt]) + kFrameOverhead;
            if (pending.size() < size)
                return;
            m_frames << pending.left(size);
            pending.remove(0, size);
            continue;
        }
        const qsizetype end = pending.indexOf("\r\n");
        if (end < 0)
            return;
        const QByteArray command = pending.left(end);
        pending.remove(0, end + 2);
        if (command.isEmpty())
            continue;
        m_commands << command;
        // A scripted reply wins even when it is empty, which is how answerWith() silences a
        // command that replyTo() would answer.
        m_line.send(m_answers.contains(command) ? m_answers[command] : replyTo(command));
    }
}

QByteArray SimulatedComNav::replyTo(const QByteArray& command) const
{
    if (command == "log versiona")
        return kVersion;
    if (command.startsWith("set cpufreq "))
        return "Modified Cpu Frequency " + command.mid(12) + "\r\n";
    if (command.startsWith("$$00118readpara*"))
        // 463.125 MHz in 100 Hz, a rover, protocol 2 (TT450S), power 1 (1 W).
        return "$$SW4631250121\r\n";
    if (command.startsWith("$$0000A"))
        return "$$SR\r\n";
    if (command.startsWith("tst setcors ") && command != "tst setcors disconn")
        return sourceTable(
            "SOURCETABLE 200 OK\r\nSTR;MOUNT1;Mount 1;RTCM 3.2;;2;GPS+GLO;NET;DEU;48.1;11.5;0;0;"
            "sNTRIP;none;B;N;9600;\r\nENDSOURCETABLE\r\n");
    return "OK!\r\n";
}
