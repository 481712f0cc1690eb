/*
 * Tests the dialogue with an instrument that speaks the Slash-D commands, against a simulated
 * station that records each command and can be told to fail. connectOnboard makes the link and
 * clears the record, so the lists compared later hold only what the step under test sent. Faults
 * set on the station act on the commands that follow until they are changed, and the test clock
 * replaces real waiting. Measurement, streaming, levelling and turning share the one link, which
 * is why the order of the commands is checked and not just their presence.
 */
#include "DriverTest.h"

#include "instrument/ts/CLevelBubbleLogic.h"
#include "instrument/ts/CRotator.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "ui/dialogs/CProgressWnd.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SlashD : public DriverTest {
protected:
    // Tests of the connection itself call connect directly instead, because this clears the
    // commands it sent.
    void connectOnboard()
    {
        ASSERT_TRUE(connect(TsModel::NorvikOnboard));
        station.clearCommands();
    }

    SimulatedTotalStation station;
};

TEST_F(SlashD, ConnectsLevelsAndMeasuresTheShot)
{
    // Holds a decimal comma for the whole test: commands and tilt texts must come out with a point
    // all the same.
    const DecimalCommaLocale german;
    ASSERT_TRUE(connect(TsModel::NorvikOnboard));
    EXPECT_THAT(station.commands(), ElementsAre("Ee", "Dq", "/Do 2,1", "/Do 1,0", "/Dn 4,1", "De", "/Dm 0",
                                                "/Dm 1", "/Dm 3", "/Dm 4", "/Dp 3", "/Dp 4", "/Dp 6"));
    EXPECT_THAT(screens.dialogs, ElementsAre(TsDialog::Level));

    station.clearCommands();
    CLevelBubbleLogic level;
    bool updated = false;
    QObject::connect(&driver, &T2::tiltUpdated, [&] { updated = true; });
    ASSERT_TRUE(driver.setLevelMode(true));
    // The tilt arrives by signal some time after the mode is switched on, so the bubble is not
    // read before one came.
    ASSERT_TRUE(eventually([&] { return updated; }));
    driver.setLevelMode(false);
    EXPECT_EQ(level.CheckLevel(), std::nullopt);
    EXPECT_EQ(level.GetTiltTexts(), std::pair(u"-0°00'05.000\""_s, u"0°00'10.000\""_s));
    EXPECT_EQ(level.ComputeBubble()->bars, QPoint(-2, 3));
    // Switching the level on sends its command and then reads; switching it off is the last thing
    // sent.
    EXPECT_EQ(station.commands().first(2), (QByteArrayList{"/Dn 1,1", "Ee"}));
    EXPECT_EQ(station.commands().last(), "/Dn 1,0");

    station.clearCommands();
    const auto shot = driver.Measure();
    expectTheShot(shot);
    // The first measurement also sets the EDM mode. The second one below sends three commands, as
    // the mode is already set.
    EXPECT_THAT(station.commands(), ElementsAre("/Do 0,0", "Xa", "Ee", "Ef", "\x12"));
    EXPECT_THAT(journal.records, ElementsAre("--EDM Mode: Prism - Fine", "target"));
    const auto point = driver.ReduceShot(*shot);
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->CompareCoords({4974.6302, 2037.9662, 100.8924}, 0.00005));

    station.clearCommands();
    utility.project.length = UnitLength::UsFoot;
    // 45.678 m * 3937 / 1200 = 149.8619 US survey feet. The international foot would give
    // 149.8622, which this tolerance tells apart.
    EXPECT_NEAR(driver.Measure()->slope, 149.8619, 0.00005);
    EXPECT_THAT(station.commands(), ElementsAre("Ee", "Ef", "\x12"));
}

