// The board's internal modem and UHF radio, reached by routing its serial ports to its data ports, and the
// correction links that use them.
#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/kerrow/G2Kerrow.h"
#include "gnss/drivers/kerrow/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"

#include <QThread>

namespace {

constexpr int kRouteTimeout = 5;
constexpr int kWakeCycles = 5;
constexpr auto kPowerSpacing = 20000ms;
constexpr QByteArrayView kWakeUp = "SSSSSSSSSS";

bool passed(CommandResult result)
{
    return result == CommandResult::Pass;
}

// The text is not escaped, so a quote in it would end the argument early. modemSequence checks the
// GSM fields and openModemTcp the address before they get here.
QByteArray quoted(const QString& text)
{
    return '"' + text.toLatin1() + '"';
}

} // namespace

void G2Kerrow::setModemTalk(bool on)
{
    m_modemTalk = on;
}

// The model picks the dialogue: 1 leads modemSequence to familyOneSequence, 2 to the ati7 query
// that sets m_modemKind. A model in neither list gives 0.
int G2Kerrow::modemFamily() const
{
    const quint32 model = settings().model;
    constexpr quint32 kFamilyOne[] = {0x00010001, 0x40000001};
    constexpr quint32 kFamilyTwo[] = {0x00010002, 0x00010008, 0x40000002, 0x40000004,
                                      0x40000010, 0x40000020, 0x80200002, 0x80410001};
    if (std::ranges::find(kFamilyOne, model) != std::end(kFamilyOne))
        return 1;
    if (std::ranges::find(kFamilyTwo, model) != std::end(kFamilyTwo))
        return 2;
    return 0;
}

// Routing out first queries COM2 and COM3, so that parseQueryReply stores their modes in m_ports,
// and then joins the two through DC1 and DC2. Routing back writes the stored modes again.
bool G2Kerrow::RouteModemPorts(bool toDataPorts)
{
    if (toDataPorts) {
        int failed = 0;
        if (isDaisyChainModel())
            failed += SendLine("setDaisyChainMode, all, Raw", kRouteTimeout) == CommandResult::Pass ? 0 : 1;
        // The two queries must precede the setDataInOut commands: asked afterwards, they would
        // report DC1 and DC2, and the later restore would put those back.
        failed += sendAll({"getDataInOut, COM2", "getDataInOut, COM3", "setDataInOut, COM2, CMD, VRX+NMEA",
                           "setDataInOut, COM2, DC1, DC2", "setDataInOut, COM3, DC2, DC1"},
                          kRouteTimeout);
        // The flag goes on once the routing commands are out, even when some failed. It goes off
        // before the restore, so that the receiver's replies are not read as the modem's.
        setModemTalk(true);
        return failed == 0;
    }
    setModemTalk(false);
    (void)SendLine(kWakeUp, kRouteTimeout, 2);
    const PortModes com3 = portModes(3);
    const PortModes com2 = portModes(2);
    // A port counts as known when both its input and its output were read. COM2 with an input but
    // an empty output falls back to none, none.
    const bool known3 = !com3.input.isEmpty() && !com3.output.isEmpty();
    const bool known2 = !com2.input.isEmpty() && !com2.output.isEmpty();
    return sendAll({known3 ? "setDataInOut, COM3, " + com3.input + ", " + com3.output
                           : QByteArray("setDataInOut, COM3, CMD, VRX+NMEA"),
                    known2 ? "setDataInOut, COM2, " + com2.input + ", " + com2.output
                           : QByteArray("setDataInOut, COM2, none, none")},
                   kRouteTimeout) == 0;
}

// The power command travels from COM1 to COM3 through DC1 and DC2 and is answered by a plain text
// line. The port changes its framing for that exchange and must change back before
// restorePortModes talks to the receiver.
bool G2Kerrow::SwitchModemPower(bool on)
{
    int failed = sendAll({"getDataInOut, COM1", "getDataInOut, COM3", "setDataInOut, COM1, DC1, DC2",
                          "setDataInOut, COM3, DC2, DC1"},
                         kRouteTimeout);
    const QByteArray terminators = port().GetTerminators();
    port().SetMessageMode(FramingMode::PrintableLine);
    port().SetTerminators("\n");
    // Two power commands are always at least 20 s apart.
    if (const auto last = m_lastModemPower.load(); last.count() != 0) {
        // With the last command at 100 s and the clock at 112 s, since is 12 s and the pause is
        // the remaining 8 s. A stored time of zero means that no power command was sent yet, so
        // there is no wait.
        const auto since = Clock::instance().elapsed() - last;
        if (since < kPowerSpacing)
            Clock::instance().pause(kPowerSpacing - since);
    }
    failed += passed(SendCommand(on ? "#PSPO,1\n" : "#PSPO,0\n", 1)) ? 0 : 1;
    m_lastModemPower = Clock::instance().elapsed();
    port().SetTerminators(terminators);
    port().SetMessageMode(FramingMode::TextAndBlocks);
    return restorePortModes() && failed == 0;
}

