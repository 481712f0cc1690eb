#pragma once

#include "gnss/G2.h"
#include "services/ProgramSettings.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QTimer>

/// Connects the program's rover to `receiver` on `port`, which streams epochs ten times a second until the
/// connection is made; `second` counts the epochs' seconds on.
inline void connectBenchRover(SimulatedReceiver& receiver, int port, int& second)
{
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    gnss.config().current.Port = {.Port = port, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    QTimer stream;
    QObject::connect(&stream, &QTimer::timeout, [&] {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second++);
        receiver.epoch(epoch);
    });
    stream.start(100);
    gnss.Connect(false);
    stream.stop();
}
