/*
 * Brings the receiver's correction links up and down, for a rover or a base, and runs raw
 * recording in the receiver's own storage, all by text commands whose results are added up: 0
 * stands for success. StartRoverLink chooses the path for the configured link; for an NTRIP caster
 * reached by the modem, ConnectMountpoint finishes the work later, and StopLink takes everything
 * down again. What a reply contains reaches these methods through members such as m_gsm,
 * m_localBase and m_recordedFile. A method that needs such a value therefore clears or requests it
 * first, sends the command, and then reads the member under m_fieldsMutex, which it must not hold
 * while it waits for the reply.
 */
#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/hemisphere/texts.h"
#include "gnss/drivers/hemisphere2/G2Hemisphere2.h"
#include "gnss/drivers/hemisphere2/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/G2ModelTable.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Clock.h"

namespace {

constexpr quint32 kLBandModel = 0x80400040;
// For set-up commands that mostly go out with their result ignored, so that a receiver which does
// not answer one holds up the sequence only briefly.
constexpr int kQuickTimeout = 1;
constexpr int kRadioTimeout = 10;
constexpr int kSourceTableTimeout = 45;
constexpr auto kPowerUpPause = 2s;
constexpr auto kPollPause = 1s;
// Bits of the profile's service mode, tested with & in startLBandService: 2 is VBS alone, 4 is HP
// alone, 6 is both.
constexpr int kVbs = 2;
constexpr int kHighPerformance = 4;
constexpr double kMHz = 1e6;
constexpr double kKHz = 1e3;

// The modem's states on its way onto the network: connected, still busy, or broken.
enum class GsmProgress { Connected, Busy, Broken };

/// The wait box's text for a modem state; none for a state that shows nothing.
std::optional<TextId> gsmStageText(int state)
{
    if (state >= 1 && state <= 8)
        return Text::GsmInitializing;
    if (state == 9)
        return Text::GsmWaitingForSim;
    if (state == 10 || state == 11)
        return Text::GsmReadingSim;
    if (state == 12)
        return Text::GsmWaitingForNetwork;
    if (state >= 13 && state <= 18)
        return Text::GsmSetupOfModule;
    if (state >= 19 && state <= 21)
        return Text::GsmGettingAddress;
    if (state == 22)
        return Text::GsmCheckingConnection;
    if (state == 25)
        return Text::GsmSendingModuleCommand;
    return std::nullopt;
}

// Each number is in exactly one group: 23, 24 and 26 are connected, 0 to 22 and 25 are busy, and
// everything else, negative numbers and 27 upwards included, is broken. State 0 has no stage text
// but still counts as busy, so a poll that starts before the modem reports any progress goes on.
GsmProgress progressOf(int state)
{
    if (state == 23 || state == 24 || state == 26)
        return GsmProgress::Connected;
    if ((state >= 0 && state <= 22) || state == 25)
        return GsmProgress::Busy;
    return GsmProgress::Broken;
}

bool passed(CommandResult result)
{
    return result == CommandResult::Pass;
}

QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

} // namespace

G2Hemisphere2::GsmStatus G2Hemisphere2::gsmStatus() const
{
    // The copy is made under the lock, so its three numbers belong together even if another status
    // reply comes in meanwhile.
    const std::lock_guard lock(m_fieldsMutex);
    return m_gsm;
}

bool G2Hemisphere2::HasRadioSettings() const
{
    return settings().model == kCardModel && settings().correctionMode == CorrectionLink::Radio &&
           settings().profile.Radio.Model == kInternalRadio;
}

bool G2Hemisphere2::HasLBandConfig() const
{
    return true;
}

int G2Hemisphere2::SetRadioPower(bool on)
{
    if (!on) {
        // The pause follows whatever the reply was, and the result's number goes straight back to
        // the caller: Pass is the zero that callers add to their failure counts.
        const CommandResult off = SendCommandLine("$JRELAY,PORTC,$POWERSTATE,UHFRADIO,OFF");
        Clock::instance().pause(1s);
        return int(off);
    }
    constexpr int kVersionTimeout = 2;
    constexpr int kVersionAttempts = 4;
    constexpr int kVersionPause = 5000;
    // The reply to ON is not counted. The proof that the radio is up is its answer to the version
    // query, which is tried several times after the power-up pause.
    const auto powerUp = [&] {
        (void)SendCommandLine("$JRELAY,PORTC,$POWERSTATE,UHFRADIO,ON");
        Clock::instance().pause(kPowerUpPause);
        return int(SendCommandLine("$JRELAY,PORTC,$JRADIO,VERSION", kVersionTimeout, kVersionAttempts,
                                   kVersionPause));
    };
    const int first = powerUp();
    // A radio that answers the second time is on: only a second silence is a failure.
    return first == 0 ? 0 : powerUp();
}

