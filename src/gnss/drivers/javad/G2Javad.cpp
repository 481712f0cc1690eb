#include "gnss/drivers/javad/G2Javad.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/javad/texts.h"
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

// Correction ports and radios.
constexpr int kUhfPort = 2;       ///< the receiver's own UHF modem is on its second port
constexpr int kUhfRadio = 0x2000; ///< the profile's radio model of a UHF modem
constexpr int kPortRadios[] = {2, 8, 0x2000000};
constexpr int kHardwareFlow = 2;
constexpr int kLowestDbm = 15, kHighestDbm = 30;
constexpr int kLowestMilliwatts = 100, kHighestMilliwatts = 1000;
constexpr int kSatelRx = 14;
constexpr std::pair<int, const char*> kUhfProtocols[] = {{1, "simrx"},  {2, "simtx"},  {7, "trmrx"},
                                                         {8, "trmtx"},  {12, "tmorx"}, {13, "tmotx"},
                                                         {14, "stlrx"}, {15, "stltx"}};
constexpr std::pair<int, const char*> kUhfProtocolNames[] = {
    {1, "Simplex Rx"}, {2, "Simplex Tx"},          {7, "Trimble Rx"},
    {8, "Trimble Tx"}, {12, "Transparent EOT Rx"}, {13, "Transparent EOT Tx"}};

// The modems.
constexpr int kModemOffPolls = 25;
constexpr int kModemConnectPolls = 75;
constexpr int kClientOffPolls = 15;
constexpr int kClientConnectPolls = 30;
constexpr int kMobileTcp = 4, kMobileNtrip = 8;
constexpr int kTableTimeout = 30;
constexpr char kSourceTablePath[] = "/par/net/tcpcl/ntrip/table";
constexpr int kFolderPrefix = 5; ///< "/log/"
constexpr int kBytesPerKb = 1000;
constexpr int kBytesPerKibibyte = 1024;
constexpr long kLinkLimit = 16; ///< links of a link message read at most

/// What a base is set to before its position, in this order.
constexpr const char* kBaseSettings[] = {
    "%ack%set,/par/rtcm/base/ver,v2.3",      "%ack%set,/par/rtcm/base/locdtm,off",
    "%ack%set,/par/rtcm/base/sys,{on,on}",   "%ack%set,/par/rtcm/base/svm,0",
    "%ack%set,/par/rtcm/base/health,good",   "%ack%set,/par/rtcm/base/meas/ca,on",
    "%ack%set,/par/rtcm/base/meas/p1,off",   "%ack%set,/par/rtcm/base/meas/p2,off",
    "%ack%set,/par/cmr/base/motion,unknown", "%ack%set,/par/cmr/base/meas/p2,on",
    "%ack%set,/par/cmr/base/pcode,off",      "%ack%set,/par/cmr/base/glo/type,3",
    "%ack%set,/par/ref/avg/mode,off"};

/// What a rover is set to before its corrections' input, in this order.
constexpr const char* kRoverSettings[] = {
    "%ack%set,/par/rtcm/rover/ver,v2.3",   "%ack%set,/par/rtcm/rover/locdtm,off",
    "%ack%set,/par/rtcm/rover/usenm,on",   "%ack%set,/par/rtcm/rover/seqnum,on",
    "%ack%set,/par/rtcm/rover/mmi,off",    "%ack%set,/par/rtcm/rover/full,def",
    "%ack%set,/par/cmr/rover/glo/type,3",  "%ack%set,/par/pos/sp/meas,ca",
    "%ack%set,/par/pos/cd/maxage,10",      "%ack%set,/par/pos/cd/port,any",
    "%ack%set,/par/pos/cd/src/mode,any",   "%ack%set,/par/pos/pd/mode,extrap",
    "%ack%set,/par/pos/pd/port,any",       "%ack%set,/par/pos/pd/aflevel,medium",
    "%ack%set,/par/pos/pd/fixpos,off",     "%ack%set,/par/pos/pd/meas/ca,on",
    "%ack%set,/par/pos/pd/meas/p1,on",     "%ack%set,/par/pos/pd/meas/p2,on",
    "%ack%set,/par/pos/pd/scale,1",        "%ack%set,/par/pos/pd/period,1",
    "%ack%set,/par/pos/pd/ion,on",         "%ack%set,/par/pos/pd/ionr,4000",
    "%ack%set,/par/pos/pd/mem,0.9995",     "%ack%set,/par/pos/pd/si,{off,off}",
    "%ack%set,/par/pos/pd/se,on",          "%ack%set,/par/pos/pd/check,17",
    "%ack%set,/par/pos/pd/minsat,4",       "%ack%set,/par/pos/pd/dyn,1",
    "%ack%set,/par/pos/pd/env,open",       "%ack%set,/par/pos/pd/ionf,4.0",
    "%ack%set,/par/pos/pd/ref/clean,on",   "%ack%set,/par/pos/pd/ref/keep,off",
    "%ack%set,/par/pos/mode/sp,on",        "%ack%set,/par/pos/mode/cd,on",
    "%ack%set,/par/pos/mode/pf,on",        "%ack%set,/par/dev/ser/a/imode,cmd",
    "%ack%set,/par/dev/ser/b/imode,cmd",   "%ack%set,/par/dev/ser/d/imode,none",
    "%ack%set,/par/dev/tcpcl/a/imode,none"};

