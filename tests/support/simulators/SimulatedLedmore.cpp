/*
 * Plays a receiver that is driven by lines of comma-separated text. The constructor enters the
 * line's device path in the port table, fills in the values a get can read and installs the
 * handler. Bytes that arrive then go through handle(), which cuts them into commands, and
 * answer(), which records each command and sends at most one reply. The test's setters and
 * commands() go through the line's lock, because the handler uses the same members on the line's
 * own thread.
 */
#include "support/simulators/SimulatedLedmore.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"
#include "support/simulators/Unshared.h"

#include <cctype>

SimulatedLedmore::SimulatedLedmore(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    setValue("device.sys_mode", "STATIC");
    setValue("device.cur_sysmode", "STATIC");
    setValue("device.record.status", "0");
    setValue("device.record.point_name", "");
    setValue("device.info", "LM-10|5123456|a|b|c|d|e|f|g|V3.2");
    setValue("device.expire_date", "2027-01-01");
    setValue("device.cur_datalink", "UHF");
    setValue("device.power_free", "85");
    setValue("gnss.satellite.track.gps", "ALL");
    setValue("gnss.satellite.track.glonass", "ALL");
    m_line.setHandler([this](QByteArray& pending) { handle(pending); });
}

void SimulatedLedmore::setValue(const QByteArray& path, const QByteArray& value)
{
    m_line.locked([&] { m_values[path] = value; });
}

void SimulatedLedmore::answerWith(const QByteArray& path, const QByteArray& lines)
{
    m_line.locked([&] { m_answers[path] = lines; });
}

void SimulatedLedmore::refuse(const QByteArray& prefix)
{
    m_line.locked([&] { m_refused << prefix; });
}

QList<QByteArray> SimulatedLedmore::commands() const
{
    QList<QByteArray> commands;
    m_line.locked([&] { commands = unshared(m_commands); });
    return commands;
}

void SimulatedLedmore::handle(QByteArray& pending)
{
    // The end is looked up afresh after each removal, so several commands that arrive together are
    // all answered, while a tail without its line end stays in `pending`.
    for (qsizetype end = pending.indexOf("\r\n"); end >= 0; end = pending.indexOf("\r\n")) {
        QByteArray command = pending.left(end);
        pending.remove(0, end + 2);
        // Corrections come in on the same port between commands; the receiver takes them and answers
        // nothing. A command begins with '#'.
        if (const qsizetype start = command.indexOf('#'); start > 0)
            command.remove(0, start);
        // A blank at the end can be a value: only the leading ones go.
        while (!command.isEmpty() && std::isspace(static_cast<unsigned char>(command.front())))
            command.remove(0, 1);
        // A bare line end or a line of blanks is dropped here and does not show in commands().
        if (!command.isEmpty())
            answer(command);
    }
}

void SimulatedLedmore::answer(const QByteArray& command)
{
    // Recorded before any check, so refused and unanswered commands show in commands() too.
    m_commands << command;
    const bool refused =
        std::ranges::any_of(m_refused, [&](const QByteArray& prefix) { return command.startsWith(prefix); });
    const QByteArray status = refused ? "FAIL" : "OK";
    if (!command.startsWith("#sic,,"))
        return;
    // The prefix is six characters long: "#sic,,get,device.info" gives the verb "get" and the path
    // "device.info". value() gives an empty part where one is missing.
    const QList<QByteArray> parts = command.mid(6).split(',');
    const QByteArray verb = parts.value(0);
    const QByteArray path = parts.value(1);
    // A scripted answer goes before everything below, so a set on such a path leaves m_values as
    // it was. An empty one means silence, which is why contains() decides and not the text.
    if (m_answers.contains(path)) {
        if (!m_answers.value(path).isEmpty())
            m_line.send(m_answers.value(path));
        return;
    }
    if (verb == "log" && path == "gpxxx") {
        m_line.send("$GPXXX,5123456,,2027-01-01,,,,UHF,V3.1,ROVER*00\r\n");
        return;
    }
    if (verb == "get") {
        const QByteArray value = m_values.value(path);
        m_line.send("@SIC,,GET," + path.toUpper() + ',' + (m_values.contains(path) ? status : "FAIL") + ',' +
                    value + "*00\r\n");
        return;
    }
    m_line.send("@SIC,," + verb.toUpper() + ',' + path.toUpper() + ',' + status + "*00\r\n");
    // The value is kept in upper case and ends at the next comma: after a set to "rover" a get
    // answers "ROVER".
    if (verb == "set" && !refused && parts.size() > 2)
        m_values[path] = parts.value(2).toUpper();
}
