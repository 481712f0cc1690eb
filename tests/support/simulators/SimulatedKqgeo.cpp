/*
 * Plays a receiver that speaks checksummed binary frames, and builds such frames for tests to
 * send. answer() cuts frames out of the incoming bytes, records the valid ones and collects the
 * rest as stray. It then replies with what the test set for that id or with the default from
 * replyTo(). The test's setters and getters go through m_line.locked(), since the handler uses the
 * same members.
 */
#include "support/simulators/SimulatedKqgeo.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <QtEndian>

namespace {

constexpr QByteArrayView kSync = "$$KQ1";
// The five sync bytes, the id at 5 and the payload length at 6 and 7. Two check bytes follow the
// payload, so a frame is 10 bytes longer than its payload.
constexpr qsizetype kHeader = 8;

// The argument's type sets the number of bytes, so callers cast where the field's width matters.
template <class T>
QByteArray little(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Yields exactly `width` bytes: a short value is padded with zeros, a long one is cut.
QByteArray text(const QByteArray& value, int width)
{
    return value.leftJustified(width, '\0', true);
}

} // namespace

SimulatedKqgeo::SimulatedKqgeo(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

// The complement of a sum of little-endian 16-bit words. For the bytes 01 02 03 the loop gives
// 0x0204; moving the odd last byte up makes it 0x0501, and the result is 0xFAFE.
quint16 SimulatedKqgeo::check(const QByteArray& bytes)
{
    quint64 sum = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        sum += i % 2 == 0 ? quint64(quint8(bytes[i])) : quint64(quint8(bytes[i])) << 8;
    if (bytes.size() % 2 != 0) {
        // The odd last byte is the high byte of its word, not the low one counted above.
        sum -= quint8(bytes.back());
        sum += quint64(quint8(bytes.back())) << 8;
    }
    // Repeated because adding the carry can carry again: 0x1FFFF folds to 0x10000 and then to 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum & 0xFFFF);
}

QByteArray SimulatedKqgeo::frame(quint8 id, const QByteArray& payload)
{
    QByteArray bytes = kSync.toByteArray() + char(id) + little(quint16(payload.size())) + payload;
    // The check covers everything before it, the sync bytes included.
    return bytes + little(check(bytes));
}

QByteArray SimulatedKqgeo::tilt(double latitude, double longitude, float height, float x, float y,
                                float heading)
{
    return frame(130, little(latitude) + little(longitude) + little(height) + little(x) + little(y) +
                          little(heading) + QByteArray(8, '\0'));
}

void SimulatedKqgeo::setState(const State& state)
{
    m_line.locked([&] { m_state = state; });
}

void SimulatedKqgeo::setModelText(const QByteArray& text)
{
    m_line.locked([&] { m_modelText = text; });
}

void SimulatedKqgeo::setGsmStates(const QList<int>& states)
{
    m_line.locked([&] { m_gsmStates = states; });
}

void SimulatedKqgeo::setSourceTable(const QByteArray& table)
{
    m_line.locked([&] { m_sourceTable = table; });
}

void SimulatedKqgeo::ignore(quint8 id)
{
    m_line.locked([&] { m_ignored.insert(id); });
}

void SimulatedKqgeo::refuse(quint8 id)
{
    m_line.locked([&] { m_refused.insert(id); });
}

void SimulatedKqgeo::answerWith(quint8 id, const QByteArray& bytes)
{
    // The bytes go out as given, without framing, so a test can send a malformed answer. Empty
    // bytes mean no answer.
    m_line.locked([&] { m_replacements[id] = bytes; });
}

void SimulatedKqgeo::appendToAnswers(const QByteArray& bytes)
{
    m_line.locked([&] { m_appended = bytes; });
}

QList<SimulatedKqgeo::Frame> SimulatedKqgeo::frames() const
{
    QList<Frame> list;
    m_line.locked([&] { list = unshared(m_frames); });
    return list;
}

QList<SimulatedKqgeo::Frame> SimulatedKqgeo::framesOf(quint8 id) const
{
    QList<Frame> list;
    for (const Frame& f : frames())
        if (f.id == id)
            list << f;
    return list;
}

QList<quint8> SimulatedKqgeo::ids() const
{
    QList<quint8> list;
    for (const Frame& f : frames())
        list << f.id;
    return list;
}

QByteArray SimulatedKqgeo::corrections() const
{
    QByteArray bytes;
    m_line.locked([&] { bytes = unshared(m_corrections); });
    return bytes;
}

QByteArray SimulatedKqgeo::stray() const
{
    QByteArray bytes;
    m_line.locked([&] { bytes = unshared(m_stray); });
    return bytes;
}

void SimulatedKqgeo::clear()
{
    // Forgets what was received, but keeps the prepared answers and the refused and ignored ids.
    m_line.locked([&] {
        m_frames.clear();
        m_corrections.clear();
        m_stray.clear();
    });
}

void SimulatedKqgeo::answer(QByteArray& pending)
{
    for (;;) {
        const qsizetype start = pending.indexOf(kSync);
        if (start < 0) {
            // Keep a tail that may begin a frame.
            const qsizetype keep = std::min<qsizetype>(pending.size(), kSync.size() - 1);
            m_stray += pending.left(pending.size() - keep);
            pending.remove(0, pending.size() - keep);
            return;
        }
        m_stray += pending.left(start);
        pending.remove(0, start);
        if (pending.size() < kHeader)
            return;
        // The payload's length plus header and check: a payload of 1 byte makes a frame of 11.
        const qsizetype size = qFromLittleEndian<quint16>(pending.constData() + 6) + kHeader + 2;
        if (pending.size() < size)
            return;
        const QByteArray bytes = pending.left(size);
        pending.remove(0, size);
        if (qFromLittleEndian<quint16>(bytes.constData() + size - 2) != check(bytes.left(size - 2))) {
            // A frame with a wrong check is neither recorded nor answered.
            m_stray += bytes;
            continue;
        }
        const Frame f{
            .id = quint8(bytes[5]), .payload = bytes.mid(kHeader, size - kHeader - 2), .bytes = bytes};
        m_frames << f;
        if (f.id == 109)
            m_corrections += f.payload;
        // Comes after the recording, so an ignored frame still shows up in frames().
        if (m_ignored.contains(f.id))
            continue;
        // A replacement wins over a refusal, and a refusal over the normal reply. A refusal
        // carries two zero bytes, where the default reply carries one.
        const QByteArray reply = m_replacements.contains(f.id) ? m_replacements[f.id]
                                 : m_refused.contains(f.id)    ? frame(f.id, QByteArray(2, '\0'))
                                                               : replyTo(f);
        if (!reply.isEmpty())
            m_line.send(reply + m_appended);
    }
}

QByteArray SimulatedKqgeo::replyTo(const Frame& f)
{
    switch (f.id) {
    case 132: return {}; // answered when the calibration ends
    case 133: return frame(133, QByteArray(1, char(10)));
    case 201: return frame(201, QByteArray(1, '\0') + little(quint32(8400)) + QByteArray(5, '\0'));
    case 202: {
        // The last state stays: {1, 3} reports 1, 3, 3. An empty list reports 0.
        const int state = m_gsmStates.size() > 1 ? m_gsmStates.takeFirst() : m_gsmStates.value(0, 0);
        return frame(202, little(qint32(state)));
    }
    case 203:
        return frame(203, text(m_modelText, 12) + text("2.1.07", 8) + text("HW3", 8) +
                              text("KQ0123456789", 12) + text("20250611", 8));
    case 210: {
        QByteArray state(196, '\0');
        state[0] = char(m_state.workState);
        state[65] = char(m_state.highPower);
        state[66] = char(m_state.channel);
        state[195] = char(m_state.rawLogging);
        return frame(210, state);
    }
    // Without a table the request gets no answer at all, not an empty frame.
    case 211: return m_sourceTable.isEmpty() ? QByteArray() : frame(211, m_sourceTable);
    case 221: return frame(221, QByteArray(1, char(76)));
    default: return frame(f.id, QByteArray(1, '\0'));
    }
}
