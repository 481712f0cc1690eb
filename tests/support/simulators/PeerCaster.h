#pragma once

#include "support/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <gtest/gtest.h>

/// Another program's caster: rtklib's `str2str` on two free loopback ports, passing what its input port
/// receives to the NTRIP clients of its one mount point. Stopped with the object.
///
///     PeerCaster peer;
///     if (!peer.installed())
///         GTEST_SKIP() << "rtklib's str2str is not installed";
///     ASSERT_TRUE(peer.start());   // then connect a client to peer.port(), then openFeed() and feed(...)
class PeerCaster {
public:
    static constexpr const char16_t* kMountpoint = u"PEER";
    static constexpr const char16_t* kUser = u"rover";
    static constexpr const char16_t* kPassword = u"s3cret";

    PeerCaster();
    ~PeerCaster();
    PeerCaster(const PeerCaster&) = delete;
    PeerCaster& operator=(const PeerCaster&) = delete;

    [[nodiscard]] bool installed() const { return !m_program.isEmpty(); }
    /// Starts the caster; false when it does not run.
    bool start();
    /// The caster's port for clients.
    [[nodiscard]] quint16 port() const { return m_casterPort; }
    /// Connects to the caster's input; false when it does not take the connection.
    bool openFeed();
    /// Writes `bytes` to the input, in writes of the sizes 1, 4, 13, ... (times 3 plus 1, below 1778) when
    /// `varied`, so that the reads on the way come in other sizes too; else in one write.
    void feed(const QByteArray& bytes, bool varied = false);
    /// The 256 byte values in order, `times` over.
    [[nodiscard]] static QByteArray pattern(int times);
    /// Whether `received` holds `sent` whole, from where the first 256 bytes of `sent` first stand in it:
    /// what was fed before the client was registered never reaches it.
    [[nodiscard]] static testing::AssertionResult carries(const QByteArray& received, const QByteArray& sent);

private:
    QString m_program;
    quint16 m_inputPort = 0;
    quint16 m_casterPort = 0;
    ChildProcess m_server;
    QTcpSocket m_feed;
};
