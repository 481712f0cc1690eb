/*
 * Plays a receiver board with a modem and radios behind one scripted line, and builds the binary
 * blocks that tests send through it. answer() cuts incoming bytes into commands, records them and
 * picks who replies. In command mode that is replyTo(), which also keeps the settings that later
 * queries report. A setDataInOut that joins the ports sets m_routed, and from then on lines go to
 * the radio, to modemReplyTo() or, for a few commands, still to replyTo(). The test's setters and
 * getters share this state with the handler and so go through m_line.locked().
 */
#include "support/simulators/SimulatedKerrow.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <QtEndian>

#include <numbers>

namespace {

// The block sizes below include these 14 header bytes, so a body is made with the size minus
// kHeader.
constexpr qsizetype kHeader = 14;
constexpr qsizetype kPositionSize = 96;
constexpr qsizetype kSetupSize = 216;
constexpr quint32 kUpTime = 300;

// Overwrites sizeof(T) bytes in place and never grows the array, so `bytes` must already reach
// past the field. T sets the width on the wire, which is why callers name it.
template <class T>
void put(QByteArray& bytes, qsizetype offset, T value)
{
    qToLittleEndian<T>(value, bytes.data() + offset);
}

/// `text` in a zero-padded field at `offset` of a block.
void putText(QByteArray& block, qsizetype offset, QByteArrayView text)
{
    // Replaces as many bytes as the text has, so the block keeps its size and the zeros after the
    // text remain as padding.
    block.replace(offset, text.size(), text.data(), text.size());
}

} // namespace

QByteArray SimulatedKerrow::block(quint16 number, const QByteArray& body, quint32 timeOfWeek, quint16 week)
{
    QByteArray bytes(kHeader, '\0');
    bytes[0] = '$';
    bytes[1] = '@';
    put<quint16>(bytes, 4, number);
    // The length counts the header too: a body of 20 bytes gives 34.
    put<quint16>(bytes, 6, quint16(kHeader + body.size()));
    put<quint32>(bytes, 8, timeOfWeek);
    put<quint16>(bytes, 12, week);
    return bytes + body;
}

// The offsets here count from the start of the whole block, header included, so 14 is the first
// byte of the body. Angles of position go out in radians (49 degrees become about 0.8552), while
// the course stays in degrees. Bytes not written here stay zero, and the satellite count is not
// among those written; epoch() puts it in the quality block.
QByteArray SimulatedKerrow::positionBlock(const Position& p, quint32 timeOfWeek, quint16 week)
{
    QByteArray b = block(4007, QByteArray(kPositionSize - kHeader, '\0'), timeOfWeek, week);
    b[14] = char(p.mode);
    put<double>(b, 16, p.latitude * std::numbers::pi / 180.0);
    put<double>(b, 24, p.longitude * std::numbers::pi / 180.0);
    put<double>(b, 32, p.height);
    put<float>(b, 44, p.velocityNorth);
    put<float>(b, 48, p.velocityEast);
    put<float>(b, 56, p.course);
    put<quint16>(b, 78, p.correctionAge);
    put<quint16>(b, 86, p.seed);
    return b;
}

QByteArray SimulatedKerrow::epoch(const Position& position, quint32 timeOfWeek, quint16 week)
{
    // Unlike positionBlock(), this fills bare bodies before block() adds the header. Offset 2 here
    // is therefore byte 16 of the finished block, and the quality offsets below are block offsets
    // with kHeader taken off.
    QByteArray covariance(16, '\0');
    put<float>(covariance, 2, 1e-4F);
    put<float>(covariance, 6, 1e-4F);
    put<float>(covariance, 10, 4e-4F);
    QByteArray quality(100 - kHeader, '\0');
    put<double>(quality, 40 - kHeader, -2e10);
    put<quint16>(quality, 88 - kHeader, 150);
    put<quint16>(quality, 90 - kHeader, 80);
    put<quint16>(quality, 92 - kHeader, 110);
    quality[98 - kHeader] = char(position.satellites);
    // The four blocks carry the same time and week, which ties them to one epoch, and the block
    // that ends the epoch has to come last.
    return positionBlock(position, timeOfWeek, week) + block(5906, covariance, timeOfWeek, week) +
           block(4044, quality, timeOfWeek, week) + block(5921, QByteArray(2, '\0'), timeOfWeek, week);
}