int G2Hemisphere2::setUpRtk()
{
    (void)SendCommandLine("$JDIFFX,INCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR", kQuickTimeout);
    (void)SendCommandLine("$JDIFFX,EXCLUDE,OMNIHP,OMNIVBS", kQuickTimeout);
    (void)SendLines(*this, {"$JHP,MODE,IGNORECONV,YES", "$JHP,LIMIT,0.0"});
    // Only this last command decides the result. The format lists and the "$JHP" lines before it
    // are sent for their effect, and a receiver that refuses one of them still gets its link.
    return int(SendCommandLine("$JDIFF,RTK"));
}

// Makes the configured receiver port the correction source. With port number 1 and a rate of
// 115200 it sends "$JDIFF,PORTB" and then "$JBAUD,115200,PORTB"; number 2 is Bluetooth, which gets
// no rate.
int G2Hemisphere2::routeCorrections()
{
    constexpr const char* kPorts[] = {"PORTA", "PORTB", "BT"};
    const int number = settings().correctionPort;
    // A number outside 0 to 2 would read past the table; it comes back as one failed command, so
    // the caller's link start fails.
    if (number < 0 || number >= int(std::size(kPorts)))
        return 1;
    const QByteArray correctionPort = kPorts[number];
    // On the port the controller itself talks on nothing is sent, which also keeps "$JBAUD" from
    // changing the rate of the line that carries these commands.
    if (correctionPort == replyPort())
        return 0;
    int failed = int(SendCommandLine("$JDIFF," + correctionPort));
    if (correctionPort != "BT")
        failed += int(SendCommandLine(
            "$JBAUD," + QByteArray::number(settings().profile.Correction.Port.Baud) + ',' + correctionPort));
    return failed;
}

int G2Hemisphere2::routeInternetCorrections()
{
    // Closed before any choice is made: WriteCorrections picks its target by whether this port is
    // open, so a port left over from an earlier link would draw the new link's bytes away from the
    // receiver's own port.
    m_correctionOutput.Close();
    const COMSetting& output = settings().correctionOutput;
    if (!settings().rover || output.Port == 0 || forwardsOverControllerLink()) {
        // The controller passes what the caster sends to the port it talks to the receiver on.
        return int(SendCommandLine("$JDIFF,THIS"));
    }
    // A port of the controller of its own, cabled to the receiver's correction port.
    if (m_correctionOutput.Open(output) != CGPSSerial::OpenResult::Done) {
        setLastError(CLoadStr(Text::InternetDataPortBusy).arg(PortTable::displayName(output.Port)));
        return 1;
    }
    return routeCorrections();
}

bool G2Hemisphere2::forwardsOverControllerLink() const
{
    // A model row whose rover takes the caster's corrections only on the controller's own port.
    constexpr quint32 kControllerPortOnly = 2;
    // The first row with this model's code decides. A model that is not in the table counts as
    // able to use a separate data port.
    for (const G2ModelRow& row : G2ModelTable::rows())
        if (row.code == settings().model)
            return row.roverDataPortOptions == kControllerPortOnly;
    return false;
}

bool G2Hemisphere2::pollGsm(int polls, const std::function<bool(const GsmStatus&)>& done, bool direct,
                            std::optional<TextId> waiting)
{
    // The first status query goes out at once and each later one after a pause of a second, so 90
    // polls last about a minute and a half plus the time the replies take.
    for (int poll = 0; poll < polls; ++poll) {
        if (poll > 0)
            Clock::instance().pause(kPollPause);
        // A status query that fails uses up one poll but ends nothing. It must not fall through,
        // because gsmStatus() would still give the numbers of an earlier reply.
        if (!passed(SendCommandLine("$JRELAY,PORTC,$GSM,STATUS")))
            continue;
        const GsmStatus status = gsmStatus();
        // Tested before the broken state, so a caller's own goal wins over the general grouping of
        // states.
        if (done(status))
            return true;
        // A state without a text leaves the wait box as it was.
        if (const auto stage = waiting ? waiting : gsmStageText(status.state))
            SetWaitText(CLoadStr(*stage));
        // With `direct` a broken state is only waited out: the modem is already on the network
        // then, and the caller is interested in one particular state or link number until the
        // polls run out.
        if (!direct && progressOf(status.state) == GsmProgress::Broken) {
            SetWaitText(CLoadStr(Text::GsmError));
            setLastError(CLoadStr(Text::GsmError));
            return false;
        }
    }
    return false;
}

