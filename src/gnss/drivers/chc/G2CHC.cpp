#include "gnss/drivers/chc/G2CHC.h"
#include "gnss/drivers/common/GsofRecords.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/chc/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr qsizetype kBufferLimit = 2000;
constexpr qsizetype kUsedLimit = 50; ///< PRNs kept of a PSRDOP
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr quint8 kAppFile = 0x64;
constexpr quint8 kGsofReport = 0x40;
constexpr qsizetype kStxOverhead = 6;
constexpr qsizetype kMaxPacketData = 255;
constexpr int kRgKind = 1;
constexpr int kRhKind = 2;
constexpr int kBumpAt = 10;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadioStep = 12500.0;
constexpr int kModemConnected = 4;
constexpr int kModemAttempts = 240;
constexpr int kFormatTimeout = 20;

enum BumpEvent { Bump = 1, BumpOn = 2, BumpOff = 4, BumpClose = 8 };

constexpr QByteArrayView kPlainReplies[] = {"RK", "RM", "RZ", "FY", "SG", "SJ", "ST", "SW", "VR"};
constexpr quint8 kModuleAcknowledged[] = {0x2B, 0x52, 0x56, 0x57, 0x58, 0x59, 0x5D, 0x5E, 0x5F, 0x60, 0x66,
                                          0x69, 0x6B, 0x6D, 0x74, 0x75, 0x78, 0x82, 0x84, 0x86, 0x88};
constexpr quint8 kGsofOutputs[] = {1, 6, 8, 9, 11, 12, 48, 35, 2};

const TextId* moduleStateText(int state)
{
    switch (state) {
    case 0: return &Text::ChcModemInitializingGsm;
    case 2: return &Text::ChcModemConnectingCaster;
    case 3: return &Text::ChcModemInitializingTcp;
    case 4: return &Text::ChcModemConnectedCaster;
    case 5: return &Text::ChcModemInitializingPpp;
    case 6: return &Text::ChcModemInitializingSim;
    case 7: return &Text::ChcModemWaitingSignal;
    default: return nullptr;
    }
}

