// The correction links, the radio, the modem, the base and NTRIP.
#include "coord/Geodesy.h"
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"
#include "gnss/drivers/ledmore/Sic.h"
#include "gnss/drivers/ledmore/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <cmath>

using namespace std::chrono_literals;
using Sic::countOf;
using Sic::isOneOf;
using Sic::number;

namespace {

// Waited at the older levels between the base settings and the command that starts the base.
constexpr auto kBaseSettle = 8000ms;
// Waited at level 5 around base positions and starts, and between closing a caster connection and
// giving it new parameters.
constexpr auto kPositionSettle = 5000ms;

// The radio.
constexpr quint32 kChannelNumberModel = 0x00030008;

// The frequency command lists this many channels, whether or not the configuration holds them all.
constexpr int kRadioChannels = 8;
constexpr int kFrequencyTimeout = 8;
constexpr int kRadioLedmore = 1, kRadioXdl = 2, kRadioHxi = 3, kRadioRmx = 4;
// The index is the protocol selected in the radio configuration, so the order must match the list
// offered there; moving a word would program a different protocol.
constexpr const char* kProtocolWords[] = {"ledmore",   "trimtalk 450s", "tt450s",
                                          "trimmark3", "trimmarkll",    "satel"};
// Indexed by the selected power: 0 is low, 1 middle and 2 high.
constexpr const char* kUhfPowerWords[] = {"low", "middle", "high"};

// The modem.
constexpr int kModemTimeout = 60;
// The SIM may need time after the modem is switched on, so its status is asked up to 15 times.
// With 3 s for a reply and 2 s between tries, a missing card can take about 75 s to be reported.
constexpr int kSimTimeout = 3;
constexpr int kSimAttempts = 15;
constexpr int kSimPause = 2000;

constexpr int kTableTimeout = 20;
// The older levels get a single long try at the table, where level 5 gets two tries of 20 s for
// each form of the query.
constexpr int kOldTableTimeout = 120;
constexpr int kInitTimeout = 120;
constexpr int kTablePause = 2000;
/// The closing field of the modem's all-parameters line.
constexpr char kAllParametersTail[] = "00000000";
/// These receivers always take forwarded corrections over the controller's own link.
constexpr quint32 kOwnLinkModels[] = {0x00030080, 0x00030800, 0x80030010, 0x80030020, 0x80040004,
                                      0x80040008, 0x80240008, 0x80240002, 0x80400080};
// Replaces the speed from the settings when the controller's port to the receiver is opened.
constexpr int kCorrectionBaud = 19200;

QByteArray baseFormat(int format)
{
    // Formats without a case of their own become "rtcm30", so a base always gets a format word.
    switch (format) {
    case CorrectionFormat::Rtcm2: return "rtcm23";
    case CorrectionFormat::Cmr: return "cmr";
    case CorrectionFormat::Scmrx: return "scmrx";
    case CorrectionFormat::Rtcm3Msm: return "rtcm32";
    default: return "rtcm30";
    }
}

} // namespace

// Correction links and the base

bool G2Ledmore::setRoverMode()
{
    // Before setup there is no command set to choose from, so only the gap between switches is
    // kept.
    if (m_level == Level::None) {
        waitLinkSwitch();
        return true;
    }
    const bool five = m_level == Level::Five;
    // Reset before the query so that a mode left from earlier cannot pass for the answer; 1 then
    // means that the receiver reported rover mode.
    m_systemMode = 0;
    const CommandResult asked = sic3(five ? "#sic,,get,device.cur_sysmode" : "#sic,,get,device.sys_mode");
    // A receiver already in rover mode is left alone, which also saves the wait for a link switch.
    if (m_systemMode == 1)
        return asked == CommandResult::Pass;
    const CommandResult set =
        sic(five ? "#sic,,set,device.cur_sysmode,rover" : "#sic,,set,device.sys_mode,rover");
    waitLinkSwitch();
    return countOf({asked, set}) == 0;
}

bool G2Ledmore::SetRoverInputFormat(int)
{
    // The format is not used: the receiver only has to be in rover mode to take corrections.
    return setRoverMode();
}

