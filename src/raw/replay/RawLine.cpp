/*
 * Cuts a journal line into fields once, in the constructor, and then reads them by position. The
 * typed readers go through view, which checks position and code, and parse what it returns.
 * Failures gather in one flag that no read sets back, so a caller can read a whole record and ask
 * once.
 */
#include "raw/replay/RawLine.h"

#include "platform/base/NumberText.h"

RawLine::RawLine(QStringView line) : RawLine(line.toString()) {}

RawLine::RawLine(const QString& line) : m_line(line)
{
    if (m_line.contains(u'\r') || m_line.contains(u'\n'))
        m_line.remove(u'\r').remove(u'\n');
    // A note keeps its commas and gets no fields, so reading one by position fails.
    if (m_line.startsWith(u"--")) {
        m_code = m_line.left(2);
        m_note = m_line.mid(2);
        return;
    }
    // Fields are kept as places in the line: a journal of many points is read line by line on opening.
    constexpr std::size_t kUsualFields = 8;
    m_fields.reserve(kUsualFields);
    qsizetype start = 0;
    while (start <= m_line.size()) {
        qsizetype end = m_line.indexOf(u',', start);
        if (end < 0)
            end = m_line.size();
        // "SP,PN1,,E 5" gives {0,2}, {3,3} and {8,3}: the empty piece is dropped and "E 5" moves
        // up to index 2.
        if (end > start)
            m_fields.push_back({start, end - start});
        start = end + 1;
    }
    m_code = m_fields.empty() ? QString() : field(0).toString();
}

QStringView RawLine::field(qsizetype index) const
{
    // Unchecked: callers must make sure that the index exists.
    const auto [start, length] = m_fields[index];
    return QStringView(m_line).sliced(start, length);
}

bool RawLine::has(qsizetype index, QStringView code) const
{
    return index > 0 && index < qsizetype(m_fields.size()) && field(index).startsWith(code);
}

QStringView RawLine::view(qsizetype index, QStringView code)
{
    if (index <= 0 || index >= qsizetype(m_fields.size())) {
        m_ok = false;
        return {};
    }
    const QStringView found = field(index);
    if (!code.isEmpty() && !found.startsWith(code))
        m_ok = false;
    // Two characters are cut even when the code did not match.
    return found.size() > 2 ? found.sliced(2) : QStringView();
}

QString RawLine::text(qsizetype index, QStringView code)
{
    return view(index, code).toString();
}

std::optional<double> RawLine::number(qsizetype index, QStringView code)
{
    const std::optional<double> value = parseDouble(view(index, code));
    if (!value)
        m_ok = false;
    return value;
}

std::optional<int> RawLine::integer(qsizetype index, QStringView code)
{
    const std::optional<int> value = parseInt(view(index, code));
    if (!value)
        m_ok = false;
    return value;
}

std::optional<double> RawLine::numberUnder(qsizetype index, QStringView code)
{
    // With "E 5" at index 2, number(2, "N ") would deliver the easting as a northing.
    if (has(index, code))
        return number(index, code);
    m_ok = false;
    return std::nullopt;
}

std::optional<int> RawLine::integerUnder(qsizetype index, QStringView code)
{
    if (has(index, code))
        return integer(index, code);
    m_ok = false;
    return std::nullopt;
}
