// What the receiver sends: the controller's frames, and the board's GSOF pages or AA 44 12 logs.
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/GsofRecords.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/StxPacket.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/zarn/CaretFrame.h"
#include "gnss/drivers/zarn/G2Zarn.h"
#include "gnss/tilt/MagneticDeclination.h"

#include <cmath>
#include <numbers>

namespace {

// The single bytes with which a GSOF board accepts or refuses a command.
constexpr char kAcknowledge = 0x06;
constexpr char kRefusal = 0x15;
constexpr char kGsofReport = 0x40;
// A shorter piece that still looks like the start of a log waits for more bytes.
constexpr qsizetype kNovAtelHeaderNeeded = 10;
constexpr double kDegrees = 180.0 / std::numbers::pi;
// Volts per count of the battery reading: 600 counts are 7.46 V.
constexpr double kVolts = 0.012435;
constexpr qsizetype kSatVisEntry = 40;
constexpr qsizetype kBestSatsEntry = 16;
constexpr int kTiltCentre = 1024;

constexpr WireReader::Order kBig = WireReader::Order::Big;

/// The NovAtel board's satellite systems as constellation bits.
int novAtelSystem(int system)
{
    switch (system) {
    case 0: return Constellation::Gps;
    case 1: return Constellation::Glonass;
    case 2: return Constellation::Sbas;
    case 5: return Constellation::Galileo;
    case 6: return Constellation::BeiDou;
    case 7: return Constellation::Qzss;
    default: return Constellation::Unknown;
    }
}

} // namespace

// Appends the chunk to m_buffer and walks through it, handing each whole message to its handler.
// An incomplete message ends the walk and stays for the next call. Returns true only if a reply to
// a command was found, and leaves result untouched otherwise.
bool G2Zarn::ParseMessage(const QByteArray& message, CommandResult& result)
{
    m_buffer.append(message);
    // This view borrows from m_buffer, so no handler called in the loop may change the buffer
    // before consume.
    const QByteArrayView bytes = m_buffer.view();
    const qsizetype n = bytes.size();
    // Every reply in the chunk is signalled, so one that data follow is not lost: the last reply decides.
    std::optional<CommandResult> verdict;
    qsizetype p = 0;
    // Read once for the whole chunk: a BoardKind reply found in the loop changes the handling from
    // the next call on.
    const Board kind = board();
    while (p < n) {
        const QByteArrayView rest = bytes.sliced(p);
        const char first = rest[0];
        if (first == CaretFrame::kHeader) {
            const qsizetype size = CaretFrame::size(rest);
            // Zero means that the size cannot be told yet, a larger size than the rest that the
            // end is still to come. A negative size is no frame, and the byte is tried as
            // something else.
            if (size == 0 || (size > 0 && size > rest.size()))
                break;
            if (size > 0) {
                // Frames without a verdict leave an earlier one of the same chunk standing.
                if (const auto answer = HandleFrameReply(rest.first(size)))
                    verdict = answer;
                p += size;
                continue;
            }
        }
        // Whole packets and logs are stepped over even before the board's kind is known, so that bytes
        // inside them are never taken for a reply.
        if ((kind == Board::Gsof || kind == Board::None) && first == StxPacket::kStx) {
            // The report type is at byte 2 and the length at byte 3, so four bytes are needed to
            // go on.
            if (rest.size() < 4)
                break;
            if (rest[2] == kGsofReport) {
                const qsizetype size = quint8(rest[3]) + StxPacket::kOverhead;
                if (size > rest.size())
                    break;
                // The end mark must stand where the length says. If it does not, the start byte
                // was a chance match and only that byte is skipped.
                if (rest[size - 1] == StxPacket::kEtx) {
                    // A packet with both marks in place but unusable data fails the command, if
                    // the board is known to be GSOF.
                    if (const auto data = StxPacket::data(rest.first(size))) {
                        if (kind == Board::Gsof)
                            ParseGsofPacket(*data);
                    } else if (kind == Board::Gsof) {
                        verdict = CommandResult::Fail;
                    }
                    p += size;
                    continue;
                }
            }
        }
        if (kind == Board::Gsof && (first == kAcknowledge || first == kRefusal)) {
            verdict = first == kAcknowledge ? CommandResult::Pass : CommandResult::Fail;
            ++p;
            continue;
        }
        if ((kind == Board::NovAtel || kind == Board::None) && first == NovAtel::kSync[0]) {
            // A tail such as AA 44 may be the start of the sync and is kept. A tail such as AA 10
            // cannot be and goes on to the size test.
            if (rest.size() < kNovAtelHeaderNeeded &&
                QByteArrayView(NovAtel::kSync)
                    .startsWith(rest.first(std::min(rest.size(), NovAtel::kSyncSize))))
                break;
            const qsizetype size = NovAtel::logSize(rest);
            if (size == 0 || size > rest.size())
                break;
            if (size > 0) {
                if (NovAtel::parse(rest.first(size))) {
                    if (kind == Board::NovAtel)
                        ParseBinaryLog(rest.first(size));
                } else if (kind == Board::NovAtel) {
                    verdict = CommandResult::Fail;
                }
                p += size;
                continue;
            }
        }
        // Not the start of anything: garbage, or what is left of a message cut by a lost byte.
        ++p;
    }
    // Drops everything walked over; a message cut by the end of the chunk lies behind p and
    // remains.
    m_buffer.consume(p);
    if (!verdict)
        return false;
    result = *verdict;
    return true;
}

