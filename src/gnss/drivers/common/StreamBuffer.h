#pragma once

#include <QByteArray>

/// The bytes of a receiver's stream that a parser has not yet cut into records, bounded: past `limit`
/// the oldest bytes go, so a stream without a single good record cannot fill the memory.
class StreamBuffer {
public:
    explicit StreamBuffer(qsizetype limit) : m_limit(limit) {}

    void append(QByteArrayView bytes);
    [[nodiscard]] QByteArrayView view() const { return m_bytes; }
    [[nodiscard]] qsizetype size() const { return m_bytes.size(); }
    /// Drops the first `count` bytes (all when `count` exceeds the size).
    void consume(qsizetype count);
    /// Drops everything before the first `sync` at or after `from`, keeping a tail that may begin one;
    /// true when a `sync` now stands at the front.
    bool seek(QByteArrayView sync, qsizetype from = 0);
    void clear() { m_bytes.clear(); }

private:
    qsizetype m_limit;
    QByteArray m_bytes;
};
