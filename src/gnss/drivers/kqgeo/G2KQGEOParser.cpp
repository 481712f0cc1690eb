/*
 * Turns the receiver's byte stream into command verdicts, receiver state, tilt and positions.
 * ParseMessage collects chunks in m_buffer, takes whole items off its front and keeps an
 * unfinished tail for the next call. Binary frames go to ParseFrame, which also decides whether
 * they answer the pending command, and text sentences go to ParseSentence. Tilt and position
 * arrive separately: a tilt frame leaves the pole tip in m_tip, and the next GGA applies it to the
 * position in m_working.
 */
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/kqgeo/G2KQGEO.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/profiles/CorrectionFormat.h"
#include "platform/base/Clock.h"

#include <cmath>
#include <numbers>

namespace {

// A frame is these five bytes, the id at byte 5, a little-endian payload length at bytes 6 and 7,
// the payload, and a 16-bit check.
constexpr QByteArrayView kSync = "$$KQ1";
constexpr QByteArrayView kTalkers[] = {"$GP", "$GN", "$GL", "$GA", "$BD", "$GB"};
constexpr QByteArrayView kLogSync = "\xAA\x44\x12";
constexpr char kStx = 2;
constexpr char kEtx = 3;
constexpr char kPacketMark = '@';
constexpr char kCarriageReturn = '\r';
/// No sentence is this long: a "$GP" without a line end within it is no sentence.
constexpr qsizetype kLongestSentence = 1024;
// For tilt and state this is the longest payload accepted, and a shorter one is filled with zeros.
// The identity, voltage and GSM payloads must match their sizes exactly.
constexpr qsizetype kTiltSize = 40;
constexpr qsizetype kStateSize = 196;
constexpr qsizetype kIdentitySize = 48;
constexpr qsizetype kVoltageSize = 10;
constexpr qsizetype kGsmSize = 4;
constexpr int kGgaFields = 14;
constexpr int kRadioChannels = 8;
constexpr int kHighPower = 104;
// With 21 mV to the percent, 6300 mV shows as 0% and 8400 mV as 100%.
constexpr double kEmptyBatteryMillivolts = 6300.0;
constexpr double kMillivoltsPerPercent = 21.0;
constexpr double kHeadingOffset = 90.0;
/// The level calibration takes this long, seconds.
constexpr int kLevelSeconds = 20;

/// True when `rest` could still become `sync` as more bytes arrive.
bool mayBecome(QByteArrayView rest, QByteArrayView sync)
{
    // Strictly shorter, so a complete sync is not held back: "$$K" waits for more bytes, "$$X"
    // does not.
    return rest.size() < sync.size() && sync.startsWith(rest);
}

// Fixed-width fields end at their first zero; a field without one is used whole.
QString latinText(QByteArrayView bytes)
{
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes = bytes.first(zero);
    return QString::fromLatin1(bytes).trimmed();
}

} // namespace

