/*
 * Drives a receiver that mixes "$J" text commands with binary position blocks. ParseMessage sends
 * "$BIN" blocks to parseBinary, which fills the position and publishes the epoch; text goes to
 * parseText, which matches replies against the pending command and passes the remainder to the
 * storage, relay, diagnostic and sentence parsers. A reply ends the wait of SendCommandLine, while
 * streamed data returns false and updates m_working alone. Model numbers decide which commands
 * Configure and StartOutput send. Values read from elsewhere, such as the reply port and the beam
 * list, are guarded by m_fieldsMutex.
 */
#include "gnss/drivers/hemisphere2/G2Hemisphere2.h"

#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/drivers/hemisphere2/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"

#include <numbers>

namespace {

// These models get the satellite service included in Configure and lose the controller's port for
// corrections; StartOutput gives them their own set of messages.
constexpr quint32 kAtlasModels[] = {0x00040008, 0x80800002};
// The one model here whose satellite systems are switched one by one and read back from the
// receiver.
constexpr quint32 kLBandModel = 0x80400040;
// The receiver's ports as the model row numbers them: port A is port index 0, port B index 1.
constexpr quint32 kPortABit = 2;
// A port's bit lies one place above its index: index 1 gives 1 << 2, which is 4.
constexpr quint32 kPortBBit = 4;
// Seconds for one attempt. Open makes up to two, so a silent receiver holds it for about twice
// this.
constexpr int kOpenTimeout = 2;
// Seconds. The bare prompt is not accepted for the GPGSV and GLGSV commands, so their waits are
// kept short.
constexpr int kGsvTimeout = 1;

// Binary message 1.
constexpr QByteArrayView kBinary = "$BIN";
constexpr quint16 kPositionBlock = 1;
// The header before the data is the four characters "$BIN", the block number at 4 and the data
// length at 6, two bytes each.
constexpr qsizetype kDataAt = 8;
// The data may fill the 52 bytes from 8 up to here; parseBinary refuses a length that would run
// into the checksum.
constexpr qsizetype kChecksumAt = 60;
// The mode number is the low seven bits: 0x86 masked with this is 6, a fixed RTK solution.
constexpr quint16 kModeBits = 0x7F;

// Pairs the solution kind stored in the position with the text shown as the service status, so
// that both come from the same mode number.
struct NavigationMode {
    int solution;
    TextId text;
};
// Also the answer for mode numbers that the table does not list, so that an unknown mode is not
// taken for a position solution.
constexpr NavigationMode kNoSolution{Solution::None, Text::BinNoSolution};
constexpr std::pair<int, NavigationMode> kModes[] = {
    {2, kNoSolution},
    {4, {Solution::Dgps, Text::BinDgps}},
    {5, {Solution::RtkFloat, Text::BinRtkFloat}},
    {6, {Solution::RtkFixed, Text::BinRtkFixed}},
    {7, {Solution::RtkFloat, Text::BinSureFixFloat}},
    {8, {Solution::RtkFixed, Text::BinSureFixFixed}},
    {9, {Solution::RtkFixed, Text::BinSureFixed}},
    {10, {Solution::LBandPrecise, Text::BinArtkFixed}},
    {11, {Solution::LBandDifferential, Text::BinArtkFloat}},
    {12, {Solution::LBandPrecise, Text::BinArtkAtlasConverged}},
    {13, {Solution::LBandDifferential, Text::BinArtkAtlasUnconverged}},
    {14, {Solution::LBandPrecise, Text::BinAtlasConverged}},
    {15, {Solution::LBandDifferential, Text::BinAtlasUnconverged}},
};

// Looks the number up row by row; 6 gives the fixed RTK row, while 3, which has no row, gives
// kNoSolution.
NavigationMode modeOf(int mode)
{
    for (const auto& [number, row] : kModes)
        if (number == mode)
            return row;
    return kNoSolution;
}

/// Commands that the bare prompt "$>" acknowledges, by their name.
constexpr QByteArrayView kPromptedNames[] = {"$JNP", "$JMASK", "$JDIFF", "$JFREQ", "$JMODE",      "$JAGE",
                                             "$JHP", "$JBIN",  "$JBOOT", "$JOFF",  "$JDISNAVMODE"};
// The closing commas separate settings from queries: "$JPRN,EXCLUDE,GPS,NONE" is ended by the
// prompt, but the query "$JPRN,EXCLUDE" has to wait for its own "$>JPRN" line.
constexpr QByteArrayView kPromptedPrefixes[] = {"$JDIFFX,INCLUDE,", "$JDIFFX,EXCLUDE,", "$JPRN,EXCLUDE,"};

/// A remaining time in seconds as the receiver's status shows it: "0", or days, hours, minutes and seconds.
QString remainingTime(long seconds)
{
    if (seconds == 0)
        return u"0"_s;
    // 93784 seconds are one day, two hours, three minutes and four seconds, so the text is "1D 2h
    // 3m 4s". The remainders keep hours below 24, and minutes and seconds below 60.
    constexpr long kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
    return u"%1D %2h %3m %4s"_s.arg(seconds / kDay)
        .arg(seconds / kHour % 24)
        .arg(seconds / kMinute % 60)
        .arg(seconds % 60);
}

// Field 1 is the command's or sentence's own name. A missing field comes back empty, so two
// missing fields compare equal; callers that compare a reply with its command check for that.
QByteArray fieldOf(QByteArrayView line, int n)
{
    return G2Base::GetField(line, n).value_or(QByteArray());
}

bool acknowledgedByPrompt(QByteArrayView pending)
{
    // Relayed commands that direct these outputs to PORTM are answered by the bare prompt too.
    // They are tested first because their first field is "$JRELAY", which is not among the names
    // below.
    if ((pending.startsWith("$JRELAY,PORTC,$JASC,GPGGA,") || pending.startsWith("$JRELAY,PORTC,$JBIN,")) &&
        pending.contains(",PORTM"))
        return true;
    const QByteArray name = fieldOf(pending, 1);
    // The prompt ends any "$JASC" command but those for GPGSV and GLGSV, whose waits are left to
    // run.
    if (name == "$JASC")
        return fieldOf(pending, 2) != "GPGSV" && fieldOf(pending, 2) != "GLGSV";
    return std::ranges::any_of(kPromptedNames, [&](QByteArrayView n) { return name == n; }) ||
           std::ranges::any_of(kPromptedPrefixes, [&](QByteArrayView p) { return pending.startsWith(p); });
}

} // namespace