SimulatedKerrow::SimulatedKerrow(int port, const QByteArray& prompt) : m_prompt(prompt)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

QList<QByteArray> SimulatedKerrow::commands() const
{
    QList<QByteArray> list;
    m_line.locked([&] { list = unshared(m_commands); });
    return list;
}

void SimulatedKerrow::clearCommands()
{
    m_line.locked([&] { m_commands.clear(); });
}

// The match is on the whole command as received, so a forwarded one must be given with its
// "fwd,Gnss_receiver," in front. Only replyTo() looks at this list; modem commands sent while the
// ports are routed are not refused.
void SimulatedKerrow::refuse(const QByteArray& command)
{
    m_line.locked([&] { m_refused << command; });
}

void SimulatedKerrow::setCellularStates(const QList<quint8>& states, quint8 error)
{
    // States and error change under one lock, so a command handled meanwhile cannot pair new
    // states with the old error.
    m_line.locked([&] {
        m_cellularStates = states;
        m_cellularError = error;
    });
}

QByteArray SimulatedKerrow::cellularStatus(quint8 state, quint8 error)
{
    // A block of 40 bytes with its header: the state lands at byte 36 of the block, which is 22 in
    // the body, and the error follows it.
    QByteArray body(40 - kHeader, '\0');
    body[36 - kHeader] = char(state);
    body[37 - kHeader] = char(error);
    return block(4055, body);
}

void SimulatedKerrow::setModem(const QByteArray& family, int pinRequests)
{
    m_line.locked([&] {
        m_modemFamily = family;
        m_pinRequests = pinRequests;
    });
}

void SimulatedKerrow::setRadioChannel(int channel)
{
    m_line.locked([&] { m_radioChannel = channel; });
}

int SimulatedKerrow::radioChannel() const
{
    int channel = 0;
    m_line.locked([&] { channel = m_radioChannel; });
    return channel;
}

void SimulatedKerrow::attachRadio(SimulatedRadio* radio)
{
    m_line.locked([&] { m_radio = radio; });
    // The radio gets a callback that clears the pointer under the lock, after which answer() no
    // longer passes commands to it.
    if (radio)
        radio->detach = [this] { m_line.locked([this] { m_radio = nullptr; }); };
}

bool SimulatedKerrow::routedToModem() const
{
    bool routed = false;
    m_line.locked([&] { routed = m_routed; });
    return routed;
}

void SimulatedKerrow::answer(QByteArray& pending)
{
    if (m_routed) {
        // The modem's escape comes alone, without a line end; its commands end with CR.
        if (pending == "+++") {
            // Tested against the whole buffer, because with no line end the loop below would wait
            // for more. If other bytes have already joined the escape, it is read as part of a
            // line.
            pending.clear();
            m_commands << "+++";
            m_line.send("OK\r\n");
            return;
        }
        // Finds whichever line end comes first, or -1 if there is none. For "at+csq\r\n" the CR at
        // 6 ends the command; the LF left over then makes an empty line, which is skipped.
        const auto lineEnd = [&] {
            const qsizetype cr = pending.indexOf('\r');
            const qsizetype lf = pending.indexOf('\n');
            return cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        };
        for (qsizetype end = lineEnd(); end >= 0; end = lineEnd()) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command.isEmpty())
                continue;
            m_commands << command;
            // With the channel at 0 there is no such radio, and a CH command falls through to the
            // branches below.
            if (m_radioChannel > 0 && command.startsWith("CH")) {
                constexpr int kChannels = 20;
                // "CH?" does not parse as a number and gives 0, which is out of range, so the
                // channel stays. "CH5" switches to 5, and "CH21" changes nothing.
                if (const int wanted = command.mid(2).toInt(); wanted >= 1 && wanted <= kChannels)
                    m_radioChannel = wanted;
                // The reply is the channel now in force, for a query and a change alike.
                m_line.send(QByteArray::number(m_radioChannel) + "\r\n");
            } else if (m_radio && command.startsWith("SL"))
                m_line.send(m_radio->replyTo(command));
            else
                m_line.send(command.startsWith('#') || command == "SSSSSSSSSS" ? replyTo(command)
                                                                               : modemReplyTo(command));
        }
        return;
    }
    // Commands end with CR LF; the power controller's queries with LF alone.
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        const QByteArray command = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        // Empty lines are not skipped in this mode: they are recorded and answered with an empty
        // echo and the prompt.
        m_commands << command;
        m_line.send(replyTo(command));
    }
}