void appendBigEndian(QByteArray& out, double value)
{
    char bytes[sizeof value];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

template <class T>
void appendLittleEndian(QByteArray& out, T value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

QByteArray withLineEnd(QByteArrayView text)
{
    return text.toByteArray() + "\r\n";
}

} // namespace

G2CHC::G2CHC(const G2ReceiverSettings& settings) : G2Base(settings)
{
    m_supportedConstellations = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                                Constellation::BeiDou | Constellation::Sbas;
    m_outputRate = 1;
    m_bumpThread = std::thread([this] { bumpLoop(); });
}

G2CHC::~G2CHC()
{
    // The Bump thread sends commands through the port: it ends before the port does.
    signalBump(BumpClose);
    if (m_bumpThread.joinable())
        m_bumpThread.join();
    shutDown();
}

void G2CHC::signalBump(int event)
{
    {
        const std::lock_guard lock(m_bumpMutex);
        m_bumpEvents |= event;
    }
    m_bumpWake.notify_all();
}

void G2CHC::bumpLoop()
{
    bool active = false;
    std::unique_lock lock(m_bumpMutex);
    for (;;) {
        const bool woken = m_bumpWake.wait_for(lock, kBumpPeriod, [this] { return m_bumpEvents != 0; });
        const int events = m_bumpEvents;
        if (events & BumpClose)
            return;
        bool request = false;
        if (!woken) {
            request = active;
        } else if (events & Bump) {
            m_bumpEvents &= ~Bump;
            request = active;
        } else if (events & BumpOn) {
            m_bumpEvents &= ~BumpOn;
            active = true;
        } else if (events & BumpOff) {
            m_bumpEvents &= ~BumpOff;
            active = false;
        }
        if (request) {
            lock.unlock();
            (void)SendFrame("RG", kController, bytes({kOutputCount}));
            lock.lock();
        }
    }
}

QByteArray G2CHC::frame(QByteArrayView code, quint8 destination, QByteArrayView data) const
{
    const quint8 source = settings().port.Port == -1 ? 3 : 1;
    if (code.size() != 2 || data.size() > DollarFrame::kMaxData)
        return {};
    return DollarFrame::frame(code, char(source << 4 | destination), data);
}

CommandResult G2CHC::SendFrame(QByteArrayView code, quint8 destination, QByteArrayView data, int timeout,
                               int attempts)
{
    const QByteArray bytes = frame(code, destination, data);
    if (bytes.isEmpty())
        return CommandResult::Fail;
    if (code == "SI")
        m_resetIdentification = true;
    if (code == "RG") {
        m_countdown = data.isEmpty() ? 0 : quint8(data[0]);
        m_resetAccumulation = true;
    }
    if (code == "VD")
        return WritePort(bytes) ? CommandResult::Pass : CommandResult::Fail;
    return SendCommand(bytes, timeout, attempts);
}

QByteArray G2CHC::BuildModemFrame(quint8 id, QByteArrayView payload)
{
    QByteArray out = bytes({'@', id, quint8(~id), int(payload.size()), 0});
    out += payload;
    quint8 check = 0;
    for (char c : out)
        check ^= quint8(c);
    out += char(check);
    return out;
}

QByteArray G2CHC::BuildEventRecord(quint8 type, quint32 week, double seconds, const G2DataPosGeod& position,
                                   QByteArrayView data)
{
    QByteArray out = bytes({0x01, 0x0B, 0xF4, int(37 + data.size()), type});
    appendLittleEndian<quint32>(out, week);
    appendLittleEndian<double>(out, std::floor(seconds));
    appendLittleEndian<double>(out, position.latitude);
    appendLittleEndian<double>(out, position.longitude);
    appendLittleEndian<double>(out, position.height);
    out += data;
    quint16 sum = 0;
    for (char c : out)
        sum = quint16(sum + quint8(c));
    appendLittleEndian<quint16>(out, sum);
    return out;
}

QByteArray G2CHC::BuildGsofOutputRecord(quint8 subRecordType, int rateCode)
{
    const int frequency = rateCode == 2 ? 11 : rateCode == 4 ? 2 : 3;
    return bytes({7, 6, 10, 1, frequency, 0, subRecordType, 0});
}

QByteArray G2CHC::BuildAppFilePacket(QByteArrayView records, bool withFileHeader)
{
    QByteArray data = withFileHeader ? bytes({0, 0, 0, 3, 0, 1, 0}) : QByteArray();
    data += records;
    if (data.size() > kMaxPacketData)
        return {};
    QByteArray packet = bytes({kStx, 0, kAppFile, int(data.size())}) + data;
    packet += char(G2Base::ByteSum(QByteArrayView(packet).sliced(1)));
    packet += kEtx;
    return packet;
}

CommandResult G2CHC::sendBoardText(QByteArrayView text, int timeout)
{
    return SendFrame("RZ", kController, withLineEnd(text), timeout);
}

CommandResult G2CHC::sendModule(quint8 id, QByteArrayView payload, int timeout, int attempts)
{
    return SendFrame("VS", kModule, BuildModemFrame(id, payload), timeout, attempts);
}

CommandResult G2CHC::sendAppFile(QByteArrayView records)
{
    const QByteArray packet = BuildAppFilePacket(records);
    return packet.isEmpty() ? CommandResult::Fail : SendFrame("RZ", kController, packet);
}

bool G2CHC::Open()
{
    port().SetMessageMode(FramingMode::Raw);
    (void)SendFrame("ST", kController, bytes({0}));
    const bool identified = SendFrame("SI", kController, {}) == CommandResult::Pass;
    StopOutput();
    // Only the second radio family serves a base; a rover's corrections never come by its data port.
    if (!settings().rover && m_radioKind != 2)
        withdrawLinkKinds(CorrectionLink::Radio);
    else if (settings().rover)
        withdrawLinkKinds(CorrectionLink::ExternalDevice);
    return identified;
}

bool G2CHC::Configure()
{
    (void)SendFrame("SJ", kController, bytes({0x60, 0}));
    if (m_board == Board::Gsof)
        offerCorrectionFormats(CorrectionFormat::Scmrx);
    if (m_board == Board::NovAtel) {
        (void)sendBoardText("posave off");
        // Heights above the ellipsoid: the board's own geoid stays out of them.
        (void)sendBoardText("undulation user 0");
    }
    (void)ProgramOutputs();
    SetAntenna();
    SetElevationMask();
    (void)QueryReceiverInfo();
    return true;
}

bool G2CHC::ProgramOutputs()
{
    if (m_board == Board::Gsof) {
        QByteArray records;
        for (const quint8 type : kGsofOutputs)
            records += BuildGsofOutputRecord(type, m_outputRate);
        const QByteArray packet = BuildAppFilePacket(records);
        int failures = 0;
        for (qsizetype at = 0; at < packet.size(); at += kChunk)
            failures +=
                int(SendFrame("RZ", kController,
                              QByteArrayView(packet).sliced(at).first(std::min(kChunk, packet.size() - at))));
        return failures == 0;
    }
    if (m_board == Board::NovAtel) {
        const char* rate = m_outputRate == 2 ? "0.5" : m_outputRate == 4 ? "0.2" : "1.0";
        int failures = 0;
        for (const QByteArrayView text :
             {"unlogall thisport", "unlogall com2", "nmeatalker auto", "log gpgga ontime 1",
              "log gpgsv ontime 10", "log rangecmpb ontime 5", "log psrdopb ontime 1",
              "log refstationb ontime 10"})
            failures += int(sendBoardText(text));
        failures += int(sendBoardText("log bestposb ontime " + QByteArray(rate)));
        return failures == 0;
    }
    return true;
}

bool G2CHC::StartOutput()
{
    const bool started = SendFrame("RG", kController, bytes({kOutputCount})) == CommandResult::Pass;
    signalBump(BumpOn);
    return started;
}

bool G2CHC::StopOutput()
{
    signalBump(BumpOff);
    return SendFrame("RG", kController, bytes({0})) == CommandResult::Pass;
}

bool G2CHC::SetOutputMode(int rateCode)
{
    m_outputRate = rateCode;
    StopOutput();
    (void)ProgramOutputs();
    StartOutput();
    return true;
}

bool G2CHC::QueryReceiverInfo()
{
    StopOutput();
    const bool battery = SendFrame("SD", kController, {}, -1, 3) == CommandResult::Pass;
    const bool identity = SendFrame("SI", kController, {}, -1, 3) == CommandResult::Pass;
    if (!battery || !identity)
        m_hardware.Clear();
    StartOutput();
    return battery && identity;
}

bool G2CHC::SetElevationMask()
{
    const int mask = int(settings().elevationMask);
    if (m_board == Board::Gsof) {
        (void)sendAppFile(bytes({1, 8, mask, 1, 99, 0, 0, 1, 0, 0}));
        (void)sendAppFile(bytes({10, 1, 0}));
    } else if (m_board == Board::NovAtel) {
        const QByteArray degrees = QByteArray::number(mask);
        (void)sendBoardText("ecutoff " + degrees);
        (void)sendBoardText("gloecutoff " + degrees);
        (void)sendBoardText("rtkelevmask user " + degrees);
    }
    return true;
}

bool G2CHC::SetAntenna(QString*)
{
    if (m_board == Board::Gsof) {
        QByteArray record = bytes({8, 12});
        appendBigEndian(record, 0.0);
        record += bytes({0, 0, 0, 0xFF});
        (void)sendAppFile(record);
    }
    return true;
}

bool G2CHC::GetLoggingStatus(QString& file)
{
    file = u"unknown"_s;
    return true;
}

int G2CHC::GetCapabilities()
{
    if (!settings().rover)
        return 0;
    return m_board == Board::Gsof ? 100 : m_board == Board::NovAtel ? 101 : 0;
}

bool G2CHC::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray&)
{
    G2Data data;
    if (!GetData(data) || !data.position.time.isValid())
        return false;
    // The record counts GPS time.
    const QDateTime time = data.position.time.addSecs(settings().leapSeconds);
    const auto week = quint32(DateTimeToGpsWeek(time));
    const double seconds = DateTimeToGpsSeconds(time);
    const G2DataPosGeod& position = data.position.geodetic;
    if (mark == OccupationMark::Start) {
        // The name goes in with a length byte: it may hold any character but a control one.
        constexpr qsizetype kNameLimit = 200;
        if (name.size() > kNameLimit || !IsSafeCommandText(QString::fromLatin1(name), u""))
            return false;
        m_occupationStart = time;
        QByteArray antenna = bytes({2});
        appendLittleEndian<float>(antenna,
                                  float(data.position.antennaHeightApplied.value_or(antennaHeight())));
        antenna += QByteArray(7, '\0');
        int failures = int(SendFrame("FY", kController,
                                     BuildEventRecord(6, week, seconds, position, char(name.size()) + name)));
        failures += int(SendFrame("FY", kController, BuildEventRecord(12, week, seconds, position, antenna)));
        failures += int(SendFrame("FY", kController, bytes({0, 0, 0, 0x89, 0x10})));
        return failures == 0;
    }
    if (mark == OccupationMark::Stored) {
        const qint64 ms = m_occupationStart.isValid() ? m_occupationStart.msecsTo(time) : 0;
        QByteArray duration;
        appendLittleEndian<qint32>(duration, qint32(std::llround(double(ms) / 1000.0)));
        return SendFrame("FY", kController, BuildEventRecord(7, week, seconds, position, duration)) ==
               CommandResult::Pass;
    }
    return true;
}

