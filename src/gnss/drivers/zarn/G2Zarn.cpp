#include "gnss/drivers/zarn/G2Zarn.h"

#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/StxPacket.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/zarn/CaretFrame.h"
#include "gnss/drivers/zarn/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/G2ModelTable.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QtEndian>

#include <numbers>

namespace {

constexpr quint32 kTwoBatteryModels[] = {0x40000008, 0x40000040, 0x80410002};
constexpr quint32 kNoDataLinkRovers[] = {0x20004, 0x10000004};
constexpr quint32 kPercentageModel = 0x40000080;
constexpr quint32 kSingleBoardModels[] = {0x40000008, 0x40000040, 0x40000080, 0x40000100, 0x80410002};
constexpr quint32 kTiltModels[] = {0x20004, 0x10000004, 0x40000100};

constexpr auto kFramePause = 100ms;
constexpr quint8 kApplicationFile = 100;
constexpr int kOutputTimeout = 1;
constexpr int kOutputTries = 3;
constexpr quint8 kStreamedRecords[] = {1, 6, 8, 9, 11, 12, 48, 35, 2};
constexpr QByteArrayView kNovAtelLogs[] = {
    "log psrdopb ontime 1.0\r\n",   "log bslnxyzb ontime 1.0\r\n",  "log bestposb ontime 1.0\r\n",
    "log satvis2b ontime 10.0\r\n", "log bestsatsb ontime 2.0\r\n", "log refstationinfob onchanged\r\n",
};
constexpr int kStopRepeats = 3;
constexpr int kRecordingNameSize = 8;
constexpr quint8 kRecordingPort = 8;

/// The receiver's port 1 rates, by their code in frame 115; any other rate is 38400.
constexpr int kPortBauds[] = {4800, 9600, 19200, 38400, 57600, 115200};
constexpr quint8 kOtherBaudCode = 3;

/// Link mode bits of frame 8.
constexpr quint8 kBase = 1;
constexpr quint8 kRover = 2;
constexpr quint8 kBaseRecording = 4;
constexpr quint8 kViaPortOne = 128;
constexpr quint8 kViaRadio = 16;
constexpr quint8 kViaModem = 32;
constexpr quint8 kViaInternet = 64;
constexpr quint8 kAllSystems = 255;
/// Frame 35's modem set-up, frame 56's connection kinds.
constexpr quint8 kModemSetup = 0x82;
constexpr quint8 kCasterByProfile = 3;
constexpr quint8 kCasterWithLogin = 0;
/// The modem's signal byte below this is a signal.
constexpr quint8 kNoSignal = 32;
constexpr int kSignalTries = 30;
constexpr auto kSignalPause = 1000ms;
constexpr auto kRadioRestart = 5000ms;
/// The profile's modem modes that take a caster's stream.
constexpr int kModemNtrip = 8192;
constexpr quint8 kOccupation = 4;
constexpr qsizetype kOccupationSize = 43;
constexpr qsizetype kBasePositionReply = 40;
/// The models' raw-logging kind whose base records alongside its link.
constexpr quint32 kRecordsWithBase = 8;
constexpr quint8 kPositionMask = 99;

bool inList(std::span<const quint32> models, quint32 model)
{
    return std::ranges::find(models, model) != models.end();
}

QByteArray bigEndian(double value)
{
    QByteArray bytes(sizeof value, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// A text behind its length byte; nothing when it holds a control character or does not fit the byte.
std::optional<QByteArray> counted(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (!IsSafeCommandText(text, u"") || bytes.size() > CaretFrame::kMaxPayload ||
        QString::fromLatin1(bytes) != text)
        return std::nullopt;
    return byteOf(int(bytes.size())) + bytes;
}

QByteArray bigEndianFloat(float value)
{
    QByteArray bytes(sizeof value, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

template <class T>
void putLittleEndian(QByteArray& bytes, qsizetype at, T value)
{
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray recordingName(const QByteArray& name)
{
    return name.left(kRecordingNameSize).leftJustified(kRecordingNameSize, '\0');
}

QByteArray littleEndianFloat(float value)
{
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

/// The format code of frame 8 for a rover, and of frame 114 for a base.
quint8 roverFormatCode(int format)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return 0;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: return 2;
    case CorrectionFormat::Scmrx: return 4;
    default: return 1;
    }
}

quint8 baseFormatCode(int format, bool gsofBoard)
{
    switch (format) {
    case CorrectionFormat::Rtcm2: return 0;
    case CorrectionFormat::Cmr: return 2;
    case CorrectionFormat::CmrPlus: return 3;
    case CorrectionFormat::Scmrx: return gsofBoard ? 4 : 1;
    default: return 1;
    }
}

} // namespace

G2Zarn::G2Zarn(const G2ReceiverSettings& settings) : G2Base(settings) {}

bool G2Zarn::isTwoBatteryModel() const
{
    return inList(kTwoBatteryModels, settings().model);
}

bool G2Zarn::isPercentageModel() const
{
    return settings().model == kPercentageModel;
}

bool G2Zarn::isSingleBoardModel() const
{
    return inList(kSingleBoardModels, settings().model);
}

bool G2Zarn::isTiltModel() const
{
    return inList(kTiltModels, settings().model);
}

bool G2Zarn::SendFrame(quint8 id, QByteArrayView payload, int textTimeout, QByteArray* reply)
{
    const QByteArray frame = CaretFrame::build(id, payload);
    if (frame.isEmpty())
        return false;
    int timeout = kDefaultTimeoutSeconds;
    switch (id) {
    case BoardData: timeout = textTimeout; break;
    case ModemPower:
    case RadioPower:
    case 27:
    case SourceTable: timeout = kLongTimeout; break;
    case 67:
    case 68: timeout = kRadioTimeout; break;
    default: break;
    }
    {
        const std::lock_guard lock(m_replyMutex);
        m_reply.clear();
    }
    // Corrections must not slip in between a frame and its reply.
    internet().SetPaused(true);
    CommandResult result = CommandResult::NoReply;
    const int sends = id == BoardData ? 1 : kSends;
    for (int send = 0; send < sends && result == CommandResult::NoReply; ++send) {
        Clock::instance().pause(kFramePause);
        result = SendCommand(frame, timeout);
        Clock::instance().pause(kFramePause);
    }
    internet().SetPaused(false);
    if (result != CommandResult::Pass)
        return false;
    if (reply) {
        const std::lock_guard lock(m_replyMutex);
        *reply = m_reply;
    }
    return true;
}

void G2Zarn::SendBoardText(QByteArrayView text)
{
    if (text.size() <= CaretFrame::kMaxPayload)
        (void)SendFrame(BoardData, text, 0);
}

CommandResult G2Zarn::SendBoardPacket(quint8 type, QByteArrayView data, bool fileHeader, int timeout)
{
    const auto packet = StxPacket::build(type, data, fileHeader);
    if (!packet || packet->size() > CaretFrame::kMaxPayload)
        return CommandResult::Fail;
    return SendFrame(BoardData, *packet, timeout) ? CommandResult::Pass : CommandResult::Fail;
}

bool G2Zarn::Open()
{
    port().SetMessageMode(FramingMode::Raw);
    StopOutput();
    m_stopDepth = 0;
    return SendFrame(MasterFirmware);
}

bool G2Zarn::Configure()
{
    // The board's kind decides every command below, so it is asked first: asked after them, the mask, the
    // antenna and the undulation would never reach the board.
    QByteArray reply;
    if (SendFrame(BoardKind, {}, -1, &reply))
        UpdateData(false);
    (void)SendFrame(RadioKind);
    StopOutput();
    SetAntenna();
    SetElevationMask();
    m_supportedConstellations = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                                Constellation::BeiDou | Constellation::Sbas;
    if (settings().rover) {
        // These rovers take no corrections on a data port of their own.
        if (inList(kNoDataLinkRovers, settings().model))
            withdrawLinkKinds(CorrectionLink::ExternalDevice);
        if (isTwoBatteryModel())
            SetWaitResultText(CLoadStr(Text::ZarnTwoBatteries));
    }
    return true;
}

bool G2Zarn::SetAntenna(QString*)
{
    switch (board()) {
    case Board::Gsof: {
        QByteArray antenna =
            byteOf(8) + byteOf(12) + QByteArray(8, '\0') + QByteArray(3, '\0') + byteOf(0xFF);
        (void)SendBoardPacket(kApplicationFile, antenna, true);
        break;
    }
    case Board::NovAtel: SendBoardText("rtkantenna unknown disable"); break;
    case Board::None: break;
    }
    return true;
}

bool G2Zarn::SetElevationMask()
{
    const int mask = int(settings().elevationMask);
    switch (board()) {
    case Board::Gsof: {
        const QByteArray group = byteOf(10) + byteOf(1) + byteOf(0);
        const QByteArray settingsRecord = group + byteOf(1) + byteOf(8) + byteOf(mask) + byteOf(1) +
                                          byteOf(kPositionMask) + QByteArray(5, '\0');
        if (SendBoardPacket(kApplicationFile, group, true) != CommandResult::Pass ||
            SendBoardPacket(kApplicationFile, settingsRecord, true) != CommandResult::Pass)
            return false;
        break;
    }
    case Board::NovAtel:
        SendBoardText("elevationcutoff all " + QByteArray::number(mask) + "\r\n");
        SendBoardText("undulation user 0\r\n");
        break;
    case Board::None: break;
    }
    return true;
}

bool G2Zarn::StopOutput()
{
    bool stopped = true;
    switch (board()) {
    case Board::Gsof: {
        const QByteArray allOff = byteOf(7) + byteOf(4) + byteOf(0xFF) + QByteArray(3, '\0');
        stopped = SendBoardPacket(kApplicationFile, allOff, true) == CommandResult::Pass;
        break;
    }
    case Board::NovAtel:
        for (int i = 0; i < kStopRepeats; ++i)
            SendBoardText("unlogall thisport\r\n");
        break;
    case Board::None: break;
    }
    ++m_stopDepth;
    return stopped;
}

bool G2Zarn::StartOutput()
{
    bool started = true;
    if (m_stopDepth < 2) {
        switch (board()) {
        case Board::Gsof: {
            QByteArray records;
            for (const quint8 type : kStreamedRecords)
                records += byteOf(7) + byteOf(6) + byteOf(10) + byteOf(0) + byteOf(3) + byteOf(0) +
                           byteOf(type) + byteOf(0);
            started = false;
            for (int i = 0; i < kOutputTries && !started; ++i)
                started =
                    SendBoardPacket(kApplicationFile, records, true, kOutputTimeout) == CommandResult::Pass;
            break;
        }
        case Board::NovAtel:
            for (const QByteArrayView log : kNovAtelLogs)
                SendBoardText(log);
            break;
        case Board::None: break;
        }
    }
    if (m_stopDepth > 0)
        --m_stopDepth;
    return started;
}

bool G2Zarn::QueryReceiverInfo()
{
    StopOutput();
    QList<quint8> commands{MasterFirmware, MasterHardware, SerialNumber, ProductNumber, Power};
    if (!isSingleBoardModel())
        commands << SecondFirmware << SecondHardware;
    bool ok = true;
    for (const quint8 id : commands)
        ok = SendFrame(id) && ok;
    StartOutput();
    if (!ok)
        m_hardware.Clear();
    UpdateData(false, true);
    return ok;
}

int G2Zarn::GetCapabilities()
{
    using namespace LinkCapability;
    if (!settings().rover)
        return 0;
    switch (board()) {
    case Board::Gsof: return StationId | ReferencePosition;
    case Board::NovAtel: return Format | Age | StationId | ReferencePosition | Health;
    case Board::None: break;
    }
    return 0;
}

bool G2Zarn::GetLoggingStatus(QString& file)
{
    QByteArray reply;
    if (!SendFrame(RecordingStatus, {}, -1, &reply))
        return false;
    file.clear();
    if (reply.size() > CaretFrame::kPayloadAt && quint8(reply[3]) > 0 && reply[4] != 0)
        file = ExtractBufferText(reply, CaretFrame::kPayloadAt, quint8(reply[3]));
    return true;
}

bool G2Zarn::StartRawLogging(const QByteArray& file, int, int)
{
    if (file.isEmpty() || !IsSafeCommandText(QString::fromLatin1(file)))
        return false;
    const QByteArray name = recordingName(file);
    const QByteArray payload = byteOf(1) + name + byteOf(1) +
                               littleEndianFloat(float(settings().antennaHeightToReferencePoint)) + name +
                               byteOf(kRecordingPort);
    return SendFrame(Recording, payload);
}

bool G2Zarn::StopRawLogging()
{
    const QByteArray name(kRecordingNameSize, '\0');
    const QByteArray payload =
        byteOf(1) + name + byteOf(1) + littleEndianFloat(0) + name + byteOf(kRecordingPort);
    const bool stopped = SendFrame(RecordingStop);
    return SendFrame(Recording, payload) && stopped;
}

quint8 G2Zarn::linkModeByte(quint8 mode) const
{
    const int link = settings().correctionMode;
    if (settings().correctionPort == 1)
        return link == CorrectionLink::Modem && mode != kRover ? mode : quint8(mode + kViaPortOne);
    switch (link) {
    case CorrectionLink::Radio: return quint8(mode + kViaRadio);
    case CorrectionLink::Modem: return quint8(mode + kViaModem);
    case CorrectionLink::Internet:
        return mode == kRover ? quint8(mode + kViaInternet) : quint8(mode + kViaRadio);
    default: return mode == kRover ? mode : quint8(mode + kViaRadio);
    }
}

bool G2Zarn::SetRoverInputFormat(int format)
{
    StopOutput();
    bool ok = true;
    if (format != -1) {
        if (recordsWithBase() && settings().profile.RawLogging.Active)
            (void)StartRawLogging(settings().profile.RawLogging.Filename.text().toLatin1(), 0, 0);
        const QByteArray payload = byteOf(linkModeByte(kRover)) + byteOf(roverFormatCode(format)) +
                                   byteOf(kAllSystems) + byteOf(int(settings().elevationMask)) +
                                   byteOf(kPositionMask);
        ok = SendFrame(LinkMode, payload);
        Clock::instance().pause(kInputSettle);
    } else if (board() == Board::NovAtel) {
        SendBoardText("fix none\r\n");
    }
    StartOutput();
    return ok;
}

bool G2Zarn::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    // A board of unknown kind would be told nothing: that is no base.
    if (board() == Board::None)
        return false;
    SetElevationMask();
    StopOutput();
    const bool recording = recordsWithBase() && settings().profile.RawLogging.Active;
    const quint8 mode = linkModeByte(recording ? quint8(kBase | kBaseRecording) : kBase);
    const int format = settings().correctionFormat;
    const quint8 station = quint8(stationId.toInt());
    const double height = position.height + antennaHeight();
    QByteArray payload;
    if (board() == Board::Gsof) {
        constexpr double kRadians = std::numbers::pi / 180.0;
        payload = byteOf(baseFormatCode(format, true)) + byteOf(station) + QByteArray(" Base    ") +
                  bigEndian(position.latitude * kRadians) + bigEndian(position.longitude * kRadians) +
                  bigEndian(height);
        Clock::instance().pause(1s);
    } else {
        const QByteArray text = QByteArray::number(position.latitude, 'f', 8) + ' ' +
                                QByteArray::number(position.longitude, 'f', 8) + ' ' +
                                QByteArray::number(height, 'f', 3);
        payload = byteOf(baseFormatCode(format, false)) + byteOf(station) + byteOf(int(text.size())) + text +
                  byteOf(0);
    }
    const bool positioned = SendFrame(BasePosition, payload);
    const bool sending = positioned && SendFrame(LinkMode, byteOf(mode));
    Clock::instance().pause(kBaseSettle);
    StartOutput();
    return positioned && sending;
}

bool G2Zarn::roverStep(LinkOperation operation)
{
    SetWaitText(CLoadStr(Text::LinkStageStartingLink));
    return startLinkRole(operation);
}

bool G2Zarn::StartRoverLink(LinkOperation operation)
{
    StopOutput();
    if (settings().correctionPort == 1) {
        const auto code = std::ranges::find(kPortBauds, settings().correctionOutput.Baud);
        (void)SendFrame(PortBaud, byteOf(code == std::end(kPortBauds) ? kOtherBaudCode
                                                                      : int(code - std::begin(kPortBauds))));
    }
    bool ok = true;
    bool roverAllowed = false;
    bool done = false;
    const bool radioOperation =
        operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio;
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice: roverAllowed = true; break;
    case CorrectionLink::Radio:
        roverAllowed = true;
        if (settings().correctionPort != 2) {
            // The radio answers on port 2 only: there is nothing to read or program elsewhere.
            ok = !radioOperation;
            done = radioOperation;
            break;
        }
        // Programming power-cycles the radio itself.
        if (operation != LinkOperation::ProgramRadio) {
            SetWaitText(CLoadStr(Text::LinkStagePoweringRadio));
            ok = SendFrame(ModemPower, byteOf(0)) && SendFrame(RadioPower, byteOf(1));
        }
        if (ok && operation == LinkOperation::ReadRadio) {
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
            radioConfig().Reset();
            QByteArray reply;
            ok = SendFrame(RadioRead, {}, -1, &reply) && takeRadio(reply);
            if (!ok)
                setLastError(CLoadStr(Text::ZarnRadioUnknown));
        } else if (ok && operation == LinkOperation::ProgramRadio) {
            SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
            ok = programRadio();
        }
        done = radioOperation;
        break;
    case CorrectionLink::Modem:
        m_sourceTable.DeleteAllAndRemoveAll();
        ok = startModem();
        if (ok && modemNtrip()) {
            const auto caster = casterField();
            const auto mountpoint = counted(settings().internet.mountpoint);
            ok = caster && mountpoint &&
                 SendFrame(CasterConnection,
                           byteOf(kCasterByProfile) + *caster + *mountpoint + QByteArray(3, '\0'));
            roverAllowed = ok;
            if (!caster || !mountpoint)
                setLastError(CLoadStr(Text::ZarnModemText));
        }
        break;
    case CorrectionLink::Internet:
        // The controller's corrections reach the receiver on its port 2.
        settings().correctionPort = 2;
        (void)SendFrame(RadioPower, byteOf(0));
        (void)SendFrame(ModemPower, byteOf(0));
        m_sourceTable.DeleteAllAndRemoveAll();
        ok = SharedGetSourceTable();
        break;
    default: break;
    }
    if (ok && !done && settings().correctionMode != CorrectionLink::None &&
        (roverAllowed || operation == LinkOperation::Base))
        ok = roverStep(operation);
    StartOutput();
    m_linkActive = true;
    return ok;
}

bool G2Zarn::HasRadioSettings() const
{
    return settings().correctionMode == CorrectionLink::Radio && settings().correctionPort == 2;
}

bool G2Zarn::takeRadio(QByteArrayView frame)
{
    const WireReader big(frame, WireReader::Order::Big);
    const auto kind = big.u8(4);
    if (!kind)
        return false;
    G2DataRadioConfig& radio = radioConfig();
    if ((*kind == 0 || *kind == 2 || *kind == 7) && frame.size() == 8) {
        radio.SetModel(u"Model"_s, u"Pacific Crest"_s);
        constexpr const char* kProtocols[] = {
            "Transparent (timeout)", "Transparent (char)", "Packet",       "Auto-repeater",
            "Fast Asynchronous",     "TrimMark II/IIe",    "TrimTalk 450s"};
        for (int i = 0; i < int(std::size(kProtocols)); ++i)
            radio.protocols.Add(i, QString::fromLatin1(kProtocols[i]));
        radio.protocols.Select(quint8(frame[5]));
        constexpr int kChannels = 16;
        for (int channel = 0; channel < kChannels; ++channel)
            radio.AddChannel(channel, QString::number(channel), 0.0, channel == quint8(frame[6]));
        return true;
    }
    if (*kind == 0x20 && (frame.size() == 11 || frame.size() == 12)) {
        const auto frequency = big.f32(6);
        if (!frequency)
            return false;
        if (m_radioKind == 2)
            radio.SetModel(u"Model"_s, u"SATEL"_s);
        else if (m_radioKind == 5)
            radio.SetModel(u"Model"_s, u"TR"_s);
        constexpr std::pair<int, const char*> kProtocols[] = {
            {0x30, "SATEL 3AS"}, {0x31, "PacCrest 4FSK"}, {0x32, "PacCrest GMSK"}, {0x33, "TrimTalk"}};
        for (const auto& [value, name] : kProtocols)
            radio.protocols.Add(value, QString::fromLatin1(name));
        radio.protocols.Select(quint8(frame[5]));
        radio.frequency = double(*frequency) * 1e6;
        radio.frequencyValid = true;
        if (quint8(frame[3]) > 6 && !isSingleBoardModel()) {
            constexpr const char* kBandwidths[] = {"6.25kHz", "12.5kHz", "20kHz", "25kHz"};
            for (int i = 0; i < int(std::size(kBandwidths)); ++i)
                radio.bandwidths.Add(i + 1, QString::fromLatin1(kBandwidths[i]));
            radio.bandwidths.Select(quint8(frame[10]));
        }
        return true;
    }
    return false;
}

bool G2Zarn::programRadio()
{
    const G2DataRadioConfig& radio = radioConfig();
    bool programmed = false;
    switch (m_radioKind) {
    case 1:
    case 4:
        programmed = radio.GetSelectedChannel() >= 0 && radio.GetSelectedChannel() <= 0xFF &&
                     SendFrame(RadioChannel, byteOf(radio.GetSelectedChannel()));
        break;
    case 2:
    case 5: {
        const int protocol = radio.protocols.GetSelected() - 0x30;
        if (protocol < 0 || protocol > 0xFF || !radio.frequencyValid)
            break;
        QByteArray payload = byteOf(protocol) + bigEndianFloat(float(radio.frequency / 1e6));
        if (!radio.bandwidths.empty()) {
            if (radio.bandwidths.GetSelected() < 0)
                break;
            payload += byteOf(radio.bandwidths.GetSelected());
        }
        programmed = SendFrame(RadioFrequency, payload);
        break;
    }
    default: setLastError(CLoadStr(Text::ZarnRadioUnknown)); break;
    }
    // The radio takes its new settings when it starts again, whatever became of them.
    (void)SendFrame(RadioPower, byteOf(0));
    Clock::instance().pause(kRadioRestart);
    const bool restarted = SendFrame(RadioPower, byteOf(1));
    return programmed && restarted;
}

bool G2Zarn::modemNtrip() const
{
    const int mode = settings().modem.mode;
    return mode == kModemNtrip || mode == InternetMode::NtripClient;
}

std::optional<QByteArray> G2Zarn::casterField()
{
    const InternetSource& caster = settings().internet;
    const auto address = counted(caster.address);
    if (!address || caster.address.isEmpty() || caster.port <= 0 || caster.port > 0xFFFF)
        return std::nullopt;
    QByteArray port(2, '\0');
    qToBigEndian(quint16(caster.port), port.data());
    return *address + port;
}

bool G2Zarn::startModem()
{
    const G2ReceiverSettings::Modem& modem = settings().modem;
    const auto user = counted(modem.user);
    const auto password = counted(modem.password);
    const auto apn = counted(modem.apn);
    if (!user || !password || !apn || user->size() + password->size() > CaretFrame::kMaxPayload) {
        setLastError(CLoadStr(Text::ZarnModemText));
        return false;
    }
    // The login travels in the clear inside frame 33: the trace shows it masked.
    if (!modem.password.isEmpty())
        port().addSecret(modem.password.toLatin1());
    SetWaitText(CLoadStr(Text::LinkStageModem));
    if (!SendFrame(RadioPower, byteOf(0)) || !SendFrame(LinkMode, byteOf(0)) ||
        !SendFrame(ModemSetup, byteOf(kModemSetup)) || !SendFrame(ModemLogin, *user + *password) ||
        !SendFrame(ModemApn, *apn))
        return false;
    SetWaitText(CLoadStr(Text::LinkStagePoweringGsm));
    if (!SendFrame(ModemPower, byteOf(1)) || !SendFrame(LinkMode, byteOf(0)))
        return false;
    SetWaitText(CLoadStr(Text::LinkStageWaitingSignal));
    for (int i = 0; i < kSignalTries; ++i) {
        QByteArray reply;
        if (!SendFrame(ModemSignal, {}, -1, &reply) || reply.size() != 6)
            continue;
        if (quint8(reply[4]) < kNoSignal)
            return true;
        Clock::instance().pause(kSignalPause);
    }
    setLastError(CLoadStr(Text::ZarnModemNoSignal));
    return false;
}

bool G2Zarn::StopLink()
{
    stopCorrectionLinks();
    StopOutput();
    (void)SendFrame(LinkMode, byteOf(0));
    (void)SendFrame(RadioPower, byteOf(0));
    (void)SendFrame(ModemPower, byteOf(0));
    StartOutput();
    if (recordsWithBase() && settings().profile.RawLogging.Active)
        (void)StopRawLogging();
    m_linkActive = false;
    return true;
}

bool G2Zarn::GetSourceTable()
{
    if (settings().correctionMode == CorrectionLink::Modem) {
        if (m_sourceTable.GetCount() > 0)
            return true;
        const auto caster = casterField();
        if (!caster) {
            setLastError(CLoadStr(Text::ZarnModemText));
            return false;
        }
        StopOutput();
        const bool fetched = SendFrame(LinkMode, byteOf(0)) &&
                             SendFrame(SourceTable, byteOf(0) + *caster + QByteArray(2, '\0'));
        if (!fetched)
            StopLink();
        StartOutput();
        return fetched;
    }
    if (settings().correctionMode != CorrectionLink::Internet)
        return true;
    m_sourceTable.DeleteAllAndRemoveAll();
    return SharedGetSourceTable();
}

bool G2Zarn::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode == CorrectionLink::Modem) {
        const InternetSource& source = settings().internet;
        const auto caster = casterField();
        const auto mount = counted(mountpoint);
        const auto user = counted(source.user);
        const auto password = counted(source.password);
        if (!mountpoint.isEmpty() && (!caster || !mount || !user || !password ||
                                      caster->size() + mount->size() + user->size() + password->size() + 2 >
                                          CaretFrame::kMaxPayload)) {
            setLastError(CLoadStr(Text::ZarnModemText));
            return false;
        }
        settings().internet.mountpoint = mountpoint;
        settings().correctionFormat = format;
        StopOutput();
        bool connected = false;
        if (mountpoint.isEmpty()) {
            connected = SendFrame(LinkMode, byteOf(0));
        } else {
            if (!source.password.isEmpty())
                port().addSecret(source.password.toLatin1());
            (void)SendFrame(LinkMode, byteOf(0));
            connected = SendFrame(CasterConnection, byteOf(kCasterWithLogin) + *caster + *mount + *user +
                                                        *password + byteOf(0));
            if (connected)
                connected = SetRoverInputFormat(format);
            else
                StopLink();
        }
        StartOutput();
        return connected;
    }
    if (settings().correctionMode != CorrectionLink::Internet)
        return true;
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    settings().internet.mountpoint = mountpoint;
    settings().internet.sendPosition = sendPosition;
    settings().correctionFormat = format;
    StopOutput();
    stopCorrectionLinks();
    const bool connected = startInternetLink() && SetRoverInputFormat(format);
    StartOutput();
    return connected;
}

