/*
 * Builds the payloads that make the receiver a rover, a base or a caster client, and sends them
 * with SendFrame. StartRoverLink chooses the path by correction mode; a rover goes through
 * SetRoverInputFormat, which picks the frame and its id. A frame builder returns nothing when a
 * text does not fit its field, and by then field has set the last error, so callers just return
 * false. m_workState, m_gsmState and m_sourceTableComplete are shared with the parser: the polling
 * loops here wait for values that arriving replies write.
 */
#include "gnss/drivers/kqgeo/G2KQGEO.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/kqgeo/KqgeoWire.h"
#include "gnss/drivers/kqgeo/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

using namespace KqgeoWire;

// The rover, NTRIP, base and idle frames open with this head, the antenna height as a four-byte
// little-endian float. The source table request goes without it.
QByteArray G2KQGEO::commonHead() const
{
    return byteOf(0) + byteOf(ElevationClass()) + little(float(antennaHeight()));
}

// Returns exactly width bytes, because the receiver finds each field by its position: "ab" in a
// field of 4 becomes a, b and two zeros. A text that fills the width has no closing zero. On
// failure the last error is set and nothing is returned.
std::optional<QByteArray> G2KQGEO::field(const QString& text, qsizetype width, const QString& what)
{
    // A zero or line end would cut the field short; what the 8-bit field cannot hold would arrive garbled.
    const bool latin = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x100; });
    if (!latin || !IsSafeCommandText(text, {})) {
        setLastError(CLoadStr(Text::KqgeoUnsafeText));
        return std::nullopt;
    }
    // After the Latin-1 check each character is one byte, so the text's size is its size on the
    // wire. leftJustified does not cut a longer text, which would push every later field out of
    // place.
    if (text.size() > width) {
        setLastError(CLoadStr(Text::KqgeoTextTooLong).arg(what).arg(width));
        return std::nullopt;
    }
    return text.toLatin1().leftJustified(width, '\0');
}

// Link byte of the rover frames. Modem and Internet share 0, and a mode not listed here counts as
// radio, 1. StartBase works out the same codes for itself and must agree with this.
quint8 G2KQGEO::linkCode() const
{
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice: return 2;
    case CorrectionLink::Modem:
    case CorrectionLink::Internet: return 0;
    default: return 1;
    }
}

// The frame has the same length with and without the server block, so the raw-logging byte at its
// end stays in place. Returns nothing when a server field was refused.
std::optional<QByteArray> G2KQGEO::roverLinkFrame(bool withServer)
{
    const G2ReceiverSettings::Modem& modem = settings().modem;
    // A negative selection is sent as 0; as a byte, -1 would read as 255.
    QByteArray frame = commonHead() + byteOf(roverFormatCode(settings().correctionFormat)) +
                       byteOf(linkCode()) + byteOf(std::max(0, m_radioConfig.GetSelectedChannel())) +
                       byteOf(std::max(0, m_radioConfig.powers.GetSelected()));
    if (withServer) {
        const auto apn = field(modem.apn, kApnWidth, CLoadStr(Text::KqgeoFieldApn));
        const auto address = field(modem.serverAddress, kAddressWidth, CLoadStr(Text::KqgeoFieldAddress));
        const auto baseId = field(modem.serverBaseId, kBaseIdWidth, CLoadStr(Text::KqgeoFieldBaseId));
        const auto user = field(modem.user, kNameWidth, CLoadStr(Text::KqgeoFieldUser));
        const auto password = field(modem.password, kNameWidth, CLoadStr(Text::KqgeoFieldPassword));
        if (!apn || !address || !baseId || !user || !password)
            return std::nullopt;
        // Registered in the Latin-1 form that the frame carries, and before the frame is sent.
        port().addSecret(modem.password.toLatin1());
        // The order and widths here must match the zero block in the other branch. The port takes
        // two little-endian bytes: 2101 (0x0835) goes out as 35 08.
        frame += *apn + *address + little(quint16(modem.serverPort)) + *baseId + *user + *password;
    } else {
        frame += QByteArray(kApnWidth + kAddressWidth + 2 + kBaseIdWidth + 2 * kNameWidth, '\0');
    }
    return frame + byteOf(m_rawLogging ? 1 : 0);
}

InternetSource G2KQGEO::modemCaster() const
{
    // The modem's caster is the profile's NTRIP caster. The converted fields hold it unless the controller's
    // own internet link is set to another mode, whose server they then describe.
    if (settings().internetMode == InternetLink::NtripClient)
        return settings().internet;
    const auto& ntrip = settings().profile.NTRIP;
    // ConnectMountpoint stores the user's choice here for the modem too, so it goes before the
    // profile's mount point, which serves only while nothing is chosen.
    const QString& chosen = settings().internet.mountpoint;
    return {.address = ntrip.IPAddress,
            .port = ntrip.Port,
            .mountpoint = chosen.isEmpty() ? QString(ntrip.CasterMountpoint) : chosen,
            .user = ntrip.Username,
            .password = ntrip.Password,
            .sendPosition = ntrip.CasterNMEA};
}

