/*
 * Brings up and takes down the path by which corrections reach or leave the receiver: serial
 * cable, radio, modem or the controller's internet. StartRoverLink picks a start function by
 * correction mode; that function sends its commands, names the correction port where one is needed
 * and sets proceed, without which the link's role is not started. StartBase directs its logs to
 * that port, so the port has to be set first. Most steps report failures as a count, with zero for
 * success, and later steps often still run after one fails. Replies come back through the parser,
 * which leaves readings in fields guarded by m_fieldsMutex.
 */
#include "gnss/drivers/comnav/G2ComNav.h"

#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/DollarFrame.h"
#include "gnss/drivers/comnav/ComNavWire.h"
#include "gnss/drivers/comnav/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <algorithm>
#include <cmath>

using namespace ComNavWire;

// Commands are fields parted by spaces, so a text with a break in it would be read as more than
// one field. One bad text refuses the whole set, and callers ask before any line holding these
// texts is sent.
bool G2ComNav::checkCommandTexts(std::initializer_list<QStringView> texts)
{
    if (std::ranges::all_of(texts, [](QStringView t) { return IsSafeCommandText(t, kFieldBreaks); }))
        return true;
    setLastError(CLoadStr(Text::ComNavUnsafeText));
    return false;
}

// Has to run before the command that carries the password is sent. The secret is registered in the
// same latin() form in which it goes into the line, so that the two match; an empty password is
// not registered.
void G2ComNav::keepOutOfTraces(const QString& password)
{
    if (!password.isEmpty())
        port().addSecret(latin(password));
}

// Adds the checksum to the bare sentence and follows the command with one more line end. The
// result is that of the command alone; a failure to write the extra line end is ignored.
CommandResult G2ComNav::sendRadio(QByteArrayView sentence, int attempts)
{
    const CommandResult result = SendCommandLine(AppendChecksum(sentence), -1, attempts);
    (void)WritePort("\r\n");
    return result;
}

bool G2ComNav::HasRadioSettings() const
{
    return settings().correctionMode == CorrectionLink::Radio;
}

// Asks the radio for its settings and rebuilds radioConfig() from the reply, which parseRadio
// leaves in m_radioReading. On failure radioConfig() keeps what it held, because it is reset only
// once a usable frequency has arrived.
bool G2ComNav::readRadio()
{
    {
        // Clearing the reading first keeps an earlier one from passing for this reply. The lock is
        // released before the command is sent because parseRadio needs the same mutex to store the
        // answer.
        const QMutexLocker lock(&m_fieldsMutex);
        m_radioReading.reset();
    }
    if (!passed(sendRadio("$$00118readpara", kRadioReadAttempts)))
        return false;
    std::optional<RadioReading> reading;
    {
        const QMutexLocker lock(&m_fieldsMutex);
        reading = m_radioReading;
    }
    // The command can pass without a usable reading: a reply that is too short stores nothing, and
    // one with unreadable digits stores no frequency.
    if (!reading || !reading->frequency) {
        setLastError(CLoadStr(Text::ComNavRadioUnreadable));
        return false;
    }
    G2DataRadioConfig& radio = radioConfig();
    radio.Reset();
    radio.frequency = *reading->frequency;
    radio.frequencyValid = true;
    // The numbers are the protocol digits of the radio's own sentences, so the digit in the
    // reading can be selected directly and radioSetup can send the selected one back. They have to
    // agree with kProtocols in parseRadio.
    radio.protocols.Add(2, u"TT450S"_s);
    radio.protocols.Add(3, u"Transparent"_s);
    // Mac and Ledmore are offered to rovers only.
    if (settings().rover) {
        radio.protocols.Add(4, u"Ledmore"_s);
        radio.protocols.Add(1, u"Mac"_s);
    }
    radio.protocols.Select(reading->protocol);
    // These are the radio's power digits, in the order of kPowers in parseRadio.
    radio.powers.Add(0, u"500 mW"_s);
    radio.powers.Add(1, u"1 W"_s);
    radio.powers.Add(2, u"2 W"_s);
    radio.powers.Select(reading->power);
    return true;
}

