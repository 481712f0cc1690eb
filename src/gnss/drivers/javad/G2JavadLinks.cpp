// The correction links, the receiver's radios and modems, the base and NTRIP.
#include "gnss/base/texts.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "gnss/drivers/javad/texts.h"
#include "gnss/nmea/NmeaSentence.h"

#include <cmath>

namespace {

// Correction ports and radios.
constexpr int kUhfPort = 2;       ///< the receiver's own UHF modem is on its second port
constexpr int kUhfRadio = 0x2000; ///< the profile's radio model of a UHF modem
// Models that HasRadioSettings accepts if CanReachExternalRadio agrees, and that linkBody reaches
// through a serial port of the receiver. kUhfRadio is not among them, so linkBody names it
// separately.
constexpr int kPortRadios[] = {2, 8, 0x2000000};
constexpr int kHardwareFlow = 2;
constexpr int kLowestDbm = 15, kHighestDbm = 30;

// programUhf writes the protocol word only for values below this one. For 14 and 15 it leaves the
// "prot" parameter alone and writes just the spacing.
constexpr int kSatelRx = 14;
constexpr std::pair<int, const char*> kUhfProtocols[] = {{1, "simrx"},  {2, "simtx"},  {7, "trmrx"},
                                                         {8, "trmtx"},  {12, "tmorx"}, {13, "tmotx"},
                                                         {14, "stlrx"}, {15, "stltx"}};

// The modems.
constexpr int kModemOffPolls = 25;
// The poll counts are passed to send as its number of attempts with the default timeout, so the
// time they allow depends on that timeout. kTableTimeout is different: it is the timeout in
// seconds of a single attempt.
constexpr int kModemConnectPolls = 75;
constexpr int kClientOffPolls = 15;
constexpr int kClientConnectPolls = 30;
constexpr int kMobileTcp = 4, kMobileNtrip = 8;
constexpr int kTableTimeout = 30;

/// What a base is set to before its position, in this order.
constexpr const char* kBaseSettings[] = {
    "%ack%set,/par/rtcm/base/ver,v2.3",      "%ack%set,/par/rtcm/base/locdtm,off",
    "%ack%set,/par/rtcm/base/sys,{on,on}",   "%ack%set,/par/rtcm/base/svm,0",
    "%ack%set,/par/rtcm/base/health,good",   "%ack%set,/par/rtcm/base/meas/ca,on",
    "%ack%set,/par/rtcm/base/meas/p1,off",   "%ack%set,/par/rtcm/base/meas/p2,off",
    "%ack%set,/par/cmr/base/motion,unknown", "%ack%set,/par/cmr/base/meas/p2,on",
    "%ack%set,/par/cmr/base/pcode,off",      "%ack%set,/par/cmr/base/glo/type,3",
    "%ack%set,/par/ref/avg/mode,off"};

/// What a rover is set to before its corrections' input, in this order.
constexpr const char* kRoverSettings[] = {
    "%ack%set,/par/rtcm/rover/ver,v2.3",   "%ack%set,/par/rtcm/rover/locdtm,off",
    "%ack%set,/par/rtcm/rover/usenm,on",   "%ack%set,/par/rtcm/rover/seqnum,on",
    "%ack%set,/par/rtcm/rover/mmi,off",    "%ack%set,/par/rtcm/rover/full,def",
    "%ack%set,/par/cmr/rover/glo/type,3",  "%ack%set,/par/pos/sp/meas,ca",
    "%ack%set,/par/pos/cd/maxage,10",      "%ack%set,/par/pos/cd/port,any",
    "%ack%set,/par/pos/cd/src/mode,any",   "%ack%set,/par/pos/pd/mode,extrap",
    "%ack%set,/par/pos/pd/port,any",       "%ack%set,/par/pos/pd/aflevel,medium",
    "%ack%set,/par/pos/pd/fixpos,off",     "%ack%set,/par/pos/pd/meas/ca,on",
    "%ack%set,/par/pos/pd/meas/p1,on",     "%ack%set,/par/pos/pd/meas/p2,on",
    "%ack%set,/par/pos/pd/scale,1",        "%ack%set,/par/pos/pd/period,1",
    "%ack%set,/par/pos/pd/ion,on",         "%ack%set,/par/pos/pd/ionr,4000",
    "%ack%set,/par/pos/pd/mem,0.9995",     "%ack%set,/par/pos/pd/si,{off,off}",
    "%ack%set,/par/pos/pd/se,on",          "%ack%set,/par/pos/pd/check,17",
    "%ack%set,/par/pos/pd/minsat,4",       "%ack%set,/par/pos/pd/dyn,1",
    "%ack%set,/par/pos/pd/env,open",       "%ack%set,/par/pos/pd/ionf,4.0",
    "%ack%set,/par/pos/pd/ref/clean,on",   "%ack%set,/par/pos/pd/ref/keep,off",
    "%ack%set,/par/pos/mode/sp,on",        "%ack%set,/par/pos/mode/cd,on",
    "%ack%set,/par/pos/mode/pf,on",        "%ack%set,/par/dev/ser/a/imode,cmd",
    "%ack%set,/par/dev/ser/b/imode,cmd",   "%ack%set,/par/dev/ser/d/imode,none",
    "%ack%set,/par/dev/tcpcl/a/imode,none"};

// Turns a result into 0 or 1 so that callers can add up failures and go on. Anything but Pass
// counts as a failure, whatever its cause.
int countOf(CommandResult result)
{
    return result == CommandResult::Pass ? 0 : 1;
}

/// The failures of several commands, sent in the order listed.
int countOf(std::initializer_list<CommandResult> results)
{
    // All the commands have been sent by the time this counts them. A braced list is evaluated
    // from left to right, so their order is kept, and an early failure does not hold back the
    // later ones.
    return int(std::ranges::count_if(results, [](CommandResult r) { return r != CommandResult::Pass; }));
}

} // namespace

