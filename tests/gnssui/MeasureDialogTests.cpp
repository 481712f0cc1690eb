#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnss/data/G2Data.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnssui/measure/CGPSMeasureDlg.h"
#include "gnssui/profiles/CPageGPSCfgTol.h"
#include "instrument/link/CGPSSerial.h"
#include "measure/offsets/COffsets.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/automap/AutomapCollectionTY.h"
#include "platform/base/Paths.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FeatureCodesBase.h"
#include "services/FiguresBase.h"
#include "services/GnssBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "stake/StkManager.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/controls/CStaticEx.h"

namespace {

constexpr int kReceiverPort = 7;

class GnssMeasure : public AppTest {
protected:
    void connectRover(std::function<void(structToleranceG2&)> adjust = {})
    {
        G2& gnss = G2::instance();
        connectRoverWhileStreaming(
            receiver, kReceiverPort,
            [&](structProfileG2& profile) {
                if (adjust)
                    adjust(profile.Tolerances.Modes[2]);
            },
            [this](int second) { return at(second); });
        receiver.epoch(at(-1));
        receiver.epoch(at(0));
        ui.waitUntil([&] { return gnss.epochTime() >= at(-1).time; }, u"epochs"_s);
    }

    SimulatedReceiver::Epoch at(int second) const { return stillEpochAt(second); }

    /// Measures the reference point, R1 at N1000 E2000 Z100 being in the project, up to the choice of how
    /// its local coordinates are given.
    void measureTheReferencePoint()
    {
        bootWithProject();
        connectRover([](structToleranceG2& mode) { mode.Override = true; });
        Pnt local = Pnt::at({1000.0, 2000.0, 100.0});
        local.name = u"R1"_s;
        ASSERT_TRUE(PointStoreBase::instance().StorePoint(local, {}));
        ObservationStripBase* strip = ObservationStripBase::find();
        ASSERT_TRUE(strip);
        ui.run([strip] { strip->SetMeasureMode(MeasureMode::GnssReferencePoint); });
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::ControlPosition); });
        ui.expectTitle("GNSS Measurement");
        receiver.epoch(at(1));
        receiver.epoch(at(2));
        ui.waitUntil([&] { return ui.isEnabled("Accept"); }, u"a position to take"_s);
        ui.tap("Accept");
        ui.expectTitle("Reference Point");
        EXPECT_EQ(strip->GetMeasureMode(), MeasureMode::GnssStandard);
        ui.answer("give the local coordinates of this point", "Continue");
    }

    /// The localisation is said to be done, and the still rover's position lands on `local`.
    void expectLocalisedOn(Coord3 local)
    {
        ui.answer("localised on this point", "Continue");
        const Result<Coord3> there = CTransform::instance().toProject({49.0, -117.0, 600.0});
        ASSERT_TRUE(there) << there.message().toStdString();
        EXPECT_NEAR(there->north, local.north, 0.001);
        EXPECT_NEAR(there->east, local.east, 0.001);
        EXPECT_NEAR(there->elev, local.elev, 0.001);
    }

    /// Stores K1 where the still rover stands, the known point of the check shots.
    void storeTheCheckPoint()
    {
        Pnt known = Pnt::at({5427455.781, 500000.0, 600.0});
        known.name = u"K1"_s;
        ASSERT_TRUE(PointStoreBase::instance().StorePoint(known, {}));
    }

    /// Accepts the occupation, which the check shot compares with K1, and stores the point.
    void acceptAndStoreTheCheckShot()
    {
        ui.tap("Accept");
        ui.expectTitle("Check Shot");
        EXPECT_TRUE(ui.shows(u"K1"_s));
        ui.tap("Store");
        ui.expectTitle("Store Point");
        ui.tap("Store");
        ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the check shot stored"_s);
    }

    /// Connects the rover to end each occupation with its first epoch: where the still rover stands in the
    /// project, nothing when the project cannot place it.
    std::optional<Coord3> connectRoverForOneEpoch()
    {
        connectRover([](structToleranceG2& mode) {
            mode.AutoStatistics = true;
            mode.Observations = 1;
        });
        const Result<Coord3> here = CTransform::instance().toProject({49.0, -117.0, 600.0});
        if (!here)
            return std::nullopt;
        return *here;
    }

    /// Connects the rover to store each point by itself, in the code group Road-2Lane.
    void connectRoverStoringInCodeGroup()
    {
        connectRover([](structToleranceG2& mode) {
            mode.AutoStatistics = true;
            mode.AutoStore = true;
        });
        openCodeGroup(ui, u"Road-2Lane"_s);
    }

    /// Measures a point with an antenna that the antenna table lacks, 1.5 m high, up to the store dialog.
    void storeWithoutAKnownAntenna()
    {
        connectRover([](structToleranceG2& mode) { mode.Override = true; });
        // The antenna table has no antenna 999.
        G2::instance().config().current.Antenna = {.Model = 999};
        ui.run([] { G2::instance().setEnteredAntennaHeight(1.5); });
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
        for (int second = 1; second <= 3; ++second)
            receiver.epoch(at(second));
        ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
        ui.tap("Store");
        ui.expectTitle("Store Point");
    }

    SimulatedReceiver receiver{kReceiverPort};
};

using ScreenGnssMeasure = GnssMeasure;

/// An NMEA receiver that records raw data and takes occupation marks.
class LoggingReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    bool GetLoggingStatus(QString& file) override
    {
        file = u"JOB0001.raw"_s;
        return true;
    }
    bool MarksWithPointName() override { return withName; }
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray&) override
    {
        marks << u"%1 %2"_s.arg(int(mark)).arg(QString::fromUtf8(name)).trimmed();
        return true;
    }

    bool withName = false;
    QStringList marks;
};