int countOf(CommandResult result)
{
    return result == CommandResult::Pass ? 0 : 1;
}

/// The failures of several commands, sent in the order listed.
int countOf(std::initializer_list<CommandResult> results)
{
    return int(std::ranges::count_if(results, [](CommandResult r) { return r != CommandResult::Pass; }));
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
    const QByteArray toReference = QByteArray::number(settings().antennaHeightToReferencePoint, 'f', 3);
    send("%ack%set,/par/ref/ant/offs,{0,0," + height + '}');
    send("%ack%set,/par/ref/ant/arpoffs,{0,0," + toReference + '}');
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
    return countOf({send("%req%print,/par/rcv:on"), send("%req%print,/par/pwr:on")}) == 0;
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

bool G2Javad::SwitchOff()
{
    return send("%ack%set,/par/power,off") == CommandResult::Pass;
}

bool G2Javad::Reset()
{
    return send("%ack%set,/par/reset,yes") == CommandResult::Pass;
}

bool G2Javad::ClearWorkMode()
{
    const CommandResult base = send("%ack%set,/par/base/mode/,off");
    const CommandResult rover = send("%ack%set,/par/rover/mode/,off");
    return base == CommandResult::Pass && rover == CommandResult::Pass;
}

bool G2Javad::ResetRTKEngine()
{
    const CommandResult filters = send("%ack%set,/par/pos/filt/reset,on");
    const CommandResult differential = send("%ack%set,/par/pos/pd/reset,on");
    return filters == CommandResult::Pass && differential == CommandResult::Pass;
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
        if (!settings().antenna.name.isEmpty())
            event("_ANT", settings().antenna.ngsCode().toLatin1());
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

bool G2Javad::RequestSatellites()
{
    m_combinedGsa = false;
    return countOf({send("out,/cur/term,/msg/nmea/GSA:0"), send("out,/cur/term,/msg/nmea/GSV:0")}) == 0;
}

bool G2Javad::QueryMemory()
{
    return send("%req%print,/par/dev/blk/a:on") == CommandResult::Pass;
}

std::optional<G2DataPosGeod> G2Javad::QueryBasePosition()
{
    m_baseMode = false;
    if (send("%req%print,/par/base/mode:on") != CommandResult::Pass || !m_baseMode)
        return std::nullopt;
    if (send("%req%print,/par/ref/pos/gps/geo:on") != CommandResult::Pass)
        return std::nullopt;
    std::lock_guard lock(m_filesMutex);
    return m_referencePosition;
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

bool G2Javad::HasRadioSettings() const
{
    if (settings().correctionMode != CorrectionLink::Radio)
        return false;
    const int model = settings().profile.Radio.Model;
    return onOwnUhfModem() ||
           (std::ranges::find(kPortRadios, model) != std::end(kPortRadios) && CanReachExternalRadio(model));
}

bool G2Javad::onOwnUhfModem() const
{
    return settings().profile.Radio.Model == kUhfRadio && settings().correctionPort == kUhfPort;
}

int G2Javad::dBmOf(int milliwatts)
{
    if (milliwatts <= 0)
        return kLowestDbm;
    const long dBm = std::lround(10.0 * std::log10(milliwatts / 1000.0) + 30.0);
    return int(std::clamp<long>(dBm, kLowestDbm, kHighestDbm));
}

int G2Javad::milliwattsOf(double dBm)
{
    return int(std::lround(1000.0 * std::pow(10.0, (dBm - 30.0) / 10.0)));
}

CommandResult G2Javad::sendWith(QByteArrayView command, const QString& value, QByteArrayView after)
{
    // Quotes, braces and the separators would end the value; a percent sign would make a tag.
    if (!IsSafeCommandText(value, u",;*\"{}%")) {
        setLastError(CLoadStr(Text::JavadUnsafeText));
        return CommandResult::Fail;
    }
    return send(command.toByteArray() + value.toUtf8() + after.toByteArray());
}

bool G2Javad::StartRoverLink(LinkOperation operation)
{
    // The base start hands the base's position and station id over in the settings.
    if (operation == LinkOperation::Base && settings().reference) {
        m_basePosition = *settings().reference;
        m_stationId = std::max(0, settings().referenceId);
    }
    return runLink(operation);
}

bool G2Javad::runLink(LinkOperation operation)
{
    if (operation == LinkOperation::Base && !m_basePosition)
        return false;
    StopOutput();
    const bool watching = port().inactivityCheck();
    port().setInactivityCheck(false);
    const int failed = linkBody(operation);
    StartOutput();
    m_linkActive = true;
    port().setInactivityCheck(watching);
    return failed == 0;
}

int G2Javad::linkBody(LinkOperation operation)
{
    const G2ReceiverSettings& s = settings();
    if (s.correctionMode == CorrectionLink::None)
        return 0;
    const int number = s.correctionPort;
    const QByteArray letter = number == 1 ? "b" : number == kUhfPort ? "d" : "a";
    m_port = "dev/ser/" + letter;
    m_roverPort = m_port;
    int failed = 0;
    if (number != kUhfPort) {
        const COMSetting& serial = s.profile.Correction.Port;
        const QByteArray path = "%ack%set,/par/" + m_port;
        failed += countOf(send(path + "/rate," + QByteArray::number(serial.Baud)));
        failed += countOf(send(path + "/bits," + QByteArray::number(serial.DataBits)));
        failed += countOf(send(path + "/stops," + QByteArray::number(serial.StopBits)));
        failed += countOf(send(path + "/parity," +
                               (serial.Parity == kOddParity    ? "odd"
                                : serial.Parity == kEvenParity ? "even"
                                                               : "N")));
        failed += countOf(send(path + "/rtscts," + (serial.Flow == kHardwareFlow ? "on" : "off")));
    }
    switch (s.correctionMode) {
    case CorrectionLink::Radio: {
        if (failed != 0)
            return failed;
        const int model = s.profile.Radio.Model;
        if (onOwnUhfModem()) {
            if (operation == LinkOperation::ReadRadio) {
                SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
                return queryUhf();
            }
            if (operation == LinkOperation::ProgramRadio) {
                SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
                return programUhf();
            }
            SetWaitText(CLoadStr(Text::LinkStagePoweringRadio));
            setUhfModem(true);
        } else if (std::ranges::find(kPortRadios, model) != std::end(kPortRadios) || model == kUhfRadio) {
            // The radio sits behind the receiver's port: the controller talks to it through the receiver.
            int echo = setPortEcho(true, letter);
            if (echo == 0 &&
                (operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio)) {
                // A UHF modem away from the receiver's own port speaks as a radio of kind 2048.
                constexpr int kUhfModemKind = 2048;
                const int kind = model == kUhfRadio ? kUhfModemKind : model;
                SetWaitText(CLoadStr(operation == LinkOperation::ReadRadio
                                         ? Text::LinkStageReadingRadio
                                         : Text::LinkStageProgrammingRadio));
                const bool done = operation == LinkOperation::ReadRadio ? QueryExternalRadio(kind)
                                                                        : ConfigureExternalRadio(kind);
                if (!done)
                    ++echo;
            }
            setPortEcho(false, letter);
            if (echo != 0)
                return failed + echo;
        } else if (operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio) {
            setLastError(CLoadStr(Text::JavadRadioNotHere));
            return 1;
        }
        break;
    }
    case CorrectionLink::Modem:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        failed += startGsmModem();
        if (failed != 0)
            return failed;
        break;
    case CorrectionLink::Internet:
        m_correctionOutput.Close();
        if (s.correctionOutput.Port != 0 &&
            m_correctionOutput.Open(s.correctionOutput) != CGPSSerial::OpenResult::Done) {
            setLastError(CLoadStr(Text::JavadCorrectionPortBusy).arg(s.correctionOutput.Port));
            return failed + 1;
        }
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink() ? 0 : 1;
        if (failed != 0)
            return failed;
        break;
    default: break;
    }
    if (failed != 0)
        return failed;
    if (operation == LinkOperation::Rover)
        failed += SetRoverInputFormat(s.correctionFormat) ? 0 : 1;
    else if (operation == LinkOperation::Base)
        failed += startBase(*m_basePosition, m_stationId) ? 0 : 1;
    return failed;
}

int G2Javad::setPortEcho(bool on, QByteArrayView letter)
{
    const QByteArray port = "/par/dev/ser/" + letter.toByteArray();
    if (!on) {
        send("QUIT", 0);
        send("%ack%set,/par/cur/term/imode,cmd");
        send("%ack%set," + port + "/echo,/dev/null");
        send("%ack%set," + port + "/imode,cmd");
        return 0;
    }
    int failed = countOf(send("%ack%set," + port + "/echo,/cur/term"));
    failed += countOf(send("%ack%set," + port + "/imode,echo"));
    failed += countOf(send("%ack%set,/par/cur/term/eoff,QUIT"));
    failed += countOf(send("%ack%set,/par/cur/term/echo,/dev/null"));
    failed += countOf(send("%ack%set,/par/cur/term/imode,echo"));
    failed += countOf(send("%ack%set,/par/cur/term/echo,/dev/ser/" + letter.toByteArray()));
    return failed;
}

int G2Javad::setUhfModem(bool on)
{
    if (!on) {
        send("%ack%set,/par/modem/c/mode,off");
        return countOf(send("%req-off%print,/par/modem/c/state:on", -1, kModemOffPolls));
    }
    if (send("%req-ready%print,/par/modem/c/state:on") == CommandResult::Pass)
        return 0;
    send("%ack%set,/par/modem/c/mode,off");
    int failed = countOf(send("%req-off%print,/par/modem/c/state:on", -1, kModemOffPolls));
    send("%ack%set,/par/modem/c/mode,uhf");
    failed += countOf(send("%req-ready%print,/par/modem/c/state:on", -1, kModemOffPolls));
    return failed;
}

namespace {

/// The protocol family's path of a UHF protocol value; empty for one without scrambling and spacing.
QByteArray protocolFamily(int protocol)
{
    switch (protocol) {
    case 1:
    case 2: return "sim";
    case 7:
    case 8: return "trm";
    case 12:
    case 13: return "tmo";
    case 14:
    case 15: return "stl";
    default: return {};
    }
}

} // namespace

int G2Javad::queryUhf()
{
    m_radioConfig.Reset();
    m_radioQuery = true;
    const QByteArray link = "%req%print,/par/modem/c/uhf/link/";
    int failed = countOf({send(link + "freq:on"), send(link + "pwr:on"), send(link + "prot:on")});
    const QByteArray family = protocolFamily(m_radioConfig.protocols.GetSelected());
    if (!family.isEmpty()) {
        if (family != "stl")
            failed += countOf(send(link + "protst/" + family + "/scr:on"));
        failed += countOf(send(link + "protst/" + family + "/space:on"));
    }
    m_radioQuery = false;
    return failed;
}

int G2Javad::programUhf()
{
    // Every setting counts: a modem that refused one is not programmed as the user asked.
    const G2DataRadioConfig& r = m_radioConfig;
    setUhfModem(false);
    const QByteArray link = "%ack%set,/par/modem/c/uhf/link/";
    int failed = countOf({send(link + "freq," + QByteArray::number(r.frequency, 'f', 0)),
                          send(link + "pwr," + QByteArray::number(dBmOf(r.powers.GetSelected())))});
    const int protocol = r.protocols.GetSelected();
    for (const auto& [value, word] : kUhfProtocols)
        if (value == protocol && value < kSatelRx)
            failed += countOf(send(link + "prot," + word));
    const QByteArray family = protocolFamily(protocol);
    if (family.isEmpty())
        return failed;
    if (family != "stl")
        failed += countOf(send(link + "protst/" + family + "/scr," + QByteArray::number(r.scrambling.value)));
    failed +=
        countOf(send(link + "protst/" + family + "/space," + QByteArray::number(r.bandwidths.GetSelected())));
    return failed;
}

int G2Javad::startGsmModem()
{
    const G2ReceiverSettings& s = settings();
    m_roverPort = "dev/tcpcl/a";
    if (!s.modem.password.isEmpty())
        port().addSecret(s.modem.password.toUtf8());
    const QString& pin = s.profile.Mobile.GSM.PIN;
    if (!pin.isEmpty())
        port().addSecret(pin.toUtf8());
    send("%ack%set,/par/net/tcpcl/mode,off");
    send("%ack%set,/par/modem/c/type,gsm");
    // A value that cannot be sent safely stops the set-up: the modem would dial with the wrong login.
    int failed = countOf(sendWith("%ack%set,/par/net/ppp/gprs/user,", s.modem.user));
    failed += countOf(sendWith("%ack%set,/par/net/ppp/gprs/passwd,", s.modem.password));
    failed += countOf(sendWith("%ack%set,/par/net/ppp/gprs/pdp/apn,", s.modem.apn));
    if (!pin.isEmpty())
        failed += countOf(sendWith("%ack%set,/par/modem/c/pin,\"", pin, "\""));
    if (failed != 0)
        return failed;
    if (send("%req-connect%print,/par/modem/c/state:on") != CommandResult::Pass) {
        send("%ack%set,/par/modem/c/mode,off");
        send("%req-off%print,/par/modem/c/state:on", -1, kModemOffPolls);
        failed += countOf(send("%ack%set,/par/modem/c/mode,gprs"));
        failed += countOf(send("%req-connect%print,/par/modem/c/state:on", -1, kModemConnectPolls));
    }
    send("%req%print,/par/modem/c/err:on");
    if (failed != 0) {
        setLastError(CLoadStr(Text::JavadModemFailed));
        return failed;
    }
    const structProfileG2& profile = s.profile;
    send("%ack%set,/par/net/tcpcl/mode,off");
    failed += countOf(send("%req-off%print,/par/net/tcpcl/state:on", -1, kClientOffPolls));
    if (s.modem.mode == kMobileTcp) {
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/rcv/addr,", profile.Network.IPAddress));
        send("%ack%set,/par/net/tcpcl/rcv/port," + QByteArray::number(profile.Network.Port));
        send("%ack%set,/par/net/tcpcl/rcv/login,\"\"");
        send("%ack%set,/par/net/tcpcl/rcv/passwd,\"\"");
        send("%ack%set,/par/net/tcpcl/rcv/raw,on");
        SetWaitText(CLoadStr(Text::JavadStageConnecting));
        send("%ack%set,/par/net/tcpcl/mode,rcv");
        failed += countOf(send("%req-connected%print,/par/net/tcpcl/state:on", -1, kClientConnectPolls));
    } else if (s.modem.mode == kMobileNtrip) {
        if (!profile.NTRIP.Password.isEmpty())
            port().addSecret(profile.NTRIP.Password.bytes());
        send("%ack%set,/par/net/tcpcl/ntrip/name,\"\"");
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/ntrip/addr,", profile.NTRIP.IPAddress));
        send("%ack%set,/par/net/tcpcl/ntrip/port," + QByteArray::number(profile.NTRIP.Port));
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/ntrip/user,\"", profile.NTRIP.Username, "\""));
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/ntrip/passwd,\"", profile.NTRIP.Password, "\""));
        send("%ack%set,/par/net/tcpcl/ntrip/mountpt,\"\"");
    }
    send("%req%print,/par/net/tcpcl/error:on");
    return failed;
}