// Correction links and the base

bool G2CHC::startModemNtrip()
{
    const InternetSource& caster = settings().internet;
    // The module takes zero-separated texts: a zero or a control character would shift its fields.
    for (const QString& text : {caster.user, caster.password, caster.mountpoint})
        if (!IsSafeCommandText(text, u"")) {
            setLastError(CLoadStr(Text::ChcUnsafeCredentials));
            return false;
        }
    const QStringList parts = caster.address.split(u'.');
    QByteArray address;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || value > 255)
            break;
        address += char(value);
    }
    if (parts.size() != 4 || address.size() != 4 || caster.port <= 0 || caster.port > 0xFFFF) {
        setLastError(CLoadStr(Text::ChcCasterAddress));
        return false;
    }
    address += char(caster.port >> 8);
    address += char(caster.port & 0xFF);
    address += char(1);
    const QByteArray login = "RTCM3" + QByteArray(1, '\0') + "m" + QByteArray(1, '\0') +
                             caster.user.toUtf8() + QByteArray(1, '\0') + caster.password.toUtf8() +
                             QByteArray(1, '\0');
    // The password travels in the clear inside the module frame: the trace shows it masked.
    port().addSecret(caster.password.toUtf8());
    int failures = int(sendModule(0x52, address));
    failures += int(sendModule(0x5D, bytes({1})));
    failures += int(sendModule(0x69, bytes({1})));
    failures += int(sendModule(0x6B, login));
    failures += int(sendModule(0x74, {}));
    (void)sendModule(0x2B, {}, 0);
    Clock::instance().pause(std::chrono::milliseconds(5000));
    m_expectedModuleState = kModemConnected;
    failures += int(sendModule(0x63, {}, -1, kModemAttempts));
    return failures == 0;
}

int G2CHC::selectLink(quint8 source, quint8 port)
{
    // One after the other: the order of the operands of + is not defined.
    int failures = int(SendFrame("SJ", kController, bytes({0x3E, source})));
    failures += int(SendFrame("SG", kController, bytes({port})));
    failures += int(SendFrame("VR", kController, bytes({2})));
    failures += int(sendModule(0x69, bytes({0})));
    return failures;
}