// Builds the setup sentence without its checksum, or returns an empty array when the settings do
// not fit its fixed columns. For a rover at 450125000 Hz with TT450S and 500 mW, the frequency
// becomes 4501250 and the sentence "$$0000A4501250120": rover 1, protocol 2, power 0. A shorter
// frequency is padded with spaces on the left.
QByteArray G2ComNav::radioSetup(bool rover)
{
    constexpr double kHundredHertz = 0.01;
    const G2DataRadioConfig& radio = radioConfig();
    const int protocol = radio.protocols.GetSelected();
    const int power = radio.powers.GetSelected();
    // The sentence has seven digits of 100 Hz for the frequency and one for each choice.
    const double hundreds = std::round(radio.frequency * kHundredHertz);
    // The frequency test is written as a negated range so that a NaN, which fails every
    // comparison, is refused too. A larger number than 9999999 would need an eighth digit and
    // shift the columns behind it, as would a protocol or power of two digits.
    if (!radio.frequencyValid || !(hundreds > 0 && hundreds <= 9999999) || protocol < 0 || protocol > 9 ||
        power < 0 || power > 9)
        return {};
    return "$$0000A" + QByteArray::number(hundreds, 'f', 0).rightJustified(7, ' ') +
           QByteArray::number(rover ? 1 : 0) + QByteArray::number(protocol) + QByteArray::number(power);
}

// Sends what radioConfig() holds at the moment, so readRadio or the user must have filled it
// before. The rover flag goes into the sentence and is not taken from the settings here.
bool G2ComNav::programRadio(bool rover)
{
    const QByteArray setup = radioSetup(rover);
    if (setup.isEmpty()) {
        // Nothing was read that the radio could be given back.
        setLastError(CLoadStr(Text::ComNavRadioUnreadable));
        return false;
    }
    return passed(sendRadio(setup));
}

// The receiver's port is set to the speed of the controller's port, and both the radio and the
// modem are switched off so that com1 is the one link in use.
int G2ComNav::startSerialLink()
{
    setCorrectionPort("com1");
    return SendLines(*this, {"com com1 " + QByteArray::number(settings().port.Baud), "set datalink radio off",
                             "set datalink gprs off"});
}

// Switches the radio on and then carries out one operation on it. Reading and programming leave
// proceed false even when they succeed, so StartRoverLink starts no role after them; a rover or
// base sets it once the radio and com2 are both ready.
int G2ComNav::startRadioLink(LinkOperation operation, bool& proceed)
{
    proceed = false;
    setCorrectionPort("com2");
    if (SendLines(*this, {"set datalink gprs off", "set datalink radio on"}) != 0)
        return 1;
    // The radio has only just been switched on and is spoken to next, by readRadio or
    // programRadio.
    Clock::instance().pause(kRadioStart);
    switch (operation) {
    case LinkOperation::Rover:
    case LinkOperation::Base: {
        // The radio is given back the settings it holds, as a rover or as a base.
        if (!readRadio())
            return 1;
        // Both commands are sent even if one fails, and either failure keeps proceed false.
        // programRadio relies on the selections that readRadio has just made.
        const int failed = int(!programRadio(operation == LinkOperation::Rover)) +
                           int(SendCommandLine("interfacemode com2 auto auto on"));
        proceed = failed == 0;
        return failed;
    }
    case LinkOperation::ReadRadio:
        SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
        return readRadio() ? 0 : 1;
    case LinkOperation::ProgramRadio:
        SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
        return programRadio(settings().rover) ? 0 : 1;
    }
    return 1;
}

