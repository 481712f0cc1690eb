#include "gnss/drivers/javad/G2Javad.h"

#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/nmea/NmeaSentence.h"

#include <cmath>

namespace {

constexpr char kLineEnd[] = "\n\r"; // the receiver takes LF CR
constexpr char kAck[] = "%ack%";
constexpr char kReq[] = "%req%";
constexpr int kCapabilities = 127;
constexpr int kLinkCapabilities = 111;
constexpr double kKmhToMetresPerSecond = 1.0 / 3.6;
constexpr int kSecondsDecimals = 5;
constexpr int kSecondsWidth = 8;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;

int countOf(CommandResult result)
{
    return result == CommandResult::Pass ? 0 : 1;
}

QByteArray field(QByteArrayView line, int n)
{
    return G2Base::GetField(line, n).value_or(QByteArray());
}

/// The fields of a message counted from 1 as G2Base counts them (",", ";" and "*" separate; braces and
/// quotes hold one field, and a field in braces loses them), cut in one pass over a long line.
QList<QByteArray> fieldsOf(QByteArrayView line)
{
    QList<QByteArray> fields{QByteArray()};
    int depth = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '{')
            ++depth;
        else if (!quoted && c == '}')
            depth = std::max(0, depth - 1);
        if (!quoted && depth == 0 && (c == ',' || c == ';' || c == '*')) {
            fields << QByteArray();
            continue;
        }
        fields.back() += c;
    }
    for (QByteArray& f : fields)
        if (f.startsWith('{') && f.endsWith('}'))
            f = f.mid(1, f.size() - 2);
    return fields;
}

std::optional<double> numberOf(const QList<QByteArray>& fields, int n)
{
    bool ok = false;
    const double value = fields.value(n - 1).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

int solutionOf(char letter)
{
    switch (letter) {
    case 'A': return Solution::Autonomous;
    case 'C':
    case 'D': return Solution::Dgps;
    case 'F': return Solution::RtkFloat;
    case 'R': return Solution::RtkFixed;
    default: return Solution::None;
    }
}

} // namespace

G2Javad::G2Javad(const G2ReceiverSettings& settings) : G2Base(settings) {}

double G2Javad::ParseDegreesText(QByteArrayView text)
{
    if (text.isEmpty())
        return 0.0;
    const double sign = text.front() == 'S' || text.front() == 'W' ? -1.0 : 1.0;
    QByteArray cleaned;
    for (const char c : text) {
        if (c == 'N' || c == 'S' || c == 'E' || c == 'W')
            continue;
        cleaned += c == 'o' || c == '\'' || c == 'd' || c == 'm' || c == 's' ? ',' : c;
    }
    const auto degrees = G2Base::GetFieldDouble(cleaned, 1);
    const auto minutes = G2Base::GetFieldDouble(cleaned, 2);
    const auto seconds = G2Base::GetFieldDouble(cleaned, 3);
    if (!degrees || !minutes || !seconds)
        return 0.0;
    return sign * (*degrees + *minutes / kMinutesPerDegree + *seconds / kSecondsPerDegree);
}

QByteArray G2Javad::degreesText(double degrees, char positive, char negative)
{
    // Whole seconds in the sixth decimal, so that rounding never gives 60 s.
    constexpr double kScale = 1e6;
    const qint64 micro = std::llround(std::abs(degrees) * kSecondsPerDegree * kScale);
    const qint64 perDegree = qint64(kSecondsPerDegree * kScale);
    const qint64 perMinute = qint64(kMinutesPerDegree * kScale);
    const qint64 whole = micro / perDegree;
    const qint64 minutes = (micro % perDegree) / perMinute;
    const double seconds = double(micro % perMinute) / kScale;
    return (degrees < 0 ? negative : positive) + QByteArray::number(whole) + 'd' +
           QByteArray::number(minutes) + 'm' +
           QByteArray::number(seconds, 'f', kSecondsDecimals).rightJustified(kSecondsWidth, '0') + 's';
}

CommandResult G2Javad::send(QByteArrayView command, int timeoutSeconds, int attempts)
{
    return SendCommand(command.toByteArray() + kLineEnd, timeoutSeconds, attempts);
}

// Connecting and setting up

bool G2Javad::Open()
{
    port().SetMessageMode(FramingMode::PrintableLine);
    port().SetTerminators("\r\n");
    send("QUIT", 0);
    return send("%req%print,/par/rcv:on") == CommandResult::Pass;
}

bool G2Javad::Configure()
{
    StopOutput();
    send("%ack%set,/par/pos/minsnr,30");
    send("%ack%set,/par/pos/datum/cur,W84");
    send("%ack%set,/par/nmea/gp,off");
    send("%req%print,/par/opts:on");
    SetConstellations(m_constellations);
    SetDynamics(true, true);
    SetAntenna();
    SetElevationMask();
    return true;
}

