#pragma once

#include "support/ScriptedPeer.h"
#include "support/simulators/GsofPackets.h"

#include <QHash>
#include <QList>
#include <QSet>

/// A receiver of caret frames on a pseudo-terminal, with a board of either kind behind its controller. It
/// answers each frame as the controller does, acknowledges the STX packets that frame 11 carries to a GSOF
/// board, and streams what the test sends. Bytes that are no frame (corrections) collect in `corrections()`.
///
///     SimulatedZarn receiver(7);                 // enters itself as port 7
///     receiver.send(SimulatedZarn::gsofEpoch({}));
class SimulatedZarn {
public:
    struct Frame {
        quint8 id = 0;
        QByteArray payload;
        QByteArray bytes; ///< the whole frame as it arrived
    };
    using Epoch = GsofPackets::Epoch;

    explicit SimulatedZarn(int port);

    /// The board kind of frame 6: 0 GSOF, 1 NovAtel.
    void setBoardKind(quint8 kind);
    /// The controller stays silent on frame `id`.
    void ignore(quint8 id);
    /// The GSOF board refuses the next packets.
    void refusePackets(bool refuse);
    /// Frame `id` is answered with these payloads in turn, the last one from then on.
    void answerWith(quint8 id, const QList<QByteArray>& payloads);
    /// Frame `id` is answered with `bytes` as they stand.
    void answerRaw(quint8 id, const QByteArray& bytes);
    /// Whatever it answers, `bytes` follow in the same write.
    void appendToAnswers(const QByteArray& bytes);
    void send(const QByteArray& bytes) { m_line.send(bytes); }

    [[nodiscard]] QList<Frame> frames() const;
    [[nodiscard]] QList<quint8> ids() const;
    [[nodiscard]] QByteArray corrections() const;
    void clear();
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

    /// A caret frame with the check byte.
    [[nodiscard]] static QByteArray frame(quint8 id, const QByteArray& payload);
    /// The GSOF report of one epoch in one page: records 1, 12 and 2.
    [[nodiscard]] static QByteArray gsofEpoch(const Epoch& epoch) { return GsofPackets::epoch(epoch); }
    /// An STX packet of `type` around `data`.
    [[nodiscard]] static QByteArray stx(quint8 type, const QByteArray& data)
    {
        return GsofPackets::stx(type, data);
    }

private:
    void answer(QByteArray& pending);
    [[nodiscard]] QByteArray replyTo(const Frame& frame);

    QList<Frame> m_frames;
    QByteArray m_corrections;
    QSet<quint8> m_ignored;
    quint8 m_boardKind = 0;
    bool m_refuse = false;
    QByteArray m_appended;
    QHash<quint8, QList<QByteArray>> m_answers;
    QHash<quint8, QByteArray> m_rawAnswers;
    ScriptedPeer m_line; ///< last: its thread stops before what its handler reads goes
};