// Both forms have one layout and length. With headOnly the server, mount point and logins are
// zeros and just the head, link code and format are filled, for corrections that come through the
// controller's own internet link.
std::optional<QByteArray> G2KQGEO::ntripFrame(bool headOnly)
{
    // A format that formatText does not know, such as Rtcm3Msm, gives a field of zeros and no
    // error.
    const QByteArray format = formatText(settings().correctionFormat).leftJustified(kNameWidth, '\0');
    if (headOnly) {
        return commonHead() + byteOf(linkCode()) +
               QByteArray(kApnWidth + kAddressWidth + 2 + kNameWidth, '\0') + format +
               QByteArray(4 * kNameWidth, '\0');
    }
    const auto fields = casterFields(true);
    if (!fields)
        return std::nullopt;
    return commonHead() + byteOf(linkCode()) + fields->server + fields->mountpoint + format + fields->logins;
}

// The mount point is not known yet when the table is asked for, so it is neither checked nor sent.
std::optional<QByteArray> G2KQGEO::sourceTableFrame()
{
    const auto fields = casterFields(false);
    if (!fields)
        return std::nullopt;
    return fields->server + fields->logins;
}

// Gathers the caster's fields in three blocks, since ntripFrame puts the mount point and format
// between server and logins while sourceTableFrame joins the two directly. The logins are the
// caster's user and password, then the modem's own.
std::optional<G2KQGEO::CasterFields> G2KQGEO::casterFields(bool withMountpoint)
{
    const InternetSource caster = modemCaster();
    const G2ReceiverSettings::Modem& modem = settings().modem;
    const auto apn = field(modem.apn, kApnWidth, CLoadStr(Text::KqgeoFieldApn));
    const auto address = field(caster.address, kAddressWidth, CLoadStr(Text::KqgeoFieldAddress));
    // An empty array rather than nothing when no mount point is wanted: the test below takes an
    // empty optional for a refused field.
    const auto mountpoint = withMountpoint
                                ? field(caster.mountpoint, kNameWidth, CLoadStr(Text::KqgeoFieldMountpoint))
                                : std::optional(QByteArray());
    const auto user = field(caster.user, kNameWidth, CLoadStr(Text::KqgeoFieldUser));
    const auto password = field(caster.password, kNameWidth, CLoadStr(Text::KqgeoFieldPassword));
    const auto mobileUser = field(modem.user, kNameWidth, CLoadStr(Text::KqgeoFieldUser));
    const auto mobilePassword = field(modem.password, kNameWidth, CLoadStr(Text::KqgeoFieldPassword));
    if (!apn || !address || !mountpoint || !user || !password || !mobileUser || !mobilePassword)
        return std::nullopt;
    port().addSecret(caster.password.toLatin1());
    port().addSecret(modem.password.toLatin1());
    return CasterFields{.server = *apn + *address + little(quint16(caster.port)),
                        .mountpoint = *mountpoint,
                        .logins = *user + *password + *mobileUser + *mobilePassword};
}

// True means failure, so callers can chain it after other failure tests with a logical or. Every
// result but Pass counts as a refusal and sets the same message.
bool G2KQGEO::linkRefused(CommandResult result)
{
    if (result == CommandResult::Pass)
        return false;
    setLastError(CLoadStr(Text::KqgeoRefused));
    return true;
}

// Format -1 sends the receiver to idle; another value is stored and starts the rover in the
// current correction mode. m_workState changes after the receiver has accepted the frames, or
// directly in the modem modes that need none.
bool G2KQGEO::SetRoverInputFormat(int format)
{
    if (format == -1) {
        // One copy serves all three comparisons, as a state reply may write the member. The idle
        // frame goes out for an unknown state, state 0 or a running base; in other states the call
        // succeeds without sending.
        const int state = m_workState;
        if (state != Unknown && state != 0 && state != BaseRunning)
            return true;
        if (SendFrame(IdleRover, commonHead()) != CommandResult::Pass)
            return false;
        m_workState = Idle;
        return true;
    }
    // Stored before a frame is built, because the builders read the format from the settings. It
    // stays stored even when the receiver refuses.
    settings().correctionFormat = format;
    std::optional<QByteArray> frame;
    quint8 id = LinkRover;
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice:
    case CorrectionLink::Radio: frame = roverLinkFrame(false); break;
    case CorrectionLink::Modem:
        if (settings().modem.mode == kMobileNtrip) {
            id = NtripRover;
            frame = ntripFrame(false);
        } else if (settings().modem.mode == kMobileServer) {
            frame = roverLinkFrame(true);
        } else {
            m_workState = RoverWithLink;
            return true;
        }
        break;
    case CorrectionLink::Internet:
        // The same frame id as for the modem's NTRIP, but with the caster fields zeroed.
        id = NtripRover;
        frame = ntripFrame(true);
        break;
    default: return true;
    }
    if (!frame || linkRefused(SendFrame(id, *frame)))
        return false;
    // This model takes a second frame once the first has passed. If either is refused, m_workState
    // keeps its old value.
    if (settings().correctionMode == CorrectionLink::Internet && settings().model == kM8 &&
        linkRefused(SendFrame(InternetFollowUp, byteOf(1))))
        return false;
    m_workState = RoverWithLink;
    return true;
}