class GnssOccupationMarks : public GnssMeasure {
protected:
    void connectLoggingRover(bool withName)
    {
        G2::instance().setDriverFactory([this, withName](const G2ReceiverSettings& settings) {
            auto made = std::make_unique<LoggingReceiver>(settings);
            made->withName = withName;
            logging = made.get();
            return made;
        });
        connectRover([](structToleranceG2& mode) { mode.Override = true; });
    }

    LoggingReceiver* logging = nullptr;
};

/// An NMEA receiver with a tilt sensor.
class TiltReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    bool HasTiltSensor() override { return true; }
};

TEST_F(ScreenGnssMeasure, TheBubbleShowsForATiltSensorInUse)
{
    bootWithProject();
    const auto bubble = [this] {
        G2LevelCtrl* level = ui.screen().findChild<G2LevelCtrl*>();
        return level && level->isVisible();
    };
    connectRover();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    EXPECT_FALSE(bubble()) << "no tilt sensor";
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "Yes");

    G2::instance().setDriverFactory(
        [](const G2ReceiverSettings& settings) { return std::make_unique<TiltReceiver>(settings); });
    connectRover();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    EXPECT_TRUE(bubble());
    ui.checkScreen(u"bubble"_s);
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "Yes");
}

TEST_F(GnssOccupationMarks, TheRawLogIsMarkedAtTheStartAndWhenThePointIsStored)
{
    bootWithProject();
    connectLoggingRover(false);
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return !logging->marks.isEmpty(); }, u"the start mark"_s);
    receiver.epoch(at(3));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
    EXPECT_EQ(logging->marks, QStringList{u"0"_s}) << "once, without a name";
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const QString stored = PointStoreBase::instance().points().back()->getPnt().name;
    EXPECT_EQ(logging->marks, (QStringList{u"0"_s, u"1 "_s + stored}));

    logging->marks.clear();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(4));
    receiver.epoch(at(5));
    ui.waitUntil([&] { return !logging->marks.isEmpty(); }, u"the start mark"_s);
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "Yes");
    EXPECT_EQ(logging->marks, (QStringList{u"0"_s, u"2"_s})) << "a cancelled occupation says so";
}

TEST_F(GnssOccupationMarks, AReceiverThatRecordsTheNameAsksItAtTheMarkAndKeepsIt)
{
    bootWithProject();
    connectLoggingRover(true);
    const size_t before = PointStoreBase::instance().points().size();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.expectTitle("Store Point");
    ui.tap("Cancel");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the measurement ended"_s);
    EXPECT_TRUE(logging->marks.isEmpty()) << "declining the name ends it without a mark";
    EXPECT_EQ(PointStoreBase::instance().points().size(), before);

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(3));
    receiver.epoch(at(4));
    ui.expectTitle("Store Point");
    ui.type("Point", "P7");
    ui.tap("Accept");
    ui.expectTitle("GNSS Measurement");
    EXPECT_EQ(logging->marks, QStringList{u"0 P7"_s});
    receiver.epoch(at(5));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    EXPECT_EQ(PointStoreBase::instance().points().back()->getPnt().name, u"P7"_s);
    EXPECT_EQ(logging->marks, (QStringList{u"0 P7"_s, u"1 P7"_s}));
}

// Staking with the rover. Restaking from the results keeps nothing of the occupation, and a start mark is
// followed by no closing mark. Recording only stores no project point, but journals the occupation as a
// staked one with its stake records, counts the design point as staked, and marks the raw log "stored".
TEST_F(GnssOccupationMarks, AStakedPointRecordedOnlyIsJournalledAndRestakingKeepsNothing)
{
    bootWithProject();
    connectLoggingRover(false);
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    Pnt design = Pnt::at({5427455.781, 500000.0, 600.0});
    design.name = u"20"_s;
    ASSERT_TRUE(PointStoreBase::instance().StorePoint(design, {}));
    const size_t before = PointStoreBase::instance().points().size();
    const auto bar = [] { return CTYBaseMainFrame::instance().findStrip<CStakeBar>(); };
    ui.run([] { StkManager::instance().StakePoint(u"20"_s); });
    ui.expectTitle("Stake Points");
    ui.tap("Stake");
    ASSERT_TRUE(bar() && bar()->isStaking());
    const auto occupyAndStore = [&](int from, const char* answer) {
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Stake); });
        ui.expectTitle("GNSS Measurement");
        const qsizetype marks = logging->marks.size();
        for (int second = from; second < from + 3; ++second)
            receiver.epoch(at(second));
        ui.waitUntil([&] { return logging->marks.size() > marks; }, u"the start mark"_s);
        ui.tap("Store");
        ui.expectTitle("Staked Point");
        ui.tap(answer);
        ui.waitUntil([&] { return ui.title() != u"GNSS Measurement"_s; }, u"the measurement ended"_s);
    };

    occupyAndStore(1, "Restake");
    EXPECT_EQ(logging->marks, QStringList{u"0"_s}) << "nothing stored, nothing closes the occupation";
    EXPECT_EQ(PointStoreBase::instance().points().size(), before);
    EXPECT_FALSE(projectFile(u".raw"_s).contains("\nGK,"));
    EXPECT_TRUE(bar()->isStaking());

    occupyAndStore(4, "Cancel");
    EXPECT_EQ(logging->marks, (QStringList{u"0"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(PointStoreBase::instance().points().size(), before) << "recorded, not stored";
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_TRUE(raw.contains("\nGK,PN")) << raw.toStdString();
    EXPECT_TRUE(raw.contains("\nDE,PN20,")) << raw.toStdString();
    EXPECT_TRUE(PointStoreBase::instance().GetPoint(u"20"_s)->IsPointStaked());
    EXPECT_FALSE(bar() && bar()->isStaking()) << "the design point is done";
    ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
}

TEST_F(GnssMeasure, AnOverrideWithoutACurrentPositionIsRefusedAndMeasuringGoesOn)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.Override = true;
        mode.Solution = Solution::RtkFixed;
        mode.SVComputed = 30; // refuses every epoch
    });
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    EXPECT_TRUE(ui.isEnabled("Store")) << "Override allows a store at once";
    // The receiver falls silent: what it sent last is no position to store.
    ui.waitUntil([&] { return ui.shows(u"stopped sending"_s); }, u"the screen to say so"_s);
    EXPECT_FALSE(ui.isEnabled("Store"));

    receiver.epoch(at(30));
    receiver.epoch(at(31));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"Override to allow a store"_s);
    EXPECT_EQ(ui.value("Status"), u"Too few satellites"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
}