G2Hemisphere2::G2Hemisphere2(const G2ReceiverSettings& settings) : G2Base(settings)
{
    // The L-band board switches each system on its own; the others switch only GLONASS ("$JMODE,GPSONLY"),
    // so that only GLONASS is offered to be chosen there.
    m_supportedConstellations = settings.model == kLBandModel
                                    ? Constellation::Gps | Constellation::Glonass | Constellation::Galileo |
                                          Constellation::BeiDou | Constellation::Sbas
                                    : Constellation::Glonass;
    // Files are listed by name and size; the receiver gives no date.
    m_fileList.columns = G2DataFileList::Name | G2DataFileList::Size;
}

bool G2Hemisphere2::isModel(std::initializer_list<quint32> models) const
{
    return std::ranges::find(models, settings().model) != models.end();
}

// Returns a copy made under the mutex that parseText holds when it stores the port, so the caller
// can use it without the lock.
QByteArray G2Hemisphere2::replyPort() const
{
    const std::lock_guard lock(m_fieldsMutex);
    return m_replyPort;
}

bool G2Hemisphere2::Open()
{
    // The check for silence is off while connecting and is turned on at the end of Configure.
    port().setInactivityCheck(false);
    port().setPostWritePause({});
    port().setInactivityInterval(std::chrono::seconds(kDefaultTimeoutSeconds));
    // Both framings are needed on one port: replies and sentences are text lines, while positions
    // come as "$BIN" blocks.
    port().SetMessageMode(FramingMode::TextAndBinBlocks);
    port().SetTerminators("\r\n");
    // The second attempt is made only if the first did not pass, so one lost command or reply does
    // not fail the connection.
    return SendCommandLine("$JOFF", kOpenTimeout) == CommandResult::Pass ||
           SendCommandLine("$JOFF", kOpenTimeout) == CommandResult::Pass;
}

// The port is asked for first because the branch for the Atlas models needs the answer. The
// commands' results are ignored and true is returned, so a refused setting does not end the
// connection.
bool G2Hemisphere2::Configure()
{
    (void)SendCommandLine("$JSHOW,THISPORT");
    SetElevationMask();
    if (settings().model == kCardModel) {
        (void)SendCommandLine("$JRELAY,PORTC,$POWERSTATE,GSM,OFF");
        (void)SetRadioPower(false);
        (void)SendLines(*this, {"$JRELAY,PORTC,$GSM,MOUNTSELECT,MANUAL", "$JRELAY,PORTC,$JAUTOUPGRADE,OFF"});
    }
    (void)SendLines(*this, {"$JNP,7", "$JRTK,12,1", "$JAGE,300"});
    // As a reference the receiver sends no RTCM 2 corrections.
    if (!settings().rover)
        withdrawCorrectionFormats(CorrectionFormat::Rtcm2);
    if (settings().model == kLBandModel) {
        // Whether the receiver includes its satellite service, for the L-band settings.
        (void)GetLBandConfig();
        (void)SendLines(*this, {"$JFREQ,AUTO", "$JDIFF,LBAND,SAVE", "$JDISNAVMODE,PHOENIX"});
    } else {
        (void)SetConstellations(Constellation::Glonass);
        if (isModel({kAtlasModels[0], kAtlasModels[1]})) {
            (void)SendCommandLine("$JDIFFX,INCLUDE,ATLAS");
            // The port the controller talks on takes no corrections.
            const QByteArray port = replyPort();
            // A port name other than these two, or none reported, withdraws nothing.
            if (port == "PORTA")
                withdrawCorrectionPorts(kPortABit);
            else if (port == "PORTB")
                withdrawCorrectionPorts(kPortBBit);
        }
    }
    port().setInactivityCheck(true);
    return true;
}

bool G2Hemisphere2::SetBaudRate(int baud)
{
    (void)SendCommandLine("$JBAUD," + QByteArray::number(baud), 1);
    return true;
}

bool G2Hemisphere2::SetElevationMask()
{
    (void)SetElevationMaskValue(int(settings().elevationMask));
    return true;
}

bool G2Hemisphere2::SetElevationMaskValue(int degrees)
{
    if (unsigned(degrees) > kMaxElevationMask)
        return true;
    if (SendCommandLine("$JMASK," + QByteArray::number(degrees)) != CommandResult::Pass)
        return false;
    // Runs after the Pass, so that a refused mask is not recorded as the receiver's.
    knowElevationMask(degrees);
    return true;
}

// Chooses the messages by model. The position comes from "$JBIN,1,1", GST adds its deviations and
// GGA the station number. Refused commands are ignored, and true is returned in any case.
bool G2Hemisphere2::StartOutput()
{
    // Used for the card model alone; the other two branches ask for the RTK status whatever the
    // correction mode.
    const bool rtkStatus = settings().correctionMode != CorrectionLink::None;
    if (settings().model == kCardModel) {
        if (settings().correctionMode == CorrectionLink::LBand)
            (void)SendCommandLine("$JASC,D1,1");
        if (rtkStatus)
            (void)SendCommandLine("$JASC,PSAT,RTKSTAT,1");
        (void)SendLines(*this, {"$JBIN,1,1", "$JASC,GPGST,1", "$JASC,GPGGA,1", "$JASC,GNGSA,1"});
    } else if (isModel({kAtlasModels[0], kAtlasModels[1], 0x80080020})) {
        (void)SendLines(
            *this, {"$JASC,PSAT,RTKSTAT,1", "$JBIN,1,1", "$JASC,GPGGA,1", "$JASC,GPGST,1", "$JASC,GNGSA,1"});
        (void)SendLines(*this, {"$JASC,GPGSV,1", "$JASC,GLGSV,1"}, kGsvTimeout);
        // Returns before the periodic query is set up, so these models are not asked for the base
        // position at intervals.
        return true;
    } else {
        (void)SendLines(*this, {"$JASC,PSAT,RTKSTAT,1", "$JBIN,1,1", "$JASC,D1,1", "$JASC,GPGGA,1",
                                "$JASC,GPGST,1", "$JASC,GNGSA,1"});
        (void)SendLines(*this, {"$JASC,GPGSV,1", "$JASC,GLGSV,1", "$JASC,GAGSV,1", "$JASC,GBGSV,1"},
                        kGsvTimeout);
    }
    // The periodic text carries its own line end, unlike text given to SendCommandLine. Its
    // answer, "$>JRTK,17,...", brings the base position into the correction data through
    // parseText.
    SetPeriodicCommands({"$JRTK,17\r\n"});
    StartPeriodicCommands(kRtkStatusPeriod);
    return true;
}

