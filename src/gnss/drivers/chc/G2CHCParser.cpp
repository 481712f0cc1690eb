/*
 * Turns the bytes from the receiver into command results, hardware data, positions and satellites.
 * ParseMessage cuts the stream into frames and parseFrame sorts them: replies are matched with the
 * pending command, while RG and RH frames feed a shared buffer. The items in RG data may span
 * several frames and are passed on to the GSOF, NovAtel or NMEA parser once whole. Results gather
 * in m_working, and UpdateData is called with true only when a new position has been stored.
 */
#include "gnss/drivers/chc/G2CHC.h"
#include "gnss/drivers/common/GsofRecords.h"

#include "gnss/drivers/chc/ChcWire.h"
#include "gnss/drivers/common/AntennaReduction.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/drivers/common/WireReader.h"
#include "gnss/nmea/NmeaSentence.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace ChcWire;

// A half-received frame, item or report must not be joined to bytes that arrive after a gap, so
// all three stages of buffering start empty.
void G2CHC::StreamInterrupted()
{
    m_splitter.clear();
    m_accumulated.clear();
    m_pages.clear();
}

// Returns whether the pending command was answered; result is written only in that case. If
// several frames in one message answer, the last one decides.
bool G2CHC::ParseMessage(const QByteArray& message, CommandResult& result)
{
    const QByteArray pending = pendingCommand();
    bool answered = false;
    // The text reply of a NovAtel board is an OK line followed by its port prompt. It is looked
    // for in the raw bytes, before any frame is split off.
    if (message.contains("\r\n<OK\r\n[COM")) {
        result = CommandResult::Pass;
        answered = true;
    }
    // The splitter holds two frames at most: a long read goes in by pieces, each drained before the next.
    constexpr qsizetype kPiece = DollarFrame::kMaxData + DollarFrame::kOverhead;
    for (qsizetype at = 0; at < message.size(); at += kPiece) {
        m_splitter.append(QByteArrayView(message).sliced(at, std::min(kPiece, message.size() - at)));
        // parseFrame stands left of || so that it still runs for the frames after the answer;
        // otherwise their data would be lost.
        while (const auto frame = m_splitter.next())
            answered = parseFrame(*frame, pending, result) || answered;
    }
    return answered;
}

// Returns true only for a frame that answers the pending command. False means the frame was data,
// belonged to something else or was one part of a longer reply.
bool G2CHC::parseFrame(QByteArrayView frame, QByteArrayView pending, CommandResult& result)
{
    const QByteArrayView code = DollarFrame::code(frame);
    const QByteArrayView data = DollarFrame::data(frame);
    // The two letters after "$$": a pending "$$SG..." gives SG. For a text command the view is
    // empty, so no framed reply is taken for its answer.
    const QByteArrayView pendingCode =
        pending.startsWith("$$") && pending.size() >= 4 ? pending.sliced(2, 2) : QByteArrayView();
    // RG has two uses: with data it is receiver output and never an answer, without data it
    // acknowledges a pending RG command.
    if (code == "RG") {
        if (!data.isEmpty()) {
            parseOutput(data);
            return false;
        }
        if (pendingCode != "RG")
            return false;
        result = CommandResult::Pass;
        return true;
    }
    if (code == "RH") {
        if (!data.isEmpty())
            parseMetered(data);
        return false;
    }
    // A reply repeats the code of its command, except that VS is answered by VI.
    if (code != pendingCode && !(code == "VI" && pendingCode == "VS"))
        return false;
    if (std::ranges::find(kPlainReplies, code) != std::end(kPlainReplies)) {
        result = CommandResult::Pass;
        return true;
    }
    if (code == "SD") {
        if (data.size() != 5) {
            result = CommandResult::Fail;
            return true;
        }
        // The byte runs from 66 to 80 for 0 to 100 percent: 73 gives 7 * 100 / 14 = 50%. The clamp
        // shows 66 as 10% and anything above 80 as 100%.
        const double level = std::clamp((quint8(data[1]) - 66) * 100.0 / 14.0, 10.0, 100.0);
        m_hardware.power[0] = QString::asprintf("%.0f%%", level);
        result = CommandResult::Pass;
        return true;
    }
    if (code == "SI")
        return parseIdentification(data, result);
    // The size check covers the id that parseModule reads at index 1; bytes further on are checked
    // there by exact length.
    if (code == "VI" && data.size() >= 6)
        return parseModule(data, result);
    return false;
}