// Works in two stages: power and login until the modem is on the network, then, for a direct TCP
// link, the server connection until the modem reports its data state. An NTRIP profile returns
// after the first stage.
bool G2Hemisphere2::connectGsm()
{
    const auto& gsm = settings().profile.Mobile.GSM;
    // The login is the APN alone, or "apn,user,password" when there is a user name. A password
    // without a user name is not sent.
    QString login = gsm.APN.text();
    if (!gsm.Username.isEmpty())
        login += u',' + gsm.Username.text() + u',' + gsm.Password.text();
    // The three texts become part of a comma-separated command line, so they are checked first; a
    // bad one ends the start before the modem is powered or anything else is sent.
    if (!IsSafeCommandText(gsm.APN.text()) || !IsSafeCommandText(gsm.Username.text()) ||
        !IsSafeCommandText(gsm.Password.text())) {
        setLastError(CLoadStr(Text::GsmBadLogin));
        return false;
    }
    int failed = setUpRtk();
    failed += int(SendCommandLine("$JRELAY,PORTC,$POWERSTATE,GSM,ON"));
    // The pause gives the modem time to start before it is handed the login.
    Clock::instance().pause(kPowerUpPause);
    failed += int(SendCommandLine("$JRELAY,PORTC,$APNCFG," + latin1(login)));
    if (failed != 0)
        return false;
    if (!pollGsm(
            kGsmPolls, [](const GsmStatus& s) { return progressOf(s.state) == GsmProgress::Connected; },
            false)) {
        // pollGsm has already stored its own error when the modem reported a broken state; the
        // general "no network" text is for polls that simply ran out.
        if (lastError().isEmpty())
            setLastError(CLoadStr(Text::GsmNoNetwork));
        return false;
    }
    if (settings().profile.Mobile.Mode != InternetMode::RoverTcp)
        return true;
    // A direct TCP link to the server; an NTRIP caster's mount point is connected later.
    const auto& network = settings().profile.Network;
    if (!IsSafeCommandText(network.IPAddress.text()))
        return false;
    if (!passed(SendCommandLine("$JRELAY,PORTC,$GSMCFG,DIRECT," + latin1(network.IPAddress.text()) + ',' +
                                QByteArray::number(network.Port))))
        return false;
    constexpr int kDataConnection = 24;
    // State 23 or 26 was enough for the network, but here only 24 ends the wait with success. The
    // wait box keeps one text throughout, since the states passed on the way are no longer stages
    // of joining the network.
    return pollGsm(
        kDirectPolls, [](const GsmStatus& s) { return s.state == kDataConnection; }, true,
        Text::GsmCheckingConnection);
}

bool G2Hemisphere2::startLBandService()
{
    // The reverse of setUpRtk: the RTK formats are excluded, the subscribed services are included,
    // and convergence is no longer ignored. A receiver that goes from one kind of link to the
    // other needs the whole set, or settings of the earlier link would stay in force.
    SetWaitText(CLoadStr(Text::LBandStartingService));
    (void)SendCommandLine("$JBOOT,OMNI");
    QByteArray include = "$JDIFFX,INCLUDE";
    QByteArray exclude = "$JDIFFX,EXCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR,SBAS";
    // Each service is added to one of the two lists, so one that is not chosen is switched off
    // explicitly. Mode 2 gives "$JDIFFX,INCLUDE,OMNIVBS" and an exclude list that ends in
    // "SBAS,OMNIHP".
    const int service = settings().profile.OmniSTAR.Mode;
    ((service & kVbs) ? include : exclude) += ",OMNIVBS";
    ((service & kHighPerformance) ? include : exclude) += ",OMNIHP";
    int failed = 0;
    // Without a chosen service the include line would have no list, and in that form it is the
    // query that GetLBandConfig sends.
    if (service & (kVbs | kHighPerformance))
        failed += int(SendCommandLine(include));
    failed += int(SendCommandLine(exclude));
    failed += SendLines(*this, {"$JHP,MODE,IGNORECONV,NO", "$JHP,LIMIT,0.0", "$JDIFF,LBAND"});
    (void)SendCommandLine("$JHP,MODE,AUTOSEED,YES");
    return failed == 0;
}

bool G2Hemisphere2::GetLBandConfig()
{
    // Without a list the command changes nothing and asks for the sources now included.
    return passed(SendCommandLine("$JDIFFX,INCLUDE"));
}

bool G2Hemisphere2::SetLBandConfig()
{
    // Only the value 1 switches the service on; any other value excludes it.
    return passed(SendCommandLine(lbandConfig().serviceSwitch == 1 ? "$JDIFFX,INCLUDE,ATLAS"
                                                                   : "$JDIFFX,EXCLUDE,ATLAS"));
}

bool G2Hemisphere2::ReadLBandBeam()
{
    SetWaitText(CLoadStr(Text::LBandReadingFrequency));
    // Both queries must pass before the record is touched, so after a failure it keeps what it
    // held.
    if (!passed(SendCommandLine("$JLBEAM")) || !passed(SendCommandLine("$JFREQ")))
        return false;
    G2Data data;
    if (!GetData(data))
        return false;
    G2DataLBandConfig& config = lbandConfig();
    // The beam asked for: 0 while the receiver chooses it.
    config.currentBeam = data.lband.beamFrequency;
    // A rate of 0 means that none was reported; the record then keeps its earlier rate instead of
    // losing it.
    if (data.lband.bitRate != 0)
        config.currentRate = data.lband.bitRate;
    const std::lock_guard lock(m_fieldsMutex);
    config.beams = m_beams;
    return true;
}

