#pragma once

#include <QByteArray>
#include <QList>

#include <map>
#include <mutex>
#include <thread>

/// An NTRIP caster on a loopback port. It lists its streams, checks one user's password, sends each
/// client its stream over and over, takes uploads from servers, and can misbehave on request.
class SimulatedCaster {
public:
    enum class Behaviour {
        Normal,
        Refuse,  ///< closes every connection at once
        Stall,   ///< accepts and never answers
        Garbage, ///< answers with bytes that mean nothing
        Silent,  ///< accepts the client and then sends nothing
        Http,    ///< answers a client as an HTTP server, with headers before the stream
    };

    SimulatedCaster();
    ~SimulatedCaster();

    [[nodiscard]] quint16 port() const { return m_port; }

    /// A stream that clients receive; `chunk` goes out every 50 ms.
    void addStream(const QByteArray& mountpoint, const QByteArray& chunk,
                   const QByteArray& format = "RTCM 3.2", int nmea = 0);
    void setCredentials(const QByteArray& user, const QByteArray& password);
    void setServerPassword(const QByteArray& password)
    {
        lock([&] { m_serverPassword = password; });
    }
    void setBehaviour(Behaviour behaviour)
    {
        lock([&] { m_behaviour = behaviour; });
    }
    /// Ends the current connection, as a caster that restarts.
    void dropClient();

    /// The source table as the caster sends it.
    [[nodiscard]] QByteArray sourceTable() const;
    /// The GGA sentences that clients have sent.
    [[nodiscard]] QList<QByteArray> positions() const;
    /// The first lines of every request, in order.
    [[nodiscard]] QList<QByteArray> requests() const;
    /// What servers have uploaded, by mount point.
    [[nodiscard]] QByteArray uploaded(const QByteArray& mountpoint) const;
    [[nodiscard]] int connections() const;

private:
    struct Stream {
        QByteArray chunk;
        QByteArray format;
        int nmea = 0;
    };
    struct Client {
        int socket = -1;
        QByteArray request;
        bool answered = false;
        QByteArray mountpoint;
        bool server = false;
    };

    void lock(const std::function<void()>& change) const;
    void serve(std::stop_token stop);
    void handle(Client& client);
    void answer(Client& client);

    mutable std::recursive_mutex m_mutex;
    int m_listener = -1;
    quint16 m_port = 0;
    std::map<QByteArray, Stream> m_streams;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_serverPassword;
    Behaviour m_behaviour = Behaviour::Normal;
    QList<QByteArray> m_positions;
    QList<QByteArray> m_requests;
    std::map<QByteArray, QByteArray> m_uploads;
    int m_connections = 0;
    bool m_drop = false;
    std::jthread m_thread;
};