// Joins three replies of 55, 55 and 18 bytes into one block of 128 and reads the hardware from it.
// The first two parts are alike in size, so they are told apart by order of arrival alone. The
// command counts as answered only with the third part.
bool G2CHC::parseIdentification(QByteArrayView data, CommandResult& result)
{
    constexpr qsizetype kParts[] = {55, 55, 18};
    constexpr qsizetype kBlock = 128;
    // exchange reads and clears the request in one step, so a request to start over is served
    // exactly once.
    if (m_resetIdentification.exchange(false)) {
        m_identification = QByteArray(kBlock, '\0');
        m_identificationPart = 0;
    }
    // Ensures the block has its full size before memcpy writes into it, also when no reset was
    // requested.
    if (m_identification.size() != kBlock)
        m_identification = QByteArray(kBlock, '\0');
    // After the third part the counter stays at 3, so further parts are refused until the next
    // reset.
    if (m_identificationPart >= 3 || data.size() != kParts[m_identificationPart])
        return false;
    const qsizetype offset = m_identificationPart == 0 ? 0 : m_identificationPart == 1 ? 55 : 110;
    std::memcpy(m_identification.data() + offset, data.data(), size_t(data.size()));
    if (++m_identificationPart < 3)
        return false;
    const QStringList fields = ExtractBufferText(m_identification, 0, 52).split(u' ', Qt::SkipEmptyParts);
    // The first text holds two words in reverse order of their use here. value() gives an empty
    // text for a missing word.
    m_hardware.information[0] = fields.value(1);
    m_hardware.information[1] = fields.value(0);
    m_hardware.information[2] = ExtractBufferText(m_identification, 52, 7);
    // Indexes count in the joined block: 126 is byte 16 of the third part, as 126 - 110 = 16.
    // Family 2 leads to radio kind 1 and families 3 to 5 to kind 2, which decides the commands in
    // programRadio.
    const int family = quint8(m_identification[126]);
    QString model;
    if (family == 2) {
        m_radioKind = 1;
        switch (quint8(m_identification[59])) {
        case 1: model = u"CHC-FX909 (450-470MHz)"_s; break;
        case 2: model = u"CHC-FX589 (450-470MHz)"_s; break;
        case 3: model = u"CHC-FX589 (410-430MHz)"_s; break;
        case 4: model = u"CHC-FX589 (430-450MHz)"_s; break;
        default: model = u"Motorola Radio"_s; break;
        }
    } else if (family >= 3 && family <= 5) {
        m_radioKind = 2;
        model = family == 3 ? u"Lifangsheng"_s : family == 4 ? u"Huace TR"_s : u"SATEL"_s;
    }
    m_working.radio.firstLabel = u"Model"_s;
    m_working.radio.firstValue = model;
    // With no recognised radio the configured model stays as it is.
    if (!model.isEmpty())
        radioConfig().SetModel(u"Model"_s, model);
    // Byte 35 of the second part, as 90 - 55 = 35. The board found here selects the command set
    // for base and rover.
    const int board = quint8(m_identification[90]);
    m_board = board == 1 ? Board::NovAtel : board == 2 ? Board::Gsof : Board::Unknown;
    UpdateData(false);
    result = CommandResult::Pass;
    return true;
}

// Handles the reply to a module command by its id. Values are taken first; an id that merely
// confirms is looked up last. False leaves the command waiting.
bool G2CHC::parseModule(QByteArrayView data, CommandResult& result)
{
    const quint8 id = quint8(data[1]);
    if (id == 0x63 && data.size() == 13) {
        const int state = quint8(data[7]);
        if (const TextId* text = moduleStateText(state)) {
            // Also why the link failed, should the modem stop here.
            setLastError(CLoadStr(*text));
            SetWaitText(CLoadStr(*text));
        }
        // A state still on its way to the expected one is an answer too, but a failed one;
        // startModemNtrip allows several attempts for that reason.
        result = state == m_expectedModuleState ? CommandResult::Pass : CommandResult::Fail;
        return true;
    }
    // Tried before the list of plain acknowledgements, so that a reply carrying a value is stored
    // and not just confirmed.
    if (parseRadio(id, data)) {
        UpdateData(false);
        result = CommandResult::Pass;
        return true;
    }
    if (std::ranges::find(kModuleAcknowledged, id) != std::end(kModuleAcknowledged)) {
        result = CommandResult::Pass;
        return true;
    }
    return false;
}