bool G2Hemisphere2::SetLBandBeam()
{
    SetWaitText(CLoadStr(Text::LBandSettingFrequency));
    const G2DataLBandConfig& config = lbandConfig();
    // A beam of the list, the user's own frequency (1), or none, which leaves the choice to the receiver.
    constexpr double kUserDefined = 1.0;
    const bool user = config.currentBeam == kUserDefined;
    // Values up to 1 are markers and not frequencies. Anything below 1 ends as 0, and so does a
    // user frequency of 0: both send "$JFREQ,0".
    const double frequency = user                                ? config.userFrequency
                             : config.currentBeam > kUserDefined ? config.currentBeam
                                                                 : 0.0;
    const int rate = user ? config.userRate : config.currentRate;
    // The frequency is divided by 1000 and given one decimal: a beam of 1539812500 at rate 1200
    // becomes "$JFREQ,1539812.5,1200". The bit rate is sent only together with a frequency.
    const QByteArray command =
        qint64(frequency) == 0
            ? QByteArray("$JFREQ,0")
            : "$JFREQ," + QByteArray::number(frequency / kKHz, 'f', 1) + ',' + QByteArray::number(rate);
    return passed(SendCommandLine(command));
}

// Runs the same frame for every link: stop the output, do the link's own commands, then set the
// input format or start the base, and start the output again. The cases leave by `break` and not
// by `return`, because an early return would leave the receiver without its output.
bool G2Hemisphere2::StartRoverLink(LinkOperation operation)
{
    (void)StopOutput();
    // Down for the whole set-up, and raised at the end only if every counted step succeeded.
    m_linkActive = false;
    const bool radioAccess =
        operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio;
    int failed = 0;
    // Set by a case whose link needs neither an input format nor a base start afterwards, as with
    // SBAS, which the receiver takes from the satellites.
    bool setUpDone = false;
    switch (settings().correctionMode) {
    case CorrectionLink::Sbas:
        failed = SendLines(*this, {"$JDIFFX,INCLUDE,SBAS", "$JDIFF,SBAS,SAVE"});
        setUpDone = true;
        break;
    case CorrectionLink::None: failed = int(SendCommandLine("$JDIFF,NONE")); break;
    case CorrectionLink::ExternalDevice:
        (void)SendCommandLine("$JDIFFX,INCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR", kQuickTimeout);
        (void)SendCommandLine("$JDIFFX,EXCLUDE,OMNIHP,OMNIVBS", kQuickTimeout);
        (void)SendLines(*this, {"$JHP,MODE,IGNORECONV,YES", "$JHP,LIMIT,0.0"});
        failed = routeCorrections();
        break;
    case CorrectionLink::Radio:
        if (settings().profile.Radio.Model != kInternalRadio) {
            // An outside radio on a receiver port needs nothing here, and has nothing to read or program.
            failed = radioAccess ? 1 : 0;
            break;
        }
        if (operation == LinkOperation::ReadRadio) {
            {
                const std::lock_guard lock(m_fieldsMutex);
                // Emptied before the queries, so that an item the radio does not answer stays
                // blank and does not show the value of an earlier reading. The lock ends with the
                // block, before the first command is sent.
                m_radioConfig.Reset();
            }
            SetWaitText(CLoadStr(Text::LinkStagePoweringRadio));
            if (SetRadioPower(true) != 0) {
                failed = 1;
                break;
            }
            SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
            // Failures are added up and do not end the loop, so the remaining items are still read
            // when one query fails.
            for (const char* query : {"VERSION", "MODES", "MODE"})
                failed += int(SendCommandLine("$JRELAY,PORTC,$JRADIO," + QByteArray(query), kRadioTimeout));
            constexpr int kAttempts = 10;
            for (const char* query : {"POWER", "FREQUENCY"})
                failed += int(
                    SendCommandLine("$JRELAY,PORTC,$JRADIO," + QByteArray(query), kRadioTimeout, kAttempts));
        } else if (operation == LinkOperation::ProgramRadio) {
            SetWaitText(CLoadStr(Text::LinkStagePoweringRadio));
            if (SetRadioPower(true) != 0) {
                failed = 1;
                break;
            }
            SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
            const G2DataRadioConfig& radio = m_radioConfig;
            QString protocol;
            // The selection is a number but the radio is told a name, so the name is looked up in
            // the list of protocols. A selection that is not in the list leaves the name empty and
            // is refused below.
            for (const G2RadioEntry& entry : radio.protocols.entries)
                if (entry.value == radio.protocols.GetSelected())
                    protocol = entry.name;
            constexpr qsizetype kLongestName = 99;
            // Checked before the first programming command, so a name that cannot be sent leaves
            // the radio's frequency and power unchanged as well.
            if (protocol.isEmpty() || protocol.size() > kLongestName || !IsSafeCommandText(protocol)) {
                failed = 1;
                break;
            }
            constexpr int kFrequencyAttempts = 3;
            constexpr int kAttempts = 6;
            // The record's frequency is divided by a million and sent with six decimals: 461062500
            // becomes "461.062500".
            failed += int(SendCommandLine("$JRELAY,PORTC,$JRADIO,FREQUENCY," +
                                              QByteArray::number(radio.frequency / kMHz, 'f', 6) + ",12.5",
                                          kRadioTimeout, kFrequencyAttempts));
            failed += int(SendCommandLine("$JRELAY,PORTC,$JRADIO,POWER," +
                                              QByteArray::number(radio.powers.GetSelected()),
                                          kRadioTimeout, kAttempts));
            failed += int(
                SendCommandLine("$JRELAY,PORTC,$JRADIO,MODE," + latin1(protocol), kRadioTimeout, kAttempts));
        } else {
            (void)SendCommandLine("$JDIFFX,INCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR", kQuickTimeout);
            (void)SendCommandLine("$JDIFFX,EXCLUDE,OMNIHP,OMNIVBS,SBAS", kQuickTimeout);
            (void)SendLines(*this, {"$JHP,MODE,IGNORECONV,YES", "$JHP,LIMIT,0.0"});
            failed = int(SendCommandLine("$JDIFF,RTK"));
            SetWaitText(CLoadStr(Text::LinkStagePoweringRadio));
            failed += SetRadioPower(true);
        }
        break;
    // For a radio operation the test stops at its first half, so the modem is neither powered nor
    // connected.
    case CorrectionLink::Modem: failed = radioAccess || !connectGsm() ? 1 : 0; break;
    case CorrectionLink::LBand:
        if (operation == LinkOperation::ReadRadio)
            failed = ReadLBandBeam() ? 0 : 1;
        else if (operation == LinkOperation::ProgramRadio)
            failed = SetLBandBeam() ? 0 : 1;
        else
            failed = startLBandService() ? 0 : 1;
        setUpDone = radioAccess;
        break;
    case CorrectionLink::Relay:
        SetWaitText(CLoadStr(Text::LinkStageStartingLink));
        failed = setUpRtk();
        failed += int(SendCommandLine("$JDIFF,THIS"));
        // The relay is started only when the receiver accepted its set-up; a failed start then
        // counts as one failure. The internet case below follows the same rule, so that no
        // corrections flow to a receiver that does not expect them.
        failed += failed == 0 && !startRelay() ? 1 : 0;
        break;
    case CorrectionLink::Internet:
        SetWaitText(CLoadStr(Text::LinkStageStartingLink));
        failed = setUpRtk();
        SetWaitText(CLoadStr(Text::ConnectingThroughController));
        failed += routeInternetCorrections();
        failed += failed == 0 && !startInternetLink() ? 1 : 0;
        break;
    default: failed = radioAccess ? 1 : 0; break;
    }
    bool ok = failed == 0;
    // Reading or programming a radio or beam ends here. The other operations still need their last
    // step: the input format for a rover, the base start for anything else.
    if (ok && !setUpDone && !radioAccess) {
        SetWaitText(CLoadStr(Text::LinkStageStartingLink));
        // A base without a reference position fails here, before StartBase is called; the test
        // also guards the dereference of the optional position.
        ok = operation == LinkOperation::Rover
                 ? SetRoverInputFormat(settings().correctionFormat)
                 : settings().reference &&
                       StartBase(*settings().reference, QString::number(settings().referenceId));
    }
    (void)StartOutput();
    m_linkActive = ok;
    return ok;
}