bool G2Hemisphere2::StopOutput()
{
    // Stopped before "$JOFF", so that no periodic query follows the command that silences the
    // receiver.
    StopPeriodicCommands();
    (void)SendCommandLine("$JOFF");
    return true;
}

bool G2Hemisphere2::QueryReceiverInfo()
{
    // The replies fill the hardware slots in parseText: "$JI" gives 0 to 4, "$JT" gives 5, and
    // "$JK,SHOW" gives 6 and 7.
    return SendLines(*this, {"$JI", "$JT", "$JK,SHOW"}) == 0;
}

bool G2Hemisphere2::SetConstellations(int constellations)
{
    bool ok = true;
    if (settings().model == kLBandModel) {
        // The command names what is excluded, so the sense is reversed: a chosen system gets
        // ",NONE" and an unwanted one ",ALL". The command stands to the left of "&& ok", so the
        // remaining systems are still sent after one has failed.
        for (const auto& [bit, name] :
             {std::pair{Constellation::Gps, "GPS"}, std::pair{Constellation::Glonass, "GLO"},
              std::pair{Constellation::Galileo, "GAL"}, std::pair{Constellation::BeiDou, "BDS"}})
            ok = SendCommandLine("$JPRN,EXCLUDE," + QByteArray(name) +
                                 ((constellations & bit) ? ",NONE" : ",ALL")) == CommandResult::Pass &&
                 ok;
        ok = SendCommandLine((constellations & Constellation::Sbas)
                                 ? "$JDIFFX,INCLUDE,SBAS"
                                 : "$JDIFFX,EXCLUDE,SBAS") == CommandResult::Pass &&
             ok;
    } else {
        ok = SendCommandLine((constellations & Constellation::Glonass)
                                 ? "$JMODE,GPSONLY,NO"
                                 : "$JMODE,GPSONLY,YES") == CommandResult::Pass;
    }
    m_constellations = constellations;
    return ok;
}

// Models other than the L-band one are not asked and give back the last set chosen. The L-band
// model is asked twice, once for the four systems and once for SBAS.
std::optional<int> G2Hemisphere2::GetConstellations()
{
    if (settings().model != kLBandModel)
        return m_constellations;
    // parseText adds bits to this value reply by reply, so it has to start from zero, or systems
    // switched off since would still appear.
    m_reportedConstellations = 0;
    if (SendCommandLine("$JPRN,EXCLUDE") != CommandResult::Pass ||
        SendCommandLine("$JDIFFX,INCLUDE") != CommandResult::Pass)
        return std::nullopt;
    m_constellations = m_reportedConstellations;
    return m_constellations;
}

bool G2Hemisphere2::SetSeedPosition(const G2DataPosGeod& position, bool)
{
    // The seed is sent at antenna level: a height of 100 with an antenna height of 1.8 goes out as
    // 101.800. Nine decimals keep the coordinates' full detail.
    return SendCommandLine("$JHP,SEED," + QByteArray::number(position.latitude, 'f', 9) + ',' +
                           QByteArray::number(position.longitude, 'f', 9) + ',' +
                           QByteArray::number(position.height + antennaHeight(), 'f', 3)) ==
           CommandResult::Pass;
}

bool G2Hemisphere2::SetStaticInit(bool staticStart)
{
    return SendCommandLine(staticStart ? "$JHP,STATIC,YES" : "$JHP,STATIC,NO") == CommandResult::Pass;
}

bool G2Hemisphere2::ResetRTKEngine()
{
    // The two commands end differently: "$JHP" is acknowledged by the bare prompt,
    // "$JRTK,12,FLUSH" by a "$>JRTK" line that repeats the 12.
    return SendCommandLine(settings().correctionMode == CorrectionLink::LBand
                               ? "$JHP,RESET,ENGINE"
                               : "$JRTK,12,FLUSH") == CommandResult::Pass;
}

bool G2Hemisphere2::QueryBaseInfo()
{
    // Without the L-band link there is nothing to ask, and that counts as success.
    if (settings().correctionMode != CorrectionLink::LBand)
        return true;
    return SendLines(*this, {"$JLBEAM", "$JI", "$JOMS"}) == 0;
}

bool G2Hemisphere2::RequestSatellites()
{
    // The other models already stream GSV from StartOutput. The card model does not, so its output
    // is stopped, both GSV messages run for one wait, and the normal output is then restored.
    if (settings().model != kCardModel)
        return true;
    (void)StopOutput();
    (void)SendCommandLine("$JASC,GPGSV,1", 0);
    // No reply acknowledges it: the wait lets the burst's sentences in.
    const bool ok = SendCommandLine("$JASC,GLGSV,1") == CommandResult::Pass;
    (void)SendCommandLine("$JASC,GPGSV,0", 0);
    (void)SendCommandLine("$JASC,GLGSV,0", 0);
    (void)StartOutput();
    return ok;
}

int G2Hemisphere2::GetCapabilities()
{
    // The two values differ by one bit: 119 is 55 plus 64.
    constexpr int kFullRover = 119;
    constexpr int kRover = 55;
    if (!settings().rover)
        return 0;
    return isModel({kCardModel, 0x80220001}) ? kFullRover : kRover;
}