bool G2CHC::StartRoverLink(LinkOperation operation)
{
    StopOutput();
    const int kind = settings().correctionMode;
    int failures = 0;
    // The receiver cannot serve corrections through the controller's internet or its own modem.
    if (operation == LinkOperation::Base &&
        (kind == CorrectionLink::Modem || kind == CorrectionLink::Internet))
        ++failures;
    else if (kind == CorrectionLink::ExternalDevice) {
        failures += selectLink(1, 2);
        Clock::instance().pause(std::chrono::milliseconds(1000));
    } else if (kind == CorrectionLink::Radio) {
        failures += selectLink(3, 3);
        if (operation == LinkOperation::ReadRadio) {
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
            if (m_radioKind == 1)
                failures += int(sendModule(0x6E, {}));
            else if (m_radioKind == 2)
                for (const quint8 id : {0x6E, 0x76, 0x89, 0x83, 0x85, 0x87})
                    failures += int(sendModule(id, {}));
            else
                ++failures;
        } else if (operation == LinkOperation::ProgramRadio) {
            SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
            failures += programRadio() ? 0 : 1;
        }
    } else if (kind == CorrectionLink::Modem) {
        const G2ReceiverSettings::Modem& modem = settings().modem;
        // The module takes the login zero-separated: a zero or a control character would shift its fields.
        if (!IsSafeCommandText(modem.apn, u"") || !IsSafeCommandText(modem.user, u"") ||
            !IsSafeCommandText(modem.password, u"")) {
            setLastError(CLoadStr(Text::ChcUnsafeCredentials));
            ++failures;
        } else {
            if (!modem.password.isEmpty())
                port().addSecret(modem.password.toUtf8());
            SetWaitText(CLoadStr(Text::LinkStageModem));
            failures += int(SendFrame("SG", kController, bytes({2})));
            failures += int(sendModule(0x60, bytes({0})));
            failures += int(sendModule(0x56, modem.apn.toUtf8()));
            failures += int(sendModule(0x57, modem.user.toUtf8() + '\0' + modem.password.toUtf8()));
            if (failures == 0 && modem.mode == InternetMode::NtripClient && !startModemNtrip())
                ++failures;
        }
    } else if (kind == CorrectionLink::Internet) {
        SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
        failures += selectLink(1, 2);
        if (settings().internetMode == InternetLink::TcpClient) {
            failures += startInternetLink() ? 0 : 1;
        } else if (settings().internetMode == InternetLink::NtripClient) {
            SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
            failures += GetSourceTable() ? 0 : 1;
        }
    }
    if (failures == 0 && kind != CorrectionLink::None && kind != CorrectionLink::Modem &&
        kind != CorrectionLink::Internet) {
        if (operation == LinkOperation::Rover) {
            SetWaitText(CLoadStr(Text::LinkStageStartingLink));
            failures += SetRoverInputFormat(settings().correctionFormat) ? 0 : 1;
        } else if (operation == LinkOperation::Base) {
            SetWaitText(CLoadStr(Text::LinkStageStartingLink));
            // The base start hands the base's position and station id over in the settings.
            const std::optional<G2DataPosGeod> position =
                settings().reference ? settings().reference : m_basePosition;
            const QString station = !settings().reference        ? m_baseStation
                                    : settings().referenceId < 0 ? QString()
                                                                 : QString::number(settings().referenceId);
            if (!position) {
                setLastError(CLoadStr(Text::ChcNoBasePosition));
                ++failures;
            } else if (!StartBase(*position, station)) {
                ++failures;
            }
        }
    }
    if (m_board == Board::NovAtel)
        (void)sendBoardText("saveconfig");
    StartOutput();
    m_linkActive = true;
    return failures == 0;
}

bool G2CHC::StopLink()
{
    stopCorrectionLinks();
    const bool stopped = SendFrame("SG", kController, bytes({2})) == CommandResult::Pass;
    const bool disabled = DisableBaseOutputs(1);
    m_linkActive = false;
    return stopped && disabled;
}

bool G2CHC::DisableBaseOutputs(quint8 port)
{
    if (m_board != Board::Gsof)
        return true;
    int failures = int(sendAppFile(bytes({7, 8, 2, port, 0, 0, 0, 0, 0, 0})));
    failures += int(sendAppFile(bytes({7, 8, 3, port, 0, 0, 0x21, 0, 0, 0})));
    return failures == 0;
}

bool G2CHC::SetRoverInputFormat(int format)
{
    const bool disabled = DisableBaseOutputs(1);
    if (m_board != Board::NovAtel)
        return disabled;
    (void)sendBoardText("fix none");
    char code = 0;
    if (format == CorrectionFormat::Rtcm2)
        code = 'J';
    else if (format == CorrectionFormat::Rtcm3)
        code = 'j';
    else if (format == CorrectionFormat::Cmr || format == CorrectionFormat::CmrPlus)
        code = '*';
    if (code != 0)
        (void)SendFrame("RM", kController, QByteArrayView(&code, 1), kFormatTimeout);
    return disabled;
}