bool G2Hemisphere2::StopLink()
{
    // The sources are stopped before the data port is closed: once that port is closed,
    // WriteCorrections sends to the controller's own port, and late corrections would land among
    // the commands that follow.
    stopCorrectionLinks();
    m_correctionOutput.Close();
    (void)SendLines(*this, {"$JDIFF,NONE", "$JRTK,5,0", "$JMODE,BASE,NO"});
    // Only this model has the modem and the radio behind port C. Both are switched off without
    // asking which one the link used.
    if (settings().model == kCardModel) {
        (void)SendCommandLine("$JRELAY,PORTC,$POWERSTATE,GSM,OFF");
        (void)SetRadioPower(false);
    }
    // Sent after the "$JDIFF,NONE" above, which it replaces: this model goes back to L-band as its
    // correction source when a link ends.
    if (settings().model == kLBandModel)
        (void)SendCommandLine("$JDIFF,LBAND");
    m_linkActive = false;
    // The correction record belongs to the parser's working data, so it is cleared through
    // withParser and then published; otherwise the ended link's station and age would stay on
    // display.
    withParser([this] {
        m_working.correction.Clear();
        UpdateData(false);
    });
    return true;
}

bool G2Hemisphere2::GetSourceTable()
{
    // Only the modem's caster connection is made by the receiver. For the other links the
    // controller fetches the table itself through the shared code.
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    const auto& ntrip = settings().profile.NTRIP;
    // Checked while the output is still running, so this return has nothing to restart.
    if (!IsSafeCommandText(ntrip.IPAddress.text()))
        return false;
    (void)StopOutput();
    // The command ends after the caster's port. With no mount point in it the modem asks for the
    // table; ConnectMountpoint sends the same command with one added. The long timeout covers the
    // whole transfer.
    const bool ok = passed(SendCommandLine("$JRELAY,PORTC,$GSMCFG,NTRIP," + latin1(ntrip.IPAddress.text()) +
                                               ',' + QByteArray::number(ntrip.Port),
                                           kSourceTableTimeout));
    (void)StartOutput();
    return ok;
}

