#include "raw/journal/RawRecords.h"

#include "platform/base/Encoding.h"
#include "platform/base/Files.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kBlockBytes = 1 << 18;

/// The first LF or CR from `at` on. `lf` keeps the first LF found from an earlier place, so that the text
/// after a line of a file with CR line ends is not searched to its end for an LF again.
const char* lineEnd(const char* at, const char* end, const char*& lf)
{
    if (lf < at) {
        lf = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        if (!lf)
            lf = end;
    }
    const void* cr = std::memchr(at, '\r', size_t(lf - at));
    return cr ? static_cast<const char*>(cr) : lf;
}

/// A line of UTF-8 within a text. Decoding it alone would drop a byte-order mark at its start, which in the
/// middle of a text is a character of its own.
QString utf8Line(QByteArrayView line)
{
    constexpr QByteArrayView kMark = "\xEF\xBB\xBF";
    if (!line.startsWith(kMark))
        return QString::fromUtf8(line);
    return QChar(0xFEFF) + utf8Line(line.sliced(kMark.size()));
}

} // namespace

Result<RawRecords> RawRecords::ofFile(const QString& path, qsizetype markSize, bool withoutMark)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly) || !file->seek(markSize))
        return readFailure(path, file->errorString());

    RawRecords records;
    // The lines are found block by block. A block is checked for UTF-8 up to its last line end, which no
    // character of several bytes spans, and the rest of it goes on with the next block.
    bool validUtf8 = true;
    bool afterCarriageReturn = false;
    QByteArray pending;
    qint64 pendingStart = markSize;
    for (;;) {
        const QByteArray read = file->read(kBlockBytes);
        if (file->error() != QFile::NoError)
            return readFailure(path, file->errorString());
        const bool atEnd = read.isEmpty();
        pending += read;
        const char* const begin = pending.constData();
        const char* const end = begin + pending.size();
        const char* checked = begin;
        const char* lf = nullptr;
        for (const char* at = begin; at != end;) {
            if (std::exchange(afterCarriageReturn, false) && *at == '\n') {
                checked = ++at;
                continue;
            }
            const char* stop = lineEnd(at, end, lf);
            if (stop == end && !atEnd)
                break;
            records.m_starts.push_back(pendingStart + (at - begin));
            if (stop != end) {
                afterCarriageReturn = *stop == '\r';
                ++stop;
            }
            checked = at = stop;
        }
        if (withoutMark && validUtf8)
            validUtf8 = QByteArrayView(begin, checked).isValidUtf8();
        pendingStart += checked - begin;
        pending.remove(0, checked - begin);
        if (atEnd)
            break;
    }
    records.m_starts.push_back(pendingStart);
    records.m_windows1252 = withoutMark && !validUtf8;
    records.m_file = std::move(file);
    return records;
}

qsizetype RawRecords::size() const
{
    return m_starts.empty() ? m_lines.size() : qsizetype(m_starts.size()) - 1;
}

QByteArrayView RawRecords::bytesOf(qsizetype index) const
{
    const qint64 start = m_starts[size_t(index)];
    const qint64 next = m_starts[size_t(index) + 1];
    if (start < m_blockStart || next > m_blockStart + m_block.size()) {
        m_blockStart = start;
        m_block = m_file->seek(start) ? m_file->read(std::max(kBlockBytes, next - start)) : QByteArray();
        if (next > m_blockStart + m_block.size()) {
            qWarning("raw journal: %s no longer gives record %lld", qPrintable(m_file->fileName()),
                     static_cast<long long>(index + 1));
            m_block.clear();
            return {};
        }
    }
    const char* const first = m_block.constData() + (start - m_blockStart);
    const char* lf = nullptr;
    return {first, lineEnd(first, m_block.constData() + (next - m_blockStart), lf)};
}

QString RawRecords::operator[](qsizetype index) const
{
    if (m_starts.empty())
        return m_lines[index];
    const QByteArrayView line = bytesOf(index);
    if (m_windows1252)
        return decodeWindows1252(line);
    // The first line is read as the text of the whole file would be, whose own mark is already skipped.
    return index == 0 ? QString::fromUtf8(line) : utf8Line(line);
}

QByteArrayView RawRecords::plainStart(qsizetype index, qsizetype count) const
{
    // The first line may begin with a mark that its text does not show.
    if (m_starts.empty() || index == 0)
        return {};
    const QByteArrayView line = bytesOf(index);
    const QByteArrayView start = line.first(std::min(count, line.size()));
    const bool ascii = std::all_of(start.begin(), start.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii && line.data() ? start : QByteArrayView();
}

QStringList RawRecords::toStringList() const
{
    if (m_starts.empty())
        return m_lines;
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append((*this)[i]);
    return lines;
}