// Stores one radio value in the configuration and the displayed data. Replies are told apart by id
// and exact size; false means nothing was taken, and parseModule may still accept the id as an
// acknowledgement.
bool G2CHC::parseRadio(quint8 id, QByteArrayView data)
{
    G2DataRadioInfo& info = m_working.radio;
    G2DataRadioConfig& radio = radioConfig();
    // The fallback to index 0 only keeps the access in range for short replies; the branches that
    // use the value have at least 11 bytes.
    const int value = quint8(data[7 < data.size() ? 7 : 0]);
    using Names = std::initializer_list<std::pair<int, const char*>>;
    // Refills a list and selects the entry whose code the module reported. The result tells
    // whether one was selected, so a code outside the list leads to 0 for the power or the
    // bandwidth.
    const auto rebuild = [value](G2RadioList& list, Names names) {
        list.RemoveAll();
        for (const auto& [code, name] : names)
            list.Add(code, QString::fromLatin1(name), code == value);
        return list.selected >= 0;
    };
    if (id == 0x6E && data.size() == 13) {
        rebuild(radio.protocols,
                m_radioKind == 2
                    ? Names{{5, "Transparent"}, {6, "TRIMTALK"}, {8, "Satel 3AS"}, {9, "PCC 4FSK"}}
                    : Names{{1, "CHC"}, {5, "Transparent"}, {6, "TRIMTALK"}});
        // Low byte first: 232 in byte 8 and 3 in byte 9 give 3 * 256 + 232 = 1000 steps of
        // kRadioStep.
        radio.frequency = (quint8(data[9]) * 256 + quint8(data[8])) * kRadioStep;
        radio.frequencyValid = true;
        info.secondLabel = u"Protocol"_s;
        // Cleared first, so an unlisted protocol shows nothing instead of the previous name.
        info.secondValue.clear();
        for (const G2RadioEntry& entry : radio.protocols.entries)
            if (entry.value == radio.protocols.selected)
                info.secondValue = entry.name;
        info.frequency = radio.frequency;
        return true;
    }
    if (id == 0x85 && data.size() == 42) {
        radio.channels.clear();
        radio.channelTable = true;
        constexpr int kChannels = 16;
        // Sixteen pairs from byte 7 on, low byte first; the last pair is bytes 37 and 38, within
        // the 42. Channel numbers start at 1.
        for (int i = 0; i < kChannels; ++i) {
            const double hz = (quint8(data[8 + 2 * i]) * 256 + quint8(data[7 + 2 * i])) * kRadioStep;
            radio.AddChannel(i + 1, u"%1 - %2 MHz"_s.arg(i + 1).arg(hz / 1e6, 0, 'f', 4), hz, false);
        }
        return true;
    }
    // The replies below share one form: 11 bytes with the value at index 7.
    if (data.size() != 11)
        return false;
    switch (id) {
    case 0x76:
        // Kept in milliwatts, so the entry "1 W" becomes 1000.
        info.power = rebuild(radio.powers, {{2, "100 mW"}, {3, "500 mW"}, {4, "1 W"}})
                         ? (value == 2   ? 100.0
                            : value == 3 ? 500.0
                                         : 1000.0)
                         : 0.0;
        return true;
    case 0x79: rebuild(radio.linkRates, {{1, "4800"}, {0, "9600"}, {2, "19200"}}); return true;
    case 0x83: radio.fec = {.value = qint8(value), .valid = true}; return true;
    case 0x87:
        radio.selectedChannel = value;
        info.channel = value;
        return true;
    case 0x89:
        info.bandwidth = rebuild(radio.bandwidths, {{0, "12.5 kHz"}, {2, "25 kHz"}})
                             ? (value == 0 ? 12500.0 : 25000.0)
                             : 0.0;
        return true;
    default: return false;
    }
}

// Counts one received item off m_countdown and stops at 0, so later items cannot take it below.
void G2CHC::completeItem()
{
    if (m_countdown > 0)
        --m_countdown;
}