bool G2Hemisphere2::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedConnectMountpoint(mountpoint, format, sendPosition);
    const auto& ntrip = settings().profile.NTRIP;
    // All four texts go into one command line, so each is checked, and this happens before the
    // output is stopped: a refusal leaves the receiver running as it was.
    for (const QString& text :
         {mountpoint, ntrip.IPAddress.text(), ntrip.Username.text(), ntrip.Password.text()})
        if (!IsSafeCommandText(text)) {
            setLastError(CLoadStr(Text::GsmBadLogin));
            return false;
        }
    if (!G2Internet::IsValidMountpoint(mountpoint))
        return false;
    (void)StopOutput();
    bool ok = passed(
        SendCommandLine(sendPosition ? "$JRELAY,PORTC,$GSM,NTRIPGGA,YES" : "$JRELAY,PORTC,$GSM,NTRIPGGA,NO"));
    // From here each step runs only if the one before it passed, and no step returns early, so
    // StartOutput at the end is reached in every case.
    if (ok) {
        QByteArray command = "$JRELAY,PORTC,$GSMCFG,NTRIP," + latin1(ntrip.IPAddress.text()) + ',' +
                             QByteArray::number(ntrip.Port) + ',' + latin1(mountpoint);
        // User and password are added as a pair; an open caster gets a command that ends with the
        // mount point.
        if (!ntrip.Username.isEmpty())
            command += ',' + latin1(ntrip.Username.text()) + ',' + latin1(ntrip.Password.text());
        ok = passed(SendCommandLine(command));
    }
    constexpr int kStreaming = 8;
    // The goal is the link number, not the modem state used in connectGsm: the modem is on the
    // network already and only the stream from the caster is awaited, for up to 30 polls.
    ok = ok && pollGsm(
                   kMountpointPolls, [](const GsmStatus& s) { return s.link == kStreaming; }, true);
    ok = ok && SetRoverInputFormat(settings().correctionFormat);
    (void)StartOutput();
    return ok;
}

bool G2Hemisphere2::StartBase(const G2DataPosGeod& position, const QString&)
{
    // A negative station number is sent as 0.
    const int station = std::max(settings().referenceId, 0);
    // Base mode, station number and position go out in this order, and the first refusal ends the
    // start. The height sent is the point's height plus the antenna height: 100 m and 1.8 m give
    // "101.800".
    if (SendCommandLine("$JMODE,BASE,YES") != CommandResult::Pass ||
        SendCommandLine("$JRTK,28," + QByteArray::number(station)) != CommandResult::Pass ||
        SendCommandLine("$JRTK,1," + QByteArray::number(position.latitude, 'f', 8) + ',' +
                        QByteArray::number(position.longitude, 'f', 8) + ',' +
                        QByteArray::number(position.height + antennaHeight(), 'f', 3)) != CommandResult::Pass)
        return false;
    QByteArray format;
    switch (settings().correctionFormat) {
    case CorrectionFormat::Rtcm2: format = "RTCM"; break;
    case CorrectionFormat::Rtcm3: format = "RTCM3"; break;
    // CMR and CMR+ share one name at the receiver. A format without a name here cannot be sent by
    // this base and fails the start.
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: format = "CMR"; break;
    case CorrectionFormat::HemisphereRox: format = "ROX"; break;
    default: return false;
    }
    const bool onPort = settings().correctionMode == CorrectionLink::ExternalDevice;
    const QByteArray chosenPort = settings().correctionPort == 0 ? "PORTA" : "PORTB";
    int failed = 0;
    // Goes through all eight pairs of format and port and switches at most one on, so an output
    // left from an earlier base does not go on beside the new one. RTCM3 on port number 1 sends
    // "$JASC,RTCM3,1,PORTB" and seven lines with 0; for a link other than an external device all
    // eight are 0.
    for (const char* name : {"RTCM", "RTCM3", "CMR", "ROX"})
        for (const char* receiverPort : {"PORTA", "PORTB"}) {
            const bool on = onPort && format == name && chosenPort == receiverPort;
            failed += int(
                SendCommandLine("$JASC," + QByteArray(name) + ',' + (on ? "1" : "0") + ',' + receiverPort));
        }
    if (settings().correctionMode == CorrectionLink::Radio)
        failed += int(SendCommandLine("$JRELAY,PORTC,$JRADIO,BASEOUTPUT," + format));
    // The transmission is switched on last, and only if every output was set; StopLink ends it
    // with "$JRTK,5,0".
    return failed == 0 && SendCommandLine("$JRTK,5,1") == CommandResult::Pass;
}

