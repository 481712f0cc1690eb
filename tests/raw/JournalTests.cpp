#include "model/points/CSvPnts.h"
#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"
#include "raw/JournalFixture.h"
#include "raw/journal/RawAngle.h"
#include "raw/reports/QxfExport.h"
#include "raw/reports/StakeReport.h"
#include "roads/RoadCommands.h"
#include "roads/RoadDesign.h"
#include "support/FakeClock.h"
#include "support/MainStreetRoad.h"
#include "support/XmlText.h"
#include "support/app/AppTest.h"

#include <QFile>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(RawAngle, EveryUnitHasItsForm)
{
    const struct {
        double degrees;
        UnitAngle unit;
        const char* text;
    } cases[] = {
        {123 + 45 / 60.0 + 6 / 3600.0, UnitAngle::DegMinSec, "123.45060"},
        {123 + 4 / 60.0 + 5.6 / 3600.0, UnitAngle::DegMin, "123.04056"},
        {90, UnitAngle::Degrees, "90.00000"},
        {90, UnitAngle::Gon, "100.00000"},
        {90, UnitAngle::Radian, "1.570796"},
        {-30 / 3600.0, UnitAngle::DegMinSec, "-0.00300"},
        {10 + 59 / 60.0 + 59.96 / 3600.0, UnitAngle::DegMinSec, "11.00000"},
        {359.9999, UnitAngle::Packed, "359.59596"},
    };
    for (const auto& [degrees, unit, text] : cases) {
        EXPECT_EQ(rawAngleText(degrees, unit), QString::fromLatin1(text)) << text;
        EXPECT_NEAR(*parseRawAngle(QString::fromLatin1(text), unit), degrees, 1e-4) << text;
    }
    EXPECT_EQ(rawAngleText(kUndefined, UnitAngle::DegMinSec), QString());
    EXPECT_FALSE(parseRawAngle(u"12.3x"_s, UnitAngle::DegMinSec));
}

// A replayed point takes its coordinates from these values, so they must come out to the last bit whatever
// the field looks like: minutes are the first two digits after the point, seconds the rest.
TEST(RawAngle, TheDegreeFormReadsToTheExactValue)
{
    const struct {
        const char* text;
        std::optional<double> degrees;
    } cases[] = {
        {"123.45060", 123 + 45 / 60.0 + 6.0 / 3600.0},
        {"359.59596", 359 + 59 / 60.0 + 59.6 / 3600.0},
        {"0.0000123456789", 0 + 0 / 60.0 + 0.123456789 / 3600.0},
        {"12.345678901234567890123", 12 + 34 / 60.0 + 56.78901234567890123 / 3600.0},
        {"10.3", 10 + 30 / 60.0},
        {"10.", 10.0},
        {"7", 7.0},
        {"-0.00300", -(0 + 0 / 60.0 + 30.0 / 3600.0)},
        {" +1.30 ", 1.5},
        {"007.0001", 7 + 0 / 60.0 + 1.0 / 3600.0},
        {"", std::nullopt},
        {".5", std::nullopt},
        {"1e2.3", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2x", std::nullopt},
        {"1 .2", 1 + 20 / 60.0},
        {"\u0661.30", std::nullopt},
    };
    for (const auto& [text, degrees] : cases) {
        const std::optional<double> read = parseRawAngle(QString::fromUtf8(text), UnitAngle::DegMinSec);
        ASSERT_EQ(read.has_value(), degrees.has_value()) << text;
        if (degrees) {
            EXPECT_EQ(*read, *degrees) << text;
        }
    }
}

TEST_F(JournalTest, ASideshotJournalsItsHeightsOnceAndItsReading)
{
    const Pnt point{.name = u"100"_s, .desc = u"TREE"_s};
    raw.WriteSideshot(station(), point, tree());
    raw.WriteSideshot(station(), point, tree());
    Shot slightly = tree();
    slightly.targetHeight += 0.00005;
    raw.WriteSideshot(station(), point, slightly);
    slightly.targetHeight = 1.8002;
    raw.WriteSideshot(station(), point, slightly);
    const QString shot = u"SS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--TREE"_s;
    EXPECT_EQ(lines(),
              (QStringList{u"LS,HI1.500,HR1.800"_s, shot, shot, shot, u"LS,HI1.500,HR1.800"_s, shot}));
}

TEST_F(JournalTest, RecordsOfSetupsAndPointsHaveTheirExactForm)
{
    raw.WriteSetup(station(), Pnt{.north = 5100, .east = 2000, .name = u"2"_s}, 0,
                   Shot{.horizontal = 0, .zenith = 90, .slope = 100});
    raw.WriteSetup(station(), std::nullopt, 45, Shot{.horizontal = 0, .zenith = 90, .slope = kUndefined},
                   true);
    raw.WriteStakeShot(station(), std::nullopt, tree());
    raw.WriteStorePoint({.north = 1,
                         .east = 2,
                         .elev = kUndefined,
                         .name = u"7"_s,
                         .desc = u"No Code"_s,
                         .note = u"two\r\nlines"_s});
    raw.WriteAdjustedPoint({.north = 1, .east = 2, .elev = 3, .name = u"7"_s, .desc = u"No Code"_s});
    raw.WriteDeletePoint(u"7"_s);
    raw.WriteRecordRB(station(), std::nullopt,
                      Shot{.horizontal = 10, .zenith = 90, .slope = kUndefined, .targetHeight = 2});
    raw.WriteResection(u"9"_s, Shot{.horizontal = 10, .zenith = 90});
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 13);
    EXPECT_EQ(written[0], u"OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--"_s);
    EXPECT_TRUE(written[1].startsWith(u"--setup_time,DT"_s)) << written[1].toStdString();
    EXPECT_EQ(written[2], u"BK,OP1,BP2,BS0.00000,BC0.00000"_s);
    EXPECT_EQ(written[3], u"BR,OP1,BP2,AR0.00000,ZE90.00000,SD100.0000"_s);
    EXPECT_EQ(written[4], u"BK,OP1,BP0,BS45.00000,BC0.00000"_s);
    EXPECT_EQ(written[5], u"LS,HI1.500,HR1.800"_s);
    EXPECT_EQ(written[6], u"SK,OP1,FP,AR123.45060,ZE88.30150,SD45.6780,--"_s);
    EXPECT_EQ(written[7], u"SP,PN7,N 1.0000,E 2.0000,EL-99999999.0000,--No Code"_s);
    EXPECT_EQ(written[8], u"--two  lines"_s);
    EXPECT_EQ(written[9], u"AP,PN7,N 1.0000,E 2.0000,EL3.0000,--"_s);
    EXPECT_EQ(written[10], u"DP,PN7"_s);
    EXPECT_EQ(written[11], u"RB,OP1,BP0,AR10.00000,ZE90.00000,SD,HR2.000,--"_s);
    EXPECT_EQ(written[12], u"RS,PN9,CR10.00000"_s);
}

TEST_F(JournalTest, NotesAndSystemNamesAreWrittenAsTheyStand)
{
    raw.WriteNote(u"50% done %d"_s);
    raw.WriteRecordCS(u"UTM, North"_s, u"UTM83-11"_s);
    raw.WriteMode(UnitSettings{.length = UnitLength::UsFootInch,
                               .angle = UnitAngle::Gon,
                               .direction = DirectionFormat::Bearing,
                               .scaleFactor = 0.9996,
                               .curvatureRefraction = true});
    raw.WriteRawLine(QString(2000, u'x'));
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 4);
    EXPECT_EQ(written[0], u"--50% done %d"_s);
    EXPECT_EQ(written[1], u"CS,CO3,ZGUTM North,ZNUTM83-11,DN"_s);
    EXPECT_EQ(written[2], u"MO,AD2,UN2,SF0.999600,EC1,EO0.0,AU1"_s);
    EXPECT_EQ(written[3].size(), 1023);
}

TEST_F(JournalTest, StakeModesWriteTheirRecordsInOrder)
{
    TscStat stat;
    stat.stake.design = {.north = 5010, .east = 2010, .elev = 101, .name = u"10"_s, .desc = u"HUB"_s};
    stat.stake.staked = {.north = 5009.988, .east = 2010.008, .elev = 100.975, .name = u"500"_s};
    raw.WriteModeRecords(stat, MeasureCode::StakePoint);
    EXPECT_EQ(lines(),
              (QStringList{u"CF,EL100.9750,GD101.0000"_s, u"DE,PN10,N 5010.000,E 2010.000,EL101.000,--HUB"_s,
                           u"SD,ND0.012,ED-0.008,LD0.025"_s}));

    for (const double offset : {0.0, 2.5}) {
        QFile::remove(path);
        stat.stake.offset = offset;
        raw.WriteModeRecords(stat, MeasureCode::StakeSlope);
        const QStringList written = lines();
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(written.size(), offset == 0 ? 1 : 3);
        EXPECT_TRUE(written[0].startsWith(offset == 0 ? u"SL,ST"_s : u"SR,ST"_s));
    }

    QFile::remove(path);
    stat.stake.design = Pnt{.name = u"11"_s};
    stat.stake.staked.elev = kUndefined;
    raw.WriteModeRecords(stat, MeasureCode::StakePoint);
    EXPECT_EQ(lines(), (QStringList{u"DE,PN11,N -99999999.000,E -99999999.000,EL0.000,--"_s,
                                    u"SD,ND-99999999.000,ED-99999999.000,LD-99999999.000"_s}));
    // A design point without elevation: the staked elevation is kept, with no grade and no height difference.
    QFile::remove(path);
    stat.stake.design = {.north = 5010, .east = 2010, .name = u"12"_s};
    stat.stake.staked = {.north = 5009.988, .east = 2010.008, .elev = 100.975, .name = u"501"_s};
    raw.WriteModeRecords(stat, MeasureCode::StakePoint);
    EXPECT_EQ(lines(),
              (QStringList{u"CF,EL100.9750,GD-99999999.0000"_s, u"DE,PN12,N 5010.000,E 2010.000,EL0.000,--"_s,
                           u"SD,ND0.012,ED-0.008,LD-99999999.000"_s}));

    // On a road without a profile: station 50 on the design, the stake 1.000 left of the centre line at
    // station 49.000 where the design is 2.000 left: 1 m short of the station, 1 m inside the offset.
    QFile::remove(path);
    stat.stake.station = 50;
    stat.stake.offsetDirection = StakeStat::Left;
    stat.stake.offset = 1;
    stat.stake.stationError = 49.0 - 50.0;
    stat.stake.offsetError = 1.0 - 2.0;
    raw.WriteModeRecords(stat, MeasureCode::StakeStationOffset);
    EXPECT_EQ(lines(), (QStringList{u"CF,ST50.000,OD2,OL1.000,EL100.9750,GD-99999999.0000"_s,
                                    u"OE,ST-1.000,OE-1.000"_s, u"DE,PN12,N 5010.000,E 2010.000,EL0.000,--"_s,
                                    u"SD,ND0.012,ED-0.008,LD-99999999.000"_s}));
}

