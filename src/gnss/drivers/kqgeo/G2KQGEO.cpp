/*
 * Builds checksummed binary frames and sends them to the receiver by two paths. Commands go
 * through SendFrame, which takes the reply's verdict from SendCommand; corrections are framed and
 * written straight to the port. Many operations first ask isMini(), because the antenna frame, the
 * tilt sensor and both calibrations belong to that model alone. Calibration progress is kept in
 * atomics and the GSM text behind a mutex, so they can be polled while the receiver's answers come
 * in.
 */
#include "gnss/drivers/kqgeo/G2KQGEO.h"

#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/kqgeo/KqgeoWire.h"
#include "gnss/drivers/kqgeo/texts.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

using namespace KqgeoWire;

G2KQGEO::G2KQGEO(const G2ReceiverSettings& settings)
    : G2Base(settings),
      m_nmea({Solution::None, Solution::Autonomous, Solution::Dgps, Solution::RtkFixed, Solution::RtkFixed,
              Solution::RtkFloat, Solution::None, Solution::Autonomous, Solution::None, Solution::Sbas})
{
    m_buffer.reserve(kReceiveBuffer);
    m_supportedConstellations =
        Constellation::Gps | Constellation::Glonass | Constellation::Galileo | Constellation::BeiDou;
    m_outputRate = 1;
    // Starts with the profile's choice, so rawLogging() has an answer before the receiver has told
    // its state.
    m_rawLogging = settings.profile.RawLogging.Active;
}

// The bytes 01 02 03 give 0x0201 + 0x0300 = 0x0501, complemented to 0xFAFE.
quint16 G2KQGEO::OnesComplementChecksum16(QByteArrayView bytes)
{
    quint32 sum = 0;
    const qsizetype pairs = bytes.size() / 2;
    for (qsizetype i = 0; i < pairs; ++i)
        sum += quint8(bytes[2 * i]) | quint32(quint8(bytes[2 * i + 1])) << 8;
    if (bytes.size() % 2 != 0)
        sum += quint32(quint8(bytes.back())) << 8;
    // One fold can carry again: 0x1FFFF becomes 0x10000, and only the second pass gives 1.
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// The check value covers all that precedes it, sync and header included, so it must be appended
// last. The payload's size has to fit the 16-bit length field.
QByteArray G2KQGEO::BuildFrame(quint8 id, QByteArrayView payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + kFrameOverhead);
    frame.append(kSync).append(char(id)).append(little(quint16(payload.size()))).append(payload);
    return frame.append(little(OnesComplementChecksum16(frame)));
}

CommandResult G2KQGEO::SendFrame(quint8 id, QByteArrayView payload, int timeoutSeconds, int attempts,
                                 int pauseMs)
{
    if (payload.size() > kMaxCommandPayload)
        return CommandResult::Fail;
    return SendCommand(BuildFrame(id, payload), timeoutSeconds, attempts, pauseMs);
}

int G2KQGEO::ElevationClass() const
{
    const double mask = settings().elevationMask;
    if (mask < 7.5)
        return 5;
    return mask < 12.5 ? 10 : 15;
}

QString G2KQGEO::gsmStateText(int state)
{
    // Indexed by the state number, so the order matters: 0 is closed and 6 is connected.
    static constexpr TextId kStates[] = {
        Text::KqgeoGsmClosed, Text::KqgeoGsmOpen,          Text::KqgeoGsmInitializing,  Text::KqgeoSimMissing,
        Text::KqgeoSimUsedUp, Text::KqgeoGprsInitializing, Text::KqgeoInternetConnected};
    if (state < 0 || state >= int(std::size(kStates)))
        return CLoadStr(Text::KqgeoGsmUnknown);
    return CLoadStr(kStates[state]);
}

void G2KQGEO::ShowGsmState(int state)
{
    // On the running task's wait box, and kept for the failure message and for the screens that ask.
    const QString text = gsmStateText(state);
    SetWaitText(text);
    // Locked only after SetWaitText, so that call never runs while the mutex is held.
    const std::lock_guard lock(m_gsmTextMutex);
    m_gsmText = text;
}

QString G2KQGEO::gsmStateShown() const
{
    const std::lock_guard lock(m_gsmTextMutex);
    return m_gsmText;
}

