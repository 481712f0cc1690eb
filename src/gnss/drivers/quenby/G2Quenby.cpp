/*
 * Carries out the receiver operations by sending commands of two families over one port: frames
 * for the controller module, and either text lines or STX packets for the board, as isTextBoard()
 * decides. The senders wait in SendCommand and count a command as done on a Pass; what an answer
 * brought is then read from members under m_replyMutex. Operations that need quiet call StopOutput
 * and later StartOutput, whose shared depth counter lets them nest. Those that exchange module
 * frames while corrections may flow also hold a ForwardingPause for their whole length.
 */
#include "gnss/drivers/quenby/G2Quenby.h"

#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/StxPacket.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/quenby/ModuleFrame.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/CorrectionFormat.h"
#include "platform/base/Clock.h"

#include <QtEndian>

#include <algorithm>
#include <span>

namespace {

constexpr quint32 kTextBoardModels[] = {0x80480001, 0x80480008};
constexpr quint32 kTiltModels[] = {0x80000010, 0x10000010, 0x80840001};

constexpr quint8 kApplicationFile = 100;
constexpr quint8 kBoardInfo = 6;
constexpr quint8 kGsofPortQuery = 74;
constexpr int kOutputTimeout = 1;
constexpr int kOutputTries = 3;
// StartOutput turns each type into one eight-byte group of a single packet: nine types make 72
// bytes, which must stay within the packet's length byte.
constexpr quint8 kStreamedRecords[] = {1, 6, 8, 9, 11, 12, 34, 35, 2};
constexpr QByteArrayView kBoardLogs[] = {
    "log psrdopb ontime 1.0",         "log bslnxyzb ontime 1.0", "log bestposb ontime 1.0",
    "log refstationinfob ontime 1.0", "log gpgsa ontime 5.0",    "log gpgsv ontime 5.0",
};
constexpr qsizetype kFileNameSize = 8;
constexpr int kFilePage = 8;
// Waited after the start and the stop of a recording whether or not the command passed, with
// forwarding still paused, so both calls block for ten seconds or more.
constexpr auto kRecordingSettle = 10000ms;
constexpr auto kOpenRetryPause = 2000ms;
constexpr int kDeleteTimeout = 60;

/// Interval bytes of the recording frame FJ, by rate bit; any other rate records every second.
constexpr std::pair<int, quint8> kRecordingIntervals[] = {
    {4, 251}, {8, 254}, {16, 1}, {32, 2}, {64, 5}, {128, 10}, {256, 15}, {512, 30}, {1024, 60}, {32768, 20},
};

bool inList(std::span<const quint32> models, quint32 model)
{
    return std::ranges::find(models, model) != models.end();
}

/// A file name as the module's 8-byte field: up to its first ".", padded with spaces.
QByteArray moduleFileName(QByteArrayView name)
{
    // The last argument makes leftJustified cut as well as pad: "SITE01234.dat" becomes
    // "SITE0123", and "AB.dat" becomes "AB" and six spaces.
    const qsizetype dot = name.indexOf('.');
    return (dot < 0 ? name : name.first(dot)).toByteArray().leftJustified(kFileNameSize, ' ', true);
}

/// Module frames and corrections share the port: the internet link's forwarding waits while a frame is out.
class ForwardingPause {
public:
    // Forwarding resumes in the destructor, so an early return, such as the one in
    // GetLoggingStatus, cannot leave it paused. The link must outlive this object, which keeps a
    // reference to it.
    explicit ForwardingPause(G2Internet& internet) : m_internet(internet) { m_internet.SetPaused(true); }
    ~ForwardingPause() { m_internet.SetPaused(false); }
    Q_DISABLE_COPY_MOVE(ForwardingPause)

private:
    G2Internet& m_internet;
};

} // namespace

