#include "coord/localisation/CTransform.h"
#include "exchange/dialogs/CDlgImportXYZ.h"
#include "exchange/import/AsciiImport.h"
#include "exchange/import/AsciiPointLine.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "support/FakeJournal.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr double U = kUndefined;

struct LineCase {
    const char* line;
    ImportFormat format;
    bool valid;
    Pnt expected{};
};

constexpr ImportFormat kBasicComma{};
constexpr ImportFormat kBasicSpace{.delimiter = ImportDelimiter::Space};
constexpr ImportFormat kEastFirst{.northFirst = false};
constexpr ImportFormat kExtended{.layout = ImportLayout::Extended};

TEST(AsciiPointLine, ReadsColumnsByLayout)
{
    const LineCase cases[] = {
        {"1,100.0,200.0,15.2,CURB", kBasicComma, true, {100, 200, 15.2, u"1"_s, u"CURB"_s}},
        {"1,100.0,200.0,15.2,CURB", kEastFirst, true, {200, 100, 15.2, u"1"_s, u"CURB"_s}},
        {"1,100,200,.,EP:cracked kerb", kBasicComma, true, {100, 200, U, u"1"_s, u"EP"_s, u"cracked kerb"_s}},
        {"1,100,200,5,:only a note", kBasicComma, true, {100, 200, 5, u"1"_s, u"only a note"_s}},
        // An empty elevation keeps the description in its column.
        {"1,100,200,,FENCE", kBasicComma, true, {100, 200, U, u"1"_s, u"FENCE"_s}},
        {"5 10 20 30 OAK TREE NEAR GATE", kBasicSpace, true, {10, 20, 30, u"5"_s, u"OAK TREE NEAR GATE"_s}},
        {"5 10 20 OAK TREE", kBasicSpace, true, {10, 20, U, u"5"_s, u"OAK TREE"_s}},
        {"  7\t 10   20 ", kBasicSpace, true, {10, 20, U, u"7"_s}},
        {"1,100,200", kBasicComma, true, {100, 200, U, u"1"_s}},
        // White space of any kind at either end of a description is not part of it.
        {"1,100,200,5,CURB\xc2\xa0\r", kBasicComma, true, {100, 200, 5, u"1"_s, u"CURB"_s}},
        {"1,100,200,5,\xe2\x80\xa8 EP : kerb\r",
         kBasicComma,
         true,
         {100, 200, 5, u"1"_s, u"EP"_s, u"kerb"_s}},
        // Not points.
        {"1,100", kBasicComma, false},
        {"1,100,NORTH,5", kBasicComma, false},
        {"1,,200,5", kBasicComma, false},
        {"1,100,,5", kExtended, false},
    };
    // Read one after another, as an import reads them, sharing repeated descriptions, they give the same.
    QString lastDescription;
    for (const LineCase& test : cases) {
        SCOPED_TRACE(test.line);
        const QString line = QString::fromUtf8(test.line);
        for (const std::optional<ImportedPoint>& read :
             {parseImportLine(line, test.format), parseImportLine(line, test.format, &lastDescription)}) {
            ASSERT_EQ(read.has_value(), test.valid);
            if (!test.valid)
                continue;
            EXPECT_EQ(read->point, test.expected);
            EXPECT_FALSE(read->geodetic);
        }
    }
}

TEST(AsciiPointLine, ExtendedColumnsLeaveEmptyFieldsAbsent)
{
    const auto read = [](const char* line) { return parseImportLine(QString::fromUtf8(line), kExtended); };

    const auto full = read("G1,5000.5,1000.25,50,CP,found,49.5,-117.25,100.5,0.01,0.02,0.03,ignored");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->point, (Pnt{5000.5, 1000.25, 50, u"G1"_s, u"CP"_s, u"found"_s}));
    ASSERT_TRUE(full->geodetic);
    EXPECT_EQ(full->geodetic->latitude, 49.5);
    EXPECT_EQ(full->geodetic->longitude, -117.25);
    EXPECT_EQ(full->geodetic->height, 100.5);
    EXPECT_EQ(full->geodetic->sigmaVertical, 0.03);

    // A total-station point as the "Extended" export writes it: no geodetic values at all.
    const auto plain = read("T1,5000,1000,50,CP,,,,,,,");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->geodetic);
    EXPECT_EQ(plain->point.north, 5000);

    // Only geodetic: the grid position stays to be computed, never 0/0.
    const auto geodeticOnly = read("G2,,,,,,49.5,-117.25,100.5");
    ASSERT_TRUE(geodeticOnly);
    EXPECT_FALSE(geodeticOnly->point.IsDefined());
    EXPECT_TRUE(geodeticOnly->geodetic);

    // A leading empty field is the missing name, not a shifted line.
    const auto nameless = read(",5000,1000");
    ASSERT_TRUE(nameless);
    EXPECT_EQ(nameless->nameIssue, ImportedPoint::NameIssue::Missing);
    EXPECT_EQ(nameless->point.north, 5000);

    EXPECT_EQ(read("caf\u00e9,1,2")->nameIssue, ImportedPoint::NameIssue::NonAscii);
}

