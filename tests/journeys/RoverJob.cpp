#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/settings/CSettingsXML.h"
#include "view/KRVView.h"

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;
using ScreenJourney = AppTest;

/// A rover receiver simulated on a port, for the journeys of the program that connects to it.
class RoverRig {
public:
    explicit RoverRig(ScreenDriver& ui) : ui(ui) {}

    void connectRover()
    {
        G2& gnss = G2::instance();
        connectRoverWhileStreaming(
            receiver, kReceiverPort,
            [this](structProfileG2& profile) {
                profile.Antenna.Height = 0;
                if (!caster)
                    return;
                profile.Correction.Mode = CorrectionLink::Internet;
                profile.Internet.Mode = InternetMode::NtripClient;
                profile.NTRIP.IPAddress = u"127.0.0.1"_s;
                profile.NTRIP.Port = caster->port();
                profile.NTRIP.CasterMountpoint = u"NEAR"_s;
                profile.NTRIP.Username = u"rover"_s;
                profile.NTRIP.Password = u"s3cret"_s;
                profile.NTRIP.CasterNMEA = true;
            },
            [this](int second) { return at(second); });
        // What the receiver sent while connecting has been handled; what follows is refused by every mode.
        receiver.epoch(at(-1, 99.0));
        receiver.epoch(at(0, 99.0));
        ui.waitUntil([&] { return gnss.epochTime() >= at(-1).time; }, u"the last epoch before measuring"_s);
    }

    SimulatedReceiver::Epoch at(int second, double pdop = 1.5) const
    {
        SimulatedReceiver::Epoch epoch = stillEpochAt(second);
        epoch.separation = 0;
        epoch.pdop = pdop;
        epoch.sigmaNorth = epoch.sigmaEast = epoch.sigmaUp = 0.01;
        return epoch;
    }

    ScreenDriver& ui;
    SimulatedReceiver receiver{kReceiverPort};
    SimulatedCaster* caster = nullptr; ///< corrections come from it when given
};

/// A point at 49 N, 117 W in the default UTM zone 11: five fixed epochs within the RTK fixed mode store it.
TEST_F(Journey, RoverJob)
{
    SimulatedCaster caster;
    const QByteArray rtcm("\xD3\x00\x03\x3E\xD0\x00\x9A\x1B\x2C", 9);
    caster.addStream("NEAR", rtcm);
    caster.setCredentials("rover", "s3cret");
    bootWithProject();
    RoverRig rover(ui);
    rover.caster = &caster;
    rover.connectRover();
    ASSERT_TRUE(rover.receiver.waitFor(rtcm + rtcm)) << "the caster's corrections reach the receiver";
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    EXPECT_FALSE(ui.isEnabled("Store"));

    rover.receiver.epoch(rover.at(1, 4.01));
    ui.waitUntil([&] { return ui.value("PDOP") == u"4.01"_s; }, u"the refused epoch"_s);
    for (int second = 2; second <= 5; ++second)
        rover.receiver.epoch(rover.at(second, 4.00));
    ui.waitUntil([&] { return ui.value("Status") == u"Epochs to go: 1"_s; }, u"the fourth accepted epoch"_s);
    EXPECT_FALSE(ui.isEnabled("Store")) << "four epochs are not enough";
    rover.receiver.epoch(rover.at(6));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the fifth accepted epoch"_s);
    EXPECT_EQ(ui.value("Status"), u"Tolerance met"_s);

    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const auto points = PointStoreBase::instance().points();
    ASSERT_FALSE(points.empty());
    const Pnt point = points.back()->getPnt();
    EXPECT_NEAR(point.east, 500000.000, 0.0005);
    EXPECT_NEAR(point.north, 5427455.781, 0.0005);

    // A second point: the tolerance notes of the journal came with the first one only.
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    for (int second = 7; second <= 11; ++second)
        rover.receiver.epoch(rover.at(second));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the second point's epochs"_s);
    ui.tap("Store");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the second point stored"_s);
    const QByteArray journal = projectFile(u".raw"_s);
    EXPECT_EQ(journal.count("GNSS Profile Tolerance RT:"), 1) << journal.toStdString();
    EXPECT_LT(journal.indexOf("GNSS Profile Tolerance RT:"), journal.indexOf("GS,PN1,"));
    EXPECT_TRUE(journal.contains("GS,PN1,N 5427455.7811,E 500000.0000,"));
    EXPECT_TRUE(journal.contains("GS,PN2,"));
    EXPECT_FALSE(journal.contains("s3cret")) << "no password in the journal";
    ASSERT_TRUE(CSettingsXML::instance().Save());
    EXPECT_TRUE(settingsFile(u"Settings.xml"_s).contains("<CasterMountpoint>NEAR<"));
    EXPECT_FALSE(settingsFile(u"Settings.xml"_s).contains("s3cret")) << "nor in the settings";
    EXPECT_FALSE(caster.positions().isEmpty()) << "the caster heard where the rover is";
}