// The compensator's answer lost at the connection, the instrument is asked for its settings again before
// anything claims that its angles can be read: on, the level opens as at any connection; off, it does not.
TEST_F(SlashD, ACompensatorSettingLostAtTheConnectionIsAskedAgain)
{
    // The order matters: the compensator is switched off for the second round and not switched on
    // again.
    for (const bool compensatorOn : {true, false}) {
        SCOPED_TRACE(compensatorOn);
        if (!compensatorOn)
            station.switchCompensatorOff();
        station.clearCommands();
        station.ignoreOnce("/Dp 4");
        screens.dialogs.clear();
        ASSERT_TRUE(connect(TsModel::NorvikOnboard));
        EXPECT_EQ(station.commands().count("/Dp 4"), 2) << station.commands().join(' ').toStdString();
        EXPECT_EQ(screens.dialogs, compensatorOn ? std::vector{TsDialog::Level} : std::vector<TsDialog>{});
        EXPECT_EQ(driver.IsAngleReadReady(), compensatorOn);
        // Needed before the next round, since Connect on an open link closes it.
        driver.Disconnect();
    }
}

TEST_F(SlashD, TraceHoldsTheBytesOfTheDialogue)
{
    app.settings.traceLog = true;
    useModel(TsModel::NorvikOnboard);
    ui.run([this] { driver.Connect(); });
    // With the trace on, connecting first shows a message, so the call runs under ui.run and waits
    // for the answer.
    ui.answer("trace is on", "Continue");
    expectTheShot(driver.Measure());
    driver.Disconnect();

    const QString trace = *readTextFile(Paths::dataFile(u"TraceTS.txt"_s));
    EXPECT_THAT(trace.section(u'\n', 0, 0).toStdString(), HasSubstr("** Norvik N-80 Onboard **"));
    // The time stamps are cut out so that the end can be compared exactly. The copy keeps the
    // trace whole for the failure message. The first number of the reply is the slope, 456780 for
    // 45.678 m, and disconnecting adds nothing after the last exchange.
    EXPECT_TRUE(QString(trace)
                    .remove(QRegularExpression(u"[0-9.]{8}:[0-9.]+:"_s))
                    .endsWith(u"TX:Ef[0x0D][0x0A]\nRX:[0x0A]Ef "
                              u"456780,3186150,4455060,0[0x0D]\nTX:[0x12]\nRX:[0x0A][0x06]\n"))
        << trace.toStdString();
}

TEST_F(SlashD, ADamagedOrMissingReplyNeverYieldsAShot)
{
    connectOnboard();
    // A good measurement first, so that the failures below can only come from the faults.
    expectTheShot(driver.Measure());
    for (const Fault fault : {Fault::Garbled, Fault::NoReturn, Fault::Silent, Fault::Cut}) {
        station.setFault(fault);
        EXPECT_EQ(withoutWaiting([this] { return driver.Measure(); }), std::nullopt);
        EXPECT_TRUE(driver.GetOperationErrorText());
    }
    station.setFault(Fault::None);
    // Bytes that nobody asked for lie in the input before the next command. The measurement has to
    // get past them to its own reply.
    station.line().send(QByteArray(3000, '\xFE') + "\r\n");
    expectTheShot(driver.Measure());
    // A reply that arrives in pieces is still a whole one and gives the shot.
    station.setFault(Fault::Split);
    expectTheShot(driver.Measure());
}

TEST_F(SlashD, APulledCableDropsTheLinkAtOnceAndReconnectingWorks)
{
    connectOnboard();
    station.setFault(Fault::HangsUp);
    const auto start = clock.elapsed();
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_LT(clock.elapsed() - start, 25s) << "it waited for the time-out";
    // The driver has dropped the link by itself; nothing here called Disconnect.
    EXPECT_FALSE(driver.CheckLink());

    station.setFault(Fault::None);
    station.line().plugIn();
    connectOnboard();
    expectTheShot(driver.Measure());

    EXPECT_FALSE(driver.Connect()) << "connecting while connected disconnects";
    EXPECT_FALSE(driver.CheckLink());
}

TEST_F(SlashD, CancelEndsAMeasurementWithoutAMessage)
{
    connectOnboard();
    station.setFault(Fault::NoReturn);
    // Starts with a value, so that its becoming empty shows that Measure has returned.
    std::optional<Shot> shot = Shot();
    // Has to come before run, which then returns with the progress window still up and Cancel
    // within reach.
    ui.stopAtProgress();
    ui.run([&] {
        shot = driver.Measure(MeasureKind::Distance, driver.ShowProgress());
        driver.HideProgress();
    });
    // Waits for the distance command to go out, so that Cancel meets a measurement under way.
    ui.waitUntil([this] { return station.commands().contains("Ef"); });
    ui.tap("Cancel");
    ui.waitUntil([&] { return !shot; });
    EXPECT_EQ(station.commands().last(), "\x12") << "the distance meter is stopped";
    // Nothing to show: a cancelled measurement is not reported as an error.
    EXPECT_FALSE(driver.ShowOperationError());
}