// Correction links and the base

bool G2Javad::HasRadioSettings() const
{
    if (settings().correctionMode != CorrectionLink::Radio)
        return false;
    const int model = settings().profile.Radio.Model;
    // The receiver's own modem needs both the model and the port to match, while another radio
    // must be listed and within reach. A UHF model set to a port other than the second falls in
    // neither group and gives false.
    return onOwnUhfModem() ||
           (std::ranges::find(kPortRadios, model) != std::end(kPortRadios) && CanReachExternalRadio(model));
}

bool G2Javad::onOwnUhfModem() const
{
    return settings().profile.Radio.Model == kUhfRadio && settings().correctionPort == kUhfPort;
}

int G2Javad::dBmOf(int milliwatts)
{
    // The logarithm has no finite value at zero or below, so such a power becomes the lowest
    // setting.
    if (milliwatts <= 0)
        return kLowestDbm;
    // 500 mW gives 10 * log10(0.5) + 30 = 26.99, rounded to 27 dBm; milliwattsOf(27) gives 501 mW,
    // which comes back as 27. The clamp then limits the range: 2000 mW would be 33 dBm and becomes
    // 30, and 20 mW would be 13 and becomes 15.
    const long dBm = std::lround(10.0 * std::log10(milliwatts / 1000.0) + 30.0);
    return int(std::clamp<long>(dBm, kLowestDbm, kHighestDbm));
}

int G2Javad::milliwattsOf(double dBm)
{
    // The inverse of the formula in dBmOf, but without its limits: 15 dBm gives 31.6, rounded to
    // 32 mW, and 30 dBm gives 1000 mW.
    return int(std::lround(1000.0 * std::pow(10.0, (dBm - 30.0) / 10.0)));
}

