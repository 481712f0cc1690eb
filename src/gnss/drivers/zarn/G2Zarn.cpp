#include "gnss/drivers/zarn/G2Zarn.h"

#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/StxPacket.h"
#include "gnss/drivers/zarn/CaretFrame.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QScopeGuard>
#include <QtEndian>

#include <numbers>

namespace {

/// The driver whose frame this thread is sending, if any.
thread_local const G2Zarn* t_sending = nullptr;

constexpr quint32 kTwoBatteryModels[] = {0x40000008, 0x40000040, 0x80410002};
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
constexpr quint8 kPositionMask = 99;

bool inList(std::span<const quint32> models, quint32 model)
{
    return std::ranges::find(models, model) != models.end();
}

QByteArray byteOf(int value)
{
    return QByteArray(1, char(value));
}

QByteArray bigEndian(double value)
{
    QByteArray bytes(sizeof value, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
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
    // A wait runs the thread's events, and a screen may ask the receiver again from one of them (the
    // measurement screen asks for the recording on every epoch). That thread already holds the line: the
    // inner frame would wait on itself, and each of its waits would let the next epoch nest one more.
    if (t_sending == this)
        return false;
    t_sending = this;
    const auto release = qScopeGuard([] { t_sending = nullptr; });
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
    // PENDING(gnss/drivers/zarn): the notice of the two-battery models on the wait box, and taking link
    // mode 2 out of the rover's link kinds of models 0x20004 and 0x10000004.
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
        // PENDING(gnss/drivers/zarn): the base's recording alongside the link, for models that record so.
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
    const quint8 mode = linkModeByte(kBase);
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
    if (operation == LinkOperation::Rover)
        return SetRoverInputFormat(settings().correctionFormat);
    if (operation == LinkOperation::Base) {
        if (!settings().reference)
            return false;
        return StartBase(*settings().reference, QString::number(settings().referenceId));
    }
    return true;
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
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice: roverAllowed = true; break;
    case CorrectionLink::Radio:
        roverAllowed = true;
        // PENDING(gnss/drivers/zarn): reading and programming the receiver's radio (frames 66, 67, 68).
        if (operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio)
            ok = false;
        else if (settings().correctionPort == 2)
            ok = SendFrame(ModemPower, byteOf(0)) && SendFrame(RadioPower, byteOf(1));
        break;
    case CorrectionLink::Internet:
        (void)SendFrame(RadioPower, byteOf(0));
        (void)SendFrame(ModemPower, byteOf(0));
        m_sourceTable.DeleteAllAndRemoveAll();
        ok = SharedGetSourceTable();
        break;
    // PENDING(gnss/drivers/zarn): the receiver's GSM modem (frames 33, 34, 35, 40 and 56).
    case CorrectionLink::Modem: ok = false; break;
    default: break;
    }
    if (ok && settings().correctionMode != CorrectionLink::None &&
        (roverAllowed || operation == LinkOperation::Base))
        ok = roverStep(operation);
    StartOutput();
    m_linkActive = true;
    return ok;
}

bool G2Zarn::StopLink()
{
    stopCorrectionLinks();
    StopOutput();
    (void)SendFrame(LinkMode, byteOf(0));
    (void)SendFrame(RadioPower, byteOf(0));
    (void)SendFrame(ModemPower, byteOf(0));
    StartOutput();
    m_linkActive = false;
    return true;
}

bool G2Zarn::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Internet)
        return settings().correctionMode != CorrectionLink::Modem;
    m_sourceTable.DeleteAllAndRemoveAll();
    return SharedGetSourceTable();
}

bool G2Zarn::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode != CorrectionLink::Internet)
        return settings().correctionMode != CorrectionLink::Modem;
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
