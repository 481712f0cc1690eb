#include "support/app/RoverConnection.h"

#include "gnss/G2.h"
#include "services/ProgramSettings.h"

#include <gtest/gtest.h>

void connectRoverWhileStreaming(SimulatedReceiver& receiver, int port,
                                const std::function<void(structProfileG2&)>& adjust,
                                const std::function<SimulatedReceiver::Epoch(int second)>& epochAt)
{
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    profile.Port = {.Port = port, .Baud = 115200};
    profile.Tolerances.Selected_Tolerance = 2;
    if (adjust)
        adjust(profile);
    gnss.config().StoreCurrentProfile();
    QString error;
    bool connected = false;
    receiver.streamWhile(epochAt, -50, [&] { connected = gnss.Connect(false, &error); });
    ASSERT_TRUE(connected) << error.toStdString();
}
