#pragma once

#include "support/ScriptedPeer.h"

#include <QList>
#include <QMap>
#include <QSet>

/// A receiver of "$$KQ1" frames on a pseudo-terminal. It answers each frame as the receiver does, with a
/// frame of the same id, and streams what the test sends (NMEA, tilt frames). The data of the correction
/// frames (109) collect in `corrections()`, bytes that are no frame in `stray()`.
///
///     SimulatedKqgeo receiver(7);                          // enters itself as port 7
///     receiver.send(SimulatedReceiver::sentences({}));
class SimulatedKqgeo {
public:
    struct Frame {
        quint8 id = 0;
        QByteArray payload;
        QByteArray bytes; ///< the whole frame as it arrived
    };
    /// What the receiver's state reply (210) tells.
    struct State {
        quint8 workState = 1;
        quint8 highPower = 0;
        quint8 channel = 3;
        quint8 rawLogging = 0;
    };

    explicit SimulatedKqgeo(int port);

    /// The frame of `id` around `payload`, with its check value worked out by the rule: little-endian
    /// 16-bit words (an odd last byte high), carries folded back, complemented.
    [[nodiscard]] static QByteArray frame(quint8 id, const QByteArray& payload);
    [[nodiscard]] static quint16 check(const QByteArray& bytes);
    /// Tilt frame 130: pole tip, tilt and heading.
    [[nodiscard]] static QByteArray tilt(double latitude, double longitude, float height, float x, float y,
                                         float heading);

    void setState(const State& state);
    /// The model text of the identity reply (203).
    void setModelText(const QByteArray& text);
    /// The GSM states that successive polls (202) report; the last one stays.
    void setGsmStates(const QList<int>& states);
    /// The text of the source-table reply (211); empty: the receiver never sends one.
    void setSourceTable(const QByteArray& text);
    /// The receiver stays silent on frame `id`.
    void ignore(quint8 id);
    /// The receiver answers frame `id` with a reply of the wrong length, which refuses it.
    void refuse(quint8 id);
    /// The receiver answers frame `id` with `bytes` instead of its reply.
    void answerWith(quint8 id, const QByteArray& bytes);
    /// Whatever it answers, `bytes` follow in the same write.
    void appendToAnswers(const QByteArray& bytes);
    void send(const QByteArray& bytes) { m_line.send(bytes); }

    [[nodiscard]] QList<Frame> frames() const;
    [[nodiscard]] QList<Frame> framesOf(quint8 id) const;
    [[nodiscard]] QList<quint8> ids() const;
    /// The data of the correction frames, in order; each frame's check value was right.
    [[nodiscard]] QByteArray corrections() const;
    /// Frames whose check value was wrong, and bytes that were no frame.
    [[nodiscard]] QByteArray stray() const;
    void clear();
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

private:
    void answer(QByteArray& pending);
    [[nodiscard]] QByteArray replyTo(const Frame& frame);

    QList<Frame> m_frames;
    QByteArray m_corrections;
    QByteArray m_stray;
    State m_state;
    QList<int> m_gsmStates{6};
    QByteArray m_sourceTable;
    QByteArray m_modelText = "M8";
    QSet<quint8> m_ignored;
    QSet<quint8> m_refused;
    QMap<quint8, QByteArray> m_replacements;
    QByteArray m_appended;
    ScriptedPeer m_line; ///< last: its thread stops before what its handler reads goes
};
