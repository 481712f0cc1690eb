/*
 * Sets up, feeds and stops the correction link of the receiver by sending it framed commands, and
 * turns it into a base or programs its radio. StartRoverLink is the main path: it silences the
 * receiver's output, selects the link in settings(), then lets SetRoverInputFormat or StartBase
 * configure the board. Which commands go out depends on m_board and m_radioKind, so identification
 * has to come first. Most methods add up int(CommandResult) in a failure total, which works only
 * while Pass converts to 0; a failed step usually does not stop the later ones.
 */
#include "gnss/drivers/chc/G2CHC.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/chc/ChcWire.h"
#include "gnss/drivers/chc/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QtEndian>

#include <cmath>

using namespace ChcWire;

// Makes the modem module itself log in to the caster. The address, the two switches and the login
// are sent before 0x74 and 0x2B; after a wait the state is polled with 0x63. The input is checked
// before the first command, so a refusal leaves the module untouched.
bool G2CHC::startModemNtrip()
{
    const InternetSource& caster = settings().internet;
    // The module takes zero-separated texts: a zero or a control character would shift its fields.
    for (const QString& text : {caster.user, caster.password, caster.mountpoint})
        if (!IsSafeCommandText(text, u"")) {
            setLastError(CLoadStr(Text::ChcUnsafeCredentials));
            return false;
        }
    // Only a dotted IPv4 address passes, not a host name. The loop stops at the first bad part,
    // which leaves fewer bytes than parts: "10.0.x.1" gives 4 parts but 2 bytes and is refused
    // below.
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
    // The port goes high byte first: 2101 is 0x0835 and is sent as 08 35. With the four address
    // bytes and the closing 1 the payload is 7 bytes long.
    address += char(caster.port >> 8);
    address += char(caster.port & 0xFF);
    address += char(1);
    // The separators are built as one-byte arrays because a zero inside a plain literal would end
    // the text there and be lost.
    const QByteArray login = "RTCM3" + QByteArray(1, '\0') + "m" + QByteArray(1, '\0') +
                             caster.user.toUtf8() + QByteArray(1, '\0') + caster.password.toUtf8() +
                             QByteArray(1, '\0');
    // The password travels in the clear inside the module frame: the trace shows it masked.
    port().addSecret(caster.password.toUtf8());
    // Each command is sent even if an earlier one failed. The mask above must be registered before
    // 0x6B, the command that carries the login.
    int failures = int(sendModule(0x52, address));
    failures += int(sendModule(0x5D, bytes({1})));
    failures += int(sendModule(0x69, bytes({1})));
    failures += int(sendModule(0x6B, login));
    failures += int(sendModule(0x74, {}));
    (void)sendModule(0x2B, {}, 0);
    Clock::instance().pause(std::chrono::milliseconds(5000));
    // parseModule compares the state in the 0x63 reply with this value, so it has to be set before
    // the poll. Any other state counts as Fail for that attempt.
    m_expectedModuleState = kModemConnected;
    failures += int(sendModule(0x63, {}, -1, kModemAttempts));
    return failures == 0;
}

// Points the receiver at one correction source and one port and returns the failure total, 0 when
// the four commands passed. The final 0x69 with 0 undoes the 1 that startModemNtrip sends. The
// parameter hides the port() method inside this body.
int G2CHC::selectLink(quint8 source, quint8 port)
{
    // One after the other: the order of the operands of + is not defined.
    int failures = int(SendFrame("SJ", kController, bytes({0x3E, source})));
    failures += int(SendFrame("SG", kController, bytes({port})));
    failures += int(SendFrame("VR", kController, bytes({2})));
    failures += int(sendModule(0x69, bytes({0})));
    return failures;
}