// Bytes from before a gap must not be joined with those after it, or a half message would swallow
// the start of a new one.
void G2Zarn::StreamInterrupted()
{
    m_buffer.clear();
}

// Matches a controller frame with the command being waited for and gives its verdict. No value
// means that the wait goes on: the frame is either no reply or only a part of one.
std::optional<CommandResult> G2Zarn::HandleFrameReply(QByteArrayView frame)
{
    const quint8 id = CaretFrame::id(frame);
    const QByteArray pending = pendingCommand();
    // The length test comes first, so reading bytes 0 and 1 of a short or empty command cannot go
    // out of range.
    const bool waiting = pending.size() >= CaretFrame::kOverhead && pending[0] == CaretFrame::kHeader;
    const quint8 sent = waiting ? quint8(pending[1]) : 0;
    const bool reply = waiting && (id == sent || (sent == SourceTable && id == SourceTableLine) ||
                                   (sent == LevelCalibration && id == Sensor));
    if (!reply) {
        // Sensor frames nobody waits for are measurements. As the answer to a command they only
        // confirm it and are not evaluated.
        if (id == Sensor)
            ParseSensorMessage(frame);
        return std::nullopt;
    }
    const QByteArrayView payload = CaretFrame::payload(frame);
    // The first payload byte, at frame offset 4, or nothing if the payload is empty.
    const auto byte4 = [&]() -> std::optional<quint8> {
        return payload.isEmpty() ? std::nullopt : std::optional(quint8(payload[0]));
    };
    const bool singleBoard = isSingleBoardModel();
    switch (id) {
    case MasterFirmware: takeText(frame, 1); return CommandResult::Pass;
    case MasterHardware: takeText(frame, 0); return CommandResult::Pass;
    // Single-board models have no second board to describe, so their serial and product numbers
    // take the slots 3 and 2 that SecondFirmware and SecondHardware fill on the others.
    case SerialNumber: takeText(frame, singleBoard ? 3 : 5); return CommandResult::Pass;
    case ProductNumber: takeText(frame, singleBoard ? 2 : 4); return CommandResult::Pass;
    case SecondFirmware: takeText(frame, 3); return CommandResult::Pass;
    case SecondHardware: takeText(frame, 2); return CommandResult::Pass;
    case Power: takePower(frame); return CommandResult::Pass;
    case BoardKind: {
        const auto kind = byte4();
        // 0 and 11 are GSOF boards and 1 is a NovAtel board. Another value or an empty payload
        // gives None but still passes, and StartBase then refuses to work.
        m_board = int(!kind                       ? Board::None
                      : *kind == 0 || *kind == 11 ? Board::Gsof
                      : *kind == 1                ? Board::NovAtel
                                                  : Board::None);
        return CommandResult::Pass;
    }
    // An empty reply gives kind 0, which programRadio reports as unknown.
    case RadioKind: m_radioKind = byte4().value_or(0); return CommandResult::Pass;
    case BoardData: return std::nullopt;
    case SourceTable: {
        const auto state = byte4();
        if (frame.size() != 6 || !state)
            return std::nullopt;
        // State 1 opens a new table, so lines and text left from an earlier one are dropped. The
        // command stays open while the lines arrive and passes with state 0.
        if (*state == 1) {
            m_sourceTable.DeleteAllAndRemoveAll();
            m_sourceText.clear();
            return std::nullopt;
        }
        return *state == 0 ? std::optional(CommandResult::Pass) : std::nullopt;
    }
    case SourceTableLine: takeSourceTableLines(payload); return std::nullopt;
    // Pass means only that the answer came. The frame is kept so that the sender of the command
    // can judge its content.
    case 33:
    case 34:
    case 35:
    case 40:
    case 49:
    case CasterConnection:
    case 66:
    case BasePosition:
    case RecordingStatus: keepReply(frame); return CommandResult::Pass;
    // Comparing an empty optional with 0 is false, so a reply without payload counts as a failure.
    case 67: return byte4() == 0 ? CommandResult::Pass : CommandResult::Fail;
    case 68:
        return payload.size() >= 2 && payload[0] == 1 && payload[1] == 1 ? CommandResult::Pass
                                                                         : CommandResult::Fail;
    // Codes 0 to 5 pass; a missing byte becomes 0xFF and fails.
    case PortBaud: return byte4().value_or(0xFF) <= 5 ? CommandResult::Pass : CommandResult::Fail;
    // For these commands the echo of the id is the whole confirmation, and the payload is not
    // looked at.
    case LinkMode:
    case ModemPower:
    case RadioPower:
    case 27:
    case 52:
    case 53:
    case Sensor:
    case LevelCalibration:
    case CompassCalibration:
    case Recording:
    case Occupation:
    case RecordingStop: return CommandResult::Pass;
    default: return std::nullopt;
    }
}

