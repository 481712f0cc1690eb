// What the receiver sends: the module's "$$" and "&&" frames, text lines, GSOF packets and AA 44 12 logs.
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/GsofRecords.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/StxPacket.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/quenby/G2Quenby.h"
#include "gnss/drivers/quenby/ModuleFrame.h"
#include "gnss/drivers/quenby/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/tilt/MagneticDeclination.h"
#include "platform/base/Clock.h"

#include <QtEndian>

#include <cmath>

namespace {

constexpr qsizetype kParseBuffer = 2000;
/// A text line longer than this without its line feed is none.
constexpr qsizetype kLongestLine = 1024;
constexpr char kAcknowledge = 0x06;
constexpr char kRefusal = 0x15;
constexpr quint8 kPacketTypes[] = {0x07, 0x40, 0x4B, 0x64};
constexpr qsizetype kVcLongest = 44;
constexpr qsizetype kFileEntry = 32;
constexpr quint16 kRefStationInfo = 1325;
constexpr auto kLevelCalibration = 5000.0;     // ms
constexpr auto kCompassCalibration = 140000.0; // ms

constexpr QByteArrayView kTextStarts[] = {"STR", "ENDSOURCETABLE", "<OK", "#", "<ERROR:", "$G"};
/// The text commands whose "<OK" answers them.
constexpr QByteArrayView kOkCommands[] = {
    "unlogall",  "log",      "fix", "interfacemode", "elevationcutoff", "sbascontrol",
    "assignall", "dgpstxid", "com", "datum",         "undulation",      "nmea"};

bool isPacketType(quint8 type)
{
    return std::ranges::find(kPacketTypes, type) != std::end(kPacketTypes);
}

/// The command and payload of a module frame being waited for.
struct PendingModule {
    QByteArrayView code;
    QByteArrayView payload;
};

std::optional<PendingModule> pendingModule(const QByteArray& pending)
{
    if (pending.size() < ModuleFrame::kOverhead || !pending.startsWith("$$"))
        return std::nullopt;
    return PendingModule{ModuleFrame::command(pending), ModuleFrame::payload(pending)};
}

bool isText(char c)
{
    return (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\t';
}

} // namespace

bool G2Quenby::ParseMessage(const QByteArray& message, CommandResult& result)
{
    if (m_emptyBuffer.exchange(false))
        m_buffer.clear();
    m_buffer.append(message);
    if (m_buffer.size() > kParseBuffer)
        m_buffer.remove(0, m_buffer.size() - kParseBuffer);
    const QByteArray pending = pendingCommand();
    // Every reply in the read is taken, so that data after an answer cannot hide it.
    std::optional<CommandResult> verdict;
    const auto take = [&](std::optional<CommandResult> answer) {
        if (answer)
            verdict = answer;
    };
    qsizetype p = 0;
    while (p < m_buffer.size()) {
        const QByteArrayView rest = QByteArrayView(m_buffer).sliced(p);
        const qsizetype r = rest.size();
        const char first = rest[0];
        if (first == '$' || first == '&') {
            const qsizetype total = ModuleFrame::size(rest);
            if (total == 0)
                break;
            if (total > 0) {
                if (total > r)
                    break;
                if (rest[total - 2] == '\r' && rest[total - 1] == '\n') {
                    take(HandleModuleFrame(rest.first(total), pending));
                    p += total;
                    continue;
                }
            }
        }
        bool textStart = false;
        bool partial = false;
        for (const QByteArrayView start : kTextStarts) {
            if (rest.startsWith(start))
                textStart = true;
            else if (r < start.size() && start.startsWith(rest))
                partial = true;
        }
        if (textStart && (first != '#' || r >= 4)) {
            const qsizetype end = rest.indexOf('\n');
            const qsizetype scanned = end < 0 ? r : end;
            const bool text = std::all_of(rest.begin(), rest.begin() + scanned, isText);
            if (end >= 0 && text) {
                take(HandleTextLine(rest.first(end + 1), pending));
                p += end + 1;
                continue;
            }
            if (end < 0 && text && r < kLongestLine)
                break;
        } else if (partial || (textStart && first == '#')) {
            break;
        }
        if (first == NovAtel::kSync[0]) {
            const qsizetype size = NovAtel::logSize(rest);
            if (size == 0 || (size > 0 && size <= kParseBuffer && size > r))
                break;
            if (size > 0 && size <= kParseBuffer) {
                if (const auto log = NovAtel::parse(rest.first(size))) {
                    ParseBinaryLog(*log);
                    p += size;
                    continue;
                }
                // A module frame may have cut into the log: taken out, the log may hold again. Otherwise
                // the log is dropped, and the scan goes on from the next byte: its length may be the
                // broken part, and what follows it whole.
                const Embedded embedded =
                    cutEmbeddedFrames(p + NovAtel::kSyncSize, p + size, pending, verdict);
                if (embedded == Embedded::Incomplete)
                    break;
                if (embedded == Embedded::None)
                    ++p;
                continue;
            }
        }
        if (first == StxPacket::kStx) {
            if (r < 4)
                break;
            if (isPacketType(quint8(rest[2]))) {
                const qsizetype size = quint8(rest[3]) + StxPacket::kOverhead;
                if (size > r)
                    break;
                if (StxPacket::data(rest.first(size))) {
                    take(HandleStxPacket(rest.first(size)));
                    p += size;
                    continue;
                }
                const Embedded embedded = cutEmbeddedFrames(p + 3, p + size, pending, verdict);
                if (embedded == Embedded::Incomplete)
                    break;
                if (embedded == Embedded::None)
                    ++p;
                continue;
            }
        }
        // An acknowledgement answers a board command, never a module frame.
        if ((first == kAcknowledge || first == kRefusal) && pending.size() >= 4 && pending[0] != '$' &&
            pending[1] != '$') {
            verdict = first == kAcknowledge ? CommandResult::Pass : CommandResult::Fail;
            ++p;
            continue;
        }
        ++p;
    }
    m_buffer.remove(0, p);

    {
        const std::lock_guard lock(m_calibrationMutex);
        const double elapsed = double((Clock::instance().elapsed() - m_calibration.start).count());
        if (m_calibration.levelRunning && elapsed > 0)
            m_calibration.levelPercent = int(elapsed * 100 / kLevelCalibration);
        if (m_calibration.compassRunning && elapsed > 0)
            m_calibration.compassPercent = int(elapsed * 100 / kCompassCalibration);
    }
    if (!verdict)
        return false;
    result = *verdict;
    return true;
}

void G2Quenby::StreamInterrupted()
{
    m_buffer.clear();
}

G2Quenby::Embedded G2Quenby::cutEmbeddedFrames(qsizetype from, qsizetype to, const QByteArray& pending,
                                               std::optional<CommandResult>& verdict)
{
    bool found = false;
    bool incomplete = false;
    for (qsizetype i = from; i < std::min(to, m_buffer.size());) {
        const QByteArrayView rest = QByteArrayView(m_buffer).sliced(i);
        const bool start = rest.startsWith("$$") || rest.startsWith("&&") || rest == "$" || rest == "&";
        const qsizetype total = start ? ModuleFrame::size(rest) : -1;
        if (total >= ModuleFrame::kOverhead && total <= rest.size() && rest[total - 2] == '\r' &&
            rest[total - 1] == '\n') {
            if (const auto answer = HandleModuleFrame(rest.first(total), pending))
                verdict = answer;
            m_buffer.remove(i, total);
            found = true;
            continue;
        }
        if (start && (total == 0 || total > rest.size()))
            incomplete = true;
        ++i;
    }
    return found ? Embedded::Cut : incomplete ? Embedded::Incomplete : Embedded::None;
}

std::optional<CommandResult> G2Quenby::HandleModuleFrame(QByteArrayView frame, const QByteArray& pending)
{
    const auto waiting = pendingModule(pending);
    if (!ModuleFrame::checks(frame))
        return waiting ? std::optional(CommandResult::Fail) : std::nullopt;
    const QByteArrayView code = ModuleFrame::command(frame);
    const QByteArrayView payload = ModuleFrame::payload(frame);
    const qsizetype length = payload.size();
    // Only the answer to the frame being waited for decides it; what else comes is taken all the same.
    const auto answer = [&](CommandResult result) -> std::optional<CommandResult> {
        if (waiting && waiting->code == code)
            return result;
        return std::nullopt;
    };
    if (code == "VC") {
        if (length == 0)
            return answer(CommandResult::Pass);
        if (length < kVcLongest)
            return answer(CommandResult::Fail);
        takeModuleInfo(frame);
        return answer(CommandResult::Pass);
    }
    if (code == "GC" || code == "GA") {
        if (length > 0) {
            const std::lock_guard lock(m_replyMutex);
            m_moduleBuffer = frame.first(std::min<qsizetype>(frame.size(), 166)).toByteArray();
        }
        return answer(CommandResult::Pass);
    }
    if (code == "GB") {
        if (waiting && waiting->code == "GB" && waiting->payload.size() == 31 && length == 1 &&
            payload[0] == 2)
            return CommandResult::Pass;
        return std::nullopt;
    }
    if (code == "GQ")
        return waiting && waiting->code == "GQ" && !waiting->payload.isEmpty() && waiting->payload[0] == 0
                   ? std::optional(CommandResult::Pass)
                   : std::nullopt;
    if (code == "GK")
        return answer(length == 1 && (payload[0] == 0 || payload[0] == 1) ? CommandResult::Pass
                                                                          : CommandResult::Fail);
    if (code == "GT")
        return answer(length >= 1 && payload[0] == 1 ? CommandResult::Pass : CommandResult::Fail);
    if (code == "GS" || code == "MH" || code == "FJ" || code == "FS" || code == "FD")
        return answer(CommandResult::Pass);
    if (code == "KB") {
        if (length == 1) {
            const std::lock_guard lock(m_calibrationMutex);
            m_calibration.levelRunning = m_calibration.compassRunning = false;
            return answer(CommandResult::Pass);
        }
        if (length == 8) {
            takeTilt(frame);
            return std::nullopt;
        }
        if (length == 7) {
            const std::lock_guard lock(m_calibrationMutex);
            m_compassResult.first = {.value = qFromLittleEndian<quint16>(payload.data()),
                                     .bytes = {quint8(payload[2]), quint8(payload[3])},
                                     .valid = true};
            m_compassResult.second = {.bytes = {quint8(payload[4]), quint8(payload[5]), quint8(payload[6])},
                                      .valid = true};
            return answer(CommandResult::Pass);
        }
        return std::nullopt;
    }
    if (code == "FM")
        return answer(*takeFilePage(frame));
    if (code == "FC") {
        if (length == 21) {
            const std::lock_guard lock(m_replyMutex);
            m_recordingName = frame[14] == 1 ? ExtractBufferText(frame, 6, 8).trimmed() : QString();
            return answer(CommandResult::Pass);
        }
        return answer(length == 1 && payload[0] == 0 ? CommandResult::Pass : CommandResult::Fail);
    }
    return std::nullopt;
}

void G2Quenby::takeModuleInfo(QByteArrayView frame)
{
    const auto at = [&](qsizetype i) { return quint8(frame[i]); };
    ModuleInfo info;
    std::copy_n(frame.data() + 7, 7, info.bytes.begin());
    const int year = at(14) * 100 + at(15);
    info.bytes[7] = at(14);
    info.bytes[8] = at(15);
    info.bytes[9] = at(16);
    info.bytes[10] = at(17);
    info.bytes[11] = at(19);
    info.bytes[12] = at(20);
    info.bytes[13] = at(33);
    info.bytes[14] = at(34);
    info.bytes[15] = at(45);
    info.bytes[16] = at(43);
    info.bytes[26] = at(29);
    info.bytes[27] = at(30);
    info.bytes[28] = at(32);
    info.bytes[29] = at(46);
    info.bytes[30] = at(48);
    {
        const std::lock_guard lock(m_replyMutex);
        m_moduleInfo = info;
    }
    const TextId modems[] = {Text::QuenbyModem1, Text::QuenbyModem2, Text::QuenbyModem3, Text::QuenbyModem4,
                             Text::QuenbyModem5};
    const int modemKind = at(45);
    m_hardware.information[0] = QString::number(at(20) * 0.1, 'f', 1);
    m_hardware.information[1] = QString::number(at(19) * 0.1, 'f', 1);
    m_hardware.information[2] =
        u"%1-%2-%3"_s.arg(year, 4).arg(at(16), 2, 10, QChar(u'0')).arg(at(17), 2, 10, QChar(u'0'));
    m_hardware.information[3] = ExtractBufferText(frame, 7, 7);
    m_hardware.information[4] =
        modemKind >= 1 && modemKind <= 5
            ? CLoadStr(modems[modemKind - 1]) + u" (v"_s + QString::number(at(43) * 0.1, 'f', 1) + u")"_s
            : CLoadStr(Text::QuenbyModemUnknown);
    m_hardware.power[0] = u"%1V (%2%)"_s.arg(at(33) * 0.1, 0, 'f', 1).arg(at(34));
}

std::optional<CommandResult> G2Quenby::takeFilePage(QByteArrayView frame)
{
    const QByteArrayView payload = ModuleFrame::payload(frame);
    const qsizetype entries = payload.size() / kFileEntry;
    if (entries == 0)
        return CommandResult::Fail;
    bool repeated = false;
    const std::lock_guard lock(m_replyMutex);
    for (qsizetype i = 0; i < entries; ++i) {
        const QByteArrayView entry = payload.sliced(i * kFileEntry, kFileEntry);
        const WireReader r(entry);
        const QString name = QString::fromLatin1(entry.first(8)).trimmed() + u'.' +
                             QString::fromLatin1(entry.sliced(8, 3)).trimmed();
        const quint16 time = *r.u16(14);
        const quint16 date = *r.u16(16);
        const quint32 size = *r.u32(28);
        if (std::ranges::any_of(m_fileList.files, [&](const G2DataFile& f) { return f.name == name; })) {
            repeated = true;
            continue;
        }
        G2DataFile file;
        file.name = name;
        file.size = (qint64(size) + 512) / 1024;
        // The time field counts seconds in two-second steps.
        file.time = QDateTime(QDate((date >> 9) + 1980, (date >> 5) & 0xF, date & 0x1F),
                              QTime(time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2), Qt::UTC);
        m_fileList.files.push_back(file);
    }
    return repeated ? CommandResult::Fail : CommandResult::Pass;
}

void G2Quenby::takeTilt(QByteArrayView frame)
{
    const WireReader big(frame, WireReader::Order::Big);
    double a = *big.u16(7) * 0.01;
    if (frame[6] == 0)
        a = -a;
    double b = *big.u16(10) * 0.01;
    if (frame[9] != 0)
        b = -b;
    const double heading = *big.u16(12) * 0.01;
    const auto& bubble = settings().profile.ElectronicBubble;
    GnssTiltReading& tilt = m_working.position.tilt;
    if (bubble.Enable) {
        tilt.tiltX = b;
        tilt.tiltY = a;
        tilt.tiltValid = true;
        // The tilt observation's own mode takes the reject off.
        tilt.warning =
            bubble.TiltReject && !IsObservationMode36() && std::hypot(a, b) >= bubble.TiltRejectValue;
        tilt.warningText = tilt.warning ? CLoadStr(Text::QuenbyTiltOverLimit) : QString();
    } else {
        tilt.tiltX = tilt.tiltY = 0.0;
        tilt.tiltValid = false;
    }
    // The compass reads a magnetic heading: the declination, entered or the model's at the latest position,
    // makes it true.
    const G2DataPosGeod& at = m_working.position.geodetic;
    const auto declination =
        MagneticDeclination::inUse(bubble.MagneticDeclinationComputed, bubble.MagneticDeclinationValue,
                                   {at.latitude, at.longitude, at.height}, m_working.position.time);
    tilt.heading = declination ? std::fmod(heading + *declination + 360.0, 360.0) : heading;
    tilt.headingValid = true;
    UpdateData(false, true);
}

std::optional<CommandResult> G2Quenby::HandleTextLine(QByteArrayView line, const QByteArray& pending)
{
    const auto waiting = pendingModule(pending);
    if (waiting && waiting->code == "GQ" && !waiting->payload.isEmpty() && waiting->payload[0] == 3 &&
        line.contains("+CSQ: ")) {
        QByteArray fields = line.toByteArray();
        fields.replace(':', ',');
        const int level = GetFieldLong(fields, 2).value_or(99);
        return level < 33 ? std::optional(CommandResult::Pass) : std::nullopt;
    }
    if (waiting && waiting->code == "GB" && waiting->payload.isEmpty()) {
        if (line.startsWith("STR;")) {
            QByteArray entry = line.toByteArray();
            while (entry.endsWith('\n') || entry.endsWith('\r'))
                entry.chop(1);
            if (const auto mountpoint = G2DataNTRIPSourcetable::ParseSTR(entry))
                m_sourceTable.Add(*mountpoint);
            return std::nullopt;
        }
        if (line.contains("ENDSOURCETABLE"))
            return CommandResult::Pass;
    }
    if (line.startsWith("<OK") || line.startsWith("#")) {
        if (pending.startsWith("log versiona") && line.startsWith("#VERSIONA"))
            return CommandResult::Pass;
        if (line.contains("<OK") &&
            std::ranges::any_of(kOkCommands, [&](QByteArrayView c) { return pending.startsWith(c); }))
            return CommandResult::Pass;
        return std::nullopt;
    }
    if (line.contains("<ERROR:Invalid Message ID"))
        return pending.isEmpty() || pending.startsWith("$$") ? std::nullopt
                                                             : std::optional(CommandResult::Fail);
    if (line.startsWith("$")) {
        // A sentence with a wrong checksum is dropped.
        const auto sentence = NmeaSentence::parse(line);
        if (!sentence)
            return std::nullopt;
        if (line.indexOf("GSV") == 3 || line.indexOf("GSV") == 4) {
            if (m_nmeaSatellites.gsv(*sentence, m_working))
                UpdateData(false);
        } else if (line.indexOf("GSA") == 3) {
            m_nmeaSatellites.gsa(*sentence, m_working);
        } else if (line.indexOf("GGA") == 3) {
            const auto age = sentence->number(13);
            if (!age || *age == 0.0)
                m_working.correction.age.reset();
            else
                m_working.correction.age = *age;
        }
    }
    return std::nullopt;
}

std::optional<CommandResult> G2Quenby::HandleStxPacket(QByteArrayView packet)
{
    const quint8 type = quint8(packet[2]);
    const QByteArrayView data = *StxPacket::data(packet);
    switch (type) {
    case 0x07: return CommandResult::Pass;
    case 0x4B:
        if (packet.size() > 10)
            m_gsofPort = std::max(0, int(quint8(packet[10])) - 1);
        UpdateData(false);
        return CommandResult::Pass;
    case 0x40:
        if (const auto report = m_pages.add(data)) {
            for (const GsofPages::Record& record : GsofPages::records(*report)) {
                const auto outcome =
                    GsofRecords::take(record.type, record.data, m_working, settings().leapSeconds);
                if (outcome.position)
                    publishPosition(outcome.position->latitude, outcome.position->longitude,
                                    outcome.position->height);
                else if (outcome.satellites)
                    UpdateData(false);
            }
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

void G2Quenby::publishPosition(double latitude, double longitude, double phaseCentreHeight)
{
    G2DataPosition& position = m_working.position;
    position.geodetic.latitude = latitude;
    position.geodetic.longitude = longitude;
    reduceAntennaHeight(position, phaseCentreHeight, antennaHeight());
    moveToPoleTip(position);
    UpdateData(true);
}

void G2Quenby::ParseBinaryLog(const NovAtelLog& log)
{
    G2DataPosition& position = m_working.position;
    const WireReader r(log.body);
    switch (log.id) {
    case NovAtelRecords::kBestPosId: {
        const auto best = NovAtelRecords::bestPos(log.body);
        if (!best)
            return;
        position.SetTime(GpsWeekToDateTime(log.week, log.milliseconds / 1000), TimeBase::Gps,
                         settings().leapSeconds);
        // A type the table does not list keeps the solution of the epoch before.
        if (best->solution)
            position.solution = *best->solution;
        position.geodetic.stdDevNorth = best->position.stdDevNorth;
        position.geodetic.stdDevEast = best->position.stdDevEast;
        position.geodetic.stdDevVertical = best->position.stdDevVertical;
        position.hasDeviations = true;
        position.satellites = best->satellitesInSolution;
        m_working.correction.age = best->correctionAge;
        // One epoch per fix: the DOPs and the baseline that came before it go with it.
        publishPosition(best->position.latitude, best->position.longitude, best->position.height);
        break;
    }
    case NovAtelRecords::kPsrDopId:
        if (NovAtelRecords::takeDops(log.body, m_working))
            UpdateData(false);
        break;
    case NovAtelRecords::kBaselineId:
        if (NovAtelRecords::takeBaseline(log.body, m_working))
            UpdateData(false);
        break;
    case kRefStationInfo: {
        const auto latitude = r.f64(0);
        const auto longitude = r.f64(8);
        const auto height = r.f64(16);
        const auto health = r.u32(32);
        const auto type = r.u32(36);
        const auto id = r.bytes(40, 8);
        if (!latitude || !longitude || !height || !health || !type || !id)
            return;
        G2DataCorrection& correction = m_working.correction;
        if (*health & 1) {
            correction.Clear();
        } else {
            correction.reference.latitude = *latitude;
            correction.reference.longitude = *longitude;
            correction.reference.height = *height;
            correction.stationId = ExtractBufferText(*id, 0, id->size());
            constexpr const char* kTypes[] = {"No Data", "RTCM", "RTCA", "CMR", "RTCM3"};
            correction.format = QString::fromLatin1(*type < std::size(kTypes) ? kTypes[*type] : kTypes[0]);
        }
        UpdateData(false);
        break;
    }
    default: break;
    }
}
