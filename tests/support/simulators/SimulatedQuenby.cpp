/*
 * Plays a receiver whose one line carries three kinds of traffic: "$$" module frames, STX packets
 * and text commands. answer() tells them apart by their first bytes, takes one complete message at
 * a time off the pending bytes, records it and sends what replyTo(), replyToPacket() or
 * replyToText() makes of it. Module frames can change the scripted state, such as the settings or
 * the recording name, so later replies show what earlier frames set. The test's setters and
 * getters reach that state through the line's lock.
 */
#include "support/simulators/SimulatedQuenby.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <QtEndian>

using GsofPackets::big;
using GsofPackets::kAck;
using GsofPackets::kNak;

namespace {

// Bytes at the start of a type 100 packet's data that are cut off before the packet is recorded.
constexpr qsizetype kFileHeader = 7;

} // namespace

SimulatedQuenby::SimulatedQuenby(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

void SimulatedQuenby::setGsofPort(quint8 index)
{
    m_line.locked([&] { m_gsofPort = index; });
}

void SimulatedQuenby::ignore(const QByteArray& code)
{
    m_line.locked([&] { m_ignored.insert(code); });
}

void SimulatedQuenby::refuse(bool refuse)
{
    m_line.locked([&] { m_refuse = refuse; });
}

void SimulatedQuenby::setRecording(const QByteArray& name)
{
    m_line.locked([&] { m_recording = name; });
}

void SimulatedQuenby::queueRecordingAnswers(const QList<QByteArray>& names)
{
    // This replaces names still waiting from an earlier call; it does not add to them.
    m_line.locked([&] { m_recordingAnswers = names; });
}

void SimulatedQuenby::setFiles(const QList<File>& files)
{
    m_line.locked([&] { m_files = files; });
}

void SimulatedQuenby::setModuleSettings(quint8 workMode, quint8 link, quint8 channel, quint8 power,
                                        quint8 rate)
{
    // The order matters: moduleInfo() and the VC branch of replyTo() use these bytes by index.
    m_line.locked([&] { m_settings = {workMode, link, channel, power, rate}; });
}

void SimulatedQuenby::appendToAnswers(const QByteArray& bytes)
{
    m_line.locked([&] { m_appended = bytes; });
}

QList<SimulatedQuenby::Frame> SimulatedQuenby::frames() const
{
    QList<Frame> list;
    m_line.locked([&] { list = unshared(m_frames); });
    return list;
}

QList<SimulatedQuenby::Frame> SimulatedQuenby::framesOf(const QByteArray& code) const
{
    QList<Frame> list;
    for (const Frame& f : frames())
        if (f.code == code)
            list << f;
    return list;
}

QList<SimulatedQuenby::Packet> SimulatedQuenby::packets() const
{
    QList<Packet> list;
    m_line.locked([&] { list = unshared(m_packets); });
    return list;
}

QList<QByteArray> SimulatedQuenby::texts() const
{
    QList<QByteArray> list;
    m_line.locked([&] { list = unshared(m_texts); });
    return list;
}

QByteArray SimulatedQuenby::corrections() const
{
    QByteArray bytes;
    m_line.locked([&] { bytes = unshared(m_corrections); });
    return bytes;
}

QList<qsizetype> SimulatedQuenby::correctionFrameSizes() const
{
    QList<qsizetype> sizes;
    m_line.locked([&] { sizes = unshared(m_correctionSizes); });
    return sizes;
}

// Forgets only what arrived. Settings, files, ignored codes, refusal and recording state stay as
// they were set.
void SimulatedQuenby::clear()
{
    m_line.locked([&] {
        m_frames.clear();
        m_packets.clear();
        m_texts.clear();
        m_corrections.clear();
        m_correctionSizes.clear();
    });
}

// Nine bytes surround the payload: two marks, two code characters, the length with its low byte
// first, the check byte and the line end. answer() counts on the same layout.
QByteArray SimulatedQuenby::frame(const QByteArray& code, const QByteArray& payload, bool ampersands)
{
    QByteArray bytes = ampersands ? "&&" : "$$";
    bytes += code;
    bytes += char(payload.size() & 0xFF);
    bytes += char(payload.size() >> 8);
    bytes += payload;
    char check = 0;
    // The check is the XOR of everything after the marks, so "&&" and "$$" frames share it. An
    // empty FS frame gives 0x46 ^ 0x53 = 0x15, as its two length bytes are zero.
    for (const char c : bytes.mid(2))
        check ^= c;
    return bytes + check + "\r\n";
}

QByteArray SimulatedQuenby::tilt(bool aPositive, quint16 a, bool bNegative, quint16 b, quint16 heading)
{
    // The two sign flags run opposite ways: 1 means positive for the first tilt and negative for
    // the second.
    return frame("KB", char(aPositive ? 1 : 0) + big(a) + char(bNegative ? 1 : 0) + big(b) + big(heading));
}

// Each pass removes one whole message or returns with the incomplete one untouched, so a message
// split over several reads is handled once its rest is there.
void SimulatedQuenby::answer(QByteArray& pending)
{
    while (!pending.isEmpty()) {
        if (pending.startsWith("$$")) {
            // The length stands in the fifth and sixth bytes and cannot be read before they are
            // in.
            if (pending.size() < 6)
                return;
            const qsizetype size = qFromLittleEndian<quint16>(pending.constData() + 4) + 9;
            if (pending.size() < size)
                return;
            const Frame f{.code = pending.mid(2, 2), .payload = pending.mid(6, size - 9)};
            pending.remove(0, size);
            // Correction data: the leading byte is dropped, the size kept is that of the whole
            // frame, and nothing is answered or added to frames(). Any other GI frame goes on as
            // an ordinary one.
            if (f.code == "GI" && f.payload.startsWith('\x02')) {
                m_corrections += f.payload.mid(1);
                m_correctionSizes << size;
                continue;
            }
            // Recorded before the check for ignored codes, so a test can still see a frame that
            // got no answer.
            m_frames << f;
            if (!m_ignored.contains(f.code)) {
                const QByteArray reply = replyTo(f);
                // With no reply the appended bytes stay unsent as well.
                if (!reply.isEmpty())
                    m_line.send(reply + m_appended);
            }
            continue;
        }
        if (pending.front() == '\x02') {
            if (pending.size() < 4)
                return;
            // Four bytes stand before the data and two after it, so a length byte of 10 makes a
            // packet of 16.
            const qsizetype size = quint8(pending[3]) + 6;
            if (pending.size() < size)
                return;
            Packet p{.type = quint8(pending[2]), .data = pending.mid(4, size - 6)};
            if (p.type == 100)
                p.data = p.data.mid(kFileHeader);
            pending.remove(0, size);
            m_packets << p;
            const QByteArray reply = replyToPacket(p);
            if (!reply.isEmpty())
                m_line.send(reply + m_appended);
            continue;
        }
        // Whatever begins with neither mark is taken as text up to the next line end, and waits
        // until that has come.
        const qsizetype end = pending.indexOf("\r\n");
        if (end < 0)
            return;
        const QByteArray text = pending.left(end);
        pending.remove(0, end + 2);
        m_texts << text;
        bool ignored = false;
        // Text is matched by its beginning, whereas a frame's code has to be equal to the ignored
        // one.
        for (const QByteArray& code : m_ignored)
            ignored = ignored || text.startsWith(code);
        if (!ignored)
            m_line.send(replyToText(text) + m_appended);
    }
}

QByteArray SimulatedQuenby::replyToPacket(const Packet& p) const
{
    switch (p.type) {
    case 6: return stx(0x07, "QB-BOARD 5.10");
    case 74: {
        QByteArray data(10, '\0');
        // Four bytes precede the data in a packet, so this is its byte 10. Port index 0 is told as
        // 1.
        data[6] = char(m_gsofPort + 1);
        return stx(0x4B, data);
    }
    // A lone byte, not a packet. Refusal acts only here: types 6 and 74 get their answer
    // regardless.
    default: return QByteArray(1, m_refuse ? kNak : kAck);
    }
}

QByteArray SimulatedQuenby::replyToText(const QByteArray& text) const
{
    if (m_refuse)
        return "<ERROR:Invalid Message ID\r\n";
    if (text == "log versiona once")
        return "<OK\r\n#VERSIONA,COM1,0,0.0,UNKNOWN,0,0.000,00000000,0000,0;1,GPSCARD,\"D2LR0RCCR\"*"
               "1b2c3d4e\r\n";
    return "<OK\r\n";
}

QByteArray SimulatedQuenby::moduleInfo() const
{
    // Frame offsets 7-13 serial, 14-17 expiry, 19 firmware, 20 hardware, 29 work mode, 30 link, 32 channel,
    // 33 volts x10, 34 percent, 43 modem version, 45 modem kind, 46 power, 48 link rate.
    QByteArray payload(44, '\0');
    // Offsets count from the start of the frame and the payload begins at 6, so offset 29 is
    // payload byte 23. The 44 bytes cover offsets 6 to 49.
    const auto at = [&](int frameOffset, int value) { payload[frameOffset - 6] = char(value); };
    payload.replace(1, 7, "QB10042");
    at(14, 20);
    at(15, 27);
    at(16, 3);
    at(17, 9);
    at(19, 21);
    at(20, 12);
    at(29, m_settings[0]);
    at(30, m_settings[1]);
    at(32, m_settings[2]);
    at(33, 74);
    at(34, 81);
    at(43, 13);
    at(45, 3);
    at(46, m_settings[3]);
    at(48, m_settings[4]);
    return frame("VC", payload);
}

// A page holds at most eight entries of 32 bytes. With ten files, offset 8 gives the last two, and
// an offset past the end gives an empty payload.
QByteArray SimulatedQuenby::filePage(int offset) const
{
    QByteArray payload;
    for (int i = offset; i < m_files.size() && i < offset + 8; ++i) {
        const File& f = m_files[i];
        QByteArray entry(32, '\0');
        // Short names are filled up with blanks. A name over 8 characters would lengthen the entry
        // and move those behind it.
        entry.replace(0, 8, f.name.leftJustified(8, ' '));
        entry.replace(8, 3, f.extension.leftJustified(3, ' '));
        // The width written follows the field's type: two bytes each for time and date, four for
        // the size, which ends the entry exactly at byte 32.
        qToLittleEndian(f.time, entry.data() + 14);
        qToLittleEndian(f.date, entry.data() + 16);
        qToLittleEndian(f.size, entry.data() + 28);
        payload += entry;
    }
    return frame("FM", payload);
}

QByteArray SimulatedQuenby::replyTo(const Frame& f)
{
    if (f.code == "VC") {
        // An empty payload asks for the module's state and seven bytes set it, of which the third
        // and the last are not used. Other lengths are acknowledged and change nothing.
        if (f.payload.isEmpty())
            return moduleInfo();
        if (f.payload.size() == 7)
            m_settings = {quint8(f.payload[0]), quint8(f.payload[1]), quint8(f.payload[3]),
                          quint8(f.payload[4]), quint8(f.payload[5])};
        return frame("VC", {});
    }
    if (f.code == "FC") {
        // A payload starts a recording under its first eight bytes, without the blanks around
        // them. An empty one asks for the status.
        if (!f.payload.isEmpty()) {
            m_recording = f.payload.left(8).trimmed();
            return frame("FC", QByteArray(1, '\0'));
        }
        // Queued names are used up one per query and leave m_recording alone, so it shows again
        // once the queue is empty.
        const QByteArray name = m_recordingAnswers.isEmpty() ? m_recording : m_recordingAnswers.takeFirst();
        QByteArray payload(21, '\0');
        payload.replace(0, 8, name.leftJustified(8, ' '));
        payload[8] = char(name.isEmpty() ? 0 : 1);
        return frame("FC", payload);
    }
    if (f.code == "FS") {
        m_recording.clear();
        return frame("FS", {});
    }
    if (f.code == "FM")
        return filePage(f.payload.size() > 1 ? quint8(f.payload[1]) : 0);
    if (f.code == "GA" || f.code == "GC")
        return frame(f.code,
                     f.payload.isEmpty() ? QByteArray(f.code == "GA" ? 100 : 160, '\x11') : QByteArray());
    if (f.code == "GK")
        return frame("GK", f.payload.left(1));
    if (f.code == "GT")
        return frame("GT", QByteArray(1, '\1'));
    if (f.code == "GB") {
        // The length alone decides: 31 bytes get a short frame, any other length the source table
        // as plain text without a frame around it.
        if (f.payload.size() == 31)
            return frame("GB", QByteArray(1, '\2'));
        return "SOURCETABLE 200 OK\r\nSTR;RTCM3;Town;RTCM "
               "3;1004(1);2;GPS;NET;DEU;48.10;11.50;1;0;sNTRIP;none;B;N;"
               "5000;\r\nSTR;CMRX;Town;CMRx;;2;GPS;NET;DEU;48.10;11.50;1;0;sNTRIP;none;B;N;5000;\r\n"
               "ENDSOURCETABLE\r\n";
    }
    // An empty reply makes answer() send nothing.
    if (f.code == "KB")
        return {};
    // Codes not handled above are acknowledged with an empty frame of their own code.
    return frame(f.code, {});
}
