#include "instrument/ts/T2.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

class BuiltInInstrument : public AppTest {
protected:
    void SetUp() override
    {
        m_station.switchCompensatorOff();
        bootWithProject();
    }

    void TearDown() override { exitProgram(); }

    void expectItMeasures()
    {
        std::optional<Shot> shot;
        ui.run([&] { shot = T2::instance().Measure(); });
        ASSERT_TRUE(shot);
        EXPECT_DOUBLE_EQ(shot->slope, 45.678);
    }

    SimulatedTotalStation m_station;
};

TEST_F(BuiltInInstrument, StaysConnectedThroughTheFirstSaveARestartAndAVisitToTheDemo)
{
    ui.run([] { CTYBaseApp::instance().SaveIniSettings(); });
    expectItMeasures();
    restart();
    EXPECT_EQ(T2::instance().GetCurrentProfileName(), "Sample");
    expectItMeasures();

    for (const InstrumentType type : {InstrumentType::TotalStationDemo, InstrumentType::TotalStation}) {
        ProgramSettings::instance().instrumentType = type;
        T2::instance().SelectTsProfile(T2::instance().profiles().choices(type).front().index);
        ui.run([] { EXPECT_TRUE(CTYBaseApp::instance().ConnectInstrument()); });
    }
    expectItMeasures();
}

TEST_F(BuiltInInstrument, TheTraceSettingActsOnAnOpenLink)
{
    ProgramSettings::instance().traceLog = true;
    ui.run([] { CTYBaseApp::instance().SaveIniSettings(); });
    expectItMeasures();
    const auto trace = readFile(Paths::dataFile(u"TraceTS.txt"_s));
    EXPECT_TRUE(trace && trace->contains("Ef 456780"));
}

} // namespace