// Only the value is checked. The command and the text after it go out as they are, which is how
// callers put their own quotes round a value that may not contain any. A refusal returns Fail, so
// countOf counts it like a command the receiver rejected.
CommandResult G2Javad::sendWith(QByteArrayView command, const QString& value, QByteArrayView after)
{
    // Quotes, braces and the separators would end the value; a percent sign would make a tag.
    if (!IsSafeCommandText(value, u",;*\"{}%")) {
        setLastError(CLoadStr(Text::JavadUnsafeText));
        return CommandResult::Fail;
    }
    return send(command.toByteArray() + value.toUtf8() + after.toByteArray());
}

bool G2Javad::StartRoverLink(LinkOperation operation)
{
    // The base start hands the base's position and station id over in the settings.
    if (operation == LinkOperation::Base && settings().reference) {
        // Copied into members because linkBody reads them from there. When the settings carry no
        // reference, a position held from an earlier start stays in use. A negative id becomes 0.
        m_basePosition = *settings().reference;
        m_stationId = std::max(0, settings().referenceId);
    }
    return runLink(operation);
}

bool G2Javad::runLink(LinkOperation operation)
{
    // Checked before anything is sent, so a base without a position leaves the receiver's output
    // running. It also guards the dereference of m_basePosition in linkBody.
    if (operation == LinkOperation::Base && !m_basePosition)
        return false;
    StopOutput();
    // The check is suspended while the output is stopped and the modem polls may run for long. Its
    // earlier state is remembered and put back, so a check that was already off stays off.
    const bool watching = port().inactivityCheck();
    port().setInactivityCheck(false);
    const int failed = linkBody(operation);
    StartOutput();
    // Set whatever linkBody returned, so a link that failed half way also counts as active until
    // StopLink clears it.
    m_linkActive = true;
    port().setInactivityCheck(watching);
    return failed == 0;
}

