/*
 * Decodes the body of an RTCM 3 transformation message, bit by bit, into a datum, residual or
 * projection record. decodeRtcmRecord lays one BitReader over the message, and readRecord takes
 * the number and picks the reader for the rest. The read position is the only shared state, so
 * fields must be taken in transmitted order and unwanted ones skipped at their exact width.
 * Readers do not check for the end; that is tested once, after the whole record. Whether a method
 * or type suits its message is a separate question, answered by isValid.
 */
#include "coord/rtcm/RtcmRecords.h"

#include "platform/base/Encoding.h"

namespace {

constexpr double kMillimetre = 0.001;
constexpr int kSystemIdBits = 8;

/// Reads fields from the most significant bit on. Past the end it gives zeros and remembers that.
class BitReader {
public:
    explicit BitReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // The position keeps counting past the end, so one test after reading is enough. A 10-byte
    // message may be read up to position 80; 81 is an overrun, while unread bits at the end are
    // accepted.
    bool overran() const { return m_position > m_bytes.size() * 8; }
    void skip(int count) { m_position += count; }

    // The first bit read ends up as the highest. The bytes 3F D0 give 0x3FD, or 1021, for the
    // first 12 bits.
    qint64 unsignedBits(int count)
    {
        qint64 value = 0;
        for (; count > 0; --count, ++m_position) {
            const uchar byte = m_position / 8 < m_bytes.size() ? m_bytes[m_position / 8] : 0;
            value = value << 1 | (byte >> (7 - m_position % 8) & 1);
        }
        return value;
    }

    double positive(int count, double step) { return double(unsignedBits(count)) * step; }

    double number(int count, double step)
    {
        // Two's complement: if the top bit is set, 2^count is taken off. Nine bits of ones are 511
        // - 512 = -1, which is -0.001 at a millimetre step.
        const qint64 value = unsignedBits(count);
        return double(value >> (count - 1) ? value - (qint64(1) << count) : value) * step;
    }

    Ecef triple(int count, double step)
    {
        // A braced list is evaluated from left to right, so the three reads happen in x, y, z
        // order; function arguments would not promise that.
        return {number(count, step), number(count, step), number(count, step)};
    }