bool G2Javad::WriteCorrections(QByteArrayView bytes)
{
    if (m_correctionOutput.IsOpen())
        return m_correctionOutput.Write(bytes.toByteArray());
    return G2Base::WriteCorrections(bytes);
}

bool G2Javad::StopLink()
{
    stopCorrectionLinks();
    m_correctionOutput.Close();
    // Only a link on the receiver's own UHF modem has switched it on; polling a modem that is not there
    // would hold the disconnection for minutes.
    if (HasRadioSettings())
        setUhfModem(false);
    m_linkActive = false;
    return true;
}

bool G2Javad::SetRoverInputFormat(int format)
{
    const bool off = send("%ack%set,/par/base/mode/,off") == CommandResult::Pass;
    if (format == -1 || m_roverPort.isEmpty())
        return off;
    for (const char* setting : kRoverSettings)
        send(setting);
    const QByteArray input = "%ack%set,/par/" + m_roverPort + "/imode,";
    switch (format) {
    case 0: return countOf(send("%ack%set,/par/rover/mode/,off")) == 0 && off;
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
    int failed = countOf({send("%ack%set,/par/rover/mode/,off"), send("%ack%set,/par/base/mode/,off")});
    send("%ack%dm," + m_port);
    for (const char* setting : kBaseSettings)
        send(setting);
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
    case CorrectionFormat::Rtcm2: {
        const char* messages = settings().rtcmSet == 1   ? "{/18:1,/19:1,/22:15,/3:15}"
                               : settings().rtcmSet == 2 ? "{/1:1,/31:1,/3:15}"
                               : settings().rtcmSet == 4 ? "{/18:1,/19:1,/22:15,/3:15,/1:1,/31:1}"
                                                         : nullptr;
        // A message set it has no output for is a base that sends nothing.
        failed += messages ? countOf(send(output + ",/msg/rtcm" + messages)) : 1;
        break;
    }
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
    if (!runLink(LinkOperation::Base))
        return false;
    m_baseStarted = true;
    return true;
}

bool G2Javad::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    // The receiver's modem fetches the table; its lines come in through the parser.
    StopOutput();
    bool listed = false;
    if (send("%req-connect%print,/par/modem/c/state:on") == CommandResult::Pass) {
        listed = send("%req%print,/par/net/tcpcl/ntrip/table:on", kTableTimeout) == CommandResult::Pass;
        send("%req%print,/par/net/tcpcl/error:on");
    }
    StartOutput();
    return listed;
}