// A row of the table holds the levels of GP1, GP2 and GP3 for one pattern: pattern 1 sets GP1 low
// and the other two high. A pattern outside 0 to 3 sends nothing and returns true.
bool G2Kerrow::SetGpioLines(int pattern)
{
    constexpr std::array<std::array<bool, 3>, 4> kLevels{
        {{true, false, false}, {false, true, true}, {true, true, true}, {false, false, true}}};
    if (pattern < 0 || pattern >= int(kLevels.size()))
        return true;
    int failed = 0;
    for (int line = 0; line < 3; ++line)
        failed += SendLine("setGPIOFunctionality, GP" + QByteArray::number(line + 1) + ", Output, none, " +
                               (kLevels[size_t(pattern)][size_t(line)] ? "LevelHigh" : "LevelLow"),
                           kRouteTimeout) == CommandResult::Pass
                      ? 0
                      : 1;
    return failed == 0;
}

// Brings the modem from data mode to command mode and turns its echo off. The answer to +++ is
// ignored, since a modem already in command mode need not react to it; a passed ate0 is what ends
// the loop with success.
bool G2Kerrow::wakeModem(int family)
{
    for (int cycle = 0; cycle < kWakeCycles; ++cycle) {
        // The modem takes +++ as an escape when the line is silent before and after it; without
        // the two pauses it could pass as data.
        Clock::instance().pause(1s);
        constexpr int kEscapeTimeout = 3;
        (void)SendCommand("+++", family == 1 ? kEscapeTimeout : 1);
        Clock::instance().pause(1s);
        if (family == 1) {
            if (passed(SendLine("ate0", 1)))
                return true;
            continue;
        }
        (void)SendCommand("\r", 1);
        if (passed(SendCommand("ate0\r", 1)))
            return true;
    }
    return false;
}

// m_modemKind selects the dialect: at*e2ipo for 1, at+mipopen for 4, at+mipodm for 2 and 3;
// another value fails. An earlier connection is closed first, whatever the close answers.
bool G2Kerrow::openModemTcp(const QString& address, int number, OpenContext context)
{
    if (!IsSafeCommandText(address)) {
        setLastError(CLoadStr(Text::KerrowBadModemText));
        return false;
    }
    const QByteArray target = quoted(address) + ',' + QByteArray::number(number);
    const int kind = m_modemKind;
    if (context == OpenContext::Link)
        SetWaitText(CLoadStr(Text::KerrowConnecting));
    if (kind == 1) {
        constexpr int kTimeout = 15;
        constexpr int kAttempts = 30;
        // The close finds no connection open as often as one: its answer says nothing of the open.
        (void)SendLine("at*e2ipc");
        return passed(SendLine("at*e2ipo=1," + target, kTimeout, kAttempts));
    }
    const bool watched = port().inactivityCheck();
    if (kind == 4) {
        (void)SendCommand("at+mipclose=1\r", kRouteTimeout);
        Clock::instance().pause(3s);
        if (context != OpenContext::Link)
            port().setInactivityCheck(false);
        constexpr int kTimeout = 150;
        const bool open = passed(SendCommand("at+mipopen=1,1,8001," + target + ",0,1,0\r", kTimeout));
        port().setInactivityCheck(watched);
        return open;
    }
    if (kind == 2 || kind == 3) {
        (void)SendCommand("at+mipclose=1\r", kRouteTimeout);
        const QByteArray open = "at+mipodm=1,0," + target + ",0\r";
        if (context == OpenContext::SourceTable) {
            Clock::instance().pause(10s);
            port().setInactivityCheck(false);
            constexpr int kTimeout = 30;
            const bool done = passed(SendCommand(open, kTimeout, 2));
            port().setInactivityCheck(watched);
            return done;
        }
        constexpr int kTimeout = 15;
        constexpr int kAttempts = 30;
        return passed(SendCommand(open, kTimeout, kAttempts));
    }
    return false;
}

