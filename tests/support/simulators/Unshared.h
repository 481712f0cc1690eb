#pragma once

#include <QByteArray>
#include <QList>

// A simulator's test thread takes copies of what its serving thread keeps appending to. A plain copy
// shares the buffer, and the serving thread's next append then decides from the reference count alone
// whether it may write in place; these copies have buffers of their own, so the threads never share one.

template <class T>
[[nodiscard]] QList<T> unshared(const QList<T>& list)
{
    return QList<T>(list.cbegin(), list.cend());
}

[[nodiscard]] inline QByteArray unshared(const QByteArray& bytes)
{
    return QByteArray(bytes.constData(), bytes.size());
}
