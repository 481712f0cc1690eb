/*
 * Decodes the receiver's binary blocks into the shared G2Data record. decode checks a block's
 * header against its size, then hands it by number to the method that reads fields at fixed
 * offsets; a field that cannot be read comes back empty, and each method decides whether to skip
 * it or give up. Several blocks together describe one epoch, and the outcome tells the caller when
 * its last one has come. The count of corrections links three of them: two raise or set it, and
 * position compares it with the count it last saw to judge the link.
 */
#include "gnss/drivers/kerrow/VrxBlocks.h"

#include "coord/Geodesy.h"
#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/WireReader.h"

#include <numbers>

namespace {

// Block numbers as they stand after decode has masked the id; any other number is accepted and
// ignored.
enum Block : quint16 {
    PvtGeodetic = 4007,
    ChannelStatus = 4013,
    ReceiverStatus = 4014,
    PosCart = 4044,
    InputLink = 4090,
    LBandTracker = 4201,
    LBandDecoder = 4202,
    ReceiverSetup = 5902,
    PosCovGeodetic = 5906,
    Correction = 5919,
    EndOfPvt = 5921,
    BaseStation = 5949,
};

// Offsets are counted from the first byte of the block, the "$" of its "$@" start.
constexpr qsizetype kIdAt = 4;
constexpr qsizetype kLengthAt = 6;
constexpr qsizetype kTimeOfWeekAt = 8;
constexpr qsizetype kWeekAt = 12;
// Marks a floating-point value the receiver does not know. It is 9765625 times 2 to the 11th,
// which a float holds exactly, so both float and double fields can be compared with it for
// equality.
constexpr double kDoNotUse = -2e10;
// The integer fields have marks of their own, their largest values.
constexpr quint16 kNoAge = 65535;
constexpr quint8 kNoCount = 255;
constexpr double kHundredths = 0.01;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kTextField = 20;

/// The solution of each mode number; a mode with its top bit set has none.
constexpr int kSolutionOfMode[16] = {
    Solution::None,
    Solution::Autonomous,
    Solution::Dgps,
    Solution::Autonomous,
    Solution::RtkFixed,
    Solution::RtkFloat,
    Solution::Sbas,
    Solution::None,
    Solution::None,
    Solution::LBandPrecise,
    Solution::LBandDifferential,
    Solution::None,
    Solution::None,
    Solution::None,
    Solution::None,
    Solution::None,
};
// The top bit is tested apart from the number. Masking the number to 0 to 15 keeps it inside the
// table: 0x44 gives 4, a fixed solution.
constexpr quint8 kModeInvalid = 0x80;
constexpr quint8 kModeNumber = 0x0F;

/// The constellation and number of the receiver's satellite number.
struct SatelliteRange {
    // The offset is subtracted from the receiver's number to give the satellite's number within
    // its system.
    int first, last, constellation, offset;
};
// The first range that fits wins, so they must not overlap. 45 gives Glonass 8, 120 gives Sbas 20
// and 141 gives BeiDou 1, while Qzss keeps its number. Numbers in the gaps, such as 65, come out
// as Unknown 0.
constexpr SatelliteRange kSatelliteRanges[] = {
    {.first = 1, .last = 37, .constellation = Constellation::Gps, .offset = 0},
    {.first = 38, .last = 61, .constellation = Constellation::Glonass, .offset = 37},
    {.first = 62, .last = 62, .constellation = Constellation::Glonass, .offset = 62},
    {.first = 71, .last = 102, .constellation = Constellation::Galileo, .offset = 70},
    {.first = 107, .last = 119, .constellation = Constellation::Qzss, .offset = 0},
    {.first = 120, .last = 140, .constellation = Constellation::Sbas, .offset = 100},
    {.first = 141, .last = 172, .constellation = Constellation::BeiDou, .offset = 140},
};

std::pair<int, int> satelliteOf(int number)
{
    for (const SatelliteRange& range : kSatelliteRanges)
        if (number >= range.first && number <= range.last)
            return {range.constellation, number - range.offset};
    return {Constellation::Unknown, 0};
}

// Folds "not in the block" and "not known to the receiver" into one empty value, so callers need a
// single test.
std::optional<double> usable(std::optional<float> value)
{
    return value && *value != float(kDoNotUse) ? std::optional<double>(*value) : std::nullopt;
}

} // namespace

