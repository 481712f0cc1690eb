#include "support/simulators/SimulatedHemisphere.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"

#include <QtEndian>

const QByteArray SimulatedHemisphere::kEpoch =
    "$GPZDA,123519.00,15,03,2018,00,00*67\r\n"
    "$GPGGA,123519.00,4807.0380000,N,01131.0000000,E,4,12,0.9,545.400,M,46.900,M,1.0,0042*4E\r\n"
    "$GPGST,123519.00,0.010,0.012,0.008,45.0,0.011,0.009,0.020*6A\r\n";

namespace {

constexpr QByteArrayView kPrompted[] = {"$JMASK,", "$JASC,", "$JDIFF,", "$JFREQ,",  "$JMODE,",
                                        "$JAGE,",  "$JBIN,", "$JHP,",   "$JDIFFX,", "$JNP,"};

} // namespace

SimulatedHemisphere::SimulatedHemisphere(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { answer(pending); });
}

QList<QByteArray> SimulatedHemisphere::commands() const
{
    QList<QByteArray> list;
    m_line.locked([&] { list = m_commands; });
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

void SimulatedHemisphere::setApplications(const QByteArray& reply)
{
    m_line.locked([&] { m_applications = reply; });
}

void SimulatedHemisphere::answer(QByteArray& pending)
{
    for (qsizetype end = pending.indexOf("\r\n"); end >= 0; end = pending.indexOf("\r\n")) {
        const QByteArray command = pending.left(end);
        pending.remove(0, end + 2);
        m_commands << command;
        m_line.send(m_answers.contains(command) ? m_answers[command] : replyTo(command));
    }
}

QByteArray SimulatedHemisphere::replyTo(const QByteArray& command) const
{
    if (command == "$JI")
        return "$>JI,311406,1,3,09022008,01/01/1900,01/01/3000,3.6Sep08,0.000,46,55\r\n";
    if (command == "$JT")
        return "$>JT,SBX\r\n";
    if (command == "$JAPP")
        return m_applications;
    if (command.startsWith("$JAPP,"))
        return "$> Rebooting to Application " + command.mid(6) + "\r\n";
    if (command == "$JFREQ")
        return "$>JLBEAM,Sent 1557.8450 Used 1557.8450 Baud 1200\r\n";
    if (command == "$JOMS")
        return "$>JOMS,VBS,OmniSTAR,Active,1,2,12/31/2018,\r\n";
    if (command == "$JSHOW,THISPORT")
        return "$>JSHOW,THISPORT,PORTA\r\n";
    if (command == "$JK,SHOW")
        return "$>JK,4F1A,1,2,12/31/2030,OPT=,L1L2RTK\r\n";
    // "$>JRTK,5,OK" and the like: the reply names the command and its first argument.
    if (command.startsWith("$JRTK,") || command.startsWith("$JBAUD,")) {
        const qsizetype second = command.indexOf(',', command.indexOf(',') + 1);
        return "$>" + (second < 0 ? command.mid(1) : command.mid(1, second - 1)) + ",OK\r\n";
    }
    if (command == "$JOFF" ||
        std::ranges::any_of(kPrompted, [&](QByteArrayView p) { return command.startsWith(p); }))
        return "$>\r\n";
    return {};
}

QByteArray SimulatedHemisphere::binaryPosition(const BinaryPosition& p)
{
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
    quint16 sum = 0;
    for (qsizetype i = 8; i < 8 + kDataLength; ++i)
        sum = quint16(sum + quint8(m[i]));
    qToLittleEndian<quint16>(sum, m.data() + 60);
    m[62] = '\r';
    m[63] = '\n';
    return m;
}