// Three modem modes share this entry. A data call leaves the link ready for its role, NTRIP stops
// at the source table with proceed still false, and the network server has its own function. Any
// other mode counts as one failure.
int G2ComNav::startModemLink(LinkOperation operation, bool& proceed)
{
    proceed = false;
    const auto& modem = settings().modem;
    constexpr int kDataCall = 2, kNtrip = 8, kNetServer = 2048;
    switch (modem.mode) {
    case kDataCall: {
        if (!checkCommandTexts({modem.dialNumber}))
            return 1;
        int failed =
            SendLines(*this, {"set datalink radio off", "set datalink gprs on", "tst connect com2 gprs"});
        // A base waits for the call as the server and needs no number. The rover dials as the
        // client, and is given time for the call to come up before proceed is set.
        if (!settings().rover) {
            setCorrectionPort("gprs");
            failed += int(SendCommandLine("set datalink gsm Server"));
            proceed = failed == 0;
            return failed;
        }
        failed += SendLines(
            *this, {"interfacemode gprs auto auto on", "set datalink gsm Client " + latin(modem.dialNumber)});
        if (failed != 0)
            return failed;
        Clock::instance().pause(kDataCallStart);
        proceed = true;
        return 0;
    }
    case kNtrip: {
        // NTRIP over the modem is for a rover only; other operations fail before a command is
        // sent.
        if (operation != LinkOperation::Rover || !checkCommandTexts({modem.apn, modem.user, modem.password}))
            return 1;
        keepOutOfTraces(modem.password);
        int failed = SendLines(
            *this, {"set datalink radio off", "set datalink gprs on", "tst connect com2 gprs",
                    "tst setgprs " + latin(modem.apn) + ' ' + latin(modem.user) + ' ' + latin(modem.password),
                    "interfacemode gprs auto auto on"});
        SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
        // GetSourceTable returns at once in modem mode when the table has entries, so without this
        // an old list would pass as a successful test of the connection.
        m_sourceTable.DeleteAllAndRemoveAll();
        failed += GetSourceTable() ? 0 : 1;
        // The mount point is connected by ConnectMountpoint once the user has chosen it.
        return failed;
    }
    case kNetServer: return startNetServerLink(proceed);
    default: return 1;
    }
}

// Pairs a base and a rover through a server, with receiver serial numbers as names. Both log in
// with their own serial; the base then registers that serial as server, and the rover joins
// modem.serverBaseId as client. For a rover proceed is not touched and stays false as
// startModemLink set it, so no role follows. There is no return between raising and lowering
// m_netServer, which has to stay so.
int G2ComNav::startNetServerLink(bool& proceed)
{
    const auto& modem = settings().modem;
    const QString serial = serialNumber();
    if (serial.isEmpty() ||
        !checkCommandTexts({modem.apn, modem.user, modem.password, modem.serverAddress, modem.serverBaseId}))
        return 1;
    keepOutOfTraces(modem.password);
    // The server answers its login with "OK!" only while the pairing is being set up.
    m_netServer = true;
    int failed = SendLines(
        *this, {"set datalink radio off", "set datalink gprs on", "tst connect com2 gprs",
                "tst setgprs " + latin(modem.apn) + ' ' + latin(modem.user) + ' ' + latin(modem.password),
                "tst setcors " + latin(modem.serverAddress) + ' ' + QByteArray::number(modem.serverPort) +
                    ' ' + latin(serial) + ' ' + latin(serial)});
    if (!settings().rover) {
        failed += int(SendCommandLine("tst setcorsmp " + latin(serial) + " server"));
        proceed = failed == 0;
    } else {
        failed += SendLines(*this, {"tst setcorsmp " + latin(modem.serverBaseId) + " client",
                                    "interfacemode gprs auto auto on"});
    }
    setCorrectionPort("gprs");
    m_netServer = false;
    return failed;
}

// Lets the controller carry the corrections over its own connection, with the receiver's radio and
// modem off. A base is accepted only as an NTRIP server; any other base is refused before a
// command is sent.
int G2ComNav::startInternet(bool& proceed)
{
    proceed = false;
    const bool server = settings().internetMode == InternetLink::NtripServer;
    if (!settings().rover && !server) {
        setLastError(CLoadStr(Text::ComNavNoBaseOverInternet));
        return 1;
    }
    int failed = SendLines(*this, {"set datalink radio off", "set datalink gprs off"});
    SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
    if (server) {
        // The caster gets what the receiver's first port puts out, read by the controller's data port at
        // its speed; the base's logs go to that port.
        SetWaitText(CLoadStr(Text::LinkStageInitializingNtripServer));
        setCorrectionPort("com1");
        failed += int(SendCommandLine("com com1 " + QByteArray::number(settings().correctionOutput.Baud)));
    }
    // The connection is tried even if a receiver command failed, but proceed then stays false.
    failed += startInternetLink() ? 0 : 1;
    proceed = failed == 0;
    return failed;
}