// Returns the number of failures, 0 for success. The order is serial parameters, then the link
// itself, then the rover or base set-up, and a failure in one stage returns before the next.
// Reading or programming a radio never gets to the last stage, because the operation is neither
// Rover nor Base.
int G2Javad::linkBody(LinkOperation operation)
{
    const G2ReceiverSettings& s = settings();
    if (s.correctionMode == CorrectionLink::None)
        return 0;
    const int number = s.correctionPort;
    // Port 1 is "b", the UHF port 2 is "d" and every other number is "a". The rover's input and
    // the base's output start out on the same port; startGsmModem later moves only the rover's
    // input to the TCP client.
    const QByteArray letter = number == 1 ? "b" : number == kUhfPort ? "d" : "a";
    m_port = "dev/ser/" + letter;
    m_roverPort = m_port;
    int failed = 0;
    // The profile's serial parameters are for the outer ports; the port of the built-in modem is
    // left as it is.
    if (number != kUhfPort) {
        const COMSetting& serial = s.profile.Correction.Port;
        const QByteArray path = "%ack%set,/par/" + m_port;
        failed += countOf(send(path + "/rate," + QByteArray::number(serial.Baud)));
        failed += countOf(send(path + "/bits," + QByteArray::number(serial.DataBits)));
        failed += countOf(send(path + "/stops," + QByteArray::number(serial.StopBits)));
        failed += countOf(send(path + "/parity," +
                               (serial.Parity == kOddParity    ? "odd"
                                : serial.Parity == kEvenParity ? "even"
                                                               : "N")));
        failed += countOf(send(path + "/rtscts," + (serial.Flow == kHardwareFlow ? "on" : "off")));
    }
    switch (s.correctionMode) {
    case CorrectionLink::Radio: {
        if (failed != 0)
            return failed;
        const int model = s.profile.Radio.Model;
        if (onOwnUhfModem()) {
            if (operation == LinkOperation::ReadRadio) {
                SetWaitText(CLoadStr(Text::LinkStageReadingRadio));
                return queryUhf();
            }
            if (operation == LinkOperation::ProgramRadio) {
                SetWaitText(CLoadStr(Text::LinkStageProgrammingRadio));
                return programUhf();
            }
            SetWaitText(CLoadStr(Text::LinkStagePoweringRadio));
            setUhfModem(true);
        } else if (std::ranges::find(kPortRadios, model) != std::end(kPortRadios) || model == kUhfRadio) {
            // The radio sits behind the receiver's port: the controller talks to it through the receiver.
            int echo = setPortEcho(true, letter);
            // The dialogue with the radio needs the whole bridge, so one refused echo command
            // skips it. A rover or base start only makes the bridge and takes it down again, and a
            // failure there ends the link.
            if (echo == 0 &&
                (operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio)) {
                // A UHF modem away from the receiver's own port speaks as a radio of kind 2048.
                constexpr int kUhfModemKind = 2048;
                const int kind = model == kUhfRadio ? kUhfModemKind : model;
                SetWaitText(CLoadStr(operation == LinkOperation::ReadRadio
                                         ? Text::LinkStageReadingRadio
                                         : Text::LinkStageProgrammingRadio));
                const bool done = operation == LinkOperation::ReadRadio ? QueryExternalRadio(kind)
                                                                        : ConfigureExternalRadio(kind);
                if (!done)
                    ++echo;
            }
            // Undone even when the bridge was only partly made: a port or terminal left in echo
            // mode would pass later commands on instead of carrying them out.
            setPortEcho(false, letter);
            if (echo != 0)
                return failed + echo;
        } else if (operation == LinkOperation::ReadRadio || operation == LinkOperation::ProgramRadio) {
            // Only reading and programming need a radio that can be talked to. A rover or base
            // start with an unknown model goes on without any radio set-up.
            setLastError(CLoadStr(Text::JavadRadioNotHere));
            return 1;
        }
        break;
    }
    case CorrectionLink::Modem:
        SetWaitText(CLoadStr(Text::LinkStageModem));
        failed += startGsmModem();
        if (failed != 0)
            return failed;
        break;
    case CorrectionLink::Internet:
        stopCorrectionLinks(); // a server's link holds the port
        m_correctionOutput.Close();
        // A port number of 0 means that no controller port reaches the receiver's correction port.
        // m_correctionOutput then stays closed and WriteCorrections uses the command link.
        if (s.correctionOutput.Port != 0 &&
            m_correctionOutput.Open(s.correctionOutput) != CGPSSerial::OpenResult::Done) {
            setLastError(CLoadStr(Text::JavadCorrectionPortBusy).arg(s.correctionOutput.Port));
            return failed + 1;
        }
        // The port was opened first all the same, so that a busy one is reported here before the
        // link starts.
        if (s.internetMode == InternetLink::NtripServer)
            m_correctionOutput.Close(); // the link reads the base's corrections from it
        // Without a mountpoint there is nothing to connect to yet, so only the table is fetched;
        // ConnectMountpoint makes the connection once a name is chosen.
        if (s.internetMode == InternetLink::NtripClient && s.internet.mountpoint.isEmpty())
            failed += GetSourceTable() ? 0 : 1;
        else
            failed += startInternetLink() ? 0 : 1;
        if (failed != 0)
            return failed;
        break;
    default: break;
    }
    if (failed != 0)
        return failed;
    if (operation == LinkOperation::Rover)
        failed += SetRoverInputFormat(s.correctionFormat) ? 0 : 1;
    else if (operation == LinkOperation::Base)
        failed += startBase(*m_basePosition, m_stationId) ? 0 : 1;
    return failed;
}

// Joins a serial port and the current terminal in both directions: the port's input is echoed to
// the terminal and the terminal's to the port. Failures are counted only when joining; the way
// back sends all its commands and returns 0.
int G2Javad::setPortEcho(bool on, QByteArrayView letter)
{
    const QByteArray port = "/par/dev/ser/" + letter.toByteArray();
    if (!on) {
        // This is the eoff word set when the bridge was made. It goes first, since the terminal
        // must leave echo mode before the commands after it can work, and it has no tag and no
        // waiting time.
        send("QUIT", 0);
        send("%ack%set,/par/cur/term/imode,cmd");
        send("%ack%set," + port + "/echo,/dev/null");
        send("%ack%set," + port + "/imode,cmd");
        return 0;
    }
    int failed = countOf(send("%ack%set," + port + "/echo,/cur/term"));
    failed += countOf(send("%ack%set," + port + "/imode,echo"));
    failed += countOf(send("%ack%set,/par/cur/term/eoff,QUIT"));
    failed += countOf(send("%ack%set,/par/cur/term/echo,/dev/null"));
    failed += countOf(send("%ack%set,/par/cur/term/imode,echo"));
    failed += countOf(send("%ack%set,/par/cur/term/echo,/dev/ser/" + letter.toByteArray()));
    return failed;
}

