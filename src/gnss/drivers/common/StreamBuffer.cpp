#include "gnss/drivers/common/StreamBuffer.h"

void StreamBuffer::append(QByteArrayView bytes)
{
    m_bytes.append(bytes);
    if (m_bytes.size() > m_limit)
        m_bytes.remove(0, m_bytes.size() - m_limit);
}

void StreamBuffer::consume(qsizetype count)
{
    m_bytes.remove(0, std::clamp<qsizetype>(count, 0, m_bytes.size()));
}

bool StreamBuffer::seek(QByteArrayView sync, qsizetype from)
{
    const qsizetype at = m_bytes.indexOf(sync, std::max<qsizetype>(from, 0));
    if (at >= 0) {
        consume(at);
        return true;
    }
    // A sync may be cut by the end of what has arrived.
    consume(m_bytes.size() - (sync.size() - 1));
    return false;
}