bool G2Hemisphere2::SetRoverInputFormat(int)
{
    const bool base = SendCommandLine("$JMODE,BASE,NO") == CommandResult::Pass;
    // Counts failures by adding the results as ints, which relies on Pass being 0. The count
    // matters for the two models named in the return; for the others, leaving base mode alone
    // decides.
    int failed = int(SendCommandLine("$JRTK,5,0"));
    if (settings().correctionMode != CorrectionLink::None)
        failed += int(SendCommandLine("$JDIFF,RTK"));
    return isModel({kCardModel, 0x80220001}) ? base && failed == 0 : base;
}

bool G2Hemisphere2::ParseMessage(const QByteArray& message, CommandResult& result)
{
    // A binary block is never the reply to a command, so it returns false and a pending command
    // goes on waiting.
    if (message.startsWith(kBinary)) {
        parseBinary(message);
        return false;
    }
    QByteArrayView text = QByteArrayView(message).trimmed();
    // A reply that the receiver relays from the devices behind its third port.
    constexpr qsizetype kRelayPrefix = 14;
    // "$JRELAY,PORTC," has 14 characters, and what follows is the device's own line, which is then
    // parsed like a direct one. A line with nothing behind the prefix becomes empty.
    if (text.startsWith("$JRELAY,PORT"))
        text = text.size() > kRelayPrefix ? text.sliced(kRelayPrefix) : QByteArrayView();
    return parseText(text, result);
}

// Checks block number, length and checksum before m_working is touched, so a damaged block changes
// nothing. The offsets are counted from the "$" of the message.
void G2Hemisphere2::parseBinary(QByteArrayView message)
{
    const WireReader r(message);
    const auto block = r.u16(4);
    const auto length = r.u16(6);
    if (block != kPositionBlock || !length)
        return;
    const auto data = r.bytes(kDataAt, *length);
    const auto checksum = r.u16(kChecksumAt);
    // A length of 52 ends exactly at the checksum and is accepted; 53 would overlap it and is
    // refused.
    if (!data || !checksum || kDataAt + *length > kChecksumAt)
        return;
    quint16 sum = 0;
    // The sum is of unsigned bytes and wraps at 65536. Without the cast to quint8, bytes from 0x80
    // up could count as negative where char is signed.
    for (const char byte : *data)
        sum = quint16(sum + quint8(byte));
    if (sum != *checksum)
        return;
    const auto shortAge = r.u8(8);
    const auto used = r.u8(9);
    const auto week = r.u16(10);
    const auto seconds = r.f64(12);
    const auto latitude = r.f64(20);
    const auto longitude = r.f64(28);
    const auto height = r.f32(36);
    const auto north = r.f32(40);
    const auto east = r.f32(44);
    const auto mode = r.u16(56);
    const auto longAge = r.u16(58);
    if (!shortAge || !used || !week || !seconds || !latitude || !longitude || !height || !north || !east ||
        !mode || !longAge)
        return;
    G2DataCorrection& c = m_working.correction;
    // The two-byte age is preferred; the one-byte age, which cannot exceed 255, serves when the
    // other is zero.
    const int age = *longAge != 0 ? *longAge : *shortAge;
    // An age that has not grown means that a new correction came in. Ages of 1, 2, 3, 1 count
    // twice: at the first, with no earlier age known, and at the last, where it fell from 3 to 1.
    if (age != 0 && (!m_lastAge || age <= std::llround(*m_lastAge)))
        ++c.receivedCount;
    // Zero is stored as no age. m_lastAge is then empty too, so the next age above zero counts as
    // a new correction.
    c.age = age != 0 ? std::optional<double>(age) : std::nullopt;
    m_lastAge = c.age;
    G2DataPosition& p = m_working.position;
    p.SetTime(GpsWeekToDateTime(*week, std::round(*seconds)), TimeBase::Gps, settings().leapSeconds);
    p.satellites = *used;
    p.geodetic.latitude = *latitude;
    p.geodetic.longitude = *longitude;
    reduceAntennaHeight(p, double(*height), antennaHeight());
    p.speed = std::hypot(double(*north), double(*east));
    // atan2 measures from east, counter-clockwise, and a course runs from north, clockwise. Moving
    // east gives 90 - 0 = 90, moving north 90 - 90 = 0 and moving south 90 + 90 = 180.
    p.course = 90.0 - std::atan2(double(*north), double(*east)) * 180.0 / std::numbers::pi;
    const NavigationMode navigation = modeOf(*mode & kModeBits);
    p.solution = navigation.solution;
    m_working.lband.serviceStatus = CLoadStr(navigation.text);
    // The one update with true in this driver: the binary block completes the epoch, and the
    // values from GGA and GST go out with whichever block follows them.
    UpdateData(true);
}