// The first error stays: a more precise text, such as the caster's own from parseModemReply, is
// not replaced by a later general one.
void G2Kerrow::setModemError(TextId text)
{
    if (lastError().isEmpty())
        setLastError(CLoadStr(text));
}

// No answer is evaluated: the sentences go out with timeout 0 and the result is true in each case,
// so the callers' && chain depends on the open alone.
bool G2Kerrow::loginTcpClient()
{
    const auto& network = settings().profile.Network;
    if (network.NMEA) {
        G2Data data;
        if (GetData(data) && data.position.solution != Solution::None)
            (void)SendCommand(G2Internet::BuildGGA(data.position), 0);
    }
    const QByteArray uid = G2Internet::BuildUIDSentence(network.Username, network.Password);
    (void)SendCommand(uid, 0);
    Clock::instance().pause(1s);
    (void)SendCommand(uid, 0);
    return true;
}

// A failed setup command ends the sequence before the 15 s wait, while the answers to the PIN and
// to at*e2ipa=0,1 are ignored. In TCP client mode the socket is opened here too, as modemSequence
// does not call connectThroughModem for this family.
bool G2Kerrow::familyOneSequence()
{
    const auto& p = settings().profile;
    const auto& gsm = p.Mobile.GSM;
    if (!wakeModem(1))
        return false;
    if (!gsm.PIN.isEmpty())
        (void)SendLine("at+cpin=" + quoted(gsm.PIN));
    int failed = sendAll({"at*e2est=2", "at*e2ips=2,8,2,1020,1,64"});
    (void)SendLine("at*e2ipa=0,1");
    failed += sendAll({"at+cgdcont=1,\"ipv4\"," + quoted(gsm.APN),
                       "at*enad=1,\"GPRS 1\"," + quoted(gsm.Username) + ',' + quoted(gsm.Password)});
    if (failed != 0)
        return false;
    SetWaitText(CLoadStr(Text::LinkStageWaitingSignal));
    Clock::instance().pause(15s);
    constexpr int kSignalAttempts = 20;
    // The command passes when the parser finds a strength from 1 to 31, so the attempts serve as
    // the wait for the network: a modem that still reports 99, not known, is asked again.
    if (!passed(SendLine("at+csq", kRouteTimeout, kSignalAttempts))) {
        setModemError(Text::KerrowNoSignalFromProvider);
        return false;
    }
    SetWaitText(CLoadStr(Text::KerrowOpeningDataConnection));
    constexpr int kTimeout = 15;
    constexpr int kAttempts = 5;
    if (!passed(SendLine("at*e2ipa=1,1", kTimeout, kAttempts)))
        return false;
    if (p.Mobile.Mode != kModemTcpClient)
        return true;
    return openModemTcp(p.Network.IPAddress, p.Network.Port, OpenContext::Link) && loginTcpClient();
}

bool G2Kerrow::familyTwoCall()
{
    const auto& gsm = settings().profile.Mobile.GSM;
    (void)SendCommand("at+mipclose=1\r", kRouteTimeout);
    Clock::instance().pause(4s);
    (void)SendCommand("at+mipcall=0\r", kRouteTimeout);
    if (!gsm.PIN.isEmpty())
        (void)SendCommand("at+cpin=" + quoted(gsm.PIN) + '\r', kRouteTimeout);
    SetWaitText(CLoadStr(Text::LinkStageWaitingSignal));
    constexpr int kSignalAttempts = 90;
    if (!passed(SendCommand("at+csq\r", kRouteTimeout, kSignalAttempts))) {
        setModemError(Text::KerrowNoSignalFromProvider);
        return false;
    }
    SetWaitText(CLoadStr(Text::KerrowCreatingWirelessLink));
    constexpr int kCallTimeout = 30;
    if (!passed(SendCommand("at+mipcall=1," + quoted(gsm.APN) + ',' + quoted(gsm.Username) + ',' +
                                quoted(gsm.Password) + '\r',
                            kCallTimeout))) {
        setModemError(Text::KerrowNoWirelessLink);
        return false;
    }
    return true;
}

