#pragma once

#include "platform/base/Clock.h"

#include <QFile>

#include <atomic>
#include <mutex>

/// The record of everything one link sends and receives (see docs/instruments.md). Thread-safe. A trace
/// that cannot be written is dropped silently: it must never disturb the link.
class LinkTrace {
public:
    enum class Direction { Sent, Received, Program };

    static inline std::atomic<bool> enabled = false;

    void setFile(const QString& path, const QString& instrument);
    void addSecret(const QByteArray& secret);
    /// A link opened; `description` goes into the header.
    void begin(const QString& description);
    void end();
    void write(Direction direction, QByteArray bytes);

private:
    bool OpenTrace();

    std::mutex m_mutex;
    QFile m_file;
    QString m_path;
    QString m_instrument;
    QString m_link; ///< empty while no link is open
    QList<QByteArray> m_secrets;
    Clock::Duration m_opened{};
    Clock::Duration m_lastLine{};
};