// Works in two stages: first the link itself is selected and prepared, then, for an external
// device or the radio, the board is set up as rover or base. Whatever fails, the output is started
// again and the link is marked active before returning, so only the return value tells of a
// failure.
bool G2CHC::StartRoverLink(LinkOperation operation)
{
    // Paired with StartOutput at the end; no path between the two may return early, or the
    // receiver would stay silent.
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
            // The kind was found by parseIdentification. Kind 1 is asked for one reply, kind 2 for
            // six, and parseRadio stores the values; without a known kind there is nothing to ask
            // and the operation fails.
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
            // The password has to be known as a secret before 0x57 puts it into a frame.
            if (!modem.password.isEmpty())
                port().addSecret(modem.password.toUtf8());
            SetWaitText(CLoadStr(Text::LinkStageModem));
            failures += int(SendFrame("SG", kController, bytes({2})));
            failures += int(sendModule(0x60, bytes({0})));
            failures += int(sendModule(0x56, modem.apn.toUtf8()));
            failures += int(sendModule(0x57, modem.user.toUtf8() + '\0' + modem.password.toUtf8()));
            // The caster login is tried only when each modem command before it passed, which also
            // spares its five-second wait after a failure.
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
    // The modem and the internet are complete after the first stage, and None needs no setup at
    // all: it succeeds with just the output restarted. ReadRadio and ProgramRadio match neither
    // branch below, so they leave the board's format alone.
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
            // Without a reference in the settings, the position and station of the last StartBase
            // are used again. A negative id becomes an empty text, which StartBase reads as
            // station 0; 12 becomes "12".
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
    // SAVECONFIG makes the board keep its present setup over a restart. The reply does not affect
    // the result.
    if (m_board == Board::NovAtel)
        (void)sendBoardText("saveconfig");
    StartOutput();
    m_linkActive = true;
    return failures == 0;
}

// Ends the correction links first, then switches the port back and turns the base outputs off.
bool G2CHC::StopLink()
{
    stopCorrectionLinks();
    // Both results are taken before they are combined, so a failed port switch does not skip
    // turning off the outputs.
    const bool stopped = SendFrame("SG", kController, bytes({2})) == CommandResult::Pass;
    const bool disabled = DisableBaseOutputs(1);
    m_linkActive = false;
    return stopped && disabled;
}

// Sends one record for each of the two output kinds StartBase can start, 2 and 3. They have the
// layout used there, but with 0 instead of 3 in the fifth byte. Other boards need no such record
// and report success, so callers need not ask for the board.
bool G2CHC::DisableBaseOutputs(quint8 port)
{
    if (m_board != Board::Gsof)
        return true;
    int failures = int(sendAppFile(bytes({7, 8, 2, port, 0, 0, 0, 0, 0, 0})));
    failures += int(sendAppFile(bytes({7, 8, 3, port, 0, 0, 0x21, 0, 0, 0})));
    return failures == 0;
}

// Prepares the board to receive corrections. A Gsof board only has its base outputs turned off; a
// NovAtel board also drops its fixed position and is told the format by a one-letter code. The
// replies to those two commands do not count in the result.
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
    // A format without a letter, such as Scmrx, sends no RM command and leaves the input format as
    // it was.
    if (code != 0)
        (void)SendFrame("RM", kController, QByteArrayView(&code, 1), kFormatTimeout);
    return disabled;
}

// Starts sending corrections from a known position. An empty station means 0; anything else must
// be a number up to 99999999, the most that fits the eight digits of the Gsof record.
bool G2CHC::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    bool numeric = false;
    const uint station = stationId.isEmpty() ? 0 : stationId.toUInt(&numeric);
    if (!stationId.isEmpty() && (!numeric || station > 99999999))
        return false;
    // Kept only after the station has passed the check, so StartRoverLink can later repeat the
    // start from them.
    m_basePosition = position;
    m_baseStation = stationId;
    int failures = DisableBaseOutputs(1) ? 0 : 1;
    // The board gets the antenna's height, for example 100.0 + 1.8 = 101.8, while m_basePosition
    // keeps the height as given. A repeated start therefore does not add the antenna twice.
    const double height = position.height + antennaHeight();
    const int format = settings().correctionFormat;
    if (m_board == Board::Gsof) {
        // The second byte is the length of what follows: 2 zeros, 8 digits, three doubles of 8
        // bytes and 3 station bytes make 37. A change to any part must change it too.
        QByteArray reference = bytes({3, 37, 0, 0});
        reference += QByteArray::number(station).rightJustified(8, '0');
        appendBigEndian(reference, position.latitude * kDegreesToRadians);
        appendBigEndian(reference, position.longitude * kDegreesToRadians);
        appendBigEndian(reference, height);
        // The station once more in binary: 300 is 0x012C and gives 01 2C 2C.
        reference += bytes({int(station >> 8 & 0xFF), int(station & 0xFF), int(station & 0xFF)});
        failures += int(sendAppFile(reference));
        // These two bytes choose the output in the record sent below; kind 0 stands for a format
        // this board has no output for.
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
        // Degrees go out as they are here, whereas the Gsof record needs radians. asprintf writes
        // a decimal point whatever the user's locale.
        send(QString::asprintf("fix position %.10f %.10f %.4f", position.latitude, position.longitude, height)
                 .toLatin1());
        // UNLOGALL must come first: it removes the logs of an earlier start from the port, and
        // sent later it would remove the new ones.
        for (const char* text :
             {"unlogall com2", "com com2 9600", "log com2 bestposb ontime 5", "log com2 rawephemb ontime 60",
              "log com2 glorawephemb ontime 80", "log com2 rangecmpb ontime 1", "log com2 timeb ontime 1",
              "log com2 gpgga ontime 1"})
            send(text);
        if (format == CorrectionFormat::Rtcm2) {
            // The plain texts are wrapped because a braced list in a range loop needs a single
            // element type, and the joined text is already a QByteArray.
            for (const QByteArray& text :
                 {QByteArray("interfacemode com2 novatel rtcm off"), "dgpstxid rtcm \"" + id + "\"",
                  QByteArray("log com2 rtcm3b ontime 15.0"), QByteArray("log com2 rtcm22b ontime 15.0")})
                send(text);
            // Same numbering as in the Gsof branch: 1 is RTK, 2 is DGPS, and 4 passes both tests
            // and gets both logs.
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
            // Scmrx ends up here, as only the Gsof branch has an output for it.
            ++failures;
        }
    } else {
        ++failures;
    }
    return failures == 0;
}