G2Quenby::G2Quenby(const G2ReceiverSettings& settings) : G2Base(settings)
{
    // The receiver tells every column of its files.
    m_fileList.columns =
        G2DataFileList::Name | G2DataFileList::Size | G2DataFileList::Date | G2DataFileList::Time;
}

bool G2Quenby::isTextBoard() const
{
    return inList(kTextBoardModels, settings().model);
}

bool G2Quenby::isTiltModel() const
{
    return inList(kTiltModels, settings().model);
}

// Returns a copy made under the lock, so the caller can go on reading it while the parser stores a
// newer record.
G2Quenby::ModuleInfo G2Quenby::moduleInfo() const
{
    const std::lock_guard lock(m_replyMutex);
    return m_moduleInfo;
}

QByteArray G2Quenby::moduleBuffer() const
{
    const std::lock_guard lock(m_replyMutex);
    return m_moduleBuffer;
}

// Callers pass the bare command, as the line end is added here. A command that never passes costs
// fourteen attempts and the pause between the two rounds, which adds up in callers that send a
// list.
bool G2Quenby::SendText(QByteArrayView command)
{
    const QByteArray line = command.toByteArray() + "\r\n";
    if (SendCommand(line, -1, kTextAttempts, 300) == CommandResult::Pass)
        return true;
    Clock::instance().pause(1000ms);
    return SendCommand(line, -1, kTextRetryAttempts, 300) == CommandResult::Pass;
}

bool G2Quenby::SendStxPacket(quint8 type, QByteArrayView data, bool fileHeader, int timeout)
{
    const auto packet = StxPacket::build(type, data, fileHeader);
    // When no packet could be built nothing is written, so false means either "never sent" or
    // "sent and not passed". SendModule treats an empty frame the same way.
    return packet && SendCommand(*packet, timeout, kPacketAttempts, 500) == CommandResult::Pass;
}

bool G2Quenby::SendModule(QByteArrayView command, QByteArrayView payload, int attempts, int pauseMs,
                          int timeout)
{
    const QByteArray frame = ModuleFrame::build(command, payload);
    return !frame.isEmpty() && SendCommand(frame, timeout, attempts, pauseMs) == CommandResult::Pass;
}

void G2Quenby::SensorCommand(int kind, int value)
{
    // The state changes before the command is written, so a progress query made right afterwards
    // already sees the calibration as running, at 1 percent. The two calibrations exclude each
    // other: starting one marks the other as not running.
    if (kind == 2 || kind == 3) {
        const std::lock_guard lock(m_calibrationMutex);
        m_calibration.levelRunning = kind == 2;
        m_calibration.compassRunning = kind == 3;
        m_calibration.levelPercent = kind == 2 ? 1 : m_calibration.levelPercent;
        m_calibration.compassPercent = kind == 3 ? 1 : m_calibration.compassPercent;
        m_calibration.start = Clock::instance().elapsed();
        if (kind == 3)
            m_compassResult = {};
    }
    if (isTiltModel())
        (void)WritePort(ModuleFrame::build("KB", bytes({kind, value})));
}

bool G2Quenby::ReadModuleInfo(ModuleInfo* info)
{
    if (!SendModule("VC", {}, 3, 1000))
        return false;
    // A null `info` is allowed: the call then just refreshes the stored record, as
    // QueryReceiverInfo uses it.
    if (info)
        *info = moduleInfo();
    return true;
}

bool G2Quenby::Open()
{
    port().SetMessageMode(FramingMode::Raw);
    StopOutput();
    // StopOutput has just raised the depth. Setting it to zero gives every opening the same start,
    // whatever an earlier session left behind.
    m_stopDepth = 0;
    if (isTextBoard()) {
        (void)SendModule("MH", bytes({1}));
        if (SendText("log versiona once"))
            return true;
        m_emptyBuffer = true;
        return false;
    }
    if (SendStxPacket(kBoardInfo, {}, false))
        return true;
    // The parser drops what it has buffered before the second try. The text board has no such
    // second try here, because SendText already made its own second round.
    m_emptyBuffer = true;
    Clock::instance().pause(kOpenRetryPause);
    return SendStxPacket(kBoardInfo, {}, false);
}