struct AsciiImportFixture : AppTest {
    QString write(const QByteArray& content)
    {
        const QString path = ProgramSettings::instance().dataPath + "import.csv";
        EXPECT_TRUE(succeeded(replaceFile(path, content)));
        return path;
    }

    /// Chooses the file in the dialog and leaves the rest to `answer`.
    void import(const std::function<void()>& answer = {}, const QString& layout = {},
                const QString& order = {})
    {
        ui.run([] { importAsciiCoordinates(); });
        ui.tap("Browse");
        ui.tap("import.csv");
        ui.tap("Open");
        if (!order.isEmpty())
            ui.choose("Coordinate order", order);
        if (!layout.isEmpty())
            ui.choose("Layout", layout);
        ui.tap("Import");
        if (answer)
            answer();
    }

    [[nodiscard]] static std::optional<Pnt> point(const QString& name)
    {
        return CSvPnts::instance().GetPointCoords(name);
    }
};

using ScreenImport = AsciiImportFixture;

TEST_F(AsciiImportFixture, StoresAndJournalsEveryPointOfACrLfFile)
{
    bootWithProject();
    FakeJournal journal;
    write("1,5000,1000,50,CP\r\n\r\n,5010,1010,.,\r\n"
          "99,5020,1020,51,EP:long description that goes on and on past sixty-five characters in all\r\n");
    import([this] { ui.answer("3 points stored");
});

EXPECT_EQ(point("1"), (Pnt{5000, 1000, 50, u"1"_s, u"CP"_s, {}, u"1"_s}));
const std::optional<Pnt> automatic = point("TY_Auto_1");
ASSERT_TRUE(automatic);
EXPECT_FALSE(defined(automatic->elev));
EXPECT_EQ(point("99")->note.size(), 65 - 3);
EXPECT_EQ(journal.records,
          (QStringList{"--Import Coordinate File: " +
                           QDir::toNativeSeparators(ProgramSettings::instance().dataPath + "import.csv"),
                       "SP 1", "SP TY_Auto_1", "SP 99"}));
} // namespace

TEST_F(AsciiImportFixture, AsksAboutBadLinesByTheirLineInTheFileAndStopsOnNo)
{
    bootWithProject();
    write("Name,North,East\n1,5000,1000\n\n1,5001,1001\n2,x,1\n3,5003,1003\n");
    import(
        [this] {
            ui.answer("Line 4 of the file: point 1 already exists", "Yes");
    ui.answer("Line 5 of the file is not a point", "No");
    ui.answer("1 points stored");
},
        "Name, N, E, Z, Code, with a header line");
EXPECT_EQ(point("1")->north, 5000);
EXPECT_FALSE(point("3"));
}

// An East-North project reads its own files in its order, and a client's North-East file once the surveyor
// says so; each basic layout names its columns in the order it reads them.
TEST_F(AsciiImportFixture, AnEastNorthProjectReadsAFileInEitherOrder)
{
    bootWithProject();
    GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
    const auto stored = [this] { ui.answer("1 points stored"); };
    write("1,1000,5000,50,CP\n");
    import(stored, "Name, E, N, Z, Code");
    EXPECT_EQ(point("1"), (Pnt{5000, 1000, 50, u"1"_s, u"CP"_s, {}, u"1"_s}));

    write("2,5010,1010,51,CP\n");
    import(stored, "Name, N, E, Z, Code", "Northing, then easting");
    EXPECT_EQ(point("2"), (Pnt{5010, 1010, 51, u"2"_s, u"CP"_s, {}, u"2"_s}));
}

// A point of an extended file given by latitude, longitude and height alone is placed on the job's grid,
// UTM83-11 with no geoid: cs2cs EPSG:4326 EPSG:26911 of 49.5, -117.25 gives E 481898.1136, N 5483070.8573,
// and the height stays 100.5. A point that has its grid position keeps it. Both are journalled as GNSS
// points.
TEST_F(AsciiImportFixture, APointGivenByLatitudeAndLongitudeIsPlacedOnTheJobsGrid)
{
    bootWithProject();
    FakeJournal journal;
    write("G1,5000.5,1000.25,50,CP,,49.5,-117.25,100.5\nG2,,,,,,49.5,-117.25,100.5\n");
    import([this] { ui.answer("2 points stored");
}, "Extended");
const std::optional<Pnt> placed = point("G2");
ASSERT_TRUE(placed);
EXPECT_NEAR(placed->north, 5483070.8573, 1e-3);
EXPECT_NEAR(placed->east, 481898.1136, 1e-3);
EXPECT_NEAR(placed->elev, 100.5, 1e-3);
EXPECT_EQ(point("G1")->north, 5000.5);
EXPECT_TRUE(journal.records.contains(u"GS G1"_s));
EXPECT_TRUE(journal.records.contains(u"GS G2"_s));
}

