/*
 * Sets up, runs and ends the correction link of a receiver that works as base or rover, over a
 * radio, a modem, the internet or a port. The settings choose the way, and linkModeByte turns that
 * choice into the mode byte which StartBase and SetRoverInputFormat send. StartRoverLink prepares
 * the hardware first. A rover on a caster then goes through GetSourceTable and ConnectMountpoint,
 * and StopLink undoes the link. Methods that configure the receiver put their frames between
 * StopOutput and StartOutput, and their bool results tell whether the frames that matter were
 * accepted.
 */
#include "gnss/drivers/zarn/G2Zarn.h"

#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/zarn/CaretFrame.h"
#include "gnss/drivers/zarn/ZarnWire.h"
#include "gnss/drivers/zarn/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QtEndian>

using namespace ZarnWire;

// Adds the offset of the way to the role in mode. The role may carry the recording bit, so the
// tests compare with kRover and take everything else as a base. Port 1 overrides the link kind,
// with one exception: a base with a modem there sends its bare role.
quint8 G2Zarn::linkModeByte(quint8 mode) const
{
    const int link = settings().correctionMode;
    if (settings().correctionPort == 1)
        return link == CorrectionLink::Modem && mode != kRover ? mode : quint8(mode + kViaPortOne);
    switch (link) {
    case CorrectionLink::Radio: return quint8(mode + kViaRadio);
    case CorrectionLink::Modem: return quint8(mode + kViaModem);
    case CorrectionLink::Internet:
        // The internet offset exists for a rover alone; a base with this setting is sent out by
        // radio.
        return mode == kRover ? quint8(mode + kViaInternet) : quint8(mode + kViaRadio);
    default: return mode == kRover ? mode : quint8(mode + kViaRadio);
    }
}

// Tells the receiver which corrections to expect as a rover. A format of -1 means no corrections:
// no link frame goes out, only a NovAtel board is told to drop its fixed position, and the result
// is true.
bool G2Zarn::SetRoverInputFormat(int format)
{
    StopOutput();
    bool ok = true;
    if (format != -1) {
        // Recording is started before the link mode, and its result is dropped, so a failed
        // recording does not keep the rover from its corrections.
        if (recordsWithBase() && settings().profile.RawLogging.Active)
            (void)StartRawLogging(settings().profile.RawLogging.Filename.text().toLatin1(), 0, 0);
        // The receiver reads these fields by place, so their order is fixed. The elevation mask
        // loses its fraction: 10.7 goes out as 10.
        const QByteArray payload = byteOf(linkModeByte(kRover)) + byteOf(roverFormatCode(format)) +
                                   byteOf(kAllSystems) + byteOf(int(settings().elevationMask)) +
                                   byteOf(kPositionMask);
        ok = SendFrame(LinkMode, payload);
        Clock::instance().pause(kInputSettle);
    } else if (board() == Board::NovAtel) {
        SendBoardText("fix none");
    }
    StartOutput();
    return ok;
}

// Gives the receiver its known position and then the base role. The role is sent only after the
// position was accepted, and the result is true only when both were.
bool G2Zarn::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    // A board of unknown kind would be told nothing: that is no base.
    if (board() == Board::None)
        return false;
    SetElevationMask();
    StopOutput();
    const bool recording = recordsWithBase() && settings().profile.RawLogging.Active;
    // The recording bit joins the role before the way's offset is added, so a base starts
    // recording through this same byte and needs no separate recording command.
    const quint8 mode = linkModeByte(recording ? quint8(kBase | kBaseRecording) : kBase);
    const int format = settings().correctionFormat;
    // Text that is no number gives station 0, and only the low eight bits are kept: 300 goes out
    // as 44.
    const quint8 station = quint8(stationId.toInt());
    // The given height is that of the point below the antenna; the frame carries the height with
    // the antenna added.
    const double height = position.height + antennaHeight();
    QByteArray payload;
    if (board() == Board::Gsof) {
        constexpr double kRadians = std::numbers::pi / 180.0;
        // This board takes binary radians and a name of fixed width. The blanks belong to the
        // name: without one of them each coordinate would shift by a byte.
        payload = byteOf(baseFormatCode(format, true)) + byteOf(station) + QByteArray(" Base    ") +
                  bigEndian(position.latitude * kRadians) + bigEndian(position.longitude * kRadians) +
                  bigEndian(height);
        Clock::instance().pause(1s);
    } else {
        // Other boards get degrees as text. Eight decimals of a degree are about a millimetre on
        // the ground, matching the three decimals of the height.
        const QByteArray text = QByteArray::number(position.latitude, 'f', 8) + ' ' +
                                QByteArray::number(position.longitude, 'f', 8) + ' ' +
                                QByteArray::number(height, 'f', 3);
        // The length byte counts the text alone, not the zero byte that closes the payload.
        payload = byteOf(baseFormatCode(format, false)) + byteOf(station) + byteOf(int(text.size())) + text +
                  byteOf(0);
    }
    const bool positioned = SendFrame(BasePosition, payload);
    const bool sending = positioned && SendFrame(LinkMode, byteOf(mode));
    // The pause and the restart of the output also follow a refusal, so a failed start does not
    // leave the output stopped.
    Clock::instance().pause(kBaseSettle);
    StartOutput();
    return positioned && sending;
}