// Makes a copy of its own, because the frame points into m_buffer, which ParseMessage consumes.
// The lock keeps a reader from seeing a half-written reply.
void G2Zarn::keepReply(QByteArrayView frame)
{
    const std::lock_guard lock(m_replyMutex);
    m_reply = frame.toByteArray();
}

void G2Zarn::takeText(QByteArrayView frame, size_t index)
{
    m_hardware.information[index] = ExtractBufferText(frame, CaretFrame::kPayloadAt, quint8(frame[3]));
}

// Formats the battery state according to the model. A missing voltage shows as 0, while a missing
// percentage leaves the former text.
void G2Zarn::takePower(QByteArrayView frame)
{
    const WireReader big(frame, kBig);
    const WireReader little(frame);
    const auto volts = [](std::optional<quint16> raw) { return raw ? *raw * kVolts : 0.0; };
    if (isTwoBatteryModel()) {
        // The two batteries differ in byte order: the first reading has its high byte first, the
        // second its low byte.
        m_hardware.power[0] = u"%1 V"_s.arg(volts(big.u16(4)), 0, 'f', 2);
        m_hardware.power[1] = u"%1 V"_s.arg(volts(little.u16(6)), 0, 'f', 2);
    } else if (isPercentageModel()) {
        if (const auto percent = big.u8(12))
            m_hardware.power[0] = u"%1%"_s.arg(*percent);
    } else {
        m_hardware.power[0] = u"%1V"_s.arg(volts(big.u16(4)), 0, 'f', 2);
    }
}

// Collects the table text and takes out the finished lines. Frames cut the text anywhere, so
// m_sourceText carries the rest over: a frame ending in "ST" is completed by a next one beginning
// with "R;".
void G2Zarn::takeSourceTableLines(QByteArrayView text)
{
    m_sourceText += text;
    for (;;) {
        const qsizetype start = m_sourceText.indexOf("STR;");
        if (start < 0) {
            // Nothing before a line's start is kept, save what may begin one.
            m_sourceText = m_sourceText.right(3);
            return;
        }
        m_sourceText.remove(0, start);
        const qsizetype end = m_sourceText.indexOf("\r\n");
        // The line has no end yet. It stays at the front of the text until the next frame brings
        // more.
        if (end < 0)
            return;
        // A line that cannot be parsed is left out, and the loop goes on with the next.
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(m_sourceText.left(end)))
            m_sourceTable.Add(*entry);
        m_sourceText.remove(0, end + 2);
    }
}