TEST_F(JournalTest, AveragingLabelsEachUsedObservation)
{
    AveragingRecord averaging{.pointName = u"100"_s};
    for (const double north : {10.0, 10.02, 10.04, 10.5})
        averaging.observations.push_back({.position = {.north = north, .east = 0, .elev = 100.01}});
    averaging.observations[1].position.elev = kUndefined;
    averaging.observations[3].used = false;
    raw.WriteCoordinateAveraging({.north = 10.02, .east = 0, .elev = 100.01, .name = u"100"_s}, averaging);
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(written[0], u"--Coordinate Averaging (Method:Standard)"_s);
    EXPECT_EQ(written[1], u"--Resid pt:100,dN=0.020m,dE=0.000m,dZ=0.000m"_s);
    EXPECT_EQ(written[2], u"--Resid pt:100.1,dN=0.000m,dE=0.000m,dZ="_s)
        << "no elevation, no height difference";
    EXPECT_EQ(written[3], u"--Resid pt:100.2,dN=-0.020m,dE=0.000m,dZ=0.000m"_s);
    EXPECT_TRUE(written[4].startsWith(u"SP,PN100,"_s));
}

TEST_F(JournalTest, AGnssPointWritesItsBlock)
{
    GnssPointRecord record;
    record.point = {.north = 1, .east = 2, .elev = 3, .name = u"G1"_s, .desc = u"CP"_s};
    record.antenna = {.reducedHeight = 2, .measuredHeight = 2};
    record.epoch = {.timeOfDay = 93005.5,
                    .latitude = 49.5,
                    .longitude = -117.25,
                    .height = 500,
                    .sigmaNorth = 0.003,
                    .sigmaEast = 0.004,
                    .sigmaVertical = 0.01,
                    .hdop = 0.8,
                    .vdop = 1.2,
                    .solutionMode = 4};
    record.realTime = GnssPointRecord::RealTime{.observations = 5,
                                                .solution = u"Fixed"_s,
                                                .pdopMax = 1.5,
                                                .reference = GnssPointRecord::Reference{.id = u"12"_s}};
    record.offset = {.azimuth = 90, .zenith = 90, .slopeDistance = 2};
    raw.WriteGnssPoint(record);
    record.realTime->reference.reset();
    record.offset = {};
    raw.WriteGnssPoint(record);
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 13);
    EXPECT_TRUE(written[0].startsWith(
        u"--GNSS Statistics RT: Obs=5,Solution=Fixed,PDOPMax=1.50,SVMin=0,StdDevH=0.005"_s))
        << written[0].toStdString();
    EXPECT_TRUE(written[0].contains(u",RefID=12,RefLat="_s));
    EXPECT_EQ(written[1], u"--GNSS Statistics PP: Not Active"_s);
    EXPECT_EQ(written[2], u"--Antenna: No information"_s);
    EXPECT_EQ(written[3], u"--Antenna: No model applied, height taken as entered and vertical to the mark"_s);
    EXPECT_EQ(written[4], u"AH,DC2,MA2.000,ME2,RA2.000"_s);
    EXPECT_EQ(
        written[5],
        u"EP,TM09:30:05.5000,LA49.50000000000,LN-117.25000000000,HT500.0000,RN0.0030,RE0.0040,RV0.0100,DH0.8,DV1.2,GM4,CL1"_s);
    EXPECT_EQ(written[6], u"GO,PNG1,AZ90.00000,ZE90.00000,SD2.0000,HI0.000,HR0.000,--"_s);
    EXPECT_EQ(written[7], u"--User Entered GNSS Offset,PNG1,AZ90.00000,HD2.0000,VD0.0000,--"_s);
    EXPECT_EQ(written[8], u"GS,PNG1,N 1.0000,E 2.0000,EL3.0000,--CP"_s);
    // The same antenna at the same height is not journalled again.
    EXPECT_FALSE(written[9].contains(u"RefID"_s));
    EXPECT_TRUE(written[11].startsWith(u"EP,"_s));
    EXPECT_TRUE(written[12].startsWith(u"GS,"_s));

    // With the antenna's model known, its note alone goes before the AH record.
    raw.WriteRecordAH(
        {.reducedHeight = 1.8,
         .measuredHeight = 1.7,
         .model = AntennaRecord::Model{.description = u"Rover"_s, .mark = AntennaRecord::Mark{}}},
        true);
    const QStringList modelled = lines().mid(13);
    ASSERT_EQ(modelled.size(), 2);
    EXPECT_TRUE(modelled[0].startsWith(u"--Antenna: Desc=Rover,"_s)) << modelled[0].toStdString();
    EXPECT_TRUE(modelled[1].startsWith(u"AH,"_s));
}

// The enciphered form

TEST_F(JournalTest, EncipheredRecordsAreFramedBlowfishBlocks)
{
    use(true);
    raw.WriteDeletePoint(u"100"_s);
    raw.WriteNote(u"Genève 13 ch"_s);
    const QByteArray bytes = TempHome::read(path);
    ASSERT_GE(bytes.size(), 10);
    EXPECT_EQ(bytes.left(10), hex("0800") + hex("86bfc669633ddc72"));
    EXPECT_EQ(bytes.mid(10, 2), hex("1000"));
    EXPECT_EQ(bytes.size(), 10 + 2 + 16);
    EXPECT_EQ(lines(), (QStringList{u"DP,PN100"_s, u"--Genève 13 ch"_s}));
}

// An edit may leave a record empty: it is one block, and what follows it stays in the journal.
TEST_F(JournalTest, AnEmptyEncipheredRecordIsOneBlockAndTheRecordsAfterItStay)
{
    use(true);
    ASSERT_TRUE(succeeded(raw.SaveEditedFile({u"DP,PN1"_s, QString(), u"DP,PN2"_s})));
    const QByteArray bytes = TempHome::read(path);
    EXPECT_EQ(bytes.size(), 3 * (2 + 8));
    EXPECT_EQ(bytes.mid(10, 2), hex("0800"));

    use(true);
    raw.WriteDeletePoint(u"3"_s);
    EXPECT_EQ(lines(), (QStringList{u"DP,PN1"_s, QString(), u"DP,PN2"_s, u"DP,PN3"_s}));
    EXPECT_FALSE(QFile::exists(TempHome::path(u"Job_bak1.rae"_s))) << "nothing was cut";
}

TEST_F(JournalTest, ATornLastFrameIsCutAfterABackup)
{
    use(true);
    raw.WriteDeletePoint(u"1"_s);
    raw.WriteDeletePoint(u"2"_s);
    const QByteArray whole = TempHome::read(path);
    TempHome::write(u"Job.rae"_s, whole.left(whole.size() - 3));

    use(true);
    raw.WriteDeletePoint(u"3"_s);
    EXPECT_EQ(lines(), (QStringList{u"DP,PN1"_s, u"DP,PN3"_s}));
    EXPECT_EQ(TempHome::read(u"Job_bak1.rae"_s), whole.left(whole.size() - 3));
}

// Whatever the project's setting says now, a journal named as an enciphered one is not rewritten as text.
TEST_F(JournalTest, AnEncipheredJournalOpenedAsPlainIsLeftAsItIs)
{
    use(true);
    raw.WriteDeletePoint(u"1"_s);
    raw.WriteNote(u"Genève"_s);
    const QByteArray enciphered = TempHome::read(path);

    raw.ResetState();
    raw.OpenAndProcess(path, false, ReplayMode::Restore);
    raw.Close();
    EXPECT_EQ(TempHome::read(path), enciphered);
    EXPECT_FALSE(QFile::exists(TempHome::path(u"Job_bak1.rae"_s)));
}

TEST_F(JournalTest, AnImpossibleFrameLengthEndsReadingAndIsReported)
{
    use(true);
    raw.WriteDeletePoint(u"1"_s);
    QByteArray bytes = TempHome::read(path);
    for (const QByteArray& length : {hex("0c00"), hex("0808")}) {
        TempHome::write(u"Job.rae"_s, bytes + length + QByteArray(12, 'x') + bytes);
        const Result<RawFile::Contents> contents = raw.ReadAll();
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->lines, QStringList{u"DP,PN1"_s});
        EXPECT_EQ(contents->damageAt, 10);
    }
}

// Text files