bool G2CHC::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    bool numeric = false;
    const uint station = stationId.isEmpty() ? 0 : stationId.toUInt(&numeric);
    if (!stationId.isEmpty() && (!numeric || station > 99999999))
        return false;
    m_basePosition = position;
    m_baseStation = stationId;
    int failures = DisableBaseOutputs(1) ? 0 : 1;
    const double height = position.height + antennaHeight();
    const int format = settings().correctionFormat;
    if (m_board == Board::Gsof) {
        QByteArray reference = bytes({3, 37, 0, 0});
        reference += QByteArray::number(station).rightJustified(8, '0');
        appendBigEndian(reference, position.latitude * kDegreesToRadians);
        appendBigEndian(reference, position.longitude * kDegreesToRadians);
        appendBigEndian(reference, height);
        reference += bytes({int(station >> 8 & 0xFF), int(station & 0xFF), int(station & 0xFF)});
        failures += int(sendAppFile(reference));
        int kind = 0, subType = 0;
        if (format == CorrectionFormat::Rtcm2) {
            kind = 3;
            // The profile's message set: RTK, DGPS, or both.
            subType = settings().rtcmSet == 1   ? 9
                      : settings().rtcmSet == 2 ? 10
                      : settings().rtcmSet == 4 ? 11
                                                : 0;
        } else if (format == CorrectionFormat::Rtcm3) {
            kind = 3;
            subType = 0x21;
        } else if (format == CorrectionFormat::Cmr) {
            kind = 2;
            subType = 2;
        } else if (format == CorrectionFormat::CmrPlus) {
            kind = 2;
        } else if (format == CorrectionFormat::Scmrx) {
            kind = 2;
            subType = 3;
        }
        // No output for the format is no base.
        if (kind == 0)
            ++failures;
        Clock::instance().pause(std::chrono::milliseconds(1000));
        failures += int(sendAppFile(bytes({7, 8, kind, 1, 3, 0, subType, 0, 0, 0})));
    } else if (m_board == Board::NovAtel) {
        const QByteArray id = QByteArray::number(station);
        auto send = [&](const QByteArray& text) { failures += int(sendBoardText(text)); };
        send(QString::asprintf("fix position %.10f %.10f %.4f", position.latitude, position.longitude, height)
                 .toLatin1());
        for (const char* text :
             {"unlogall com2", "com com2 9600", "log com2 bestposb ontime 5", "log com2 rawephemb ontime 60",
              "log com2 glorawephemb ontime 80", "log com2 rangecmpb ontime 1", "log com2 timeb ontime 1",
              "log com2 gpgga ontime 1"})
            send(text);
        if (format == CorrectionFormat::Rtcm2) {
            for (const QByteArray& text :
                 {QByteArray("interfacemode com2 novatel rtcm off"), "dgpstxid rtcm \"" + id + "\"",
                  QByteArray("log com2 rtcm3b ontime 15.0"), QByteArray("log com2 rtcm22b ontime 15.0")})
                send(text);
            const int set = settings().rtcmSet;
            if (set == 2 || set == 4)
                send("log com2 rtcm1b ontime 1.0");
            if (set == 1 || set == 4)
                send("log com2 rtcm1819b ontime 1.0");
        } else if (format == CorrectionFormat::Rtcm3) {
            for (const QByteArray& text :
                 {QByteArray("interfacemode com2 novatel rtcmv3 off"), "dgpstxid rtcmv3 \"" + id + "\"",
                  QByteArray("log com2 rtcm1002b ontime 1"), QByteArray("log com2 rtcm1004b ontime 1"),
                  QByteArray("log com2 rtcm1010b ontime 1"), QByteArray("log com2 rtcm1012b ontime 1"),
                  QByteArray("log com2 rtcm1006b ontime 10"), QByteArray("log com2 rtcm1033b ontime 10")})
                send(text);
        } else if (format == CorrectionFormat::Cmr || format == CorrectionFormat::CmrPlus) {
            for (const QByteArray& text :
                 {QByteArray("interfacemode com2 novatel cmr off"), "dgpstxid cmr \"" + id + "\"",
                  QByteArray("log com2 cmrobsb ontime 1"), QByteArray("log com2 cmrgloobsb ontime 1")})
                send(text);
            if (format == CorrectionFormat::Cmr) {
                send("log com2 cmrrefb ontime 10");
                send("log com2 cmrdescb ontime 10.0");
            } else {
                send("log com2 cmrplusb ontime 1");
            }
        } else {
            ++failures;
        }
    } else {
        ++failures;
    }
    return failures == 0;
}

bool G2CHC::ConnectMountpoint(const QString& mountpoint, int, bool sendPosition)
{
    (void)SetRoverInputFormat(settings().correctionFormat);
    if (settings().correctionMode != CorrectionLink::Internet)
        return true;
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    settings().internet.mountpoint = mountpoint;
    settings().internet.sendPosition = sendPosition;
    return startInternetLink();
}

bool G2CHC::WriteCorrections(QByteArrayView bytes)
{
    bool written = true;
    for (qsizetype at = 0; at < bytes.size(); at += kChunk)
        written = SendFrame("VD", kController, bytes.sliced(at, std::min(kChunk, bytes.size() - at))) ==
                      CommandResult::Pass &&
                  written;
    return written;
}

// The parser

void G2CHC::StreamInterrupted()
{
    m_splitter.clear();
    m_accumulated.clear();
    m_pages.clear();
}

bool G2CHC::ParseMessage(const QByteArray& message, CommandResult& result)
{
    const QByteArray pending = pendingCommand();
    bool answered = false;
    if (message.contains("\r\n<OK\r\n[COM")) {
        result = CommandResult::Pass;
        answered = true;
    }
    // The splitter holds two frames at most: a long read goes in by pieces, each drained before the next.
    constexpr qsizetype kPiece = DollarFrame::kMaxData + DollarFrame::kOverhead;
    for (qsizetype at = 0; at < message.size(); at += kPiece) {
        m_splitter.append(QByteArrayView(message).sliced(at, std::min(kPiece, message.size() - at)));
        while (const auto frame = m_splitter.next())
            answered = parseFrame(*frame, pending, result) || answered;
    }
    return answered;
}

