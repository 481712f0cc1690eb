/*
 * Checks GNSS profiles across program starts and through the Select Instrument screen. The first
 * test writes old settings before booting, then restarts to see that the import is not repeated;
 * the second drives the screen and compares it with the configuration behind it.
 */
#include "gnss/G2.h"
#include "platform/base/Paths.h"
#include "services/CTYBaseApp.h"
#include "services/Tool.h"
#include "support/app/AppTest.h"

#include <QDir>

namespace {

using GnssProfileStartup = AppTest;

// The settings path is turned into one relative to the temporary home, which is what the write is
// given.
void writeSettings(const QString& name, const QByteArray& content)
{
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile(name)), content);
}

} // namespace

TEST_F(GnssProfileStartup, TheOlderIniProfilesAreImportedOnceAndEditsSurviveARestart)
{
    // Must be written before boot, since the import happens at start. Only the first group names a
    // caster, hence two profiles but one correction server below.
    writeSettings(u"Quillby.ini"_s, "[INSTRUMENT]\nType=4\nGNSSProfileRov=1\nGNSSProfileRef=2\n"
                                    "[GNSS01]\nGNSSProfile=Caster rover\nGNSSMode=4\n"
                                    "NTRIPIPAddress=caster.example\nNTRIPPort=2101\nNTRIPPassword=secret-1\n"
                                    "[GNSS02]\nGNSSProfile=Base\nGNSSMode=16\n");
    boot();
    CGPSConfig& config = G2::instance().config();
    ASSERT_EQ(config.profiles().size(), 2u);
    EXPECT_EQ(G2::instance().correctionServers().servers().size(), 1u);
    EXPECT_EQ(G2::instance().correctionServers().servers()[0].description, "User01");
    EXPECT_FALSE(settingsFile(u"Quillby.ini"_s).contains("GNSS01")) << "the older groups are imported once";
    // The password must not stand in the file as plain text, yet has to read back unchanged after
    // the restart.
    EXPECT_FALSE(settingsFile(u"Settings.xml"_s).contains("secret-1"));

    config.SelectProfile(0);
    config.current.Antenna.Height = 1.234;
    ASSERT_TRUE(CSettingsXML::instance().Save());
    exitProgram();
    boot();
    const CGPSConfig& again = G2::instance().config();
    ASSERT_EQ(again.profiles().size(), 2u);
    EXPECT_EQ(again.profiles()[0].Antenna.Height, 1.234);
    EXPECT_EQ(again.profiles()[0].NTRIP.Password.text(), "secret-1");
    // A second import would show here as another server.
    EXPECT_EQ(G2::instance().correctionServers().servers().size(), 1u);
}

TEST_F(GnssProfileStartup, DeletingARoverKeepsTheReferenceSelection)
{
    bootWithProject();
    const CGPSConfig& config = G2::instance().config();
    ASSERT_GE(config.profiles().size(), 3u);
    EXPECT_EQ(config.profiles()[0].Description, "GNSS Rover Demo");
    EXPECT_EQ(config.profiles()[1].Description, "Rover Sample");
    EXPECT_EQ(config.profiles()[2].Description, "Reference Sample");

    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("GNSS rover");
    EXPECT_EQ(ui.value("Profile"), "Rover Sample");
    ui.tap("New");
    ui.type("Quarry Rover");
    ui.tap("Store");
    EXPECT_EQ(ui.value("Profile"), "Quarry Rover");
    ui.choose("Profile", "Rover Sample");
    // Rover Sample stands at index 1, before Reference Sample at 2, so deleting it shifts the
    // reference down. A selection held by an unadjusted index would now miss it.
    ui.tap("Delete");
    ui.answer("Rover Sample", "Yes");
    EXPECT_EQ(ui.value("Profile"), "Quarry Rover");
    ui.tap("GNSS reference");
    EXPECT_EQ(ui.value("Profile"), "Reference Sample");
    EXPECT_EQ(G2::instance().config().current.Description, "Reference Sample");
    EXPECT_EQ(G2::instance().config().current.Mode, ProfileKind::Reference);
    ui.tap("Close");
}