bool G2Quenby::Configure()
{
    if (!isTextBoard()) {
        (void)SendStxPacket(kGsofPortQuery, {}, false);
    } else {
        // The text board's rover takes whatever format arrives: it is offered no choice.
        if (settings().rover)
            narrowCorrectionFormats(CorrectionFormat::Automatic);
        Clock::instance().pause(1000ms);
    }
    // Raises the depth to 1 after Open, and nothing in this method lowers it again: the board's
    // stream stays off until a later StartOutput.
    StopOutput();
    SetAntenna();
    SetElevationMask();
    QueryReceiverInfo();
    constexpr int kFive = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                          Constellation::BeiDou | Constellation::Sbas; // 124
    constexpr int kNoGalileo = kFive & ~Constellation::Galileo;        // 108
    const quint32 model = settings().model;
    if (isTextBoard()) {
        for (const QByteArrayView text :
             {"datum wgs84", "undulation user 0", "nmeaversion v41", "nmeatalker auto"})
            (void)SendText(text);
        m_supportedConstellations = kFive;
        // Must be set before SetConstellations, which on a text board sends commands just for the
        // systems in this mask. Model 0x80480001 has no Galileo bit here and so gets no "assignall
        // galileo" line.
        m_receiverConstellations = model == 0x80480001 ? kNoGalileo : kFive;
        SetConstellations(m_receiverConstellations);
    } else if (model == 0x80000020 || model == 0x80480004) {
        m_supportedConstellations = kFive;
        m_receiverConstellations = 120;
        SetConstellations(m_receiverConstellations);
    } else if (model == 0x10000010 || model == 0x80000008 || model == 0x80000010 || model == 0x80840001) {
        // These models get a limit on what is supported but no command, so their receivers keep
        // the systems they already use.
        m_supportedConstellations = kNoGalileo;
    }
    return true;
}

bool G2Quenby::SetAntenna(QString*)
{
    if (!isTextBoard())
        (void)SendStxPacket(kApplicationFile, bytes({8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}));
    return true;
}

bool G2Quenby::SetElevationMask()
{
    // The conversion drops a fraction: a mask of 12.7 degrees is sent as 12.
    const int mask = int(settings().elevationMask);
    if (isTextBoard()) {
        if (!SendText("elevationcutoff all " + QByteArray::number(mask)))
            return false;
    } else if (!SendStxPacket(kApplicationFile, bytes({10, 1, 0})) ||
               !SendStxPacket(kApplicationFile, bytes({10, 1, 0, 1, 8, mask, 1, 99, 0, 0, 1, 0, 0}))) {
        return false;
    }
    return true;
}

bool G2Quenby::StopOutput()
{
    SensorCommand(0, 0);
    const bool stopped = isTextBoard() ? SendText("unlogall thisport") : outputOff();
    // Counted even when the command failed, because the caller's matching StartOutput lowers the
    // depth in either case.
    ++m_stopDepth;
    return stopped;
}

bool G2Quenby::outputOff()
{
    return SendStxPacket(kApplicationFile, bytes({7, 4, 255, m_gsofPort, 0, 0}));
}