bool G2Ledmore::startBaseCommands(const G2DataPosGeod& position)
{
    const QByteArray format = baseFormat(settings().correctionFormat);
    // Output is silenced while the base is set up and is started again at the end, also when a
    // step failed.
    StopOutput();
    int failed = 0;
    const bool five = m_level == Level::Five;
    m_systemMode = 0;
    failed += countOf(sic3(five ? "#sic,,get,device.cur_sysmode" : "#sic,,get,device.sys_mode"));
    // Mode 2 is base. The switch and the wait after it are skipped when the receiver reports that
    // mode already.
    if (m_systemMode != 2) {
        failed += countOf(sic(five ? "#sic,,set,device.cur_sysmode,base" : "#sic,,set,device.sys_mode,base"));
        waitLinkSwitch();
    }
    if (five) {
        // A base still running is stopped before its format changes. The result is not counted, so
        // a receiver with no base to stop does not fail the start.
        sic("#sic,,set,gnss.base.stop_base");
        failed += countOf(sic("#sic,,set,gnss.base.difftype," + format));
        // No position is sent in this branch, because startLink() has already given it to a level
        // 5 receiver.
        Clock::instance().pause(kPositionSettle);
        failed += countOf(sic("#sic,,set,gnss.base.start_base"));
    } else {
        sic("#sic,,set,device.stopbase");
        failed += countOf(sic("#sic,,set,gnss.base,single|rtk|" + format + "|1|10.000|22|20.000|"));
        Clock::instance().pause(kBaseSettle);
        // The receiver takes the antenna's position: latitude, longitude, height.
        failed +=
            countOf(sic("#sic,,set,device.startbase," + number(position.latitude, 10) + '|' +
                        number(position.longitude, 10) + '|' + number(position.height + antennaHeight(), 4)));
    }
    StartOutput();
    return failed == 0;
}

bool G2Ledmore::startLink(LinkOperation operation)
{
    const G2ReceiverSettings& s = settings();
    // The steps run in a fixed order: the base position at level 5, then the correction link, then
    // rover or base mode. A failure counted in the first two ends the start before the mode is
    // touched.
    int failed = 0;
    if (operation == LinkOperation::Base && m_level == Level::Five) {
        Clock::instance().pause(kPositionSettle);
        // Relies on the callers: both StartRoverLink() and StartBase() make sure that a position
        // is there before a base operation gets this far.
        const G2DataPosGeod& p = *m_basePosition;
        failed += countOf(sic("#sic,,set,gnss.base.start_position," + number(p.latitude, 10) + '|' +
                              number(p.longitude, 10) + '|' + number(p.height + antennaHeight(), 4)));
    }
    switch (s.correctionMode) {
    case CorrectionLink::None: break;
    case CorrectionLink::ExternalDevice:
        failed += countOf(sic3("#sic,,set,device.cur_datalink,ext"));
        waitLinkSwitch();
        break;
    case CorrectionLink::Radio:
        // The data link is moved to the radio first and given time to settle, since the reading
        // and programming below talk to that radio.
        failed += countOf(sic3("#sic,,set,device.cur_datalink,uhf"));
        waitLinkSwitch();
        if (operation == LinkOperation::ReadRadio) {
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
            failed += readRadio();
        } else if (operation == LinkOperation::ProgramRadio) {
            SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
            failed += programRadio();
        }
        break;
    case CorrectionLink::Modem:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        // Emptied so that mount points of an earlier caster are not offered, and because
        // GetSourceTable() does not ask again while the table has entries.
        m_sourceTable.DeleteAllAndRemoveAll();
        // Returns at once instead of counting, so that the reason left by startModem() stays the
        // last error.
        if (m_level != Level::None && !startModem())
            return false;
        break;
    case CorrectionLink::Internet: {
        // Some receivers take forwarded corrections over the controller's own link only.
        COMSetting output = s.correctionOutput;
        stopCorrectionLinks(); // a server's link holds the port
        m_correctionOutput.Close();
        // The separate port is used when the settings name one and the model is not bound to the
        // controller's own link. Port 0 means that none is named.
        if (output.Port != 0 && !isOneOf(s.model, kOwnLinkModels)) {
            failed += countOf(sic3("#sic,,set,device.cur_datalink,ext"));
            waitLinkSwitch();
            output.Baud = kCorrectionBaud;
            if (m_correctionOutput.Open(output) != CGPSSerial::OpenResult::Done) {
                setLastError(CLoadStr(Text::LedmoreCorrectionPortBusy).arg(output.Port));
                return false;
            }
        } else {
            failed += countOf(sic3(m_level == Level::Five ? "#sic,,set,device.cur_datalink,bluetooth"
                                                          : "#sic,,set,device.cur_datalink,blue"));
            waitLinkSwitch();
        }
        // Stays empty unless this is a caster server reading from the separate port; the internet
        // link is told about the port through it.
        std::optional<COMSetting> serverOutput;
        if (s.internetMode == InternetLink::NtripServer && m_correctionOutput.IsOpen()) {
            // The link reads the base's corrections from the port.
            m_correctionOutput.Close();
            serverOutput = output;
        }
        // A client without a mount point only fetches the table, so that one can be chosen;
        // ConnectMountpoint() makes the connection afterwards.
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink(nullptr, serverOutput) ? 0 : 1;
        break;
    }
    default: break;
    }
    if (failed != 0)
        return false;
    // Reading or programming the radio ends here without a change of mode, and so does a start
    // without a correction link.
    if (s.correctionMode != CorrectionLink::None &&
        (operation == LinkOperation::Rover || operation == LinkOperation::Base)) {
        SetWaitText(CLoadStr(Text::LinkStageStartingLink));
        if (operation == LinkOperation::Rover && !SetRoverInputFormat(s.correctionFormat))
            return false;
        if (operation == LinkOperation::Base && !startBaseCommands(*m_basePosition))
            return false;
    }
    return true;
}