/// The antenna height entered on the GNSS tasks' Antenna page reduces the next point at once: with an
/// antenna that has no model, the mark lies the 1.5 m entered under the antenna, which stands 600 m above
/// the ellipsoid (no geoid separation, so the elevation is the same).
TEST_F(Journey, RoverJobAntennaHeightFromTheAntennaPage)
{
    bootWithProject();
    RoverRig rover(ui);
    rover.connectRover();
    ui.run([] { G2::instance().config().current.Antenna = {.Model = 999}; });
    openGnssTask(ui, u"Antenna"_s);
    ui.expectTitle("Antenna");
    ui.type("Antenna height", u"1.5"_s);
    ui.tap("OK");
    EXPECT_FALSE(ui.shows("did not take the antenna")) << "the controller applies it";
    ui.closeAll();

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    for (int second = 1; second <= 5; ++second)
        rover.receiver.epoch(rover.at(second));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"five accepted epochs"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Antenna height"), u"1.500m"_s);
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const CgPoint& stored = *PointStoreBase::instance().points().back();
    ASSERT_TRUE(stored.HasGeodetic());
    EXPECT_NEAR(stored.geodetic->height, 598.5, 0.0005);
    EXPECT_NEAR(stored.elev, 598.5, 0.0005);
}

/// The antenna height entered before a restart is the one taken off the demo's heights after it, as the
/// strip shows it. The demo's track begins at a stop where the antenna stands 597.2 m above the geoid with a
/// separation of -17.2 m, 580.0 m above the ellipsoid; the mark lies the 2 m entered under it, at 578.0 m
/// (no geoid in the project, so that is its elevation).
TEST_F(Journey, RoverDemoAntennaHeightHoldsAcrossARestart)
{
    bootWithProject();
    ASSERT_TRUE(connectRoverDemo(ui));
    ui.run([] { G2::instance().config().current.Antenna = {.Model = 999}; });
    openGnssTask(ui, u"Antenna"_s);
    ui.expectTitle("Antenna");
    ui.type("Antenna height", u"2"_s);
    ui.tap("OK");
    ui.closeAll();

    restart();
    ASSERT_TRUE(connectRoverDemo(ui));
    EXPECT_DOUBLE_EQ(GnssBase::instance().GetAntennaHeight(AntennaHeightKind::Entered), 2.0);
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the demo's epochs"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Antenna height"), u"2.000m"_s);
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const CgPoint& stored = *PointStoreBase::instance().points().back();
    EXPECT_NEAR(stored.elev, 578.0, 0.03);
}

/// A point measured again under its name and averaged stays a GNSS point: its geodetic position is the mean
/// of the two occupations, so that it can still be picked as GNSS control, after a reopen too.
TEST_F(Journey, RoverJobAveragedPointKeepsItsGeodeticPosition)
{
    bootWithProject();
    RoverRig rover(ui);
    rover.connectRover();
    const auto occupy = [&](int from, double latitude, double longitude, double height) {
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
        for (int second = from; second < from + 5; ++second) {
            SimulatedReceiver::Epoch epoch = rover.at(second);
            epoch.latitude = latitude;
            epoch.longitude = longitude;
            epoch.height = height;
            rover.receiver.epoch(epoch);
        }
        ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"five accepted epochs"_s);
        ui.tap("Store");
        ui.expectTitle("Store Point");
    };
    occupy(1, 49.0, -117.0, 600.00);
    const QString name = ui.value("Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const double firstHeight = PointStoreBase::instance().GetPoint(name)->geodetic->height;

    occupy(7, 49.0000002, -116.9999998, 600.04);
    ui.type("Point", name);
    ui.tap("Store");
    ui.answer(u"already exists"_s, u"Average "_s + name);
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the average stored"_s);

    const auto expectHalfway = [&](const char* when) {
        const CgPoint* averaged = PointStoreBase::instance().GetPoint(name);
        ASSERT_TRUE(averaged && averaged->HasGeodetic()) << "still a GNSS point " << when;
        // Halfway between the two occupations.
        EXPECT_NEAR(averaged->geodetic->latitude, 49.0000001, 1e-10) << when;
        EXPECT_NEAR(averaged->geodetic->longitude, -116.9999999, 1e-10) << when;
        EXPECT_NEAR(averaged->geodetic->height, firstHeight + 0.02, 0.0005) << when;
    };
    expectHalfway("once stored");
    // Reopening reads the second occupation's shot after the first: the average still holds.
    restart();
    expectHalfway("after a reopen");
    // Its observations were read back with where they were measured: averaged again, it keeps the mean.
    menu({"Survey Tools", "Average Points"});
    ui.type("Point", name);
    ui.tap("OK");
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    ui.expectTitle("Survey Tools");
    expectHalfway("averaged again after a reopen");
}