TEST_F(JournalTest, AnOldFileWithoutMarkBecomesUtf8AndATornLineIsEnded)
{
    TempHome::write(u"Job.raw"_s, "SP,PN1,N 1.0000,E 2.0000,EL3.0000,--Caf\xe9\r\nDP,PN");
    raw.WriteDeletePoint(u"2"_s);
    const QByteArray bytes = TempHome::read(path);
    EXPECT_EQ(bytes, "\xef\xbb\xbfSP,PN1,N 1.0000,E 2.0000,EL3.0000,--Caf\xc3\xa9\r\nDP,PN\nDP,PN2\n");
    EXPECT_EQ(lines(), (QStringList{u"SP,PN1,N 1.0000,E 2.0000,EL3.0000,--Café"_s, u"DP,PN"_s, u"DP,PN2"_s}));
    EXPECT_FALSE(QFile::exists(TempHome::path(u"Job.raw1"_s)));
}

// Opening reads only the first and last bytes of a file with its mark: the line end is added exactly where
// the file lacks one, whatever its length.
TEST_F(JournalTest, ATornLineIsEndedInEachEncodingAndAWholeOneIsLeft)
{
    const QByteArray utf8 = byteOrderMark(Encoding::Utf8);
    const QByteArray utf16 = byteOrderMark(Encoding::Utf16LE);
    const QByteArray longLine = "DP,PN" + QByteArray(70'000, '7');
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {utf8 + "DP,PN1\nDP,PN", utf8 + "DP,PN1\nDP,PN\nDP,PN9\n"},
        {utf8 + "DP,PN1\n", utf8 + "DP,PN1\nDP,PN9\n"},
        {utf8, utf8 + "DP,PN9\n"},
        {utf8 + longLine, utf8 + longLine + "\nDP,PN9\n"},
        // Valid UTF-8 without a mark gains only the mark.
        {"DP,PN\xc3\xa9", utf8 + "DP,PN\xc3\xa9\nDP,PN9\n"},
        {"DP,PN1\n", utf8 + "DP,PN1\nDP,PN9\n"},
        // A character cut in half gets its second byte as zero.
        {utf16 + QByteArray("D\0P\0,\0", 6) + 'P',
         utf16 + QByteArray("D\0P\0,\0P\0\n\0D\0P\0,\0P\0N\09\0\n\0", 24)},
        {utf16 + QByteArray("D\0P\0\n\0", 6), utf16 + QByteArray("D\0P\0\n\0D\0P\0,\0P\0N\09\0\n\0", 20)},
        {utf16 + QByteArray("D\0P\0", 4), utf16 + QByteArray("D\0P\0\n\0D\0P\0,\0P\0N\09\0\n\0", 20)},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before.left(40).toHex().toStdString());
        QFile::remove(path);
        TempHome::write(u"Job.raw"_s, before);
        use(false);
        raw.WriteDeletePoint(u"9"_s);
        EXPECT_EQ(TempHome::read(path), after);
    }
}

TEST_F(JournalTest, EachEncodingIsKeptOrChosenForANewFile)
{
    settings.encodingType = 2;
    raw.WriteDeletePoint(u"1"_s);
    EXPECT_EQ(TempHome::read(path), "\xef\xbb\xbf"
                                    "DP,PN1\n");

    QFile::remove(path);
    TempHome::write(u"Job.raw"_s,
                    byteOrderMark(Encoding::Utf16LE) + encodeText(u"DP,PN1\n", Encoding::Utf16LE));
    use(false);
    raw.WriteDeletePoint(u"é"_s);
    EXPECT_EQ(TempHome::read(path),
              byteOrderMark(Encoding::Utf16LE) + encodeText(u"DP,PN1\nDP,PNé\n", Encoding::Utf16LE));
}

// A bulk job gathers its records and writes them at its end: the file holds the very bytes that writing them
// one by one gives, in every encoding, plain ASCII records and others alike, line breaks blanked.
TEST_F(JournalTest, GatheredRecordsAreTheBytesOfRecordsWrittenOneByOne)
{
    const auto writeRecords = [this] {
        raw.WriteStorePoint(
            {.north = 5000.013, .east = 1000.007, .elev = 50.1, .name = u"1"_s, .desc = u"TREE"_s});
        raw.WriteStorePoint({.north = -1, .east = 2, .elev = kUndefined, .name = u"é2"_s, .desc = u"Café"_s});
        raw.WriteStorePoint({.north = -0.00001, .east = 1e300, .name = u"4\r"_s, .desc = u"a\rb\nc"_s});
        raw.WriteStorePoint({.north = 1, .east = 2, .elev = 3, .name = u"5"_s, .desc = QString(1100, u'x')});
        raw.WriteAdjustedPoint({.north = 1, .east = 2, .elev = 3, .name = u"6"_s, .desc = u"KERB"_s});
        raw.WriteStorePoint(
            {.north = 1, .east = 2, .elev = 3, .name = u"3"_s, .note = u"a\r\nb\u2028c\u2029d"_s});
        raw.WriteDeletePoint(u"1"_s);
    };
    for (const int type : {0, 2, 3}) {
        SCOPED_TRACE(type);
        settings.encodingType = type;
        QByteArray files[2];
        for (const bool gathered : {false, true}) {
            QFile::remove(path);
            use(false);
            if (gathered)
                raw.SetAutoFlush(false);
            writeRecords();
            if (gathered)
                raw.SetAutoFlush(true);
            files[gathered] = TempHome::read(path);
        }
        EXPECT_FALSE(files[0].isEmpty());
        EXPECT_EQ(files[1], files[0]);
    }
    const QStringList written = lines();
    EXPECT_EQ(written.mid(written.size() - 2), (QStringList{u"--a  b c d"_s, u"DP,PN1"_s}));
    const QString longRecord = u"SP,PN5,N 1.0000,E 2.0000,EL3.0000,--"_s + QString(1100, u'x');
    for (const QString& record :
         {u"SP,PN1,N 5000.0130,E 1000.0070,EL50.1000,--TREE"_s,
          u"SP,PNé2,N -1.0000,E 2.0000,EL"_s + formatFixed(kUndefined, 4) + u",--Café"_s,
          u"SP,PN4 ,N 0.0000,E "_s + formatFixed(1e300, 4) + u",EL"_s + formatFixed(kUndefined, 4) +
              u",--a b c"_s,
          longRecord.left(RawFile::kMaxLine), u"AP,PN6,N 1.0000,E 2.0000,EL3.0000,--KERB"_s})
        EXPECT_TRUE(written.contains(record)) << record.left(80).toStdString();
}

// The records are split from the file's bytes and decoded one by one: the file as a whole still decides
// between UTF-8 and Windows-1252, and every kind of line end splits as it does in a text.
TEST(RawFile, RecordsAreTheLinesOfTheWholeFileInItsEncoding)
{
    const TempHome home;
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"DP,PN1", {u"DP,PN1"_s}},
        {"DP,PN1\n", {u"DP,PN1"_s}},
        {"A\r\nB\rC\n\nD\r\n", {u"A"_s, u"B"_s, u"C"_s, u""_s, u"D"_s}},
        {"\r\r\n\n", {u""_s, u""_s, u""_s}},
        // Valid UTF-8 in every line, without a mark.
        {"--Caf\xc3\xa9\n--\xe2\x82\xac", {u"--Café"_s, u"--€"_s}},
        // One byte that is not UTF-8 makes the whole file Windows-1252, the valid line too.
        {"--Caf\xc3\xa9\n--\x80\xe9", {u"--CafÃ©"_s, u"--€é"_s}},
        // With the mark it is UTF-8 whatever follows; a broken sequence becomes a replacement character.
        {"\xef\xbb\xbf--Caf\xc3\xa9\r\n--\xe9\n", {u"--Café"_s, u"--\ufffd"_s}},
        // A mark within the text is a character of its line.
        {"\xef\xbb\xbf"
         "A\n\xef\xbb\xbf\xef\xbb\xbf--",
         {u"A"_s, u"\ufeff\ufeff--"_s}},
        {byteOrderMark(Encoding::Utf16LE) + encodeText(u"A\r\nBé\n", Encoding::Utf16LE), {u"A"_s, u"Bé"_s}},
    };
    for (const auto& [bytes, lines] : cases) {
        const RawFile file(TempHome::write(u"Job.raw"_s, bytes), false);
        const Result<RawFile::Records> records = file.readRecords();
        ASSERT_TRUE(records) << bytes.toHex().constData();
        EXPECT_EQ(records->records.toStringList(), lines) << bytes.toHex().constData();
        ASSERT_EQ(records->records.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(records->records[i], lines[i]);
        EXPECT_EQ(file.read()->lines, lines);
    }
}

TEST_F(JournalTest, SavingAnEditBacksUpFirstAndStopsWhenThatFails)
{
    raw.WriteDeletePoint(u"1"_s);
    const QByteArray first = TempHome::read(path);
    ASSERT_TRUE(succeeded(raw.SaveEditedFile({u"DP,PN2"_s})));
    ASSERT_TRUE(succeeded(raw.SaveEditedFile({u"DP,PN3"_s, u"--a\nb"_s})));
    EXPECT_EQ(TempHome::read(u"Job_bak1.raw"_s), first);
    EXPECT_EQ(TempHome::read(u"Job_bak2.raw"_s), "DP,PN2\n");
    EXPECT_EQ(lines(), (QStringList{u"DP,PN3"_s, u"--a b"_s}));

    {
        const FullDisk full(3);
        EXPECT_FALSE(raw.SaveEditedFile({u"DP,PN4"_s}));
        EXPECT_FALSE(raw.WriteRawLine(u"DP,PN5"_s));
    }
    EXPECT_EQ(lines(), (QStringList{u"DP,PN3"_s, u"--a b"_s}));
}

