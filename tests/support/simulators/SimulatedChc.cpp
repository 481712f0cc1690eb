/*
 * Plays a receiver on a simulated line. Incoming bytes are cut into frames by answer(), which
 * records each frame and passes it to reply() for the answer that fits its code. The tests read
 * the record back through frames() and the methods built on it, which pick out commands, board
 * texts or corrections. Module messages are a second kind of frame, carried as the data of the
 * outer one.
 */
#include "support/simulators/SimulatedChc.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

namespace {

constexpr char kReplyRouting = char(0x81);

QByteArray identificationBlock(int board, bool satel)
{
    QByteArray block(128, '\0');
    const QByteArray line = "X91 1234567 GNSS 3.1";
    block.replace(0, line.size(), line);
    block.replace(52, 4, "V2.6");
    block[59] = 1; // the 450-470 MHz radio
    block[90] = char(board);
    block[126] = satel ? 5 : 2; // the other family's radio, or the make's own
    return block;
}

QByteArray moduleFrame(quint8 id, const QByteArray& payload)
{
    QByteArray out;
    out += '@';
    out += char(id);
    out += char(~id);
    out += char(payload.size());
    out += '\0';
    out += payload;
    // The check byte is the XOR of everything before it, the '@' included, unlike in the outer
    // frame, whose check leaves out its "$$".
    char check = 0;
    for (char c : out)
        check ^= c;
    return out + check;
}

} // namespace

SimulatedChc::SimulatedChc(int port, int board) : m_board(board)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

QByteArray SimulatedChc::frame(const QByteArray& code, const QByteArray& data)
{
    QByteArray out = "$$" + code + kReplyRouting + char(data.size()) + data;
    char check = 0;
    for (qsizetype i = 2; i < out.size(); ++i)
        check ^= out[i];
    return out + check + "\r\n";
}

QByteArray SimulatedChc::outputFrames(const QByteArray& output, int chunk)
{
    // `chunk` must be above 0, or the loop would not advance, and at most 255, since the frame
    // holds its length in one byte. The last frame carries the rest.
    QByteArray out;
    for (qsizetype at = 0; at < output.size(); at += chunk)
        out += frame("RG", output.mid(at, chunk));
    return out;
}

QList<SimulatedChc::Frame> SimulatedChc::frames() const
{
    QList<Frame> list;
    m_line.locked([&] { list = unshared(m_frames); });
    return list;
}

QList<QByteArray> SimulatedChc::commands() const
{
    QList<QByteArray> list;
    for (const Frame& f : frames())
        list << f.code + f.data;
    return list;
}

QList<QByteArray> SimulatedChc::boardTextsOf(const QList<QByteArray>& commands)
{
    QList<QByteArray> texts;
    // A command here is the two-letter code followed by the data, so "RZ" and the line end are cut
    // off: "RZabc\r\n" gives "abc".
    for (const QByteArray& command : commands)
        if (command.startsWith("RZ") && command.endsWith("\r\n"))
            texts << command.mid(2).chopped(2);
    return texts;
}

QList<QByteArray> SimulatedChc::boardTexts() const
{
    return boardTextsOf(commands());
}

QByteArray SimulatedChc::corrections() const
{
    QByteArray bytes;
    for (const Frame& f : frames())
        if (f.code == "VD")
            bytes += f.data;
    return bytes;
}

void SimulatedChc::clear()
{
    m_line.locked([&] { m_frames.clear(); });
}

void SimulatedChc::refuseText(const QByteArray& text)
{
    // Stored with the line end because reply() compares it with the whole data of a frame. A
    // refused frame is still recorded; it just gets no answer.
    m_line.locked([&] { m_refused.insert(text + "\r\n"); });
}

void SimulatedChc::setModemStates(const QList<int>& states)
{
    m_line.locked([&] { m_modemStates = states; });
}