// Refuses a link or format the base cannot serve before anything is sent. As in the rover frame,
// the server block is zero-filled when unused, so the length does not change with the link.
bool G2KQGEO::StartBase(const G2DataPosGeod& position, const QString&)
{
    const int mode = settings().correctionMode;
    const auto format = baseFormatCode(settings().correctionFormat);
    if (mode == CorrectionLink::Internet || !format) {
        setLastError(CLoadStr(mode == CorrectionLink::Internet ? Text::KqgeoNoBaseOverInternet
                                                               : Text::KqgeoBaseFormat));
        return false;
    }
    // Internet has been refused above, so what is neither external device nor modem goes as radio.
    const quint8 link = mode == CorrectionLink::ExternalDevice ? 2 : mode == CorrectionLink::Modem ? 0 : 1;
    // The height sent is the given one raised by the antenna height: 100.0 with an antenna height
    // of 1.5 goes as 101.5. The head carries the antenna height as well.
    QByteArray frame = commonHead() + little(position.latitude) + little(position.longitude) +
                       little(position.height + antennaHeight()) + byteOf(*format) + byteOf(link) +
                       byteOf(std::max(0, m_radioConfig.GetSelectedChannel())) +
                       byteOf(std::max(0, m_radioConfig.powers.GetSelected()));
    if (mode == CorrectionLink::Modem) {
        // Unlike the rover's server block, this one has no base id between port and user.
        const G2ReceiverSettings::Modem& modem = settings().modem;
        const auto apn = field(modem.apn, kApnWidth, CLoadStr(Text::KqgeoFieldApn));
        const auto address = field(modem.serverAddress, kAddressWidth, CLoadStr(Text::KqgeoFieldAddress));
        const auto user = field(modem.user, kNameWidth, CLoadStr(Text::KqgeoFieldUser));
        const auto password = field(modem.password, kNameWidth, CLoadStr(Text::KqgeoFieldPassword));
        if (!apn || !address || !user || !password)
            return false;
        port().addSecret(modem.password.toLatin1());
        frame += *apn + *address + little(quint16(modem.serverPort)) + *user + *password;
    } else {
        frame += QByteArray(kApnWidth + kAddressWidth + 2 + 2 * kNameWidth, '\0');
    }
    frame += byteOf(m_rawLogging ? 1 : 0);
    if (linkRefused(SendFrame(Base, frame)))
        return false;
    m_workState = BaseRunning;
    return true;
}

// Starts the modem's NTRIP rover, then waits for the modem to report that it is online. Accepting
// the frame is not enough for success. The wait blocks the caller for up to kGsmPolls rounds, each
// with a pause of one second.
bool G2KQGEO::connectThroughModem()
{
    if (modemCaster().mountpoint.isEmpty()) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    if (!SetRoverInputFormat(settings().correctionFormat))
        return false;
    for (int poll = 0; poll < kGsmPolls; ++poll) {
        // A query that fails uses up one round and does not end the wait. On Pass, ParseFrame has
        // already stored the new m_gsmState.
        if (SendFrame(GsmState) == CommandResult::Pass) {
            const int state = m_gsmState;
            ShowGsmState(state);
            if (state == kConnectedToInternet)
                return true;
        }
        Clock::instance().pause(kPollPause);
    }
    // The receiver took the link but never reached the internet: say how far it got.
    setLastError(gsmStateShown());
    return false;
}

