#pragma once

#include "support/ScriptedPeer.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QHash>

/// A SIC receiver on a pseudo-terminal: it answers "#sic,,get,path" with "@SIC,,GET,PATH,OK,value",
/// acknowledges set, log and unlog commands ("@SIC,,SET,PATH,OK", or "FAIL" for a refused one), answers
/// "#sic,,log,gpxxx" with its device sentence, and streams NMEA when the test says so.
class SimulatedLedmore {
public:
    explicit SimulatedLedmore(int port);

    /// The value a get of `path` (lower case) answers.
    void setValue(const QByteArray& path, const QByteArray& value);
    /// Answers every command on `path` (lower case) with `lines` instead of its reply: a source table, a
    /// stream report after an acknowledgement, or nothing at all.
    void answerWith(const QByteArray& path, const QByteArray& lines);
    /// Refuses every command that begins with `prefix`.
    void refuse(const QByteArray& prefix);

    /// The command lines received, without their line ends (and leading blanks), in order.
    [[nodiscard]] QList<QByteArray> commands() const;
    void epoch(const SimulatedReceiver::Epoch& epoch) { m_line.send(SimulatedReceiver::sentences(epoch)); }
    void send(const QByteArray& bytes) { m_line.send(bytes); }

private:
    void handle(QByteArray& pending);
    void answer(const QByteArray& command);

    QHash<QByteArray, QByteArray> m_values;
    QHash<QByteArray, QByteArray> m_answers;
    QList<QByteArray> m_refused;
    QList<QByteArray> m_commands;
    /// Last, so that its thread, which runs the handler, ends before the state the handler uses.
    ScriptedPeer m_line;
};