// The replies to the mode commands are not counted; the polled state decides, and the state waited
// for is part of the request's tag. Switching on returns at once when the modem is ready already,
// otherwise it goes through off first, so the result can be 0, 1 or 2.
int G2Javad::setUhfModem(bool on)
{
    if (!on) {
        send("%ack%set,/par/modem/c/mode,off");
        return countOf(send("%req-off%print,/par/modem/c/state:on", -1, kModemOffPolls));
    }
    if (send("%req-ready%print,/par/modem/c/state:on") == CommandResult::Pass)
        return 0;
    send("%ack%set,/par/modem/c/mode,off");
    int failed = countOf(send("%req-off%print,/par/modem/c/state:on", -1, kModemOffPolls));
    send("%ack%set,/par/modem/c/mode,uhf");
    failed += countOf(send("%req-ready%print,/par/modem/c/state:on", -1, kModemOffPolls));
    return failed;
}

namespace {

/// The protocol family's path of a UHF protocol value; empty for one without scrambling and spacing.
QByteArray protocolFamily(int protocol)
{
    // The receiving and the transmitting protocol of a pair share one path: 7 ("trmrx") and 8
    // ("trmtx") both give "trm". The values must stay in step with kUhfProtocols.
    switch (protocol) {
    case 1:
    case 2: return "sim";
    case 7:
    case 8: return "trm";
    case 12:
    case 13: return "tmo";
    case 14:
    case 15: return "stl";
    default: return {};
    }
}

} // namespace

int G2Javad::queryUhf()
{
    m_radioConfig.Reset();
    // While this is set the parser writes the answers into m_radioConfig, which was emptied just
    // before. It is cleared after the last request so that later lines leave the record alone.
    m_radioQuery = true;
    const QByteArray link = "%req%print,/par/modem/c/uhf/link/";
    int failed = countOf({send(link + "freq:on"), send(link + "pwr:on"), send(link + "prot:on")});
    // The protocol must have been answered by now, because it selects the path of the remaining
    // requests: 12 gives "tmo", so "protst/tmo/scr" and "protst/tmo/space" are asked. A protocol
    // without a family ends the query here.
    const QByteArray family = protocolFamily(m_radioConfig.protocols.GetSelected());
    if (!family.isEmpty()) {
        if (family != "stl")
            failed += countOf(send(link + "protst/" + family + "/scr:on"));
        failed += countOf(send(link + "protst/" + family + "/space:on"));
    }
    m_radioQuery = false;
    return failed;
}

int G2Javad::programUhf()
{
    // Every setting counts: a modem that refused one is not programmed as the user asked.
    const G2DataRadioConfig& r = m_radioConfig;
    setUhfModem(false);
    const QByteArray link = "%ack%set,/par/modem/c/uhf/link/";
    // Format 'f' with no decimals writes the frequency as a plain whole number, never with an
    // exponent. The power is held in mW and converted to the dBm the modem takes.
    int failed = countOf({send(link + "freq," + QByteArray::number(r.frequency, 'f', 0)),
                          send(link + "pwr," + QByteArray::number(dBmOf(r.powers.GetSelected())))});
    const int protocol = r.protocols.GetSelected();
    for (const auto& [value, word] : kUhfProtocols)
        if (value == protocol && value < kSatelRx)
            failed += countOf(send(link + "prot," + word));
    const QByteArray family = protocolFamily(protocol);
    if (family.isEmpty())
        return failed;
    if (family != "stl")
        failed += countOf(send(link + "protst/" + family + "/scr," + QByteArray::number(r.scrambling.value)));
    failed +=
        countOf(send(link + "protst/" + family + "/space," + QByteArray::number(r.bandwidths.GetSelected())));
    return failed;
}