bool G2KQGEO::StartRoverLink(LinkOperation operation)
{
    // The check is off for the whole operation and comes back at the single exit. Branches
    // therefore set ok instead of returning; an early return would leave it off.
    port().setInactivityCheck(false);
    bool ok = true;
    const int mode = settings().correctionMode;
    const bool rover = operation == LinkOperation::Rover;
    const bool radioOperation =
        operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio;
    switch (mode) {
    case CorrectionLink::Radio:
    case CorrectionLink::ExternalDevice:
        // The radio's channels and power came with the receiver's state: reading shows them, programming
        // keeps the choice in the record for the next rover or base frame. Nothing goes to the receiver.
        if (operation == LinkOperation::ReadRadio)
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
        else if (operation == LinkOperation::ProgramRadio)
            SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
        else
            ok = rover ? SetRoverInputFormat(settings().correctionFormat) : startBaseOnReference();
        break;
    case CorrectionLink::Modem:
        // Reading or programming the radio has nothing to do in modem mode and succeeds.
        if (radioOperation)
            break;
        if (settings().modem.mode == kMobileServer) {
            ok = rover ? SetRoverInputFormat(settings().correctionFormat) : startBaseOnReference();
        } else if (!rover) {
            // Frame 105 has no mount point: a base reaches a caster through no modem mode but the server's.
            setLastError(CLoadStr(Text::KqgeoNoBaseOverInternet));
            ok = false;
        } else if (settings().modem.mode == kMobileNtrip && !modemCaster().mountpoint.isEmpty()) {
            // Without a mount point this branch is not taken: nothing is sent and ok stays true.
            // ConnectMountpoint can then supply one and connect.
            ok = connectThroughModem();
        }
        break;
    case CorrectionLink::Internet:
        // The radio operations are not Rover either, so they fail here along with a base.
        if (!rover || settings().internetMode == InternetLink::NtripServer) {
            setLastError(CLoadStr(Text::KqgeoNoBaseOverInternet));
            ok = false;
        } else if (settings().internetMode == InternetLink::NtripClient &&
                   settings().internet.mountpoint.isEmpty()) {
            // No mount point is chosen yet, so the caster's table is fetched instead of starting a
            // link. Old entries go first.
            m_sourceTable.DeleteAllAndRemoveAll();
            ok = SharedGetSourceTable();
        } else {
            // The receiver must accept the rover frame before the internet link is started; a
            // refusal skips the link.
            ok = SetRoverInputFormat(settings().correctionFormat) && startInternetLink();
        }
        break;
    default: break;
    }
    m_linkActive = true;
    port().setInactivityCheck(true);
    return ok;
}

// Correction links stop before the receiver is sent to idle. m_linkActive is cleared even if the
// idle frame fails, while m_workState changes only when it passes.
bool G2KQGEO::StopLink()
{
    stopCorrectionLinks();
    const bool stopped = SendFrame(IdleRover, commonHead()) == CommandResult::Pass;
    if (stopped)
        m_workState = Idle;
    m_linkActive = false;
    return stopped;
}

// Over the controller's internet the shared download is used; with a modem the receiver fetches
// the table itself. Other modes have no table and report success.
bool G2KQGEO::GetSourceTable()
{
    switch (settings().correctionMode) {
    case CorrectionLink::Internet: m_sourceTable.DeleteAllAndRemoveAll(); return SharedGetSourceTable();
    case CorrectionLink::Modem: break;
    default: return true;
    }
    const auto request = sourceTableFrame();
    if (!request)
        return false;
    // Must be cleared before the request: ParseFrame ignores a table that arrives while the flag
    // is set.
    m_sourceTableComplete = false;
    (void)SendFrame(SourceTable, *request, kSourceTableTimeout, 1, 0);
    // The table may come well after the request's own one-second timeout, so the send result is
    // dropped and the flag decides. The GSM query in each round shows the modem's progress
    // meanwhile.
    for (int poll = 0; poll < kGsmPolls; ++poll) {
        if (m_sourceTableComplete) {
            m_workState = RoverWithLink;
            return true;
        }
        if (SendFrame(GsmState) == CommandResult::Pass)
            ShowGsmState(m_gsmState);
        Clock::instance().pause(kPollPause);
    }
    m_workState = RoverWithLink;
    setLastError(gsmStateShown().isEmpty() ? CLoadStr(Text::KqgeoGsmUnknown) : gsmStateShown());
    return false;
}

bool G2KQGEO::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    switch (settings().correctionMode) {
    case CorrectionLink::Modem:
        // modemCaster reads the mount point from here, so it must be stored before
        // connectThroughModem checks it.
        settings().internet.mountpoint = mountpoint;
        settings().internet.sendPosition = sendPosition;
        settings().correctionFormat = format;
        return connectThroughModem();
    case CorrectionLink::Internet:
        if (!G2Internet::IsValidMountpoint(mountpoint)) {
            setLastError(CLoadStr(Text::CasterBadMountpoint));
            return false;
        }
        return SetRoverInputFormat(format) && connectInternetMountpoint(mountpoint, sendPosition);
    default: return true;
    }
}