TEST_F(JournalTest, NothingIsWrittenWithoutAJournal)
{
    raw.ResetState();
    EXPECT_FALSE(raw.WriteRawLine(u"DP,PN1"_s));
    raw.WriteStorePoint({.name = u"1"_s});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(JournalTest, CutSheetsHaveARowForEachStakedPoint)
{
    utility.project.lengthPrecision = 3;
    const QStringList journal{
        u"JB,NMJob,DT03-09-2018,TM10:00:00"_s,
        u"DE,PN10,N 5010.000,E 2010.000,EL101.000,--HUB"_s,
        u"SD,ND0.012,ED-0.008,LD0.025"_s,
        u"SK,OP1,FP500,AR1.00000,ZE90.00000,SD10.0000,--STK"_s,
        u"SL,ST100.000,OD2,EL99.000,GD98.500,AS0.000,HH1.000,VH-0.500,HC2.000,VC-1.000,CF1,"
        "DS2.000000,OB1.900000"_s,
        u"SK,OP1,FP501,AR1.00000,ZE90.00000,SD10.0000,--"_s,
        u"JB,NMJob,DT03-10-2018,TM10:00:00"_s,
        u"SK,OP1,FP502,AR1.00000,ZE90.00000,SD10.0000,--"_s};
    const QStringList points = StakeReport::Build(StakeReport::Kind::Points, journal).split(u'\n');
    ASSERT_GE(points.size(), 3);
    EXPECT_EQ(points[1], u"10,500,0.025,5010.000,2010.000,101.000,0.012,-0.008,HUB,STK"_s);
    EXPECT_EQ(runProgram(u"python3"_s,
                         {u"-c"_s, u"import csv,sys; print(next(csv.reader(sys.stdin.readlines()[1:])))"_s},
                         points.join(u'\n').toUtf8()),
              "['10', '500', '0.025', '5010.000', '2010.000', '101.000', '0.012', '-0.008', 'HUB', 'STK']\n");
    // A staked point without design records has no design coordinates to show.
    EXPECT_EQ(points[2], u",502,0.000,,,,0.000,0.000,,"_s);

    // The rod 0.5 below the hinge (VH -0.5) on the fill slope (CF1): the slope is filled there.
    const QStringList slopes = StakeReport::Build(StakeReport::Kind::Slopes, journal).split(u'\n');
    ASSERT_GE(slopes.size(), 2);
    EXPECT_EQ(slopes[1],
              u"100.000,Left,Fill,2.00:1,N/A,501,99.000,98.500,0.000,1.000,-0.500,2.000,-1.000,1.90:1,"_s);

    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::PerDay, journal),
              u"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, Points//Hour\n"
              "03-09-2018,2,,,,\n03-10-2018,1,,,,\n"_s);
    // Opening the project on a later day journals a job record of that day; with nothing staked since, the
    // day before keeps its row.
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::PerDay,
                                 journal.first(6) + QStringList{u"JB,NMJob,DT03-10-2018,TM08:00:00"_s}),
              u"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, Points//Hour\n"
              "03-09-2018,2,,,,\n"_s);

    const QString note =
        u"--RefLineStake,SS1.0,DS2.0,SO3.0,DO4.0,SH5.0,DH6.0,SV7.0,DV8.0,PN9,SY10.0,DY11.0,SX12.0,"
        "DX13.0,SZ14.0,DZ15.0,CF16.0,DEcurb--top,NMMain"_s;
    const QStringList referenceLine =
        StakeReport::Build(StakeReport::Kind::ReferenceLine, {note}).split(u'\n');
    ASSERT_GE(referenceLine.size(), 2);
    EXPECT_EQ(referenceLine[1],
              u"1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9,10.0,11.0,12.0,13.0,14.0,15.0,16.0,curbtop,Main"_s);
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::Points, {note}).count(u'\n'), 1) << "only the header";
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::ReferenceLine, {note + u",extra"_s}).count(u'\n'), 1);

    // The stakes of design points have no place on the sheet of the surface.
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::Surface, journal).count(u'\n'), 1) << "only the header";

    // The deltas are decimal feet, in the project's order of the axes.
    utility.project.length = UnitLength::UsFootInch;
    EXPECT_TRUE(StakeReport::Build(StakeReport::Kind::Deltas, {})
                    .startsWith(u"NAME,DESC,H-DELTA(usft),V-DELTA(usft),DESIGN-N(y),DESIGN-E(x),DESIGN-z,"
                                "STAKED-N(y),STAKED-E(x),STAKED-z\n"_s));
}

// Two GNSS stakes, each with its records before the GK that closes it, then a station-and-offset stake on a
// road without a profile. Each row has its own design: 20 staked 0.010 south and 0.020 east of N100 E200
// and 1.000 under Z101, so 0.022 off (the root of 0.01² + 0.02²) at N99.9900 E200.0200 Z100.0000; 21 has no
// elevation, so no cut or fill; the road stake lies 1.000 back from its design station 50, at 49.000 on its
// own side and offset.
TEST_F(JournalTest, CutSheetsReportEachStakeAgainstItsOwnDesign)
{
    utility.project.lengthPrecision = 3;
    const QStringList journal{u"CF,EL100.0000,GD101.0000"_s,
                              u"DE,PN20,N 100.000,E 200.000,EL101.000,--A"_s,
                              u"SD,ND0.010,ED-0.020,LD1.000"_s,
                              u"GK,PN1020,N 99.9900,E 200.0200,EL100.0000,--STK"_s,
                              u"CF,EL100.5000,GD-99999999.0000"_s,
                              u"DE,PN21,N 110.000,E 210.000,EL0.000,--B"_s,
                              u"SD,ND0.005,ED0.000,LD-99999999.000"_s,
                              u"GK,PN1021,N 109.9950,E 210.0000,EL100.5000,--"_s,
                              u"CF,ST50.000,OD2,OL1.000,EL100.0000,GD-99999999.0000"_s,
                              u"OE,ST-1.000,OE-1.000"_s,
                              u"DE,PN,N 1050.000,E 998.000,EL0.000,--"_s,
                              u"SD,ND1.000,ED-1.000,LD-99999999.000"_s,
                              u"SK,OP1,FP600,AR1.00000,ZE90.00000,SD10.0000,--KERB"_s};
    const QStringList points = StakeReport::Build(StakeReport::Kind::Points, journal).split(u'\n');
    ASSERT_EQ(points.size(), 5) << "a header, three rows and the end";
    EXPECT_EQ(points[1], u"20,1020,1.000,100.000,200.000,101.000,0.010,-0.020,A,STK"_s);
    const QStringList second = points[2].split(u',');
    ASSERT_EQ(second.size(), 10);
    EXPECT_EQ(second[0], u"21"_s);
    EXPECT_EQ(second[2], QString()) << "no cut or fill without a design elevation";
    EXPECT_EQ(second[3], u"110.000"_s);
    // The road stake is a staked point too, against its point of the road.
    EXPECT_EQ(points[3], u",600,,1050.000,998.000,0.000,1.000,-1.000,,KERB"_s);

    const QStringList deltas = StakeReport::Build(StakeReport::Kind::Deltas, journal).split(u'\n');
    ASSERT_GE(deltas.size(), 2);
    EXPECT_EQ(deltas[1], u"20,A,0.022,1.000,100.000,200.000,101.000,99.9900,200.0200,100.0000"_s);

    const QStringList road = StakeReport::Build(StakeReport::Kind::StationOffset, journal).split(u'\n');
    ASSERT_EQ(road.size(), 3);
    EXPECT_EQ(road[1], u"49.000,Left,1.000,,100.000,,KERB"_s);
    const QStringList alignment = StakeReport::Build(StakeReport::Kind::Alignment, journal).split(u'\n');
    ASSERT_EQ(alignment.size(), 5);
    EXPECT_TRUE(alignment[1].startsWith(u",,,20,1020,100.000,"_s)) << alignment[1].toStdString();
    EXPECT_TRUE(alignment[3].startsWith(u"49.000,Left,1.000,,600,1050.000,998.000,"_s))
        << alignment[3].toStdString();
}

// Station 20, 3 right of a road that runs north from N5000 E2000, designed at Z101.682, staked at station
// 20.007, 2.985 right and Z101.901: 0.007 on along the road (OE ST) and 0.015 inside the offset (OE OE).
// The deltas design minus staked are N -0.007, E 0.015, Z -0.219, so 0.017 off (the root of 0.007² +
// 0.015²), at N5020.007 E2002.985.
TEST_F(JournalTest, StationAndOffsetSheetsGiveWhereTheStakeLies)
{
    utility.project.length = UnitLength::Foot;
    utility.project.lengthPrecision = 3;
    utility.project.coordinateOrder = CoordinateOrder::EastNorth;
    const QStringList journal{u"CF,ST20.000,OD1,OL2.985,EL101.9010,GD101.6820"_s, u"OE,ST0.007,OE-0.015"_s,
                              u"DE,PN,N 5020.000,E 2003.000,EL101.682,--"_s,
                              u"SD,ND-0.007,ED0.015,LD-0.219"_s,
                              u"SK,OP1,FP700,AR1.00000,ZE90.00000,SD10.0000,--STK"_s};
    const auto row = [&](StakeReport::Kind kind) {
        return StakeReport::Build(kind, journal).section(u'\n', 1, 1);
    };
    EXPECT_EQ(row(StakeReport::Kind::StationOffset), u"20.007,Right,2.985,-0.219,101.901,101.682,STK"_s);
    EXPECT_EQ(row(StakeReport::Kind::Alignment),
              u"20.007,Right,2.985,,700,2003.000,5020.000,101.682,101.901,-0.219,0.015,-0.007,,STK"_s);
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::Deltas, journal),
              u"NAME,DESC,H-DELTA(ft),V-DELTA(ft),DESIGN-E(x),DESIGN-N(y),DESIGN-z,STAKED-E(x),STAKED-N(y),"
              "STAKED-z\n,,0.017,-0.219,2003.000,5020.000,101.682,2002.9850,5020.0070,101.9010\n"_s);
    utility.project.coordinateOrder = CoordinateOrder::NorthEast;
    EXPECT_EQ(row(StakeReport::Kind::Deltas),
              u",,0.017,-0.219,5020.000,2003.000,101.682,5020.0070,2002.9850,101.9010"_s);
}