int G2Javad::startGsmModem()
{
    const G2ReceiverSettings& s = settings();
    // Over the modem the rover's corrections come in through the receiver's TCP client, so
    // SetRoverInputFormat must set the input mode of that port and not of the serial one.
    m_roverPort = "dev/tcpcl/a";
    if (!s.modem.password.isEmpty())
        port().addSecret(s.modem.password.toUtf8());
    const QString& pin = s.profile.Mobile.GSM.PIN;
    if (!pin.isEmpty())
        port().addSecret(pin.toUtf8());
    send("%ack%set,/par/net/tcpcl/mode,off");
    send("%ack%set,/par/modem/c/type,gsm");
    // A value that cannot be sent safely stops the set-up: the modem would dial with the wrong login.
    int failed = countOf(sendWith("%ack%set,/par/net/ppp/gprs/user,", s.modem.user));
    failed += countOf(sendWith("%ack%set,/par/net/ppp/gprs/passwd,", s.modem.password));
    failed += countOf(sendWith("%ack%set,/par/net/ppp/gprs/pdp/apn,", s.modem.apn));
    if (!pin.isEmpty())
        failed += countOf(sendWith("%ack%set,/par/modem/c/pin,\"", pin, "\""));
    if (failed != 0)
        return failed;
    // A modem that is already connected is not restarted. Otherwise it must report off before the
    // new mode is set, and the connection gets three times as many polls as switching off.
    if (send("%req-connect%print,/par/modem/c/state:on") != CommandResult::Pass) {
        send("%ack%set,/par/modem/c/mode,off");
        send("%req-off%print,/par/modem/c/state:on", -1, kModemOffPolls);
        failed += countOf(send("%ack%set,/par/modem/c/mode,gprs"));
        failed += countOf(send("%req-connect%print,/par/modem/c/state:on", -1, kModemConnectPolls));
    }
    send("%req%print,/par/modem/c/err:on");
    if (failed != 0) {
        setLastError(CLoadStr(Text::JavadModemFailed));
        return failed;
    }
    const structProfileG2& profile = s.profile;
    send("%ack%set,/par/net/tcpcl/mode,off");
    // The client has to be off before its server settings are changed below. In a mode that is
    // neither TCP nor NTRIP it simply stays off.
    failed += countOf(send("%req-off%print,/par/net/tcpcl/state:on", -1, kClientOffPolls));
    if (s.modem.mode == kMobileTcp) {
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/rcv/addr,", profile.Network.IPAddress));
        send("%ack%set,/par/net/tcpcl/rcv/port," + QByteArray::number(profile.Network.Port));
        send("%ack%set,/par/net/tcpcl/rcv/login,\"\"");
        send("%ack%set,/par/net/tcpcl/rcv/passwd,\"\"");
        send("%ack%set,/par/net/tcpcl/rcv/raw,on");
        SetWaitText(CLoadStr(Text::JavadStageConnecting));
        send("%ack%set,/par/net/tcpcl/mode,rcv");
        failed += countOf(send("%req-connected%print,/par/net/tcpcl/state:on", -1, kClientConnectPolls));
    } else if (s.modem.mode == kMobileNtrip) {
        if (!profile.NTRIP.Password.isEmpty())
            port().addSecret(profile.NTRIP.Password.bytes());
        // For NTRIP only the server and the login are stored, with an empty mountpoint, and the
        // client is not started here. ConnectMountpoint sets the mountpoint and switches it on.
        send("%ack%set,/par/net/tcpcl/ntrip/name,\"\"");
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/ntrip/addr,", profile.NTRIP.IPAddress));
        send("%ack%set,/par/net/tcpcl/ntrip/port," + QByteArray::number(profile.NTRIP.Port));
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/ntrip/user,\"", profile.NTRIP.Username, "\""));
        failed += countOf(sendWith("%ack%set,/par/net/tcpcl/ntrip/passwd,\"", profile.NTRIP.Password, "\""));
        send("%ack%set,/par/net/tcpcl/ntrip/mountpt,\"\"");
    }
    send("%req%print,/par/net/tcpcl/error:on");
    return failed;
}