// Quiets the receiver, starts the link for the current mode, then starts the role if that step
// allowed it. There is no early return, so output is restarted after a failure as well. A mode
// without a case starts nothing, and the result is then that of the unlogall command.
bool G2ComNav::StartRoverLink(LinkOperation operation)
{
    m_linkActive = false;
    (void)StopOutput();
    int failed = int(SendCommandLine("unlogall gprs"));
    bool proceed = false;
    switch (settings().correctionMode) {
    case CorrectionLink::ExternalDevice:
        failed += startSerialLink();
        proceed = failed == 0;
        break;
    case CorrectionLink::Radio: failed += startRadioLink(operation, proceed); break;
    case CorrectionLink::Modem: failed += startModemLink(operation, proceed); break;
    case CorrectionLink::Internet: failed += startInternet(proceed); break;
    default: break;
    }
    if (proceed) {
        if (operation == LinkOperation::Rover || operation == LinkOperation::Base)
            SetWaitText(CLoadStr(Text::LinkStageStartingLink));
        failed += startLinkRole(operation) ? 0 : 1;
    }
    (void)StartOutput();
    // Set whatever the outcome, so that StopLink also waits for the modem after a start that got
    // only part of the way.
    m_linkActive = true;
    return failed == 0;
}

bool G2ComNav::StopLink()
{
    stopCorrectionLinks();
    // Reading and clearing in one step means that a second stop finds the link inactive and does
    // not pause again.
    const bool wasActive = m_linkActive.exchange(false);
    const bool disconnected = passed(SendCommandLine("tst setcors disconn"));
    // The modem lets go of its caster in its own time; with no link there is nothing to wait for.
    if (wasActive)
        Clock::instance().pause(kCasterDisconnect);
    // The modem is switched off only after the disconnect and its pause. These lines and the
    // disconnect decide the result; saving the configuration does not.
    const int failed = SendLines(*this, {"set datalink radio off", "set datalink gprs off", "unlogall gprs"});
    (void)SendCommandLine("saveconfig");
    return disconnected && failed == 0;
}

// Prepares the receiver to take corrections of whatever kind arrives, so the format argument is
// not used. The result says only whether the log list was answered; failures of the other commands
// are dropped.
bool G2ComNav::SetRoverInputFormat(int)
{
    {
        // The parser only ever raises this flag, so it must be lowered before the list is
        // requested.
        const QMutexLocker lock(&m_fieldsMutex);
        m_com1BinaryLog = false;
    }
    (void)SendCommandLine("fix none");
    const bool listed = passed(SendCommandLine("log loglista"));
    bool binary = false;
    {
        const QMutexLocker lock(&m_fieldsMutex);
        binary = m_com1BinaryLog;
    }
    // Clearing com1 stops its text logs too, so it is done only when the list shows a binary log
    // there.
    if (listed && binary)
        (void)SendCommandLine("unlogall com1");
    (void)SendLines(*this, {"unlogall com2", "rtkobsmode 0", "rtksource auto", "saveconfig"});
    return listed;
}