TEST_F(SlashD, FailuresToConnectSayWhatToCheck)
{
    ui.run([this] { driver.Connect(); });
    ui.answer("no instrument model", "Continue");

    useModel(TsModel::NorvikOnboard);
    driver.SetPortSetting(LinkIndex::Primary, {.Port = 99});
    ui.run([this] { driver.Connect(); });
    ui.answer("COM99 could not be opened", "Continue");

    // Sets the model up afresh, so that port 99 of the step before no longer applies.
    useModel(TsModel::NorvikOnboard);
    station.setFault(Fault::Silent);
    // The silent station would otherwise hold the connection for its full time-outs.
    clock.expireWaitsAfter(10ms);
    ui.run([this] { driver.Connect(); });
    ui.answer("No communication", "Continue");
    EXPECT_FALSE(driver.CheckLink());
}

TEST_F(SlashD, PrismOffsetAndEdmLimitsApply)
{
    connectOnboard();
    station.sight(0, 90, 100);
    driver.SetPrismOffset(-0.030, TargetSide::Foresight);
    driver.SetPrismOffset(0.017, TargetSide::Backsight);
    // The offset of the selected side is added to the slope: 100 - 0.030, and after the switch to
    // the backsight 100 + 0.017.
    EXPECT_NEAR(driver.Measure()->slope, 99.970, 1e-9);
    driver.SelectTarget(TargetSide::Backsight);
    EXPECT_NEAR(driver.Measure()->slope, 100.017, 1e-9);

    // With the backsight still selected the slope is 100.017, over this maximum.
    driver.GetTsProfile().edmMaximum = 100;
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_EQ(driver.GetLastStatus().status, TsStatus::OutsideEdmLimits);

    station.sight(0, 90, 0);
    EXPECT_EQ(driver.Measure(), std::nullopt) << "an offset must not turn no distance into one";
    EXPECT_FALSE(defined(driver.Measure(MeasureKind::Angles)->slope));
}

TEST_F(SlashD, TrackModeUsesOnlyFreshStreamedReadings)
{
    constexpr int kPrismTrack = 4;
    connectOnboard();
    // A mode the instrument does not have is refused, leaves the current one at 0 and, as the
    // commands below show, sends nothing.
    EXPECT_FALSE(driver.SetTargetType(15, true));
    EXPECT_EQ(driver.GetEdmModeIndex(), 0);
    driver.GetCurrentTarget(TargetSide::Foresight).EdmMode = kPrismTrack;
    ASSERT_TRUE(driver.SetTargetType(kPrismTrack, true));
    EXPECT_THAT(station.commands(), ElementsAre("/Do 0,0", "Xc", "Ef"));

    station.sight(90, 90, 10);
    // Lets the station send one reading unasked and tells whether the driver has taken it as its
    // tracking shot.
    const auto takesNextReading = [this] {
        station.pushReading();
        return job.GetTscStat().trackingShot.slope == 10;
    };
    // Waiting on a condition that stays false just lets 50 ms pass and returns false, so the
    // expression goes on to the next reading. This repeats until one has come through.
    ASSERT_TRUE(
        eventually([&] { return !clock.waitUntil([] { return false; }, 50ms) && takesNextReading(); }));
    EXPECT_EQ(driver.Measure()->slope, 10);

    clock.waitUntil([] { return false; }, 100ms);
    clock.advance(2500ms);
    // The last reading is now more than 2.5 s old. Measure reports no distance rather than repeat
    // it.
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_EQ(driver.GetLastStatus().status, TsStatus::NoDistance);

    station.clearCommands();
    // Replacing a tracking mode by an ordinary one also has to stop the stream.
    EXPECT_TRUE(driver.RemapTargetEdmMode());
    EXPECT_EQ(driver.GetEdmModeName(driver.GetEdmModeIndex()), "Prism - Coarse");
    EXPECT_TRUE(station.commands().contains("\x12"));
    EXPECT_EQ(driver.GetTrackingMode(), TrackingState::Off);
}