bool G2Javad::WriteCorrections(QByteArrayView bytes)
{
    if (m_correctionOutput.IsOpen())
        return m_correctionOutput.Write(bytes.toByteArray());
    return G2Base::WriteCorrections(bytes);
}

bool G2Javad::StopLink()
{
    // The links end before the port closes: with the port closed, WriteCorrections would send
    // their corrections over the command link.
    stopCorrectionLinks();
    m_correctionOutput.Close();
    // Only a link on the receiver's own UHF modem has switched it on; polling a modem that is not there
    // would hold the disconnection for minutes.
    if (HasRadioSettings())
        setUhfModem(false);
    m_linkActive = false;
    return true;
}

bool G2Javad::SetRoverInputFormat(int format)
{
    // Base mode is left in every case, and a format of -1 asks for no more than that. Except for
    // format 0 the return value tells only whether this command passed; the rover settings and the
    // input mode are not counted.
    const bool off = send("%ack%set,/par/base/mode/,off") == CommandResult::Pass;
    if (format == -1 || m_roverPort.isEmpty())
        return off;
    for (const char* setting : kRoverSettings)
        send(setting);
    // This must follow kRoverSettings, whose last entries set the input modes of the serial ports
    // and the TCP client to "cmd" or "none" and would undo it.
    const QByteArray input = "%ack%set,/par/" + m_roverPort + "/imode,";
    switch (format) {
    case 0: return countOf(send("%ack%set,/par/rover/mode/,off")) == 0 && off;
    case CorrectionFormat::Rtcm2: send(input + "rtcm"); break;
    case CorrectionFormat::Rtcm3: send(input + "rtcm3"); break;
    case CorrectionFormat::Cmr:
    case CorrectionFormat::CmrPlus: send(input + "cmr"); break;
    default: break;
    }
    return off;
}

bool G2Javad::startBase(const G2DataPosGeod& position, int stationId)
{
    // The receiver leaves both modes before its reference data change. Of all the commands here
    // only these two and the one that starts the output decide the result.
    int failed = countOf({send("%ack%set,/par/rover/mode/,off"), send("%ack%set,/par/base/mode/,off")});
    send("%ack%dm," + m_port);
    for (const char* setting : kBaseSettings)
        send(setting);
    const QByteArray id = QByteArray::number(stationId);
    // The id goes to both the RTCM and the CMR settings, whichever format is sent, and also fills
    // all three texts of the CMR description.
    send("%ack%set,/par/rtcm/base/stid," + id);
    send("%ack%set,/par/cmr/base/desc,{\"" + id + "\",\"" + id + "\",\"" + id + "\"}");
    send("%ack%set,/par/cmr/base/stid," + id);
    // Every reference position is the antenna's phase centre.
    const QByteArray where = "{W84," + degreesText(position.latitude, 'N', 'S') + ',' +
                             degreesText(position.longitude, 'E', 'W') + ',' +
                             QByteArray::number(position.height + antennaHeight(), 'f', 3)
                                 .prepend(position.height + antennaHeight() >= 0 ? "+" : "") +
                             '}';
    for (const char* path :
         {"/par/ref/pos/gps/geo", "/par/ref/pos/glo/geo", "/par/ref/arp/gps/geo", "/par/ref/arp/glo/geo"})
        send("%ack%set," + QByteArray(path) + ',' + where);
    // The output goes to m_port, the serial port linkBody chose, and "dm" above has stopped the
    // messages it carried before.
    const QByteArray output = "%ack%em,/" + m_port;
    switch (settings().correctionFormat) {
    case CorrectionFormat::Rtcm2: {
        const char* messages = settings().rtcmSet == 1   ? "{/18:1,/19:1,/22:15,/3:15}"
                               : settings().rtcmSet == 2 ? "{/1:1,/31:1,/3:15}"
                               : settings().rtcmSet == 4 ? "{/18:1,/19:1,/22:15,/3:15,/1:1,/31:1}"
                                                         : nullptr;
        // A message set it has no output for is a base that sends nothing.
        failed += messages ? countOf(send(output + ",/msg/rtcm" + messages)) : 1;
        break;
    }
    case CorrectionFormat::Rtcm3:
        failed += countOf(send(output + ",/msg/rtcm3{/1004:1,/1012:1,/1006:10,/1008:10}"));
        break;
    case CorrectionFormat::Cmr: failed += countOf(send(output + ",/msg/cmr{/10:1,/0:1,/1:10}")); break;
    case CorrectionFormat::CmrPlus: failed += countOf(send(output + ",/msg/cmr{/10:1,/0:1,/9:1}")); break;
    default:
        // A base that sends no corrections has not started.
        ++failed;
        break;
    }
    return failed == 0;
}