// Polls the SIM up to 30 times and goes on to signal, login and call once it reports READY. A
// missing signal or a failed call then returns at once, without further polls.
bool G2Kerrow::familyFourCall()
{
    const auto& gsm = settings().profile.Mobile.GSM;
    // A reconnection keeps the data call the modem has.
    if (m_reconnecting)
        return true;
    (void)SendCommand("at+mipcall=1,0\r", kRouteTimeout);
    constexpr int kCycles = 30;
    bool pinSent = false;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        if (passed(SendCommand("at+cpin?\r", kRouteTimeout))) {
            const QByteArray sim = simReply();
            if (sim.contains("READY")) {
                SetWaitText(CLoadStr(Text::LinkStageWaitingSignal));
                constexpr int kSignalAttempts = 60;
                if (!passed(SendCommand("at+csq\r", kRouteTimeout, kSignalAttempts))) {
                    setModemError(Text::KerrowNoSignalFromProvider);
                    return false;
                }
                SetWaitText(CLoadStr(Text::KerrowCreatingWirelessLink));
                // at+mpauth takes the password before the user name, the reverse of the order in
                // familyTwoCall's at+mipcall.
                Clock::instance().pause(3s);
                (void)SendCommand(gsm.Username.isEmpty() && gsm.Password.isEmpty()
                                      ? QByteArray("at+mpauth=1,0\r")
                                      : "at+mpauth=1,1," + quoted(gsm.Password) + ',' + quoted(gsm.Username) +
                                            '\r',
                                  kRouteTimeout);
                constexpr int kCallTimeout = 30;
                const bool call =
                    passed(SendCommand("at+cgdcont=1,\"IP\"," + quoted(gsm.APN) + '\r', kCallTimeout)) &&
                    passed(SendCommand("at+mipcall=1,1,1\r", kCallTimeout));
                if (!call)
                    setModemError(Text::KerrowNoWirelessLink);
                return call;
            }
            // pinSent keeps a refused PIN from being sent again in later cycles, since a SIM locks
            // after a few wrong entries. The next polls then look for READY.
            if (sim.contains("SIM PIN") && !pinSent) {
                (void)SendCommand("at+cpin=" + quoted(gsm.PIN) + '\r', kRouteTimeout);
                pinSent = true;
            }
        }
        Clock::instance().pause(1s);
    }
    setModemError(Text::KerrowSimNotReady);
    return false;
}

bool G2Kerrow::connectThroughModem(LinkOperation operation)
{
    const auto& p = settings().profile;
    switch (p.Mobile.Mode) {
    case kModemTcpClient:
        return openModemTcp(p.Network.IPAddress, p.Network.Port, OpenContext::Link) && loginTcpClient();
    case kModemNtripServer: {
        if (!openModemTcp(p.NTRIP.IPAddress, p.NTRIP.Port, OpenContext::Link))
            return false;
        if (!IsSafeCommandText(p.NTRIP.CasterMountpoint.text(), u" ,;*\"")) {
            setModemError(Text::KerrowBadModemText);
            return false;
        }
        SetWaitText(CLoadStr(Text::LinkStageInitializingNtripServer));
        // While this flag is on, parseModemReply reads the answer as a caster's: ICY 200 OK passes
        // and a line starting with ERROR fails. It must go off after the request, or the modem's
        // own OK replies would no longer be recognised.
        m_casterRequest = true;
        const bool accepted = passed(
            SendCommand(G2Internet::BuildServerRequest(p.NTRIP.CasterMountpoint, p.NTRIP.Password), 15));
        m_casterRequest = false;
        return accepted;
    }
    case kModemRelayServer: {
        // The relay service pairs a base and its rovers by the base's id, as a caster does by mount point.
        const auto& modem = settings().modem;
        if (!openModemTcp(modem.serverAddress, modem.serverPort, OpenContext::Link))
            return false;
        if (!G2Internet::IsValidMountpoint(modem.serverBaseId) ||
            !IsSafeCommandText(modem.serverBaseId, u" ,;*\"")) {
            setModemError(Text::KerrowBadModemText);
            return false;
        }
        const RelayLogin& login = settings().relay;
        // Neither password shows in a trace, nor the client login in the request's encoded form.
        for (const QString& secret : {login.clientPassword, login.uploadPassword})
            if (!secret.isEmpty())
                port().addSecret(secret.toUtf8());
        if (!login.clientPassword.isEmpty())
            port().addSecret((login.clientUser + u':' + login.clientPassword).toUtf8().toBase64());
        const QByteArray request = operation == LinkOperation::Base
                                       ? G2Internet::BuildFixedServerRequest(modem.serverBaseId, login)
                                       : G2Internet::BuildFixedClientRequest(modem.serverBaseId, login);
        m_casterRequest = true;
        constexpr int kTimeout = 15;
        constexpr int kAttempts = 30;
        const bool accepted = passed(SendCommand(request, kTimeout, kAttempts));
        m_casterRequest = false;
        return accepted;
    }
    case kModemTcpServer: {
        if (m_modemKind != 4) {
            setModemError(Text::KerrowModemModeUnsupported);
            return false;
        }
        if (!m_reconnecting) {
            (void)SendCommand("at+mipclose=1\r", kRouteTimeout);
            Clock::instance().pause(3s);
        }
        // This open listens on the profile's port instead of calling out. Its all-zero address
        // lets parseModemReply accept a bare OK, whereas an outgoing at+mipopen passes on a
        // +MIPOPEN: 1,1 line.
        constexpr int kTimeout = 150;
        if (!passed(SendCommand(
                "at+mipopen=1,1," + QByteArray::number(p.Network.Port) + ",\"0.0.0.0\",0,0,1,0\r", kTimeout)))
            return false;
        if (!m_reconnecting) {
            // The lock covers the address and port that the parser writes. It ends with this
            // block, since ParseMessage takes the same mutex and setBasePortInput below needs its
            // reply parsed.
            const QMutexLocker lock(&m_fieldsMutex);
            SetWaitResultText(CLoadStr(Text::KerrowServerWaiting).arg(m_modemAddress).arg(m_modemPort));
        }
        publishLinkStatus(Text::KerrowWaitingForConnection);
        // The correction port then also takes the rovers' text.
        setBasePortInput("ASCIIIN");
        return true;
    }
    default: return true;
    }
}

