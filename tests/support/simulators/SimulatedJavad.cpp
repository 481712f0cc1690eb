/*
 * Plays the receiver's end of a scripted line for tests, answering commands from tables that the
 * test fills beforehand. Incoming bytes reach handle(), which cuts them into commands for answer()
 * or, while the terminal echoes, into lines for the attached radio. The handler runs on the line's
 * thread, so the setters and commands() go through m_line.locked() to reach the state it uses.
 */
#include "support/simulators/SimulatedJavad.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

SimulatedJavad::SimulatedJavad(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    setValue("/par/rcv", "{id=JV123,model=TRIUMPH,ver={main=\"3.7\"}}");
    setValue("/par/pwr", "{ext=12.1,bat={a=7.9,b=7.8}}");
    setValue("/par/opts", "{_GLO={cur=1,max=1}}");
    setValue("/log", "{}");
    setValue("/cur/log", "");
    // Asked for once, the receiver sends its satellites as NMEA.
    onCommand("out,/cur/term,/msg/nmea/GSA:0", "$GPGSA,A,3,02,05,09,12,20,,,,,,,,1.6,0.9,1.3*31\r\n");
    onCommand("out,/cur/term,/msg/nmea/GSV:0", "$GPGSV,1,1,02,02,29,068,50,05,56,096,48*7C\r\n");
    m_line.setHandler([this](QByteArray& pending) { handle(pending); });
}

void SimulatedJavad::setValue(const QByteArray& path, const QByteArray& value)
{
    m_line.locked([&] { m_values[path] = value; });
}

void SimulatedJavad::setStates(const QByteArray& path, const QList<QByteArray>& states)
{
    m_line.locked([&] { m_states[path] = states; });
}

void SimulatedJavad::onCommand(const QByteArray& prefix, const QByteArray& bytes)
{
    m_line.locked([&] { m_extra.push_back({prefix, bytes}); });
}

void SimulatedJavad::refuse(const QByteArray& prefix)
{
    m_line.locked([&] { m_refused << prefix; });
}

QList<QByteArray> SimulatedJavad::commands() const
{
    QList<QByteArray> commands;
    m_line.locked([&] { commands = unshared(m_commands); });
    return commands;
}

// Latitude and longitude go in as the text given. Height and sigma get three decimals, so 600
// reads 600.000 and 0.01 reads 0.010, and the one sigma fills two fields.
QByteArray SimulatedJavad::navPos(const Fix& f)
{
    const QByteArray time = f.time.toUTC().toString(u"hhmmss.zz").toLatin1();
    const QByteArray sigma = QByteArray::number(f.sigma, 'f', 3);
    return "NP,NAVPOS,1," + time + ",0," + f.solution + ",{12,6},W84," + f.latitude + ',' + f.longitude +
           ',' + QByteArray::number(f.height, 'f', 3) + ",0,0,0.8,1.1," + sigma + ',' + sigma +
           ",0.0,0,0.0,0,0,0,0,0,1.0\r\n";
}

void SimulatedJavad::attachRadio(SimulatedRadio* radio)
{
    m_line.locked([&] { m_radio = radio; });
    if (radio)
        radio->detach = [this] { m_line.locked([this] { m_radio = nullptr; }); };
}

void SimulatedJavad::handle(QByteArray& pending)
{
    // While echoing, each line goes through to the port: the radio's end with CR LF.
    while (m_echo) {
        const qsizetype end = pending.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        // QUIT ends the loop, and what is left in pending is then read as commands below. Without
        // a radio, other lines are dropped.
        if (line == "QUIT")
            m_echo = false;
        else if (!line.isEmpty() && m_radio)
            m_line.send(m_radio->replyTo(line));
    }
    for (qsizetype end = pending.indexOf("\n\r"); end >= 0; end = pending.indexOf("\n\r")) {
        const QByteArray command = pending.left(end).trimmed();
        pending.remove(0, end + 2);
        if (!command.isEmpty())
            answer(command);
    }
}

void SimulatedJavad::answer(const QByteArray& command)
{
    m_commands << command;
    // These bytes go out before the command's own reply, even for a refused command.
    for (const auto& [prefix, bytes] : std::as_const(m_extra))
        if (command.startsWith(prefix))
            m_line.send(bytes);
    const bool refused =
        std::ranges::any_of(m_refused, [&](const QByteArray& prefix) { return command.startsWith(prefix); });
    if (command.startsWith("%ack%set,/par/cur/term/echo,/dev/ser/") && !refused)
        m_echo = true;
    // A refused "%ack%" command gets an error line, but a refused "%req" gets silence.
    if (command.startsWith("%ack%")) {
        m_line.send((refused ? "ER012" : "RE002") + QByteArray("%ack%\r\n"));
    } else if (command.startsWith("%req") && !refused) {
        // "%req%print,PATH:on", or a state poll "%req-off%print,PATH:on".
        const qsizetype close = command.indexOf('%', 1);
        // "%req-off%print,/par/pwr:on" gives the tag "%req-off%" and the path "/par/pwr".
        const QByteArray tag = command.left(close + 1);
        QByteArray path = command.mid(command.indexOf(',') + 1);
        path.chop(3); // ":on"
        if (m_states.contains(path)) {
            QList<QByteArray>& states = m_states[path];
            // States win over a value stored for the same path. With the states A and B, three
            // polls report A, B and B; an empty list reports an empty state.
            const QByteArray state = states.value(0);
            if (states.size() > 1)
                states.removeFirst();
            m_line.send("RE020" + tag + path + '=' + state + "\r\n");
        } else if (m_values.contains(path)) {
            // An empty value still splits into one empty part, so "/cur/log" is answered with
            // nothing after the equals sign. An unknown path gets no reply.
            for (const QByteArray& value : m_values.value(path).split('\n'))
                m_line.send("RE040" + tag + path + '=' + value + "\r\n");
        }
    }
}