// Returns true when the line ends the pending command, with the outcome in result; false leaves
// the command waiting. The order matters: the special "$>JRTK,17" answer is tried before the
// general "$>JRTK" one, and ordinary sentences come last.
bool G2Hemisphere2::parseText(QByteArrayView text, CommandResult& result)
{
    QByteArray pending = pendingCommand();
    // The line end is removed because several tests below compare the whole command, such as
    // "$JAPP" or "$JLBEAM".
    pending.replace('\r', QByteArray()).replace('\n', QByteArray());
    const QByteArray pendingName = fieldOf(pending, 1);
    const QByteArray name = fieldOf(text, 1);
    const auto pass = [&](bool publish = false) {
        if (publish)
            UpdateData(false);
        result = CommandResult::Pass;
        return true;
    };
    // A prompt that arrives while no command of the prompted kind is pending is ignored rather
    // than taken as an answer.
    if (text == "$>")
        return acknowledgedByPrompt(pending) && pass(true);
    if (text.startsWith("$>Unknown Command:")) {
        result = CommandResult::Fail;
        return true;
    }
    if (name == "$>JBAUD" && pendingName == "$JBAUD")
        return pass();
    // The receiver's case varies between firmware versions.
    if (text.toByteArray().toUpper().startsWith("$> REBOOTING TO APPLICATION") && pendingName == "$JAPP")
        return pass();
    if ((name == "$>JAPP" && pending == "$JAPP") ||
        (text.startsWith("$> Save Complete") && pendingName == "$JSAVE"))
        return pass();
    if (name == "$>JSHOW" && pendingName == "$JSHOW") {
        // replyPort() reads the name under the same lock.
        const std::lock_guard lock(m_fieldsMutex);
        m_replyPort = fieldOf(text, 3);
        return pass();
    }
    if (name == "$>JI" && pendingName == "$JI") {
        constexpr int kFields[] = {2, 4, 5, 8, 9};
        for (size_t i = 0; i < std::size(kFields); ++i)
            m_hardware.information[i] = QString::fromLatin1(fieldOf(text, kFields[i]));
        m_working.lband.receiverSerial = QString::fromLatin1(fieldOf(text, 2));
        return pass(true);
    }
    if (name == "$>JT" && pendingName == "$JT") {
        m_hardware.information[5] = QString::fromLatin1(fieldOf(text, 2));
        return pass();
    }
    if (name == "$>JK") {
        m_hardware.information[7] = QString::fromLatin1(fieldOf(text, 5));
        // The text behind the six characters ",OPT=," is kept to the end of the line, commas
        // included. Without that marker slot 6 keeps its former text.
        if (const qsizetype at = text.indexOf(",OPT=,"); at >= 0)
            m_hardware.information[6] = QString::fromLatin1(text.sliced(at + 6));
        return pass();
    }
    // Six fields mark an answer that holds a position: name, 17, latitude, longitude, height and
    // whose base it is. A shorter answer, such as a failure, goes on to the general "$>JRTK" case.
    if (name == "$>JRTK" && fieldOf(text, 2) == "17" && CountFields(text) == 6) {
        const auto latitude = GetFieldDouble(text, 3);
        const auto longitude = GetFieldDouble(text, 4);
        const auto height = GetFieldDouble(text, 5);
        const auto where = GetField(text, 6);
        if (!latitude || !longitude || !height || !where)
            return false;
        // The base of the corrections received, or the receiver's own as a base.
        const G2DataPosGeod base{.latitude = *latitude, .longitude = *longitude, .height = *height};
        // Latitude, longitude and height are set one by one, so other members of the reference
        // keep their values.
        if (*where == "REMOTE") {
            G2DataPosGeod& reference = m_working.correction.reference;
            reference.latitude = base.latitude;
            reference.longitude = base.longitude;
            reference.height = base.height;
        } else if (*where == "LOCAL") {
            const std::lock_guard lock(m_fieldsMutex);
            m_localBase = base;
        }
        return pass();
    }
    // "GPS,NONE" says that no GPS satellite is excluded, so the system is in use and its bit is
    // set. Bits are added to those already gathered; GetConstellations clears them beforehand.
    if (name == "$>JPRN" && pending.startsWith("$JPRN,EXCLUDE")) {
        int bits = m_reportedConstellations;
        for (const auto& [system, bit] :
             {std::pair{"GPS,NONE", Constellation::Gps}, std::pair{"GLO,NONE", Constellation::Glonass},
              std::pair{"GAL,NONE", Constellation::Galileo}, std::pair{"BDS,NONE", Constellation::BeiDou}})
            if (text.contains(system))
                bits |= bit;
        m_reportedConstellations = bits;
        return pass();
    }
    // One reply serves two settings: SBAS adds its bit to the constellations, and ATLAS sets the
    // L-band service switch to 1, or 0 when it is not listed.
    if (name == "$>JDIFFX" && pending.startsWith("$JDIFFX,INCLUDE")) {
        if (text.contains(",SBAS"))
            m_reportedConstellations = m_reportedConstellations | Constellation::Sbas;
        m_lbandConfig.serviceSwitch = text.contains(",ATLAS") ? 1 : 0;
        return pass();
    }
    // The second field ties the reply to its command: "$>JRTK,12" answers "$JRTK,12,1" but not a
    // pending "$JRTK,17".
    if (name == "$>JRTK" && pendingName == "$JRTK" && fieldOf(text, 2) == fieldOf(pending, 2)) {
        // When the base query fails, the old reference is cleared, so that a position that no
        // longer holds is not shown.
        if (fieldOf(text, 3) == "FAILED") {
            if (fieldOf(text, 2) == "17")
                m_working.correction.reference = {};
            result = CommandResult::Fail;
            return true;
        }
        return pass();
    }
    if (name == "$PSAT" && text.contains("RTKSTAT")) {
        parseRtkStatus(text);
        return false;
    }
    if (name == "$>JLBEAM") {
        // The "Sent" line ends the command. Lines with single beams return false and need no
        // pending command, so they are still gathered after that.
        if (fieldOf(text, 2).toUpper().startsWith("SENT")) {
            parseBeam(text, pending, true);
            return pass(true);
        }
        if (CountFields(text) == 6)
            parseBeam(text, pending, false);
        return false;
    }
    if (name == "$>JOMS" && pendingName == "$JOMS") {
        constexpr int kSubscriptionFields = 11;
        // A reply with another number of fields still ends the query, but leaves the subscription
        // data as it was.
        if (CountFields(text) == kSubscriptionFields)
            parseSubscription(text);
        return pass(true);
    }
    if (text.startsWith("$>JHP MISSING L2") && pending.startsWith("$JHP,")) {
        result = CommandResult::Fail;
        return true;
    }
    // The storage and relay parsers return no value for a line that is not theirs, and the search
    // then goes on; a value is the pending command's result.
    if (const auto stored = parseStorage(text, pending)) {
        result = *stored;
        return true;
    }
    if (const auto relayed = parseRelayed(text, pending)) {
        result = *relayed;
        return true;
    }
    if (name == "$RD1") {
        parseDiagnostic(text);
        return false;
    }
    parseSentence(text);
    return false;
}

