/*
 * Cuts the bytes written to a pseudo-terminal into caret frames, answers them and keeps what lies
 * between them as corrections. answer() does the cutting and asks replyTo() for each frame that is
 * not ignored; a raw answer set by the test goes before its payload list, and that before the
 * built-in replies. The test's methods reach this state through m_line.locked(), and its getters
 * take copies with buffers of their own.
 */
#include "support/simulators/SimulatedZarn.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

using GsofPackets::big;
using GsofPackets::kAck;
using GsofPackets::kNak;

SimulatedZarn::SimulatedZarn(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

void SimulatedZarn::setBoardKind(quint8 kind)
{
    m_line.locked([&] { m_boardKind = kind; });
}

void SimulatedZarn::ignore(quint8 id)
{
    m_line.locked([&] { m_ignored.insert(id); });
}

void SimulatedZarn::refusePackets(bool refuse)
{
    m_line.locked([&] { m_refuse = refuse; });
}

void SimulatedZarn::answerWith(quint8 id, const QList<QByteArray>& payloads)
{
    // Replaces any payloads left from an earlier call; an empty list brings the built-in reply
    // back.
    m_line.locked([&] { m_answers[id] = payloads; });
}

void SimulatedZarn::answerRaw(quint8 id, const QByteArray& bytes)
{
    m_line.locked([&] { m_rawAnswers[id] = bytes; });
}

void SimulatedZarn::appendToAnswers(const QByteArray& bytes)
{
    m_line.locked([&] { m_appended = bytes; });
}

QList<SimulatedZarn::Frame> SimulatedZarn::frames() const
{
    QList<Frame> list;
    m_line.locked([&] { list = unshared(m_frames); });
    return list;
}

QList<quint8> SimulatedZarn::ids() const
{
    QList<quint8> list;
    for (const Frame& f : frames())
        list << f.id;
    return list;
}

QByteArray SimulatedZarn::corrections() const
{
    QByteArray bytes;
    m_line.locked([&] { bytes = unshared(m_corrections); });
    return bytes;
}

void SimulatedZarn::clear()
{
    // Forgets only what was received; the prepared answers, ignored ids and board kind stay.
    m_line.locked([&] {
        m_frames.clear();
        m_corrections.clear();
    });
}

QByteArray SimulatedZarn::frame(quint8 id, const QByteArray& payload)
{
    QByteArray bytes;
    // The length has one byte, so a payload can have at most 255. The check byte is the XOR of
    // everything before it, caret included: id 11 without payload is 5E 0B F4 00 and check A1.
    bytes.append('^').append(char(id)).append(char(0xFF - id)).append(char(payload.size())).append(payload);
    char check = 0;
    for (const char c : bytes)
        check ^= c;
    return bytes.append(check);
}

void SimulatedZarn::answer(QByteArray& pending)
{
    for (;;) {
        const qsizetype start = pending.indexOf('^');
        if (start < 0) {
            m_corrections += pending;
            pending.clear();
            return;
        }
        // A caret may also be a data byte inside corrections. It opens a frame only if the next
        // two bytes add up to 0xFF, as 0B and F4 do; otherwise it joins the corrections and the
        // search goes on behind it. With fewer than four bytes nothing can be decided yet, so they
        // wait in pending.
        if (pending.size() - start < 4 || quint8(pending[start + 1]) + quint8(pending[start + 2]) != 0xFF) {
            if (pending.size() - start < 4)
                return;
            m_corrections += pending.left(start + 1);
            pending.remove(0, start + 1);
            continue;
        }
        // Five bytes surround the payload: caret, id, complement, length and check.
        const qsizetype size = quint8(pending[start + 3]) + 5;
        if (pending.size() - start < size)
            return;
        m_corrections += pending.left(start);
        Frame f{.id = quint8(pending[start + 1]),
                .payload = pending.mid(start + 4, size - 5),
                .bytes = pending.mid(start, size)};
        pending.remove(0, start + size);
        // Ignored frames are recorded too, so frames() tells what was sent, not what was answered.
        m_frames << f;
        if (!m_ignored.contains(f.id)) {
            const QByteArray reply = replyTo(f);
            // An empty reply means silence, and then the appended bytes are not sent either. An
            // empty raw answer has the same effect.
            if (!reply.isEmpty())
                m_line.send(reply + m_appended);
        }
    }
}

QByteArray SimulatedZarn::replyTo(const Frame& f)
{
    if (const auto raw = m_rawAnswers.find(f.id); raw != m_rawAnswers.end())
        return *raw;
    if (auto found = m_answers.find(f.id); found != m_answers.end() && !found->isEmpty())
        return frame(f.id, found->size() > 1 ? found->takeFirst() : found->front());
    switch (f.id) {
    case 1: return frame(1, "ZN 3.20");
    case 2: return frame(2, "HW 2");
    case 3: return frame(3, "5512345");
    case 4: return frame(4, "ZRN-80");
    case 5: return frame(5, big(quint16(600)) + QByteArray(8, '\0'));
    case 6: return frame(6, QByteArray(1, char(m_boardKind)));
    case 26: return frame(26, QByteArray(1, char(1)));
    case 11:
        // The controller passes the packet on; the GSOF board acknowledges it, the other answers nothing.
        if (m_boardKind == 0 && f.payload.startsWith('\x02'))
            return frame(11, {}) + (m_refuse ? kNak : kAck);
        return {};
    case 115: return frame(115, QByteArray(1, '\0'));
    case 137: return frame(137, "RAW00001");
    default: return frame(f.id, QByteArray(1, '\0'));
    }
}