    QString name()
    {
        // Five bits of length come first, so a name has at most 31 bytes.
        QByteArray bytes(unsignedBits(5), 0);
        for (char& byte : bytes)
            byte = char(unsignedBits(8));
        return decodeText(bytes);
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};

EarthEllipsoid readEllipsoid(BitReader& bits)
{
    // Axes are sent as millimetres above a base, the major one first: 8,137,000 gives 6,378,137 m.
    return {6'370'000 + bits.positive(24, kMillimetre), 6'350'000 + bits.positive(25, kMillimetre)};
}

RtcmDatum readDatum(int number, BitReader& bits)
{
    RtcmDatum datum{.number = number};
    // Its length varies, so it has to be read to find where the next field begins.
    bits.name(); // of the source system
    datum.targetName = bits.name();
    bits.skip(kSystemIdBits);
    datum.utilized = bits.unsignedBits(10);
    bits.skip(5); // plate number
    // Four bits can hold values that the enumeration lacks; the cast keeps them and isValid turns
    // them down.
    datum.method = RtcmDatum::Method(bits.unsignedBits(4));
    // The odd values 1 and 3 transform the height, 0 and 2 do not.
    datum.transformsHeight = bits.unsignedBits(2) % 2 == 1;
    bits.skip(19 + 20 + 14 + 14); // area of validity
    datum.shift.translation = bits.triple(23, kMillimetre);
    // Sent in steps of 0.00002 arc-seconds and kept in degrees: 50,000 steps are one arc-second,
    // about 0.000278 degrees.
    datum.shift.rotation = bits.triple(32, 0.00002 / 3600);
    datum.shift.scale = bits.number(25, 0.00001e-6);
    // The pivot lies between the scale and the ellipsoids in this message alone; reading it for
    // the other would displace both ellipsoids.
    if (number == RtcmMessage::MolodenskyBadekas)
        datum.shift.pivot = bits.triple(35, kMillimetre);
    datum.source = readEllipsoid(bits);
    datum.target = readEllipsoid(bits);
    // Skipping the tail matters too: it makes a message that is cut off here count as overrun.
    bits.skip(3 + 3); // quality
    return datum;
}

RtcmResiduals readResiduals(int number, BitReader& bits)
{
    const bool plane = number == RtcmMessage::PlaneResiduals;
    const double gridStep = plane ? 10 : 0.5;
    const double residualStep = plane ? kMillimetre : 0.00003;
    const auto meanShift = [&] { return plane ? bits.number(10, 0.01) : bits.number(8, 0.001); };

    RtcmResiduals residuals{.number = number};
    bits.skip(kSystemIdBits);
    residuals.shiftsPlan = bits.unsignedBits(1);
    residuals.givesUndulation = bits.unsignedBits(1);
    // Widths and signs differ: a plane easting is unsigned, the other three are signed. North or
    // latitude comes first in both.
    residuals.grid.origin = plane ? Coord2{bits.number(25, gridStep), bits.positive(26, gridStep)}
                                  : Coord2{bits.number(21, gridStep), bits.number(22, gridStep)};
    residuals.grid.spacing = {bits.positive(12, gridStep), bits.positive(12, gridStep)};
    residuals.mean = {meanShift(), meanShift(), bits.number(15, 0.01)};
    // The three components of a point are sent together, so one loop fills all three arrays.
    for (std::size_t point = 0; point < residuals.north.size(); ++point) {
        residuals.north[point] = bits.number(9, residualStep);
        residuals.east[point] = bits.number(9, residualStep);
        residuals.height[point] = bits.number(9, kMillimetre);
    }
    residuals.planMethod = CRTCMInterpolation::Method(bits.unsignedBits(2));
    residuals.heightMethod = CRTCMInterpolation::Method(bits.unsignedBits(2));
    bits.skip(3 + 3 + 16); // quality and date
    return residuals;
}

RtcmProjection readProjection(int number, BitReader& bits)
{
    // At this step 34 signed bits reach about 94 degrees and 35 reach about 189, enough for
    // latitude and longitude.
    constexpr double kAngleStep = 0.000000011;
    const bool oblique = number == RtcmMessage::ObliqueProjection;

    RtcmProjection projection{.number = number};
    bits.skip(kSystemIdBits);
    projection.type = RtcmProjection::Type(bits.unsignedBits(6));
    bits.skip(oblique ? 1 : 0); // rectification flag
    projection.latitude = bits.number(34, kAngleStep);
    projection.longitude = bits.number(35, kAngleStep);
    if (oblique) {
        projection.azimuth = bits.positive(35, kAngleStep);
        bits.skip(26); // angle from the rectified to the skew grid
    }
    if (number == RtcmMessage::LambertProjection) {
        projection.firstParallel = bits.number(34, kAngleStep);
        projection.secondParallel = bits.number(34, kAngleStep);
    } else {
        // Sent as parts per million above 993,000: 660,000,000 steps are 6,600, so the scale is
        // 0.9996. A Lambert message has its parallels here instead, and its scale stays 1.
        projection.scale = (993'000 + bits.positive(30, 0.00001)) / 1e6;
    }
    projection.falseOrigin.east = bits.positive(36, kMillimetre);
    projection.falseOrigin.north = bits.number(35, kMillimetre);
    return projection;
}

std::optional<RtcmRecord> readRecord(BitReader& bits)
{
    switch (const int number = int(bits.unsignedBits(12))) {
    case RtcmMessage::Helmert:
    case RtcmMessage::MolodenskyBadekas: return readDatum(number, bits);
    case RtcmMessage::EllipsoidalResiduals:
    case RtcmMessage::PlaneResiduals: return readResiduals(number, bits);
    case RtcmMessage::Projection:
    case RtcmMessage::LambertProjection:
    case RtcmMessage::ObliqueProjection: return readProjection(number, bits);
    default: return std::nullopt;
    }
}

} // namespace

bool RtcmDatum::isValid() const
{
    if (number == RtcmMessage::Helmert)
        return method == Method::HelmertLinear || method == Method::HelmertStrict;
    return method == Method::Molodensky || method == Method::MolodenskyBadekas;
}

bool RtcmProjection::isValid() const
{
    switch (type) {
    case Type::TransverseMercator: return number == RtcmMessage::Projection;
    case Type::LambertOneParallel:
    case Type::LambertTwoParallels: return number == RtcmMessage::LambertProjection;
    case Type::ObliqueMercator: return number == RtcmMessage::ObliqueProjection;
    }
    // Reached by type numbers outside the enumeration, such as 2, which the decoder passes on
    // unchanged.
    return false;
}

std::optional<RtcmRecord> decodeRtcmRecord(QByteArrayView message)
{
    BitReader bits(message);
    // The record must be read before the overrun test, because reading is what moves the position.
    const std::optional<RtcmRecord> record = readRecord(bits);
    return bits.overran() ? std::nullopt : record;
}