// The road's own stations: a stake on a road with an equation (continuous 1400 is 14+00 back, 15+00 ahead)
// is written at the road's station, as the crew marks it. The journal's records of the day, on the design
// points 12+50 10 right, 15+20 on the centre line and 18+00 20 left of the road (continuous 1250, 1420 and
// 1700), the rod 0.045, 0.030 and 0.104 on along the road: 12+50.045, 15+20.030 and 18+00.104. A stake
// whose design lies on no road read keeps the journal's number, as the line's stake at 50 does.
TEST_F(JournalTest, RoadStakeSheetsGiveTheRoadsStationAfterItsEquation)
{
    utility.project.length = UnitLength::UsFoot;
    utility.project.lengthPrecision = 3;
    RoadDesign design;
    for (const XmlElement& element : parseXml(kMainStreetRoad).children)
        design.read(element);
    AlignmentTY* road = design.FindAlignment(u"MainSt"_s);
    ASSERT_TRUE(road);
    CheckElements(*road, false);
    const std::vector<const AlignmentTY*> roads{road};
    const QStringList journal{
        u"CF,ST1250.000,OD1,OL10.022,EL1894.7494,GD1894.7500"_s,
        u"OE,ST0.045,OE0.022"_s,
        u"DE,PN,N 752565.855,E 2560471.494,EL1894.750,--Station 12+50.000, right 10.000'"_s,
        u"SD,ND-0.002,ED-0.049,LD0.001"_s,
        u"SK,OP1,FP5,AR346.38000,ZE90.43205,SD144.9500,--RD"_s,
        u"CF,ST1420.000,OD2,OL0.045,EL1893.5996,GD1893.6000"_s,
        u"OE,ST0.030,OE0.045"_s,
        u"DE,PN,N 752632.854,E 2560625.624,EL1893.600,--Station 15+20.000, on the centre line"_s,
        u"SD,ND-0.050,ED-0.021,LD0.000"_s,
        u"SK,OP1,FP6,AR347.04000,ZE90.32420,SD313.0000,--CHK"_s,
        u"CF,ST1700.000,OD2,OL20.027,EL1887.9984,GD1888.0000"_s,
        u"OE,ST0.104,OE0.027"_s,
        u"DE,PN,N 752666.664,E 2560904.546,EL1888.000,--Station 18+00.000, left 20.000'"_s,
        u"SD,ND-0.029,ED-0.103,LD0.002"_s,
        u"SK,OP1,FP9,AR355.05506,ZE90.50114,SD587.6000,--RD"_s,
        u"CF,ST50.000,OD2,OL1.000,EL100.0000,GD-99999999.0000"_s,
        u"OE,ST-1.000,OE-1.000"_s,
        u"DE,PN,N 1050.000,E 998.000,EL0.000,--"_s,
        u"SD,ND1.000,ED-1.000,LD-99999999.000"_s,
        u"SK,OP1,FP600,AR1.00000,ZE90.00000,SD10.0000,--KERB"_s};
    const auto column = [&](StakeReport::Kind kind, int index) {
        QStringList values;
        for (const QString& row : StakeReport::Build(kind, journal, roads).split(u'\n').mid(1))
            if (!row.isEmpty())
                values << row.section(u',', index, index);
        return values;
    };
    const QStringList stations{u"1250.045"_s, u"1520.030"_s, u"1800.104"_s, u"49.000"_s};
    EXPECT_EQ(column(StakeReport::Kind::StationOffset, 0), stations);
    EXPECT_EQ(column(StakeReport::Kind::Alignment, 0), stations);
    EXPECT_EQ(column(StakeReport::Kind::StationOffset, 2),
              (QStringList{u"10.022"_s, u"0.045"_s, u"20.027"_s, u"1.000"_s}));
    // Without the road, the sheets have only the journal's continuous stations.
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::StationOffset, journal)
                  .section(u'\n', 2, 2)
                  .section(u',', 0, 0),
              u"1420.030"_s);
}

// A line stake stored as 35 and undone (DP), then a road stake at 0+050, 3.522 right, that takes the freed
// id: designed at E 1325.818 N 2042.9614 Z 100.930 and staked 0.020 east, 0.010 south and 0.020 above it, so
// 0.022 off (the root of 0.010² + 0.020²) at E 1325.8380 N 2042.9514 Z 100.9500. Every sheet holds the road
// stake alone; the undone one neither stays nor lends its design to the new 35.
TEST_F(JournalTest, AnUndoneStakeLeavesTheCutSheets)
{
    utility.project.lengthPrecision = 3;
    utility.project.coordinateOrder = CoordinateOrder::EastNorth;
    const QStringList journal{u"JB,NMDay2A,DT12-31-2026,TM08:00:00"_s,
                              u"CF,ST30.000,OD2,OL3.860,EL100.5500,GD100.6000"_s,
                              u"OE,ST-0.020,OE-0.140"_s,
                              u"DE,PN,N 2026.400,E 1214.800,EL100.600,--Station 0+030.000, left 4.000m"_s,
                              u"SD,ND0.100,ED-0.100,LD0.050"_s,
                              u"SK,OP1,FP35,AR83.02266,ZE90.26460,SD216.5057,--RL"_s,
                              u"DP,PN35"_s,
                              u"CF,ST50.000,OD1,OL3.522,EL100.9500,GD100.9300"_s,
                              u"OE,ST0.000,OE0.022"_s,
                              u"DE,PN,N 2042.9614,E 1325.8180,EL100.930,--Station 0+050.000, right 3.500m"_s,
                              u"SD,ND0.010,ED-0.020,LD-0.020"_s,
                              u"SK,OP1,FP35,AR82.49067,ZE90.10458,SD328.6573,--RD"_s};
    const auto sheet = [&](StakeReport::Kind kind) {
        return StakeReport::Build(kind, journal).split(u'\n', Qt::SkipEmptyParts);
    };
    const QStringList deltas = sheet(StakeReport::Kind::Deltas);
    ASSERT_EQ(deltas.size(), 2) << deltas.join(u'|').toStdString();
    EXPECT_EQ(deltas[1], u",Station 0+050.000; right 3.500m,0.022,-0.020,1325.818,2042.961,100.930,1325.8380,"
                         "2042.9514,100.9500"_s);
    const QStringList road = sheet(StakeReport::Kind::StationOffset);
    ASSERT_EQ(road.size(), 2);
    EXPECT_EQ(road[1], u"50.000,Right,3.522,-0.020,100.950,100.930,RD"_s);
    for (const StakeReport::Kind kind : {StakeReport::Kind::Points, StakeReport::Kind::Alignment}) {
        const QStringList rows = sheet(kind);
        ASSERT_EQ(rows.size(), 2) << static_cast<int>(kind);
        EXPECT_TRUE(rows[1].endsWith(u",RD"_s)) << rows[1].toStdString();
    }
    EXPECT_TRUE(sheet(StakeReport::Kind::PerDay).value(1).startsWith(u"12-31-2026,1,"_s));
}

