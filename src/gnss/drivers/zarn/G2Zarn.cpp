/*
 * Drives the receiver through caret frames: SendFrame sends one and waits for its verdict, and the
 * other commands go through it. What is meant for the GNSS board is wrapped in frame 11 by
 * SendBoardPacket or SendBoardText, chosen by board(), so the board's kind has to be known before
 * any such command has an effect. StopOutput and StartOutput work as a nested pair that shares
 * m_stopDepth. The last reply and the compass extremes each have a mutex of their own.
 */
#include "gnss/drivers/zarn/G2Zarn.h"

#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/StxPacket.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/zarn/CaretFrame.h"
#include "gnss/drivers/zarn/ZarnWire.h"
#include "gnss/drivers/zarn/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/G2ModelTable.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QtEndian>

using namespace ZarnWire;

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

// The reply is cleared, the frame sent until a verdict comes or the sends run out, and the reply
// copied out only after a Pass. On false the caller's `reply` stays as it was.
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
        // Without this a caller could be handed the content left by an earlier command.
        const std::lock_guard lock(m_replyMutex);
        m_reply.clear();
    }
    // Corrections must not slip in between a frame and its reply.
    internet().SetPaused(true);
    CommandResult result = CommandResult::NoReply;
    // Board data goes out once, since a repeat would give the board the same command twice. Other
    // frames are repeated only on NoReply; a Fail ends the loop at once.
    const int sends = id == BoardData ? 1 : kSends;
    for (int send = 0; send < sends && result == CommandResult::NoReply; ++send) {
        Clock::instance().pause(kFramePause);
        result = SendCommand(frame, timeout);
        Clock::instance().pause(kFramePause);
    }
    // Nothing between the pause and this line returns early, so corrections resume whatever the
    // verdict. Keep it so when adding exits.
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
    // The board reads a command up to its line end: without one it runs into the next text.
    const QByteArray line = text.toByteArray() + "\r\n";
    // With CR LF added, a text of up to 253 bytes fits the frame; a longer one is not sent. The
    // timeout of 0 means that no answer is awaited.
    if (line.size() <= CaretFrame::kMaxPayload)
        (void)SendFrame(BoardData, line, 0);
}

CommandResult G2Zarn::SendBoardPacket(quint8 type, QByteArrayView data, bool fileHeader, int timeout)
{
    const auto packet = StxPacket::build(type, data, fileHeader);
    // The limit applies to the whole packet with its own framing, not just to `data`, because it
    // travels as the payload of one frame.
    if (!packet || packet->size() > CaretFrame::kMaxPayload)
        return CommandResult::Fail;
    return SendFrame(BoardData, *packet, timeout) ? CommandResult::Pass : CommandResult::Fail;
}

bool G2Zarn::Open()
{
    port().SetMessageMode(FramingMode::Raw);
    StopOutput();
    // StopOutput has just raised the depth to 1; it returns to 0 so that the stop in Configure
    // counts as the first.
    m_stopDepth = 0;
    return SendFrame(MasterFirmware);
}

bool G2Zarn::Configure()
{
    // The board's kind decides every command below, so it is asked first: asked after them, the mask, the
    // antenna and the undulation would never reach the board.
    (void)SendFrame(BoardKind);
    (void)SendFrame(RadioKind);
    // On a new object the stop in Open met Board::None and sent nothing to the board. This one can
    // reach it, and it leaves the depth at 1 until StartOutput.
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
        // Records for this board are a type byte, a count of the bytes that follow, then those
        // bytes. Here type 8 is followed by 12: eight zeros, three zeros and 0xFF. Change the
        // count along with the content.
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
        // The group record goes out alone first and then again in front of the mask record; if the
        // first is refused, the second is not sent. The count of 8 covers the mask, a 1, the
        // position mask and five zeros.
        const QByteArray settingsRecord = group + byteOf(1) + byteOf(8) + byteOf(mask) + byteOf(1) +
                                          byteOf(kPositionMask) + QByteArray(5, '\0');
        if (SendBoardPacket(kApplicationFile, group, true) != CommandResult::Pass ||
            SendBoardPacket(kApplicationFile, settingsRecord, true) != CommandResult::Pass)
            return false;
        break;
    }
    case Board::NovAtel:
        SendBoardText("elevationcutoff all " + QByteArray::number(mask));
        // With a user undulation of 0 the board's height above sea level equals its ellipsoidal
        // height.
        SendBoardText("undulation user 0");
        break;
    case Board::None: break;
    }
    return true;
}