bool G2CHC::parseFrame(QByteArrayView frame, QByteArrayView pending, CommandResult& result)
{
    const QByteArrayView code = DollarFrame::code(frame);
    const QByteArrayView data = DollarFrame::data(frame);
    const QByteArrayView pendingCode =
        pending.startsWith("$$") && pending.size() >= 4 ? pending.sliced(2, 2) : QByteArrayView();
    if (code == "RG") {
        if (!data.isEmpty()) {
            parseOutput(data);
            return false;
        }
        if (pendingCode != "RG")
            return false;
        result = CommandResult::Pass;
        return true;
    }
    if (code == "RH") {
        if (!data.isEmpty())
            parseMetered(data);
        return false;
    }
    if (code != pendingCode && !(code == "VI" && pendingCode == "VS"))
        return false;
    if (std::ranges::find(kPlainReplies, code) != std::end(kPlainReplies)) {
        result = CommandResult::Pass;
        return true;
    }
    if (code == "SD") {
        if (data.size() != 5) {
            result = CommandResult::Fail;
            return true;
        }
        const double level = std::clamp((quint8(data[1]) - 66) * 100.0 / 14.0, 10.0, 100.0);
        m_hardware.power[0] = QString::asprintf("%.0f%%", level);
        result = CommandResult::Pass;
        return true;
    }
    if (code == "SI")
        return parseIdentification(data, result);
    if (code == "VI" && data.size() >= 6)
        return parseModule(data, result);
    return false;
}

bool G2CHC::parseIdentification(QByteArrayView data, CommandResult& result)
{
    constexpr qsizetype kParts[] = {55, 55, 18};
    constexpr qsizetype kBlock = 128;
    if (m_resetIdentification.exchange(false)) {
        m_identification = QByteArray(kBlock, '\0');
        m_identificationPart = 0;
    }
    if (m_identification.size() != kBlock)
        m_identification = QByteArray(kBlock, '\0');
    if (m_identificationPart >= 3 || data.size() != kParts[m_identificationPart])
        return false;
    const qsizetype offset = m_identificationPart == 0 ? 0 : m_identificationPart == 1 ? 55 : 110;
    std::memcpy(m_identification.data() + offset, data.data(), size_t(data.size()));
    if (++m_identificationPart < 3)
        return false;
    const QStringList fields = ExtractBufferText(m_identification, 0, 52).split(u' ', Qt::SkipEmptyParts);
    m_hardware.information[0] = fields.value(1);
    m_hardware.information[1] = fields.value(0);
    m_hardware.information[2] = ExtractBufferText(m_identification, 52, 7);
    const int family = quint8(m_identification[126]);
    QString model;
    if (family == 2) {
        m_radioKind = 1;
        switch (quint8(m_identification[59])) {
        case 1: model = u"CHC-FX909 (450-470MHz)"_s; break;
        case 2: model = u"CHC-FX589 (450-470MHz)"_s; break;
        case 3: model = u"CHC-FX589 (410-430MHz)"_s; break;
        case 4: model = u"CHC-FX589 (430-450MHz)"_s; break;
        default: model = u"Motorola Radio"_s; break;
        }
    } else if (family >= 3 && family <= 5) {
        m_radioKind = 2;
        model = family == 3 ? u"Lifangsheng"_s : family == 4 ? u"Huace TR"_s : u"SATEL"_s;
    }
    m_working.radio.firstLabel = u"Model"_s;
    m_working.radio.firstValue = model;
    if (!model.isEmpty())
        radioConfig().SetModel(u"Model"_s, model);
    const int board = quint8(m_identification[90]);
    m_board = board == 1 ? Board::NovAtel : board == 2 ? Board::Gsof : Board::Unknown;
    UpdateData(false);
    result = CommandResult::Pass;
    return true;
}

bool G2CHC::parseModule(QByteArrayView data, CommandResult& result)
{
    const quint8 id = quint8(data[1]);
    if (id == 0x63 && data.size() == 13) {
        const int state = quint8(data[7]);
        if (const TextId* text = moduleStateText(state)) {
            // Also why the link failed, should the modem stop here.
            setLastError(CLoadStr(*text));
            SetWaitText(CLoadStr(*text));
        }
        result = state == m_expectedModuleState ? CommandResult::Pass : CommandResult::Fail;
        return true;
    }
    if (parseRadio(id, data)) {
        UpdateData(false);
        result = CommandResult::Pass;
        return true;
    }
    if (std::ranges::find(kModuleAcknowledged, id) != std::end(kModuleAcknowledged)) {
        result = CommandResult::Pass;
        return true;
    }
    return false;
}

