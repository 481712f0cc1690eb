#pragma once

#include "gnss/base/G2Base.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <mutex>
#include <vector>

/// A scripted receiver of a make on a pseudo-terminal, and its driver connected to it directly, collecting
/// the epochs it publishes.
template <class Simulator, class DefaultDriver>
class DriverRig : public testing::Test {
protected:
    static constexpr int kPort = 7;

    explicit DriverRig(quint32 model)
    {
        settings.model = model;
        settings.port = {.Port = kPort, .Baud = 115200};
        settings.correctionMode = CorrectionLink::Radio;
        settings.correctionOutput.Port = 0; // as the profile leaves it: no controller port of its own
    }

    template <class Driver = DefaultDriver>
    std::unique_ptr<Driver> connect()
    {
        auto driver = std::make_unique<Driver>(settings);
        QObject::connect(driver.get(), &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
            std::lock_guard lock(mutex);
            if (newPosition)
                epochs.push_back(data);
        });
        EXPECT_TRUE(driver->ConnectReceiver());
        return driver;
    }

    size_t epochCount()
    {
        std::lock_guard lock(mutex);
        return epochs.size();
    }

    FakeClock clock;
    Simulator receiver{kPort};
    G2ReceiverSettings settings;
    std::mutex mutex;
    std::vector<G2Data> epochs;
};