bool G2Quenby::StartOutput()
{
    bool started = true;
    // Output starts again just for the outermost caller. Configure leaves the depth at 1; a
    // QueryReceiverInfo after it, with the link closed, raises it to 2, and its StartOutput finds
    // 2, requests no logs and goes back to 1. The next StartOutput finds 1, requests them and ends
    // at 0.
    if (m_stopDepth < 2) {
        if (isTextBoard()) {
            // The whole list is sent twice. SendText stands before `&& started`, so one refused
            // log does not keep the later ones from being sent, yet still makes the result false.
            for (int round = 0; round < 2; ++round)
                for (const QByteArrayView log : kBoardLogs)
                    started = SendText(log) && started;
        } else {
            QByteArray records;
            for (const quint8 type : kStreamedRecords)
                records += bytes({7, 6, 10, m_gsofPort, 3, 0, type, 0});
            // SendStxPacket makes up to nine attempts of its own, so three rounds can mean 27
            // attempts; the short timeout of one second keeps that bearable.
            bool sent = false;
            for (int i = 0; i < kOutputTries && !sent; ++i)
                sent = SendStxPacket(kApplicationFile, records, true, kOutputTimeout);
            started = SendStxPacket(kApplicationFile, bytes({7, 8, 6, m_gsofPort, 3, 0, 0, 0, 0, 0}), true,
                                    kOutputTimeout);
        }
    }
    SensorCommand(1, 2);
    // The depth never goes below zero, so a StartOutput without a StopOutput before it does not
    // upset later pairs.
    if (m_stopDepth > 0)
        --m_stopDepth;
    return started;
}

bool G2Quenby::QueryReceiverInfo()
{
    const ForwardingPause pause(internet());
    // Read once and used for both the stop and the start. If the link opened or closed in between,
    // a second look could skip one of the two and leave the depth unbalanced.
    const bool streaming = internet().IsOpen();
    if (!streaming)
        StopOutput();
    const bool ok = ReadModuleInfo();
    if (!streaming)
        StartOutput();
    // After a failed query the details of an earlier answer must not pass for current ones. The
    // news is published in both cases, so listeners learn of the clearing too.
    if (!ok)
        m_hardware.Clear();
    publishNews();
    return ok;
}

bool G2Quenby::SetConstellations(int mask)
{
    const auto on = [mask](int system) { return (mask & system) != 0; };
    if (isTextBoard()) {
        const int set = m_receiverConstellations;
        const std::pair<int, const char*> systems[] = {{Constellation::Gps, "gps"},
                                                       {Constellation::Glonass, "glonass"},
                                                       {Constellation::Galileo, "galileo"},
                                                       {Constellation::BeiDou, "beidou"}};
        for (const auto& [system, name] : systems)
            if (set & system)
                (void)SendText(QByteArray("assignall ") + name + (on(system) ? " auto" : " idle"));
        if (set & Constellation::Sbas) {
            if (on(Constellation::Sbas)) {
                (void)SendText("sbascontrol enable auto");
                (void)SendText("assignall sbas auto");
            } else {
                (void)SendText("sbascontrol disable");
                (void)SendText("assignall sbas idle");
            }
        }
    } else {
        // Builds type, size and then `size` equal bytes, 1 for off and 0 for on: record(0x5F, 5,
        // true) gives 5F 05 01 01 01 01 01.
        const auto record = [](quint8 type, qsizetype size, bool off) {
            return QByteArray(1, char(type)) + char(size) + QByteArray(size, char(off ? 1 : 0));
        };
        // BeiDou takes two records, which must agree. GPS has none, so its bit changes nothing in
        // this packet.
        QByteArray file =
            record(0x37, 24, !on(Constellation::Glonass)) + record(0x4F, 52, !on(Constellation::Galileo)) +
            record(0x50, 30, !on(Constellation::BeiDou)) + record(0x5F, 5, !on(Constellation::BeiDou));
        // The size byte 44 must match what follows: one switch byte, 4 zeros and 39 ones. All five
        // records together take 165 bytes.
        file += QByteArray(1, char(0x16)) + char(44) + char(on(Constellation::Sbas) ? 3 : 0) +
                QByteArray(4, '\0') + QByteArray(39, char(1));
        if (!SendStxPacket(kApplicationFile, file))
            return false;
    }
    // A packet that did not pass has returned before this line, so the old mask stays in force.
    m_constellations = mask;
    return true;
}

