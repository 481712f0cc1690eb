#pragma once

#include "support/ScriptedPeer.h"

#include <QHash>
#include <QList>

/// A receiver of the "$J" command set on a pseudo-terminal, of either generation. It acknowledges each
/// command as the receiver does ("$>" or its own "$>J..." reply) and streams what the test sends. The
/// commands it got collect in `commands()`, without their CR LF.
///
///     SimulatedHemisphere receiver(7);   // enters itself as port 7
///     receiver.send(SimulatedHemisphere::kEpoch);
class SimulatedHemisphere {
public:
    /// One epoch: ZDA, GGA of an RTK fix at 48.1173 N 11.5166667 E, and GST.
    static const QByteArray kEpoch;

    /// The second generation's binary message 1.
    struct BinaryPosition {
        quint8 age = 2; ///< of the corrections, seconds
        quint8 satellites = 14;
        quint16 week = 2000;
        double timeOfWeek = 345600.0;
        double latitude = 49.0;
        double longitude = -117.0;
        float height = 602.0F; ///< of the antenna
        float velocityNorth = 0.3F;
        float velocityEast = 0.4F;
        quint16 mode = 6; ///< RTK fixed
    };
    [[nodiscard]] static QByteArray binaryPosition(const BinaryPosition& position);

    explicit SimulatedHemisphere(int port);

    void send(const QByteArray& bytes) { m_line.send(bytes); }
    [[nodiscard]] QList<QByteArray> commands() const;
    void clearCommands();
    /// Makes the receiver answer `command` with `reply` from now on; an empty one leaves it silent, as it is
    /// on the commands it does not know.
    void answerWith(const QByteArray& command, const QByteArray& reply);
    /// Answers `command` with each of `replies` in turn, the last one from then on: a modem's status as it
    /// comes onto the network.
    void answerInTurn(const QByteArray& command, const QList<QByteArray>& replies);
    /// A reply that the receiver relays from the devices behind its third port.
    [[nodiscard]] static QByteArray relayed(const QByteArray& reply);
    /// The application list of "$JAPP": which application runs and the numbers of SBAS and L-band.
    void setApplications(const QByteArray& reply);
    [[nodiscard]] ScriptedPeer& line() { return m_line; }
    /// True once `pending` (with or without its CR LF; empty: whichever) is the last command the receiver
    /// read, it left that one unanswered, and nothing more has come: no answer will come for it.
    [[nodiscard]] bool leftUnanswered(QByteArrayView pending) const;
    /// True once `pending` (with or without its CR LF) is the last command the receiver read and nothing more
    /// has come: whatever it answers to it has been sent.
    [[nodiscard]] bool readLast(QByteArrayView pending) const;

private:
    void answer(QByteArray& pending);
    [[nodiscard]] QByteArray replyTo(const QByteArray& command) const;
    [[nodiscard]] static QByteArray relayedReplyTo(const QByteArray& command);

    QList<QByteArray> m_commands;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QByteArray, QList<QByteArray>> m_turns;
    QByteArray m_applications = "$>JAPP,WAAS,LBAND,1,2\r\n";
    bool m_lastUnanswered = false; ///< and nothing after it
    bool m_lastAnswered = false;   ///< and nothing after it
    ScriptedPeer m_line;           ///< last: its thread stops before what its handler reads goes
};
