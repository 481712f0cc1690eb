/*
 * Cuts a byte stream into frames, one byte at a time, by the rules of the current mode. FrameByte
 * passes the byte to append, which picks the mode's handler; the handlers share the one buffer and
 * return true once it holds a finished frame, which the caller must take before adding more. A
 * frame ends at a terminator or at the size given by its length field, read through byteAt and
 * wordAt. Binary handlers drop bytes that cannot begin a frame or restart at a newer start marker.
 */
#include "instrument/link/MessageFramer.h"

#include "instrument/link/Ascii.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kLogSync[] = "\xAA\x44\x12";
constexpr qsizetype kLogSyncSize = 3;
constexpr qsizetype kLogHeaderLengthAt = 3;
constexpr qsizetype kLogMessageLengthAt = 8;
constexpr qsizetype kLogCrcSize = 4;
constexpr qsizetype kLfFrameLimit = 1997;

constexpr qsizetype kPacketLengthAt = 3;
constexpr qsizetype kBlockLengthAt = 6;
constexpr qsizetype kBlockHeaderSize = 8;
constexpr qsizetype kDollarLengthAt = 5;

// Bytes that a frame holds beyond what its length field counts.
constexpr qsizetype kStxOverhead = 6;
constexpr qsizetype kCaretOverhead = 5;
constexpr qsizetype kKeywordOverhead = 5;
constexpr qsizetype k55ABOverhead = 3;
constexpr qsizetype kBinOverhead = 12;
constexpr qsizetype kDollarOverhead = 7;
constexpr qsizetype kHashOverhead = 8;

constexpr qsizetype kShortestKeywordBody = 9;

} // namespace

void MessageFramer::setMode(FramingMode mode)
{
    // The worker sets the mode for every chunk, so an unchanged mode must leave the partial frame
    // alone.
    if (std::exchange(m_mode, mode) != mode)
        clear();
}

MessageFramer::Result MessageFramer::FrameByte(char byte)
{
    const bool complete = append(byte);
    // The size is tested before completion: a frame whose 2000th byte would complete it is still
    // an overrun.
    if (m_frame.size() >= kFrameLimit) {
        clear();
        return Result::Overrun;
    }
    return complete ? Result::Complete : Result::Incomplete;
}

QByteArray MessageFramer::takeFrame()
{
    return std::exchange(m_frame, {});
}

void MessageFramer::clear()
{
    m_frame.clear();
}

bool MessageFramer::append(char byte)
{
    switch (m_mode) {
    case FramingMode::Raw:
    case FramingMode::SingleBytes: m_frame += byte; return true;
    case FramingMode::PrintableLine: return addText(byte, Ascii::isPrintable(byte));
    case FramingMode::Line: return addText(byte, true);
    case FramingMode::StxEtxPackets: return stxEtxPacket(byte);
    case FramingMode::TextAndBlocks: return textOrBlock(byte);
    case FramingMode::CaretPackets: return caretPacket(byte);
    case FramingMode::TextAndLogs: return textOrLog(byte);
    case FramingMode::KeywordBlocks: return keywordBlock(byte);
    case FramingMode::LfTextAndLogs: return lfTextOrLog(byte);
    case FramingMode::Packets55AB: return packet55AB(byte);
    case FramingMode::TextAndBinBlocks: return textOrBinBlock(byte);
    case FramingMode::DollarBlocks: return dollarBlock(byte);
    case FramingMode::HashPackets: return hashPacket(byte);
    case FramingMode::NmeaLines: return nmeaLine(byte);
    }
    return false;
}

bool MessageFramer::stxEtxPacket(char byte)
{
    m_frame += byte;
    // A packet of the full length without its ETX is damaged: look for another start inside it.
    for (; !m_frame.isEmpty(); m_frame.remove(0, 1)) {
        if (m_frame.front() == Ascii::Ack || m_frame.front() == Ascii::Nak)
            return true;
        if (m_frame.front() != Ascii::Stx)
            return discard();
        // A length byte of 4 makes a packet of 10 bytes.
        if (m_frame.size() != byteAt(kPacketLengthAt) + kStxOverhead)
            return false;
        if (byte == Ascii::Etx)
            return true;
    }
    return false;
}

