/*
 * Drives a receiver with "$J" text commands and turns the lines it sends back into published data.
 * Commands go out through SendCommandLine; a received line enters at ParseMessage, which tries it
 * first as a reply to the pending command and otherwise as streamed data. Both paths fill the
 * shared m_working record, which UpdateData publishes, with true at GST alone. Queries and link
 * starts keep one order: stop the output, talk to the receiver, start the output again.
 * Application numbers must have been reported before a switch, so StartRoverLink asks for them
 * first.
 */
#include "gnss/drivers/hemisphere/G2Hemisphere.h"

#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/hemisphere/texts.h"
#include "gnss/nmea/NmeaSentence.h"
#include "platform/base/Clock.h"

namespace {

// Entries stand in the order of the GGA quality digit, from 0: 3 and 4 both count as fixed RTK, 5
// as float and 9 as SBAS, while 6 to 8 give no solution.
constexpr QualityTable kQualities{
    Solution::None,     Solution::Autonomous, Solution::Dgps, Solution::RtkFixed, Solution::RtkFixed,
    Solution::RtkFloat, Solution::None,       Solution::None, Solution::None,     Solution::Sbas,
};

/// The receiver's acknowledgement of a command that has no reply of its own.
constexpr QByteArrayView kAcknowledged = "$>";
constexpr QByteArrayView kRebooting = "$> Rebooting to Application";
/// Commands that "$>" acknowledges: these exactly, and those beginning with the prefixes below.
constexpr QByteArrayView kAcknowledgedCommands[] = {"$JOFF\r\n", "$JNP,7\r\n"};
// The closing comma keeps bare queries out: a pending "$JFREQ\r\n" does not begin with "$JFREQ,",
// so a lone prompt does not end it.
constexpr QByteArrayView kAcknowledgedPrefixes[] = {"$JMASK,", "$JASC,", "$JDIFF,", "$JFREQ,"};

constexpr QByteArrayView kOutputCommands[] = {
    "$JASC,D1,1",    "$JASC,GPZDA,1", "$JASC,GPGSA,1", "$JASC,GPGSV,1",
    "$JASC,GPVTG,1", "$JASC,GPGST,1", "$JASC,GPGGA,1",
};

// A GGA or GST with another number of fields is dropped by parseSentence, so these counts decide
// whether positions get through.
constexpr int kGgaFields = 14;
constexpr int kGstFields = 8;
constexpr long kNoLock = 500;
constexpr long kExcellentBelow = 21;
constexpr double kMegahertz = 1e6;
constexpr double kKilohertz = 1e-3;

// The pending command still has its line end, which is why the exact forms are spelt with "\r\n".
bool acknowledgedByPrompt(QByteArrayView pending)
{
    return std::ranges::any_of(kAcknowledgedCommands, [&](QByteArrayView c) { return pending == c; }) ||
           std::ranges::any_of(kAcknowledgedPrefixes,
                               [&](QByteArrayView p) { return pending.startsWith(p); });
}

// A field that the line lacks comes back as an empty string, so callers can store the result
// without a check.
QString fieldText(QByteArrayView line, int n)
{
    return QString::fromLatin1(G2Base::GetField(line, n).value_or(QByteArray()));
}

} // namespace

G2Hemisphere::G2Hemisphere(const G2ReceiverSettings& settings) : G2Base(settings), m_nmea(kQualities) {}

// Framing is set before the first command, because the reply to "$JOFF" is matched as a text line.
// A Pass here shows that the receiver answers, and leaves it silent for Configure.
bool G2Hemisphere::Open()
{
    port().SetMessageMode(FramingMode::PrintableLine);
    return SendCommandLine("$JOFF", kDefaultTimeoutSeconds) == CommandResult::Pass;
}

// Returns true whatever the receiver answers: a refused mask or "$JNP,7" does not stop the
// connection.
bool G2Hemisphere::Configure()
{
    port().setPostWritePause({});
    port().setInactivityInterval(kInactivityLimit);
    port().setInactivityCheck(true);
    SetAntenna();
    SetElevationMask();
    (void)SendCommandLine("$JNP,7");
    return true;
}

