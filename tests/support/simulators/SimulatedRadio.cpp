/*
 * Answers a radio's text commands from one State, which the test can read and edit meanwhile.
 * replyTo() records the command, then matches it against the fixed queries and after them the
 * settings; a setting that passes its check changes the State, so the next query tells the new
 * value. Every method holds the mutex for its whole run.
 */
#include "support/simulators/SimulatedRadio.h"

#include "support/simulators/Unshared.h"

SimulatedRadio::State SimulatedRadio::state() const
{
    const std::lock_guard lock(m_mutex);
    State copy = m_state;
    copy.commands = unshared(m_state.commands);
    return copy;
}

void SimulatedRadio::change(const std::function<void(State&)>& edit)
{
    const std::lock_guard lock(m_mutex);
    // The edit runs with the mutex held, and the mutex is not recursive: an edit must not call
    // state(), change() or replyTo() on the same radio.
    edit(m_state);
}

QByteArray SimulatedRadio::replyTo(const QByteArray& command)
{
    const std::lock_guard lock(m_mutex);
    // The names bind by position and by reference: they must follow the order of State's members,
    // and assigning to one changes m_state.
    auto& [frequency, lowest, highest, power, protocol, spacing, silent, commands] = m_state;
    commands << command;
    if (silent)
        return {};
    // Settings have five characters before the value: "SL&F=433.125" leaves "433.125".
    const auto value = [&] { return command.mid(5); };
    if (command == "SL&F?")
        return QByteArray::number(frequency, 'f', 5) + " MHz\r\n";
    if (command == "SL&+?")
        return QByteArray::number(lowest, 'f', 5) + " MHz\r\n";
    if (command == "SL&-?")
        return QByteArray::number(highest, 'f', 5) + " MHz\r\n";
    if (command == "SL%V?")
        return "V07.22.2\r\n";
    if (command == "SL!D?")
        return "3AS-EPIC\r\n";
    if (command == "SL@P?")
        return QByteArray::number(power) + " mW\r\n";
    if (command == "SL@S?")
        return QByteArray::number(protocol) + "\r\n";
    if (command == "SL&W?")
        return QByteArray::number(spacing) + " kHz\r\n";
    // Stays false when the text is no number, so the setting falls through to "ERROR" and nothing
    // changes.
    bool ok = false;
    if (command.startsWith("SL&F=")) {
        const double wanted = value().toDouble(&ok);
        if (ok && wanted >= lowest && wanted <= highest) {
            frequency = wanted;
            return "OK\r\n";
        }
    } else if (command.startsWith("SL@P=")) {
        const int wanted = value().toInt(&ok);
        if (ok && wanted >= 10 && wanted <= 1000) {
            power = wanted;
            return "OK\r\n";
        }
    } else if (command.startsWith("SL@S=")) {
        const int wanted = value().toInt(&ok);
        if (ok && wanted >= 0 && wanted <= 5) {
            protocol = wanted;
            return "OK\r\n";
        }
    } else if (command.startsWith("SL&W=")) {
        const int wanted = value().toInt(&ok);
        // Set in Hz but kept and reported in kHz: 12500 becomes 12.5.
        if (ok && (wanted == 12500 || wanted == 20000 || wanted == 25000)) {
            spacing = wanted / 1000.0;
            return "OK\r\n";
        }
    }
    return "ERROR\r\n";
}