// A mode without real-time checks accepts no epoch; storing through Override takes the current position as
// the one epoch, and the journal gives it as a real-time result of one observation, overridden.
TEST_F(GnssMeasure, AnOverrideWithoutRealTimeChecksJournalsTheCurrentEpochAsOne)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.Override = true;
        mode.RealTime = false;
        mode.PostProcess = false;
    });
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const std::string raw = projectFile(u".raw"_s).toStdString();
    EXPECT_THAT(raw, testing::HasSubstr("GNSS Statistics RT: Obs=1,"));
    EXPECT_THAT(raw, testing::HasSubstr("user overrode tolerance control"));
}

// Without real-time checks the post-processing occupation alone decides: its time is the one for the fewest
// satellites seen while it ran, and its journal note gives that count.
TEST_F(GnssMeasure, APostProcessedPointJournalsTheFewestSatellitesOfItsOccupation)
{
    bootWithProject();
    FakeClock clock;
    connectRover([](structToleranceG2& mode) {
        mode.RealTime = false;
        mode.PostProcess = true;
        mode.PPUsage = int(PPUsage::Always);
        mode.PPTime4SV = mode.PPTime5SV = mode.PPTime7SV = 30;
        mode.PPTime6SV = 2;
        mode.PPTime8SV = 1;
    });
    // A receiver that takes post-processing times.
    const_cast<G2ModelRow&>(G2::instance().config().model()).postProcessing = 1;
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    const auto epochWith = [&](int second, int satellites, const QString& status) {
        SimulatedReceiver::Epoch epoch = at(second);
        epoch.satellites = satellites;
        receiver.epoch(epoch);
        ui.waitUntil([&] { return ui.value("Post-processing") == status; }, status);
    };
    epochWith(1, 9, u"1 min Remain"_s);
    epochWith(2, 6, u"2 min Remain"_s);
    clock.advance(90s);
    // 8 satellites would have needed a minute; the 6 seen before need two.
    epochWith(3, 8, u"30 sec Remain"_s);
    clock.advance(31s);
    epochWith(4, 8, u"Tolerance met"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const std::string raw = projectFile(u".raw"_s).toStdString();
    // 121 s and a little are 2.0 minutes.
    EXPECT_THAT(raw, testing::ContainsRegex("--GNSS Statistics PP: File=[^,]*,Time=2\\.0min,SVMin=6\n"));
    // The receiver's link asks the clock for the time: it is let go before the clock is.
    ui.run([] { G2::instance().Disconnect(); });
}

// Started by hand, the post-processing occupation waits for Start however long the dialog is open, and its
// time counts from the first epoch after the tap: a minute for 14 satellites, met 61 s later.
TEST_F(GnssMeasure, AManuallyStartedPostProcessingOccupationWaitsForStart)
{
    bootWithProject();
    FakeClock clock;
    connectRover([](structToleranceG2& mode) {
        mode.Observations = 100; // the real-time part does not end it first
        mode.PostProcess = true;
        mode.PPUsage = int(PPUsage::ManualStart);
        mode.PPTime8SV = 1;
    });
    const_cast<G2ModelRow&>(G2::instance().config().model()).postProcessing = 1;
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle("GNSS Measurement");
    const auto epochShowing = [&](int second, const QString& status) {
        receiver.epoch(at(second));
        ui.waitUntil([&] { return ui.value("Post-processing") == status; }, status);
    };
    epochShowing(1, u"Waiting to start"_s);
    clock.advance(120s);
    epochShowing(2, u"Waiting to start"_s);
    EXPECT_EQ(ui.value("Occupation time"), u"0 sec"_s);
    ASSERT_TRUE(ui.isEnabled("Start"));
    ui.tap("Start");
    EXPECT_FALSE(ui.isEnabled("Start")) << "one start";
    // Counted from the dialog's opening, two minutes before, the minute would be over. The clock runs on
    // between the epoch's updates, so the last seconds of the minute may show.
    receiver.epoch(at(3));
    ui.waitUntil([&] { return ui.value("Post-processing").endsWith(u" Remain"_s); },
                 u"the minute counting"_s);
    const QString remaining = ui.value("Post-processing");
    const QString seconds = remaining.section(u' ', 0, 0);
    EXPECT_TRUE(remaining == u"1 min Remain"_s ||
                (remaining.endsWith(u" sec Remain"_s) && seconds.toInt() >= 50))
        << remaining.toStdString();
    EXPECT_FALSE(ui.isEnabled("Store"));
    clock.advance(61s);
    epochShowing(4, u"Tolerance met"_s);
    EXPECT_EQ(ui.value("Occupation time"), u"1 min"_s);
    EXPECT_TRUE(ui.isEnabled("Store"));
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "Yes");
    ui.run([] { G2::instance().Disconnect(); });
}

