#pragma once

#include "gnss/base/G2Types.h"
#include "gnss/data/G2DataNTRIPSourcetable.h"
#include "gnss/data/G2DataPosition.h"
#include "instrument/link/CGPSSerial.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
class QTcpSocket;

/// The controller's own internet link for corrections: an NTRIP client or server, or a raw TCP client.
///
/// The socket lives on a thread of its own. A client hands every chunk it receives to the sink and, when
/// asked, sends the rover's position as GGA every few seconds; a server sends what `sendToCaster` is given,
/// and everything the base receiver puts out on the output port while the caster takes it.
/// A lost connection is made again until `Disconnect`. Nothing here blocks the screen for longer than the
/// connection time-out, and a caster that stalls or talks nonsense ends in a message.
class G2Internet {
public:
    using Sink = std::function<void(QByteArrayView corrections)>;
    using PositionSource = std::function<std::optional<G2DataPosition>()>;

    static constexpr std::chrono::milliseconds kConnectTimeout{10000};

    struct Timing {
        /// How long a caster may take to accept and to answer.
        std::chrono::milliseconds connect = kConnectTimeout;
        /// Without corrections for this long the status says so, and the connection is made afresh.
        std::chrono::milliseconds stall{15000};
        std::chrono::milliseconds ggaInterval{5000};
        std::chrono::milliseconds reconnectPause{3000};
    };
    static constexpr qsizetype kMaxMountpoint = 99;

    G2Internet();
    ~G2Internet();
    Q_DISABLE_COPY_MOVE(G2Internet)

    void setTiming(const Timing& timing) { m_timing = timing; }
    /// Runs on the socket's thread.
    void setSink(Sink sink);
    /// Called on the socket's thread for every GGA upload.
    void setPositionSource(PositionSource source);

    /// The controller port on which the base receiver puts out its corrections, for the NTRIP server;
    /// nothing (port 0) uploads only what `sendToCaster` is given.
    void SetOutputPort(const COMSetting& setting) { m_outputSetting = setting; }

    /// Opens the link and waits for the caster's verdict; on failure `error` says what went wrong.
    bool Connect(InternetLink mode, const InternetSource& source, QString* error = nullptr);
    /// Stops the thread and closes the socket and the output port. Harmless when not connected.
    void Disconnect();
    [[nodiscard]] bool IsOpen() const { return m_open; }
    /// While paused, received corrections are dropped instead of reaching the sink, and the base's output
    /// is not uploaded. Pausing an open link then waits 500 ms, for a correction write under way to reach
    /// the receiver before commands take its line.
    void SetPaused(bool paused);
    /// NTRIP server: queues corrections for the caster while it takes them; dropped otherwise.
    void sendToCaster(QByteArrayView bytes);

    /// What the link is doing, for the status screens.
    [[nodiscard]] QString status() const;
    [[nodiscard]] qint64 receivedBytes() const { return m_received; }

    /// Reads a caster's source table; false with `error` set when it cannot.
    static bool FetchSourceTable(const QString& address, int port, G2DataNTRIPSourcetable& table,
                                 QString* error = nullptr,
                                 std::chrono::milliseconds timeout = kConnectTimeout);

    [[nodiscard]] static QByteArray BuildSourceTableRequest();
    [[nodiscard]] static QByteArray BuildNTRIPRequest(const QString& mountpoint, const QString& user,
                                                      const QString& password);
    [[nodiscard]] static QByteArray BuildServerRequest(const QString& mountpoint, const QString& password);
    /// The relay service's client request for the base `mountpoint`, with the client login.
    [[nodiscard]] static QByteArray BuildFixedClientRequest(const QString& mountpoint,
                                                            const RelayLogin& login);
    /// The relay service's "SOURCE" request for the base `mountpoint`, with the upload password.
    [[nodiscard]] static QByteArray BuildFixedServerRequest(const QString& mountpoint,
                                                            const RelayLogin& login);
    [[nodiscard]] static QByteArray BuildUIDSentence(const QString& user, const QString& station);
    /// A GGA sentence of the position, with its quality from the solution class.
    [[nodiscard]] static QByteArray BuildGGA(const G2DataPosition& position);
    /// Whether a mount point may go into a request: 1 to 99 printable characters without blanks.
    [[nodiscard]] static bool IsValidMountpoint(const QString& mountpoint);
    /// Four dot-separated numbers from 0 to 255.
    [[nodiscard]] static bool IsIPAddress(QByteArrayView text);

private:
    struct Session;
    void run(std::shared_ptr<Session> session);
    void queueForCaster(Session& session, QByteArrayView bytes);
    /// The session under way, if any; the status screens ask for it while `Connect` starts one.
    [[nodiscard]] std::shared_ptr<Session> session() const;

    Timing m_timing;
    COMSetting m_outputSetting;
    CGPSSerial m_output;
    std::unique_ptr<QThread> m_thread;
    mutable std::mutex m_sessionMutex;
    std::shared_ptr<Session> m_session; ///< under m_sessionMutex
    std::atomic<bool> m_open = false;
    std::atomic<bool> m_paused = false;
    std::atomic<qint64> m_received = 0;
    mutable std::mutex m_mutex;
    Sink m_sink;
    PositionSource m_position;
};