bool G2Javad::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    const G2ReceiverSettings& s = settings();
    if (s.correctionMode == CorrectionLink::Internet) {
        if (!connectInternetMountpoint(mountpoint, sendPosition))
            return false;
        SetRoverInputFormat(format);
        return true;
    }
    if (s.correctionMode != CorrectionLink::Modem)
        return true;
    if (!IsSafeCommandText(mountpoint, u",;*\"{}%")) {
        setLastError(CLoadStr(Text::JavadUnsafeText));
        return false;
    }
    StopOutput();
    send("%ack%set,/par/net/tcpcl/mode,off");
    int failed = countOf(send("%req-off%print,/par/net/tcpcl/state:on", -1, kClientOffPolls));
    if (!mountpoint.isEmpty()) {
        send(sendPosition ? "%ack%set,/par/net/tcpcl/ntrip/nmea,10"
                          : "%ack%set,/par/net/tcpcl/ntrip/nmea,-1");
        send("%ack%set,/par/net/tcpcl/ntrip/mountpt," + mountpoint.toUtf8());
        send("%ack%set,/par/net/tcpcl/mode,ntrip");
        failed += countOf(send("%req-connected%print,/par/net/tcpcl/state:on", -1, kClientConnectPolls));
        if (failed == 0)
            SetRoverInputFormat(s.correctionFormat);
    }
    send("%req%print,/par/net/tcpcl/error:on");
    StartOutput();
    return failed == 0;
}