void G2Hemisphere2::parseDiagnostic(QByteArrayView text)
{
    // A diagnostic that carries a checksum must carry the right one.
    if (text.contains('*') && !VerifyChecksum(text))
        return;
    constexpr double kMHz = 1e6;
    constexpr long kNoLock = 500;
    G2DataLBandInfo& lband = m_working.lband;
    // The frequency the receiver tracks; the beam asked for ("Auto" or a frequency) is its beam reply's.
    if (const auto frequency = GetFieldDouble(text, 4))
        lband.trackedFrequency = *frequency * kMHz;
    // The level is kept as a number in text. A missing level reads as 500, the same as no lock,
    // and a missing signal becomes zero.
    lband.lockStatus = QString::number(GetFieldLong(text, 6).value_or(kNoLock));
    lband.signal = double(GetFieldLong(text, 7).value_or(0));
    UpdateData(false);
}

// Handles the two kinds of "$>JLBEAM" line: the summary of the beam in use, and one entry of the
// beam list.
void G2Hemisphere2::parseBeam(QByteArrayView text, const QByteArray& pending, bool sent)
{
    constexpr double kMHz = 1e6;
    QByteArray line = text.toByteArray();
    G2DataLBandInfo& lband = m_working.lband;
    if (sent) {
        // "$>JLBEAM,Sent 1557.8450 Used 1557.8450 Baud 1200": the beam asked for, the one used, the rate.
        line.replace(' ', ',');
        // With commas for spaces, the rate is field 7 and the mode field 10. "AUTO" there sets the
        // asked frequency to 0.0, which stands for automatic choice.
        const QByteArray mode = fieldOf(line, 10);
        const auto asked = GetFieldDouble(line, 3);
        if (mode != "AUTO" && asked)
            lband.beamFrequency = *asked * kMHz;
        else if (mode == "AUTO")
            lband.beamFrequency = 0.0;
        if (const auto used = GetFieldDouble(line, 5))
            lband.trackedFrequency = *used * kMHz;
        if (const auto rate = GetFieldLong(line, 7))
            lband.bitRate = int(*rate);
        // Only the plain query starts a new list; a "Sent" line that answers another command keeps
        // the beams gathered before.
        if (pending == "$JLBEAM") {
            const std::lock_guard lock(m_fieldsMutex);
            m_beams.clear();
        }
        return;
    }
    // A beam line: "$>JLBEAM,1551.4890,(OMNI),...,1200,-101".
    line.replace('(', ' ').replace(')', ' ');
    const auto frequency = GetFieldDouble(line, 2);
    const auto rate = GetFieldLong(line, 5);
    const auto longitude = GetFieldLong(line, 6);
    constexpr int kMaxBeams = 12;
    constexpr long kHalfCircle = 180;
    // A line without a readable frequency, rate or longitude, or with a longitude outside -180 to
    // 180, adds no beam.
    if (!frequency || !rate || !longitude || *longitude < -kHalfCircle || *longitude > kHalfCircle)
        return;
    // The frequency is rounded to whole hertz, 1551.4890 giving 1551489000, so that a trace of
    // floating-point error does not stay in it. The longitude serves as both name and id.
    const G2DataLBandConfig::Beam beam{.name = QString::number(*longitude),
                                       .frequency = std::floor(*frequency * kMHz + 0.5),
                                       .rate = int(*rate),
                                       .id = QString::number(*longitude)};
    const std::lock_guard lock(m_fieldsMutex);
    // The list stops at twelve beams, and a beam repeated with the same frequency and longitude is
    // added once.
    if (int(m_beams.size()) >= kMaxBeams || std::ranges::any_of(m_beams, [&](const auto& b) {
            return b.frequency == beam.frequency && b.id == beam.id;
        }))
        return;
    m_beams.push_back(beam);
}

void G2Hemisphere2::parseRtkStatus(QByteArrayView text)
{
    // A proprietary sentence: its address is shorter than a talker and type, but its sum is checked alike.
    const qsizetype star = text.lastIndexOf('*');
    // Needs two characters behind the star, and a star beyond the first character, so that the
    // slices stay within the text. The computed sum is padded to two digits, 0x0A becoming "0A",
    // and both sides are compared in upper case.
    if (star < 1 || text.size() < star + 3 ||
        text.sliced(star + 1, 2).toByteArray().toUpper() !=
            QByteArray::number(nmeaChecksum(text.sliced(1, star - 1)), 16).rightJustified(2, '0').toUpper())
        return;
    G2DataCorrection& correction = m_working.correction;
    correction.linkStatus = QString::fromLatin1(fieldOf(text, 4));
    // The bracketed lists "(,a,b,)" become quoted fields, so that each is one field.
    QByteArray line = text.toByteArray();
    // Two lists side by side, "(,a,b,)(,c,)", become "a,b" and "c" in quotes with a comma between
    // them; the last replacement supplies that comma.
    line.replace("(,", "\"").replace(",)", "\"").replace("\"\"", "\",\"");
    QByteArray second = fieldOf(line, 8) + " / " + fieldOf(line, 9);
    correction.stationHealth = QString::fromLatin1(second.replace('"', QByteArray()));
    UpdateData(false);
}

void G2Hemisphere2::parseSubscription(QByteArrayView text)
{
    // Dates month/day/year; the two remaining times in seconds.
    const auto dateOf = [&](int n) -> std::optional<QDateTime> {
        QByteArray field = fieldOf(text, n);
        field.replace('/', ',');
        // The leading comma makes an empty first field, so month, day and year are read from
        // fields 2, 3 and 4. If one is not a number, no date is returned and the caller keeps its
        // former one.
        const QByteArray date = "," + field;
        const auto month = GetFieldLong(date, 2);
        const auto day = GetFieldLong(date, 3);
        const auto year = GetFieldLong(date, 4);
        if (!month || !day || !year)
            return std::nullopt;
        return QDateTime(QDate(int(*year), int(*month), int(*day)), QTime(0, 0), Qt::UTC);
    };
    // Both date fields must be present before anything is changed, so a reply without them leaves
    // the whole earlier subscription in place.
    if (!GetField(text, 6) || !GetField(text, 7))
        return;
    G2DataLBandInfo& lband = m_working.lband;
    if (const auto start = dateOf(6))
        lband.subscriptionStart = *start;
    if (const auto expiry = dateOf(7))
        lband.expiry = *expiry;
    lband.serviceName = QString::fromLatin1(fieldOf(text, 2));
    lband.serviceKind = QString::fromLatin1(fieldOf(text, 4));
    lband.serviceDetail = lband.serviceKind == u"VBS"_s ? QString::fromLatin1(fieldOf(text, 3)) : u"n/a"_s;
    lband.serviceMode = QString::fromLatin1(fieldOf(text, 11));
    // The remaining times begin at field 8, so index 0 reads field 8 and index 1 field 9. An
    // unreadable one counts as zero and shows "0".
    for (size_t n = 0; n < lband.remainingTimes.size(); ++n)
        lband.remainingTimes[n] = remainingTime(GetFieldLong(text, int(n) + 8).value_or(0));
}