// The epoch and baseline records give the solution by the journal's own codes, not by the receiver's.
TEST_F(GnssMeasure, TheEpochRecordGivesTheSolutionModeCodeOfEachClass)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.Override = true;
        mode.RealTime = false;
        mode.PostProcess = false;
    });
    const struct {
        int quality; ///< of the receiver's GGA sentences
        const char* code;
    } cases[] = {{1, ",GM2,"}, {2, ",GM6,"}, {9, ",GM7,"}, {5, ",GM3,"}, {4, ",GM4,"}, {7, ",GM0,"}};
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        const auto epoch = [&] {
            SimulatedReceiver::Epoch e = at(++second);
            e.quality = c.quality;
            receiver.epoch(e);
        };
        epoch();
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
        epoch();
        epoch();
        // Every epoch of this class is in before the store, so that a late one of the class before cannot
        // be the position stored.
        ui.waitUntil([&] { return G2::instance().epochTime() >= at(second).time; }, u"the last epoch"_s);
        ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
        ui.tap("Store");
        ui.expectTitle("Store Point");
        ui.tap("Store");
        ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
        const QByteArray raw = projectFile(u".raw"_s);
        const QByteArray epochRecord = raw.mid(raw.lastIndexOf("\nEP,"));
        EXPECT_TRUE(epochRecord.left(epochRecord.indexOf('\n', 1)).contains(c.code)) << raw.toStdString();
    }
}

/// A tilt sensor that reports the pole leaning 2 degrees, without a heading to carry the position to the tip.
class LeaningReceiver : public TiltReceiver {
public:
    using TiltReceiver::TiltReceiver;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override
    {
        m_working.position.tilt = {.tiltY = 2.0, .tiltValid = true};
        return TiltReceiver::ParseMessage(message, result);
    }
};

// The real-time note ends with the pole's tilt and whether the position was moved to the tip; a shake
// measurement says that the receiver dealt with the tilt itself.
TEST_F(GnssMeasure, TheRealTimeNoteTellsHowThePolesTiltWasDealtWith)
{
    bootWithProject();
    G2::instance().setDriverFactory(
        [](const G2ReceiverSettings& settings) { return std::make_unique<LeaningReceiver>(settings); });
    connectRover([](structToleranceG2& mode) { mode.Observations = 2; });
    const struct {
        GnssCommand command;
        const char* tilt;
    } cases[] = {{GnssCommand::Point, ",Tilt=2.00,TiltCompensated=No"},
                 {GnssCommand::Shake, ",TiltCompensated=LedmoreQTC"}};
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tilt);
        ui.run([&] { GnssBase::instance().OnGNSSCommand(c.command); });
        for (int epoch = 0; epoch < 3; ++epoch)
            receiver.epoch(at(++second));
        ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"the tolerance met"_s);
        ui.tap("Store");
        ui.expectTitle("Store Point");
        ui.tap("Store");
        ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
        const QByteArray raw = projectFile(u".raw"_s);
        const qsizetype at = raw.lastIndexOf("--GNSS Statistics RT: Obs=");
        ASSERT_GE(at, 0) << raw.toStdString();
        const QByteArray note = raw.mid(at, raw.indexOf('\n', at) - at);
        EXPECT_TRUE(note.endsWith(c.tilt)) << note.toStdString();
        EXPECT_EQ(note.count("Tilt"), QByteArray(c.tilt).count("Tilt")) << note.toStdString();
    }
}

// Ticked on the tolerance page, the option goes on to the store by itself when the occupation is done: the
// point dialog opens without a tap on Store.
TEST_F(GnssMeasure, StoreOnceTheToleranceIsMetOpensThePointDialogWhenTheOccupationIsDone)
{
    bootWithProject();
    connectRover();
    CPageGPSCfgTol page(2);
    ui.open(page);
    ui.setChecked("Store once the tolerance is met", true);
    EXPECT_FALSE(ui.isChecked("Store without the point dialog"));
    ui.tap("OK");
    ASSERT_EQ(ui.result(), DialogResult::Ok);
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
    ui.expectTitle("GNSS Measurement");
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.title() == u"Store Point"_s; }, u"the point dialog"_s);
    ui.tap("Cancel");
}

TEST_F(GnssMeasure, AutomaticStatisticsAndStoreTakeTheNextIdWithoutAsking)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.AutoStatistics = true;
        mode.AutoStore = true;
    });
    const size_t before = PointStoreBase::instance().points().size();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
    ui.expectTitle("GNSS Measurement");
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored by itself"_s);
    ASSERT_EQ(PointStoreBase::instance().points().size(), before + 1);
    EXPECT_EQ(PointStoreBase::instance().points().back()->getPnt().name, u"1"_s);
}

// A point stored through the store dialog is a GNSS point: the dialog offers the antenna height and the
// occupation's report, and the point keeps where it was measured, as one stored by itself does.
// The next id 1 lies outside the automatic range 100 to 200: the point stored by itself is refused with the
// range, and the measurement ends without a point, so that the next id can be changed.
TEST_F(GnssMeasure, AnAutomaticIdOutsideTheRangeEndsTheMeasurementUnstored)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.AutoStatistics = true;
        mode.AutoStore = true;
    });
    ProgramSettings& settings = ProgramSettings::instance();
    const QString min = settings.pointIdRangeMin, max = settings.pointIdRangeMax;
    settings.pointIdRangeMin = u"100"_s;
    settings.pointIdRangeMax = u"200"_s;
    const size_t points = PointStoreBase::instance().points().size();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
    ui.expectTitle("GNSS Measurement");
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.answer(u"The next point id 1 lies outside the range of automatic ids, 100 to 200."_s);
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the measurement ended"_s);
    EXPECT_EQ(PointStoreBase::instance().points().size(), points);
    EXPECT_FALSE(projectFile(u".raw"_s).contains("\nGS,")) << "nothing journalled";
    settings.pointIdRangeMin = min;
    settings.pointIdRangeMax = max;
}

