/*
 * Sets up a receiver through its controller and keeps its output running. Commands for the board
 * or the module are built as byte records or text, wrapped by SendFrame and sent through the port;
 * m_board decides which ones, and with an unknown board the board-specific steps send nothing.
 * Open asks for the identification before Configure programs the board. The output runs out after
 * a counted number of messages, so StartOutput and StopOutput also switch a background thread that
 * renews the request.
 */
#include "gnss/drivers/chc/G2CHC.h"
#include "gnss/drivers/common/GsofRecords.h"

#include "gnss/drivers/chc/ChcWire.h"
#include "gnss/drivers/common/CommandLines.h"

#include <QtEndian>

#include <cmath>

using namespace ChcWire;

G2CHC::G2CHC(const G2ReceiverSettings& settings) : G2Base(settings)
{
    m_supportedConstellations = Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                                Constellation::BeiDou | Constellation::Sbas;
    m_outputRate = 1;
    // Its file name answers "unknown" whatever the board does: that is no recording.
    knowNotLogging();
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

// Handles one event a pass; others stay set and make the next wait return at once. After
// kBumpPeriod without an event the wait times out, and an active loop renews the request: 100
// outputs last those 10 seconds at up to 10 a second, and a Bump event asks sooner.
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
            // The command goes out without the mutex, or signalBump would hold up its callers
            // until it is done.
            lock.unlock();
            // More of an output that goes on: a log half received when the request goes out is kept.
            m_countdown = kOutputCount;
            (void)SendCommand(frame("RG", kController, bytes({kOutputCount})));
            lock.lock();
        }
    }
}

QByteArray G2CHC::frame(QByteArrayView code, quint8 destination, QByteArrayView data) const
{
    // The source goes into the high four bits and the destination into the low: 1 and kController
    // 8 give 0x18, 3 and kModule 11 give 0x3B.
    const quint8 source = settings().port.Port == -1 ? 3 : 1;
    if (code.size() != 2 || data.size() > DollarFrame::kMaxData)
        return {};
    return DollarFrame::frame(code, char(source << 4 | destination), data);
}

// Tells the parser what to begin afresh before the bytes go out, as the reply can arrive on the
// port's thread before this call returns. A wrong code length or too much data fails without a
// write.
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
    // Not waited for: the result tells just whether the port took the bytes, and timeout and
    // attempts have no effect.
    if (code == "VD")
        return WritePort(bytes) ? CommandResult::Pass : CommandResult::Fail;
    return SendCommand(bytes, timeout, attempts);
}

// The check is the exclusive or of all bytes before it, '@' included. The id and its complement
// combine to 0xFF, so an empty payload gives 0x40 ^ 0xFF = 0xBF for any id.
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
    // The length counts from the type to the end of the data, without the checksum: 1 type byte, 4
    // of week and four doubles of 8 make 37. The 4-byte duration of a stored point gives 41.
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

// The 7-byte file header counts towards the limit: with it, 248 bytes of records fit.
QByteArray G2CHC::BuildAppFilePacket(QByteArrayView records, bool withFileHeader)
{
    QByteArray data = withFileHeader ? bytes({0, 0, 0, 3, 0, 1, 0}) : QByteArray();
    data += records;
    if (data.size() > kMaxPacketData)
        return {};
    QByteArray packet = bytes({kStx, 0, kAppFile, int(data.size())}) + data;
    // The sum leaves out STX and is taken before ETX is added, so it covers the zero, type, length
    // and data.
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
    // The query that follows ends with StartOutput, so the output begins after the set-up has been
    // sent.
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
        // The packet is 85 bytes long and goes as 55 and 30. The second piece is sent even if the
        // first fails, and the sum needs Pass to convert to 0.
        for (qsizetype at = 0; at < packet.size(); at += kChunk)
            failures +=
                int(SendFrame("RZ", kController,
                              QByteArrayView(packet).sliced(at).first(std::min(kChunk, packet.size() - at))));
        return failures == 0;
    }
    if (m_board == Board::NovAtel) {
        const char* rate = m_outputRate == 2 ? "0.5" : m_outputRate == 4 ? "0.2" : "1.0";
        int failures = 0;
        // The unlogall commands come first: they clear earlier logs, and further down they would
        // take away the new ones.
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
    // Signalled even after a refusal, so the loop asks again a period later.
    signalBump(BumpOn);
    return started;
}

bool G2CHC::StopOutput()
{
    // Comes before the request for zero; the other way round, a renewal between the two could set
    // the output going again.
    signalBump(BumpOff);
    return SendFrame("RG", kController, bytes({0})) == CommandResult::Pass;
}

bool G2CHC::SetOutputMode(int rateCode)
{
    // Stored first, because ProgramOutputs reads it.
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
    // One missing reply discards the whole record, so that half an answer does not pass for a full
    // one; the output restarts either way.
    if (!battery || !identity)
        m_hardware.Clear();
    StartOutput();
    return battery && identity;
}

bool G2CHC::SetElevationMask()
{
    // Cut to whole degrees: 12.7 becomes 12.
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
        // The second byte of a record counts those after it: the double's 8 and 4 more make 12.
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

// Writes records for Start and Stored; another mark sends nothing and succeeds, yet it too needs a
// position with a valid time.
bool G2CHC::MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray&)
{
    G2Data data;
    if (!GetData(data) || !data.position.time.isValid())
        return false;
    // The record counts GPS time.
    const QDateTime time = data.position.time.addSecs(settings().leapSeconds);
    // Taken from the shifted time, so that the week turns with it: with 18 leap seconds, Saturday
    // 23:59:50 UTC becomes second 8 of the next week.
    const auto week = quint32(DateTimeToGpsWeek(time));
    const double seconds = DateTimeToGpsSeconds(time);
    const G2DataPosGeod& position = data.position.geodetic;
    if (mark == OccupationMark::Start) {
        // The name goes in with a length byte: it may hold any character but a control one.
        constexpr qsizetype kNameLimit = 200;
        // Checked before anything is changed or sent. A 200-character name makes the record length
        // 37 + 1 + 200 = 238, which still fits its byte.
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
        // Without a Start the duration is 0. Otherwise it is rounded to the nearest second, so
        // 90,600 ms becomes 91; the leap seconds are in both times and cancel out.
        const qint64 ms = m_occupationStart.isValid() ? m_occupationStart.msecsTo(time) : 0;
        QByteArray duration;
        appendLittleEndian<qint32>(duration, qint32(std::llround(double(ms) / 1000.0)));
        return SendFrame("FY", kController, BuildEventRecord(7, week, seconds, position, duration)) ==
               CommandResult::Pass;
    }
    return true;
}