// Fixes the base at its known position and starts the logs of the chosen correction format on
// correctionPort(). The station must be a whole number and is sent in plain form, so "0042" goes
// out as 42. A bad station returns before anything is sent; later failures are counted while the
// remaining commands still go out.
bool G2ComNav::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    bool numeric = false;
    const int id = stationId.toInt(&numeric);
    if (!numeric || !checkCommandTexts({stationId}))
        return false;
    const QByteArray port = correctionPort();
    const QByteArray station = QByteArray::number(id);
    // Old logs on the port go first, or they would be mixed into the new stream. The antenna
    // height is added to the point's height: 100.000 with an antenna of 1.800 is sent as 101.800.
    // The parser takes it off again for positions.
    int failed = SendLines(
        *this, {"unlogall " + port, "fix position " + QByteArray::number(position.latitude, 'f', 10) + ' ' +
                                        QByteArray::number(position.longitude, 'f', 10) + ' ' +
                                        QByteArray::number(position.height + antennaHeight(), 'f', 3)});
    auto log = [&](QByteArrayView rest) { return "log " + port + ' ' + rest.toByteArray(); };
    switch (settings().correctionFormat) {
    case CorrectionFormat::Rtcm2: {
        constexpr int kRtk = 1, kDgps = 2, kRtkAndDgps = 4;
        failed += SendLines(*this, {"dgpstxid rtcm " + station, log("rtcm3b ontime 15.0")});
        // Set 4 satisfies both tests and sends the DGPS and the RTK messages. A value outside the
        // three leaves just the reference message requested above.
        if (settings().rtcmSet == kDgps || settings().rtcmSet == kRtkAndDgps)
            failed += int(SendCommandLine(log("rtcm1b ontime 1.0")));
        if (settings().rtcmSet == kRtk || settings().rtcmSet == kRtkAndDgps)
            failed += SendLines(*this, {log("rtcm1819b ontime 1.0"), log("rtcm31b ontime 1.0")});
        break;
    }
    case CorrectionFormat::Rtcm3:
        failed += SendLines(*this, {"dgpstxid rtcmv3 " + station, log("rtcm1004b ontime 1"),
                                    log("rtcm1005b ontime 5"), log("rtcm1012b ontime 1"),
                                    log("rtcm1033b ontime 10")});
        break;
    case CorrectionFormat::Cmr:
        failed += SendLines(
            *this, {"dgpstxid cmr " + station, log("cmrobsb ontime 1.0"), log("cmrrefb ontime 10.0")});
        break;
    case CorrectionFormat::Rtcm3Msm4:
        // The last number of an ontime log is an offset in seconds. Messages 1074 and 1084 go out
        // on even seconds and 1124 on odd ones, which spreads the load on a slow link.
        failed += SendLines(*this, {"dgpstxid rtcmv3 " + station, log("rtcm1005b ontime 5"),
                                    log("rtcm1033b ontime 10"), log("rtcm1074b ontime 2"),
                                    log("rtcm1084b ontime 2"), log("rtcm1124b ontime 2 1")});
        break;
    case CorrectionFormat::Rtcm3Msm5:
        failed += SendLines(*this, {"dgpstxid rtcmv3 " + station, log("rtcm1005b ontime 5"),
                                    log("rtcm1033b ontime 10"), log("rtcm1075b ontime 2"),
                                    log("rtcm1085b ontime 2"), log("rtcm1125b ontime 2 1")});
        break;
    case CorrectionFormat::Own:
        // With a period of 3 and offsets 0, 1 and 2, the three observation messages take turns,
        // one in each second.
        failed += SendLines(*this, {"dgpstxid rtcmv3 " + station, log("rtcm1104b ontime 3"),
                                    log("rtcm1004b ontime 3 1"), log("rtcm1012b ontime 3 2"),
                                    log("rtcm1005b ontime 5"), log("rtcm1033b ontime 10")});
        break;
    default:
        // A base that sends nothing is no base.
        failed += 1;
        break;
    }
    (void)SendCommandLine("saveconfig");
    return failed == 0;
}

// In modem mode the receiver fetches the table, and the parser adds its entries to m_sourceTable.
// Internet mode uses the shared download, and the other modes have no table to fetch and succeed
// at once.
bool G2ComNav::GetSourceTable()
{
    const auto& caster = settings().internet;
    switch (settings().correctionMode) {
    case CorrectionLink::Modem:
        if (m_sourceTable.GetCount() > 0)
            return true;
        if (!checkCommandTexts({caster.address, caster.user, caster.password}))
            return false;
        keepOutOfTraces(caster.password);
        // This command is answered by the source table log itself and not by "OK!", hence its own
        // timeout.
        return passed(SendCommandLine("tst setcors " + latin(caster.address) + ' ' +
                                          QByteArray::number(caster.port) + ' ' + latin(caster.user) + ' ' +
                                          latin(caster.password),
                                      kSourceTableTimeout));
    case CorrectionLink::Internet: return SharedGetSourceTable();
    default: return true;
    }
}

// Makes the chosen mount point the source of corrections. The name is checked before anything
// changes, as it ends up in a receiver command or in the internet settings. In modem mode the
// receiver connects by itself and sendPosition is not used.
bool G2ComNav::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (!G2Internet::IsValidMountpoint(mountpoint) || !IsSafeCommandText(mountpoint, kFieldBreaks)) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    settings().correctionFormat = format;
    (void)SetRoverInputFormat(format);
    switch (settings().correctionMode) {
    case CorrectionLink::Modem: {
        const bool connected = passed(SendCommandLine("tst setcorsmp " + latin(mountpoint) + " client"));
        (void)SendCommandLine("saveconfig");
        return connected;
    }
    case CorrectionLink::Internet:
        settings().internet.mountpoint = mountpoint;
        settings().internet.sendPosition = sendPosition;
        // The running link has to end before a new one starts with the mount point just stored.
        stopCorrectionLinks();
        return startInternetLink();
    default: return true;
    }
}

bool G2ComNav::WriteCorrections(QByteArrayView bytes)
{
    bool written = true;
    for (const QByteArray& frame :
         DollarFrame::split(kCorrectionCode, kBoardRouting, bytes, kCorrectionFrameData))
        written = WritePort(frame) && written;
    return written;
}