TEST_F(GnssMeasure, APointStoredThroughTheDialogKeepsWhereItWasMeasured)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) { mode.Override = true; });
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    for (int second = 1; second <= 3; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Antenna height"), u"0.000m"_s);
    EXPECT_TRUE(ui.shows("GNSS point"));
    EXPECT_TRUE(ui.isEnabled("Info"));
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const CgPoint& stored = *PointStoreBase::instance().points().back();
    ASSERT_TRUE(stored.HasGeodetic());
    EXPECT_NEAR(stored.geodetic->latitude, 49.0, 1e-9);
    EXPECT_NEAR(stored.geodetic->longitude, -117.0, 1e-9);
    // The antenna stood 600 m above the ellipsoid, on the mark.
    EXPECT_NEAR(stored.geodetic->height, 600.0, 0.0005);
}

// A GNSS point measured again under its name is offered for averaging. Weighted by precision, 1/sigma per
// axis: the new occupation (one epoch of 0.01, 0.01, 0.02 m) counts twice the stored point (0.02, 0.02,
// 0.04 m), so the mean lies a third of the way from the new position to the stored one.
TEST_F(GnssMeasure, APointMeasuredAgainIsAveragedWeightedByTheOccupationsPrecision)
{
    bootWithProject();
    const std::optional<Coord3> here = connectRoverForOneEpoch();
    ASSERT_TRUE(here);
    PointStoreBase& points = PointStoreBase::instance();
    Pnt first = Pnt::at({here->north + 0.03, here->east - 0.03, here->elev + 0.06});
    first.name = u"G1"_s;
    ASSERT_TRUE(points.StorePoint(first, {.role = SurveyRole::Measured}));
    ASSERT_TRUE(points.SetGeodetic(u"G1"_s, {49.0, -117.0, 600.06, 0.02, 0.02, 0.04}));
    const size_t before = points.points().size();

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.expectTitle("Store Point");
    ui.type("Point", u"G1"_s);
    ui.tap("Store");
    ui.answer("already exists", "Average G1");
    ui.expectTitle("* Point Averaging G1");
    ui.setChecked("Weighted by precision", true);
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the average stored"_s);

    EXPECT_EQ(points.points().size(), before) << "averaged, not stored as a point of its own";
    const std::optional<Pnt> mean = points.GetPointCoords(u"G1"_s);
    ASSERT_TRUE(mean);
    EXPECT_NEAR(mean->north, here->north + 0.01, 0.0005);
    EXPECT_NEAR(mean->east, here->east - 0.01, 0.0005);
    EXPECT_NEAR(mean->elev, here->elev + 0.02, 0.0005);
    // Where it was measured is averaged alike: (600.06 / 0.04 + 600.00 / 0.02) / (1 / 0.04 + 1 / 0.02).
    const CgPoint* averaged = points.GetPoint(u"G1"_s);
    ASSERT_TRUE(averaged && averaged->HasGeodetic()) << "an averaged GNSS point still serves as GNSS control";
    EXPECT_NEAR(averaged->geodetic->latitude, 49.0, 1e-9);
    EXPECT_NEAR(averaged->geodetic->longitude, -117.0, 1e-9);
    EXPECT_NEAR(averaged->geodetic->height, 600.02, 0.0005);
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_THAT(raw.toStdString(), testing::HasSubstr("PA,PNG1,TI1,MTGNSS"));
    EXPECT_THAT(raw.toStdString(), testing::HasSubstr("(Method:Weighted)"));
}

// Stored as an average under a name of its own, the occupation goes into the point picked after the
// measurement has closed, and is journalled under that point's name.
TEST_F(GnssMeasure, AnOccupationStoredAsAnAverageGoesIntoThePointPickedAfterwards)
{
    bootWithProject();
    const std::optional<Coord3> here = connectRoverForOneEpoch();
    ASSERT_TRUE(here);
    Pnt first = Pnt::at({here->north + 0.02, here->east, here->elev});
    first.name = u"G2"_s;
    ASSERT_TRUE(PointStoreBase::instance().StorePoint(first, {.role = SurveyRole::Measured}));

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.expectTitle("Store Point");
    ui.choose("Store as", "Average");
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the measurement closed"_s);
    EXPECT_EQ(ui.value("Point"), "G2") << "the stored point nearest to the occupation is proposed";
    ui.tap("OK");
    ui.expectTitle("* Point Averaging G2");
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    const std::optional<Pnt> mean = PointStoreBase::instance().GetPointCoords(u"G2"_s);
    ASSERT_TRUE(mean);
    EXPECT_NEAR(mean->north, here->north + 0.01, 0.0005) << "the plain mean of the two";
    const std::string raw = projectFile(u".raw"_s).toStdString();
    EXPECT_THAT(raw, testing::HasSubstr("PA,PNG2,TI1,MTGNSS"));
}

TEST_F(GnssMeasure, WithoutAKnownAntennaTheHeightIsTakenVerticalToTheMarkAndSaidSo)
{
    bootWithProject();
    storeWithoutAKnownAntenna();
    EXPECT_EQ(ui.value("Antenna height"), u"1.500m"_s);
    EXPECT_TRUE(ui.shows("taken as vertical to the mark"));
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    // The 1.5 m go to the phase centre unchanged, where today's profile gave 0.
    EXPECT_NEAR(GnssBase::instance().GetAntennaHeight(AntennaHeightKind::PhaseCentre), 1.5, 1e-12);
    // The antenna stood 600 m above the ellipsoid: the mark 1.5 m under it.
    const CgPoint& stored = *PointStoreBase::instance().points().back();
    ASSERT_TRUE(stored.HasGeodetic());
    EXPECT_NEAR(stored.geodetic->height, 598.5, 0.0005);
    EXPECT_NEAR(stored.elev, 598.5, 0.0005);
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_THAT(raw.toStdString(),
                testing::HasSubstr("--Antenna: No model applied, height taken as entered and vertical to the "
                                   "mark\nAH,DC2,MA1.500,ME2,RA1.500\n"));
}

