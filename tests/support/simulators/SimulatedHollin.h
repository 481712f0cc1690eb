#pragma once

#include "support/ScriptedPeer.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QHash>
#include <QSet>

/// A key-path receiver on a pseudo-terminal: it answers every SET, GET, LOG, UNLOG, "GETALL" and "UNLOGALL"
/// line as the receiver does ("@GNSS,..." with "OK", or "FAIL" for a refused one), takes correction frames
/// apart, and streams NMEA when the test says so.
///
///     SimulatedHollin receiver(7);
///     receiver.setValue("DEVICE.INFO.HARDWARE_VER", "HLQ20-3");
///     receiver.refuse("SET,GPS.BASE.POSITION");
class SimulatedHollin {
public:
    explicit SimulatedHollin(int port);

    /// The value a GET of `key` answers; "GETALL" answers every key set here.
    void setValue(const QByteArray& key, const QByteArray& value);
    /// Refuses every command that begins with `prefix`.
    void refuse(const QByteArray& prefix);
    /// Leaves the next `times` commands that begin with `prefix` unanswered; -1 all of them.
    void ignore(const QByteArray& prefix, int times = -1);

    /// Lines the receiver's modem or file system sends around the reply to every command that begins with
    /// `prefix`: `before` ahead of the reply, `after` behind it.
    void around(const QByteArray& prefix, const QByteArray& before, const QByteArray& after = {});

    /// The command lines received, without their line ends, in order.
    [[nodiscard]] QList<QByteArray> commands() const;
    [[nodiscard]] bool waitForCommand(const QByteArray& line) const;
    /// The data of each correction frame received, and whether each frame's CRC held.
    [[nodiscard]] QList<QByteArray> corrections() const;
    [[nodiscard]] bool framesIntact() const;

    void epoch(const SimulatedReceiver::Epoch& epoch) { m_line.send(SimulatedReceiver::sentences(epoch)); }
    void send(const QByteArray& bytes) { m_line.send(bytes); }
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

    /// A reply line with its checksum and line end.
    [[nodiscard]] static QByteArray reply(const QByteArray& body);

private:
    void handle(QByteArray& pending);
    void answer(const QByteArray& command);
    void answerWith(const QByteArray& command, const QByteArray& status);

    QHash<QByteArray, QByteArray> m_values;
    QList<QByteArray> m_keys; ///< in the order set, for "GETALL"
    QList<QByteArray> m_refused;
    QList<std::pair<QByteArray, int>> m_ignored;
    struct Around {
        QByteArray prefix, before, after;
    };
    QList<Around> m_around;
    QList<QByteArray> m_commands;
    QList<QByteArray> m_corrections;
    bool m_framesIntact = true;
    /// Last, so that its thread, which runs the handler, ends before the state the handler uses.
    ScriptedPeer m_line;
};