bool G2CHC::parseRadio(quint8 id, QByteArrayView data)
{
    G2DataRadioInfo& info = m_working.radio;
    G2DataRadioConfig& radio = radioConfig();
    const int value = quint8(data[7 < data.size() ? 7 : 0]);
    using Names = std::initializer_list<std::pair<int, const char*>>;
    const auto rebuild = [value](G2RadioList& list, Names names) {
        list.RemoveAll();
        for (const auto& [code, name] : names)
            list.Add(code, QString::fromLatin1(name), code == value);
        return list.selected >= 0;
    };
    if (id == 0x6E && data.size() == 13) {
        rebuild(radio.protocols,
                m_radioKind == 2
                    ? Names{{5, "Transparent"}, {6, "TRIMTALK"}, {8, "Satel 3AS"}, {9, "PCC 4FSK"}}
                    : Names{{1, "CHC"}, {5, "Transparent"}, {6, "TRIMTALK"}});
        radio.frequency = (quint8(data[9]) * 256 + quint8(data[8])) * kRadioStep;
        radio.frequencyValid = true;
        info.secondLabel = u"Protocol"_s;
        info.secondValue.clear();
        for (const G2RadioEntry& entry : radio.protocols.entries)
            if (entry.value == radio.protocols.selected)
                info.secondValue = entry.name;
        info.frequency = radio.frequency;
        return true;
    }
    if (id == 0x85 && data.size() == 42) {
        radio.channels.clear();
        radio.channelTable = true;
        constexpr int kChannels = 16;
        for (int i = 0; i < kChannels; ++i) {
            const double hz = (quint8(data[8 + 2 * i]) * 256 + quint8(data[7 + 2 * i])) * kRadioStep;
            radio.AddChannel(i + 1, u"%1 - %2 MHz"_s.arg(i + 1).arg(hz / 1e6, 0, 'f', 4), hz, false);
        }
        return true;
    }
    if (data.size() != 11)
        return false;
    switch (id) {
    case 0x76:
        info.power = rebuild(radio.powers, {{2, "100 mW"}, {3, "500 mW"}, {4, "1 W"}})
                         ? (value == 2   ? 100.0
                            : value == 3 ? 500.0
                                         : 1000.0)
                         : 0.0;
        return true;
    case 0x79: rebuild(radio.linkRates, {{1, "4800"}, {0, "9600"}, {2, "19200"}}); return true;
    case 0x83: radio.fec = {.value = qint8(value), .valid = true}; return true;
    case 0x87:
        radio.selectedChannel = value;
        info.channel = value;
        return true;
    case 0x89:
        info.bandwidth = rebuild(radio.bandwidths, {{0, "12.5 kHz"}, {2, "25 kHz"}})
                             ? (value == 0 ? 12500.0 : 25000.0)
                             : 0.0;
        return true;
    default: return false;
    }
}

bool G2CHC::programRadio()
{
    const G2DataRadioConfig& radio = radioConfig();
    const auto one = [](int value) { return bytes({value}); };
    const auto fits = [](int value) { return value >= 0 && value <= 0xFF; };
    if (m_radioKind == 1) {
        const qint64 steps = std::llround(radio.frequency / kRadioStep);
        if (!fits(radio.protocols.GetSelected()) || !radio.frequencyValid || steps <= 0 || steps > 0xFFFF)
            return false;
        const int high = int(steps / 256);
        int failures = int(sendModule(0x60, one(radio.protocols.GetSelected())));
        failures += int(sendModule(0x6D, bytes({high, int(steps - high * 256)})));
        return failures == 0;
    }
    if (m_radioKind == 2) {
        if (!fits(radio.protocols.GetSelected()) || !fits(radio.powers.GetSelected()) ||
            !fits(radio.bandwidths.GetSelected()) || !radio.fec.valid || !fits(radio.GetSelectedChannel()))
            return false;
        int failures = int(sendModule(0x60, one(radio.protocols.GetSelected())));
        failures += int(sendModule(0x75, one(radio.powers.GetSelected())));
        failures += int(sendModule(0x88, one(radio.bandwidths.GetSelected())));
        failures += int(sendModule(0x82, one(quint8(radio.fec.value))));
        failures += int(sendModule(0x86, one(radio.GetSelectedChannel())));
        return failures == 0;
    }
    return false;
}

void G2CHC::completeItem()
{
    if (m_countdown > 0)
        --m_countdown;
}

void G2CHC::parseOutput(QByteArrayView data)
{
    if (m_resetAccumulation.exchange(false) || m_accumulatedKind != kRgKind) {
        m_accumulated.clear();
        m_accumulatedKind = kRgKind;
    }
    if (m_countdown == kBumpAt)
        signalBump(Bump);
    if (m_accumulated.size() + data.size() > kBufferLimit) {
        m_accumulated.clear();
        return;
    }
    m_accumulated += data;
    // Each item is taken when its own length says it is whole; what cannot begin one is dropped.
    while (!m_accumulated.isEmpty()) {
        const QByteArrayView bytes = m_accumulated;
        qsizetype size = 0;
        if (bytes.front() == kStx) {
            if (bytes.size() < 4)
                return;
            size = quint8(bytes[3]) + kStxOverhead;
            if (bytes.size() < size)
                return;
            if (bytes[size - 1] == kEtx)
                parseStx(bytes.first(size));
        } else if (bytes.startsWith(QByteArrayView(NovAtel::kSync, 1))) {
            size = NovAtel::logSize(bytes);
            if (size < 0) {
                m_accumulated.clear();
                return;
            }
            if (size == 0 || bytes.size() < size)
                return;
            parseLog(bytes.first(size));
        } else if (bytes.startsWith("$G") || bytes == "$") {
            const qsizetype end = bytes.indexOf("\r\n");
            if (end < 0)
                return;
            size = end + 2;
            parseSentence(bytes.first(size));
        } else {
            m_accumulated.clear();
            return;
        }
        completeItem();
        m_accumulated.remove(0, size);
    }
}