bool G2Ledmore::WriteCorrections(QByteArrayView bytes)
{
    // The open port is the only sign of which way was chosen: startLink() opens it and StopLink()
    // closes it, and in between corrections bypass the command link.
    if (m_correctionOutput.IsOpen())
        return m_correctionOutput.Write(bytes.toByteArray());
    return G2Base::WriteCorrections(bytes);
}

bool G2Ledmore::HasRadioSettings() const
{
    return settings().correctionMode == CorrectionLink::Radio && m_level != Level::Four;
}

int G2Ledmore::readRadio()
{
    // Cleared before the queries so that channels of an earlier reading do not mix with the new
    // ones.
    m_radioConfig.Reset();
    // This model knows its channels by number only: eight are listed with a frequency of 0, and
    // just the current one is asked for.
    if (settings().model == kChannelNumberModel) {
        for (int channel = 1; channel <= kRadioChannels; ++channel)
            m_radioConfig.AddChannel(channel, QString::number(channel), 0.0, false);
        return countOf(sic3("#sic,,get,radio.cur_channel"));
    }
    int failed = 0;
    switch (m_level) {
    case Level::One:
    case Level::Two:
    case Level::Three:
        // Asked first because the test of the radio kind below decides whether there is a protocol
        // to read.
        failed += countOf(sic("#sic,,get,radio.info.model"));
        failed += countOf(sic3("#sic,,get,radio.frequency"));
        if (m_radioKind == kRadioXdl || m_radioKind == kRadioHxi)
            failed += countOf(sic("#sic,,get,radio.protocol"));
        failed += countOf(sic3("#sic,,get,radio.cur_channel"));
        break;
    case Level::Five:
        for (const char* key :
             {"#sic,,get,uhf.info.model", "#sic,,get,uhf.frequency", "#sic,,get,uhf.cur_channel",
              "#sic,,get,uhf.available_protocol", "#sic,,get,uhf.protocol", "#sic,,get,uhf.power"})
            failed += countOf(sic(key));
        break;
    default: break;
    }
    return failed;
}