bool G2Javad::SetAntenna(QString*)
{
    const QByteArray height = QByteArray::number(antennaHeight(), 'f', 3);
    // PENDING(gnss/profiles): the height to the antenna's reference point, which the settings do not carry.
    send("%ack%set,/par/ref/ant/offs,{0,0," + height + '}');
    return true;
}

bool G2Javad::SetElevationMask()
{
    const QByteArray mask = QByteArray::number(std::lround(settings().elevationMask));
    send("%ack%set,/par/pos/elm," + mask);
    send("%ack%set,/par/out/elm/cur/log," + mask);
    send("%ack%set,/par/out/elm/cur/term," + mask);
    send("%ack%set,/par/pos/mode/cur,pd");
    return true;
}

bool G2Javad::QueryReceiverInfo()
{
    return countOf(send("%req%print,/par/rcv:on")) + countOf(send("%req%print,/par/pwr:on")) == 0;
}

bool G2Javad::QueryBaseInfo()
{
    return !m_outputOn || send("%req%print,/par/pos/pd/ref/pos/geo:on") == CommandResult::Pass;
}

bool G2Javad::StartOutput()
{
    m_outputOn = true;
    int failed = 0;
    for (const char* group : {"DL", "AB", "AP", "NP"})
        failed += countOf(send("%ack%em,/cur/term,/msg/jps/" + QByteArray(group) + ":1"));
    return failed == 0;
}

bool G2Javad::StopOutput()
{
    m_outputOn = false;
    return send("%ack%dm,/cur/term") == CommandResult::Pass;
}

bool G2Javad::SetDynamics(bool kinematic, bool apply)
{
    return apply && send(kinematic ? "%ack%set,/par/pos/pd/dyn,1" : "%ack%set,/par/pos/pd/dyn,0") ==
                        CommandResult::Pass;
}

bool G2Javad::SetConstellations(int mask)
{
    const QByteArray each = mask & Constellation::Glonass ? "y" : "n";
    constexpr int kChannels = 20;
    QByteArrayList channels;
    for (int i = 0; i < kChannels; ++i)
        channels << each;
    m_constellations = mask;
    return send("%ack%set,/par/lock/glo/fcn,{" + channels.join(',') + '}') == CommandResult::Pass;
}

bool G2Javad::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description)
{
    // A name or a note that holds a quote would end the event's text early and add to it.
    const auto event = [&](QByteArrayView key, const QByteArray& value) {
        if (IsSafeCommandText(QString::fromUtf8(value), u"\""))
            send("%ack%event,\"" + key.toByteArray() + '=' + value + '"');
    };
    switch (mark) {
    case OccupationMark::Start:
        event("_SIT", name);
        event("_DSC", description);
        event("_ANH", QByteArray::number(antennaHeight(), 'f', 3));
        event("_DYN", "STATIC");
        break;
    case OccupationMark::Stored:
        event("_SAV", name);
        event("_DYN", "DYNAMIC");
        break;
    case OccupationMark::Cancelled:
        event("_CAN", name);
        event("_DYN", "DYNAMIC");
        break;
    }
    return true;
}

bool G2Javad::StopRawLogging()
{
    return send("%ack%dm,/cur/log") == CommandResult::Pass;
}

int G2Javad::GetCapabilities()
{
    if (!settings().rover)
        return 0;
    const int mode = settings().correctionMode;
    return mode == CorrectionLink::Radio || mode == CorrectionLink::Internet ? kLinkCapabilities
                                                                             : kCapabilities;
}

// Correction links and the base

bool G2Javad::StartRoverLink(LinkOperation operation)
{
    if (operation == LinkOperation::Base && !m_basePosition)
        return false;
    StopOutput();
    const G2ReceiverSettings& s = settings();
    int failed = 0;
    switch (s.correctionMode) {
    case CorrectionLink::None: break;
    case CorrectionLink::Internet:
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink() ? 0 : 1;
        break;
    case CorrectionLink::Radio:
        // PENDING(gnss/profiles): the radio model and the receiver port it sits on, to read and program it.
        if (operation != LinkOperation::Rover && operation != LinkOperation::Base)
            failed += 1;
        break;
    default:
        // PENDING(gnss/profiles): the GSM modem's user, password, APN and PIN.
        failed += 1;
        break;
    }
    if (failed == 0 && s.correctionMode != CorrectionLink::None) {
        if (operation == LinkOperation::Rover)
            failed += SetRoverInputFormat(s.correctionFormat) ? 0 : 1;
        else if (operation == LinkOperation::Base)
            failed += startBase(*m_basePosition, m_stationId) ? 0 : 1;
    }
    StartOutput();
    m_linkActive = true;
    return failed == 0;
}