// In a project that shows easting first, each sheet gives easting before northing, in its header and rows:
// point 10 designed at N1040 E1030 Z101 and staked 0.800 south, 0.500 west and 0.250 above it as 1010; a road
// stake at station 20, 3 right (its design N5020 E2003 Z101.682, deltas N -0.007 E 0.015 Z -0.219) whose
// caption holds a comma, which would start another column: it is written as a semicolon, and the row keeps
// its columns; a surface stake stored as 800 at N5100.1234 E2100.5678 Z101.5860 over the surface's 101.000;
// and a reference-line stake stored at N10 E12 against its design N11 E13.
TEST_F(JournalTest, CutSheetsGiveTheAxesInTheProjectsOrderAndKeepTheirColumns)
{
    utility.project.lengthPrecision = 3;
    utility.project.coordinateOrder = CoordinateOrder::EastNorth;
    const QStringList journal{
        u"CF,EL101.2500,GD101.0000"_s,
        u"DE,PN10,N 1040.000,E 1030.000,EL101.000,--HUB"_s,
        u"SD,ND0.800,ED0.500,LD-0.250"_s,
        u"SK,OP1,FP1010,AR1.00000,ZE90.00000,SD10.0000,--HUB"_s,
        u"CF,ST20.000,OD1,OL2.985,EL101.9010,GD101.6820"_s,
        u"OE,ST0.007,OE-0.015"_s,
        u"DE,PN,N 5020.000,E 2003.000,EL101.682,--Station 0+020.000, right 3.000m"_s,
        u"SD,ND-0.007,ED0.015,LD-0.219"_s,
        u"SK,OP1,FP700,AR1.00000,ZE90.00000,SD10.0000,--STK"_s,
        u"CF,EL101.5860,GD101.0000"_s,
        u"DE,PN,N -99999999.000,E -99999999.000,EL101.000,--Stake surface Ground"_s,
        u"SD,ND-99999999.000,ED-99999999.000,LD-0.586"_s,
        u"GK,PN800,N 5100.1234,E 2100.5678,EL101.5860,--GRND"_s,
        u"--RefLineStake,SS1.0,DS2.0,SO3.0,DO4.0,SH5.0,DH6.0,SV7.0,DV8.0,PN9,SY10.0,DY11.0,SX12.0,DX13.0,"
        "SZ14.0,DZ15.0,CF16.0,DEcurb,NMMain"_s};
    const auto sheet = [&](StakeReport::Kind kind) {
        return StakeReport::Build(kind, journal).split(u'\n', Qt::SkipEmptyParts);
    };
    // The surface stake is a staked point too, without design coordinates.
    const QStringList points = sheet(StakeReport::Kind::Points);
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points[0], u"Design Point,Staked Point,Cut(-)/Fill(+),Design Easting,Design Northing,Design "
                         "Elevation,Delta Easting,Delta Northing,Design Description,As-Built Description"_s);
    EXPECT_EQ(points[1], u"10,1010,-0.250,1030.000,1040.000,101.000,0.500,0.800,HUB,HUB"_s);
    EXPECT_EQ(points[2],
              u",700,-0.219,2003.000,5020.000,101.682,0.015,-0.007,Station 0+020.000; right 3.000m,STK"_s);
    EXPECT_EQ(runProgram(u"python3"_s,
                         {u"-c"_s, u"import csv,sys; print([len(r) for r in csv.reader(sys.stdin)])"_s},
                         points.join(u'\n').toUtf8()),
              "[10, 10, 10, 10]\n");
    EXPECT_EQ(points[3], u",800,-0.586,,,101.000,,,Stake surface Ground,GRND"_s);

    const QStringList alignment = sheet(StakeReport::Kind::Alignment);
    ASSERT_EQ(alignment.size(), 4);
    EXPECT_EQ(
        alignment[0],
        u"Staked Station,Offset Direction,Staked Offset,Design Point,Staked Point,Design Easting,Design "
        "Northing,Design Elevation,Staked Elevation,Cut(-)/Fill(+),Delta Easting,Delta Northing,Design "
        "Description,As-Built Description"_s);
    EXPECT_EQ(alignment[1], u",,,10,1010,1030.000,1040.000,101.000,101.250,-0.250,0.500,0.800,HUB,HUB"_s);
    EXPECT_EQ(alignment[2], u"20.007,Right,2.985,,700,2003.000,5020.000,101.682,101.901,-0.219,0.015,-0.007,"
                            "Station 0+020.000; right 3.000m,STK"_s);

    const QStringList surface = sheet(StakeReport::Kind::Surface);
    ASSERT_EQ(surface.size(), 2);
    const QStringList header = surface[0].split(u", "_s);
    ASSERT_EQ(header.size(), 14);
    EXPECT_EQ(header.mid(4, 2), (QStringList{u"Stored Easting"_s, u"Stored Northing"_s}));
    EXPECT_EQ(header.mid(10, 2),
              (QStringList{u"Standard Deviation Easting"_s, u"Standard Deviation Northing"_s}));
    EXPECT_EQ(surface[1], u",,,800,2100.5678,5100.1234,101.5860,101.000,-0.586,GRND,,,,"_s);

    const QStringList referenceLine = sheet(StakeReport::Kind::ReferenceLine);
    ASSERT_EQ(referenceLine.size(), 2);
    EXPECT_EQ(
        referenceLine[0].split(u", "_s).mid(9, 4),
        (QStringList{u"Stored Easting"_s, u"Design Easting"_s, u"Stored Northing"_s, u"Design Northing"_s}));
    EXPECT_EQ(referenceLine[1],
              u"1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9,12.0,13.0,10.0,11.0,14.0,15.0,16.0,curb,Main"_s);
}

using CutSheet = AppTest;

// In a feet project: a surface stake stored as 800, 101.586 on a surface at 101.000 there, so a cut of 0.586
// (design less staked -0.586), measured with deviations of 0.01, 0.01 and 0.02 ft (0.003048 and 0.006096 m);
// a road stake, which the surface's sheet leaves out; and the stake of design point 30 (N5200 E2200
// Z101.6816, journalled Z101.682) stored as 701 at N5200.00042 E2200.00031 Z101.90012, which the rounded
// journal gives as 5200.0000, 2200.0000 and 101.682 + 0.219 = 101.9010.
TEST_F(CutSheet, TheSheetsTakeTheStoredPointsAndTheSurfaceSheetOnlyItsStakes)
{
    bootWithProject();
    CSurveyUtility& utility = CSurveyUtility::instance();
    utility.project.length = UnitLength::Foot;
    utility.project.lengthPrecision = 3;
    CSvPnts& points = CSvPnts::instance();
    ASSERT_TRUE(
        points.StorePoint({.north = 5100.12344, .east = 2100.56781, .elev = 101.58604, .name = u"800"_s}));
    ASSERT_TRUE(points.SetGeodetic(u"800"_s, {.latitude = 49,
                                              .longitude = -117,
                                              .height = 500,
                                              .latitudeStdDev = 0.003048,
                                              .longitudeStdDev = 0.003048,
                                              .heightStdDev = 0.006096}));
    ASSERT_TRUE(
        points.StorePoint({.north = 5200.00042, .east = 2200.00031, .elev = 101.90012, .name = u"701"_s}));
    const QStringList journal{u"CF,EL101.5860,GD101.0000"_s,
                              u"DE,PN,N -99999999.000,E -99999999.000,EL101.000,--Stake surface Ground"_s,
                              u"SD,ND-99999999.000,ED-99999999.000,LD-0.586"_s,
                              u"GK,PN800,N 5100.1234,E 2100.5678,EL101.5860,--GRND"_s,
                              u"CF,ST20.000,OD1,OL2.985,EL101.9010,GD101.6820"_s,
                              u"OE,ST0.007,OE-0.015"_s,
                              u"DE,PN,N 5020.000,E 2003.000,EL101.682,--"_s,
                              u"SD,ND-0.007,ED0.015,LD-0.219"_s,
                              u"SK,OP1,FP,AR1.00000,ZE90.00000,SD10.0000,--"_s,
                              u"DE,PN30,N 5200.000,E 2200.000,EL101.682,--"_s,
                              u"SD,ND0.000,ED0.000,LD-0.219"_s,
                              u"SK,OP1,FP701,AR1.00000,ZE90.00000,SD10.0000,--STK"_s};
    const QStringList surface = StakeReport::Build(StakeReport::Kind::Surface, journal).split(u'\n');
    ASSERT_EQ(surface.size(), 3) << surface.join(u'\n').toStdString();
    const QStringList header = surface[0].split(u", "_s);
    ASSERT_EQ(header.size(), 14);
    EXPECT_EQ(header[3], u"Stored Point"_s);
    const QStringList row = surface[1].split(u',');
    ASSERT_EQ(row.size(), 14) << surface[1].toStdString();
    EXPECT_EQ(row.first(13).join(u','),
              u",,,800,5100.1234,2100.5678,101.5860,101.000,-0.586,GRND,0.010,0.010,0.020"_s);
    EXPECT_FALSE(row[13].isEmpty());
    EXPECT_FALSE(row[13].contains(u'T'));

    const QStringList deltas = StakeReport::Build(StakeReport::Kind::Deltas, journal).split(u'\n');
    ASSERT_EQ(deltas.size(), 5) << "the three stakes";
    // 0.00042 and 0.00031 off in plan: 0.0005.
    EXPECT_EQ(deltas[3], u"30,,0.001,-0.219,5200.000,2200.000,101.682,5200.0004,2200.0003,101.9001"_s);
}

// Design 2 at N5037.53357 E1145.17511 (journalled N5037.534 E1145.175) staked as 8206 at N5037.53904
// E1145.22532: 0.0505 ft off in plan, 0.051 as the stake screen gives it, where the journal's rounded deltas
// (-0.005, -0.050) would give 0.050. Without the design point in the project, its journalled position gives
// 0.0506.
TEST_F(CutSheet, TheDeltasSheetGivesThePlanDeltaOfTheStoredStake)
{
    bootWithProject();
    CSurveyUtility& utility = CSurveyUtility::instance();
    utility.project.length = UnitLength::Foot;
    utility.project.lengthPrecision = 3;
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 5037.539044, .east = 1145.225324, .elev = 104.177851, .name = u"8206"_s}));
    const QStringList journal{
        u"CF,EL104.1779,GD104.1765"_s, u"DE,PN2,N 5037.534,E 1145.175,EL104.177,--CURB"_s,
        u"SD,ND-0.005,ED-0.050,LD-0.001"_s, u"SK,OP1,FP8206,AR30.00100,ZE88.30000,SD150.0500,--CURB"_s};
    const auto row = [&] {
        return StakeReport::Build(StakeReport::Kind::Deltas, journal)
            .section(u'\n', 1, 1)
            .section(u',', 0, 3);
    };
    EXPECT_EQ(row(), u"2,CURB,0.051,-0.001"_s);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 5037.533573, .east = 1145.175112, .elev = 104.176542, .name = u"2"_s}));
    EXPECT_EQ(row(), u"2,CURB,0.051,-0.001"_s);
}