// The receiver's files

bool G2Javad::ListFiles()
{
    StopOutput();
    {
        std::lock_guard lock(m_filesMutex);
        m_recordingFile.clear();
    }
    const int failed = countOf({send("%req%print,/log:on"), send("%req%print,/cur/log:on")});
    StartOutput();
    return failed == 0;
}

bool G2Javad::GetLoggingStatus(QString& file)
{
    if (!ListFiles())
        return false;
    std::lock_guard lock(m_filesMutex);
    file = m_recordingFile;
    return true;
}

bool G2Javad::StartRawLogging(const QByteArray& file, int rate, int)
{
    // The name stays in the log folder: no path of its own.
    const QString name = QString::fromUtf8(file);
    if (name.isEmpty() || !IsSafeCommandText(name, u",;*\"{}%/\\") || name.contains(u"..")) {
        setLastError(CLoadStr(Text::JavadFileNameRefused));
        return false;
    }
    const int milliseconds = RateToMilliseconds(rate);
    if (milliseconds <= 0)
        return false;
    if (send("%ack%create,/log/" + file) != CommandResult::Pass)
        return false;
    return send("%ack%em,/cur/log,/msg/def:" + QByteArray::number(milliseconds * 0.001, 'f', 6)) ==
           CommandResult::Pass;
}