// Matches are case-sensitive and tried from top to bottom, so a narrow pattern must stand before a
// wider one that also fits it. The modem's replies have neither the board's echo nor its prompt.
QByteArray SimulatedKerrow::modemReplyTo(const QByteArray& command)
{
    constexpr QByteArrayView kOk = "OK\r\n";
    if (command == "ate0" || command.startsWith("at+mipclose") || command.startsWith("at+mpauth") ||
        command.startsWith("at+cgdcont") || command.startsWith("at+cpin=") || command == "at+mipcall=0" ||
        command == "at+mipcall=1,0" || command.startsWith("at*e2est") || command.startsWith("at*e2ips") ||
        command.startsWith("at*e2ipa") || command.startsWith("at*enad") || command == "at*e2ipc")
        return kOk.toByteArray();
    if (command.startsWith("at*e2ipo="))
        return "CONNECT\r\n";
    if (command == "ati7")
        return "OEM Module: " + m_modemFamily + "\r\n" + kOk.toByteArray();
    if (command == "at+cpin?") {
        // The count falls with the queries, not with the PIN: "at+cpin=" is merely acknowledged
        // above. With two requests set, the first two queries ask for the PIN and the third
        // reports READY.
        if (m_pinRequests > 0) {
            --m_pinRequests;
            return "+CPIN: SIM PIN\r\n" + kOk.toByteArray();
        }
        return "+CPIN: READY\r\n" + kOk.toByteArray();
    }
    if (command == "at+csq")
        return "+CSQ: 18,99\r\n" + kOk.toByteArray();
    if (command == "at+mipcall=1,1,1")
        return "+MIPCALL: 1,1,\"10.1.2.3\"\r\n";
    if (command.startsWith("at+mipcall=1,\""))
        return "+MIPCALL: 10.1.2.3\r\n";
    if (command.startsWith("at+mipopen=") && command.contains("0.0.0.0"))
        return kOk.toByteArray();
    if (command.startsWith("at+mipopen="))
        return "+MIPOPEN: 1,1\r\n";
    if (command.startsWith("at+mipodm="))
        return "+MIPODM: 1,1\r\n";
    // The space after the slash marks a request for the root, which is answered with the source
    // table. "GET /NEAR" fails this test and gets the stream's reply below. In the other order the
    // wider pattern would take both.
    if (command.startsWith("GET / "))
        return "SOURCETABLE 200 OK\r\n"
               "STR;NEAR;Near;RTCM 3.2;1004(1),1005(10);2;GPS;NET;DEU;48.12;11.52;1;0;sim;none;B;N;9600;\r\n"
               "ENDSOURCETABLE\r\n";
    if (command.startsWith("GET /") || command.startsWith("SOURCE "))
        return "ICY 200 OK\r\n";
    // Other lines, such as the headers that follow a GET, get an empty reply.
    return {};
}