// Each call adds a level, even when the board refuses or is unknown, so each needs its
// StartOutput. The result tells something for the GSOF board only, as texts bring no verdict.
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
            SendBoardText("unlogall thisport");
        break;
    case Board::None: break;
    }
    ++m_stopDepth;
    return stopped;
}

bool G2Zarn::StartOutput()
{
    bool started = true;
    // Only the outermost start sends commands. After Configure the depth is 1; QueryReceiverInfo
    // raises it to 2, its StartOutput sends nothing and goes back to 1, and the next StartOutput
    // turns the output on.
    if (m_stopDepth < 2) {
        switch (board()) {
        case Board::Gsof: {
            QByteArray records;
            // One 8-byte record per type, all joined into one packet, so the board accepts or
            // refuses them together.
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
    // A start without a stop before it leaves the depth at 0 and not below.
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
    // One missing answer discards the whole hardware record, so no half-filled one is published.
    if (!ok)
        m_hardware.Clear();
    publishNews();
    return ok;
}

// The answer depends on the board found, so it is 0 for a rover until the board's kind is known.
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
    // The reply is the whole frame: byte 3 is the payload length and byte 4 the first character of
    // the name. A reply without a name gives true with an empty `file`, while false means the
    // query itself failed.
    if (reply.size() > CaretFrame::kPayloadAt && quint8(reply[3]) > 0 && reply[4] != 0)
        file = ExtractBufferText(reply, CaretFrame::kPayloadAt, quint8(reply[3]));
    return true;
}

bool G2Zarn::StartRawLogging(const QByteArray& file, int, int)
{
    if (file.isEmpty() || !IsSafeCommandText(QString::fromLatin1(file)))
        return false;
    const QByteArray name = recordingName(file);
    // The name appears twice, around a 1 and the antenna height. StopRawLogging sends the same
    // layout with zeros for names and height, so the two must change together.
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
    // Recording is sent even when RecordingStop failed; the result is true only if both passed.
    return SendFrame(Recording, payload) && stopped;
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
    // A model that is not in the table counts as one that does not record.
    return row != rows.end() && (row->rawFormats & kRecordsWithBase) != 0;
}

bool G2Zarn::StartCompassCalibration()
{
    const std::lock_guard lock(m_compassMutex);
    // The other members fall back to their defaults, so `any` is false and the extremes of an
    // earlier run are dropped.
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
        // The first sample sets both extremes. Starting from the zeros instead, readings of 200
        // and 300 would give a minimum of 0.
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
        // The samples are copied and the lock released before the frame is sent, so sampleCompass
        // is not blocked while the reply is awaited.
        const std::lock_guard lock(m_compassMutex);
        m_compass.sampling = false;
        samples = m_compass;
    }
    if (!samples.any)
        return false;
    // Centres X, Z, Y, then the maximum and minimum of each axis, X, Z, Y.
    QByteArray payload(18, '\0');
    for (size_t i = 0; i < 3; ++i) {
        // For X between -300 and 500 the centre is 100, written at offset 0, with 500 at 6 and
        // -300 at 8. Z uses 2, 10 and 12, Y uses 4, 14 and 16, which fills the 18 bytes.
        const auto centre = qint16((samples.maximum[i] + samples.minimum[i]) / 2);
        putLittleEndian(payload, qsizetype(i) * 2, centre);
        putLittleEndian(payload, 6 + qsizetype(i) * 4, qint16(samples.maximum[i]));
        putLittleEndian(payload, 8 + qsizetype(i) * 4, qint16(samples.minimum[i]));
    }
    return SendFrame(CompassCalibration, payload);
}

bool G2Zarn::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& /*description*/)
{
    // With no name or a cancelled mark nothing is sent, and that counts as success.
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
        // recordingName must yield exactly kRecordingNameSize bytes, because replace would
        // otherwise shift the fields behind the name.
        payload.replace(6, kRecordingNameSize, recordingName(name));
        putLittleEndian(payload, 15, float(settings().antennaHeightToReferencePoint));
        const Ecef xyz = GeodeticToGeocentric(geoPosOf(snapshot.position.geodetic));
        // The height's four bytes from 15 end where X begins; the coordinates follow at steps of
        // 8, up to byte 43.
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
    // The exact length is required because the reads below dereference their results unchecked.
    if (!SendFrame(BasePosition, {}, -1, &reply) || reply.size() != kBasePositionReply)
        return std::nullopt;
    // These values are big-endian, unlike those written in MarkOccupation, and the angles come in
    // radians. The offsets count from the frame's start, not from its payload.
    const WireReader big(reply, WireReader::Order::Big);
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    return G2DataPosGeod{
        .latitude = *big.f64(15) * kDegrees, .longitude = *big.f64(23) * kDegrees, .height = *big.f64(31)};
}