bool G2Javad::DeleteFiles(const QByteArray& name, int)
{
    if (name == "*")
        return send("%ack%remove,/log/") == CommandResult::Pass;
    if (name.isEmpty() || !IsSafeCommandText(QString::fromUtf8(name), u",;*\"{}%"))
        return false;
    return send("%ack%remove," + name) == CommandResult::Pass;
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
    std::optional<CommandResult> satellites;
    if (type == "NAVPOS")
        parseNavPos(line);
    else if (type == "BASLIN")
        parseBaseline(line);
    else if (type == "POSCOV")
        parseCovariance(line);
    else if (type == "DLINK")
        parseLinks(line);
    else if (line.startsWith('$'))
        satellites = parseSatellites(line);
    const std::optional<CommandResult> verdict = answered ? answered : satellites;
    if (verdict)
        result = *verdict;
    return verdict.has_value();
}

std::optional<CommandResult> G2Javad::answer(const QByteArray& line)
{
    const QByteArray pending = pendingCommand().trimmed();
    if (pending.isEmpty())
        return std::nullopt;
    if (line.endsWith(kAck) && pending.startsWith(kAck))
        return line.startsWith("RE") ? CommandResult::Pass : CommandResult::Fail;
    if (pending.startsWith("%req-")) {
        // A state poll: "%req-off%print,/par/modem/c/state:on" passes when the state is "off"; any other
        // state fails the attempt, and the next attempt asks again.
        const qsizetype close = pending.indexOf('%', 1);
        const QByteArray tag = pending.left(close + 1);
        const QByteArray wanted = pending.mid(5, close - 5);
        for (const char* path : {"/par/modem/c/state", "/par/net/tcpcl/state"}) {
            if (!line.contains(tag + path))
                continue;
            QByteArray reply = line;
            reply.replace('=', ',');
            if (CountFields(reply) != 2)
                return std::nullopt;
            // While the modem connects, its states are the stages the user waits through.
            if (tag == "%req-connect%" && QByteArrayView(path) == "/par/modem/c/state") {
                if (field(reply, 2) == "detect")
                    SetWaitText(CLoadStr(Text::JavadStageDetectingModem));
                else if (field(reply, 2).contains("registration"))
                    SetWaitText(CLoadStr(Text::JavadStageRegistering));
            }
            return field(reply, 2) == wanted ? CommandResult::Pass : CommandResult::Fail;
        }
        return std::nullopt;
    }
    if (pending.startsWith(kReq)) {
        // "%req%print,/par/rcv:on" is answered by "%req%/par/rcv=...".
        QByteArray path = pending.mid(qsizetype(sizeof kReq) - 1);
        path = path.mid(path.indexOf(',') + 1);
        if (path.endsWith(":on"))
            path.chop(3);
        if (path == kSourceTablePath)
            return sourceTableLine(line);
        if (line.contains(kReq + path)) {
            parseParameter(line);
            return CommandResult::Pass;
        }
    }
    return std::nullopt;
}