// Collects RG data and takes whole items from its front. An incomplete item stays in the buffer
// until the next frame brings more.
void G2CHC::parseOutput(QByteArrayView data)
{
    // The buffer is shared with parseMetered, so leftovers of the other kind are dropped. The
    // exchange comes first and thus clears the request even when the kind differs as well.
    if (m_resetAccumulation.exchange(false) || m_accumulatedKind != kRgKind) {
        m_accumulated.clear();
        m_accumulatedKind = kRgKind;
    }
    if (m_countdown == kBumpAt)
        signalBump(Bump);
    if (m_accumulated.size() + data.size() > kBufferLimit) {
        m_accumulated.clear();
        return;
    }
    m_accumulated += data;
    // Each item is taken when its own length says it is whole; what cannot begin one is dropped.
    while (!m_accumulated.isEmpty()) {
        // This view points into m_accumulated and holds only until the remove at the end of the
        // pass. The item parsers called from here must not change the buffer.
        const QByteArrayView bytes = m_accumulated;
        qsizetype size = 0;
        if (bytes.front() == kStx) {
            // The length is the fourth byte, so the size is unknown before that.
            if (bytes.size() < 4)
                return;
            size = quint8(bytes[3]) + kStxOverhead;
            if (bytes.size() < size)
                return;
            // An item without the closing byte is not parsed, yet it is counted and removed by its
            // stated length.
            if (bytes[size - 1] == kEtx)
                parseStx(bytes.first(size));
        } else if (bytes.startsWith(QByteArrayView(NovAtel::kSync, 1))) {
            size = NovAtel::logSize(bytes);
            if (size < 0) {
                m_accumulated.clear();
                return;
            }
            // Size 0 means the header is not complete yet. It has to return here: removing 0 bytes
            // would repeat the loop forever.
            if (size == 0 || bytes.size() < size)
                return;
            parseLog(bytes.first(size));
        } else if (bytes.startsWith("$G") || bytes == "$") {
            // A lone "$" also comes here and waits, since the next byte decides whether it begins
            // a sentence.
            const qsizetype end = bytes.indexOf("\r\n");
            if (end < 0)
                return;
            size = end + 2;
            parseSentence(bytes.first(size));
        } else {
            // There is no search for the next start: the whole buffer goes, and reading resumes
            // with the next frame.
            m_accumulated.clear();
            return;
        }
        completeItem();
        m_accumulated.remove(0, size);
    }
}

// Only counts RH items; their content is not decoded.
void G2CHC::parseMetered(QByteArrayView data)
{
    if (m_accumulatedKind != kRhKind) {
        m_accumulated.clear();
        m_accumulatedKind = kRhKind;
    }
    if (m_accumulated.size() + data.size() > kBufferLimit) {
        m_accumulated.clear();
        return;
    }
    m_accumulated += data;
    // The first byte gives the number of 8-byte entries, with 10 bytes around them: 3 entries make
    // 34. The caller passes only non-empty data, so the index is valid.
    const qsizetype whole = 8 * quint8(m_accumulated[0]) + 10;
    if (m_accumulated.size() < whole)
        return;
    // Only an exact length counts as an item; with bytes to spare the buffer is dropped uncounted.
    if (m_accumulated.size() == whole) {
        if (m_countdown == 1)
            signalBump(Bump);
        completeItem();
    }
    m_accumulated.clear();
}

// Joins the pages of a GSOF report in m_pages and parses them when the last one is in. Packets
// that fail the checksum or are of another type are ignored.
void G2CHC::parseStx(QByteArrayView packet)
{
    if (!VerifyChecksum(packet) || quint8(packet[2]) != kGsofReport || packet.size() < 8)
        return;
    const qsizetype length = quint8(packet[3]);
    if (length < 3)
        return;
    const int page = quint8(packet[5]);
    const int last = quint8(packet[6]);
    // A report begins at its first page: the pages of an unfinished one are stale.
    if (page == 0)
        m_pages.clear();
    if (m_pages.size() + length - 3 > kBufferLimit) {
        m_pages.clear();
        return;
    }
    // The length includes the three bytes before the data, hence 7 and length - 3: a length of 43
    // brings 40 bytes of records.
    m_pages += packet.sliced(7, length - 3);
    // A report of a single page has 0 for both numbers and is parsed at once.
    if (page == last) {
        parseGsof(m_pages);
        m_pages.clear();
    }
}

