#pragma once

#include "support/ScriptedPeer.h"

#include <QDateTime>

#include <functional>

/// A GNSS receiver on a pseudo-terminal that streams NMEA when the test says so. What the program writes
/// to it (corrections) collects in `received()`.
///
///     SimulatedReceiver receiver(7);           // enters itself as port 7
///     receiver.epoch({.latitude = 49, .longitude = -117});
class SimulatedReceiver {
public:
    struct Epoch {
        QDateTime time = QDateTime(QDate(2026, 6, 15), QTime(16, 0), Qt::UTC);
        double latitude = 49.0;
        double longitude = -117.0;
        double height = 600.0;      ///< ellipsoid height of the antenna, metres
        double separation = -17.0;  ///< geoid above ellipsoid
        bool separationTold = true; ///< else its field is empty, as some receivers leave it
        int quality = 4;            ///< GGA quality: 4 RTK fixed
        int satellites = 14;
        double hdop = 0.8;
        double pdop = 1.5;
        double sigmaNorth = 0.01;
        double sigmaEast = 0.01;
        double sigmaUp = 0.02;
        bool gst = true;
        bool zda = true;
        double correctionAge = 1.0;
        QByteArray station = "0042";
    };

    explicit SimulatedReceiver(int port);

    /// The sentences of one epoch: ZDA, GGA, GST, GSA, GSV.
    [[nodiscard]] static QByteArray sentences(const Epoch& epoch);
    /// Sends them.
    void epoch(const Epoch& epoch) { m_line.send(sentences(epoch)); }
    void send(const QByteArray& bytes) { m_line.send(bytes); }
    /// Does `work` while sending `epochAt(first)`, `epochAt(first + 1)`, ... ten times a second, as a
    /// receiver streams whether anyone listens or not.
    void streamWhile(const std::function<Epoch(int second)>& epochAt, int first,
                     const std::function<void()>& work);

    [[nodiscard]] QByteArray received() const { return m_line.received(); }
    [[nodiscard]] bool waitFor(const QByteArray& bytes) const { return m_line.waitFor(bytes); }
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

private:
    ScriptedPeer m_line;
};