std::optional<CommandResult> G2Javad::sourceTableLine(const QByteArray& line)
{
    // Each line of the caster's table comes as "%req%/par/net/tcpcl/ntrip/table=..."; the last one ends it.
    const qsizetype equals = line.indexOf('=');
    if (!line.contains(QByteArray(kReq) + kSourceTablePath) || equals < 0)
        return std::nullopt;
    const QByteArray rest = line.mid(equals + 1);
    if (rest.startsWith("SOURCETABLE"))
        m_sourceTable.DeleteAllAndRemoveAll();
    if (const qsizetype at = rest.indexOf("STR;"); at >= 0)
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(rest.mid(at)))
            m_sourceTable.Add(*entry);
    if (rest.contains("ENDSOURCETABLE"))
        return CommandResult::Pass;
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
            else if (name == "ver")
                for (int i = 1; i < CountFields(item); i += 2)
                    if (field(item, i) == "main")
                        m_hardware.information[2] = QString::fromLatin1(field(item, i + 1)).remove(u'"');
        });
    } else if (reply.contains("%req%/par/pwr") && CountFields(line) == 2) {
        const auto volts = [](const QByteArray& item) {
            bool ok = false;
            const double value = item.toDouble(&ok);
            return ok ? u"%1V"_s.arg(value, 0, 'f', 1) : QString();
        };
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "ext")
                m_hardware.power[2] = volts(item);
            else if (name == "bat")
                for (int i = 1; i < CountFields(item); i += 2) {
                    const QByteArray battery = field(item, i);
                    if (battery == "a" || battery == "b")
                        m_hardware.power[battery == "a" ? 0 : 1] = volts(field(item, i + 1));
                }
        });
    } else if (reply.contains("%req%/par/dev/blk/a") && CountFields(line) == 2) {
        pairs([&](const QByteArray& name, const QByteArray& item) {
            bool ok = false;
            const qint64 bytes = item.toLongLong(&ok);
            if (!ok || bytes <= 0)
                return;
            if (name == "size")
                m_fileList.totalKb = bytes / kBytesPerKibibyte;
            else if (name == "free")
                m_fileList.freeKb = bytes / kBytesPerKibibyte;
        });
    } else if (reply.contains("%req%/par/ref/pos/gps/geo")) {
        G2DataPosGeod position;
        if (field(value, 1) == "W84") {
            position.latitude = ParseDegreesText(field(value, 2));
            position.longitude = ParseDegreesText(field(value, 3));
            position.height = GetFieldDouble(value, 4).value_or(0.0);
        }
        {
            std::lock_guard lock(m_filesMutex);
            m_referencePosition = position;
        }
        UpdateData(false);
    } else if (reply.contains("%req%/par/opts") && CountFields(line) == 2) {
        pairs([&](const QByteArray& name, const QByteArray& item) {
            if (name == "_GLO")
                for (int i = 1; i < CountFields(item); i += 2)
                    if (field(item, i) == "cur" && field(item, i + 1).toInt() > 0)
                        m_constellations |= Constellation::Glonass;
        });
    } else if (reply.contains("%req%/par/base/mode")) {
        m_baseMode = reply.contains("=on");
    } else if (reply.contains("%req%/log") && CountFields(line) == 2) {
        parseFiles(value);
    } else if (reply.contains("%req%/cur/log") && CountFields(line) == 2) {
        std::lock_guard lock(m_filesMutex);
        m_recordingFile = QString::fromLatin1(value.mid(kFolderPrefix));
    } else if (reply.contains("%req%/par/modem/c/uhf/")) {
        if (m_radioQuery && CountFields(line) == 2)
            parseRadio(line);
    } else if ((reply.contains("%req%/par/modem/c/err") || reply.contains("%req%/par/net/tcpcl/error")) &&
               CountFields(line) == 2) {
        QByteArray errors = value;
        errors.replace('"', "");
        m_working.correction.linkStatus = u"Errors: %1"_s.arg(QString::fromLatin1(errors));
        UpdateData(false);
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

void G2Javad::parseBaseline(const QByteArray& line)
{
    G2DataPosition& p = m_working.position;
    G2DataCorrection& c = m_working.correction;
    const auto x = GetFieldDouble(line, 7), y = GetFieldDouble(line, 8), z = GetFieldDouble(line, 9);
    if (field(line, 5) == "V" && x && y && z) {
        p.baseline = {*x, *y, *z};
        c.SetBaseline(*x, *y, *z);
    } else {
        p.baseline = {};
        c.baselineLength.reset();
    }
    UpdateData(false);
}

void G2Javad::parseCovariance(const QByteArray& line)
{
    std::array<double, 9>& m = m_working.position.covariance;
    m = {};
    if (field(line, 5) == "V") {
        const auto at = [&](int n) { return GetFieldDouble(line, n).value_or(0.0); };
        m[0] = at(7);
        m[4] = at(8);
        m[8] = at(9);
        m[1] = m[3] = at(11);
        m[2] = m[6] = at(12);
        m[5] = m[7] = at(14);
    }
    UpdateData(false);
}

void G2Javad::parseLinks(QByteArray line)
{
    line.replace('@', ',');
    G2DataCorrection& c = m_working.correction;
    const long count = GetFieldLong(line, 3).value_or(0);
    // The link with the least number in its fourth element, the first on a tie.
    std::optional<QByteArray> chosen;
    double least = 0.0;
    for (long i = 0; i < std::min<long>(count, kLinkLimit); ++i) {
        const QByteArray link = field(line, int(4 + i));
        const auto rank = GetFieldDouble(link, 4);
        if (rank && (!chosen || *rank < least)) {
            chosen = link;
            least = *rank;
        }
    }
    if (count > 0 && chosen) {
        const QByteArray letter = field(*chosen, 2);
        c.format = letter == "R"   ? u"RTCM2"_s
                   : letter == "T" ? u"RTCM3"_s
                   : letter == "C" ? u"CMR"_s
                   : letter == "J" ? u"JPS"_s
                                   : u"Unknown"_s;
        c.stationId = QString::fromLatin1(field(*chosen, 3));
        c.receivedCount = int(GetFieldLong(*chosen, 5).value_or(0));
        c.qualityPercent = int(GetFieldLong(*chosen, 7).value_or(0));
    } else {
        c.stationId.clear();
        c.age = -1.0;
        c.format = u"None"_s;
        c.receivedCount = 0;
        c.qualityPercent = 0;
    }
    UpdateData(false);
}

std::optional<CommandResult> G2Javad::parseSatellites(const QByteArray& line)
{
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return std::nullopt;
    const QByteArray pending = pendingCommand().trimmed();
    const QByteArray type = sentence->type();
    if (type == "GSA") {
        // A combined receiver sends one GSA for each system: the set is complete with the second.
        const bool combined = sentence->talker() == "GN";
        const bool first = !combined || !m_combinedGsa;
        if (combined)
            m_combinedGsa = true;
        m_satellites.gsa(*sentence, m_working);
        if (pending.endsWith("/msg/nmea/GSA:0") && (!combined || !first))
            return CommandResult::Pass;
    } else if (type == "GSV") {
        if (m_satellites.gsv(*sentence, m_working)) {
            UpdateData(false);
            if (pending.endsWith("/msg/nmea/GSV:0"))
                return CommandResult::Pass;
        }
    }
    return std::nullopt;
}

void G2Javad::parseFiles(const QByteArray& list)
{
    m_fileList.files.clear();
    for (int i = 1; i < CountFields(list); i += 2) {
        const QByteArray information = field(list, i + 1);
        G2DataFile file{.name = QString::fromLatin1(field(list, i))};
        if (const auto size = GetFieldLong(information, 1))
            file.size = *size / kBytesPerKb;
        QByteArray when = field(information, 2);
        for (const char letter : {'Y', 'M', 'D', 'h', 'm', 's'})
            when.replace(letter, ',');
        const auto part = [&](int n) { return int(GetFieldLong(when, n).value_or(0)); };
        file.time = QDateTime(QDate(part(1), part(2), part(3)), QTime(part(4), part(5), part(6)), Qt::UTC);
        m_fileList.files.push_back(file);
    }
}

void G2Javad::parseRadio(const QByteArray& line)
{
    G2DataRadioConfig& r = m_radioConfig;
    if (line.contains("/link/prot,")) {
        const QByteArray word = field(line, 2);
        r.protocols.RemoveAll();
        for (const auto& [number, name] : kUhfProtocolNames)
            r.protocols.Add(number, QString::fromLatin1(name));
        r.protocols.selected = 0;
        for (const auto& [number, name] : kUhfProtocols)
            if (word == name)
                r.protocols.selected = number;
        return;
    }
    const auto value = GetFieldDouble(line, 2);
    if (!value)
        return;
    if (line.contains("/link/freq,")) {
        r.frequency = *value;
        r.frequencyValid = true;
    } else if (line.contains("/link/pwr,")) {
        const int milliwatts = milliwattsOf(*value);
        r.powers.RemoveAll();
        std::vector<int> levels{kLowestMilliwatts, kHighestMilliwatts};
        if (milliwatts != kLowestMilliwatts && milliwatts != kHighestMilliwatts)
            levels.push_back(milliwatts);
        std::ranges::sort(levels);
        for (const int level : levels)
            r.powers.Add(level, u"%1 mW"_s.arg(level), level == milliwatts);
    } else if (line.contains("/scr,")) {
        r.scrambling = {.value = int(*value), .valid = true};
    } else if (line.contains("/space,")) {
        r.bandwidths.RemoveAll();
        r.bandwidths.Add(int(*value), QString::number(int(*value)), true);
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