bool G2Javad::StopLink()
{
    stopCorrectionLinks();
    m_linkActive = false;
    return true;
}

bool G2Javad::SetRoverInputFormat(int format)
{
    const bool off = send("%ack%set,/par/base/mode/,off") == CommandResult::Pass;
    if (format == -1)
        return off;
    for (const char* setting :
         {"%ack%set,/par/rtcm/rover/ver,v2.3", "%ack%set,/par/pos/cd/maxage,10",
          "%ack%set,/par/pos/cd/port,any", "%ack%set,/par/pos/pd/port,any",
          "%ack%set,/par/pos/pd/mode,extrap", "%ack%set,/par/pos/mode/cd,on", "%ack%set,/par/pos/mode/pf,on"})
        send(setting);
    const QByteArray input = "%ack%set,/par/" + m_port + "/imode,";
    switch (format) {
    case CorrectionFormat::Rtcm2: send(input + "rtcm"); break;
    case CorrectionFormat::Rtcm3: send(input + "rtcm3"); break;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: send(input + "cmr"); break;
    default: break;
    }
    return off;
}

bool G2Javad::startBase(const G2DataPosGeod& position, int stationId)
{
    int failed =
        countOf(send("%ack%set,/par/rover/mode/,off")) + countOf(send("%ack%set,/par/base/mode/,off"));
    send("%ack%dm," + m_port);
    const QByteArray id = QByteArray::number(stationId);
    send("%ack%set,/par/rtcm/base/stid," + id);
    send("%ack%set,/par/cmr/base/desc,{\"" + id + "\",\"" + id + "\",\"" + id + "\"}");
    send("%ack%set,/par/cmr/base/stid," + id);
    // Every reference position is the antenna's phase centre.
    const QByteArray where = "{W84," + degreesText(position.latitude, 'N', 'S') + ',' +
                             degreesText(position.longitude, 'E', 'W') + ',' +
                             QByteArray::number(position.height + antennaHeight(), 'f', 3)
                                 .prepend(position.height + antennaHeight() >= 0 ? "+" : "") +
                             '}';
    for (const char* path :
         {"/par/ref/pos/gps/geo", "/par/ref/pos/glo/geo", "/par/ref/arp/gps/geo", "/par/ref/arp/glo/geo"})
        send("%ack%set," + QByteArray(path) + ',' + where);
    const QByteArray output = "%ack%em,/" + m_port;
    switch (settings().correctionFormat) {
    case CorrectionFormat::Rtcm2:
        failed += countOf(send(output + ",/msg/rtcm{/18:1,/19:1,/22:15,/3:15}"));
        break;
    case CorrectionFormat::Rtcm3:
        failed += countOf(send(output + ",/msg/rtcm3{/1004:1,/1012:1,/1006:10,/1008:10}"));
        break;
    case CorrectionFormat::Cmr: failed += countOf(send(output + ",/msg/cmr{/10:1,/0:1,/1:10}")); break;
    case CorrectionFormat::CmrPlus: failed += countOf(send(output + ",/msg/cmr{/10:1,/0:1,/9:1}")); break;
    default:
        // A base that sends no corrections has not started.
        ++failed;
        break;
    }
    return failed == 0;
}

bool G2Javad::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    m_basePosition = position;
    m_stationId = std::max(0, stationId.toInt());
    if (!StartRoverLink(LinkOperation::Base))
        return false;
    m_baseStarted = true;
    return true;
}

bool G2Javad::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode != CorrectionLink::Internet)
        return true;
    if (!connectInternetMountpoint(mountpoint, sendPosition))
        return false;
    SetRoverInputFormat(format);
    return true;
}

// The parser

bool G2Javad::ParseMessage(const QByteArray& message, CommandResult& result)
{
    QByteArray line = message.trimmed();
    if (line.startsWith("RE") && !m_accumulated.isEmpty()) {
        constexpr int kHeader = 5;
        line = line.mid(kHeader).trimmed();
        if (line.startsWith('%'))
            line = line.mid(line.indexOf('%', 1) + 1).trimmed();
    }
    // A reply that ends with "," or "{" goes on in the next line; a bounded one, since the bytes are the
    // peer's.
    constexpr qsizetype kReplyLimit = 16384;
    if (line.endsWith(',') || line.endsWith('{')) {
        m_accumulated += line;
        if (m_accumulated.size() > kReplyLimit)
            m_accumulated.clear();
        return false;
    }
    if (!m_accumulated.isEmpty()) {
        line = m_accumulated + line;
        m_accumulated.clear();
    }
    line.replace("}{", "},{");
    const std::optional<CommandResult> answered = answer(line);
    const QByteArray type = field(line, 2);
    if (type == "NAVPOS")
        parseNavPos(line);
    if (answered)
        result = *answered;
    return answered.has_value();
}