bool G2Zarn::HasTiltSensor()
{
    return settings().rover && isTiltModel();
}

bool G2Zarn::StartLevelCalibration()
{
    return isTiltModel() && SendFrame(LevelCalibration);
}

bool G2Zarn::recordsWithBase() const
{
    const auto rows = G2ModelTable::rows();
    const auto row = std::ranges::find(rows, settings().model, &G2ModelRow::code);
    return row != rows.end() && (row->rawFormats & kRecordsWithBase) != 0;
}

bool G2Zarn::StartCompassCalibration()
{
    const std::lock_guard lock(m_compassMutex);
    m_compass = {.sampling = true};
    return true;
}

bool G2Zarn::CancelCompassCalibration()
{
    const std::lock_guard lock(m_compassMutex);
    m_compass.sampling = false;
    return true;
}

void G2Zarn::sampleCompass(int x, int z, int y)
{
    const std::lock_guard lock(m_compassMutex);
    if (!m_compass.sampling)
        return;
    const std::array<int, 3> sample{x, z, y};
    for (size_t i = 0; i < sample.size(); ++i) {
        m_compass.minimum[i] = m_compass.any ? std::min(m_compass.minimum[i], sample[i]) : sample[i];
        m_compass.maximum[i] = m_compass.any ? std::max(m_compass.maximum[i], sample[i]) : sample[i];
    }
    m_compass.any = true;
}

