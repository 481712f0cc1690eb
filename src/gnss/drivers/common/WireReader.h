#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>
#include <optional>

/// Reads numbers at byte offsets of a receiver's binary record. Every read is checked against the record's
/// end: a field beyond it gives nothing, so a length that the wire got wrong cannot reach past the buffer.
class WireReader {
public:
    enum class Order { Little, Big };

    explicit WireReader(QByteArrayView bytes, Order order = Order::Little) : m_bytes(bytes), m_order(order) {}

    template <class T>
    [[nodiscard]] std::optional<T> read(qsizetype offset) const
    {
        if (offset < 0 || offset > m_bytes.size() - qsizetype(sizeof(T)))
            return std::nullopt;
        T value;
        std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
        return m_order == Order::Little ? qFromLittleEndian(value) : qFromBigEndian(value);
    }
    [[nodiscard]] std::optional<quint8> u8(qsizetype offset) const { return read<quint8>(offset); }
    [[nodiscard]] std::optional<quint16> u16(qsizetype offset) const { return read<quint16>(offset); }
    [[nodiscard]] std::optional<quint32> u32(qsizetype offset) const { return read<quint32>(offset); }
    [[nodiscard]] std::optional<qint32> i32(qsizetype offset) const { return read<qint32>(offset); }
    [[nodiscard]] std::optional<float> f32(qsizetype offset) const { return read<float>(offset); }
    [[nodiscard]] std::optional<double> f64(qsizetype offset) const { return read<double>(offset); }
    /// `count` bytes at `offset`; nothing when they pass the end.
    [[nodiscard]] std::optional<QByteArrayView> bytes(qsizetype offset, qsizetype count) const
    {
        if (offset < 0 || count < 0 || offset > m_bytes.size() - count)
            return std::nullopt;
        return m_bytes.sliced(offset, count);
    }
    [[nodiscard]] qsizetype size() const { return m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    Order m_order;
};