std::optional<CommandResult> G2Javad::answer(const QByteArray& line)
{
    const QByteArray pending = pendingCommand().trimmed();
    if (pending.isEmpty())
        return std::nullopt;
    if (line.endsWith(kAck) && pending.startsWith(kAck))
        return line.startsWith("RE") ? CommandResult::Pass : CommandResult::Fail;
    if (pending.startsWith(kReq)) {
        // "%req%print,/par/rcv:on" is answered by "%req%/par/rcv=...".
        QByteArray path = pending.mid(qsizetype(sizeof kReq) - 1);
        path = path.mid(path.indexOf(',') + 1);
        if (path.endsWith(":on"))
            path.chop(3);
        if (line.contains(kReq + path)) {
            parseParameter(line);
            return CommandResult::Pass;
        }
    }
    return std::nullopt;
}

void G2Javad::parseParameter(const QByteArray& reply)
{
    QByteArray line = reply;
    line.replace('=', ',');
    const QByteArray value = field(line, 2);
    const auto pairs = [&](const std::function<void(const QByteArray&, const QByteArray&)>& take) {
        for (int i = 1; i < G2Base::CountFields(value); i += 2)
            take(field(value, i), field(value, i + 1));
    };
    if (reply.contains("%req%/par/rcv") && CountFields(line) == 2) {
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "id" || name == "sn")
                m_hardware.information[0] = QString::fromLatin1(item);
            else if (name == "model")
                m_hardware.information[1] = QString::fromLatin1(item);
        });
    } else if (reply.contains("%req%/par/opts") && CountFields(line) == 2) {
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "_GLO")
                for (int i = 1; i < CountFields(item); i += 2)
                    if (field(item, i) == "cur" && field(item, i + 1).toInt() > 0)
                        m_constellations |= Constellation::Glonass;
        });
    } else if (reply.contains("%req%/par/pos/pd/ref/pos/geo")) {
        G2DataPosGeod& base = m_working.correction.reference;
        if (field(value, 1) == "W84") {
            base.latitude = ParseDegreesText(field(value, 2));
            base.longitude = ParseDegreesText(field(value, 3));
            base.height = GetFieldDouble(value, 4).value_or(0.0);
        } else {
            base = {};
        }
        UpdateData(false);
    }
}

void G2Javad::parseNavPos(QByteArray line)
{
    line.replace('"', "");
    const QList<QByteArray> f = fieldsOf(line);
    const auto text = [&](int n) { return f.value(n - 1); };
    const auto number = [&](int n) { return numberOf(f, n); };
    G2DataPosition& p = m_working.position;
    if (const QDateTime time = ParseNmeaDateTimeChecked({}, text(4)); time.isValid())
        p.SetTime(time, TimeBase::Utc);
    if (number(5) != 0.0) {
        m_working.SetNoSolution();
        UpdateData(true);
        return;
    }
    const QByteArray letter = text(6);
    p.solution = solutionOf(letter.isEmpty() ? '\0' : letter.front());
    const QByteArray counts = text(7);
    if (const auto first = GetFieldLong(counts, 1), second = GetFieldLong(counts, 2); first && second)
        p.satellites = int(*first + *second);
    const double latitude = ParseDegreesText(text(9));
    const double longitude = ParseDegreesText(text(10));
    const auto height = number(11);
    // An unreadable coordinate or height is no position, never a 0 or a height with the antenna still on.
    if (text(9).isEmpty() || text(10).isEmpty() || !height || latitude == 0.0) {
        m_working.SetNoSolution();
        UpdateData(true);
        return;
    }
    p.geodetic.latitude = latitude;
    p.geodetic.longitude = longitude;
    reduceAntennaHeight(p, *height, antennaHeight());
    const auto hdop = number(14);
    const auto vdop = number(15);
    if (hdop && vdop) {
        m_working.satellites.hdop = *hdop;
        m_working.satellites.vdop = *vdop;
        p.pdop = std::hypot(*hdop, *vdop);
    }
    if (const auto horizontal = number(16)) {
        p.geodetic.stdDevNorth = p.geodetic.stdDevEast = *horizontal;
        if (const auto vertical = number(17)) {
            p.geodetic.stdDevVertical = *vertical;
            p.hasDeviations = true;
        }
    }
    if (const auto speed = number(18))
        p.speed = *speed * kKmhToMetresPerSecond;
    if (const auto course = number(20))
        p.course = *course;
    m_working.correction.age = number(26);
    UpdateData(true);
}