// The last step of StartRoverLink. In spite of its name it also runs for LinkOperation::Base.
bool G2Zarn::roverStep(LinkOperation operation)
{
    SetWaitText(CLoadStr(Text::LinkStageStartingLink));
    return startLinkRole(operation);
}

// Prepares the hardware of the chosen link and, where nothing more has to be chosen, starts the
// role. Reading or programming the radio uses the same path but ends before the role.
bool G2Zarn::StartRoverLink(LinkOperation operation)
{
    StopOutput();
    if (settings().correctionPort == 1) {
        // A baud rate is sent as its index in kPortBauds, so the third rate in the table goes out
        // as 2. A rate outside the table gets kOtherBaudCode.
        const auto code = std::ranges::find(kPortBauds, settings().correctionOutput.Baud);
        (void)SendFrame(PortBaud, byteOf(code == std::end(kPortBauds) ? kOtherBaudCode
                                                                      : int(code - std::begin(kPortBauds))));
    }
    bool ok = true;
    // Stays false where a rover cannot start yet: on the internet it must first pick a mountpoint,
    // and ConnectMountpoint then sets its input. A base does not depend on this flag.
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
            // The modem is switched off first, and if that is refused the radio is not switched
            // on.
            ok = SendFrame(ModemPower, byteOf(0)) && SendFrame(RadioPower, byteOf(1));
        }
        if (ok && operation == LinkOperation::ReadRadio) {
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
            // takeRadio only adds to the lists, so a second reading without this reset would add
            // its entries to those of the first.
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
        // GetSourceTable takes a filled table as already fetched, so the table of an earlier
        // session must go before the modem starts.
        m_sourceTable.DeleteAllAndRemoveAll();
        ok = startModem();
        if (ok && modemNtrip()) {
            const auto caster = casterField();
            const auto mountpoint = counted(settings().internet.mountpoint);
            // Both fields are tested before they are dereferenced. A field that cannot be encoded
            // sends nothing and gets its own error text; a refused frame does not.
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
    // The role starts only after the preparation succeeded, with some link chosen and no radio
    // operation behind it.
    if (ok && !done && settings().correctionMode != CorrectionLink::None &&
        (roverAllowed || operation == LinkOperation::Base))
        ok = roverStep(operation);
    StartOutput();
    // Set after a failure too; StopLink clears it.
    m_linkActive = true;
    return ok;
}

bool G2Zarn::HasRadioSettings() const
{
    // The same condition under which StartRoverLink talks to the radio.
    return settings().correctionMode == CorrectionLink::Radio && settings().correctionPort == 2;
}

// Fills the radio settings from the reply to RadioRead. The kind byte and the exact frame size
// together choose between two layouts, and a reply that fits neither returns false.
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
        // The reply names a channel but no frequencies, so each entry gets 0.0. A channel byte
        // above 15 leaves none marked as current.
        for (int channel = 0; channel < kChannels; ++channel)
            radio.AddChannel(channel, QString::number(channel), 0.0, channel == quint8(frame[6]));
        return true;
    }
    if (*kind == 0x20 && (frame.size() == 11 || frame.size() == 12)) {
        const auto frequency = big.f32(6);
        if (!frequency)
            return false;
        // For other radio kinds the model stays unset, though the reply is still used.
        if (m_radioKind == 2)
            radio.SetModel(u"Model"_s, u"SATEL"_s);
        else if (m_radioKind == 5)
            radio.SetModel(u"Model"_s, u"TR"_s);
        constexpr std::pair<int, const char*> kProtocols[] = {
            {0x30, "SATEL 3AS"}, {0x31, "PacCrest 4FSK"}, {0x32, "PacCrest GMSK"}, {0x33, "TrimTalk"}};
        for (const auto& [value, name] : kProtocols)
            radio.protocols.Add(value, QString::fromLatin1(name));
        radio.protocols.Select(quint8(frame[5]));
        // The radio speaks in megahertz and the settings hold hertz: 450.5 becomes 450500000.
        // programRadio divides by the same factor.
        radio.frequency = double(*frequency) * 1e6;
        radio.frequencyValid = true;
        // Byte 3 is the payload length and the payload begins at byte 4, so byte 10 is the seventh
        // payload byte and exists only when the length is above 6.
        if (quint8(frame[3]) > 6 && !isSingleBoardModel()) {
            constexpr const char* kBandwidths[] = {"6.25kHz", "12.5kHz", "20kHz", "25kHz"};
            // Bandwidths are numbered from 1, so 25kHz is 4, and programRadio sends that number
            // unchanged.
            for (int i = 0; i < int(std::size(kBandwidths)); ++i)
                radio.bandwidths.Add(i + 1, QString::fromLatin1(kBandwidths[i]));
            radio.bandwidths.Select(quint8(frame[10]));
        }
        return true;
    }
    return false;
}