TEST_F(SlashD, SendsOnlyTheSettingsThatChangedAndSetsTheCircle)
{
    connectOnboard();
    InstrumentSettings settings = driver.state().settings;
    EXPECT_EQ(settings.Pressure, 1013);
    settings.Temperature = -5;
    // The field says off, so 0 switches the laser on.
    settings.LaserPointerOff = 0;
    driver.SetInstrumentSettings(settings);
    EXPECT_TRUE(driver.GetLaserPointerState());
    // Nothing changed, nothing is sent, and the instrument is still given its half second.
    const auto before = clock.elapsed();
    driver.SetInstrumentSettings(settings);
    EXPECT_GE(clock.elapsed() - before, 500ms);
    // -10.5 becomes 349.5, sent as 349.3000 for 349°30'00". 359.99999 rounds up to the full circle
    // and has to go out as 0, not 360.
    EXPECT_TRUE(driver.SetHorizontalAngle(-10.5));
    EXPECT_TRUE(driver.SetHorizontalAngle(359.99999));
    // Temperature and pressure share a command, so the unchanged 1013 is sent along with -5.
    EXPECT_THAT(station.commands(),
                ElementsAre("/De 0.000,0.000,-5,1013", "/Dn 4,0", "/Dc 349.3000", "/Dc 0.0000"));

    // The level is asked for repeatedly because the first answers may come before the instrument's
    // reply is in.
    EXPECT_TRUE(eventually([this] {
        return driver.ReadBatteryLevel() == InstrumentBattery{BatteryClass::High, 85};
    }));
}

// The fine display rounds to the nearest half second, carrying into the minutes.
TEST(LevelBubble, TheFineDisplayShowsTheNearestHalfSecond)
{
    CLevelBubbleLogic level;
    level.SetGeometry({.fineDisplay = true});
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {12.26, "0°00'12.5\""}, {12.24, "0°00'12.0\""}, {-12.76, "-0°00'13.0\""}, {59.8, "0°01'00.0\""}};
    for (const auto& each : cases)
        EXPECT_EQ(level.FormatTilt(each.seconds / 3600), QString::fromUtf8(each.text)) << each.seconds;
    // Without the fine display the text keeps thousandths and does no rounding to halves.
    level.SetGeometry({});
    EXPECT_EQ(level.FormatTilt(12.26 / 3600), u"0°00'12.260\""_s);
}

// The 3D distance meter turns by what 2 mm subtends at the distance it measures, 2 m when it measures none:
// atan(0.002 / 2) = 0.0573° for the first steps, five times that from the third; left turns positive. Letting
// go turns it no further. The Slash-D link stands in for the meter's.
TEST_F(SlashD, TheThreeDDistanceMeterTurnsByWhatTwoMillimetresSubtend)
{
    connectOnboard();
    app.settings.instrumentType = InstrumentType::Disto;
    ASSERT_TRUE(driver.SelectModel(TsModel::Disto3D));
    station.clearCommands();
    driver.rotator().start(JoystickDirection::Left);
    for (int step = 0; step < 3; ++step)
        withoutWaiting([this] { return driver.rotator().Service(), true; });
    driver.rotator().stop();
    // One more service after stop: had it turned again, the list below would hold a fourth
    // command.
    withoutWaiting([this] { return driver.rotator().Service(), true; });
    EXPECT_FALSE(driver.rotator().IsActive());
    QByteArrayList turns;
    for (const QByteArray& command : station.commands())
        if (command.startsWith("POSIT/R/"))
            turns.append(command);
    // The third step is 5 * 0.057296 = 0.28648, sent as 0.286. Five times the already rounded
    // 0.057 would give 0.285.
    EXPECT_THAT(turns, ElementsAre("POSIT/R/0.057/0.000", "POSIT/R/0.057/0.000", "POSIT/R/0.286/0.000"));
    // The distance is asked for once in each of the three steps and not after letting go.
    EXPECT_EQ(station.commands().count("GET/M/WI31"), 3);
}

} // namespace
