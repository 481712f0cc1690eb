/*
 * Lets tests run the T2 driver against a played instrument, with a fake clock, shell, journal and
 * dialogs in place of the program's own. A test calls connect(), which selects the model, puts it
 * on port 4 and runs the driver's Connect inside the screen driver; it then measures or turns and
 * compares the result with fixed angles and a fixed distance. The job supplies an oriented
 * station, so no setup has to be measured first.
 */
#pragma once

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/TsScreens.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "support/FakeClock.h"
#include "support/FakeJournal.h"
#include "support/FakeShell.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/ui/ScreenDriver.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/units/CSurveyUtility.h"

/// Stands in for the instrument strip and its dialogs.
class FakeTsScreens : public TsScreens {
public:
    std::vector<TsDialog> dialogs;
    std::optional<Shot> typedShot;
    TargetSide side = TargetSide::Foresight;
    int measurements = 0;

    bool hasDialog(TsDialog) const override { return true; }
    // Reports the dialog as confirmed without showing it, so the caller goes on at once; the list
    // keeps the order of the requests.
    bool runDialog(TsDialog dialog) override
    {
        dialogs.push_back(dialog);
        return true;
    }
    std::optional<Shot> offeredShot;

    std::optional<Shot> enterManualShot(MeasureKind, const std::optional<Shot>& offered) override
    {
        offeredShot = offered;
        return typedShot;
    }
    void Initialize() override {}
    TargetSide targetSideOfMode() const override { return side; }
    void ApplyTargetForMode(bool, CProgressWnd*) override {}
    void measureOnly() override { ++measurements; }
};

/// A job with station 1 at N 5000, E 2000, Z 100, oriented to north with the circle at zero.
class OrientedJob : public PointStoreBase, public TraverseCtrlBase {
public:
    OrientedJob()
    {
        StorePoint({5000, 2000, 100, u"1"_s}, {});
        setup.SetOccupiedPoint(u"1"_s);
        setup.backsightShot = {0, 90};
        setup.instrumentHeight = 1.5;
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    }

    // A map keeps its elements in place, so a pointer from GetPoint stays valid while further
    // points are stored. Storing a name again changes the point behind such a pointer.
    std::map<QString, CgPoint> stored;
    COrientate setup;

    const CgPoint* GetPoint(const QString& name) const override
    {
        return stored.contains(name) ? &stored.at(name) : nullptr;
    }
    bool StorePoint(const Pnt& point, const StoreOptions&) override
    {
        stored[point.name].Init(point);
        return true;
    }
    COrientate& GetSetup() override { return setup; }

private:
    // Stays empty even though station 1 is stored: points are found by name through GetPoint, not
    // by listing them.
    std::span<const CgPoint* const> points() const override { return {}; }
    QString NextFreePointName(const QString& name) const override { return name; }
    bool StorePickedPoint(Pnt&, const QString&) override { return false; }
    bool EditStorePoint(Pnt&, StoreFlags, const QString&, G2DataStatistics*) override { return false; }
    bool SetGeodetic(const QString&, const PointGeodetic&) override { return false; }
    bool ClearGeodetic(const QString&) override { return true; }
    bool SetFlushOnWrite(bool) override { return true; }
    void ResetSetup() override {}
    void dropSetup() override {}
    bool IsOccupiedPoint(const QString&) const override { return false; }
    bool IsBacksightPoint(const QString&) const override { return false; }
    void DrawSetup(const COrientate*) override {}
    void SetSearchRan(bool) override {}
    QString GetNextPointId() const override { return {}; }
    void SetNextPointId(const QString&) override {}
    void ResetNextPointId() override {}
    PointMarker GetPointMarker(const CgPoint*) const override { return PointMarker::None; }
};

/// The driver in that job, with an instrument height of 1.5 m and nothing else of the program around it.
class DriverTest : public testing::Test {
protected:
    using Fault = SimulatedTotalStation::Fault;
    using Protocol = SimulatedTotalStation::Protocol;

    static constexpr double kHz = 123 + 45 / 60.0 + 6 / 3600.0;
    static constexpr double kZenith = 88 + 30 / 60.0 + 15 / 3600.0;
    static constexpr double kSlope = 45.678;

    DriverTest()
    {
        app.settings.instrumentType = InstrumentType::TotalStation;
        driver.SetTargetHeight(1.5, TargetSource::InstrumentHeight);
    }

    void useModel(ModelCode model)
    {
        driver.SelectModel(model, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 4});
        // Emptied explicitly, because a test may have given the secondary link a port before it
        // connects again.
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
    }

    /// Connects, and gives the foresight target a height of 1.8 m.
    [[nodiscard]] bool connect(ModelCode model)
    {
        useModel(model);
        // Stays false if Connect has not returned by the time ui.run does, for example while a
        // message waits for its answer.
        bool connected = false;
        ui.run([&] { connected = driver.Connect(); });
        driver.SetTargetHeight(1.8, TargetSource::Foresight);
        return connected;
    }

    /// For an exchange that is known to get no usable reply: its time-outs pass at once.
    template <typename Operation>
    auto withoutWaiting(Operation operation)
    {
        clock.expireWaitsAfter(150ms);
        // The result is kept so that normal waiting can be restored before returning. The
        // operation must therefore return a value; one that returns void does not compile here.
        const auto result = operation();
        clock.keepWaits();
        return result;
    }

    static void expectTheShot(const std::optional<Shot>& shot)
    {
        ASSERT_TRUE(shot);
        // 1e-5 degrees is 0.036 seconds of arc, which leaves room for replies rounded in gon or in
        // decimal degrees.
        EXPECT_NEAR(shot->horizontal, kHz, 1e-5);
        EXPECT_NEAR(shot->zenith, kZenith, 1e-5);
        EXPECT_NEAR(shot->slope, kSlope, 1e-5);
    }

    // Members are built in this order and destroyed in reverse, so the fakes exist before the
    // driver and outlast it.
    FakeClock clock;
    FakeApp app;
    CSurveyUtility utility;
    CSettingsXML settingsFile;
    FakeJournal journal;
    OrientedJob job;
    FakeTsScreens screens;
    T2 driver;
    ScreenDriver ui;
};