// Handles file listings and the replies of the receiver's storage. No value means that the line
// belongs to neither and the caller goes on to the next parser.
std::optional<CommandResult> G2Hemisphere2::parseStorage(QByteArrayView text, const QByteArray& pending)
{
    const QByteArray name = fieldOf(text, 1);
    const auto fileEntry = [&](const QByteArray& file, std::optional<qint64> size) {
        constexpr qsizetype kMaxFiles = 4096;
        const std::lock_guard lock(m_fieldsMutex);
        // Beyond 4096 files further entries are dropped, yet the line still passes, so a long
        // listing ends normally and memory stays bounded.
        if (qsizetype(m_fileList.files.size()) < kMaxFiles)
            m_fileList.files.push_back({.name = QString::fromLatin1(file),
                                        .size = size,
                                        .time = QDateTime(QDate(1900, 1, 1), QTime(1, 1, 1))});
        return CommandResult::Pass;
    };
    // File lines count only while a listing is under way. This form brings a name without a size;
    // the "$>JSD" form below, with exactly four fields, brings both.
    if (name == "$>JFLASH" && m_listing)
        return fileEntry(fieldOf(text, 2), std::nullopt);
    if (name == "$>JSD" && m_listing && CountFields(text) == 4) {
        const auto size = GetFieldLong(text, 4);
        return fileEntry(fieldOf(text, 3), size ? std::optional<qint64>(*size) : std::nullopt);
    }
    if (name != "$>JSD" || !pending.startsWith("$JRELAY,PORTC,$JSD,"))
        return std::nullopt;
    // Compared as a whole, since the reply itself does not say which storage command it answers. A
    // reply without the state field passes and leaves the known state alone.
    if (pending == "$JRELAY,PORTC,$JSD,QUERYCONNECT") {
        if (const auto state = GetField(text, 2))
            m_storageConnected = *state == "CONNECTED";
        return CommandResult::Pass;
    }
    if (pending == "$JRELAY,PORTC,$JSD,FREESPACE") {
        constexpr qint64 kKilo = 1024;
        const std::lock_guard lock(m_fieldsMutex);
        // Bytes become whole kilobytes, 1048576 giving 1024, with any remainder dropped. A
        // negative or unreadable count keeps the former value.
        if (const auto bytes = GetFieldLong(text, 3); bytes && *bytes >= 0)
            m_fileList.freeKb = qint64(*bytes) / kKilo;
        return CommandResult::Pass;
    }
    // Without a closing comma this is the query for the name; the same words followed by a comma
    // set the name and are handled in the loop below.
    if (pending == "$JRELAY,PORTC,$JSD,FILE,NAME") {
        const std::lock_guard lock(m_fieldsMutex);
        m_recordedFile = fieldOf(text, 4);
        return CommandResult::Pass;
    }
    for (const char* command : {"$JRELAY,PORTC,$JSD,FILE,NAME,", "$JRELAY,PORTC,$JSD,FILE,OPEN",
                                "$JRELAY,PORTC,$JSD,FILE,CLOSE", "$JRELAY,PORTC,$JSD,FILE,DELETE"})
        if (pending.startsWith(command))
            return CommandResult::Pass;
    return std::nullopt;
}

// Matches replies from the modem, radio and other devices behind port C. The pending command is
// tested as well as the reply's name, so a late line does not end an unrelated command.
std::optional<CommandResult> G2Hemisphere2::parseRelayed(QByteArrayView text, const QByteArray& pending)
{
    const QByteArray name = fieldOf(text, 1);
    const QByteArray key = fieldOf(text, 2);
    constexpr auto pass = CommandResult::Pass;
    if (name == "$>JAUTOUPGRADE" && pending.startsWith("$JRELAY,PORTC,$JAUTOUPGRADE,"))
        return pass;
    if (name == "$>POWERSTATE" && pending.startsWith("$JRELAY,PORTC,$POWERSTATE,"))
        return pass;
    if (name == "$>GSMCFG" && pending.startsWith("$JRELAY,PORTC,$GSMCFG")) {
        if (key == "IDLE")
            return pass;
        // The modem repeats the mount point or port it was given.
        if (key == "NTRIP" && pending.startsWith("$JRELAY,PORTC,$GSMCFG,NTRIP") &&
            !fieldOf(text, 5).isEmpty() && fieldOf(text, 5) == fieldOf(pending, 7))
            return pass;
        // The relayed command has two more fields in front, "$JRELAY" and "PORTC", so the reply's
        // field 4 answers the command's field 6. The test for empty stops two missing fields from
        // passing as equal.
        if (key == "DIRECT" && pending.startsWith("$JRELAY,PORTC,$GSMCFG,DIRECT") &&
            !fieldOf(text, 4).isEmpty() && fieldOf(text, 4) == fieldOf(pending, 6))
            return pass;
        return std::nullopt;
    }
    if (name == "$>APNCFG" && pending.contains("$JRELAY,PORTC,$APNCFG,"))
        return pass;
    if (name == "$>GSM" && pending.startsWith("$JRELAY,PORTC,$GSM,")) {
        if (key == "STATUS") {
            const std::lock_guard lock(m_fieldsMutex);
            // The modem's three numbers come from fields 3, 5 and 6, with zero for one that cannot
            // be read.
            m_gsm = {int(GetFieldLong(text, 3).value_or(0)), int(GetFieldLong(text, 5).value_or(0)),
                     int(GetFieldLong(text, 6).value_or(0))};
            return pass;
        }
        if (key == "MOUNTSELECT" || key == "NTRIPGGA")
            return pass;
        return std::nullopt;
    }
    if (name == "$>NTRIP" && pending.startsWith("$JRELAY,PORTC,$GSMCFG,NTRIP")) {
        constexpr qsizetype kLineAt = 8;
        // The table arrives over many lines: the opening line empties the old table, "STR;" lines
        // add their entries, and the end line passes. Until then no value is returned, so the
        // command keeps waiting. The entry starts at character 8, just behind "$>NTRIP,".
        if (key.startsWith("SOURCETABLE")) {
            m_sourceTable.DeleteAllAndRemoveAll();
        } else if (text.size() > kLineAt && text.sliced(kLineAt).startsWith("STR;")) {
            if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(text.sliced(kLineAt).toByteArray()))
                m_sourceTable.Add(*entry);
        } else if (key.startsWith("ENDSOURCETABLE")) {
            return pass;
        }
        return std::nullopt;
    }
    if (name == "$>JRADIO" && pending.startsWith("$JRELAY,PORTC,$JRADIO,"))
        return parseRadio(text);
    return std::nullopt;
}

