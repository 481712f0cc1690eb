#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

/// A UHF radio behind a receiver's port, as a scripted receiver relays to it: each "SL" query gets its value
/// in one line, each setting "OK", and an unknown command or a value out of range "ERROR". It keeps what it
/// is set to.
///
///     SimulatedRadio radio;
///     receiver.attachRadio(&radio);
struct SimulatedRadio {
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

    double frequency = 438.125; ///< MHz
    double lowest = 403.0, highest = 473.0;
    int power = 500; ///< mW
    int protocol = 0;
    double spacing = 12.5; ///< kHz
    bool silent = false;
    QList<QByteArray> commands;   ///< all it got
    std::function<void()> detach; ///< set by the receiver it is attached to
};
