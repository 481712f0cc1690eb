/*
 * Converts between a list of columns and the little-endian header bytes of a dBASE III table. The
 * constructor derives offsets and the record size from the widths; fromHeader accepts a header
 * only if that size matches the announced one, and header writes the same size out. A reader needs
 * the fixed part first, since it tells how long the whole header is.
 */
#include "platform/xbase/DbfLayout.h"

#include "platform/base/Clock.h"

#include <QDate>
#include <QtEndian>

#include <limits>

namespace {

constexpr char kDbase3 = 0x03;
constexpr char kEndOfHeader = 0x0D;
constexpr int kFirstYear = 1900;
constexpr int kLargestSize = std::numeric_limits<quint16>::max();

constexpr int kRecordCountAt = 4;
constexpr int kHeaderSizeAt = 8;
constexpr int kRecordSizeAt = 10;

constexpr int kDescriptionSize = 32;
constexpr int kTypeAt = 11;
constexpr int kWidthAt = 16;
constexpr int kDecimalsAt = 17;

DbfField readDescription(QByteArrayView description)
{
    // The name ends at its first zero byte, or after 11 bytes if there is none. Width and decimals
    // pass through uchar, since a signed char would turn a width of 254 into -2.
    return {.name = QByteArray(description.data(), qstrnlen(description.data(), kTypeAt)).trimmed(),
            .type = static_cast<DbfField::Type>(description[kTypeAt]),
            .width = static_cast<uchar>(description[kWidthAt]),
            .decimals = static_cast<uchar>(description[kDecimalsAt])};
}

QByteArray describe(const DbfField& field)
{
    // Zeros end the name and fill the unused bytes. The type goes over byte 11, so the name must
    // be no longer than isValid allows.
    QByteArray description = field.name.leftJustified(kDescriptionSize, '\0');
    description[kTypeAt] = static_cast<char>(field.type);
    description[kWidthAt] = static_cast<char>(field.width);
    description[kDecimalsAt] = static_cast<char>(field.decimals);
    return description;
}

int headerSizeFor(std::size_t fieldCount)
{
    return DbfLayout::kFixedHeaderSize + static_cast<int>(fieldCount) * kDescriptionSize + 1;
}

} // namespace

DbfLayout::DbfLayout(std::vector<DbfField> fields) : m_fields(std::move(fields))
{
    // The record size starts at 1 for the deletion mark: widths 10 and 5 give offsets 1 and 11 and
    // a size of 16.
    for (const DbfField& field : m_fields) {
        m_offsets.push_back(m_recordSize);
        m_recordSize += field.width;
    }
}

std::optional<DbfLayout> DbfLayout::fromHeader(QByteArrayView header)
{
    if (header.size() <= kFixedHeaderSize || header[0] != kDbase3)
        return std::nullopt;

    std::vector<DbfField> fields;
    qsizetype at = kFixedHeaderSize;
    // The strict comparison keeps `at` inside the header, so the byte there can be tested after
    // the loop even when the end mark is absent.
    for (; at + kDescriptionSize < header.size() && header[at] != kEndOfHeader; at += kDescriptionSize)
        fields.push_back(readDescription(header.sliced(at, kDescriptionSize)));

    DbfLayout layout(std::move(fields));
    if (header[at] != kEndOfHeader || layout.m_fields.empty() ||
        layout.m_recordSize != qFromLittleEndian<quint16>(header.data() + kRecordSizeAt))
        return std::nullopt;
    return layout;
}

int DbfLayout::announcedHeaderSize(QByteArrayView fixedHeader)
{
    return qFromLittleEndian<quint16>(fixedHeader.data() + kHeaderSizeAt);
}

quint32 DbfLayout::announcedRecordCount(QByteArrayView fixedHeader)
{
    return qFromLittleEndian<quint32>(fixedHeader.data() + kRecordCountAt);
}

QByteArray DbfLayout::headerStart(quint32 recordCount)
{
    const QDate today = Clock::instance().now().date();
    QByteArray start;
    start.append(kDbase3);
    for (const int part : {today.year() - kFirstYear, today.month(), today.day()})
        start.append(static_cast<char>(part));
    // Version and date take four bytes; the count fills the four added here.
    start.resize(kHeaderSizeAt);
    qToLittleEndian(recordCount, start.data() + kRecordCountAt);
    return start;
}

QByteArray DbfLayout::header(quint32 recordCount) const
{
    QByteArray bytes = headerStart(recordCount).leftJustified(kFixedHeaderSize, '\0');
    qToLittleEndian(static_cast<quint16>(headerSizeFor(m_fields.size())), bytes.data() + kHeaderSizeAt);
    qToLittleEndian(static_cast<quint16>(m_recordSize), bytes.data() + kRecordSizeAt);
    for (const DbfField& field : m_fields)
        bytes += describe(field);
    return bytes + kEndOfHeader;
}

bool DbfLayout::isValid() const
{
    for (int index = 0; const DbfField& field : m_fields) {
        const bool nameFits = !field.name.isEmpty() && field.name.size() <= DbfField::kMaxNameLength;
        // Decimals below the width also rule out a width of zero.
        const bool sizeFits =
            field.width <= DbfField::kMaxWidth && field.decimals >= 0 && field.decimals < field.width;
        // A repeated name, even in another letter case, finds the earlier column and so not its
        // own index.
        if (!nameFits || !sizeFits || indexOf(field.name) != index++)
            return false;
    }
    // The header stores both sizes in 16 bits, and header() narrows them without a check.
    return !m_fields.empty() && m_recordSize <= kLargestSize &&
           headerSizeFor(m_fields.size()) <= kLargestSize;
}

std::optional<int> DbfLayout::indexOf(QByteArrayView name) const
{
    for (int index = 0; const DbfField& field : m_fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
        ++index;
    }
    return std::nullopt;
}