bool G2Javad::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    m_basePosition = position;
    // toInt gives 0 for text that is not a number, so "12" becomes 12 while "A7" and "-3" both
    // become 0. Position and id stay held even when the link then fails.
    m_stationId = std::max(0, stationId.toInt());
    if (!runLink(LinkOperation::Base))
        return false;
    m_baseStarted = true;
    return true;
}

bool G2Javad::GetSourceTable()
{
    if (settings().correctionMode != CorrectionLink::Modem)
        return SharedGetSourceTable();
    // The receiver's modem fetches the table; its lines come in through the parser.
    StopOutput();
    bool listed = false;
    // The modem has to be connected already; it is not dialled from here. If it is not, no table
    // is asked for and the result is false, but the output is started again either way.
    if (send("%req-connect%print,/par/modem/c/state:on") == CommandResult::Pass) {
        listed = send("%req%print,/par/net/tcpcl/ntrip/table:on", kTableTimeout) == CommandResult::Pass;
        send("%req%print,/par/net/tcpcl/error:on");
    }
    StartOutput();
    return listed;
}

bool G2Javad::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    const G2ReceiverSettings& s = settings();
    if (s.correctionMode == CorrectionLink::Internet) {
        if (!connectInternetMountpoint(mountpoint, sendPosition))
            return false;
        SetRoverInputFormat(format);
        return true;
    }
    // The other links have no mountpoints, so there is nothing to do and that counts as success.
    if (s.correctionMode != CorrectionLink::Modem)
        return true;
    // Checked before the output and the client are stopped, so a refused name leaves a running
    // connection as it was.
    if (!IsSafeCommandText(mountpoint, u",;*\"{}%")) {
        setLastError(CLoadStr(Text::JavadUnsafeText));
        return false;
    }
    StopOutput();
    send("%ack%set,/par/net/tcpcl/mode,off");
    int failed = countOf(send("%req-off%print,/par/net/tcpcl/state:on", -1, kClientOffPolls));
    // An empty name only disconnects: the client has been switched off above, and the result tells
    // whether it reported so.
    if (!mountpoint.isEmpty()) {
        send(sendPosition ? "%ack%set,/par/net/tcpcl/ntrip/nmea,10"
                          : "%ack%set,/par/net/tcpcl/ntrip/nmea,-1");
        send("%ack%set,/par/net/tcpcl/ntrip/mountpt," + mountpoint.toUtf8());
        send("%ack%set,/par/net/tcpcl/mode,ntrip");
        failed += countOf(send("%req-connected%print,/par/net/tcpcl/state:on", -1, kClientConnectPolls));
        if (failed == 0)
            SetRoverInputFormat(s.correctionFormat);
    }
    send("%req%print,/par/net/tcpcl/error:on");
    StartOutput();
    return failed == 0;
}