std::optional<G2DataPosGeod> G2Hemisphere2::QueryBasePosition()
{
    {
        const std::lock_guard lock(m_fieldsMutex);
        // Cleared first, so a reply that passes without a position gives no position instead of
        // the one from an earlier query. The lock is released before the command, because the
        // reply is stored under the same mutex.
        m_localBase.reset();
    }
    if (!passed(SendCommandLine("$JRTK,17")))
        return std::nullopt;
    const std::lock_guard lock(m_fieldsMutex);
    return m_localBase;
}

bool G2Hemisphere2::WriteCorrections(QByteArrayView bytes)
{
    // An open data port takes all corrections. An empty block is reported as a failure on both
    // paths, and nothing is written.
    if (m_correctionOutput.IsOpen())
        return !bytes.isEmpty() && m_correctionOutput.Write(bytes.toByteArray());
    // The bytes go on as they came: a line end between chunks would break the frames they carry.
    return !bytes.isEmpty() && WritePort(bytes);
}

QByteArray G2Hemisphere2::storagePrefix() const
{
    // The card sits behind port C and is reached by relayed commands, the flash directly; the rest
    // of a storage command is the same for both, so callers only add to this prefix.
    return settings().model == kCardModel ? "$JRELAY,PORTC,$JSD" : "$JFLASH";
}

QByteArray G2Hemisphere2::recordingPort() const
{
    // The letter of the receiver port that leads into the storage: callers build "PORTM" or
    // "PORTT" from it to direct messages into the file.
    return settings().model == kCardModel ? "M" : "T";
}

QByteArray G2Hemisphere2::recordingName() const
{
    const std::lock_guard lock(m_fieldsMutex);
    return m_recordingName;
}

bool G2Hemisphere2::QueryStorageConnected()
{
    // The answer lies in the flag and not in the command's result: it is lowered here and must be
    // raised by a reply. QueryMemory relies on it and sends nothing until this query has found a
    // storage.
    m_storageConnected = false;
    (void)SendCommandLine(storagePrefix() + ",QUERYCONNECT");
    return m_storageConnected;
}

bool G2Hemisphere2::QueryMemory()
{
    if (!m_storageConnected)
        return false;
    const bool ok = passed(SendCommandLine(storagePrefix() + ",FREESPACE"));
    Clock::instance().pause(200ms);
    return ok;
}

bool G2Hemisphere2::ListFiles()
{
    {
        const std::lock_guard lock(m_fieldsMutex);
        // The old entries go before the command is sent, since new ones may arrive while it is
        // still waiting for its reply.
        m_fileList.files.clear();
    }
    m_listing = true;
    constexpr int kDirectoryTimeout = 2;
    // The entries come as replies of their own while the listing runs: it has ended when none came for
    // 700 ms, after the first one or, for an empty card, after 2 s.
    const bool listed = passed(SendCommandLine(storagePrefix() + ",DIR", kDirectoryTimeout));
    if (listed) {
        const auto entries = [this] {
            const std::lock_guard lock(m_fieldsMutex);
            return m_fileList.files.size();
        };
        constexpr auto kQuiet = 700ms;
        constexpr int kRoundsForNone = 3;
        // With counts of 0, 4, 6 and 6 the loop ends in round 3, when a pause brought nothing new.
        // With no entry at all it waits out three rounds, 2.1 s, so that a slow first entry is not
        // taken for an empty card.
        for (std::size_t before = entries(), round = 1;; ++round) {
            Clock::instance().pause(kQuiet);
            const std::size_t now = entries();
            if (now == before && (now > 0 || round >= kRoundsForNone))
                break;
            before = now;
        }
    }
    // Lowered before GetLoggingStatus sends its own file query, so that reply comes outside the
    // listing.
    m_listing = false;
    // The recording file is marked only if its name can be read; if not, the list stays valid and
    // the result is unchanged.
    if (QString recorded; listed && GetLoggingStatus(recorded)) {
        const std::lock_guard lock(m_fieldsMutex);
        m_fileList.SetRecordingFile(recorded);
    }
    return listed;
}