std::optional<CommandResult> G2Hemisphere2::parseRadio(QByteArrayView text)
{
    // An interim notice, not the answer: the command stays pending until the real reply comes.
    if (text.contains("Please Wait..."))
        return std::nullopt;
    const QByteArray key = fieldOf(text, 2);
    G2DataRadioConfig& radio = m_radioConfig;
    // Held to the end, since the branches below change the radio settings in several steps that a
    // reader must not see half done.
    const std::lock_guard lock(m_fieldsMutex);
    if (key == "VERSION") {
        const auto model = GetField(text, 3);
        const auto version = GetField(text, 4);
        const auto kind = GetField(text, 5);
        if (!model || !version || !kind)
            return std::nullopt;
        radio.SetModel(u"Model"_s, QString::fromLatin1(*model + ' ' + *kind));
        radio.SetVersion(u"Firmware"_s, QString::fromLatin1(*version));
        return CommandResult::Pass;
    }
    if (key == "MODES") {
        radio.protocols.RemoveAll();
        const int fields = CountFields(text);
        // The protocols are numbered from 0 in the order they are listed, the first being field 3.
        for (int n = 3; n <= fields; ++n)
            radio.protocols.Add(n - 3, QString::fromLatin1(fieldOf(text, n)));
        return fields >= 3 ? std::optional(CommandResult::Pass) : std::nullopt;
    }
    if (key == "MODE") {
        const QString mode = QString::fromLatin1(fieldOf(text, 3));
        // The reply gives the current protocol by name, which is looked up among those stored from
        // "MODES". That list must therefore be read first; an unknown name leaves the command
        // waiting.
        for (const G2RadioEntry& entry : radio.protocols.entries)
            if (!mode.isEmpty() && entry.name == mode)
                return radio.protocols.Select(entry.value) ? std::optional(CommandResult::Pass)
                                                           : std::nullopt;
        return std::nullopt;
    }
    if (key == "POWER") {
        radio.powers.RemoveAll();
        const auto power = GetFieldLong(text, 3);
        if (!power)
            return std::nullopt;
        constexpr std::pair<int, const char*> kPowers[] = {
            {20, "100mW"}, {24, "250mW"}, {27, "500mW"}, {30, "1W"}};
        // The entry equal to the reported power is marked as it is added: 27 marks "500mW". A
        // value outside the four leaves none marked.
        for (const auto& [value, label] : kPowers)
            radio.powers.Add(value, QString::fromLatin1(label), value == *power);
        return CommandResult::Pass;
    }
    if (key == "FREQUENCY") {
        const auto frequency = GetFieldDouble(text, 3);
        if (!frequency || !GetField(text, 4))
            return std::nullopt;
        constexpr double kMHz = 1e6;
        constexpr double kLowest = 406.1 * kMHz;
        constexpr double kHighest = 480.0 * kMHz;
        // Megahertz from the receiver become hertz, as are the limits set below. Those limits,
        // 406.1 to 480 MHz, are fixed here and not read from the reply.
        radio.frequency = *frequency * kMHz;
        radio.frequencyValid = true;
        radio.frequencyMinimum = kLowest;
        radio.frequencyMaximum = kHighest;
        radio.rangeValid = true;
        radio.bandwidths.RemoveAll();
        return CommandResult::Pass;
    }
    if (key == "BASEOUTPUT")
        return CommandResult::Pass;
    return std::nullopt;
}

// Takes from the sentences what the binary block does not give: the station number, the deviations
// and the satellites. Sentences are matched by type for any talker, and none of them completes an
// epoch.
void G2Hemisphere2::parseSentence(QByteArrayView text)
{
    const auto sentence = NmeaSentence::parse(text);
    if (!sentence)
        return;
    const QByteArray type = sentence->type();
    constexpr int kGgaFields = 14;
    constexpr int kGstFields = 8;
    if (type == "GGA" && sentence->fieldCount() == kGgaFields) {
        m_working.correction.stationId = QString::fromLatin1(sentence->field(14).toByteArray());
        UpdateData(false);
    } else if (type == "GST" && sentence->fieldCount() == kGstFields) {
        G2DataPosGeod& g = m_working.position.geodetic;
        const auto north = sentence->number(6);
        const auto east = sentence->number(7);
        const auto vertical = sentence->number(8);
        // The three deviations are stored together or not at all, so that they belong to the same
        // sentence.
        if (north && east && vertical) {
            g.stdDevNorth = *north;
            g.stdDevEast = *east;
            g.stdDevVertical = *vertical;
            m_working.position.hasDeviations = true;
        }
        UpdateData(false);
    } else if (type == "GSA") {
        // Stored without an update of its own; it goes out with the next one.
        m_satellites.gsa(*sentence, m_working);
    } else if (type == "GSV" && m_satellites.gsv(*sentence, m_working)) {
        UpdateData(false, true);
    }
}
