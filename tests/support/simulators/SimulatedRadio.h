#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <mutex>

/// A UHF radio behind a receiver's port, as a scripted receiver relays to it: each "SL" query gets its value
/// in one line, each setting "OK", and an unknown command or a value out of range "ERROR". It keeps what it
/// is set to. The receiver's serving thread answers through it while the test reads and changes it, so
/// both go through its lock.
///
///     SimulatedRadio radio;
///     radio.change([](SimulatedRadio::State& state) { state.frequency = 433.125; });
///     receiver.attachRadio(&radio);
class SimulatedRadio {
public:
    struct State {
        double frequency = 438.125; ///< MHz
        double lowest = 403.0, highest = 473.0;
        int power = 500; ///< mW
        int protocol = 0;
        double spacing = 12.5; ///< kHz
        bool silent = false;
        QList<QByteArray> commands; ///< all it got
    };

    SimulatedRadio() = default;
    SimulatedRadio(const SimulatedRadio&) = delete;
    SimulatedRadio& operator=(const SimulatedRadio&) = delete;
    /// Takes itself off the receiver it is attached to, whose line goes on serving after it.
    ~SimulatedRadio()
    {
        if (detach)
            detach();
    }

    [[nodiscard]] QByteArray replyTo(const QByteArray& command);
    /// What it is set to now, and the commands it got. Any thread.
    [[nodiscard]] State state() const;
    /// Any thread.
    void change(const std::function<void(State&)>& edit);

    std::function<void()> detach; ///< set by the receiver it is attached to

private:
    mutable std::mutex m_mutex;
    State m_state;
};
