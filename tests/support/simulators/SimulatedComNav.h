#pragma once

#include "support/ScriptedPeer.h"

#include <QHash>
#include <QList>

/// A receiver of the "OK!" command set with AA 44 12 binary logs, on a pseudo-terminal. It answers each
/// command as the receiver does: "OK!", the version log, the CPU frequency line, the radio's "$$SW" and
/// "$$SR", or the caster's source table as a binary log. The text commands it got collect in `commands()`
/// (without their CR LF; the blank lines of doubled line ends are skipped), the binary "$$" frames in
/// `frames()`, whole.
///
///     SimulatedComNav receiver(7);   // enters itself as port 7
///     receiver.send(SimulatedComNav::bestPos({}));
class SimulatedComNav {
public:
    struct Position {
        quint16 week = 2000;
        quint32 milliseconds = 302400500; ///< Wednesday noon and a half second
        quint32 status = 0;
        quint32 type = 50; ///< narrow-lane fixed
        double latitude = 48.1173;
        double longitude = 11.5166667;
        double height = 545.4; ///< above the board's geoid
        float undulation = 0;
        float sigmaLatitude = 0.011F, sigmaLongitude = 0.009F, sigmaHeight = 0.02F;
        float age = 1.0F;
        quint8 inSolution = 12;
    };

    explicit SimulatedComNav(int port);

    /// A binary log with its header and CRC-32, written as the receiver writes it.
    [[nodiscard]] static QByteArray log(quint16 id, quint16 week, quint32 milliseconds,
                                        const QByteArray& body);
    [[nodiscard]] static QByteArray bestPos(const Position& position);
    [[nodiscard]] static QByteArray psrDop(float pdop, float hdop);
    [[nodiscard]] static QByteArray refStation(double x, double y, double z, quint32 type,
                                               const QByteArray& id);
    /// The caster's table as the receiver passes it on.
    [[nodiscard]] static QByteArray sourceTable(const QByteArray& table);

    void send(const QByteArray& bytes) { m_line.send(bytes); }
    [[nodiscard]] QList<QByteArray> commands() const;
    [[nodiscard]] QList<QByteArray> frames() const;
    void clearCommands();
    /// Makes the receiver answer `command` with `reply` from now on; an empty one leaves it silent.
    void answerWith(const QByteArray& command, const QByteArray& reply);
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

private:
    void answer(QByteArray& pending);
    [[nodiscard]] QByteArray replyTo(const QByteArray& command) const;

    QList<QByteArray> m_commands;
    QList<QByteArray> m_frames;
    QHash<QByteArray, QByteArray> m_answers;
    ScriptedPeer m_line; ///< last: its thread stops before what its handler reads goes
};