int G2Ledmore::programRadio()
{
    const G2DataRadioConfig& r = m_radioConfig;
    // Builds the list of eight frequencies in megahertz, joined by bars. The place in the list is
    // the channel number, so a channel missing from the configuration is sent as 0.000 to keep the
    // later ones in place. A channel at 461050000 Hz becomes "461.050".
    const auto frequencies = [&] {
        QByteArrayList items;
        for (int channel = 1; channel <= kRadioChannels; ++channel) {
            const auto found = std::ranges::find_if(
                r.channels, [&](const G2DataRadioConfig::Channel& c) { return c.number == channel; });
            items << number(found == r.channels.end() ? 0.0 : found->frequency * 1e-6, 3);
        }
        return items.join('|');
    };
    int failed = 0;
    if (m_level == Level::Five) {
        // An empty list means that nothing was read for this part of the radio, so it is left as
        // it is.
        if (!r.channels.empty()) {
            failed += countOf(sic("#sic,,set,uhf.cur_channel," + QByteArray::number(r.GetSelectedChannel())));
            failed += countOf(sic("#sic,,set,uhf.frequency," + frequencies(), kFrequencyTimeout));
        }
        if (!r.protocols.empty()) {
            const int protocol = r.protocols.GetSelected();
            // Level 5 takes two protocols. Any other selection counts as a failure and sends
            // nothing.
            if (protocol == 0 || protocol == 1)
                failed += countOf(sic(protocol == 0 ? "#sic,,set,uhf.protocol,ledmore"
                                                    : "#sic,,set,uhf.protocol,trimtalk"));
            else
                ++failed;
        }
        if (!r.powers.empty()) {
            const int level = r.powers.GetSelected();
            // Checked before the word is looked up, so that no selection or one past the table
            // cannot read outside it. The commands sent before this point stay in effect.
            if (level < 0 || level >= int(std::size(kUhfPowerWords)))
                return failed + 1;
            failed += countOf(sic("#sic,,set,uhf.power," + QByteArray(kUhfPowerWords[level])));
        }
        return failed;
    }
    // Nothing is programmed at level 4, which HasRadioSettings() also excludes.
    if (m_level == Level::Four)
        return 0;
    failed += countOf(sic("#sic,,set,radio.cur_channel," + QByteArray::number(r.GetSelectedChannel())));
    // Only these two kinds take a protocol and frequencies; on the others just the channel is
    // chosen.
    if (m_radioKind == kRadioXdl || m_radioKind == kRadioHxi) {
        const int protocol = r.protocols.GetSelected();
        // An index outside the word table, such as -1, counts as a failure, yet the frequencies
        // below are still sent.
        if (protocol >= 0 && protocol < int(std::size(kProtocolWords)))
            failed += countOf(sic("#sic,,set,radio.protocol," + QByteArray(kProtocolWords[protocol])));
        else
            ++failed;
        failed += countOf(sic("#sic,,set,radio.frequency," + frequencies(), kFrequencyTimeout));
    }
    return failed;
}

namespace {

/// A modem or caster value that may stand in the receiver's "|"-separated lists.
bool isSafeValue(const QString& value)
{
    return IsSafeCommandText(value, u",;*\"|");
}

} // namespace

QByteArray G2Ledmore::allParameters(const QString& mountpoint)
{
    const G2ReceiverSettings& s = settings();
    const auto& ntrip = s.profile.NTRIP;
    // All seven values are tested before the line is built, since a comma or a bar in one of them
    // would shift the fields behind it.
    const QString values[] = {ntrip.IPAddress, mountpoint,   ntrip.Username,  ntrip.Password,
                              s.modem.apn,     s.modem.user, s.modem.password};
    // The caster login is "user:password": a user with a colon would move the password.
    if (!std::ranges::all_of(values, isSafeValue) || ntrip.Username.text().contains(u':')) {
        setLastError(CLoadStr(Text::LedmoreUnsafeText));
        return {};
    }
    // The receiver tells the 18 fields apart by their place, so the empty ones must stay. The
    // mount point is the ninth and may be empty, as it is when the modem is first started.
    const QByteArrayList fields = {"V36",
                                   "V36",
                                   "0",
                                   "0",
                                   "MODEGPRS",
                                   "MODENTRIP",
                                   ntrip.IPAddress.bytes(),
                                   QByteArray::number(ntrip.Port),
                                   mountpoint.toUtf8(),
                                   ntrip.Username.bytes() + ':' + ntrip.Password.bytes(),
                                   s.modem.apn.toUtf8(),
                                   s.modem.user.toUtf8(),
                                   s.modem.password.toUtf8(),
                                   {},
                                   {},
                                   "OFF",
                                   {},
                                   kAllParametersTail};
    return "#sic,,set,network.allpara," + fields.join('|');
}

