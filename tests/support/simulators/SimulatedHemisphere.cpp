/*
 * Plays a receiver that takes "$J" commands on a pseudo-terminal. Incoming bytes reach answer(),
 * which cuts out the commands, records each, and picks a reply: first from the turns, then from
 * answerWith(), then from replyTo(), which passes "$JRELAY,PORTC," commands on to
 * relayedReplyTo(). Two flags remember whether the last command got a reply, and leftUnanswered()
 * and readLast() tell a waiting test from them that it need not wait longer. State shared with the
 * handler is reached through m_line.locked().
 */
#include "support/simulators/SimulatedHemisphere.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <QtEndian>

// The checksums are part of the text, so a change to a sentence needs a new checksum behind its
// '*'.
const QByteArray SimulatedHemisphere::kEpoch =
    "$GPZDA,123519.00,15,03,2018,00,00*67\r\n"
    "$GPGGA,123519.00,4807.0380000,N,01131.0000000,E,4,12,0.9,545.400,M,46.900,M,1.0,0042*4E\r\n"
    "$GPGST,123519.00,0.010,0.012,0.008,45.0,0.011,0.009,0.020*6A\r\n";

namespace {

// Prefixes of commands acknowledged with a bare "$>". The trailing comma matters: "$JFREQ,..."
// sets something and matches, while the plain query "$JFREQ" does not. It is also why "$JDIFFX,"
// needs its own entry beside "$JDIFF,".
constexpr QByteArrayView kPrompted[] = {"$JMASK,", "$JASC,", "$JDIFF,",  "$JFREQ,", "$JMODE,", "$JAGE,",
                                        "$JBIN,",  "$JHP,",  "$JDIFFX,", "$JNP,",   "$JBOOT,", "$JPRN,"};

} // namespace