// In a job localised on four control pairs (UTM84-11N, no geoid), a point given by latitude and longitude
// lands where a rover there stores it, read in either angle form. By cs2cs EPSG:4326 EPSG:32611 and a
// least-squares similarity with a tilted height plane of our own, 48.99999998928 -116.99999999201 579.9976
// is N 1003.7663 E 2038.0441 Z 549.9968 on site (5427455.7800 500000.0006 on the grid); the same position
// packed to 1e-5" is 48.595999996 -116.595999997.
TEST_F(AsciiImportFixture, APointGivenByLatitudeAndLongitudeGoesThroughTheLocalisation)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    const auto pair = [](const char* id, Coord3 local, double latitude, double longitude, double height) {
        return CCtrlPnt{.id = QString::fromLatin1(id),
                        .local = local,
                        .gnss = {.latitude = latitude, .longitude = longitude, .height = height}};
    };
    Localisation fitted{.method = Localisation::Method::Similarity,
                        .control = {pair("C1", {1000.004, 1999.997, 550.005}, 48.9999, -117.0005, 580.0),
                                    pair("C2", {1043.618, 2008.682, 551.496}, 49.0003, -117.0005, 581.5),
                                    pair("C3", {1035.060, 2051.730, 552.256}, 49.0003, -116.9999, 582.25),
                                    pair("C4", {991.432, 2043.047, 549.118}, 48.9999, -116.9999, 579.125)}};
    ASSERT_TRUE(succeeded(fitted.Calculate()));
    ASSERT_TRUE(succeeded(CTransform::instance().change(fitted)));

    write("X2,,,,,,48.99999998928,-116.99999999201,579.9976\n");
    import([this] { ui.answer("1 points stored");
}, "Extended");
write("X1,,,,,,48.595999996,-116.595999997,579.9976\n");
ui.run([] { importAsciiCoordinates(); });
ui.tap("Browse");
ui.tap("import.csv");
ui.tap("Open");
ui.choose("Layout", "Extended");
ui.choose("Latitude and longitude", "DDD.MMSSsssss");
ui.tap("Import");
ui.answer("1 points stored");
for (const char* name : {"X2", "X1"}) {
    const std::optional<Pnt> placed = point(QString::fromLatin1(name));
    ASSERT_TRUE(placed) << name;
    EXPECT_NEAR(placed->north, 1003.7663, 2e-4) << name;
    EXPECT_NEAR(placed->east, 2038.0441, 2e-4) << name;
    EXPECT_NEAR(placed->elev, 549.9968, 2e-4) << name;
}
}

TEST_F(AsciiImportFixture, AFileGoneSinceChoosingIsReportedAndNothingIsStored)
{
    bootWithProject();
    FakeJournal journal;
    const QString path = write("1,5000,1000\n");
    ui.run([] { importAsciiCoordinates(); });
    ui.tap("Browse");
    ui.tap("import.csv");
    ui.tap("Open");
    ASSERT_TRUE(QFile::remove(path));
    ui.tap("Import");
    ui.answer("Cannot read");
    EXPECT_FALSE(point("1"));
    EXPECT_TRUE(journal.records.isEmpty());
}

TEST_F(ScreenImport, Dialog)
{
    bootWithProject();
    write("1,5000,1000\n");
    CDlgImportXYZ dialog(projectFolder());
    ui.checkScreen(dialog);
}

} // namespace

// New points go to the table and the journal in pieces. When a piece finds the storage full, its points
// leave memory, the journal drops their records, and the count leaves them out.
TEST_F(AsciiImportFixture, APieceOfPointsThatCannotBeWrittenLeavesTableJournalAndCountInStep)
{
    bootWithProject();
    constexpr int kPoints = 8000;
    QByteArray csv;
    for (int i = 1; i <= kPoints; ++i)
        csv += QByteArray::number(i) + ',' + QByteArray::number(5000 + i) + ",1000,50,TREE\n";
    const QString path = write(csv);

    Result<AsciiImport::Outcome> outcome = Status::failure({});
    {
        // Room for two pieces of about a mebibyte, not for the third.
        const FullDisk full(5 << 19);
        ui.run([&] {
            outcome = AsciiImport({}).ImportAsciiCoordinates(
                path, {.notStored = [](const AsciiImport::Refused&) { return false; }});
        });
        ui.answer("new points could not be written");
    }
    ASSERT_TRUE(outcome);
    EXPECT_GT(outcome->stored, 0);
    EXPECT_LT(outcome->stored, kPoints);
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), outcome->stored);
    EXPECT_EQ(outcome->lastStored, QString::number(outcome->stored));

    QStringList journalled;
    for (const QByteArray& line : projectFile(".raw").split('\n'))
        if (line.startsWith("SP,PN"))
            journalled << QString::fromLatin1(line.mid(5, line.indexOf(',', 5) - 5));
    restart();
    QStringList stored;
    for (const CgPoint* point : CSvPnts::instance().points())
        stored << point->name;
    EXPECT_EQ(stored.size(), outcome->stored);
    EXPECT_EQ(journalled, stored);
}
