#pragma once

#include "support/ScriptedPeer.h"

#include <QList>
#include <QSet>

/// A receiver of "$$" controller frames on a pseudo-terminal, with a board of the AA 44 12 logs or a GSOF
/// board behind it. It answers each frame as the controller does (an empty frame of the same code, the
/// identification in three parts, the battery, the module's '@' replies in "VI") and streams what the test
/// sends, wrapped in "RG" frames. The frames it got collect in `frames()`.
///
///     SimulatedChc receiver(7);   // enters itself as port 7
///     receiver.sendOutput(bestpos);
class SimulatedChc {
public:
    struct Frame {
        QByteArray code;
        quint8 routing = 0;
        QByteArray data;
    };

    /// Board bytes of the identification block: 1 the log board, 2 the GSOF board.
    explicit SimulatedChc(int port, int board = 1);

    /// A controller frame as the receiver writes it.
    [[nodiscard]] static QByteArray frame(const QByteArray& code, const QByteArray& data);
    /// `output` in "RG" frames of at most `chunk` data bytes.
    [[nodiscard]] static QByteArray outputFrames(const QByteArray& output, int chunk = 40);
    void send(const QByteArray& bytes) { m_line.send(bytes); }
    void sendOutput(const QByteArray& output, int chunk = 40) { send(outputFrames(output, chunk)); }

    [[nodiscard]] QList<Frame> frames() const;
    /// Each frame as its code followed by its data.
    [[nodiscard]] QList<QByteArray> commands() const;
    void clearCommands() { clear(); }
    /// The texts among `commands` that went to the board in "RZ" frames, without their CR LF.
    [[nodiscard]] static QList<QByteArray> boardTextsOf(const QList<QByteArray>& commands);
    /// The texts sent to the board in "RZ" frames, without their CR LF.
    [[nodiscard]] QList<QByteArray> boardTexts() const;
    /// The bytes that arrived in "VD" frames: the corrections passed on.
    [[nodiscard]] QByteArray corrections() const;
    void clear();
    /// The board leaves this text unanswered from now on.
    void refuseText(const QByteArray& text);
    /// The states that the modem reports to its state query, one per query; the last repeats.
    void setModemStates(const QList<int>& states);
    /// A radio of the other family: it reports power, bandwidth, FEC, a table of 16 channels and the channel
    /// (protocol 8, 450.0125 MHz; 500 mW, 25 kHz, FEC -1, channel 4, channel i at 450.0125 + i x 0.025 MHz).
    void setSatelRadio()
    {
        m_line.locked([&] { m_satel = true; });
    }
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

private:
    void answer(QByteArray& pending);
    void reply(const Frame& frame);

    int m_board;
    QList<Frame> m_frames;
    QSet<QByteArray> m_refused;
    QList<int> m_modemStates{4};
    bool m_satel = false;
    ScriptedPeer m_line; ///< last: its thread stops before what its handler reads goes
};