bool VrxBlocks::isBlock(QByteArrayView message)
{
    return message.size() > 2 && message.startsWith("$@");
}

VrxBlocks::Outcome VrxBlocks::decode(QByteArrayView block, G2Data& data, G2DataHardware& hardware,
                                     const Context& context)
{
    const WireReader reader(block);
    const auto id = reader.u16(kIdAt);
    const auto length = reader.u16(kLengthAt);
    // The framer cut the block by its length; a block that says otherwise was cut by garbage.
    if (!id || !length || *length != block.size() || *length < kHeaderSize)
        return {};
    // Stays at its defaults for most blocks; only receiver status and the end of an epoch have
    // something to tell the caller.
    Outcome outcome;
    switch (*id & kNumberMask) {
    case PvtGeodetic: position(block, data, context); break;
    case ChannelStatus: channels(block, data); break;
    case ReceiverStatus:
        outcome.receiverStatus = true;
        outcome.upTime = reader.u32(16);
        break;
    case PosCart: baseline(block, data); break;
    case InputLink: inputLinks(block, data); break;
    case LBandTracker: lbandTracker(block, data); break;
    case LBandDecoder: lbandDecoder(block, data); break;
    case ReceiverSetup:
        // Each text has its fixed slot in the hardware record; the other slots are left alone.
        hardware.information[3] = G2Base::ExtractBufferText(block, 176, kTextField);
        hardware.information[4] = G2Base::ExtractBufferText(block, 196, kTextField);
        hardware.information[5] = G2Base::ExtractBufferText(block, 156, kTextField);
        break;
    case PosCovGeodetic: covariance(block, data); break;
    // The block's content is not read: its arrival alone counts as a sign of a working link.
    case Correction: ++data.correction.receivedCount; break;
    case EndOfPvt: outcome.epochEnds = true; break;
    case BaseStation: baseStation(block, data); break;
    default: break;
    }
    return outcome;
}

void VrxBlocks::position(QByteArrayView block, G2Data& data, const Context& context)
{
    const WireReader r(block);
    G2DataPosition& p = data.position;
    const auto timeOfWeek = r.u32(kTimeOfWeekAt);
    const auto week = r.u16(kWeekAt);
    const auto mode = r.u8(14);
    const auto latitude = r.f64(16);
    const auto longitude = r.f64(24);
    const auto height = r.f64(32);
    // A block too short for the basic fields ends here, before the time, the age or the link
    // status is touched.
    if (!timeOfWeek || !week || !mode || !latitude || !longitude || !height) {
        data.SetNoSolution();
        return;
    }
    // The time of week is in milliseconds, and the integer division drops the fraction: 345600999
    // becomes second 345600.
    p.SetTime(G2Base::GpsWeekToDateTime(*week, double(*timeOfWeek / kMillisecondsPerSecond)), TimeBase::Gps,
              context.leapSeconds);
    // Set before the check for unknown coordinates, so that SetNoSolution has the last word when
    // the mode is good but the position is not.
    p.solution = (*mode & kModeInvalid) ? Solution::None : kSolutionOfMode[*mode & kModeNumber];
    // A position the receiver does not know is sent as its do-not-use value.
    if (*latitude == kDoNotUse || *longitude == kDoNotUse || *height == kDoNotUse) {
        data.SetNoSolution();
    } else {
        // The receiver sends radians; the record holds degrees.
        p.geodetic.latitude = *latitude * 180.0 / std::numbers::pi;
        p.geodetic.longitude = *longitude * 180.0 / std::numbers::pi;
        // The receiver was given the antenna and reduced the height itself.
        keepReducedHeight(p, *height, context.antennaHeight);
    }
    const auto north = usable(r.f32(44));
    const auto east = usable(r.f32(48));
    // Speed over ground from its north and east parts: 3 and 4 give 5. With either one unknown
    // there is no speed, whereas an unknown course becomes 0.
    p.speed = north && east ? std::optional(std::hypot(*north, *east)) : std::nullopt;
    p.course = usable(r.f32(56)).value_or(0.0);
    // Sent in hundredths, so 150 is an age of 1.5; 65535 clears the age.
    if (const auto age = r.u16(78))
        data.correction.age = *age == kNoAge ? std::nullopt : std::optional(*age * kHundredths);
    // How the precise position was seeded, and how long ago.
    if (const auto seed = r.u16(86)) {
        // The top three bits are the kind of seeding and the low twelve its age; the bit between
        // them is ignored. 0x2005 gives kind 1 and age 5.
        constexpr int kKindShift = 13;
        constexpr quint16 kAgeBits = 0x0FFF;
        G2DataLBandInfo& l = data.lband;
        l.seeding = *seed >> kKindShift;
        // Without seeding the age bits mean nothing, so 0 is stored.
        l.seedAge = l.seeding != 0 ? double(*seed & kAgeBits) : 0.0;
    }
    if (context.watchLink) {
        // Compares with the count at the previous position block, so the status tells whether
        // corrections came since then. A count that has gone down reads as idle once, after which
        // the lower one is the new base.
        const bool arriving = data.correction.receivedCount > m_lastCount;
        data.correction.linkStatus = CLoadStr(arriving ? Text::KerrowReceivingData : context.idleText);
        m_lastCount = data.correction.receivedCount;
    }
}