// Returns true and sets result only when the chunk settled a command. Sentences, tilt and other
// unasked data are processed all the same when it returns false.
bool G2KQGEO::ParseMessage(const QByteArray& message, CommandResult& result)
{
    if (message.size() >= kReceiveBuffer) {
        m_buffer.clear();
        m_buffer.append(QByteArrayView(message).last(kReceiveBuffer));
    } else {
        // The oldest bytes make room for the new: with a limit of 100, 80 held and 30 arriving,
        // the first 10 go.
        const qsizetype over = m_buffer.size() + message.size() - kReceiveBuffer;
        if (over > 0)
            m_buffer.remove(0, over);
        m_buffer.append(message);
    }
    // A view into m_buffer, as are the payloads and lines cut from it, so nothing called from the
    // loop may change the buffer.
    const QByteArrayView bytes(m_buffer);
    const qsizetype n = bytes.size();
    // Every reply of the chunk is signalled: one that sentences follow is not lost.
    std::optional<CommandResult> verdict;
    // Everything before i is done with. A break means that the item at i is still incomplete, and
    // it stays in the buffer.
    qsizetype i = 0;
    while (i < n) {
        const QByteArrayView rest = bytes.sliced(i);
        const qsizetype r = rest.size();
        if (rest.startsWith(kSync)) {
            if (r < kHeaderSize)
                break;
            // Counts the payload alone: bytes 04 00 announce the four bytes of a GSM state.
            const qsizetype length = qFromLittleEndian<quint16>(rest.data() + 6);
            // A length that no buffer can hold is a damaged header: look for the next frame in it.
            if (length + kFrameOverhead > kReceiveBuffer) {
                ++i;
                continue;
            }
            if (r < length + kFrameOverhead)
                break;
            // The check follows the payload and covers header and payload from the first sync
            // byte.
            const quint16 check = qFromLittleEndian<quint16>(rest.data() + kHeaderSize + length);
            if (check == OnesComplementChecksum16(rest.first(kHeaderSize + length))) {
                // A frame that decides nothing leaves an earlier verdict standing; a later
                // deciding one replaces it.
                if (const auto answer = ParseFrame(quint8(rest[5]), rest.sliced(kHeaderSize, length)))
                    verdict = answer;
                i += length + kFrameOverhead;
            } else {
                // The pending command failed; what follows the broken frame's start may be good.
                verdict = CommandResult::Fail;
                ++i;
            }
            continue;
        }
        if (mayBecome(rest, kSync))
            break;
        if (std::ranges::any_of(kTalkers, [&](QByteArrayView t) { return rest.startsWith(t); })) {
            // Scanning starts behind the three-character prefix and stops at a line end, at a
            // character that is not printable ASCII, or at the length limit.
            qsizetype j = 3;
            while (j < r && j < kLongestSentence && rest[j] != kCarriageReturn && rest[j] >= ' ' &&
                   rest[j] <= '~')
                ++j;
            if (j == r)
                break;
            if (rest[j] == kCarriageReturn)
                ParseSentence(rest.first(j));
            // A finished sentence is dropped with its carriage return; the line feed falls to the
            // single step at the loop's end. Otherwise the stopping byte is kept and looked at
            // afresh, as it may start a binary frame.
            i += j + (rest[j] == kCarriageReturn ? 1 : 0);
            continue;
        }
        if (rest.size() < 3 &&
            std::ranges::any_of(kTalkers, [&](QByteArrayView t) { return mayBecome(rest, t); }))
            break;
        if (rest[0] == kStx) {
            if (r < 4)
                break;
            if (rest[2] == kPacketMark) {
                // With m data bytes the packet has m + 6: four in front, the sum at m + 4 and the
                // end mark at m + 5. For m = 2 the sum covers bytes 1 to 5, stands at 6, and the
                // end mark is at 7.
                const qsizetype m = quint8(rest[3]);
                if (r < m + 6)
                    break;
                if (rest[m + 5] == kEtx) {
                    if (quint8(rest[m + 4]) == ByteSum(rest.sliced(1, m + 3))) {
                        // 99 means that no output kind has been seen. The exchange succeeds once,
                        // so the first kind recognised stays and its formats are withdrawn a
                        // single time. A failed exchange overwrites this variable, hence a fresh
                        // one for each packet.
                        int unknown = 99;
                        if (m_outputKind.compare_exchange_strong(unknown, 1))
                            withdrawCorrectionFormats(CorrectionFormat::NovatelX);
                    } else {
                        verdict = CommandResult::Fail;
                    }
                    i += m + 6;
                    continue;
                }
            }
        }
        if (rest.startsWith(kLogSync)) {
            if (r < 10)
                break;
            // Header length, message length and four closing bytes: 28 + 100 + 4 gives 132. The
            // log is stepped over unread; it serves to recognise the output kind.
            const qsizetype total = quint8(rest[3]) + qFromLittleEndian<quint16>(rest.data() + 8) + 4;
            if (total <= kReceiveBuffer) {
                if (r < total)
                    break;
                int unknown = 99;
                if (m_outputKind.compare_exchange_strong(unknown, 2))
                    withdrawCorrectionFormats(CorrectionFormat::Scmrx);
                i += total;
                continue;
            }
        }
        if (mayBecome(rest, kLogSync))
            break;
        // Nothing starts here, so one byte is skipped and the search goes on.
        ++i;
    }
    m_buffer.remove(0, i);
    // Progress is reckoned from time, as the receiver reports just the end: 5 of 20 seconds give
    // 25. A result of 0 is not stored, so the earlier value stands during the first second.
    if (m_levelRunning) {
        const auto since = Clock::instance().elapsed() - Clock::Duration(m_calibrationStart.load());
        const int progress =
            int(std::chrono::duration_cast<std::chrono::seconds>(since).count()) * 100 / kLevelSeconds;
        if (progress != 0)
            m_levelProgress = progress;
    }
    if (!verdict)
        return false;
    result = *verdict;
    return true;
}

