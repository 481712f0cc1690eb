/*
 * Runs old-format INI text through CGPSConfig::LoadFromINI and checks the profiles, the selected
 * indexes, the instrument type and the correction servers that result. The fixture's import()
 * parses the text and fills config and servers. It does not pass settings, yet the tests see the
 * instrument type change there. The test framework builds a new fixture for each test, so only
 * imports within one test share state.
 */
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2CorrectionServerList.h"
#include "platform/base/IniFile.h"
#include "services/ProgramSettings.h"
#include "support/Testing.h"

namespace {

struct LegacyIni : testing::Test {
    bool import(const char* text)
    {
        return config.LoadFromINI(IniFile::parse(QString::fromUtf8(text)), &servers);
    }

    ProgramSettings settings;
    CGPSConfig config;
    G2CorrectionServerList servers;
};

// The groups skip GNSS04 on purpose, and several values are zero, empty or too long, to reach the
// loader's fallbacks.
constexpr const char* kTwoRovers = R"([INSTRUMENT]
Type=4
GNSSProfileRov=2
GNSSProfileRef=0
[GNSS01]
GNSSProfile=Caster rover
GNSSModel=0
GNSSMode=4
NTRIPIPAddress=caster.example
NTRIPPort=2101
NTRIPUsername=me
NTRIPPassword=secret
NTRIPCasterMountpoint=MP1
NetworkIPAddress=10.1.1.1
NetworkPort=5000
NetworkNMEA=1
Tolerance2PPTime6SV=0
Tolerance2PPTime7SV=12
LBandDatumRefYear=0
MobileDialNumber=0123456789012345678901234567890123456789
InternetAPN=
InternetUsername=u
InternetPassword=p
GSMAPN=apn.gsm
GSMUsername=gu
GSMPassword=gp
[GNSS02]
GNSSProfile=Second
GNSSMode=4
NTRIPIPAddress=other.example
NetworkIPAddress=
[GNSS03]
GNSSProfile=Base
GNSSMode=16
NTRIPIPAddress=base.example
[GNSS05]
GNSSProfile=After the gap
GNSSMode=4
)";

} // namespace

TEST_F(LegacyIni, ImportsTheProfilesTheirSelectionsAndTheirServersOnce)
{
    // Starts from a different type, so the next check proves that Type=4 was applied.
    settings.instrumentType = InstrumentType::TotalStation;
    ASSERT_TRUE(import(kTwoRovers));
    EXPECT_EQ(settings.instrumentType, InstrumentType::GnssRover);
    // Reading ends at the first missing number: GNSS04 is absent, so GNSS05 is not loaded.
    ASSERT_EQ(config.profiles().size(), 3u);
    // The file counts from 1 and the config from 0: 2 becomes 1, and 0 means no selection, -1.
    // Demo has no key here and is also -1.
    EXPECT_EQ(config.selected(ProfileKind::Rover), 1);
    EXPECT_EQ(config.selected(ProfileKind::Reference), -1);
    EXPECT_EQ(config.selected(ProfileKind::Demo), -1);

    const structProfileG2& first = config.profiles()[0];
    EXPECT_EQ(first.Model, kNmeaBasicModel);
    EXPECT_EQ(first.NTRIP.Description.text(), "User01");
    EXPECT_EQ(first.Network.Description.text(), "User02");
    // A zero tolerance falls back to 20, while 12 is kept. The zero datum year likewise becomes
    // 2000.
    EXPECT_EQ(first.Tolerances.Modes[1].PPTime6SV, 20);
    EXPECT_EQ(first.Tolerances.Modes[1].PPTime7SV, 12);
    EXPECT_EQ(first.LBand.DatumRefYear, 2000);
    // The 40 digits given are cut to 31.
    EXPECT_EQ(first.Mobile.DialNumber.text(), "0123456789012345678901234567890");
    EXPECT_EQ(first.Mobile.GSM.APN.text(), "apn.gsm");
    EXPECT_EQ(first.Mobile.GSM.Username.text(), "gu");
    // Keys the file does not hold keep their values.
    EXPECT_EQ(first.Port.Baud, 38400);
    EXPECT_EQ(first.Port.Port, 1);
    EXPECT_EQ(first.Tolerances.Modes[2].StdDevHorz, 0.03);
    EXPECT_EQ(first.Tolerances.Modes[2].Observations, 5);
    EXPECT_TRUE(first.Tolerances.Modes[0].RealTime);
    EXPECT_EQ(first.Reference.ID, -1);

    const structProfileG2& second = config.profiles()[1];
    EXPECT_EQ(second.NTRIP.Description.text(), "User03");
    EXPECT_EQ(second.NTRIP.Port, 2101);                            // carried over from the group before
    EXPECT_TRUE(config.profiles()[2].NTRIP.Description.isEmpty()); // a base names no server

    // Two servers come from the first profile and one from the second, whose network address is
    // empty.
    ASSERT_EQ(servers.servers().size(), 3u);
    const G2CorrectionServer& caster = servers.servers()[0];
    EXPECT_EQ(caster.type, CorrectionServerType::NtripCaster);
    EXPECT_EQ(caster.address, "caster.example");
    EXPECT_EQ(caster.password, "secret");
    EXPECT_EQ(caster.mountpoint, "MP1");
    EXPECT_EQ(servers.servers()[1].type, CorrectionServerType::TcpServer);
    EXPECT_TRUE(servers.servers()[1].gga);
    EXPECT_EQ(servers.servers()[2].description, "User03");
}

TEST_F(LegacyIni, AnOrdinaryFileChangesNothing)
{
    config.CreateSampleProfiles();
    settings.instrumentType = InstrumentType::GnssReference;
    EXPECT_FALSE(import("[SETTINGS]\nViewDebug=0\n"));
    // Without GNSS01 there is no profile to start from, so GNSS02 alone does not count.
    EXPECT_FALSE(import("[INSTRUMENT]\nType=-1\n[GNSS02]\nGNSSMode=4\n"));
    EXPECT_EQ(settings.instrumentType, InstrumentType::GnssReference);
    EXPECT_EQ(config.profiles().size(), 3u);

    std::string withServers = kTwoRovers;
    // The bare section header is enough: profiles still load, but no servers are derived from them
    // and their descriptions stay empty.
    withServers += "[GNSS CORRECTION SERVERS]\n";
    ASSERT_TRUE(import(withServers.c_str()));
    EXPECT_TRUE(servers.servers().empty());
    EXPECT_TRUE(config.profiles()[0].NTRIP.Description.isEmpty());
}