// The input format is set for every kind of link, but only the internet link goes on to use the
// mountpoint; the others report success at once.
bool G2CHC::ConnectMountpoint(const QString& mountpoint, int, bool sendPosition)
{
    (void)SetRoverInputFormat(settings().correctionFormat);
    if (settings().correctionMode != CorrectionLink::Internet)
        return true;
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    // Stored only after the check, so a refused name leaves the previous mountpoint in the
    // settings.
    settings().internet.mountpoint = mountpoint;
    settings().internet.sendPosition = sendPosition;
    return startInternetLink();
}

// Cuts the corrections into frames of at most kChunk bytes: kChunk + 10 bytes go out as two
// frames, the second with 10. Empty input sends nothing and returns true.
bool G2CHC::WriteCorrections(QByteArrayView bytes)
{
    bool written = true;
    // SendFrame stands left of && on purpose: the other way round, one failed piece would keep the
    // rest from being sent.
    for (qsizetype at = 0; at < bytes.size(); at += kChunk)
        written = SendFrame("VD", kController, bytes.sliced(at, std::min(kChunk, bytes.size() - at))) ==
                      CommandResult::Pass &&
                  written;
    return written;
}

// Writes the chosen radio settings to the module, the counterpart of parseRadio. All values are
// checked before the first command, so an unusable one cannot leave the radio half programmed. An
// unknown kind returns false.
bool G2CHC::programRadio()
{
    const G2DataRadioConfig& radio = radioConfig();
    const auto one = [](int value) { return bytes({value}); };
    // Each value travels as a single byte; this also turns down a negative selection.
    const auto fits = [](int value) { return value >= 0 && value <= 0xFF; };
    if (m_radioKind == 1) {
        // The frequency is sent as a count of kRadioStep. Rounding matters, since a quotient just
        // below a whole number would otherwise lose a step.
        const qint64 steps = std::llround(radio.frequency / kRadioStep);
        if (!fits(radio.protocols.GetSelected()) || !radio.frequencyValid || steps <= 0 || steps > 0xFFFF)
            return false;
        // Split into two bytes, high one first: 1000 steps give 3 and 232.
        const int high = int(steps / 256);
        int failures = int(sendModule(0x60, one(radio.protocols.GetSelected())));
        failures += int(sendModule(0x6D, bytes({high, int(steps - high * 256)})));
        return failures == 0;
    }
    if (m_radioKind == 2) {
        if (!fits(radio.protocols.GetSelected()) || !fits(radio.powers.GetSelected()) ||
            !fits(radio.bandwidths.GetSelected()) || !radio.fec.valid || !fits(radio.GetSelectedChannel()))
            return false;
        // The last four ids each lie one below the id that reads the same value back in
        // StartRoverLink, for example 0x75 and 0x76 for the power.
        int failures = int(sendModule(0x60, one(radio.protocols.GetSelected())));
        failures += int(sendModule(0x75, one(radio.powers.GetSelected())));
        failures += int(sendModule(0x88, one(radio.bandwidths.GetSelected())));
        // The value is signed, so the cast keeps its bit pattern: -1 is sent as 255, which
        // parseRadio turns back into -1.
        failures += int(sendModule(0x82, one(quint8(radio.fec.value))));
        failures += int(sendModule(0x86, one(radio.GetSelectedChannel())));
        return failures == 0;
    }
    return false;
}
