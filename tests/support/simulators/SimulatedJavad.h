#pragma once

#include "support/ScriptedPeer.h"
#include "support/simulators/SimulatedRadio.h"

#include <QDateTime>
#include <QHash>

/// A Javad receiver on a pseudo-terminal: "%ack%" commands are acknowledged with "RE...%ack%" (or "ER" for
/// a refused one), "%req%print,PATH:on" is answered with "%req%PATH=value", and "NAVPOS" position messages
/// stream when the test says so.
class SimulatedJavad {
public:
    struct Fix {
        QDateTime time = QDateTime::currentDateTimeUtc();
        QByteArray latitude = "N49d0m0.00000s";
        QByteArray longitude = "W117d0m0.00000s";
        double height = 600.0; ///< of the antenna's phase centre
        char solution = 'R';
        double sigma = 0.01;
    };

    explicit SimulatedJavad(int port);

    /// The answer to a print of `path`; a value of several lines ("\n") is sent as one reply line each.
    void setValue(const QByteArray& path, const QByteArray& value);
    /// The states that polls of `path` report in turn ("%req-off%print,PATH:on"); the last one stays.
    void setStates(const QByteArray& path, const QList<QByteArray>& states);
    void refuse(const QByteArray& prefix);
    /// The radio on the receiver's serial ports: while the terminal echoes to a port ("QUIT" ends it), the
    /// lines the controller sends reach the radio, and its answers come back. Null: none.
    void attachRadio(SimulatedRadio* radio);
    /// Sends `bytes` in answer to every command that begins with `prefix`, besides its own reply.
    void onCommand(const QByteArray& prefix, const QByteArray& bytes);
    void send(const QByteArray& bytes) { m_line.send(bytes); }
    [[nodiscard]] QList<QByteArray> commands() const;
    /// The position message of a fix.
    [[nodiscard]] static QByteArray navPos(const Fix& fix);
    void fix(const Fix& fix) { m_line.send(navPos(fix)); }
    [[nodiscard]] QByteArray received() const { return m_line.received(); }

private:
    void handle(QByteArray& pending);
    void answer(const QByteArray& command);

    QHash<QByteArray, QByteArray> m_values;
    QHash<QByteArray, QList<QByteArray>> m_states;
    QList<std::pair<QByteArray, QByteArray>> m_extra;
    QList<QByteArray> m_refused;
    QList<QByteArray> m_commands;
    SimulatedRadio* m_radio = nullptr;
    bool m_echo = false;
    /// Last, so that its thread, which runs the handler, ends before the state the handler uses.
    ScriptedPeer m_line;
};