bool MessageFramer::textOrBlock(char byte)
{
    if (m_frame.startsWith("$@")) {
        m_frame += byte;
        // The word counts the whole block, header included. The minimum size ensures that both its
        // bytes have arrived: otherwise a low byte of 7 would end the block at 7 bytes.
        return m_frame.size() >= kBlockHeaderSize && m_frame.size() == wordAt(kBlockLengthAt);
    }
    if (!Ascii::isControl(byte))
        m_frame += byte;
    // CR ends the line without being kept, while '>' ends it and stays in the frame.
    return byte == '\r' || byte == '>';
}

bool MessageFramer::caretPacket(char byte)
{
    m_frame += byte;
    // The id can be checked from the third byte on: 0x06 must be followed by 0xF9.
    if (m_frame.front() != '^' || (m_frame.size() >= kPacketLengthAt && !hasComplementAt(1)))
        return discard();
    return m_frame.size() == byteAt(kPacketLengthAt) + kCaretOverhead;
}

bool MessageFramer::textOrLog(char byte)
{
    m_frame += byte;
    // Text collected before the sync bytes is dropped, so the log starts at the front, where its
    // length fields are looked up.
    if (m_frame.endsWith(kLogSync))
        restartAtLast(kLogSyncSize);
    // A length of zero is taken as not yet arrived. Without that test, a header length of 3 would
    // complete the log at 7 bytes, before its length field.
    if (m_frame.startsWith(kLogSync))
        return wordAt(kLogMessageLengthAt) != 0 && logComplete();
    // The byte was added only for the sync test; addText decides whether it stays.
    m_frame.chop(1);
    return addText(byte, !Ascii::isControl(byte));
}

bool MessageFramer::keywordBlock(char byte)
{
    m_frame += byte;
    // Index of the first byte after the bracket, or 0 while there is none.
    const qsizetype body = m_frame.indexOf(']') + 1;
    if (m_frame.size() >= 4 && m_frame.front() == '[' && body > 1 && m_frame[body - 2] == 'B') {
        // The length word follows the bracket directly. After "[XB]", a length of 10 gives 4 + 10
        // + 5 = 19 bytes.
        return m_frame.size() - body >= kShortestKeywordBody &&
               m_frame.size() == body + wordAt(body) + kKeywordOverhead;
    }
    m_frame.chop(1);
    return addText(byte, !Ascii::isControl(byte));
}

bool MessageFramer::lfTextOrLog(char byte)
{
    // Keeps the frame at 1997 bytes or fewer: in overlong text each new byte replaces the last
    // one, and no overrun is reported.
    m_frame.truncate(kLfFrameLimit - 1);
    m_frame += byte;
    if (m_frame.front() == kLogSync[0]) {
        if (m_frame.size() <= kLogSyncSize)
            return false;
        if (!m_frame.startsWith(kLogSync))
            return discard();
        // This mode never lets a frame reach the overrun size, so a log that cannot end in it would hold up
        // the link for as long as bytes keep coming.
        return logFits(kLfFrameLimit) ? logComplete() : discard();
    }
    if (!Ascii::isControl(byte))
        return false;
    // The last sync byte is itself a control character, so it must be handled before the removal
    // below, or a log after text would never be recognised.
    if (m_frame.size() > kLogSyncSize && byte == kLogSync[kLogSyncSize - 1]) {
        if (m_frame.endsWith(kLogSync))
            restartAtLast(kLogSyncSize);
        return false;
    }
    // Control characters are left out of the text, so "A", CR, LF gives "A".
    m_frame.chop(1);
    return byte == '\n';
}

bool MessageFramer::packet55AB(char byte)
{
    m_frame += byte;
    // Compares as many bytes as have arrived, at most two, so that a lone 0x55 is not rejected.
    if (!m_frame.startsWith(QByteArrayView("\x55\xAB").first(std::min<qsizetype>(m_frame.size(), 2))))
        return discard();
    // This one packet is a byte shorter than its length byte says.
    const bool shortPacket = m_frame.size() == 5 && m_frame.startsWith("\x55\xAB\x03$");
    return shortPacket || m_frame.size() == byteAt(2) + k55ABOverhead;
}

