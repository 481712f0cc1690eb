/*
 * Connects the rover to a simulated receiver and reads the choices that the correction link pages
 * offer. The connection and the link query both overwrite the program's instrument type and the
 * stored profile, which stay that way for the steps that follow.
 */
#include "support/app/RoverConnection.h"

#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnssui/profiles/CPageGPSCfgLnk.h"
#include "services/ProgramSettings.h"
#include "support/simulators/StillEpochs.h"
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
    // Runs after the defaults and before storing, so `adjust` can override the port, baud rate and
    // tolerance mode set above.
    if (adjust)
        adjust(profile);
    gnss.config().StoreCurrentProfile();
    QString error;
    bool connected = false;
    // Connect runs inside the callback, so that epochs arrive during the attempt; its result and
    // error text come out through the captured locals.
    receiver.streamWhile(epochAt, -50, [&] { connected = gnss.Connect(false, &error); });
    ASSERT_TRUE(connected) << error.toStdString();
}

void connectRoverLocalisedOnR1(SimulatedReceiver& receiver, int port)
{
    connectRoverWhileStreaming(receiver, port, {}, stillEpochAt);
    Pnt local = Pnt::at({1000.0, 2000.0, 100.0});
    local.name = u"R1"_s;
    // Ties the local point 1000, 2000, 100 to 49 N, 117 W at 600, so local heights lie 500 below
    // the receiver's.
    ASSERT_TRUE(CTransform::instance().LocaliseOnSinglePoint(local, {49.0, -117.0, 600.0}, {}));
}

QStringList entriesOf(ScreenDriver& ui, const QString& label)
{
    QStringList entries;
    // A control that is not a combo box gives an empty list, just as a combo box without entries
    // does.
    if (const auto* combo = qobject_cast<QComboBox*>(&ui.control(label)))
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    return entries;
}

QStringList offeredCorrectionFormats(ScreenDriver& ui)
{
    ui.tap(u"Settings"_s);
    ui.tap(u"Correction link settings"_s);
    ui.expectTitle(u"Correction Link"_s);
    const QStringList entries = entriesOf(ui, u"Format"_s);
    ui.closeAll();
    return entries;
}

QStringList correctionLinksOffered(ScreenDriver& ui, InstrumentType kind, quint32 model,
                                   const std::function<void()>& whileOpen)
{
    ProgramSettings::instance().instrumentType = kind;
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(kind));
    // The profile takes what SelectModel returns, not `model` itself.
    gnss.config().current.Model = gnss.config().SelectModel(int(model), int(kind));
    gnss.config().StoreCurrentProfile();
    // Built only after the profile is stored, and closed below before it goes out of scope.
    CPageGPSCfgLnk page;
    ui.open(page);
    // Read before `whileOpen` runs, so nothing that callback changes on the page shows in the
    // returned list.
    const QStringList entries = entriesOf(ui, u"Corrections by"_s);
    if (whileOpen)
        whileOpen();
    ui.tap(u"Close"_s);
    return entries;
}