// Turns one sensor frame into two tilt angles and a compass heading. The frame mixes byte orders:
// tilt and offsets are little endian, the magnetic readings big endian. If a field is missing or a
// tilt is impossible, nothing is changed.
void G2Zarn::ParseSensorMessage(QByteArrayView frame)
{
    const WireReader little(frame);
    const WireReader big(frame, kBig);
    const auto a = little.u16(5);
    const auto b = little.u16(7);
    const auto scale = little.u16(11);
    const auto a0 = little.u16(13);
    const auto b0 = little.u16(15);
    const auto x = big.read<qint16>(17);
    const auto y = big.read<qint16>(19);
    const auto z = big.read<qint16>(21);
    // The offsets follow in the order X, Z, Y, unlike the readings, which come as x, y, z.
    const auto offsetX = little.read<qint16>(23);
    const auto offsetZ = little.read<qint16>(25);
    const auto offsetY = little.read<qint16>(27);
    if (!a || !b || !scale || !a0 || !b0 || !x || !y || !z || !offsetX || !offsetZ || !offsetY)
        return;
    // A reading that no tilt gives (no scale, or beyond the sensor's range) is no sample at all.
    const auto angle = [&](int reading) -> std::optional<double> {
        if (*scale == 0)
            return std::nullopt;
        // With a scale of 1000, a reading of 1524 gives 500 / 1000 = 0.5 and so 30 degrees.
        const double sine = double(reading - kTiltCentre) / *scale;
        if (std::abs(sine) > 1.0)
            return std::nullopt;
        return std::asin(sine) * kDegrees;
    };
    const auto ta = angle(*a);
    const auto ta0 = angle(*a0);
    const auto tb = angle(*b);
    const auto tb0 = angle(*b0);
    if (!ta || !ta0 || !tb || !tb0)
        return;
    // The second pair of readings is the level reference, and its angles are subtracted: 30
    // degrees against a reference of 2 is a tilt of 28.
    const double tiltA = *ta - *ta0;
    const double tiltB = *tb - *tb0;
    const double mx = *x - *offsetX, my = *y - *offsetY, mz = *z - *offsetZ;
    // Back to radians, with the sign reversed: axis B gives the pitch and axis A the roll.
    const double pitch = -tiltB / kDegrees, roll = -tiltA / kDegrees;
    // h1 and h2 are the field turned back into the horizontal plane. Without this a leaning pole
    // would change the heading although it does not turn.
    const double h1 = std::sin(pitch) * my + std::cos(pitch) * mx;
    const double h2 =
        -mz * std::cos(roll) + std::sin(pitch) * std::sin(roll) * mx - std::cos(pitch) * std::sin(roll) * my;
    // Receives the raw readings, without the offsets, and in the order x, z, y.
    sampleCompass(*x, *z, *y);
    // atan2 lies between -180 and 180, so the heading passed on lies between 0 and 360. On a level
    // pole h1 is mx and h2 is -mz: mx = 0 and mz = 1 give -90, hence 270.
    applyTiltSettings(m_working.position.tilt, tiltA, tiltB, 180.0 - std::atan2(h2, h1) * kDegrees);
    UpdateData(false, true);
}

// Stores tilt, warning and heading as the bubble settings ask. With the bubble off the tilt is
// cleared and marked invalid, but the heading is still published, without declination.
void G2Zarn::applyTiltSettings(GnssTiltReading& tilt, double tiltA, double tiltB, double heading)
{
    const auto& bubble = settings().profile.ElectronicBubble;
    if (bubble.Enable) {
        tilt.tiltX = tiltA;
        tilt.tiltY = tiltB;
        tilt.tiltValid = true;
        // The pole leans by the angle whose cosine is the product of the two axes' cosines.
        const double lean = std::acos(std::cos(tiltA / kDegrees) * std::cos(tiltB / kDegrees)) * kDegrees;
        // The tilt-offset mode tilts the pole on purpose: no epoch is over the limit there.
        tilt.warning = bubble.TiltReject && !IsObservationMode36() && lean >= bubble.TiltRejectValue;
    } else {
        tilt.tiltX = tilt.tiltY = 0.0;
        tilt.tiltValid = false;
        tilt.warning = false;
    }
    // The compass reads magnetic north; with the bubble in use the heading is declined to true north.
    if (bubble.Enable && HasTiltSensor()) {
        const G2DataPosition& position = m_working.position;
        // The declination changes with place and date. Before the receiver has told its time, the
        // computer's clock serves.
        const QDateTime time = position.time.isValid() ? position.time : QDateTime::currentDateTimeUtc();
        if (const auto declination = MagneticDeclination::inUse(bubble.MagneticDeclinationComputed,
                                                                bubble.MagneticDeclinationValue,
                                                                geoPosOf(position.geodetic), time))
            heading += *declination;
    }
    // Brings the sum back into 0 to 360: 358 plus a declination of 5 becomes 3, and -2 becomes
    // 358. Adding 360 first matters because fmod keeps the sign of a negative number.
    tilt.heading = std::fmod(heading + 360.0, 360.0);
    tilt.headingValid = true;
}