// An empty result means that the frame decides no command. Data in a well-formed frame is stored
// even when no command asked for it.
std::optional<CommandResult> G2KQGEO::ParseFrame(quint8 id, QByteArrayView payload)
{
    // Each command is answered by a frame of its id; any other reply (frame 109 answers every correction
    // frame) must not decide a command it does not answer.
    const QByteArray pending = pendingCommand();
    // The size test comes first because the id is read at index 5.
    const bool answersPending = pending.size() > 5 && pending.startsWith(kSync) && quint8(pending[5]) == id;
    const auto answer = [&](bool pass) -> std::optional<CommandResult> {
        if (!answersPending)
            return std::nullopt;
        return pass ? CommandResult::Pass : CommandResult::Fail;
    };
    const WireReader wire(payload);
    switch (id) {
    // For these commands the reply's length alone decides; the value of its byte is not read.
    case IdleRover:
    case NtripRover:
    case Base:
    case LinkRover:
    case Corrections:
    case InternetFollowUp:
    case Antenna:
    case MiniConfiguration: return answer(payload.size() == 1);
    // Tilt frames and the two calibration reports never settle a command, even one with their id.
    case Tilt:
        if (payload.size() <= kTiltSize)
            parseTilt(payload);
        return std::nullopt;
    case LevelCalibration:
        if (payload.size() == 1)
            m_levelRunning = false;
        return std::nullopt;
    case CompassCalibration:
        // A reported 0 is stored as 1.
        if (payload.size() == 1)
            m_compassProgress = std::max(1, int(quint8(payload[0])));
        return std::nullopt;
    case BatteryVoltage: {
        // The millivolts start at byte 1. For example, 7350 is 1050 above empty and shows as 50%.
        const auto millivolts = wire.u32(1);
        if (payload.size() != kVoltageSize || !millivolts)
            return answer(false);
        m_hardware.power[0] = QString::asprintf("%.0f%%", (double(*millivolts) - kEmptyBatteryMillivolts) /
                                                              kMillivoltsPerPercent);
        UpdateData(false, true);
        return answer(true);
    }
    case GsmState: {
        // A payload of the wrong size leaves the query undecided instead of failing it.
        const auto state = wire.i32(0);
        if (payload.size() != kGsmSize || !state)
            return std::nullopt;
        // Stored before the verdict is returned, because connectThroughModem reads it as soon as
        // its query passes.
        m_gsmState = *state;
        return answer(true);
    }
    case Identity:
        if (payload.size() != kIdentitySize)
            return answer(false);
        // Five texts of 12, 8, 8, 12 and 8 bytes fill the 48 exactly.
        m_hardware.information[0] = latinText(payload.sliced(0, 12));
        m_hardware.information[1] = latinText(payload.sliced(12, 8));
        m_hardware.information[2] = latinText(payload.sliced(20, 8));
        m_hardware.information[3] = latinText(payload.sliced(28, 12));
        m_hardware.information[4] = latinText(payload.sliced(40, 8));
        UpdateData(false, true);
        return answer(true);
    case ReceiverState:
        if (payload.size() > kStateSize)
            return answer(false);
        parseState(payload);
        return answer(true);
    case SourceTable:
        // Once a table is complete, further ones are ignored until GetSourceTable clears the flag.
        if (m_sourceTableComplete)
            return std::nullopt;
        parseSourceTable(payload);
        // Set after the table is filled, since GetSourceTable returns as soon as it sees the flag.
        m_sourceTableComplete = true;
        return answer(true);
    case BatteryPercent:
        if (payload.size() != 1)
            return answer(false);
        m_hardware.power[0] = QString::asprintf("%d%%", int(quint8(payload[0])));
        UpdateData(false, true);
        return answer(true);
    default: return answer(false);
    }
}

void G2KQGEO::parseTilt(QByteArrayView payload)
{
    // The padding guarantees that each read below finds its bytes, which is why the results are
    // dereferenced untested. Fields a short payload lacks read as 0.
    QByteArray padded = payload.toByteArray();
    padded.resize(kTiltSize, '\0');
    const WireReader wire(padded);
    const double latitude = *wire.f64(0);
    const double longitude = *wire.f64(8);
    const float height = *wire.f32(16);
    const float x = *wire.f32(20);
    const float y = *wire.f32(24);
    const float heading = *wire.f32(28);
    GnssTiltReading& tilt = m_working.position.tilt;
    // The heading does not depend on the bubble setting: 135 is stored as 45. A value that is not
    // finite leaves the previous heading in place.
    if (std::isfinite(heading)) {
        tilt.heading = double(heading) - kHeadingOffset;
        tilt.headingValid = true;
    }
    const auto& bubble = settings().profile.ElectronicBubble;
    const bool readable = std::isfinite(latitude) && std::isfinite(longitude) && std::isfinite(height) &&
                          std::isfinite(x) && std::isfinite(y);
    if (bubble.Enable && readable) {
        tilt.tiltX = x;
        tilt.tiltY = -y;
        tilt.tiltValid = true;
        // The pole leans by the angle whose cosine is the product of the two axes' cosines. The tilt-offset
        // mode leans it on purpose: no epoch is over the limit there.
        constexpr double kRadians = std::numbers::pi / 180.0;
        // Leans of 3 and 4 degrees on the two axes give about 5 degrees in all.
        const double lean =
            std::acos(std::cos(tilt.tiltX * kRadians) * std::cos(tilt.tiltY * kRadians)) / kRadians;
        tilt.warning = bubble.TiltReject && !IsObservationMode36() && lean >= bubble.TiltRejectValue;
        m_tip = PoleTip{.latitude = latitude, .longitude = longitude, .height = double(height)};
    } else {
        tilt.tiltX = tilt.tiltY = 0.0;
        tilt.tiltValid = false;
        tilt.warning = false;
        // Without this the next GGA would still be given the tip of an earlier reading.
        m_tip.reset();
    }
    UpdateData(false, true);
}