bool MessageFramer::textOrBinBlock(char byte)
{
    // The prefix is itself gathered as text; from the fifth byte on the length decides, and
    // terminators inside the block mean nothing.
    if (!m_frame.startsWith("$BIN"))
        return addText(byte, Ascii::isPrintable(byte));
    m_frame += byte;
    return m_frame.size() == wordAt(kBlockLengthAt) + kBinOverhead;
}

bool MessageFramer::dollarBlock(char byte)
{
    m_frame += byte;
    if (m_frame.endsWith("$$"))
        restartAtLast(2);
    // An LF may also occur inside the block, so it counts only once the length is reached: with a
    // length byte of 10, from 17 bytes on.
    return byte == '\n' && m_frame.startsWith("$$") &&
           m_frame.size() >= byteAt(kDollarLengthAt) + kDollarOverhead;
}

bool MessageFramer::hashPacket(char byte)
{
    m_frame += byte;
    // Where a marker, id and complement would begin if they were the last three bytes. Zero is
    // excluded because that packet already starts at the front.
    const qsizetype lastThree = m_frame.size() - kPacketLengthAt;
    if (lastThree > 0 && m_frame[lastThree] == '#' && hasComplementAt(lastThree + 1))
        restartAtLast(kPacketLengthAt);
    if (m_frame.front() == '#') {
        if (m_frame.size() >= kPacketLengthAt && !hasComplementAt(1))
            return discard();
        return m_frame.size() == byteAt(kPacketLengthAt) + kHashOverhead;
    }
    if (m_frame.endsWith(kLogSync))
        restartAtLast(kLogSyncSize);
    if (m_frame.startsWith(kLogSync))
        return wordAt(kLogMessageLengthAt) != 0 && logComplete();
    // The line is kept with its CR LF, and a single unprintable byte before them prevents
    // completion.
    return m_frame.endsWith("\r\n") && std::all_of(m_frame.cbegin(), m_frame.cend() - 2, Ascii::isPrintable);
}

bool MessageFramer::nmeaLine(char byte)
{
    // A receiver that mixes binary packets into its output leaves their printable bytes before a sentence,
    // and some send blanks or a second '$' there: a sentence begins wherever its start character is.
    if (byte == '$' || byte == '!')
        m_frame.clear();
    return addText(byte, Ascii::isPrintable(byte));
}

bool MessageFramer::addText(char byte, bool keep)
{
    if (keep)
        m_frame += byte;
    // Tested whether or not the byte was kept, so CR can end a line without appearing in it.
    return m_terminators.contains(byte);
}

bool MessageFramer::discard()
{
    // Returning false lets a handler drop the frame and report it incomplete in one statement.
    clear();
    return false;
}

void MessageFramer::restartAtLast(qsizetype count)
{
    m_frame = m_frame.right(count);
}

bool MessageFramer::logComplete() const
{
    const int headerLength = byteAt(kLogHeaderLengthAt);
    // A header of 28 and a message of 100 make 28 + 100 + 4 = 132 bytes.
    return headerLength != 0 && m_frame.size() == headerLength + wordAt(kLogMessageLengthAt) + kLogCrcSize;
}

bool MessageFramer::logFits(qsizetype limit) const
{
    const int headerLength = byteAt(kLogHeaderLengthAt);
    // Both bytes of the length must be there before it is judged. With a header of 28, a message
    // of 1965 just fits 1997 bytes and one of 1966 does not.
    const bool lengthArrived = m_frame.size() >= kLogMessageLengthAt + 2;
    return headerLength != 0 &&
           (!lengthArrived || headerLength + wordAt(kLogMessageLengthAt) + kLogCrcSize <= limit);
}

bool MessageFramer::hasComplementAt(qsizetype index) const
{
    // A missing byte reads as 0, so callers check the size first.
    return byteAt(index) + byteAt(index + 1) == 0xFF;
}

// A length byte that has not arrived yet reads as 0; every overhead is longer than its header, so such a
// frame never looks complete.
int MessageFramer::byteAt(qsizetype index) const
{
    return index < m_frame.size() ? static_cast<unsigned char>(m_frame[index]) : 0;
}

int MessageFramer::wordAt(qsizetype index) const
{
    // Low byte first: 0x2C, 0x01 gives 300.
    return byteAt(index) | byteAt(index + 1) << 8;
}