bool G2Hemisphere::SetElevationMask()
{
    (void)SetElevationMaskValue(int(settings().elevationMask));
    return true;
}

bool G2Hemisphere::SetElevationMaskValue(int degrees)
{
    // The cast catches negative values with the same comparison: -1 becomes a huge unsigned number
    // and is refused, 60 passes and 61 does not.
    if (unsigned(degrees) > kMaxElevationMask)
        return false;
    if (SendCommandLine("$JMASK," + QByteArray::number(degrees)) != CommandResult::Pass)
        return false;
    // Recorded after the Pass, so that the known mask is one the receiver has acknowledged.
    knowElevationMask(degrees);
    return true;
}

bool G2Hemisphere::StartOutput()
{
    // Clears streams left from before. StopOutput also resets m_outputOn, so the flag has to be
    // set after this call.
    StopOutput();
    m_outputOn = true;
    for (const QByteArrayView command : kOutputCommands)
        (void)SendCommandLine(command);
    return true;
}

bool G2Hemisphere::StopOutput()
{
    m_outputOn = false;
    (void)SendCommandLine("$JOFF");
    return true;
}

bool G2Hemisphere::QueryReceiverInfo()
{
    // The streams are silenced so that the replies do not have to compete with them. Output runs
    // afterwards even if it was off before.
    StopOutput();
    const int failures = SendLines(*this, {"$JI", "$JT"});
    StartOutput();
    return failures == 0;
}

bool G2Hemisphere::QueryBaseInfo()
{
    // With the output off nothing is asked, so this call cannot switch streaming on by itself.
    if (!m_outputOn)
        return true;
    StopOutput();
    // The receiver has no reply to the frequency query that could end its wait early.
    (void)SendLines(*this, {"$JI", "$JFREQ", "$JOMS"});
    StartOutput();
    return true;
}

// A negative number means the receiver has not reported that application, and nothing is sent.
// With application 1 running and 2 wanted, "$JAPP,2" goes out, the reboot line gives the Pass, and
// the source follows after kApplicationSwitch. If 2 already runs, "$JAPP" is skipped but the pause
// is still made.
CommandResult G2Hemisphere::switchApplication(int number, QByteArrayView source)
{
    if (number < 0)
        return CommandResult::Fail;
    if (number != m_currentApplication &&
        SendCommandLine("$JAPP," + QByteArray::number(number)) != CommandResult::Pass)
        return CommandResult::Fail;
    Clock::instance().pause(kApplicationSwitch);
    return SendCommandLine(source);
}

bool G2Hemisphere::StartRoverLink(LinkOperation operation)
{
    StopOutput();
    m_linkActive = false;
    // The reply refreshes the application numbers.
    (void)SendCommandLine("$JAPP");
    bool started = false;
    switch (settings().correctionMode) {
    case CorrectionLink::Sbas:
        started = switchApplication(m_sbasApplication, "$JDIFF,WAAS") == CommandResult::Pass;
        break;
    case CorrectionLink::LBand: {
        // As an int the result is compared with 0, which relies on Pass being 0. An operation that
        // neither reads nor programs the radio counts as started once the switch has passed.
        const int result = int(switchApplication(m_lbandApplication, "$JDIFF,LBAND"));
        // The beam's frequency is read and programmed through the L-band record.
        if (result == 0 && operation == LinkOperation::ReadRadio)
            started = GetLBandConfig();
        else if (result == 0 && operation == LinkOperation::ProgramRadio)
            started = SetLBandConfig();
        else
            started = result == 0;
        break;
    }
    default: break;
    }
    StartOutput();
    m_linkActive = true;
    return started;
}

bool G2Hemisphere::GetLBandConfig()
{
    SetWaitText(CLoadStr(Text::LBandReadingFrequency));
    if (SendCommandLine("$JFREQ") != CommandResult::Pass)
        return false;
    // The reply to "$JFREQ" reached m_working through parseBeam, which published it; the frequency
    // is taken from that published data.
    G2Data data;
    if (!GetData(data))
        return false;
    // The frequency in use is the user's from now on; the receiver reports no rate, which is 1200.
    constexpr int kRate = 1200;
    G2DataLBandConfig& config = lbandConfig();
    // A beam value of 1.0 marks the user's own frequency: SetLBandConfig takes only values above
    // 1.0 as a listed beam, so what is read here is programmed back from userFrequency and
    // userRate.
    config.currentBeam = 1.0;
    config.userFrequency = data.lband.trackedFrequency;
    config.userRate = kRate;
    return true;
}