void VrxBlocks::channels(QByteArrayView block, G2Data& data)
{
    const WireReader r(block);
    const auto count = r.u8(14);
    const auto satelliteLength = r.u8(15);
    const auto stateLength = r.u8(16);
    // The length is part of the step to the next satellite; 0 would leave an entry without states
    // standing on the same bytes.
    if (!count || !satelliteLength || !stateLength || *satelliteLength == 0)
        return;
    G2DataSatelliteList& list = data.satellites;
    // Cleared only after the header has been read, so a damaged block leaves the old list in
    // place.
    list.RemoveSystem(Constellation::All);
    constexpr qsizetype kFirstSatellite = 20;
    constexpr quint16 kHealthy = 1;
    constexpr quint16 kHealthBits = 3;
    constexpr quint16 kAzimuthBits = 0x1FF;
    constexpr int kFullCircle = 360;
    constexpr int kStates = 8;
    constexpr int kUsedState = 2;
    qsizetype at = kFirstSatellite;
    int used = 0;
    for (int i = 0; i < *count; ++i) {
        const auto number = r.u8(at);
        const auto azimuth = r.u16(at + 4);
        const auto health = r.u16(at + 6);
        const auto elevation = r.read<qint8>(at + 8);
        const auto states = r.u8(at + 9);
        // The states follow the satellite's own part. Both lengths come from the block, so longer
        // entries can still be stepped through.
        const qsizetype firstState = at + *satelliteLength;
        const auto antenna = r.u8(firstState);
        const auto state = r.u16(firstState + 4);
        // A count that the block cannot hold ends the list where the block ends.
        if (!number || !azimuth || !health || !elevation || !states || !antenna || !state)
            break;
        G2DataSatellite satellite;
        std::tie(satellite.constellation, satellite.prn) = satelliteOf(*number);
        satellite.azimuth = *azimuth & kAzimuthBits;
        satellite.elevation = *elevation;
        // The word holds eight two-bit states, and one that equals 2 is enough for the satellite
        // to count as used. For example, 0x0008 has 2 in its second pair.
        for (int s = 0; s < kStates; ++s)
            satellite.used = satellite.used || ((*state >> (2 * s)) & 3) == kUsedState;
        // Only the main antenna, number 0, is listed. The nine azimuth bits can hold up to 511, so
        // values from 360 on are dropped here, as are negative elevations and any health other
        // than 1.
        if (*antenna == 0 && (*health & kHealthBits) == kHealthy && satellite.elevation >= 0 &&
            satellite.azimuth < kFullCircle) {
            list.Update(satellite);
            used += satellite.used ? 1 : 0;
        }
        // Entries vary in size with their number of states: from 20, with lengths 12 and 8 and two
        // states, the next starts at 20 + 12 + 16 = 48.
        at = firstState + qsizetype(*states) * *stateLength;
    }
    // Counts the listed satellites only, as used is raised after the filter.
    list.satellitesUsed = used;
    list.Sort();
}

