#pragma once

#include "support/ScriptedPeer.h"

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

    void setValue(const QByteArray& path, const QByteArray& value);
    void refuse(const QByteArray& prefix);
    [[nodiscard]] QList<QByteArray> commands() const;
    /// The position message of a fix.
    [[nodiscard]] static QByteArray navPos(const Fix& fix);
    void fix(const Fix& fix) { m_line.send(navPos(fix)); }
    [[nodiscard]] QByteArray received() const { return m_line.received(); }

private:
    void handle(QByteArray& pending);
    void answer(const QByteArray& command);

    QHash<QByteArray, QByteArray> m_values;
    QList<QByteArray> m_refused;
    QList<QByteArray> m_commands;
    /// Last, so that its thread, which runs the handler, ends before the state the handler uses.
    ScriptedPeer m_line;
};