/// Continuous storing from the strip: choosing the mode shows the automatic recording page once, Measure
/// starts storing a point every 5 m walked and stays pressed in, and choosing the standard mode ends it.
TEST_F(ScreenJourney, RoverJobContinuousStoring)
{
    bootWithProject();
    RoverRig rover(ui);
    rover.connectRover();
    menu(QStringList{"Measure Modes", "Auto Record"});
    ui.expectTitle("Auto Recording");
    EXPECT_EQ(ui.value("Distance"), u"5.000m"_s);
    ui.closeAll();
    const auto walk = [&](int second, double metres) {
        SimulatedReceiver::Epoch epoch = rover.at(second);
        epoch.latitude = epochWalkedNorth(second, metres).latitude;
        rover.receiver.epoch(epoch);
        ui.waitUntil([&] { return G2::instance().epochTime() >= epoch.time; }, u"the epoch"_s);
    };
    const auto stored = [before = PointStoreBase::instance().points().size()] {
        return PointStoreBase::instance().points().size() - before;
    };
    ui.tap("Fixed");
    EXPECT_TRUE(ui.isChecked("Fixed")) << "the measure button stays in while storing runs";
    for (int second = 1; second <= 4; ++second)
        walk(second, 2.0 * (second - 1));
    EXPECT_EQ(stored(), 2U) << "at 0 and 6 m";
    ui.checkScreen(u"continuous-storing"_s);

    menu(QStringList{"Measure Modes", "Standard Measure"});
    EXPECT_FALSE(GnssBase::instance().isContinuousStoring());
    EXPECT_FALSE(ui.isChecked("Fixed"));
    walk(5, 20.0);
    EXPECT_EQ(stored(), 2U) << "another mode stores nothing by itself";

    menu(QStringList{"Measure Modes", "Auto Record"});
    EXPECT_EQ(ui.title(), "") << "the page shows the first time only";
}

/// The rover demo needs no receiver and no set-up: choosing it and connecting gives positions.
TEST_F(Journey, RoverJobDemo)
{
    bootWithProject();
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle("Select Instrument");
    ui.tap("Demo");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::GnssRoverDemo);
    ui.tap("Connect");
    EXPECT_EQ(ui.title(), "");
    ASSERT_TRUE(G2::instance().isConnected());

    std::vector<G2Data> epochs;
    // The receiver's epochs outlive the test: the connection ends with what it writes to.
    const QObject listening;
    QObject::connect(&G2::instance(), &G2::epochArrived, &listening,
                     [&](const G2Data& data, bool newPosition) {
                         if (newPosition)
                             epochs.push_back(data);
                     });
    ASSERT_TRUE(eventually([&] { return epochs.size() >= 2; }));
    const G2DataPosition& position = epochs.back().position;
    EXPECT_EQ(position.solution, Solution::RtkFixed);
    EXPECT_NEAR(position.geodetic.latitude, 49.0, 0.01);
    EXPECT_NEAR(position.geodetic.longitude, -117.0, 0.01);
    EXPECT_TRUE(position.hasDeviations);
    EXPECT_TRUE(position.grid.has_value()) << "the demo's positions reach the grid";
    EXPECT_GT(epochs.back().satellites.count(), 8);
    EXPECT_TRUE(G2::instance().IsReceiverActive());

    // The demo's antenna height is the controller's to apply: nobody is told that the receiver refused it.
    openGnssTask(ui, u"Antenna"_s);
    ui.expectTitle("Antenna");
    ui.type("Antenna height", u"2"_s);
    ui.tap("OK");
    EXPECT_FALSE(ui.shows("did not take the antenna"));
    ui.closeAll();
    EXPECT_NEAR(G2::instance().GetAntennaHeight(AntennaHeightKind::Entered), 2.0, 1e-12);

    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Disconnect");
    EXPECT_FALSE(G2::instance().isConnected());
}

/// Each epoch of the demo moves the position arrow to where the rover is on the grid, and the map shows it.
TEST_F(Journey, RoverJobDemoArrow)
{
    bootWithProject();
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Demo");
    ui.tap("Connect");
    ASSERT_TRUE(G2::instance().isConnected());

    std::optional<G2DataPosGrid> rover;
    const QObject listening;
    QObject::connect(&G2::instance(), &G2::epochArrived, &listening,
                     [&](const G2Data& data, bool newPosition) {
                         if (newPosition)
                             rover = data.position.grid;
                     });
    KRVView& map = *KRVView::find();
    ASSERT_TRUE(eventually([&] { return rover && map.positionArrow().position(); }));
    const ScenePoint arrow = *map.positionArrow().position();
    EXPECT_NEAR(arrow.x, rover->east, 0.01);
    EXPECT_NEAR(arrow.y, rover->north, 0.01);
    const std::optional<QPointF> pixel = map.projection().toPixel(arrow);
    ASSERT_TRUE(pixel);
    EXPECT_TRUE(QRectF(QPointF(), map.widget()->size()).contains(*pixel)) << "the map shows the rover";
}

} // namespace