bool G2Zarn::FinishCompassCalibration()
{
    if (!isTiltModel())
        return false;
    CompassSamples samples;
    {
        const std::lock_guard lock(m_compassMutex);
        m_compass.sampling = false;
        samples = m_compass;
    }
    if (!samples.any)
        return false;
    // Centres X, Z, Y, then the maximum and minimum of each axis, X, Z, Y.
    QByteArray payload(18, '\0');
    for (size_t i = 0; i < 3; ++i) {
        const auto centre = qint16((samples.maximum[i] + samples.minimum[i]) / 2);
        putLittleEndian(payload, qsizetype(i) * 2, centre);
        putLittleEndian(payload, 6 + qsizetype(i) * 4, qint16(samples.maximum[i]));
        putLittleEndian(payload, 8 + qsizetype(i) * 4, qint16(samples.minimum[i]));
    }
    return SendFrame(CompassCalibration, payload);
}

bool G2Zarn::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& /*description*/)
{
    if (name.isEmpty() || mark == OccupationMark::Cancelled)
        return true;
    // The name field is binary and fixed: only a control character could harm it.
    if (!IsSafeCommandText(QString::fromLatin1(name), u""))
        return false;
    QByteArray payload(kOccupationSize, '\0');
    payload[0] = char(kOccupation);
    payload[14] = 1;
    if (mark == OccupationMark::Start) {
        // Without a position there is nothing to mark.
        G2Data snapshot;
        if (!GetData(snapshot) || !snapshot.present || snapshot.position.solution == Solution::None)
            return true;
        payload[1] = 1;
        payload.replace(6, kRecordingNameSize, recordingName(name));
        putLittleEndian(payload, 15, float(settings().antennaHeightToReferencePoint));
        const Ecef xyz = GeodeticToGeocentric(geoPosOf(snapshot.position.geodetic));
        putLittleEndian(payload, 19, xyz.x);
        putLittleEndian(payload, 27, xyz.y);
        putLittleEndian(payload, 35, xyz.z);
    } else {
        payload[1] = 2;
    }
    return SendFrame(Occupation, payload);
}

std::optional<G2DataPosGeod> G2Zarn::QueryBasePosition()
{
    QByteArray reply;
    if (!SendFrame(BasePosition, {}, -1, &reply) || reply.size() != kBasePositionReply)
        return std::nullopt;
    const WireReader big(reply, WireReader::Order::Big);
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    return G2DataPosGeod{
        .latitude = *big.f64(15) * kDegrees, .longitude = *big.f64(23) * kDegrees, .height = *big.f64(31)};
}