// A forwarded command is handled and echoed without its prefix. The usual reply is the echo, the
// reply lines and the prompt; the early returns are the exceptions.
QByteArray SimulatedKerrow::replyTo(const QByteArray& received)
{
    constexpr QByteArrayView kForward = "fwd,Gnss_receiver,";
    const QByteArray command = received.startsWith(kForward) ? received.mid(kForward.size()) : received;
    // Comes before the branches that store settings, so a refused command changes nothing.
    if (m_refused.contains(received))
        return "$R? " + command + ": Invalid command!\r\n" + m_prompt;
    // The queries that begin with '#' are answered with a bare line that ends in LF, without echo
    // or prompt.
    if (command == "#BAFG")
        return "@BA,5000,2500,7400,0,1\n";
    if (command == "#BBFG")
        return "@BB,5000,0,0,0,0\n";
    if (command == "#BEFG")
        return "@BD,12000,1\n";
    // Ends the routing and brings back command mode. The prompt alone tells the controller that
    // the board is listening again.
    if (command == "SSSSSSSSSS") {
        m_routed = false;
        return m_prompt;
    }
    if (command.startsWith("#PSPO,"))
        return "@PS," + command.mid(6) + "\n";
    // These two join the controller's port to the modem's. The command itself still gets its echo
    // and prompt below, since answer() sends what this call returns.
    if (command == "setDataInOut, COM3, DC2, DC1" || command == "setDataInOut, BT01, DC2, DC1")
        m_routed = true;
    // A port that sends corrections says so when asked; any other keeps its command mode.
    if (const QList<QByteArray> f = command.split(','); f.size() == 4 && f[0] == "setDataInOut")
        m_outputs[f[1].trimmed()] = f[3].contains("RTCM") || f[3].contains("CMR")
                                        ? f[2].trimmed() + ", " + f[3].trimmed()
                                        : QByteArray();
    const QByteArray echo = "$R: " + command + "\r\n";
    QByteArray reply;
    // Without its last character the prompt names the port: "COM3>" gives "COM3". A request for a
    // block to another port is not matched here. The block goes between the echo line, which has
    // "$R;" instead of "$R:", and the prompt.
    if (command == "exeVRXOnce, " + m_prompt.chopped(1) + ", ReceiverStatus") {
        QByteArray body(20, '\0');
        put<quint32>(body, 2, kUpTime);
        return "$R; " + command + "\r\n" + block(4014, body) + m_prompt;
    }
    if (command == "exeVRXOnce, " + m_prompt.chopped(1) + ", ReceiverSetup") {
        // Built as a whole block first, so the text offsets count from its start. They lie 20
        // bytes apart, and a longer text would run into the next field.
        QByteArray setup = block(5902, QByteArray(kSetupSize - kHeader, '\0'));
        putText(setup, 156, "3001234");
        putText(setup, 176, "KR-1 Board");
        putText(setup, 196, "4.10.1");
        return "$R; " + command + "\r\n" + setup + m_prompt;
    }
    // Branches that only store a setting leave `reply` empty, and the controller then sees just
    // the echo and the prompt.
    if (command == "getReceiverCapabilities")
        reply = "  ReceiverCapabilities, COM1+COM2+COM3, GPSL1CA+GPSL2P+GLOL1CA+GALL1BC+GEOL1, none\r\n";
    else if (command.startsWith("getDataInOut, ")) {
        // After "setDataInOut, COM2, none, RTCMv3" the stored text is "none, RTCMv3", and the
        // query returns it behind the port's name. A port never set, or set without corrections,
        // has an empty entry and reports the default.
        const QByteArray stored = m_outputs.value(command.mid(14));
        reply =
            "  DataInOut, " + command.mid(14) + ", " + (stored.isEmpty() ? "CMD, VRX+NMEA" : stored) + "\r\n";
    } else if (command == "lstAntennaInfo, Main")
        reply = "  <AntennaInfo>\r\n"
                "  <Antenna ID=\"ZLRZLR-3        NONE\" />\r\n"
                "  <offset north=\"0.0000\" east=\"0.0000\" up=\"0.0940\" />\r\n"
                "  <offset north=\"0.0000\" east=\"0.0000\" up=\"0.1140\" />\r\n"
                "  </AntennaInfo>\r\n";
    else if (command == "getStaticPosGeodetic, Geodetic1")
        reply = "  StaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 600.0000\r\n";
    else if (command == "getPVTMode")
        reply = "  PVTMode, Rover, " + m_roverModes + ", auto\r\n";
    else if (command.startsWith("setPVTMode, Rover, "))
        m_roverModes = command.mid(19);
    else if (command == "getSatelliteTracking")
        reply = "  SatelliteTracking, +G01+G02+R01\r\n";
    else if (command.startsWith("setCellularParameters, on, on, ")) {
        // The status blocks follow the prompt, as messages that come after the command has been
        // accepted. The states {1, 4} give two blocks. The list is not used up, so the next such
        // command sends it again.
        QByteArray states;
        for (const quint8 state : m_cellularStates)
            states += cellularStatus(state, m_cellularError);
        return echo + m_prompt + states;
    } else if (command.startsWith("lstNTRIPSourceTable, "))
        reply = "SOURCETABLE 200 OK\r\n"
                "STR;NEAR;Near;RTCM 3.2;1004(1),1005(10);2;GPS;NET;DEU;48.12;11.52;1;0;sim;none;B;N;9600;\r\n"
                "STR;FAR;Far;CMR+;;2;GPS;NET;DEU;48.12;11.52;0;0;sim;none;B;N;9600;\r\n"
                "ENDSOURCETABLE\r\n";
    else if (command.startsWith("setFileNaming, DSK1, FileName, "))
        m_fileName = command.mid(31);
    else if (command.startsWith("setVRXOutput, Stream7, "))
        m_recording = command.startsWith("setVRXOutput, Stream7, DSK1, ") ? m_fileName : QByteArray();
    else if (command == "lstDiskInfo, DSK1") {
        // The flags follow m_recording, which changes when stream 7 is set, not when the file is
        // named. Naming a file while the stream runs thus leaves the old one marked as logging
        // until the stream is set to DSK1 again.
        const auto logging = [&](QByteArrayView file) { return file == m_recording ? "yes" : "no"; };
        reply = "  <Disk name=\"DSK1\" free=\"1048576\" size=\"4194304\" />\r\n"
                "  <File name=\"old.sbf\" size=\"2047\" logging=\"no\" />\r\n"
                "  <File name=\"base.sbf\" size=\"204800\" logging=\"" +
                QByteArray(logging("base.sbf")) + "\" />\r\n";
        // A newly named file gets its own row with size 0. base.sbf is left out because it is
        // already listed above.
        if (!m_recording.isEmpty() && m_recording != "base.sbf")
            reply += "  <File name=\"" + m_recording + "\" size=\"0\" logging=\"yes\" />\r\n";
    } else if (command == "lstInternalFile, Identification")
        reply = "  <augm_data_dec userid=\"4F2A9C\" version=\"2\"/>\r\n";
    else if (command == "lstLBandBeams")
        reply = "  LBandBeams, VORA1|AORE, 1545545000, baud1200, \"AORE\", 15.5, Enabled\r\n"
                "  LBandBeams, VORA1|POR, 1545525000, baud600, \"POR\", 178.0, Enabled\r\n";
    else if (command == "getLBandBeams")
        reply = "  LBandBeams, User1, 1545000000, baud1200, \"User1\", 0.0, Enabled\r\n"
                "  LBandBeams, User2, 0, baud1200, \"User2\", 0.0, Enabled\r\n"
                "  LBandBeams, User3, 0, baud1200, \"User3\", 0.0, Enabled\r\n";
    else if (command == "getLBandSelectMode")
        reply = "  LBandSelectMode, manual, VORA1, VORA1|POR\r\n";
    else if (command == "getPPPDatumOffset")
        reply = "  PPPDatumOffset, manual, 0.120, -0.050, 0.300\r\n";
    else if (command == "getPPPAutoSeed")
        reply = "  PPPAutoSeed, DGPS+RTKFixed\r\n";
    else if (command == "getVORA1PPPConfig")
        reply = "  VORA1PPPConfig, Apex \r\n";
    else if (command == "lstInternalFile, ipparameters")
        reply = "<ipparameters>\r\n<interface type=\"Ethernet\">inet addr=192.168.0.2 Bcast</interface>\r\n"
                "<interface type=\"Cellular\">inet addr=10.20.30.40 Bcast=10.20.30.255</interface>\r\n"
                "</ipparameters>\r\n";
    else if (command == "getFileNaming")
        reply = "  FileNaming, DSK1, Incremental, \"base\"\r\n";
    // A command that no branch knows ends here too and counts as accepted, with nothing between
    // echo and prompt.
    return echo + reply + m_prompt;
}