// A line stake of 35 designed at E 1214.800 N 2026.400 Z 100.600 and staked 0.100 east, 0.100 south and
// 0.050 below it (0.141 off) lies at E 1214.9000 N 2026.3000 Z 100.5500, wherever the project's point 35 now
// stands (here 112 m away, another point of that id).
TEST_F(CutSheet, AStakeNeverTakesTheCoordinatesOfAnotherPointOfItsId)
{
    bootWithProject();
    CSurveyUtility& utility = CSurveyUtility::instance();
    utility.project.lengthPrecision = 3;
    utility.project.coordinateOrder = CoordinateOrder::EastNorth;
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 2042.9514, .east = 1325.8380, .elev = 100.9500, .name = u"35"_s}));
    const QStringList journal{u"CF,ST30.000,OD2,OL3.860,EL100.5500,GD100.6000"_s, u"OE,ST-0.020,OE-0.140"_s,
                              u"DE,PN,N 2026.400,E 1214.800,EL100.600,--Station 0+030.000, left 4.000m"_s,
                              u"SD,ND0.100,ED-0.100,LD0.050"_s,
                              u"SK,OP1,FP35,AR83.02266,ZE90.26460,SD216.5057,--RL"_s};
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::Deltas, journal).section(u'\n', 1, 1),
              u",Station 0+030.000; left 4.000m,0.141,0.050,1214.800,2026.400,100.600,1214.9000,2026.3000,"
              "100.5500"_s);
}

// The day's sheet times the stakes by their stored points: 9 at 07:14:33 and 10 at 07:16:24 on one day give a
// span of 1 min 51 s, 2 / (111 / 3600) = 64.86 points an hour; on the next day 12 at 09:00:00 and a stake
// only recorded (no point), counted without a time, leave no span to divide by.
TEST_F(CutSheet, TheDaysSheetGivesTheFirstAndLastStakeItsSpanAndPointsAnHour)
{
    FakeClock clock;
    bootWithProject();
    CSvPnts& points = CSvPnts::instance();
    const auto storeAt = [&](const QString& name, const char* when) {
        clock.setNow(QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate));
        ASSERT_TRUE(points.StorePoint({.north = 100, .east = 200, .elev = 10, .name = name}));
    };
    storeAt(u"9"_s, "2026-12-31T07:14:33");
    storeAt(u"10"_s, "2026-12-31T07:16:24");
    storeAt(u"12"_s, "2027-01-01T09:00:00");
    const QStringList journal{u"JB,NMDay1,DT12-31-2026,TM07:00:00"_s,
                              u"SK,OP6,FP10,AR1.00000,ZE90.00000,SD10.0000,--"_s,
                              u"SK,OP6,FP9,AR1.00000,ZE90.00000,SD10.0000,--"_s,
                              u"JB,NMDay1,DT01-01-2027,TM08:00:00"_s,
                              u"SK,OP6,FP,AR1.00000,ZE90.00000,SD10.0000,--"_s,
                              u"SK,OP6,FP12,AR1.00000,ZE90.00000,SD10.0000,--"_s};
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::PerDay, journal),
              u"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, Points//Hour\n"
              "12-31-2026,2,07:14:33,07:16:24,00:01:51,64.9\n"
              "01-01-2027,2,09:00:00,09:00:00,00:00:00,\n"_s);
}

TEST_F(JournalTest, TheRecorderExportHasFixedWidthRecordsAndKeepsNothingBetweenExports)
{
    const QDateTime now(QDate(2018, 3, 9), QTime(14, 5));
    const QStringList journal{
        u"LS,HI1.500,HR1.800"_s,
        u"OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--"_s,
        u"SS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--TREE"_s,
        u"SS,OP1,FP101,AR1.00000,ZE180.00000,SD1.0000,--"_s,
        u"EP,TM01:00:00.0000,LA1.00000000000,LN2.00000000000,HT3.0000,RN0.0100,RE0.0100,RV0.0200,DH1.0,DV1.0,GM4,CL1"_s,
        u"GS,PNG1,N 1.0000,E 2.0000,EL3.0000,--CP"_s,
        u"EP,TM01:00:00.0000,LA1.00000000000,LN2.00000000000,HT3.0000,RH0.0200,RV0.0100,DH1.0,DV1.0,GM2,CL1"_s,
        u"GS,PNG2,N 1.0000,E 2.0000,EL3.0000,--CP"_s,
        u"JB,NMJob,DT03-09-2018,TM10:00:00"_s,
        u"--a note"_s,
    };
    const QStringList lines = QxfExport::Build(journal, u"/p/Job"_s, now).split(u'\n');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], u"00NMQXF33  V04-04.00    "_s + u"09-Mar-18 14:05"_s.leftJustified(16) + u"111111"_s);
    EXPECT_EQ(lines[1], u"10NM"_s + u"/p/Job"_s.leftJustified(16) + u"021111"_s);
    EXPECT_EQ(lines[2], u"03NM          1.8000"_s);
    EXPECT_EQ(lines[3].mid(4, 16), u"               1"_s);
    EXPECT_TRUE(lines[3].contains(u"100.0000                  1.5000"_s)) << lines[3].toStdString();
    const auto printf = [](const char* format, auto... values) {
        return QString::asprintf(format, values...);
    };
    EXPECT_EQ(lines[4],
              printf("09F1%16s%16s%16.4f%16.7f%16.7f%-16s", "1", "100", 45.678, 88.3015, 123.4506, "TREE"));
    EXPECT_TRUE(lines[5].startsWith(u"09F2"_s));
    EXPECT_TRUE(lines[6].endsWith(u"16"_s)) << lines[6].toStdString();
    EXPECT_TRUE(lines[7].endsWith(u"13"_s)) << lines[7].toStdString();
    EXPECT_EQ(lines[8], u"13NMa note"_s);

    QStringList later = QxfExport::Build(journal, u"/p/Job"_s, now.addSecs(3600)).split(u'\n');
    EXPECT_NE(later[0], lines[0]);
    later[0] = lines[0];
    EXPECT_EQ(later, lines) << "a second export differs only in its time";

    // A second export does not start from the heights and precisions of the first.
    const QStringList again = QxfExport::Build({journal[1]}, u"/p/Job"_s, now).split(u'\n');
    ASSERT_EQ(again.size(), 4);
    EXPECT_TRUE(again[2].contains(u"-99999999.0000"_s)) << again[2].toStdString();
}

// Undo deleted the sideshot 5 (DP after its SS): the file leaves it out as every other export does. The
// point 6, deleted and then keyed in again, is there once, as keyed in.
TEST_F(JournalTest, TheRecorderExportLeavesOutAPointTheJournalDeleted)
{
    const QDateTime now(QDate(2026, 12, 31), QTime(9, 0));
    const QStringList lines = QxfExport::Build({u"SS,OP1,FP4,AR200.00000,ZE90.00000,SD80.0000,--CURB"_s,
                                                u"SS,OP1,FP5,AR315.45100,ZE89.59000,SD60.2500,--TREE"_s,
                                                u"SP,PN6,N 10.0000,E 20.0000,EL30.0000,--CP"_s, u"DP,PN5"_s,
                                                u"DP,PN6"_s, u"SP,PN6,N 11.0000,E 21.0000,EL31.0000,--CP"_s},
                                               u"/p/Job"_s, now)
                                  .split(u'\n');
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[2],
              QString::asprintf("09F1%16s%16s%16.4f%16.7f%16.7f%-16s", "1", "4", 80.0, 90.0, 200.0, "CURB"));
    EXPECT_EQ(lines[3], QString::asprintf("08NM%16s%-16.4f%-16.4f%-16.4f%-16s", "6", 11.0, 21.0, 31.0, "CP"));
}

TEST_F(JournalTest, ReplayedUnitsKeepWhatTheRecordDoesNotSay)
{
    const struct {
        const char* record;
        UnitLength length;
        UnitAngle angle;
        double scale;
    } cases[] = {
        {"MO,AD0,UN1,SF0.999600,EC0,EO0.0,AU0", UnitLength::Metre, UnitAngle::DegMinSec, 0.99960012345},
        {"MO,AD0,UNx,SF0.999700,EC0,EO0.0,AUx", UnitLength::Metre, UnitAngle::DegMinSec, 0.9997},
        {"MO,AD0,UN2,SF1.000000,EC0,EO0.0,AU1", UnitLength::UsFootInch, UnitAngle::Gon, 1},
        {"MO,AD0,UN0,SF1.000000,EC0,EO0.0,AU2", UnitLength::Foot, UnitAngle::Radian, 1},
    };
    for (const auto& [record, length, angle, scale] : cases) {
        utility.project = {.length =
                               length == UnitLength::UsFootInch ? UnitLength::UsFootInch : UnitLength::Metre,
                           .angle = UnitAngle::DegMinSec,
                           .scaleFactor = 0.99960012345};
        TempHome::write(u"Job.raw"_s, QByteArray(record) + "\n");
        use(false);
        ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
        EXPECT_EQ(utility.project.length, length) << record;
        EXPECT_EQ(utility.project.angle, angle) << record;
        EXPECT_DOUBLE_EQ(utility.project.scaleFactor, scale) << record;
        // Checking a record changes nothing.
        EXPECT_TRUE(raw.CheckRecord(u"MO,AD2,UN0,SF2.000000,EC1,EO0.0,AU1"_s));
        EXPECT_DOUBLE_EQ(utility.project.scaleFactor, scale) << record;
    }
}