bool G2KQGEO::Open()
{
    port().SetMessageMode(FramingMode::Raw);
    return SendFrame(Identity, {}, kOpenTimeout, kOpenAttempts) == CommandResult::Pass;
}

// Only the state query decides the result; a failed antenna or configuration frame does not. There
// is no return between the two inactivity switches, so the check is turned on again whatever the
// replies.
bool G2KQGEO::Configure()
{
    port().setInactivityCheck(false);
    const bool stated = SendFrame(ReceiverState, {}, kQueryTimeout) == CommandResult::Pass;
    SetAntenna();
    if (isMini())
        (void)SendFrame(MiniConfiguration, byteOf(kMiniConfiguration), kQueryTimeout);
    port().setInactivityCheck(true);
    return stated;
}

// Other models get no frame and count as success. The height goes first as a float, and zeros fill
// the rest of the payload.
bool G2KQGEO::SetAntenna(QString*)
{
    if (!isMini())
        return true;
    QByteArray payload = little(float(antennaHeight()));
    payload.resize(kAntennaFrameSize, '\0');
    return SendFrame(Antenna, payload) == CommandResult::Pass;
}

// The identity is asked for even when the battery query failed, and the news is published in
// either case.
bool G2KQGEO::QueryReceiverInfo()
{
    const CommandResult battery = SendFrame(isMini() ? BatteryPercent : BatteryVoltage, {}, kQueryTimeout);
    const bool identified = SendFrame(Identity, {}, kQueryTimeout) == CommandResult::Pass;
    publishNews();
    return identified && battery == CommandResult::Pass;
}

int G2KQGEO::GetCapabilities()
{
    return settings().rover ? LinkCapability::Age | LinkCapability::StationId : 0;
}

bool G2KQGEO::WriteCorrections(QByteArrayView bytes)
{
    // Each frame carries at most what the frame buffer holds; longer data go in as many frames as they need.
    bool written = true;
    // With 1990 bytes a frame, 4500 bytes go as 1990, 1990 and 520. SendFrame would refuse such
    // frames, its limit being 1024. WritePort stands before the && so that later pieces are still
    // sent after one fails; empty input sends nothing and returns true.
    for (qsizetype at = 0; at < bytes.size(); at += kMaxCorrectionData)
        written = WritePort(BuildFrame(Corrections,
                                       bytes.sliced(at, std::min(kMaxCorrectionData, bytes.size() - at)))) &&
                  written;
    return written;
}

bool G2KQGEO::HasTiltSensor()
{
    return settings().rover && isMini();
}

bool G2KQGEO::StartLevelCalibration()
{
    if (!isMini())
        return false;
    // Set before the frame goes out, so that these starting values cannot overwrite progress the
    // receiver reports.
    m_levelRunning = true;
    m_levelProgress = 1;
    m_calibrationStart = Clock::instance().elapsed().count();
    (void)SendFrame(LevelCalibration, {}, 0);
    return true;
}

G2Base::CalibrationProgress G2KQGEO::GetLevelCalibrationProgress()
{
    if (!isMini())
        return {};
    // Read once, so that both fields agree if the flag changes meanwhile. Not running reads as 100
    // percent.
    const bool running = m_levelRunning;
    return {.running = running, .percent = running ? int(m_levelProgress) : 100};
}

bool G2KQGEO::StartCompassCalibration()
{
    if (!isMini())
        return false;
    // Ends a level calibration's running state, so its progress reads 100 from here on.
    m_levelRunning = false;
    m_compassProgress = 1;
    m_calibrationStart = Clock::instance().elapsed().count();
    (void)SendFrame(CompassCalibration, {}, 0);
    return true;
}

G2Base::CalibrationProgress G2KQGEO::GetCompassCalibrationProgress()
{
    if (!isMini())
        return {};
    CalibrationProgress progress{.percent = m_compassProgress};
    // Tested before the time, so a finished calibration never turns into a timed-out one later.
    if (progress.percent == 100)
        return progress;
    const Clock::Duration since = Clock::instance().elapsed() - Clock::Duration(m_calibrationStart.load());
    progress.running = since < kCompassTimeout;
    progress.timedOut = !progress.running;
    return progress;
}