// The antenna stands 600 m above the ellipsoid. Typed into the store page, a pole 0.1 m longer than the one
// entered puts the mark 0.1 m lower, on the ellipsoid and in elevation, before it is stored.
TEST_F(GnssMeasure, ARaisedAntennaHeightLowersThePointByAsMuch)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) { mode.Override = true; });
    ui.run([] {
        G2::instance().config().current.Antenna = {.Model = 999};
        G2::instance().setEnteredAntennaHeight(1.5);
    });
    for (int second = 1; second <= 3; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return G2::instance().epochTime() >= at(3).time; }, u"epochs at the new height"_s);
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    for (int second = 4; second <= 6; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.isEnabled("Store"); }, u"a position"_s);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Elevation"), u"598.500m"_s);
    ui.type("Antenna height", u"1.6"_s);
    EXPECT_EQ(ui.value("Elevation"), u"598.400m"_s) << "at once";
    ui.tap("Store");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
    const CgPoint& stored = *PointStoreBase::instance().points().back();
    ASSERT_TRUE(stored.HasGeodetic());
    EXPECT_NEAR(stored.geodetic->height, 598.4, 0.0005);
    EXPECT_NEAR(stored.elev, 598.4, 0.0005);
}

TEST_F(GnssMeasure, AStoredPointJournalsTheProfilesAntenna)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.AutoStatistics = true;
        mode.AutoStore = true;
    });
    // 2 m slant to a mark 98 mm out and 40 mm under the reference point: sqrt(2^2 - 0.098^2) - 0.040 = 1.9576
    // to the reference point, and 103 mm more to the L1 phase centre.
    G2::instance().config().current.Antenna = {.Model = 105, .ModelOffset = 1, .Height = 2.0};
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored by itself"_s);
    EXPECT_THAT(
        projectFile(u".raw"_s).toStdString(),
        testing::HasSubstr("--Antenna: Desc=ProMark 500,True=2.061m,Meas=2.000m,ARP_V=-40.0mm,ARP_H=98.0mm,"
                           "NGS_ID=\"ASH802129       NONE\",NGS_L1=103.0mm,NGS_L2=100.8mm\n"));
}

// With POZ tagging on, a point journals its occupation's GPS times although no raw log was started for it.
TEST_F(GnssMeasure, PozTaggingJournalsTheOccupationTimesOfEveryPoint)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.AutoStatistics = true;
        mode.AutoStore = true;
    });
    const auto measure = [this](int after) {
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
        for (int second = after + 1; second <= after + 5; ++second)
            receiver.epoch(at(second));
        ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored by itself"_s);
    };
    measure(0);
    EXPECT_FALSE(projectFile(u".raw"_s).contains("--PP Time:")) << "tagging off";
    ProgramSettings::instance().gpsOnPozTagging = true;
    measure(5);
    // The occupation starts on the epoch of 2026-06-15 16:00:05, 2423 weeks and 1 day 16 h 5 s (144005 s)
    // after 1980-01-06.
    EXPECT_THAT(projectFile(u".raw"_s).toStdString(),
                testing::HasSubstr("--PP Time: StartWeek=2423,StartSec=144005.0,StopWeek=2423,StopSec=1440"));
}

TEST_F(GnssMeasure, TheReceiversLinkIsTracedUnderTheJournalsVersion)
{
    bootWithProject();
    CGPSSerial::setTracing(true);
    connectRover();
    CGPSSerial::setTracing(false);
    const QString trace = QString::fromLatin1(TempHome::read(Paths::dataFile(u"TraceGNSS.txt"_s)));
    const QString journalHeader = QString::fromUtf8(projectFile(u".raw"_s)).section(u'\n', 0, 0);
    ASSERT_TRUE(journalHeader.startsWith(u"--Tessaly v 9.3.24.0 ("_s)) << journalHeader.toStdString();
    EXPECT_TRUE(trace.startsWith(u"** TRACE STARTED "_s)) << trace.left(200).toStdString();
    EXPECT_TRUE(trace.section(u'\n', 0, 0)
                    .contains(u" ** "_s + journalHeader.mid(2) + u" ** "_s + G2::instance().receiverText() +
                              u" **"_s))
        << trace.left(200).toStdString();
    EXPECT_TRUE(trace.contains(u"\nRX:"_s));
}

TEST_F(GnssMeasure, AutomaticallyStoredPointsExtendTheLineBeingMeasured)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.AutoStatistics = true;
        mode.AutoStore = true;
    });
    CTYBaseApp::instance().SetLineMode(FigureLineMode::Straight);
    for (int point = 0; point < 2; ++point) {
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
        ui.expectTitle("GNSS Measurement");
        for (int second = 1; second <= 5; ++second)
            receiver.epoch(at(10 * point + second));
        ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored by itself"_s);
    }
    const FigInfo* line = FiguresBase::instance().activeFigure();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->nodes.size(), 2U);
    EXPECT_EQ(line->nodes[0].point.name, u"1"_s);
    EXPECT_EQ(line->nodes[1].point.name, u"2"_s);
}

