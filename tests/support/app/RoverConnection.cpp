#include "support/app/RoverConnection.h"

#include "gnss/G2.h"
#include "services/ProgramSettings.h"
#include "support/ui/ScreenDriver.h"

#include <QComboBox>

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

QStringList offeredCorrectionFormats(ScreenDriver& ui)
{
    ui.tap(u"Settings"_s);
    ui.tap(u"Correction link settings"_s);
    ui.expectTitle(u"Correction Link"_s);
    QStringList entries;
    if (const auto* combo = qobject_cast<QComboBox*>(&ui.control(u"Format"_s)))
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    ui.closeAll();
    return entries;
}