void VrxBlocks::baseline(QByteArrayView block, G2Data& data)
{
    const WireReader r(block);
    G2DataPosition& p = data.position;
    const auto x = r.f64(40);
    const auto y = r.f64(48);
    const auto z = r.f64(56);
    if (x && y && z && *x != kDoNotUse) {
        p.baseline = {*x, *y, *z};
        // Block offset and matrix index of each term: 0, 4 and 8 are the diagonal of a 3 by 3
        // matrix stored by rows, 1, 2 and 5 the terms above it.
        constexpr std::pair<qsizetype, size_t> kTerms[] = {{64, 0}, {68, 4}, {72, 8},
                                                           {76, 1}, {80, 2}, {84, 5}};
        for (const auto& [offset, index] : kTerms)
            p.covariance[index] = r.f32(offset).value_or(0.0F);
        data.correction.SetBaseline(*x, *y, *z);
    } else {
        // Everything of the old baseline goes together, so that no length or covariance outlives
        // its vector.
        p.baseline = {};
        p.covariance = {};
        data.correction.baselineLength.reset();
    }
    G2DataSatelliteList& list = data.satellites;
    // The dilutions and the satellite count are taken whether or not there is a baseline. They
    // come in hundredths, 150 for 1.5, and one that is missing keeps its previous value.
    if (const auto pdop = r.u16(88)) {
        list.pdop = *pdop * kHundredths;
        p.pdop = list.pdop;
    }
    if (const auto hdop = r.u16(90))
        list.hdop = *hdop * kHundredths;
    if (const auto vdop = r.u16(92))
        list.vdop = *vdop * kHundredths;
    // 255 stands for an unknown count and is stored as 0.
    if (const auto used = r.u8(98))
        p.satellites = *used == kNoCount ? 0 : *used;
}

void VrxBlocks::covariance(QByteArrayView block, G2Data& data)
{
    const WireReader r(block);
    G2DataPosGeod& g = data.position.geodetic;
    // The block carries variances, the record standard deviations: 0.0004 becomes 0.02. A missing,
    // unknown or negative variance gives 0, since the root of a negative one would not be a
    // number.
    const auto deviation = [&](qsizetype offset) {
        const auto variance = usable(r.f32(offset));
        return variance && *variance >= 0 ? std::sqrt(*variance) : 0.0;
    };
    g.stdDevNorth = deviation(16);
    g.stdDevEast = deviation(20);
    g.stdDevVertical = deviation(24);
    data.position.hasDeviations = true;
}

void VrxBlocks::inputLinks(QByteArrayView block, G2Data& data)
{
    const WireReader r(block);
    const auto count = r.u8(14);
    const auto length = r.u8(15);
    if (!count || !length)
        return;
    constexpr int kFirstCorrectionType = 96;
    constexpr int kLastCorrectionType = 99;
    for (int i = 0; i < *count; ++i) {
        // Entries are spaced by the length the block states: with 20 bytes each, the second starts
        // at 36.
        const qsizetype at = 16 + qsizetype(i) * *length;
        const auto type = r.u8(at + 1);
        const auto accepted = r.u32(at + 16);
        if (!type || !accepted)
            break;
        // Takes the receiver's own total for the correction link in place of the counted one, so
        // it is assigned and not added. If several entries fit, the last one stays.
        if (*type >= kFirstCorrectionType && *type <= kLastCorrectionType)
            data.correction.receivedCount = int(*accepted);
    }
}

