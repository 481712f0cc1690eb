/*
 * Feeds byte streams to a MessageFramer, one byte at a time, and compares the frames that come out
 * with the ones expected for each framing mode. The binary samples are built so that their length
 * fields match their sizes, and one table pairs each stream with a mode and its frames. A new
 * framer serves each case, so nothing left over from one stream reaches the next.
 */
#include "instrument/link/MessageFramer.h"
#include "support/Testing.h"

namespace {

QByteArray hex(const char* digits)
{
    // fromHex skips the blanks, so the samples can use them to set fields apart.
    return QByteArray::fromHex(digits);
}

QByteArray filler(int size)
{
    return {size, '\r'};
}

QList<QByteArray> framesOf(FramingMode mode, const QByteArray& bytes)
{
    MessageFramer framer;
    framer.setMode(mode);
    QList<QByteArray> frames;
    for (const char byte : bytes) {
        const auto result = framer.FrameByte(byte);
        // An unfinished frame at the end of the stream adds nothing to the list; an overrun is
        // listed as a word, without taking a frame.
        if (result != MessageFramer::Result::Incomplete)
            frames.append(result == MessageFramer::Result::Overrun ? "overrun" : framer.takeFrame());
    }
    return frames;
}

TEST(Framing, EveryModeFindsItsMessagesAmongNoise)
{
    // The payloads are full of CRs, which must not end a binary frame.
    const QByteArray packet = hex("023132 01 4142 03");
    // The length is little-endian and counts the whole block: 0x0014 = 20 = 2 + 4 + 2 + 12.
    const QByteArray block = "$@" + filler(4) + hex("1400") + filler(12);
    // 0xef is the complement of 0x10; the noise before this packet in the table has 10 10 there
    // and must be passed over.
    const QByteArray caret = hex("5e 10ef 02 0d0d 99");
    // 0x1c is a header of 28 bytes and 0x0048 a body of 72; with 4 closing bytes that makes 104,
    // the 10 written here plus 94.
    const QByteArray log = hex("aa4412 1c 00000000 4800") + filler(94);
    const QByteArray keyword = "[GPSB]" + hex("0600") + filler(9);
    const QByteArray bin = "$BIN" + hex("0100 3400") + filler(56);
    const QByteArray dollar = "$$AB" + hex("01 00 07 0a");
    const QByteArray hash = hex("23 05fa 03") + filler(7);

    const struct {
        FramingMode mode;
        QByteArray bytes;
        QList<QByteArray> frames;
    } cases[] = {
        {FramingMode::PrintableLine,
         "A\x01"
         "BC\r\nD\r",
         {"ABC", "D"}},
        {FramingMode::PrintableLine, QByteArray(2000, 'x') + "ok\r", {"overrun", "ok"}},
        {FramingMode::Line, "ABC\r\nD\r", {"ABC\r", "\nD\r"}},
        {FramingMode::SingleBytes, "ab", {"a", "b"}},
        {FramingMode::StxEtxPackets, "x\x06" + packet, {"\x06", packet}},
        {FramingMode::StxEtxPackets,
         hex("02 0231 01 0141 42 03") + packet,
         {hex("0231 01 0141 42 03"), packet}},
        {FramingMode::TextAndBlocks, block + "\nOK\rCOM1>", {block, "OK", "COM1>"}},
        {FramingMode::CaretPackets, hex("00 5e1010") + caret, {caret}},
        {FramingMode::TextAndLogs, "cut" + log + "\nOK\r", {log, "OK"}},
        {FramingMode::LfTextAndLogs, "cut" + log + "OK\r\n" + log, {log, "OK", log}},
        // Frames of this mode never overrun, so a log that cannot end must not hold up the ones after it.
        {FramingMode::LfTextAndLogs,
         hex("aa4412 00") + "A\n" + hex("aa4412 1c 00000000 0008") + "B\n" + log,
         {"A", "B", log}},
        {FramingMode::KeywordBlocks, keyword + "[OK]\r", {keyword, "[OK]"}},
        {FramingMode::Packets55AB, hex("5500 55ab020102 55ab032401"), {hex("55ab020102"), hex("55ab032401")}},
        {FramingMode::TextAndBinBlocks, bin + "\n$GP\r", {bin, "$GP"}},
        {FramingMode::DollarBlocks, "junk\n" + dollar, {dollar}},
        {FramingMode::HashPackets, "cut" + hash + "OK\r\n" + log, {hash, "OK\r\n", log}},
        // A binary packet before a sentence, blanks, a doubled start and an encapsulated sentence.
        {FramingMode::NmeaLines,
         hex("b562 0107 5c 24 21 ff") + "xy$GPGGA,1*00\r\n  $GPRMC\r\n$$GPZDA\r\nA!AIVDM\r",
         {"$GPGGA,1*00", "$GPRMC", "$GPZDA", "!AIVDM"}},
    };
    // The first 20 bytes in hex tell which case failed, as the loop runs on after a failure.
    for (const auto& each : cases)
        EXPECT_EQ(framesOf(each.mode, each.bytes), each.frames) << each.bytes.left(20).toHex().constData();
}

} // namespace