bool G2Hemisphere::SetLBandConfig()
{
    SetWaitText(CLoadStr(Text::LBandSettingFrequency));
    const G2DataLBandConfig& config = lbandConfig();
    const bool listed = config.currentBeam > 1.0;
    const double frequency = listed ? config.currentBeam : config.userFrequency;
    const int rate = listed ? config.currentRate : config.userRate;
    constexpr double kKilohertz = 1e3;
    // Frequencies are held in hertz and sent in whole kilohertz: 1557845000 at rate 1200 goes out
    // as "$JFREQ,1557845,1200".
    return SendCommandLine("$JFREQ," + QByteArray::number(frequency / kKilohertz, 'f', 0) + ',' +
                           QByteArray::number(rate)) == CommandResult::Pass;
}

bool G2Hemisphere::StopLink()
{
    (void)SendCommandLine("$JDIFF,NONE");
    m_linkActive = false;
    return true;
}

int G2Hemisphere::GetCapabilities()
{
    constexpr int kRoverValues = LinkCapability::Age | LinkCapability::Status | LinkCapability::StationId;
    return settings().rover ? kRoverValues : 0;
}

// True ends the pending command, with Pass the one result set here. Streamed data returns false
// and leaves the result untouched, so a sentence arriving during a wait does not end it.
bool G2Hemisphere::ParseMessage(const QByteArray& message, CommandResult& result)
{
    const QByteArrayView line = QByteArrayView(message).trimmed();
    if (parseReply(line)) {
        result = CommandResult::Pass;
        return true;
    }
    parseSentence(line);
    return false;
}

bool G2Hemisphere::parseReply(QByteArrayView line)
{
    const QByteArray pending = pendingCommand();
    bool recognised = false;
    // The bare prompt does not say which command it answers, so it counts only while a command
    // that it can acknowledge is pending.
    if (line == kAcknowledged && acknowledgedByPrompt(pending)) {
        UpdateData(false);
        recognised = true;
    }
    if (line.startsWith(kRebooting) && pending.startsWith("$JAPP,")) {
        UpdateData(false);
        recognised = true;
    }
    if (line.startsWith("$>JAPP,")) {
        parseApplications(line);
        recognised = true;
    }
    if (line.startsWith("$>JI,")) {
        parseIdentity(line);
        recognised = true;
    }
    if (line.startsWith("$>JT,")) {
        m_hardware.information[5] = fieldText(line, 2);
        recognised = true;
    }
    if (line.contains("$>JLBEAM,Sent")) {
        parseBeam(line);
        recognised = true;
    }
    if (line.startsWith("$>JOMS,")) {
        parseSubscription(line);
        recognised = true;
    }
    return recognised;
}

// The reply lists two names and then their two numbers, the running application first.
// "$>JAPP,WAAS,LBAND,1,2" makes 1 the current and SBAS application and 2 the L-band one. If any of
// the four is missing, the earlier numbers stay.
void G2Hemisphere::parseApplications(QByteArrayView line)
{
    const auto first = GetField(line, 2);
    const auto second = GetField(line, 3);
    const auto firstNumber = GetFieldLong(line, 4);
    const auto secondNumber = GetFieldLong(line, 5);
    if (first && second && firstNumber && secondNumber) {
        m_currentApplication = int(*firstNumber);
        for (const auto& [name, number] :
             {std::pair(*first, *firstNumber), std::pair(*second, *secondNumber)}) {
            if (name == "LBAND")
                m_lbandApplication = int(number);
            else if (name == "WAAS")
                m_sbasApplication = int(number);
        }
    }
    UpdateData(false);
}

void G2Hemisphere::parseIdentity(QByteArrayView line)
{
    // Reply fields in the order of their information slots: field 8, for example, goes to slot 3.
    // Slot 5 is filled by the "$>JT" reply.
    constexpr int kFields[] = {2, 4, 5, 8, 9};
    for (size_t i = 0; i < std::size(kFields); ++i)
        m_hardware.information[i] = fieldText(line, kFields[i]);
    m_working.lband.receiverSerial = fieldText(line, 2);
    UpdateData(false);
}