void SimulatedChc::answer(QByteArray& pending)
{
    for (;;) {
        // Bytes ahead of a frame's start are dropped. An incomplete frame stays in `pending` until
        // more arrives, and the loop goes on because one read can hold several frames.
        const qsizetype start = pending.indexOf("$$");
        if (start < 0) {
            pending.clear();
            return;
        }
        pending.remove(0, start);
        // The length is the sixth byte, so the frame's size is unknown before that.
        if (pending.size() < 6)
            return;
        // The 9 bytes around the data are "$$", the code, the routing byte, the length, the check
        // byte and the line end; 3 bytes of data make a frame of 12.
        const qsizetype size = quint8(pending[5]) + 9;
        if (pending.size() < size)
            return;
        const Frame f{pending.mid(2, 2), quint8(pending[4]), pending.mid(6, size - 9)};
        pending.remove(0, size);
        m_frames << f;
        reply(f);
    }
}

void SimulatedChc::reply(const Frame& f)
{
    if (f.code == "VD" || m_refused.contains(f.data))
        return;
    if (f.code == "SI") {
        // The 128 bytes go out as 55, 55 and 18. The version text at 52 runs across the first cut,
        // so a reader has to join the parts before it looks at them.
        const QByteArray block = identificationBlock(m_board, m_satel);
        m_line.send(frame("SI", block.mid(0, 55)) + frame("SI", block.mid(55, 55)) +
                    frame("SI", block.mid(110, 18)));
    } else if (f.code == "SD") {
        // The length is given because the text holds zero bytes, at which a plain string would
        // end. The same goes for the other literals with zeros below.
        m_line.send(frame("SD", QByteArray("\x01\x50\x00\x00\x00", 5)));
    } else if (f.code == "VS" && f.data.size() >= 6) {
        // A module frame without payload is 6 bytes long and has its id second. A shorter one
        // falls through to the empty reply at the end.
        const quint8 id = quint8(f.data[1]);
        if (id == 0x2B)
            return;
        if (id == 0x63) {
            // Each query uses up one state until the last, which then stays: with 1 and 2 set, the
            // answers are 1, 2, 2 and so on. With none set it is 0.
            const int state = m_modemStates.size() > 1 ? m_modemStates.takeFirst() : m_modemStates.value(0);
            m_line.send(
                frame("VI", moduleFrame(0x63, QByteArray("\0\0", 2) + char(state) + QByteArray(4, '\0'))));
        } else if (id == 0x6E) {
            // Protocol 1 (8 for the other family), 450.0125 MHz: 36001 steps of 12.5 kHz, low byte first.
            m_line.send(frame("VI", moduleFrame(0x6E, QByteArray("\0\0", 2) + char(m_satel ? 8 : 1) +
                                                          QByteArray("\xA1\x8C\0\0", 4))));
        } else if (m_satel && (id == 0x76 || id == 0x89 || id == 0x83 || id == 0x87)) {
            const char value = id == 0x76 ? 3 : id == 0x89 ? 2 : id == 0x83 ? char(0xFF) : 4;
            m_line.send(frame("VI", moduleFrame(id, QByteArray("\0\0", 2) + value + QByteArray(2, '\0'))));
        } else if (m_satel && id == 0x85) {
            // Sixteen channels, two steps of 12.5 kHz apart and low byte first: 36001 is 450.0125
            // MHz, 36003 is 450.0375 MHz, and the last, 36031, is 450.3875 MHz.
            QByteArray table("\0\0", 2);
            for (int i = 0; i < 16; ++i) {
                const int steps = 36001 + 2 * i;
                table += char(steps & 0xFF);
                table += char(steps >> 8);
            }
            m_line.send(frame("VI", moduleFrame(0x85, table + QByteArray(2, '\0'))));
        } else {
            // Also reached by the ids above that only the other family's radio answers in full,
            // when m_satel is off.
            m_line.send(frame("VI", moduleFrame(id, QByteArray(1, '\0'))));
        }
    } else {
        // Any other command is acknowledged by an empty frame with its own code.
        m_line.send(frame(f.code, {}));
    }
}
