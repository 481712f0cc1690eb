#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// The far end of a link, on a pseudo-terminal or a loopback socket. It answers from its own thread, so the
/// code under test may block. All members can be called from any thread, and from a handler.
class ScriptedPeer {
public:
    enum class Transport { Terminal, Tcp };
    /// Gets the bytes not yet consumed, removes those it understands, and answers with send().
    using Handler = std::function<void(QByteArray& pending)>;

    explicit ScriptedPeer(Transport transport = Transport::Terminal);
    ~ScriptedPeer();
    Q_DISABLE_COPY_MOVE(ScriptedPeer)

    /// The terminal's device; it stays the same after plugIn().
    QString devicePath() const;
    /// The socket's port on 127.0.0.1. It serves the newest connection.
    quint16 port() const { return m_port; }
    bool isConnected() const;

    /// Sends `reply` whenever `request` arrives. A later rule for the same request replaces the earlier one.
    void on(const QByteArray& request, const QByteArray& reply);
    /// Takes the place of the rules.
    void setHandler(Handler handler);
    /// Runs `change` while no handler runs, for state that a test shares with its handler.
    void locked(const std::function<void()>& change) const;

    void send(const QByteArray& bytes);
    /// Sends at most this many bytes at a time, a moment apart; 0 sends all at once.
    void setChunkSize(int bytes);

    /// Everything that has arrived since the last clearReceived().
    QByteArray received() const;
    void clearReceived();
    /// Runs events until `bytes` have arrived; false when they never do.
    [[nodiscard]] bool waitFor(const QByteArray& bytes) const;
    /// Runs events until the program has read all that was sent to it on the terminal; false when it never
    /// does.
    [[nodiscard]] bool waitUntilRead() const;

    /// Pulls the cable, or closes the connection, once all that was sent has left.
    void hangUp();
    /// Gives a hung-up terminal a new line under the same path.
    void plugIn();

private:
    struct Rule {
        QByteArray request;
        QByteArray reply;
    };

    void listen();
    void serve(std::stop_token stop);
    void readLink();
    void writeLink();
    void answerByRules();
    void closeLink();

    mutable std::recursive_mutex m_mutex;
    QTemporaryDir m_folder;
    int m_listener = -1;
    int m_link = -1;
    int m_terminalKeeper = -1; ///< holds the line up while the program has it closed
    quint16 m_port = 0;
    int m_chunkSize = 0;
    bool m_hangingUp = false;
    QByteArray m_received;
    QByteArray m_pending;
    QByteArray m_outgoing;
    std::vector<Rule> m_rules;
    Handler m_handler;
    std::jthread m_thread;
};