TEST_F(GnssMeasure, ACodeGroupsOffsetMovesThePointAndTheGroupMovesOn)
{
    bootWithProject();
    connectRoverStoringInCodeGroup();
    const QString first = FeatureCodesBase::instance().GetCurrentCode().value_or(QString());
    ASSERT_FALSE(first.isEmpty());
    COffsets& offsets = COffsets::instance();
    offsets.RunningState = int(OffsetState::NextOnly);
    offsets.Direction = 90.0;
    offsets.HzDist = 2.0;

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.answer(first, "No"); // the group's code is not in the library
    ui.waitUntil([&] { return ui.title() != u"GNSS Measurement"_s; }, u"the point stored by itself"_s);
    const Pnt stored = PointStoreBase::instance().points().back()->getPnt();
    EXPECT_NEAR(stored.east, 500002.0, 0.01) << "two metres east of the antenna";
    EXPECT_NEAR(stored.north, 5427455.781, 0.01);
    EXPECT_EQ(stored.desc, first) << "the group's code";
    EXPECT_NE(FeatureCodesBase::instance().GetCurrentCode().value_or(QString()), first)
        << "the group moved on";
    EXPECT_FALSE(offsets.HasOffsets(OffsetKind::Gnss)) << "an offset for the next point only is used up";
    EXPECT_THAT(projectFile(".raw").toStdString(),
                testing::HasSubstr("User Entered GNSS Offset,PN" + stored.name.toStdString()));
}

// A code group's code that the library lacks is offered to it when an automatically stored point begins its
// line, as a total station's sideshot offers it.
TEST_F(GnssMeasure, AnAutomaticallyStoredGroupCodeOnALineIsOfferedToTheLibrary)
{
    bootWithProject();
    connectRoverStoringInCodeGroup();
    const AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_EQ(FeatureCodesBase::instance().GetCurrentCode(), u"E/ASPH"_s);
    ASSERT_FALSE(library.findRow(u"E/ASPH"_s));
    ASSERT_NE(CTYBaseApp::instance().GetLineMode(), FigureLineMode::None) << "the group draws its lines";
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Topo); });
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.answer("E/ASPH", "Yes");
    ui.waitUntil([&] { return ui.title() != u"GNSS Measurement"_s; }, u"the point stored by itself"_s);
    EXPECT_TRUE(library.findRow(u"E/ASPH"_s));
    EXPECT_EQ(PointStoreBase::instance().points().back()->getPnt().desc, u"E/ASPH"_s);
}

TEST_F(GnssMeasure, AutomaticStoreIsOnlyForTopoModes)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) {
        mode.AutoStatistics = true;
        mode.AutoStore = true;
    });
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    for (int second = 1; second <= 5; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.title() == u"Store Point"_s; }, u"the point dialog"_s);
}

TEST_F(GnssMeasure, ValuesWithinTheToleranceAreGreenAndOthersRed)
{
    bootWithProject();
    connectRover();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    const auto colourOf = [&](const QString& label) {
        return static_cast<CStaticEx&>(ui.control(label)).textColour();
    };
    SimulatedReceiver::Epoch limit = at(1);
    limit.pdop = 4.00;
    receiver.epoch(limit);
    ui.waitUntil([&] { return ui.value("PDOP") == u"4.00"_s; }, u"the epoch at the limit"_s);
    EXPECT_EQ(colourOf(u"PDOP"_s), CGPSMeasureDlg::kPass) << "equal passes";
    EXPECT_FALSE(ui.shows(u"Outside the tolerance"_s));
    SimulatedReceiver::Epoch over = at(2);
    over.pdop = 4.01;
    over.satellites = 4;
    receiver.epoch(over);
    ui.waitUntil([&] { return ui.value("PDOP") == u"4.01"_s; }, u"the epoch over the limit"_s);
    EXPECT_EQ(colourOf(u"PDOP"_s), CGPSMeasureDlg::kFail);
    EXPECT_EQ(colourOf(u"Satellites"_s), CGPSMeasureDlg::kFail);
    EXPECT_EQ(colourOf(u"Solution"_s), CGPSMeasureDlg::kPass);
    EXPECT_TRUE(ui.shows(u"Outside the tolerance"_s));
}

TEST_F(GnssMeasure, CancelAsksFirstAndStoresNothing)
{
    bootWithProject();
    connectRover();
    const size_t before = PointStoreBase::instance().points().size();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    EXPECT_FALSE(GnssBase::instance().OnGNSSCommand(GnssCommand::Point)) << "one occupation at a time";
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "No");
    ui.expectTitle("GNSS Measurement");
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "Yes");
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the measurement ended"_s);
    EXPECT_EQ(PointStoreBase::instance().points().size(), before);
}

TEST_F(GnssMeasure, StakingWithoutRealTimeChecksOpensTheProfileAndGoesOnWithTheEdit)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) { mode.RealTime = false; });
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Stake); });
    ui.answer("Switch its real-time checks on");
    ui.expectTitle("GNSS Configuration");
    G2::instance().config().current.Tolerances.Modes[2].RealTime = true; // as the tolerance page does
    ui.tap("Cancel");
    ui.expectTitle("GNSS Measurement");
    EXPECT_TRUE(ui.control("Horizontal precision").isEnabled()) << "the edited mode checks in real time";
    ui.tap("Cancel");
    ui.answer("Nothing will be stored", "Yes");
}

// With the advanced GNSS settings on, the measure modes offer the localisation's control point.
TEST_F(GnssMeasure, AControlPointGoesToTheLocalisationAndIsStoredOnlyWhenWanted)
{
    bootWithProject();
    ProgramSettings::instance().gpsAdvancedSettings = true;
    connectRover([](structToleranceG2& mode) { mode.Override = true; });
    const size_t before = PointStoreBase::instance().points().size();
    menu({u"Measure Modes"_s, u"Localise to Point"_s});
    ui.tap(G2::instance().GetSolutionText(Solution::RtkFixed, true));
    ui.expectTitle("GNSS Measurement");
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return ui.isEnabled("Accept"); }, u"a position to take"_s);
    ui.tap("Accept");
    ui.answer("Store it as a point of the project too", "Yes");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Control Points");
    EXPECT_EQ(PointStoreBase::instance().points().size(), before + 1);
    const G2DataPosGeod measured = GnssBase::instance().measuredPosition();
    EXPECT_NEAR(measured.latitude, 49.0, 1e-6) << "the occupation's mean is what the localisation gets";
}

