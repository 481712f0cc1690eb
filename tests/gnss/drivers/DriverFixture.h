#pragma once

#include "gnss/G2.h"
#include "instrument/link/CGPSSerial.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <thread>
#include <vector>

/// A receiver of `model`, scripted by `Simulator` on a pseudo-terminal, connected through the manager: the
/// epochs it publishes collect in `epochs`, the commands of the connection in `connecting`.
template <class Simulator>
class DriverFixture : public testing::Test {
protected:
    static constexpr int kReceiverPort = 7;

    template <class... Arguments>
    DriverFixture(quint32 model, int baud, Arguments&&... arguments)
        : simulated(kReceiverPort, std::forward<Arguments>(arguments)...)
    {
        settings.model = model;
        settings.port = {.Port = kReceiverPort, .Baud = baud};
        settings.antennaHeightToPhaseCentre = 2.0;
        QObject::connect(&manager, &G2::epochArrived, [this](const G2Data& data, bool newPosition) {
            if (newPosition)
                epochs.push_back(data);
        });
    }

    bool connect()
    {
        manager.setReceiverSettings(settings);
        QString error;
        const bool connected = manager.Connect(false, &error);
        EXPECT_TRUE(connected) << error.toStdString();
        if constexpr (requires {
                          simulated.commands();
                          simulated.clearCommands();
                      }) {
            connecting = simulated.commands();
            simulated.clearCommands();
        }
        return connected;
    }
    bool waitForEpochs(size_t count)
    {
        return eventually([&] { return epochs.size() >= count; });
    }
    /// A wait for a command that the scripted receiver left unanswered ends at once, at its time-out; every
    /// other wait lasts until its answer comes, however slow the machine. For a simulator that knows what it
    /// left unanswered.
    void expireUnansweredWaits()
    {
        clock.expireWaitsWhen([this] {
            const G2Base* driver = manager.driver();
            return simulated.leftUnanswered(driver ? driver->pendingCommand() : QByteArray());
        });
    }
    /// What the port's trace holds after `work`: the bytes both ways and the stages the task's wait box
    /// showed, in their order.
    QByteArray traced(const std::function<void()>& work)
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("trace.txt"));
        manager.driver()->port().SetTraceFile(path, QStringLiteral("test"));
        CGPSSerial::setTracing(true);
        work();
        CGPSSerial::setTracing(false);
        QFile trace(path);
        return trace.open(QIODevice::ReadOnly) ? trace.readAll() : QByteArray();
    }
    /// Runs `work` while the scripted receiver streams `bytes` every 10 ms from a thread of its own, as a
    /// receiver goes on sending its epochs while an operation runs.
    void streamDuring(const QByteArray& bytes, const std::function<void()>& work)
    {
        std::jthread stream([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                simulated.send(bytes);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        work();
    }
    template <class Driver>
    Driver& driverAs()
    {
        return *static_cast<Driver*>(manager.driver());
    }

    FakeClock clock;
    Simulator simulated;
    G2ReceiverSettings settings;
    // Before the manager, which still delivers epochs while it disconnects on the way out.
    std::vector<G2Data> epochs;
    QList<QByteArray> connecting; ///< what the connection sent, where the simulator collects commands
    G2 manager;
};
