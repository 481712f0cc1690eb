#pragma once

#include <QByteArray>

#include <initializer_list>

/// Bytes of a command for a receiver's binary frames: each value's low 8 bits, in order.
[[nodiscard]] inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += char(v);
    return out;
}

/// One byte: the value's low 8 bits.
[[nodiscard]] inline QByteArray byteOf(int value)
{
    return QByteArray(1, char(value));
}