// The codes do not follow the order of the bits (1 gives 13, 2 gives 1, 8 gives 11), so they are
// listed and cannot be computed by a shift.
int G2Quenby::NmeaMessageBitToIndex(int rate)
{
    switch (rate) {
    case 1: return 13;
    case 2: return 1;
    case 4: return 2;
    case 8: return 11;
    case 16: return 3;
    case 32: return 4;
    case 64: return 5;
    case 128: return 6;
    case 256: return 12;
    case 512: return 7;
    case 1024: return 8;
    case 524288: return 9;
    case 2097152: return 10;
    default: return 0;
    }
}

bool G2Quenby::SetNMEAOutput(const NmeaOutput& output)
{
    if (isTextBoard())
        return true;
    const int baudCode = settings().model == 0x80000020 ? 7 : 4;
    (void)SendStxPacket(kApplicationFile, bytes({2, 6, 1, baudCode, 0, 0, 0, 0}));
    const quint8 port = output.port == 2 ? 0 : 1;
    using S = NmeaOutput;
    // Records go out in this order. The entry 255 has rate 0, which becomes code 0, off, and it
    // stands ahead of the entries that switch messages on.
    const std::pair<quint8, int> messages[] = {{255, 0},
                                               {6, output.rates[S::GGA]},
                                               {18, output.rates[S::GSV]},
                                               {12, output.rates[S::VTG]},
                                               {40, output.rates[S::RMC]},
                                               {38, output.rates[S::GSA]},
                                               {8, output.rates[S::ZDA]},
                                               {13, output.rates[S::GST]}};
    QByteArray records;
    // Each message takes ten bytes, 80 in all. A rate bit of 8 for GGA puts 11 in the fifth byte;
    // a rate without a code turns that message off.
    for (const auto& [message, rate] : messages)
        records += bytes({7, 8, message, port, NmeaMessageBitToIndex(rate), 0, 0, 0, 0, 0});
    return SendStxPacket(kApplicationFile, records, true, kOutputTimeout);
}

bool G2Quenby::GetNMEAOutput(NmeaOutput& output)
{
    output = {};
    output.port = 4;
    output.baud = 8192;
    return true;
}

bool G2Quenby::ListFiles()
{
    const ForwardingPause pause(internet());
    {
        const std::lock_guard lock(m_replyMutex);
        // Emptied before the first request, so entries of an earlier listing do not mix with the
        // new pages. The lock is released before sending, since the parser needs it while the
        // replies arrive.
        m_fileList.files.clear();
    }
    StopOutput();
    // Asks for pages at offsets 0, 8, 16 and so on up to 248, 32 at most, because the offset has
    // to fit one byte. The first page that does not pass ends the loop, and the entries received
    // until then stay.
    for (int offset = 0; offset <= 255 && SendModule("FM", bytes({kFilePage, offset, 0}));
         offset += kFilePage) {
    }
    StartOutput();
    return true;
}

bool G2Quenby::GetLoggingStatus(QString& file)
{
    const ForwardingPause pause(internet());
    const auto read = [this]() -> QString {
        // FC without a payload asks for the recording's name; StartRawLogging sends the same
        // command with a payload to start one.
        if (!SendModule("FC"))
            return {};
        const std::lock_guard lock(m_replyMutex);
        return m_recordingName;
    };
    const QString first = read();
    const QString second = read();
    if (first == second) {
        file = first;
        return true;
    }
    // A name counts once two of three readings agree: A, B, B gives B, while A, B, C returns false
    // and leaves `file` untouched.
    const QString third = read();
    if (third != first && third != second)
        return false;
    file = third;
    return true;
}

