#include "support/simulators/SimulatedHemisphere.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"

const QByteArray SimulatedHemisphere::kEpoch =
    "$GPZDA,123519.00,15,03,2018,00,00*67\r\n"
    "$GPGGA,123519.00,4807.0380000,N,01131.0000000,E,4,12,0.9,545.400,M,46.900,M,1.0,0042*4E\r\n"
    "$GPGST,123519.00,0.010,0.012,0.008,45.0,0.011,0.009,0.020*6A\r\n";

namespace {

constexpr QByteArrayView kPrompted[] = {"$JOFF", "$JNP,7", "$JMASK,", "$JASC,", "$JDIFF,", "$JFREQ,"};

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
    if (command == "$JOFF" || command == "$JNP,7" || std::ranges::any_of(kPrompted, [&](QByteArrayView p) {
            return p.endsWith(',') && command.startsWith(p);
        }))
        return "$>\r\n";
    return {};
}