// The common end of both boards' position messages. The height is reduced by the antenna first,
// and the move to the pole tip then works on the reduced position. Solution, deviations and age
// must be in m_working before the call, since it ends with the update.
void G2Zarn::publishPosition(double latitude, double longitude, double phaseCentreHeight)
{
    G2DataPosition& position = m_working.position;
    position.geodetic.latitude = latitude;
    position.geodetic.longitude = longitude;
    reduceAntennaHeight(position, phaseCentreHeight, antennaHeight());
    moveToPoleTip(position);
    UpdateData(true);
}

// A report may span several pages. m_pages holds them back until the report is complete, and only
// then are its records evaluated.
void G2Zarn::ParseGsofPacket(QByteArrayView page)
{
    const auto report = m_pages.add(page);
    if (!report)
        return;
    for (const GsofPages::Record& record : GsofPages::records(*report))
        parseGsofRecord(record.type, record.data);
}

// Lets the shared GSOF code write into m_working, then publishes what the outcome says is new: a
// position, or the satellites.
void G2Zarn::parseGsofRecord(int type, QByteArrayView data)
{
    const GsofRecords::Outcome outcome = GsofRecords::take(type, data, m_working, settings().leapSeconds);
    // This board tells no age of its own: every solution made with corrections counts them one second old.
    constexpr int kPositionTime = 1;
    // Read after the record was taken, so it is the solution as that record left it. The age is
    // set before publishing and so reaches the same epoch.
    const int solution = m_working.position.solution;
    if (type == kPositionTime &&
        (solution == Solution::Dgps || solution == Solution::RtkFloat || solution == Solution::RtkFixed))
        m_working.correction.age = 1.0;
    if (outcome.position)
        publishPosition(outcome.position->latitude, outcome.position->longitude, outcome.position->height);
    if (outcome.satellites)
        UpdateData(false);
}