// Gives the ports back whether or not the dialogue worked; after a failure the modem is also
// switched off. m_modemKind is settled here, and stopModem and ConnectMountpoint rely on it later.
bool G2Kerrow::modemSequence(LinkOperation operation)
{
    m_sourceTable.DeleteAllAndRemoveAll();
    const auto& p = settings().profile;
    for (const QString& text : {p.Mobile.GSM.PIN.text(), p.Mobile.GSM.APN.text(),
                                p.Mobile.GSM.Username.text(), p.Mobile.GSM.Password.text()})
        if (!IsSafeCommandText(text)) {
            setModemError(Text::KerrowBadModemText);
            return false;
        }
    (void)SetGpioLines(1);
    (void)SwitchModemPower(true);
    (void)RouteModemPorts(true);
    SetWaitText(CLoadStr(Text::LinkStageModem));
    bool ok = true;
    const int family = modemFamily();
    if (family == 1) {
        m_modemKind = 1;
        ok = familyOneSequence();
    } else if (family == 2) {
        ok = wakeModem(2);
        if (ok) {
            Clock::instance().pause(1s);
            constexpr int kAttempts = 6;
            ok = passed(SendCommand("ati7\r", kRouteTimeout, kAttempts));
        }
        if (ok) {
            switch (m_modemKind.load()) {
            case 2: ok = familyTwoCall(); break;
            case 4: ok = familyFourCall(); break;
            default: ok = false; break;
            }
        }
        ok = ok && connectThroughModem(operation);
    }
    (void)RouteModemPorts(false);
    // This is a receiver command, so it waits until the ports are back; Stream8 then feeds
    // positions to COM2, the modem's side.
    if (ok && p.Mobile.Mode == kModemTcpClient && p.Network.NMEA)
        ok = passed(SendLine("setNMEAOutput, Stream8, COM2, GGA, sec5"));
    if (!ok)
        (void)SwitchModemPower(false);
    (void)SetRoverModes("RTKFloat+RTKFixed", {});
    // A failed reconnection returns true as well; the published link status is what tells it from
    // a success.
    if (!ok && m_reconnecting) {
        publishLinkStatus(Text::KerrowRestartFailed);
        return true;
    }
    return ok;
}

// The position stream stops first, so that it does not write to COM2 during the modem's command
// dialogue. Power goes off even when the modem does not wake.
bool G2Kerrow::stopModem()
{
    SetWaitText(CLoadStr(Text::KerrowClosingMobile));
    (void)SendLine("setNMEAOutput, Stream8, none, none, off");
    (void)RouteModemPorts(true);
    const int kind = m_modemKind;
    const bool woke = wakeModem(kind == 1 ? 1 : 2);
    if (woke) {
        if (kind == 1)
            (void)SendLine("at*e2ipc");
        else
            (void)SendCommand("at+mipclose=1\r", kRouteTimeout);
    }
    (void)RouteModemPorts(false);
    (void)SwitchModemPower(false);
    return woke;
}