TEST_F(JournalTest, RunsFindAPointsQualityAndTheNamesThatShotsUse)
{
    TempHome::write(u"Job.raw"_s,
                    "BK,OP1,BP2,BS0.00000,BC0.00000\n"
                    "SS,OP1,FP100,AR1.00000,ZE90.00000,SD1.0000,--\n"
                    "BK,OP1,BP0,BS0.00000,BC0.00000\n"
                    "--GNSS Statistics RT: Obs=120,Solution=Fixed,PDOPMax=1.80,SVMin=9,StdDevH=0.010\n"
                    "GS,PNG1,N 1.0000,E 2.0000,EL3.0000,--\n"
                    "--GNSS Statistics RT: Obs=5,Solution=Float,PDOPMax=4.00,SVMin=5\n"
                    "GS,PNG2,N 1.0000,E 2.0000,EL3.0000,--\n"
                    "BP,PNB1,LA49.00000000000,LN-117.00000000000,HT500.0000,SG0\n"
                    "GS,PNB1,N 1.0000,E 2.0000,EL3.0000,--\n"
                    "--GNSS Statistics RT: Not Active\n"
                    "--GNSS Statistics PP: File=a.t01,Time=1.0min,SVMin=6\n"
                    "GS,PNP1,N 1.0000,E 2.0000,EL3.0000,--\n");
    use(false);
    EXPECT_EQ(raw.GetReferencedNames(), (QStringList{u"1"_s, u"2"_s, u"100"_s}));
    const std::optional<RawReplay::Quality> quality = raw.GetPointOfInterestStats(u"G1"_s);
    ASSERT_TRUE(quality);
    EXPECT_EQ(quality->solution, u"Fixed"_s);
    EXPECT_EQ(quality->satellitesMin, 9);
    EXPECT_DOUBLE_EQ(quality->pdopMax, 1.8);
    EXPECT_FALSE(raw.GetPointOfInterestStats(u"G3"_s));
    // A base has no real-time note of its own, a post-processed point says "Not Active": neither takes
    // the Float of G2 before them.
    for (const QString& name : {u"B1"_s, u"P1"_s}) {
        const std::optional<RawReplay::Quality> none = raw.GetPointOfInterestStats(name);
        ASSERT_TRUE(none) << name.toStdString();
        EXPECT_EQ(none->solution, QString()) << name.toStdString();
        EXPECT_EQ(none->satellitesMin, 0) << name.toStdString();
        EXPECT_EQ(none->pdopMax, 0) << name.toStdString();
    }
}

TEST_F(JournalTest, TheTargetIsNotedOnlyWhenItChanges)
{
    raw.WriteTargetNote();
    raw.WriteTargetNote();
    driver.SetPrismOffset(0.0344, TargetSide::Foresight);
    driver.SelectTarget(TargetSide::Foresight, false);
    raw.WriteTargetNote();
    const QString note = u"--Target: Default Prism  Prism constant: 0.0mm"_s;
    EXPECT_EQ(lines(), (QStringList{note, note}));
}

// Without a target of its own the note gives the constant the program adds and, after it, the one left on the
// instrument: cleared to 0.0mm where the model takes that note and the program adds the constant, else as it
// was set there.
TEST_F(JournalTest, ThePrismConstantNoteSaysWhatIsLeftOnTheInstrument)
{
    driver.SelectModel(TsModel::TpsGsi, true);
    driver.targets().setCurrentIndex(TargetSide::Foresight, driver.targets().AddTarget(CTarget{}));
    driver.SetPrismOffset(0.0344, TargetSide::Foresight);
    driver.GetTsProfile().applyPrismOffsets = true;
    raw.WriteTargetNote();
    driver.GetTsProfile().applyPrismOffsets = false;
    raw.WriteTargetNote();
    EXPECT_EQ(lines(), (QStringList{u"--Prism constant: 34.4mm; on the instrument: 0.0mm"_s,
                                    u"--Prism constant: 34.4mm; on the instrument: as set there"_s}));
}

TEST_F(JournalTest, ACutSheetFileIsWrittenWholeOrNotAtAll)
{
    raw.WriteDesignPoint({.north = 1, .east = 2, .elev = 3, .name = u"10"_s});
    raw.WriteStakeShot(station(), Pnt{.name = u"500"_s}, tree());
    const QString path = TempHome::path(u"cut.csv"_s);
    ASSERT_TRUE(succeeded(raw.WriteStakeReport(path, StakeReport::Kind::Points)));
    EXPECT_TRUE(TempHome::read(path).startsWith("Design Point,Staked Point,"));
    EXPECT_TRUE(TempHome::read(path).contains("\n10,500,"));
    const Status missingFolder =
        raw.WriteStakeReport(TempHome::path(u"no/such/cut.csv"_s), StakeReport::Kind::Points);
    EXPECT_FALSE(missingFolder);
    EXPECT_TRUE(missingFolder.message().contains(u"cut.csv"_s)) << missingFolder.message().toStdString();
}

TEST_F(JournalTest, TimeStampsPutAJobRecordBeforeEveryStoredPointAndShot)
{
    settings.timeStamp = true;
    const Pnt point{.name = u"100"_s, .desc = u"TREE"_s};
    raw.WriteStorePoint(station());
    raw.WriteSideshot(station(), point, tree());
    raw.WriteTraverseShot(station(), point, tree(), true);
    raw.WriteStakeShot(station(), std::nullopt, tree());
    raw.WriteAdjustedPoint(point);
    QStringList codes;
    for (const QString& line : lines())
        codes << line.left(2);
    // The heights go before the job record of the shot that they belong to.
    EXPECT_EQ(codes.join(u' '), u"JB SP LS JB SS JB TR JB SK AP"_s);
}

// Angle digit 2 for gons and length digit 2 for feet; 179°59'59" is still face one; a name longer than its
// 16 places pushes what follows to the right; a GNSS point before any epoch has no quality or solution.
TEST_F(JournalTest, TheRecorderExportGivesUnitsFaceAndWidthsAsTheyStand)
{
    const QDateTime now(QDate(2018, 3, 9), QTime(14, 5));
    utility.project.length = UnitLength::UsFootInch;
    utility.project.angle = UnitAngle::Gon;
    EXPECT_TRUE(QxfExport::Build({}, u"/p/Job"_s, now).section(u'\n', 0, 0).endsWith(u"221111"_s));
    utility.project.length = UnitLength::Metre;
    utility.project.angle = UnitAngle::DegMinSec;
    const QStringList lines =
        QxfExport::Build({u"SS,OP1,FP100,AR1.00000,ZE179.59590,SD1.0000,--"_s,
                          u"GS,PNG1,N 1.0000,E 2.0000,EL3.0000,--CP"_s,
                          u"SP,PN12345678901234567890,N 1.0000,E 2.0000,EL3.0000,--CP"_s},
                         u"/p/Job"_s, now)
            .split(u'\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[2].startsWith(u"09F1"_s)) << lines[2].toStdString();
    EXPECT_EQ(lines[3], u"18RK"_s + u"G1"_s.rightJustified(16) +
                            u"1.0000          2.0000          "
                            u"3.0000          CP              00"_s);
    EXPECT_EQ(lines[4], u"08NM12345678901234567890"_s + u"1.0000          2.0000          "
                                                        u"3.0000          CP              "_s);
}

// A field that does not carry its code is not read, whatever it holds: a height line without its
// instrument height keeps the 1.5 of the line before, and an epoch without its east precision keeps 0 for
// it and its vertical 0.02 of the epoch before, so p = 0.0224 (class 1) and the mode stays 6.
TEST_F(JournalTest, TheRecorderExportReadsAFieldOnlyUnderItsCode)
{
    const QDateTime now(QDate(2018, 3, 9), QTime(14, 5));
    const QStringList lines =
        QxfExport::Build(
            {u"LS,HI1.500,HR1.800"_s, u"LS,HR2.000"_s, u"OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--"_s,
             u"EP,TM01:00:00.0000,LA1.0,LN2.0,HT3.0000,RN0.0300,RE0.0000,RV0.0200,DH1.0,DV1.0,GM4,CL1"_s,
             u"EP,TM01:00:00.0000,LA1.0,LN2.0,HT3.0000,RN0.0100,RV0.0900,DH1.0,DV1.0,GM2"_s,
             u"GS,PNG1,N 1.0000,E 2.0000,EL3.0000,--CP"_s},
            u"/p/Job"_s, now)
            .split(u'\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], u"03NM          1.8000"_s);
    EXPECT_EQ(lines[3], QString::asprintf("02NM%16s%-16.4f%-16.4f%-16.4f%16.4f%-16s", "1", 5000.0, 2000.0,
                                          100.0, 1.5, ""));
    EXPECT_TRUE(lines[4].endsWith(u"CP              16"_s)) << lines[4].toStdString();
}

// A job record of another day before anything was staked starts that day's count afresh; a CF record of
// the short form keeps the station, side and offset of the long one before it; a slope stake with an offset
// (SR) shows the offset where the plain one shows "N/A", and a side of no known number shows as nothing.
TEST_F(JournalTest, CutSheetsKeepWhatALaterRecordDoesNotSay)
{
    utility.project.lengthPrecision = 3;
    const QStringList journal{
        u"JB,NMJob,DT03-09-2018,TM10:00:00"_s,
        u"JB,NMJob,DT03-10-2018,TM10:00:00"_s,
        u"CF,ST50.000,OD2,OL1.000,EL100.0000,GD-99999999.0000"_s,
        u"OE,ST-1.000,OE-1.000"_s,
        u"CF,EL101.0000,GD102.0000"_s,
        u"SK,OP1,FP600,AR1.00000,ZE90.00000,SD10.0000,--KERB"_s,
        u"SR,ST100.000,OD3,EL99.000,GD98.500,AS0.000,HH1.000,VH0.500,HC2.000,VC-1.000,CF1,DS2.000000,"
        "OB1.900000,OL2.500"_s,
        u"SK,OP1,FP601,AR1.00000,ZE90.00000,SD10.0000,--"_s,
    };
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::PerDay, journal).section(u'\n', 1),
              u"03-10-2018,2,,,,\n"_s);
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::StationOffset, journal).section(u'\n', 1),
              u"49.000,Left,1.000,0.000,101.000,102.000,KERB\n"_s);
    EXPECT_EQ(StakeReport::Build(StakeReport::Kind::Slopes, journal).section(u'\n', 1),
              u"100.000,,Cut,2.00:1,2.500,601,99.000,98.500,0.000,1.000,0.500,2.000,-1.000,1.90:1,\n"_s);
}