// Evaluates one NovAtel log by its id. The position, reference and count fields are read
// completely before the first one is stored, so a log that is too short changes nothing.
void G2Zarn::ParseBinaryLog(QByteArrayView bytes)
{
    const auto log = NovAtel::parse(bytes);
    if (!log)
        return;
    const WireReader r(log->body);
    G2DataPosition& position = m_working.position;
    switch (log->id) {
    // The position log: status, solution type, coordinates, deviations, correction age and
    // satellites used.
    case 42: {
        const auto status = r.u32(0);
        const auto type = r.u32(4);
        const auto latitude = r.f64(8);
        const auto longitude = r.f64(16);
        const auto height = r.f64(24);
        const auto sLat = r.f32(40);
        const auto sLon = r.f32(44);
        const auto sHeight = r.f32(48);
        const auto age = r.f32(56);
        const auto used = r.u8(65);
        if (!status || !type || !latitude || !longitude || !height || !sLat || !sLon || !sHeight || !age ||
            !used)
            return;
        // Whole-number division drops the fraction of the second: 345600200 ms becomes 345600 s.
        position.SetTime(GpsWeekToDateTime(log->week, log->milliseconds / 1000), TimeBase::Gps,
                         settings().leapSeconds);
        // Only status 0 and 13 let the position type decide; any other status means no solution.
        if (*status == 0 || *status == 13) {
            // A type the table does not list keeps the solution of the epoch before.
            if (const auto solution = NovAtelRecords::solutionOfPositionType(*type))
                position.solution = *solution;
        } else {
            position.solution = Solution::None;
        }
        position.geodetic.stdDevNorth = *sLat;
        position.geodetic.stdDevEast = *sLon;
        position.geodetic.stdDevVertical = *sHeight;
        position.hasDeviations = true;
        // An age of exactly zero is taken as no corrections in use, so the value is removed
        // instead of showing 0 seconds.
        if (*age == 0.0F)
            m_working.correction.age.reset();
        else
            m_working.correction.age = *age;
        position.satellites = *used;
        // Comes after the position type, because fewer than four satellites overrule whatever it
        // said.
        if (*used < 4)
            position.solution = Solution::None;
        // Must come last, as it publishes everything stored above. It also runs when the solution
        // is None.
        publishPosition(*latitude, *longitude, *height);
        break;
    }
    case NovAtelRecords::kPsrDopId:
        if (NovAtelRecords::takeDops(log->body, m_working))
            UpdateData(false);
        break;
    // Stored without an update of its own, so the baseline goes out with the next message that
    // makes one.
    case NovAtelRecords::kBaselineId: (void)NovAtelRecords::takeBaseline(log->body, m_working); break;
    // The reference station: its coordinates, id, description and correction format.
    case 1325: {
        constexpr const char* kFormats[] = {"None", "RTCM", "RTCA", "CMR", "RTCMv3"};
        const auto latitude = r.f64(0);
        const auto longitude = r.f64(8);
        const auto height = r.f64(16);
        const auto type = r.u32(36);
        const auto id = r.bytes(40, 5);
        const auto description = r.bytes(47, 32);
        if (!latitude || !longitude || !height || !type || !id || !description)
            return;
        G2DataCorrection& correction = m_working.correction;
        correction.reference.latitude = *latitude;
        correction.reference.longitude = *longitude;
        correction.reference.height = *height;
        correction.stationId = ExtractBufferText(*id, 0, id->size());
        correction.referenceDescription = ExtractBufferText(*description, 0, description->size());
        // The type is an index into kFormats, so 4 is RTCMv3. A larger one leaves the former
        // format.
        if (*type < std::size(kFormats))
            correction.format = QString::fromLatin1(kFormats[*type]);
        UpdateData(false);
        break;
    }
    // The visible satellites of a single system, which the log names once at its start.
    case 1043: {
        const auto system = r.u32(0);
        const auto count = r.u32(12);
        if (!system || !count)
            return;
        const int constellation = novAtelSystem(int(*system));
        G2DataSatelliteList& list = m_working.satellites;
        // Entries of this system are marked, refreshed by the loop and removed if still marked at
        // the end. Satellites of other systems are not touched, as they come in logs of their own.
        list.MarkStale(constellation);
        // A count that the log cannot hold reads what is there.
        const qsizetype entries = std::min<qsizetype>(*count, (log->body.size() - 16) / kSatVisEntry);
        for (qsizetype i = 0; i < entries; ++i) {
            // The entries begin behind 16 bytes. The count was read from bytes 12 to 15, so the
            // body is at least that long and the subtraction above cannot go negative.
            const qsizetype at = 16 + i * kSatVisEntry;
            const auto id = r.u32(at);
            const auto elevation = r.f64(at + 8);
            const auto azimuth = r.f64(at + 16);
            // A satellite below the horizon is skipped, so its mark stays and RemoveStale takes it
            // off the list.
            if (!id || !elevation || !azimuth || *elevation < 0.0)
                continue;
            G2DataSatellite satellite;
            // For GLONASS only the low 16 bits are the satellite number: 0x00050007 is satellite
            // 7.
            satellite.prn = constellation == Constellation::Glonass ? int(*id & 0xFFFF) : int(*id);
            satellite.constellation = constellation;
            satellite.elevation = int(*elevation);
            satellite.azimuth = int(*azimuth);
            list.Update(satellite);
        }
        list.RemoveStale();
        UpdateData(false);
        break;
    }
    // The satellites of the solution. Here the systems are mixed, so each entry names its own.
    case 1194: {
        const auto count = r.u32(0);
        if (!count)
            return;
        const qsizetype entries = std::min<qsizetype>(*count, (log->body.size() - 4) / kBestSatsEntry);
        for (qsizetype i = 0; i < entries; ++i) {
            const qsizetype at = 4 + i * kBestSatsEntry;
            const auto system = r.u32(at);
            const auto id = r.u32(at + 4);
            const auto status = r.u32(at + 8);
            if (!system || !id || !status)
                continue;
            const int constellation = novAtelSystem(int(*system));
            // Cut in the same way as in the visibility log, or the number would not match the
            // satellite in the list.
            const int prn = constellation == Constellation::Glonass ? int(*id & 0xFFFF) : int(*id);
            // Only status 0 counts as used; any other value marks the satellite as unused.
            m_working.satellites.SetUsed(prn, *status == 0, constellation);
        }
        UpdateData(false);
        break;
    }
    default: break;
    }
}
