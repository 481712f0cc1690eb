#include "gnss/drivers/common/NovAtelLog.h"

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/WireReader.h"

#include <cstring>

namespace {

constexpr qsizetype kHeaderLengthAt = 3;
constexpr qsizetype kIdAt = 4;
constexpr qsizetype kBodyLengthAt = 8;
constexpr qsizetype kWeekAt = 14;
constexpr qsizetype kMillisecondsAt = 16;
constexpr qsizetype kFixedHeader = kMillisecondsAt + 4;

} // namespace

qsizetype NovAtel::logSize(QByteArrayView bytes)
{
    // What has arrived of the sync must match it.
    if (!QByteArrayView(kSync, kSyncSize).startsWith(bytes.first(std::min(bytes.size(), kSyncSize))))
        return -1;
    const WireReader reader(bytes);
    const auto header = reader.u8(kHeaderLengthAt);
    const auto body = reader.u16(kBodyLengthAt);
    if (!header || !body)
        return 0;
    if (*header < kFixedHeader)
        return -1;
    const qsizetype size = qsizetype(*header) + *body + kCrcSize;
    return size > kLogLimit ? -1 : size;
}

std::optional<NovAtelLog> NovAtel::parse(QByteArrayView bytes)
{
    const qsizetype size = logSize(bytes);
    if (size <= 0 || bytes.size() < size)
        return std::nullopt;
    const WireReader reader(bytes);
    if (G2Base::Crc32(bytes.first(size - kCrcSize)) != reader.u32(size - kCrcSize))
        return std::nullopt;
    const qsizetype header = *reader.u8(kHeaderLengthAt);
    return NovAtelLog{.id = *reader.u16(kIdAt),
                      .week = *reader.u16(kWeekAt),
                      .milliseconds = *reader.u32(kMillisecondsAt),
                      .body = bytes.sliced(header, size - kCrcSize - header)};
}

QByteArray NovAtel::frame(quint16 id, quint16 week, quint32 milliseconds, QByteArrayView body)
{
    QByteArray log(kHeaderSize, '\0');
    std::memcpy(log.data(), kSync, kSyncSize);
    log[kHeaderLengthAt] = char(kHeaderSize);
    qToLittleEndian<quint16>(id, log.data() + kIdAt);
    qToLittleEndian<quint16>(quint16(body.size()), log.data() + kBodyLengthAt);
    qToLittleEndian<quint16>(week, log.data() + kWeekAt);
    qToLittleEndian<quint32>(milliseconds, log.data() + kMillisecondsAt);
    log += body;
    QByteArray crc(kCrcSize, '\0');
    qToLittleEndian<quint32>(G2Base::Crc32(log), crc.data());
    return log + crc;
}
