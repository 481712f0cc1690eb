#pragma once

#include <QByteArray>

/// How a link cuts the incoming bytes into messages.
enum class FramingMode {
    Raw,              ///< every chunk read is a message
    PrintableLine,    ///< printable bytes up to a terminator; a control terminator is not kept
    Line,             ///< every byte up to and including a terminator
    SingleBytes,      ///< every byte is a message
    StxEtxPackets,    ///< STX ... ETX packets with a length byte, and lone ACK or NAK
    TextAndBlocks,    ///< lines ended by CR or '>', and "$@" blocks
    CaretPackets,     ///< '^', an id, its complement, a length
    TextAndLogs,      ///< terminated lines, and AA 44 12 binary logs
    KeywordBlocks,    ///< terminated lines, and "[...B]" blocks
    LfTextAndLogs,    ///< lines ended by LF, and AA 44 12 binary logs
    Packets55AB,      ///< 55 AB packets with a length byte
    TextAndBinBlocks, ///< terminated lines, and "$BIN" blocks
    DollarBlocks,     ///< "$$" blocks ended by LF
    HashPackets,      ///< '#' packets, AA 44 12 binary logs and CR LF lines
    NmeaLines,        ///< printable lines, each begun afresh at '$' or '!'
};

/// Collects the bytes of one link into frames. Not thread-safe; a link has one of its own.
class MessageFramer {
public:
    /// A frame that reaches this size without completing is an overrun.
    static constexpr qsizetype kFrameLimit = 2000;

    enum class Result { Incomplete, Complete, Overrun };

    /// A change of mode discards the frame under construction.
    void setMode(FramingMode mode);
    void setTerminators(const QByteArray& terminators) { m_terminators = terminators; }

    /// Adds one byte. After `Complete` the caller takes the frame; after `Overrun` it is already gone.
    [[nodiscard]] Result FrameByte(char byte);
    /// The frame so far, which may be empty (a terminator alone); the next frame starts.
    [[nodiscard]] QByteArray takeFrame();
    void clear();

private:
    bool append(char byte);
    bool stxEtxPacket(char byte);
    bool textOrBlock(char byte);
    bool caretPacket(char byte);
    bool textOrLog(char byte);
    bool keywordBlock(char byte);
    bool lfTextOrLog(char byte);
    bool packet55AB(char byte);
    bool textOrBinBlock(char byte);
    bool dollarBlock(char byte);
    bool hashPacket(char byte);
    bool nmeaLine(char byte);

    bool addText(char byte, bool keep);
    bool discard();
    void restartAtLast(qsizetype count);
    [[nodiscard]] bool logComplete() const;
    /// False once the log's header shows that it cannot be complete within `limit` bytes.
    [[nodiscard]] bool logFits(qsizetype limit) const;
    [[nodiscard]] bool hasComplementAt(qsizetype index) const;
    [[nodiscard]] int byteAt(qsizetype index) const;
    [[nodiscard]] int wordAt(qsizetype index) const;

    FramingMode m_mode = FramingMode::PrintableLine;
    QByteArray m_terminators = "\r";
    QByteArray m_frame;
};