// Writes the chosen settings to the radio and restarts it. m_radioKind decides whether the radio
// takes a channel number or a protocol with a frequency. True needs both the accepted settings and
// the accepted restart.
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
        // The list holds the values as the radio reports them, from 0x30 on, while the command
        // counts from 0: 0x32 is sent as 2. With nothing selected the difference is negative and
        // nothing is sent.
        const int protocol = radio.protocols.GetSelected() - 0x30;
        if (protocol < 0 || protocol > 0xFF || !radio.frequencyValid)
            break;
        QByteArray payload = byteOf(protocol) + bigEndianFloat(float(radio.frequency / 1e6));
        // An empty list means that takeRadio found no bandwidth byte, and the command then goes
        // without one.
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

// Builds the counted address followed by the port in two bytes, high byte first: 2101 becomes 08
// 35. An empty address or a port outside 1 to 65535 gives no field.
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

// Configures the modem, powers it and waits until it reports a signal. The texts are checked
// before the first frame, so bad settings change nothing in the receiver.
bool G2Zarn::startModem()
{
    const G2ReceiverSettings::Modem& modem = settings().modem;
    const auto user = counted(modem.user);
    const auto password = counted(modem.password);
    const auto apn = counted(modem.apn);
    // User and password share one frame, so their sum has to fit, not just each one.
    if (!user || !password || !apn || user->size() + password->size() > CaretFrame::kMaxPayload) {
        setLastError(CLoadStr(Text::ZarnModemText));
        return false;
    }
    // The login travels in the clear inside frame 33: the trace shows it masked.
    if (!modem.password.isEmpty())
        port().addSecret(modem.password.toLatin1());
    SetWaitText(CLoadStr(Text::LinkStageModem));
    // The chain stops at the first refusal, and the modem gets its power only after login and
    // access point were accepted.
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
        // A failed or odd-sized answer uses up a try without the pause; only a proper answer
        // without signal waits before the next one.
        if (!SendFrame(ModemSignal, {}, -1, &reply) || reply.size() != 6)
            continue;
        if (quint8(reply[4]) < kNoSignal)
            return true;
        Clock::instance().pause(kSignalPause);
    }
    setLastError(CLoadStr(Text::ZarnModemNoSignal));
    return false;
}

// Sends every switch-off step whatever became of the one before, and returns true in any case, so
// callers can use it to clean up after a failure.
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

// Fetches the caster's list of mountpoints. With a modem the receiver sends the lines and the
// parser fills m_sourceTable; on the internet the shared code fetches them anew each time. Other
// links need no table and return true.
bool G2Zarn::GetSourceTable()
{
    if (settings().correctionMode == CorrectionLink::Modem) {
        // A table already held is returned as it is, without interrupting the link.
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

// Switches the rover to a mountpoint and its correction format. With a modem, an empty mountpoint
// just ends the caster connection, and sendPosition is not used.
bool G2Zarn::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode == CorrectionLink::Modem) {
        const InternetSource& source = settings().internet;
        const auto caster = casterField();
        const auto mount = counted(mountpoint);
        const auto user = counted(source.user);
        const auto password = counted(source.password);
        // The extra 2 stands for the leading kCasterWithLogin byte and the closing zero. An empty
        // mountpoint skips the check, so disconnecting works even with incomplete caster settings.
        if (!mountpoint.isEmpty() && (!caster || !mount || !user || !password ||
                                      caster->size() + mount->size() + user->size() + password->size() + 2 >
                                          CaretFrame::kMaxPayload)) {
            setLastError(CLoadStr(Text::ZarnModemText));
            return false;
        }
        // Stored only after the check, so rejected input leaves the former mountpoint and format
        // in place.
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
            // The format follows only an accepted connection, because SetRoverInputFormat also
            // switches the link mode from 0 to the rover role.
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
    // The running correction link ends before startInternetLink opens the one for the new
    // mountpoint.
    stopCorrectionLinks();
    const bool connected = startInternetLink() && SetRoverInputFormat(format);
    StartOutput();
    return connected;
}