void G2Hemisphere::parseBeam(QByteArrayView line)
{
    // The values are parted by spaces. With commas instead, "$>JLBEAM,Sent 1557.8450 Used
    // 1557.8450 Baud 1200" has its frequencies in fields 3 and 5 and its rate in field 7; one that
    // cannot be read keeps its former value.
    QByteArray fields = line.toByteArray();
    fields.replace(' ', ',');
    G2DataLBandInfo& lband = m_working.lband;
    if (const auto frequency = GetFieldDouble(fields, 3))
        lband.beamFrequency = *frequency * kMegahertz;
    if (const auto second = GetFieldDouble(fields, 5))
        lband.trackedFrequency = *second * kMegahertz;
    if (const auto rate = GetFieldLong(fields, 7))
        lband.bitRate = int(*rate);
    UpdateData(false);
}

void G2Hemisphere::parseSubscription(QByteArrayView line)
{
    G2DataLBandInfo& lband = m_working.lband;
    if (auto expiry = GetField(line, 7)) {
        // The date is cut up with the same field reader as a sentence: "M/D/Y" becomes ",M,D,Y",
        // whose empty first field puts month, day and year at 2, 3 and 4.
        expiry->replace('/', ',');
        const QByteArray date = "," + *expiry;
        const auto month = GetFieldLong(date, 2);
        const auto day = GetFieldLong(date, 3);
        const auto year = GetFieldLong(date, 4);
        if (month && day && year)
            lband.expiry = QDateTime(QDate(int(*year), int(*month), int(*day)), QTime(0, 0), Qt::UTC);
        if (settings().correctionMode == CorrectionLink::LBand)
            lband.serviceName = CLoadStr(Text::LBandServiceOmniStar);
    }
    lband.serviceKind = fieldText(line, 2);
    UpdateData(false);
}

void G2Hemisphere::parseDiagnostic(QByteArrayView line)
{
    // A diagnostic that carries a checksum must carry the right one.
    if (line.contains('*') && !VerifyChecksum(line))
        return;
    const auto level = GetFieldLong(line, 6);
    G2DataLBandInfo& lband = m_working.lband;
    // No readable level is an error and 500 is no lock; of the rest, 20 is still excellent and 21
    // is poor.
    lband.serviceStatus = CLoadStr(!level                     ? Text::LBandStatusError
                                   : *level == kNoLock        ? Text::LBandStatusNoLock
                                   : *level < kExcellentBelow ? Text::LBandStatusExcellent
                                                              : Text::LBandStatusPoor);
    lband.signal = GetFieldDouble(line, 7).value_or(0.0);
    UpdateData(false);
}

// The diagnostic is taken out first, having a checksum rule and fields of its own. GSA is matched
// for any talker and only stored, to go out with a later update; GSV publishes when the collector
// returns true.
void G2Hemisphere::parseSentence(QByteArrayView line)
{
    if (line.startsWith("$RD1,")) {
        parseDiagnostic(line);
        return;
    }
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return;
    const QByteArray address = sentence->talker() + sentence->type();
    if (address == "GPGGA" && sentence->fieldCount() == kGgaFields) {
        m_nmea.gga(*sentence, m_working, antennaHeight());
        UpdateData(false);
    } else if (address == "GPGST" && sentence->fieldCount() == kGstFields) {
        m_nmea.gst(*sentence, m_working);
        UpdateData(true);
    } else if (address == "GPVTG") {
        m_nmea.vtg(*sentence, m_working);
        UpdateData(false);
    } else if (address == "GPRMC") {
        m_nmea.rmc(*sentence, m_working);
        UpdateData(false);
    } else if (address == "GPZDA") {
        m_nmea.zda(*sentence);
        UpdateData(false);
    } else if (sentence->type() == "GSA") {
        m_satellites.gsa(*sentence, m_working);
    } else if (sentence->type() == "GSV" && m_satellites.gsv(*sentence, m_working)) {
        UpdateData(false, true);
    }
}