void G2CHC::parseMetered(QByteArrayView data)
{
    if (m_accumulatedKind != kRhKind) {
        m_accumulated.clear();
        m_accumulatedKind = kRhKind;
    }
    if (m_accumulated.size() + data.size() > kBufferLimit) {
        m_accumulated.clear();
        return;
    }
    m_accumulated += data;
    const qsizetype whole = 8 * quint8(m_accumulated[0]) + 10;
    if (m_accumulated.size() < whole)
        return;
    if (m_accumulated.size() == whole) {
        if (m_countdown == 1)
            signalBump(Bump);
        completeItem();
    }
    m_accumulated.clear();
}

void G2CHC::parseStx(QByteArrayView packet)
{
    if (!VerifyChecksum(packet) || quint8(packet[2]) != kGsofReport || packet.size() < 8)
        return;
    const qsizetype length = quint8(packet[3]);
    if (length < 3)
        return;
    const int page = quint8(packet[5]);
    const int last = quint8(packet[6]);
    // A report begins at its first page: the pages of an unfinished one are stale.
    if (page == 0)
        m_pages.clear();
    if (m_pages.size() + length - 3 > kBufferLimit) {
        m_pages.clear();
        return;
    }
    m_pages += packet.sliced(7, length - 3);
    if (page == last) {
        parseGsof(m_pages);
        m_pages.clear();
    }
}

void G2CHC::parseGsof(QByteArrayView report)
{
    G2DataPosition& position = m_working.position;
    bool newPosition = false;
    for (qsizetype at = 0; at + 2 <= report.size();) {
        const int type = quint8(report[at]);
        const qsizetype size = quint8(report[at + 1]) + 2;
        if (at + size > report.size())
            break;
        const GsofRecords::Outcome outcome =
            GsofRecords::take(type, report.sliced(at + 2, size - 2), m_working, settings().leapSeconds);
        at += size;
        if (outcome.position) {
            position.geodetic.latitude = outcome.position->latitude;
            position.geodetic.longitude = outcome.position->longitude;
            reduceAntennaHeight(position, outcome.position->height, antennaHeight());
            newPosition = true;
        }
        if (outcome.satellites)
            UpdateData(false);
    }
    if (newPosition) {
        m_working.present = true;
        UpdateData(true);
    }
}

void G2CHC::parseLog(QByteArrayView bytes)
{
    // A log whose CRC does not hold is dropped whole.
    const auto log = NovAtel::parse(bytes);
    if (!log)
        return;
    G2DataPosition& position = m_working.position;
    if (log->id == NovAtelRecords::kBestPosId) {
        const auto best = NovAtelRecords::bestPos(log->body);
        if (!best)
            return;
        position.SetTime(GpsWeekToDateTime(log->week, double(log->milliseconds / 1000)), TimeBase::Gps,
                         settings().leapSeconds);
        // An unlisted position type keeps the previous class.
        if (best->solution)
            position.solution = *best->solution;
        position.geodetic = best->position;
        reduceAntennaHeight(position, best->position.height, antennaHeight());
        position.hasDeviations = true;
        position.satellites = best->satellitesInSolution;
        m_working.correction.age = best->correctionAge;
        m_working.present = true;
        UpdateData(true);
    } else if (log->id == NovAtelRecords::kPsrDopId) {
        const auto dop = NovAtelRecords::psrDop(log->body);
        const auto prns = NovAtelRecords::psrDopSatellites(log->body, kUsedLimit);
        if (!dop || !prns)
            return;
        m_working.satellites.pdop = position.pdop = dop->pdop;
        m_working.satellites.hdop = dop->hdop;
        m_working.satellites.vdop = dop->vdop;
        m_usedPrns.clear();
        for (int prn : *prns)
            m_usedPrns.push_back(prn >= 38 && prn <= 61 ? prn + 27 : prn);
    } else if (log->id == NovAtelRecords::kRefStationId) {
        const auto station = NovAtelRecords::refStation(log->body);
        if (!station)
            return;
        G2DataCorrection& correction = m_working.correction;
        if (station->format.isEmpty()) {
            correction.Clear();
            return;
        }
        correction.reference = station->position;
        correction.stationId = station->stationId;
        correction.format = station->format;
    } else if (log->id == NovAtelRecords::kBaselineId) {
        const auto line = NovAtelRecords::baseline(log->body);
        if (!line)
            return;
        position.baseline = line->vector;
        position.covariance = {};
        position.covariance[0] = double(line->sigma[0]) * line->sigma[0];
        position.covariance[4] = double(line->sigma[1]) * line->sigma[1];
        position.covariance[8] = double(line->sigma[2]) * line->sigma[2];
    }
}

void G2CHC::parseSentence(QByteArrayView line)
{
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return;
    const QByteArray address = sentence->talker() + sentence->type();
    constexpr int kGgaFields = 14;
    if (address == "GPGGA" && sentence->fieldCount() == kGgaFields) {
        if (m_board == Board::Gsof)
            if (const auto age = sentence->number(13))
                m_working.correction.age = *age;
        UpdateData(false);
    } else if (sentence->type() == "GSA") {
        m_satellites.gsa(*sentence, m_working);
    } else if (sentence->type() == "GSV" && m_satellites.gsv(*sentence, m_working)) {
        if (!m_usedPrns.empty()) {
            m_working.satellites.ClearUsed(Constellation::All);
            for (int prn : m_usedPrns)
                m_working.satellites.SetUsed(prn, true, Constellation::Unknown);
        }
        UpdateData(false);
    }
}