bool G2Quenby::StartRawLogging(const QByteArray& file, int rate, int)
{
    // The name fills a fixed binary field: only what would end or break the frame's text is refused.
    if (file.isEmpty() || !IsSafeCommandText(QString::fromLatin1(file), u""))
        return false;
    quint8 interval = 1;
    for (const auto& [bit, code] : kRecordingIntervals)
        if (bit == rate)
            interval = code;
    const ForwardingPause pause(internet());
    // The interval goes out before FC, which starts the recording. A failure here does not stop
    // the sequence but makes the final result false.
    const bool timed = SendModule("FJ", bytes({interval, 0}));
    // Here leftJustified only pads, so left() does the cutting. The field must be exactly eight
    // bytes, as the two height bytes follow it directly.
    QByteArray named = file.left(kFileNameSize).leftJustified(kFileNameSize, ' ');
    const double millimetres = settings().profile.Antenna.Height * 1000.0;
    char height[2];
    // The antenna height travels in whole millimetres, low byte first: 1.8 m is 1800, or 0x0708,
    // sent as 08 07. The clamp turns a negative height into 0 and one above 65.535 m into 65535
    // instead of letting it wrap.
    qToLittleEndian<quint16>(quint16(std::clamp(std::lround(millimetres), 0L, 65535L)), height);
    named.append(height, 2);
    const bool recording = SendModule("FC", named);
    Clock::instance().pause(kRecordingSettle);
    // A receiver that did not take the interval or the name records nothing.
    return timed && recording;
}

bool G2Quenby::StopRawLogging()
{
    const ForwardingPause pause(internet());
    const bool stopped = SendModule("FS");
    Clock::instance().pause(kRecordingSettle);
    return stopped;
}

bool G2Quenby::DeleteFiles(const QByteArray& name, int)
{
    // An empty name has to be refused: "*" is sent as FD without a payload, so an empty one
    // reaching the module would look like the request to delete everything.
    if (name != "*" && (name.isEmpty() || !IsSafeCommandText(QString::fromLatin1(name), u"")))
        return false;
    const ForwardingPause pause(internet());
    // One attempt with a timeout of 60 seconds, so a slow deletion is waited for and not requested
    // again.
    return SendModule("FD", name == "*" ? QByteArray() : moduleFileName(name), 1, 1000, kDeleteTimeout);
}

int G2Quenby::GetCapabilities()
{
    using namespace LinkCapability;
    if (!settings().rover)
        return 0;
    return isTextBoard() ? Format | Age | StationId | ReferencePosition : Age | StationId | ReferencePosition;
}

// Stricter than HasElectronicBubble and the two calibration queries: a tilt model working as a
// base has the bubble but reports no tilt sensor.
bool G2Quenby::HasTiltSensor()
{
    return settings().rover && isTiltModel();
}

// True means the calibration was requested, not that the sensor accepted it, since no reply is
// awaited. Callers follow it through GetLevelCalibrationProgress.
bool G2Quenby::StartLevelCalibration()
{
    SensorCommand(2, 0);
    return true;
}

bool G2Quenby::StartCompassCalibration()
{
    SensorCommand(3, 0);
    return true;
}

// When nothing runs the percentage is 100, even before the first calibration, so 100 alone does
// not prove that one took place.
G2Base::CalibrationProgress G2Quenby::GetLevelCalibrationProgress()
{
    const std::lock_guard lock(m_calibrationMutex);
    return {.running = m_calibration.levelRunning,
            .percent = m_calibration.levelRunning ? m_calibration.levelPercent : 100};
}

// Starting a new compass calibration empties this result, so an earlier run's values are not
// returned while the new one is under way.
G2DataTiltCompass G2Quenby::compassCalibrationResult() const
{
    const std::lock_guard lock(m_calibrationMutex);
    return m_compassResult;
}

// Starting a level calibration clears the compass flag, after which this reports not running and
// 100.
G2Base::CalibrationProgress G2Quenby::GetCompassCalibrationProgress()
{
    const std::lock_guard lock(m_calibrationMutex);
    return {.running = m_calibration.compassRunning,
            .percent = m_calibration.compassRunning ? m_calibration.compassPercent : 100};
}