QByteArray G2Ledmore::workParameters(const QString& mountpoint)
{
    const auto& ntrip = settings().profile.NTRIP;
    // User and password are fields of their own here, so a colon in the user name does no harm,
    // unlike in the line of the older levels.
    const QString values[] = {ntrip.IPAddress, ntrip.Username, ntrip.Password, mountpoint};
    if (!std::ranges::all_of(values, isSafeValue)) {
        setLastError(CLoadStr(Text::LedmoreUnsafeText));
        return {};
    }
    // The mount point comes last, so the line ends with a bar when none is chosen yet. With one it
    // reads "NTRIP|host|2101|user|password|MOUNT".
    return "#sic,,set,transportation.ntrip.workpara,NTRIP|" + ntrip.IPAddress.bytes() + '|' +
           QByteArray::number(ntrip.Port) + '|' + ntrip.Username.bytes() + '|' + ntrip.Password.bytes() +
           '|' + mountpoint.toUtf8();
}

bool G2Ledmore::startModem()
{
    const G2ReceiverSettings& s = settings();
    // Done before the first command that carries a password, so that the trace never sees it in
    // the clear; empty ones are skipped.
    for (const QString& secret : {s.modem.password, s.profile.NTRIP.Password.text()})
        if (!secret.isEmpty()) {
            // The receiver may echo a value in upper case: both forms stay out of the trace.
            port().addSecret(secret.toUtf8());
            port().addSecret(secret.toUpper().toUtf8());
        }
    if (m_level != Level::Five) {
        // No mount point is given yet; ConnectMountpoint() sends the whole line again with the
        // chosen one.
        const QByteArray parameters = allParameters({});
        if (parameters.isEmpty())
            return false;
        // The network link is switched on only after the receiver took the parameters, and may
        // then need up to a minute.
        const bool up = sic(parameters) == CommandResult::Pass &&
                        sic("#sic,,set,device.cur_datalink,network", kModemTimeout) == CommandResult::Pass;
        if (!up)
            setLastError(CLoadStr(Text::LedmoreNoSignal));
        return up;
    }
    // The caster values are tested while this line is built. The SIM's own values are not part of
    // it and are tested here, before any command changes the modem.
    const QByteArray work = workParameters({});
    if (work.isEmpty() || !isSafeValue(s.modem.apn) || !isSafeValue(s.modem.user) ||
        !isSafeValue(s.modem.password)) {
        setLastError(CLoadStr(Text::LedmoreUnsafeText));
        return false;
    }
    StopOutput();
    int failed = countOf(sic("#sic,,set,device.cur_datalink,cellular_net", kModemTimeout));
    failed += countOf(sic("#sic,,set,network.cellular_net.enable,on"));
    // The SIM is asked only when the modem is selected and enabled; otherwise the failures counted
    // so far already decide the result.
    if (failed == 0) {
        if (sic("#sic,,get,network.cellular_net.sim_status", kSimTimeout, kSimAttempts, kSimPause) ==
            CommandResult::Pass) {
            // The receiver takes a blank for an empty login.
            const auto orBlank = [](const QString& text) {
                return text.isEmpty() ? QByteArray(" ") : text.toUtf8();
            };
            failed += countOf(sic("#sic,,set,network.cellular_net.apn," + s.modem.apn.toUtf8()));
            failed += countOf(sic("#sic,,set,network.cellular_net.apn_user," + orBlank(s.modem.user)));
            failed +=
                countOf(sic("#sic,,set,network.cellular_net.apn_password," + orBlank(s.modem.password)));
            failed += countOf(sic(work));
            // The parameters are stored but no connection is left open: GetSourceTable() and
            // ConnectMountpoint() open it when they need it.
            failed += countOf(sic3("#sic,,set,transportation.ntrip.stop_connect"));
        } else {
            setLastError(CLoadStr(Text::LedmoreNoSim));
            ++failed;
        }
    }
    // Reached after failures too, so a modem that does not start still leaves the receiver sending
    // positions.
    StartOutput();
    return failed == 0;
}

bool G2Ledmore::StartRoverLink(LinkOperation operation)
{
    // The base start hands the base's position over in the settings.
    if (operation == LinkOperation::Base && settings().reference)
        m_basePosition = *settings().reference;
    // A position kept from an earlier base start will do; without any, the start is refused before
    // a command is sent.
    if (operation == LinkOperation::Base && !m_basePosition)
        return false;
    if (!startLink(operation))
        return false;
    m_linkActive = true;
    return true;
}