SimulatedHemisphere::SimulatedHemisphere(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

QList<QByteArray> SimulatedHemisphere::commands() const
{
    QList<QByteArray> list;
    m_line.locked([&] { list = unshared(m_commands); });
    return list;
}

void SimulatedHemisphere::clearCommands()
{
    m_line.locked([&] { m_commands.clear(); });
}

void SimulatedHemisphere::answerWith(const QByteArray& command, const QByteArray& reply)
{
    m_line.locked([&] { m_answers[command] = reply; });
}

// Replaces the turns still left for this command. Turns take precedence over answerWith() for the
// same command; an empty list ends them and brings the other replies back.
void SimulatedHemisphere::answerInTurn(const QByteArray& command, const QList<QByteArray>& replies)
{
    m_line.locked([&] { m_turns[command] = replies; });
}

QByteArray SimulatedHemisphere::relayed(const QByteArray& reply)
{
    return "$JRELAY,PORTC," + reply + "\r\n";
}

// The text is sent as it stands, so it must bring its own CR LF.
void SimulatedHemisphere::setApplications(const QByteArray& reply)
{
    m_line.locked([&] { m_applications = reply; });
}

bool SimulatedHemisphere::leftUnanswered(QByteArrayView pending) const
{
    QByteArrayView command = pending;
    if (command.endsWith("\r\n"))
        command.chop(2);
    bool silent = false;
    m_line.locked([&] {
        // An empty `command` matches whichever command came last, but at least one must have been
        // recorded.
        silent =
            m_lastUnanswered && !m_commands.isEmpty() && (command.isEmpty() || m_commands.back() == command);
    });
    return silent;
}

// Counterpart of leftUnanswered() for a command that did get a reply. Here an empty `pending`
// never matches.
bool SimulatedHemisphere::readLast(QByteArrayView pending) const
{
    QByteArrayView command = pending;
    if (command.endsWith("\r\n"))
        command.chop(2);
    bool last = false;
    m_line.locked([&] { last = !command.isEmpty() && m_lastAnswered && m_commands.back() == command; });
    return last;
}

void SimulatedHemisphere::answer(QByteArray& pending)
{
    // Corrections come in on the same port between commands; the receiver takes them and answers nothing.
    // Every command begins with '$', and the line carries each one whole.
    pending.remove(0, pending.contains('$') ? pending.indexOf('$') : pending.size());
    for (qsizetype end = pending.indexOf("\r\n"); end >= 0; end = pending.indexOf("\r\n")) {
        const QByteArray command = pending.left(end);
        pending.remove(0, end + 2);
        m_commands << command;
        QByteArray reply;
        // operator[] creates an empty entry for a command without turns; the else branch removes
        // it again, so the table does not grow with each new command.
        if (QList<QByteArray>& turns = m_turns[command]; !turns.isEmpty()) {
            // The last reply stays in the list and repeats: with replies A and B, the command gets
            // A, B, B and so on.
            reply = turns.size() > 1 ? turns.takeFirst() : turns.first();
        } else {
            m_turns.remove(command);
            reply = m_answers.contains(command) ? m_answers[command] : replyTo(command);
        }
        m_lastUnanswered = reply.isEmpty();
        m_lastAnswered = !reply.isEmpty();
        m_line.send(reply);
        // Bytes between two commands are dropped here too; otherwise they would end up at the
        // front of the next recorded command.
        pending.remove(0, pending.contains('$') ? pending.indexOf('$') : pending.size());
    }
    // What is left begins with '$' and is the start of another command, so the last one read is no
    // longer the last thing to come. Correction bytes without a '$' were dropped above and leave
    // the flags as they are.
    if (!pending.isEmpty())
        m_lastUnanswered = m_lastAnswered = false;
}

QByteArray SimulatedHemisphere::relayedReplyTo(const QByteArray& command)
{
    // Strips the 14 characters of "$JRELAY,PORTC,". Below, fields.value() yields an empty array
    // for a field the command lacks, so a short command gets a reply with empty fields.
    const QByteArray body = command.mid(14);
    const QList<QByteArray> fields = body.split(',');
    if (body.startsWith("$POWERSTATE,") || body.startsWith("$APNCFG,") || body.startsWith("$JAUTOUPGRADE,"))
        return relayed("$>" + fields[0].mid(1) + ",OK");
    if (body.startsWith("$GSM,NTRIPGGA,") || body.startsWith("$GSM,MOUNTSELECT,"))
        return relayed("$>GSM," + fields[1] + ',' + fields.value(2));
    if (body == "$GSM,STATUS")
        return relayed("$>GSM,STATUS,24,0,8,0");
    // The modem repeats where it connected: the port of a direct link, the mount point of a caster's.
    if (body.startsWith("$GSMCFG,DIRECT,"))
        return relayed("$>GSMCFG,DIRECT," + fields.value(2) + ',' + fields.value(3));
    // Exactly four fields means that no mount point was named, so the source table comes back,
    // each line in its own relay wrapper. With a fifth field the branch below repeats the
    // connection instead.
    if (body.startsWith("$GSMCFG,NTRIP,") && fields.size() == 4)
        return relayed("$>NTRIP,SOURCETABLE 200 OK") +
               relayed("$>NTRIP,STR;NEAR;Near;RTCM "
                       "3.2;1004(1),1005(10);2;GPS;NET;DEU;48.12;11.52;1;0;sim;none;B;N;"
                       "9600;") +
               relayed("$>NTRIP,ENDSOURCETABLE");
    if (body.startsWith("$GSMCFG,NTRIP,"))
        return relayed("$>GSMCFG,NTRIP," + fields.value(2) + ',' + fields.value(3) + ',' + fields.value(4));
    if (body == "$JSD,QUERYCONNECT")
        return relayed("$>JSD,CONNECTED");
    if (body == "$JSD,FREESPACE")
        return relayed("$>JSD,FREESPACE,1048576");
    if (body == "$JSD,DIR")
        return relayed("$>JSD,FILE,JOB1.bin,204800") + relayed("$>JSD,FILE,BASE.bin,1024");
    // Must precede the "$JSD,FILE," prefix test, which would otherwise answer
    // "$>JSD,FILE,NAME,OK".
    if (body == "$JSD,FILE,NAME")
        return relayed("$>JSD,FILE,NAME,JOB1.bin");
    if (body.startsWith("$JSD,FILE,"))
        return relayed("$>JSD,FILE," + fields.value(2) + ",OK");
    // These go out as a bare prompt, without the relay wrapper of the other replies.
    if ((body.startsWith("$JASC,GPGGA,") || body.startsWith("$JBIN,")) && body.contains(",PORTM"))
        return "$>\r\n";
    if (body == "$JRADIO,VERSION")
        return relayed("$>JRADIO,VERSION,HDL450,2.19,UHF");
    if (body == "$JRADIO,MODES")
        return relayed("$>JRADIO,MODES,TRIMTALK,TRANSEOT,SATEL");
    if (body == "$JRADIO,MODE")
        return relayed("$>JRADIO,MODE,TRANSEOT");
    if (body == "$JRADIO,POWER")
        return relayed("$>JRADIO,POWER,27");
    if (body == "$JRADIO,FREQUENCY")
        return relayed("$>JRADIO,FREQUENCY,450.125000,12.5");
    // Repeats a radio setting as its acknowledgement: "$JRADIO,MODE,SATEL" gives
    // "$>JRADIO,MODE,SATEL". The exact queries above must come first, or they would be echoed
    // without a value. Nothing is stored, so a later query still gives the fixed value.
    if (body.startsWith("$JRADIO,"))
        return relayed("$>" + body.mid(1));
    return {};
}

QByteArray SimulatedHemisphere::replyTo(const QByteArray& command) const
{
    if (command.startsWith("$JRELAY,PORTC,"))
        return relayedReplyTo(command);
    if (command == "$JI")
        return "$>JI,311406,1,3,09022008,01/01/1900,01/01/3000,3.6Sep08,0.000,46,55\r\n";
    if (command == "$JT")
        return "$>JT,SBX\r\n";
    if (command == "$JAPP")
        return m_applications;
    // Announces the reboot but leaves m_applications alone; a test that expects another list
    // afterwards calls setApplications().
    if (command.startsWith("$JAPP,"))
        return "$> Rebooting to Application " + command.mid(6) + "\r\n";
    if (command == "$JFREQ")
        return "$>JLBEAM,Sent 1557.8450 Used 1557.8450 Baud 1200\r\n";
    if (command == "$JDIFFX,INCLUDE")
        return "$>JDIFFX,INCLUDE,RTCM3,ATLAS,SBAS\r\n";
    if (command == "$JPRN,EXCLUDE")
        return "$>JPRN,EXCLUDE,GPS,NONE,GLO,NONE,GAL,ALL,BDS,NONE\r\n";
    if (command == "$JLBEAM")
        return "$>JLBEAM,Sent 1557.8450 Used 1557.8450 Baud 1200\r\n"
               "$>JLBEAM,1557.8450,(OMNI),MSV-C,1200,-101\r\n"
               "$>JLBEAM,1539.8325,(OMNI),AM-SAT,1200,25\r\n";
    if (command == "$JOMS")
        return "$>JOMS,VBS,OmniSTAR,Active,1,2,12/31/2018,\r\n";
    if (command == "$JSHOW,THISPORT")
        return "$>JSHOW,THISPORT,PORTA\r\n";
    if (command == "$JK,SHOW")
        return "$>JK,4F1A,1,2,12/31/2030,OPT=,L1L2RTK\r\n";
    // "$>JRTK,5,OK" and the like: the reply names the command and its first argument.
    if (command.startsWith("$JRTK,") || command.startsWith("$JBAUD,")) {
        // Finds the second comma to cut the reply after the first argument. In "$JRTK,5,1" it is
        // at index 7, so mid(1, 6) gives "JRTK,5"; "$JRTK,5" has none and is taken whole. Both get
        // "$>JRTK,5,OK".
        const qsizetype second = command.indexOf(',', command.indexOf(',') + 1);
        return "$>" + (second < 0 ? command.mid(1) : command.mid(1, second - 1)) + ",OK\r\n";
    }
    // Comes after the exact matches, so "$JPRN,EXCLUDE" gets its list while "$JPRN,EXCLUDE," with
    // arguments gets the prompt.
    if (command == "$JOFF" ||
        std::ranges::any_of(kPrompted, [&](QByteArrayView p) { return command.startsWith(p); }))
        return "$>\r\n";
    return {};
}

QByteArray SimulatedHemisphere::binaryPosition(const BinaryPosition& p)
{
    // 8 header bytes, 52 of data, 2 of checksum and CR LF: 8 + 52 + 2 + 2 = 64. Data fields that
    // are not written below stay zero.
    constexpr qsizetype kSize = 64;
    constexpr quint16 kDataLength = 52;
    QByteArray m(kSize, '\0');
    m.replace(0, 4, "$BIN");
    qToLittleEndian<quint16>(1, m.data() + 4);
    qToLittleEndian<quint16>(kDataLength, m.data() + 6);
    m[8] = char(p.age);
    m[9] = char(p.satellites);
    qToLittleEndian<quint16>(p.week, m.data() + 10);
    qToLittleEndian<double>(p.timeOfWeek, m.data() + 12);
    qToLittleEndian<double>(p.latitude, m.data() + 20);
    qToLittleEndian<double>(p.longitude, m.data() + 28);
    qToLittleEndian<float>(p.height, m.data() + 36);
    qToLittleEndian<float>(p.velocityNorth, m.data() + 40);
    qToLittleEndian<float>(p.velocityEast, m.data() + 44);
    qToLittleEndian<quint16>(p.mode, m.data() + 56);
    // Plain sum of the data bytes 8 to 59, without the header. At most 52 x 255 = 13260, it fits
    // 16 bits. It must follow the last write to the data.
    quint16 sum = 0;
    for (qsizetype i = 8; i < 8 + kDataLength; ++i)
        sum = quint16(sum + quint8(m[i]));
    qToLittleEndian<quint16>(sum, m.data() + 60);
    m[62] = '\r';
    m[63] = '\n';
    return m;
}