// The reference point: once measured, the strip goes back to its plain mode, the surveyor names the local
// point, and the project is localised on it, so that the measured position lands on R1's coordinates.
TEST_F(GnssMeasure, AMeasuredReferencePointLocalisesTheProjectOnTheChosenPoint)
{
    measureTheReferencePoint();
    ui.tap("From List");
    ui.expectTitle("Point Database");
    ui.tap("R1");
    ui.tap("Select");
    expectLocalisedOn({1000.0, 2000.0, 100.0});
}

// A reference point keyed in there and then is stored, journalled, and localised on.
TEST_F(GnssMeasure, AReferencePointKeyedInIsStoredAndLocalisedOn)
{
    measureTheReferencePoint();
    ui.tap("Key In");
    ui.expectTitle("Store Point");
    ui.type("Point", "R2");
    ui.type("Northing", "1500");
    ui.type("Easting", "2500");
    ui.type("Elevation", "120");
    ui.tap("Store");
    expectLocalisedOn({1500.0, 2500.0, 120.0});
    EXPECT_TRUE(PointStoreBase::instance().GetPointCoords(u"R2"_s));
    EXPECT_TRUE(projectFile(u".raw"_s).contains("PNR2")) << "the keyed-in point is journalled";
}

TEST_F(GnssMeasure, ACheckShotIsComparedWithThePickedPointAndStoredWhenAccepted)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) { mode.Override = true; });
    storeTheCheckPoint();
    TraverseCtrl& traverse = TraverseCtrl::instance();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::CheckShot); });
    EXPECT_NE(ui.title(), u"GNSS Measurement"_s) << "without a known point, that point is asked first";
    ui.type("Point", "K1");
    ui.tap("OK");
    ASSERT_TRUE(traverse.GetPendingPoint());
    EXPECT_EQ(traverse.GetPendingPoint()->name, u"K1"_s);

    const size_t before = PointStoreBase::instance().points().size();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::CheckShot); });
    ui.expectTitle("GNSS Measurement");
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return ui.isEnabled("Accept"); }, u"a position to take"_s);
    acceptAndStoreTheCheckShot();
    EXPECT_EQ(PointStoreBase::instance().points().size(), before + 1);
    EXPECT_FALSE(traverse.GetPendingPoint()) << "the next check shot picks its point again";
}

// A check shot whose store is cancelled keeps its picked point: Accept compares it again, and the raw log
// gets the stored mark only once the point is stored.
TEST_F(GnssOccupationMarks, ACheckShotWhoseStoreIsCancelledIsComparedAgainAndMarkedWhenStored)
{
    bootWithProject();
    connectLoggingRover(false);
    storeTheCheckPoint();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::CheckShot); });
    ui.type("Point", "K1");
    ui.tap("OK");
    const size_t before = PointStoreBase::instance().points().size();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::CheckShot); });
    ui.expectTitle("GNSS Measurement");
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return !logging->marks.isEmpty(); }, u"the start mark"_s);
    receiver.epoch(at(3));
    ui.waitUntil([&] { return ui.isEnabled("Accept"); }, u"a position to take"_s);
    ui.tap("Accept");
    ui.expectTitle("Check Shot");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Cancel");
    ui.expectTitle("GNSS Measurement");
    EXPECT_EQ(logging->marks, QStringList{u"0"_s}) << "nothing stored, nothing marked";

    acceptAndStoreTheCheckShot();
    ASSERT_EQ(PointStoreBase::instance().points().size(), before + 1);
    const QString stored = PointStoreBase::instance().points().back()->getPnt().name;
    EXPECT_EQ(logging->marks, (QStringList{u"0"_s, u"1 "_s + stored}));
    EXPECT_FALSE(TraverseCtrl::instance().GetPendingPoint()) << "the next check shot picks its point again";
}

// A control point of the localisation is stored where the coordinate system's grid puts it: the localisation
// in force is fitted to it, not applied to it.
TEST_F(GnssMeasure, AControlPointIsStoredOnTheGridWithoutTheLocalisationInForce)
{
    bootWithProject();
    connectRover([](structToleranceG2& mode) { mode.Override = true; });
    const Result<Coord3> grid = CTransform::instance().toProject({49.0, -117.0, 600.0});
    ASSERT_TRUE(grid) << grid.message().toStdString();
    Pnt local = Pnt::at({1000.0, 2000.0, 100.0});
    local.name = u"R1"_s;
    ASSERT_TRUE(CTransform::instance().LocaliseOnSinglePoint(local, {49.0, -117.0, 600.0}, {}));
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::ControlPoint); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return ui.isEnabled("Accept"); }, u"a position to take"_s);
    ui.tap("Accept");
    ui.answer("Store it as a point of the project too", "Yes");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Control Points");
    const CgPoint& stored = *PointStoreBase::instance().points().back();
    EXPECT_NEAR(stored.north, grid->north, 0.001);
    EXPECT_NEAR(stored.east, grid->east, 0.001);
    EXPECT_NEAR(stored.elev, grid->elev, 0.001);
}

TEST_F(ScreenGnssMeasure, StoringWithoutAKnownAntenna)
{
    bootWithProject();
    storeWithoutAKnownAntenna();
    ui.checkScreen();
}

TEST_F(ScreenGnssMeasure, Measuring)
{
    bootWithProject();
    connectRover();
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    receiver.epoch(at(1));
    receiver.epoch(at(2));
    ui.waitUntil([&] { return ui.value("Status").startsWith(u"Epochs to go"); }, u"an accepted epoch"_s);
    ui.checkScreen();
}

} // namespace