bool G2Ledmore::StartBase(const G2DataPosGeod& position, const QString&)
{
    // Stored before the link starts, because startLink() and the base commands read it from the
    // member. The station id is not used.
    m_basePosition = position;
    if (!startLink(LinkOperation::Base))
        return false;
    m_linkActive = true;
    // Both flags are set only after the whole start passed, so a failed start does not mark the
    // base as running.
    m_baseStarted = true;
    return true;
}

bool G2Ledmore::StopLink()
{
    // Cleared first and whatever the receiver answers: the link counts as ended even when a stop
    // command fails, and the method returns true.
    m_linkActive = false;
    const bool five = m_level == Level::Five;
    if (settings().rover) {
        if (five)
            sic("#sic,,set,network.cellular_net.enable,off");
        else
            sic3("#sic,,set,network.close");
    } else if (five) {
        // The base is stopped first, then the caster connection, and the modem that carries it is
        // switched off last.
        sic("#sic,,set,gnss.base.stop_base");
        sic3("#sic,,set,transportation.ntrip.stop_connect");
        sic("#sic,,set,network.cellular_net.enable,off");
    } else {
        sic("#sic,,set,device.stopbase");
    }
    // Links are stopped before the port is closed, the same order as in startLink().
    stopCorrectionLinks();
    m_correctionOutput.Close();
    return true;
}

bool G2Ledmore::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    // A table already read is used again; startLink() empties it when the modem is started anew.
    if (m_sourceTable.GetCount() > 0)
        return true;
    StopOutput();
    int failed = 0;
    if (m_level == Level::Five) {
        failed += countOf(sic3("#sic,,set,transportation.ntrip.start_connect"));
        // The encoded form is a fallback: it is asked for only when the plain table failed, and
        // then its result alone is counted.
        if (sic("#sic,,get,transportation.ntrip.sourcetable", kTableTimeout, 2, kTablePause) !=
            CommandResult::Pass)
            failed += countOf(
                sic("#sic,,get,transportation.ntrip.sourcetable_encode", kTableTimeout, 2, kTablePause));
        // The connection was opened just to read the table and is closed again, also when reading
        // failed.
        failed += countOf(sic3("#sic,,set,transportation.ntrip.stop_connect"));
    } else {
        // The network is closed after the table, whether or not it came. If the table timed out
        // but some entries arrived, the failure is dropped and a notice is shown; with no entries
        // it counts.
        const int listed = countOf(
            {sic("#sic,,get,network.sourcetable", kOldTableTimeout), sic3("#sic,,set,network.close")});
        // Some firmware stops in the middle of the table: what came is still a choice.
        if (listed != 0 && m_sourceTable.GetCount() > 0)
            SetWaitResultText(CLoadStr(Text::LedmorePartialTable));
        else
            failed += listed;
    }
    StartOutput();
    return failed == 0;
}

bool G2Ledmore::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    const int mode = settings().correctionMode;
    if (mode == CorrectionLink::Internet) {
        // Rover mode is asked for only after the caster connection stands.
        const bool connected = connectInternetMountpoint(mountpoint, sendPosition);
        return connected && SetRoverInputFormat(format);
    }
    // Radio and external links have no mount points, so there is nothing to do and nothing to
    // fail.
    if (mode != CorrectionLink::Modem)
        return true;
    const bool five = m_level == Level::Five;
    // An empty mount point means to disconnect.
    if (mountpoint.isEmpty())
        return sic3(five ? "#sic,,set,transportation.ntrip.stop_connect" : "#sic,,set,network.close") ==
               CommandResult::Pass;
    if (five) {
        const QByteArray work = workParameters(mountpoint);
        if (work.isEmpty())
            return false;
        // The old connection is closed and given 5 s before the parameters change, and the new one
        // is opened only after they are sent.
        int failed = countOf(sic3("#sic,,set,transportation.ntrip.stop_connect"));
        Clock::instance().pause(kPositionSettle);
        failed += countOf(sic(work));
        failed += countOf(sic3("#sic,,set,transportation.ntrip.start_connect"));
        return failed == 0;
    }
    const QByteArray parameters = allParameters(mountpoint);
    if (parameters.isEmpty())
        return false;
    // Both commands go out in this order, and the second makes the modem start again with the new
    // line; it gets up to two minutes for that.
    const int failed = countOf({sic(parameters), sic("#sic,,set,network.init", kInitTimeout)});
    return failed == 0;
}