bool G2Hemisphere2::GetLoggingStatus(QString& file)
{
    // The flash models' storage replies are not read: asking would only wait for nothing, and the status is
    // asked with every epoch until it is known.
    if (settings().model != kCardModel) {
        file = u"<no flash>"_s;
        return false;
    }
    if (!QueryStorageConnected()) {
        file = settings().model == kCardModel ? u"<no sd-card>"_s : u"<no flash>"_s;
        return false;
    }
    Clock::instance().pause(100ms);
    file.clear();
    {
        const std::lock_guard lock(m_fieldsMutex);
        // Cleared before the query, so an answer without a name gives an empty `file` together
        // with true: the storage is there, but no recording is named.
        m_recordedFile.clear();
    }
    if (!passed(SendCommandLine(storagePrefix() + ",FILE,NAME")))
        return false;
    const std::lock_guard lock(m_fieldsMutex);
    file = QString::fromLatin1(m_recordedFile);
    return true;
}

bool G2Hemisphere2::StartRawLogging(const QByteArray& file, int rate, int)
{
    const int interval = RateToMilliseconds(rate);
    // Refused before anything is sent. The test for zero also protects the division that follows.
    if (interval <= 0 || !IsSafeCommandText(QString::fromLatin1(file)))
        return false;
    constexpr double kMsPerSecond = 1000.0;
    // The receiver wants a rate in hertz: an interval of 200 ms becomes "5.0", one of 10000 ms
    // becomes "0.1".
    const QByteArray hertz = QByteArray::number(kMsPerSecond / interval, 'f', 1);
    const QByteArray name = file + ".bin";
    {
        const std::lock_guard lock(m_fieldsMutex);
        // Stored before the receiver is asked, so the name also stands after a start that failed.
        m_recordingName = name;
    }
    const QByteArray prefix = storagePrefix();
    const QByteArray letter = recordingPort();
    const bool card = settings().model == kCardModel;
    constexpr int kNameTimeout = 7;
    // The file must be named, and on a card opened, before any message is directed to it; the
    // steps below are skipped if either is refused.
    bool ok = passed(SendCommandLine(prefix + ",FILE,NAME," + name + ",APPEND", kNameTimeout));
    if (ok && card)
        ok = passed(SendCommandLine(prefix + ",FILE,OPEN"));
    if (ok) {
        // The site record goes into the file: the antenna height to the phase centre.
        (void)SendCommandLine("$JRELAY,PORT" + letter + ",$JSITERECORD,AntHt(APC)=" +
                                  QByteArray::number(antennaHeight(), 'f', 3) + "m\\n",
                              kQuickTimeout);
        // These replies are directed into the recording and not back to the controller, so the
        // file itself describes the receiver. None of them counts as a failure, since the
        // recording is usable without them.
        if (card)
            for (const char* query : {"$JI", "$JT", "$JK", "$JAPP", "$JSHOW"})
                (void)SendCommandLine(QByteArray(query) + ",REPLYPORT" + letter, kQuickTimeout);
        (void)SendCommandLine("$JMODES,REPLYPORT" + letter, kQuickTimeout);
        Clock::instance().pause(100ms);
        constexpr int kFirstTimeout = 300;
        int failed =
            int(SendCommandLine("$JRELAY,PORTC,$JASC,GPGGA," + hertz + ",PORT" + letter, kFirstTimeout));
        // All messages are requested even after one fails, but a single refusal fails the start: a
        // file with part of its data is not reported as a recording.
        for (const char* message : {"94", "95", "76", "65", "66"})
            failed += int(SendCommandLine("$JRELAY,PORTC,$JBIN," + QByteArray(message) + ',' + hertz +
                                          ",PORT" + letter));
        ok = failed == 0;
    }
    if (ok)
        return true;
    (void)SendCommandLine("$JOFF,PORT" + letter, kQuickTimeout);
    (void)SendCommandLine(prefix + ",FILE,CLOSE");
    return false;
}

bool G2Hemisphere2::StopRawLogging()
{
    const bool card = settings().model == kCardModel;
    // Both commands are always sent, messages first, so the file is closed even if stopping them
    // failed. With a card only the close decides the result; the other models need both to pass.
    const CommandResult off = SendCommandLine("$JOFF,PORT" + recordingPort(), kQuickTimeout);
    const CommandResult close = SendCommandLine(storagePrefix() + ",FILE,CLOSE");
    return passed(close) && (card || passed(off));
}

bool G2Hemisphere2::DeleteFiles(const QByteArray& name, int)
{
    QList<QByteArray> names;
    // "*" stands for the names in the last listing, so without a ListFiles before it nothing is
    // deleted and the result is true. The names are copied under the lock and deleted after it is
    // released, since each deletion waits for a reply.
    if (name == "*") {
        const std::lock_guard lock(m_fieldsMutex);
        for (const G2DataFile& entry : m_fileList.files)
            names << entry.name.toLatin1();
    } else {
        names << name;
    }
    int failed = 0;
    for (const QByteArray& file : names)
        failed += IsSafeCommandText(QString::fromLatin1(file))
                      ? int(SendCommandLine("$JRELAY,PORTC,$JSD,FILE,DELETE," + file))
                      : 1;
    if (name == "*") {
        const std::lock_guard lock(m_fieldsMutex);
        m_fileList.files.clear();
    }
    return failed == 0;
}