// Walks through records made of a type byte, a length byte and a body. A length of 24 makes a step
// of 26. A record reaching past the end stops the walk, while those before it stay in effect.
void G2CHC::parseGsof(QByteArrayView report)
{
    G2DataPosition& position = m_working.position;
    bool newPosition = false;
    for (qsizetype at = 0; at + 2 <= report.size();) {
        const int type = quint8(report[at]);
        const qsizetype size = quint8(report[at + 1]) + 2;
        if (at + size > report.size())
            break;
        const GsofRecords::Outcome outcome =
            GsofRecords::take(type, report.sliced(at + 2, size - 2), m_working, settings().leapSeconds);
        at += size;
        if (outcome.position) {
            position.geodetic.latitude = outcome.position->latitude;
            position.geodetic.longitude = outcome.position->longitude;
            reduceAntennaHeight(position, outcome.position->height, antennaHeight());
            newPosition = true;
        }
        if (outcome.satellites)
            UpdateData(false);
    }
    // Reported once, after the last record, so that values following the position in the same
    // report are already stored.
    if (newPosition) {
        m_working.present = true;
        UpdateData(true);
    }
}

// Takes the contents of one NovAtel binary log by its id; other ids are ignored. Only the best
// position log reports a new position.
void G2CHC::parseLog(QByteArrayView bytes)
{
    // A log whose CRC does not hold is dropped whole.
    const auto log = NovAtel::parse(bytes);
    if (!log)
        return;
    G2DataPosition& position = m_working.position;
    if (log->id == NovAtelRecords::kBestPosId) {
        const auto best = NovAtelRecords::bestPos(log->body);
        if (!best)
            return;
        // The integer division cuts the time to whole seconds: 345678900 ms becomes 345678.
        position.SetTime(GpsWeekToDateTime(log->week, double(log->milliseconds / 1000)), TimeBase::Gps,
                         settings().leapSeconds);
        // An unlisted position type keeps the previous class.
        if (best->solution)
            position.solution = *best->solution;
        position.geodetic = best->position;
        reduceAntennaHeight(position, best->position.height, antennaHeight());
        position.hasDeviations = true;
        position.satellites = best->satellitesInSolution;
        m_working.correction.age = best->correctionAge;
        m_working.present = true;
        UpdateData(true);
    } else if (log->id == NovAtelRecords::kPsrDopId) {
        // The satellites' part lies past the dilutions: a body that holds it holds them.
        const auto prns = NovAtelRecords::psrDopSatellites(log->body, kUsedLimit);
        if (!prns || !NovAtelRecords::takeDops(log->body, m_working))
            return;
        // Replaced only once both parts of the log were readable, so a damaged body keeps the
        // previous satellites.
        m_usedPrns.clear();
        // NovAtel numbers GLONASS satellites 38 to 61, NMEA 65 to 88. Adding 27 makes 38 into 65,
        // so the numbers match those parseSentence works with.
        for (int prn : *prns)
            m_usedPrns.push_back(prn >= 38 && prn <= 61 ? prn + 27 : prn);
    } else if (log->id == NovAtelRecords::kRefStationId) {
        const auto station = NovAtelRecords::refStation(log->body);
        if (!station)
            return;
        G2DataCorrection& correction = m_working.correction;
        // An empty format means no corrections are in use, so the old station must not remain on
        // display.
        if (station->format.isEmpty()) {
            correction.Clear();
            return;
        }
        correction.reference = station->position;
        correction.stationId = station->stationId;
        correction.format = station->format;
    } else if (log->id == NovAtelRecords::kBaselineId) {
        (void)NovAtelRecords::takeBaseline(log->body, m_working);
    }
}

// Takes from NMEA what the binary data leaves open: the age of corrections on a Gsof board and the
// satellites. A GGA sentence does not set the position.
void G2CHC::parseSentence(QByteArrayView line)
{
    const auto sentence = NmeaSentence::parse(line);
    if (!sentence)
        return;
    const QByteArray address = sentence->talker() + sentence->type();
    constexpr int kGgaFields = 14;
    // Field 13 is the age of corrections. It is read for Gsof boards only, as parseLog already
    // takes the age from the best position log.
    if (address == "GPGGA" && sentence->fieldCount() == kGgaFields) {
        if (m_board == Board::Gsof)
            if (const auto age = sentence->number(13))
                m_working.correction.age = *age;
        UpdateData(false);
    } else if (sentence->type() == "GSA") {
        m_satellites.gsa(*sentence, m_working);
    } else if (sentence->type() == "GSV" && m_satellites.gsv(*sentence, m_working)) {
        // The satellites named by the DOP log replace the used marks. Without such a log the list
        // is empty and the marks stay as m_satellites left them.
        if (!m_usedPrns.empty()) {
            m_working.satellites.ClearUsed(Constellation::All);
            for (int prn : m_usedPrns)
                m_working.satellites.SetUsed(prn, true, Constellation::Unknown);
        }
        UpdateData(false);
    }
}