void VrxBlocks::lbandTracker(QByteArrayView block, G2Data& data)
{
    // Only the first beam tracked: the one the service uses.
    const WireReader reader(block);
    const auto count = reader.u8(14);
    const auto frequency = reader.u32(16);
    const auto baud = reader.u16(20);
    const auto offset = reader.f32(24);
    const auto carrierToNoise = reader.u16(28);
    const auto status = reader.u8(34);
    const auto lockTime = reader.u16(36);
    // All or nothing: unless every field can be read, the values shown before stay as they were.
    if (!count || *count == 0 || !frequency || !baud || !offset || !carrierToNoise || !status || !lockTime)
        return;
    G2DataLBandInfo& l = data.lband;
    l.beamFrequency = double(*frequency);
    l.bitRate = *baud;
    // The offset is added to the nominal beam frequency; when the receiver does not know it, the
    // nominal frequency is used alone.
    l.trackedFrequency =
        double(*offset) != kDoNotUse ? double(*frequency) + double(*offset) : double(*frequency);
    l.signal = *carrierToNoise * kHundredths;
    // Indexed by the status number, so the order is fixed; from 4 on the error text is shown.
    constexpr TextId kStates[] = {Text::KerrowLBandIdle, Text::KerrowLBandSearching,
                                  Text::KerrowLBandFrameSearching, Text::KerrowLBandLocked};
    l.lockStatus = CLoadStr(*status < std::size(kStates) ? kStates[*status] : Text::KerrowLBandError);
    l.lockTime = *lockTime;
    // Fills the name only while it is empty, because lbandDecoder writes a fuller one that must
    // not be replaced.
    if (l.serviceName.isEmpty())
        l.serviceName = CLoadStr(Text::KerrowLBandService);
}

void VrxBlocks::lbandDecoder(QByteArrayView block, G2Data& data)
{
    const WireReader reader(block);
    const auto state = reader.u8(16);
    const auto access = reader.u8(17);
    const auto year = reader.u8(44);
    const auto month = reader.u8(45);
    const auto day = reader.u8(46);
    // Read here only to make sure the block reaches the end of the text, which is extracted
    // further down.
    const auto identification = reader.bytes(48, kTextField);
    if (!state || !access || !year || !month || !day || !identification)
        return;
    constexpr TextId kStates[] = {Text::KerrowNoSignal, Text::KerrowLBandSearching, Text::KerrowLBandLocked};
    G2DataLBandInfo& l = data.lband;
    l.serviceName = u"%1 - %2"_s.arg(
        CLoadStr(*access == 1 ? Text::KerrowLBandAccessEnabled : Text::KerrowLBandAccessDisabled),
        CLoadStr(*state < std::size(kStates) ? kStates[*state] : Text::KerrowLBandError));
    // Signed bytes; -128 in any of them: no date, which the receiver gives as 1 January 2000.
    constexpr qint8 kNoValue = -128;
    constexpr int kCentury = 2000;
    // The year counts from 2000, so 26 is 2026, and a negative one lies before it.
    const qint8 y = qint8(*year), m = qint8(*month), d = qint8(*day);
    const QDate expiry =
        y == kNoValue || m == kNoValue || d == kNoValue ? QDate(kCentury, 1, 1) : QDate(kCentury + y, m, d);
    l.serviceExpiry = QDateTime(expiry, QTime(0, 0), Qt::UTC);
    l.serviceDetail = G2Base::ExtractBufferText(block, 48, kTextField);
}

void VrxBlocks::baseStation(QByteArrayView block, G2Data& data)
{
    const WireReader r(block);
    G2DataCorrection& c = data.correction;
    // Station and format are taken before the coordinates are checked, so they are updated even
    // when the coordinates cannot be read.
    if (const auto station = r.u16(14))
        c.stationId = QString::number(*station);
    if (const auto source = r.u8(17)) {
        switch (*source) {
        case 0:
        case 2: c.format = u"RTCM2"_s; break;
        case 4: c.format = u"CMR"_s; break;
        case 8: c.format = u"RTCM3"_s; break;
        case 9: c.format = u"RTCMV"_s; break;
        case 10: c.format = u"CMR+"_s; break;
        default: c.format = u"Unknown"_s; break;
        }
    }
    const auto x = r.f64(20);
    const auto y = r.f64(28);
    const auto z = r.f64(36);
    if (!x || !y || !z)
        return;
    // Three zeros mean that the base has sent no position. The point would be the earth's centre,
    // so the old reference is cleared and nothing is converted.
    if (*x == 0 && *y == 0 && *z == 0) {
        c.reference = {};
        return;
    }
    // The block gives geocentric X, Y, Z, while the record keeps latitude, longitude and height.
    const GeoPos base = GeocentricToGeodetic({.x = *x, .y = *y, .z = *z});
    c.reference.latitude = base.latitude;
    c.reference.longitude = base.longitude;
    c.reference.height = base.height;
}