// Takes over the work state, logging flag and radio choice that the link frames later send back.
void G2KQGEO::parseState(QByteArrayView payload)
{
    QByteArray padded = payload.toByteArray();
    padded.resize(kStateSize, '\0');
    m_workState = quint8(padded[0]);
    // The flag is the last byte of a full payload, so a shorter one reads as logging off.
    m_rawLogging = padded[kStateSize - 1] != 0;
    m_radioConfig.Reset();
    for (int channel = 1; channel <= kRadioChannels; ++channel)
        m_radioConfig.AddChannel(channel, QString::number(channel), 0.0, false);
    // A channel byte of 0 selects channel 1. The list is rebuilt on each state reply, so the
    // selection has to be made again after Reset.
    m_radioConfig.SelectChannel(std::max(1, int(quint8(padded[66]))));
    m_radioConfig.powers.Add(0, u"Low"_s);
    m_radioConfig.powers.Add(kHighPower, u"High"_s);
    // Any nonzero power byte means high; low is the fallback if that choice cannot be selected.
    if (!m_radioConfig.powers.Select(padded[65] != 0 ? kHighPower : 0))
        m_radioConfig.powers.Select(0);
}

void G2KQGEO::parseSourceTable(QByteArrayView payload)
{
    m_sourceTable.DeleteAllAndRemoveAll();
    // Field 0 is passed over and the rest read as triples of kind, name and format: 10 fields make
    // 3 triples, and an incomplete last one is dropped.
    const int triples = (CountFields(payload) - 1) / 3;
    for (int t = 0; t < triples; ++t) {
        const int first = 1 + 3 * t;
        const auto kind = GetField(payload, first);
        const auto name = GetField(payload, first + 1);
        if (kind != "STR" || !name)
            continue;
        G2DataNTRIPMountpoint entry;
        entry.mountpoint = QString::fromLatin1(*name);
        // A stream without a format is still listed, with an empty format.
        entry.format = QString::fromLatin1(GetField(payload, first + 2).value_or(QByteArray()));
        m_sourceTable.Add(entry);
    }
}

// GGA, ZDA and GST count from the GP and GN talkers alone, while GSA and GSV are taken from each
// talker that ParseMessage lets through. A GGA with another field count is ignored.
void G2KQGEO::ParseSentence(QByteArrayView line)
{
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return;
    const QByteArray talker = sentence->talker();
    const QByteArray type = sentence->type();
    const bool ours = talker == "GP" || talker == "GN";
    if (ours && type == "GGA" && sentence->fieldCount() == kGgaFields)
        parseGga(*sentence);
    else if (ours && type == "ZDA")
        m_nmea.zda(*sentence);
    else if (ours && type == "GST")
        m_nmea.gst(*sentence, m_working);
    else if (type == "GSA")
        m_satellites.gsa(*sentence, m_working);
    else if (type == "GSV")
        m_satellites.gsv(*sentence, m_working);
}

void G2KQGEO::parseGga(const NmeaSentence& s)
{
    // Must come first: it fills the position in m_working that the tilt step then works on.
    m_nmea.gga(s, m_working, antennaHeight());
    const auto& bubble = settings().profile.ElectronicBubble;
    // The tilt-offset mode finds the tip itself from the antenna positions.
    const TiltStepSettings tilt{.sensor = HasTiltSensor(),
                                .bubbleEnabled = bubble.Enable,
                                .compensate = bubble.TiltCompensated && HasElectronicBubble(),
                                .calibrating = IsObservationMode36()};
    // m_tip is what the last tilt frame left, possibly nothing. A missing field 11 counts as 0, so
    // the step then gets the negated antenna height.
    m_working.position.tilt.tiltApplied =
        ApplyTiltStep(m_working.position, m_tip, tilt, s.number(11).value_or(0.0) - antennaHeight());
    UpdateData(true);
}