// A table already held is kept without touching the modem. Otherwise the parser fills
// m_sourceTable line by line while the request waits for ENDSOURCETABLE.
bool G2Kerrow::modemSourceTable()
{
    const auto& ntrip = settings().profile.NTRIP;
    if (m_sourceTable.GetCount() > 0)
        return true;
    (void)RouteModemPorts(true);
    // 0 means that no link has determined the kind yet. Family 1 follows from the model, but
    // family 2 needs the ati7 query in modemSequence, so it stays 0 and the test below fails.
    if (m_modemKind == 0 && modemFamily() == 1)
        m_modemKind = 1;
    const int kind = m_modemKind;
    bool ok = kind >= 1 && kind <= 4 && wakeModem(kind == 1 ? 1 : 2) &&
              openModemTcp(ntrip.IPAddress, ntrip.Port, OpenContext::SourceTable);
    if (ok) {
        m_sourceTable.DeleteAllAndRemoveAll();
        m_casterRequest = true;
        constexpr int kTimeout = 20;
        ok = passed(SendCommand(G2Internet::BuildSourceTableRequest(), kTimeout));
        m_casterRequest = false;
        // A partial table would satisfy the GetCount test on the next call, so it is dropped and
        // the caster is asked again.
        if (!ok)
            m_sourceTable.DeleteAllAndRemoveAll();
    }
    (void)RouteModemPorts(false);
    return ok;
}

bool G2Kerrow::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    (void)StopOutput();
    const bool ok = modemSourceTable();
    (void)StartOutput();
    return ok;
}

// An invalid mount point is refused before the output stops. Once it has stopped, the steps from
// the route back to StartOutput run even when the connection failed.
bool G2Kerrow::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedConnectMountpoint(mountpoint, format, sendPosition);
    const auto& ntrip = settings().profile.NTRIP;
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        setLastError(CLoadStr(Text::CasterBadMountpoint));
        return false;
    }
    (void)StopOutput();
    (void)RouteModemPorts(true);
    const int kind = m_modemKind;
    bool ok = kind >= 1 && kind <= 4 && wakeModem(kind == 1 ? 1 : 2) &&
              openModemTcp(ntrip.IPAddress, ntrip.Port, OpenContext::Mountpoint);
    if (ok) {
        m_casterRequest = true;
        constexpr int kTimeout = 20;
        ok = passed(
            SendCommand(G2Internet::BuildNTRIPRequest(mountpoint, ntrip.Username, ntrip.Password), kTimeout));
        m_casterRequest = false;
    }
    (void)RouteModemPorts(false);
    // The receiver sends its position every 5 s into the modem's connection only when the caster wants it.
    ok = passed(SendLine(ok && sendPosition ? "setNMEAOutput, Stream8, COM2, GGA, sec5"
                                            : "setNMEAOutput, Stream8, none, none, off")) &&
         ok;
    (void)SetRoverInputFormat(settings().correctionFormat);
    (void)StartOutput();
    return ok;
}

void G2Kerrow::startReconnect()
{
    // The modem reports a lost socket once; a second report while one reconnection runs is the same loss.
    bool idle = false;
    if (!m_reconnectPending.compare_exchange_strong(idle, true) || m_stopping)
        return;
    std::lock_guard lock(m_reconnectMutex);
    // The old thread cleared m_reconnectPending as its last step, so this waits at most for its
    // exit. It must have finished before the reset, because destroying a running QThread aborts
    // the program.
    if (m_reconnectThread)
        m_reconnectThread->wait();
    m_reconnectThread.reset(QThread::create([this] { ReconnectThread(); }));
    m_reconnectThread->start();
}

// m_reconnecting alters the link start: familyFourCall keeps the data call, server mode skips the
// close, and modemSequence reports a failure through the link status.
int G2Kerrow::ReconnectThread()
{
    // The modem's address stays in the driver's copy, which the parser gives back to the record that the
    // restart clears.
    m_reconnecting = true;
    (void)runTaskHere(G2Task::StartLink);
    m_reconnecting = false;
    // Cleared last: were it cleared first, a new reconnection could start and then have its
    // m_reconnecting reset by this thread.
    m_reconnectPending = false;
    return 0;
}

// With m_stopping set first, reports that arrive from then on start no thread. The wait lasts
// until a running link start has returned.
void G2Kerrow::joinReconnect()
{
    m_stopping = true;
    std::lock_guard lock(m_reconnectMutex);
    if (m_reconnectThread)
        m_reconnectThread->wait();
    m_reconnectThread.reset();
}
