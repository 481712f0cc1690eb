/*
 * Exports points to text files and compares the rows with what was imported, stored or journalled.
 * A test fills a new project through the importer, the point store or the journal, then has the
 * engine write a file by a specification and reads it back. Point rows draw on the stored points
 * and on the GNSS records of the journal, so tests that need both write both. The later tests
 * drive the dialogs that edit the specification and the collection of formats, with which the
 * engine looks up a format by name.
 */
#include "exchange/ascii/CAsciiOutEngine.h"
#include "exchange/dialogs/CAsciiOutDialogs.h"
#include "exchange/import/AsciiImport.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseDoc.h"
#include "services/JournalBase.h"
#include "services/PointAveragingBase.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/app/GnssRecords.h"
#include "ui/units/CSurveyUtility.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Starts from the default specification, so a test names just the settings that matter to it.
CAsciiOutSpec specWith(const std::function<void(CAsciiOutSpec&)>& change)
{
    CAsciiOutSpec spec;
    change(spec);
    return spec;
}

// Gives each test its own project and its own collection of formats, so a format added in one test
// is unknown to the next.
struct AsciiExport : AppTest {
    void SetUp() override { bootWithProject(); }

    // Writes the same file each time, so a second call in a test shows the state at that moment. A
    // failed export is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString exported(const CAsciiOutSpec& spec)
    {
        const QString path = projectFolder() + "out.txt";
        const Result<int> rows = CAsciiOutEngine::ExportRawToAscii(path, spec, formats);
        EXPECT_TRUE(rows) << rows.message().toStdString();
        return QString::fromUtf8(TempHome::read(path));
    }
    // A failed ASSERT here leaves this helper alone; the calling test runs on with whatever points
    // there are.
    void importFile(const QByteArray& content, ImportLayout layout = ImportLayout::Basic)
    {
        const QString path = TempHome::write(u"in.csv"_s, content);
        const Result<AsciiImport::Outcome> imported =
            AsciiImport({.format = {.layout = layout}}).ImportAsciiCoordinates(path, {});
        ASSERT_TRUE(imported) << imported.message().toStdString();
    }

    CAsciiOutFormatCollection formats;
};

TEST_F(AsciiExport, StandardWritesWhatWasImported)
{
    // The lone "." stands for no elevation and comes back as an empty column, not as zero. Line
    // ends go in as CR LF and come out as LF.
    importFile("1,5000,1000,50,CP\r\n2,5010,1010,.,\r\n");
    EXPECT_EQ(exported({}), u"1,5000.000,1000.000,50.000,CP\n2,5010.000,1010.000,,\n"_s);
}

// A point that no GNSS measured has its geodetic position from the projection (by PROJ's cs2cs: the grid
// N 5001 E 1001 of zone 11 lies at 0.0451065 N, 121.4797773 W).
TEST_F(AsciiExport, ExtendedGoesBackInWithItsGeodeticValues)
{
    importFile("G1,5000,1000,50,CP,found,49.5,-117.25,100.5,0.01,0.02,0.03\nT1,5001,1001,51,EP\n",
               ImportLayout::Extended);
    const CAsciiOutSpec spec = specWith([](CAsciiOutSpec& s) {
        // Format 0 writes angles as decimal degrees, which is what the importer is given again
        // further down.
        s.angleFormat = 0;
        s.outputFormat = u"Extended"_s;
    });
    const QString text = exported(spec);
    EXPECT_TRUE(
        text.contains(u"G1,5000.000,1000.000,50.000,CP,found,49.50000000000,-117.25000000000,100.500"_s))
        << text.toStdString();
    // Cuts out the row of T1 from its name to the line end. Empty fields are kept by the split, so
    // the size of 12 also proves that the three empty precisions have their columns.
    const QStringList keyed = text.mid(text.indexOf(u"T1,"_s)).section(u'\n', 0, 0).split(u',');
    ASSERT_EQ(keyed.size(), 12) << text.toStdString();
    EXPECT_NEAR(keyed[6].toDouble(), 0.04510645575, 1e-7);
    EXPECT_NEAR(keyed[7].toDouble(), -121.47977725508, 1e-7);
    EXPECT_EQ(keyed[8], u"51.000"_s) << "no geoid: the ellipsoidal height is the elevation";
    EXPECT_EQ(keyed.mid(9), (QStringList{{}, {}, {}})) << "no precisions";

    // A new project has none of the earlier points, so what is found afterwards came from the
    // exported text.
    createProject(u"Again"_s);
    importFile(text.toUtf8(), ImportLayout::Extended);
    const CgPoint* g1 = CSvPnts::instance().GetPoint(u"G1"_s);
    const CgPoint* t1 = CSvPnts::instance().GetPoint(u"T1"_s);
    ASSERT_TRUE(g1 && t1);
    ASSERT_TRUE(g1->geodetic);
    // 49.5 has an exact binary form and survives the text unchanged, so plain equality holds. The
    // latitude worked out from the projection is rounded to eleven decimals and needs a tolerance.
    EXPECT_EQ(g1->geodetic->latitude, 49.5);
    EXPECT_EQ(g1->east, 1000);
    ASSERT_TRUE(t1->geodetic);
    EXPECT_NEAR(t1->geodetic->latitude, 0.04510645575, 1e-7);
    EXPECT_EQ(t1->north, 5001);
}

// A point keeps its ellipsoidal height in metres; the file has it in the project's unit, both ways.
TEST_F(AsciiExport, AFeetProjectGivesBackTheEllipsoidalHeightAndPrecisionsAsImported)
{
    GetUtility().project.length = UnitLength::Foot;
    // 328.084 ft is 100.000 m in the point, and must be turned back into feet on the way out. A
    // missing conversion in one direction would give 100.000 or about 1076.
    importFile("G1,5000,1000,50,CP,found,49.5,-117.25,328.084,0.033,0.033,0.066\n", ImportLayout::Extended);
    const QString text = exported(specWith([](CAsciiOutSpec& s) {
        s.angleFormat = 0;
        s.outputFormat = u"Extended"_s;
    }));
    EXPECT_TRUE(text.startsWith(
        u"G1,5000.000,1000.000,50.000,CP,found,49.50000000000,-117.25000000000,328.084,0.0330,0.0330,0.0660"_s))
        << text.toStdString();
}

// Each observation of G7 has 0.010 ft north and east and 0.020 ft vertical (0.003048 and 0.006096 m). They
// stay when a localisation moves the point in the grid; a file that gave no precisions gets none back.
TEST_F(AsciiExport, PrecisionsAreWhatEachPointHoldsAndEmptyWhereItHoldsNone)
{
    GetUtility().project.length = UnitLength::Foot;
    const PointGeodetic measured{.latitude = 49.25,
                                 .longitude = -117.5,
                                 .height = 101.5,
                                 .latitudeStdDev = 0.003048,
                                 .longitudeStdDev = 0.003048,
                                 .heightStdDev = 0.006096};
    Pnt rover{.north = 5000, .east = 1000, .elev = 50, .name = u"G7"_s, .desc = u"EP"_s};
    ASSERT_TRUE(CSvPnts::instance().StorePoint(rover, {.geodetic = measured}));
    GnssPointRecord record = gnssRecordAt(rover, 49.25, -117.5, 101.5);
    // The record's precisions are in metres even though the project is in feet: 0.003048 / 0.3048
    // = 0.0100 in the file.
    record.epoch.sigmaNorth = record.epoch.sigmaEast = 0.003048;
    record.epoch.sigmaVertical = 0.006096;
    JournalBase::instance().WriteGnssPoint(record);
    // The three empty columns at the end mean no precision is known, which must not turn into
    // 0.0000 on export.
    importFile("I1,5100,1100,51,CP,,49.3,-117.4,102.0,,,\n", ImportLayout::Extended);

    const CAsciiOutSpec spec = specWith([](CAsciiOutSpec& s) { s.outputFormat = u"Extended"_s; });
    // Exports anew on each call and returns what follows the first nine columns, the three
    // precisions.
    const auto precisions = [&](const QString& name) {
        const QString text = exported(spec);
        return text.mid(text.indexOf(name + u',')).section(u'\n', 0, 0).split(u',').mid(9);
    };
    EXPECT_EQ(precisions(u"G7"_s), (QStringList{u"0.0100"_s, u"0.0100"_s, u"0.0200"_s}));
    EXPECT_EQ(precisions(u"I1"_s), (QStringList{{}, {}, {}}));

    rover.north += 0.35;
    rover.east -= 0.21;
    // Stores the moved grid position without any geodetic part. The precisions checked next must
    // therefore come from what was already held for the point.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(rover, {.allowUpdate = true, .lookup = LookupMode::Exact}));
    EXPECT_EQ(precisions(u"G7"_s), (QStringList{u"0.0100"_s, u"0.0100"_s, u"0.0200"_s}));
}

TEST_F(AsciiExport, HeaderKeepsEveryColumnAndRowsFollowTheFormatsOrderAndRange)
{
    importFile("9,1,1,1,A\n10,2,2,2,B\n11,3,3,3,C\nX7,4,4,4,D\n");
    // Field 0 is a column without content, so each row begins with a comma and so does the header.
    ASSERT_TRUE(succeeded(formats.AddFormat(
        {.name = u"Ids"_s, .fieldIds = {0, 1, 5}, .sort = CAsciiOutFormat::Sort::PointId})));
    CAsciiOutSpec spec = specWith([](CAsciiOutSpec& s) {
        s.includeHeader = true;
        s.outputFormat = u"Ids"_s;
    });
    // Point IDs are ordered as text: "10" and "11" come before "9" because their first character
    // is smaller.
    EXPECT_EQ(exported(spec), u",Point ID,Code\n,10,B\n,11,C\n,9,A\n,X7,D\n"_s);

    // The range works on numbers, unlike the order: 9-10 takes in 9 and 10 and leaves out 11,
    // while X7 is picked by its name.
    spec.range = u"9-10,X7"_s;
    spec.includeHeader = false;
    EXPECT_EQ(exported(spec), u",10,B\n,9,A\n,X7,D\n"_s);
}

TEST_F(AsciiExport, AMissingFormatOrFolderFailsAndKeepsAnEarlierFile)
{
    importFile("1,5000,1000,50,CP\n");
    const QString path = TempHome::write(projectFolder() + "keep.txt", "earlier");
    // The format has to be looked up before the file is opened for writing, or the earlier content
    // would be lost on a mistyped name.
    EXPECT_FALSE(CAsciiOutEngine::ExportRawToAscii(
        path, specWith([](CAsciiOutSpec& s) { s.outputFormat = u"Gone"_s; }), formats));
    EXPECT_EQ(TempHome::read(path), "earlier");
    EXPECT_FALSE(CAsciiOutEngine::ExportRawToAscii(projectFolder() + "no/such/folder/x.txt", {}, formats));
}

TEST_F(AsciiExport, CstRowsGiveTheBaselineInEarthCentredCoordinates)
{
    Pnt rover{.north = 5000, .east = 1000, .elev = 50, .name = u"R1"_s, .desc = u"CP"_s};
    ASSERT_TRUE(CSvPnts::instance().StorePoint(rover));
    GnssPointRecord gnss = gnssRecordAt(rover, 49.001, -117.001, 101);
    gnss.satellitesMin = 7;
    // The base position is given here in degrees and metres; the row must show it as earth-centred
    // X, Y and Z in columns 7 to 9.
    gnss.realTime =
        GnssPointRecord::RealTime{.observations = 5,
                                  .solution = u"Fixed"_s,
                                  .reference = GnssPointRecord::Reference{
                                      .id = u"BASE"_s, .latitude = 49, .longitude = -117, .height = 100}};
    JournalBase::instance().WriteGnssPoint(gnss);
    // A total-station point gives no row.
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1, .east = 1, .name = u"T1"_s}));

    const QString text = exported(specWith([](CAsciiOutSpec& s) {
        s.outputFormat = u"CST"_s;
        s.includeHeader = true;
    }));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // The header and the row of R1. A third line would mean that T1, which has no GNSS record, had
    // been written too.
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    EXPECT_EQ(lines[0].split(u',').size(), 38);
    const QStringList row = lines[1].split(u',');
    ASSERT_EQ(row.size(), 38) << lines[1].toStdString();
    EXPECT_EQ(row[1], u"BASE"_s);
    EXPECT_NEAR(row[7].toDouble(), -1903355.417, 0.001);
    EXPECT_NEAR(row[8].toDouble(), -3735545.338, 0.001);
    EXPECT_NEAR(row[9].toDouble(), 4790634.218, 0.001);
    // As another program has it.
    if (!QStandardPaths::findExecutable(u"CartConvert"_s).isEmpty()) {
        QProcess cartConvert;
        cartConvert.start(u"CartConvert"_s, {u"-p"_s, u"3"_s});
        cartConvert.write("49 -117 100\n");
        // CartConvert reads until its input ends. Without closing the channel it would keep
        // waiting and waitForFinished would run into its time limit.
        cartConvert.closeWriteChannel();
        ASSERT_TRUE(cartConvert.waitForFinished());
        const QStringList xyz =
            QString::fromLatin1(cartConvert.readAllStandardOutput()).simplified().split(u' ');
        ASSERT_EQ(xyz.size(), 3);
        // Both sides are texts with three decimals, as asked for by -p 3, so they can be compared
        // for equality.
        EXPECT_EQ(QString::number(row[7].toDouble(), 'f', 3), xyz[0]);
        EXPECT_EQ(QString::number(row[8].toDouble(), 'f', 3), xyz[1]);
        EXPECT_EQ(QString::number(row[9].toDouble(), 'f', 3), xyz[2]);
    }
    EXPECT_EQ(row[11], u"R1"_s);
    EXPECT_EQ(row[27], u"7"_s);
    EXPECT_EQ(row.mid(36, 2), (QStringList{u"4"_s, u"3"_s}));
}

// The journal gives the heights and the baseline in feet here; the earth-centred figures are in metres all
// the same.
TEST_F(AsciiExport, CstRowsOfAFeetProjectGiveEveryPositionAndTheBaselineInMetres)
{
    GetUtility().project.length = UnitLength::Foot;
    Pnt rover{.north = 5000, .east = 1000, .elev = 50, .name = u"R1"_s};
    ASSERT_TRUE(CSvPnts::instance().StorePoint(rover));
    GnssPointRecord gnss = fixedOnTheBaseAt49N117W(rover);
    // A 2 m antenna, in feet.
    gnss.antenna = {.reducedHeight = 6.562,
                    .measuredHeight = 6.562,
                    .model = AntennaRecord::Model{.description = u"ANT"_s, .mark = AntennaRecord::Mark{}}};
    JournalBase::instance().WriteGnssPoint(gnss);
    const QString text = exported(specWith([](CAsciiOutSpec& s) { s.outputFormat = u"CST"_s; }));
    const QStringList row = text.split(u'\n', Qt::SkipEmptyParts).value(0).split(u',');
    ASSERT_EQ(row.size(), 38) << text.toStdString();
    // CartConvert -p 3 of 49 -117 100 and of 49.001 -117.001 101.
    const double expected[] = {-1903355.417, -3735545.338, 4790634.218,
                               -1903382.806, -3735437.918, 4790707.934};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(row[7 + i].toDouble(), expected[i], 0.001) << i;
        EXPECT_NEAR(row[17 + i].toDouble(), expected[3 + i], 0.001) << i;
    }
    // The journal keeps the baseline to a thousandth of a foot.
    EXPECT_NEAR(row[20].toDouble(), 10, 0.0005);
    EXPECT_NEAR(row[21].toDouble(), -20, 0.0005);
    EXPECT_NEAR(row[22].toDouble(), 30, 0.0005);
    EXPECT_NEAR(row[23].toDouble(), 37.4166, 0.001); // the square root of 10² + 20² + 30²
    EXPECT_NEAR(row[16].toDouble(), 6.562 * 0.3048, 0.0005) << "the antenna height";
}

TEST_F(AsciiExport, AnEncipheredJournalGivesItsGnssColumns)
{
    // Has to be set before the project is created, because the new project takes its journal's
    // form from this default.
    ProgramSettings::instance().defaultRawEncrypt = RawEncrypt::Enciphered;
    createProject(u"Secret"_s);
    // Without this check the test could pass on a plain journal and prove nothing.
    ASSERT_EQ(CTYBaseDoc::instance().projectFiles().GetRawEncrypt(), RawEncrypt::Enciphered);
    Pnt rover{.north = 5000, .east = 1000, .elev = 50, .name = u"G7"_s, .desc = u"CP"_s};
    ASSERT_TRUE(CSvPnts::instance().StorePoint(rover));
    // The grid position N 5000 E 1000 would give a latitude near 0.045 through the projection. A
    // latitude of 49.25 in the row can therefore come only from this record, read back from the
    // enciphered journal.
    JournalBase::instance().WriteGnssPoint(gnssRecordAt(rover, 49.25, -117.5, 101.5));

    const QString text = exported(specWith([](CAsciiOutSpec& s) {
        s.angleFormat = 0;
        s.outputFormat = u"Extended"_s;
    }));
    EXPECT_TRUE(text.contains(u"G7,5000.000,1000.000,50.000,CP,,49.25000000000,-117.50000000000,101.500"_s))
        << text.toStdString();
}

// G1 measured three times and averaged, as the journal has it: the averaging record of each later observation
// comes before its measurement, which bears the point's name.
TEST_F(AsciiExport, EveryObservationOfAnAveragedPointGoesOutWithTheMeanOrOnlyTheMean)
{
    const Pnt observed[] = {
        {.north = 5000.000, .east = 1000.000, .elev = 50.000, .name = u"G1"_s, .desc = u"CP"_s},
        {.north = 5000.020, .east = 1000.010, .elev = 50.030, .name = u"G1"_s, .desc = u"CP"_s},
        {.north = 5000.040, .east = 999.990, .elev = 50.060, .name = u"G1"_s, .desc = u"CP"_s}};
    CTDSRaw& journal = CTDSRaw::instance();
    // For the first observation the measurement is written before its averaging record, for the
    // later ones after it. The export has to pair each averaging record with the right measurement
    // in both orders.
    for (int i = 0; i < 3; ++i) {
        const AveragedObservation observation{.position = observed[i], .method = ObservationMethod::Gnss};
        if (i == 0)
            journal.WriteGnssPoint(gnssRecordAt(observed[0], 49, -117, 100));
        journal.WritePointAverage(u"G1"_s, QString::number(i), observation);
        if (i > 0)
            journal.WriteGnssPoint(gnssRecordAt(observed[i], 49, -117, 100));
        // The averaging service is given the same observation, so that it agrees with the journal
        // about what the mean is made of.
        PointAveragingBase::instance().RestoreObservation(u"G1"_s, observation);
    }
    // The mean of the three.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 5000.020, .east = 1000.000, .elev = 50.030, .name = u"G1"_s, .desc = u"CP"_s}));

    // A row has the observation's own coordinates first and the stored mean behind the code. No
    // separate row is written for the mean.
    EXPECT_EQ(exported(specWith([](CAsciiOutSpec& s) { s.includeAveraged = true; })),
              u"G1 AVGMEAS:0,5000.000,1000.000,50.000,CP,5000.020,1000.000,50.030\n"
              u"G1 AVGMEAS:1,5000.020,1000.010,50.030,CP,5000.020,1000.000,50.030\n"
              u"G1 AVGMEAS:2,5000.040,999.990,50.060,CP,5000.020,1000.000,50.030\n"_s);
    // By default the observations stay out and the point goes out once, with its stored
    // coordinates.
    EXPECT_EQ(exported({}), u"G1,5000.020,1000.000,50.030,CP\n"_s);
}

// The day's order: G1 measured, G2 measured, then G1 measured again and averaged. The first observation's
// averaging record comes only then, with the second's, before the second measurement; Store Average then
// journals the mean as a stored point.
TEST_F(AsciiExport, APointAveragedLongAfterItWasMeasuredGoesOutWithBothObservationsAndTheirMean)
{
    const Pnt first{.north = 5000.000, .east = 1000.000, .elev = 50.000, .name = u"G1"_s, .desc = u"CP"_s};
    const Pnt second{.north = 5000.020, .east = 1000.010, .elev = 50.030, .name = u"G1"_s, .desc = u"CP"_s};
    const Pnt other{.north = 5100.000, .east = 1100.000, .elev = 51.000, .name = u"G2"_s, .desc = u"CP"_s};
    // The plain mean of the two, by hand: 5000.010, 1000.005, 50.015.
    const Pnt mean{.north = 5000.010, .east = 1000.005, .elev = 50.015, .name = u"G1"_s, .desc = u"CP"_s};
    CTDSRaw& journal = CTDSRaw::instance();
    journal.WriteGnssPoint(gnssRecordAt(first, 49, -117, 100));
    journal.WriteGnssPoint(gnssRecordAt(other, 49.001, -117, 101));
    int index = 0;
    // Both averaging records are written here, after G2 has been measured. The first one thus
    // refers to a measurement that is no longer the latest in the journal.
    for (const Pnt& observed : {first, second}) {
        const AveragedObservation observation{.position = observed, .method = ObservationMethod::Gnss};
        journal.WritePointAverage(u"G1"_s, QString::number(index++), observation);
        PointAveragingBase::instance().RestoreObservation(u"G1"_s, observation);
    }
    // The second measurement follows its averaging record, and the stored mean follows both.
    // Swapping these steps would test another sequence.
    journal.WriteGnssPoint(gnssRecordAt(second, 49, -117, 100));
    journal.WriteStorePoint(mean);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(other));
    ASSERT_TRUE(CSvPnts::instance().StorePoint(mean));

    // In the journal's order: each observation where it was measured, the point where it was stored.
    EXPECT_EQ(exported(specWith([](CAsciiOutSpec& s) { s.includeAveraged = true; })),
              u"G1 AVGMEAS:0,5000.000,1000.000,50.000,CP,5000.010,1000.005,50.015\n"
              u"G2,5100.000,1100.000,51.000,CP\n"
              u"G1 AVGMEAS:1,5000.020,1000.010,50.030,CP,5000.010,1000.005,50.015\n"_s);
    // Without the observations G1 has a single row, and it stands after G2 because the mean was
    // stored last.
    EXPECT_EQ(exported({}), u"G2,5100.000,1100.000,51.000,CP\nG1,5000.010,1000.005,50.015,CP\n"_s);
}

using ScreenAsciiExport = AsciiExport;

TEST_F(ScreenAsciiExport, Options)
{
    CAsciiOutSpec spec;
    CAsciiOutSpecDlg dialog(spec, formats);
    ui.checkScreen(dialog);
}

TEST_F(ScreenAsciiExport, FormatEditor)
{
    // Holds an empty column, 0, between and before filled ones, so the editor has to show it in
    // its place.
    CAsciiOutFormat format{.name = u"Mine"_s, .fieldIds = {1, 2, 3, 0, 38}};
    CAsciiOutFormatDlg dialog(format, formats, false);
    ui.checkScreen(dialog);
}

TEST_F(AsciiExport, ABlankFieldIsAnEmptyColumnBeforeOthersAndNoColumnAtTheEnd)
{
    // The dialog works on this object directly, which is why the result is read from `format`
    // after Save.
    CAsciiOutFormat format{.name = u"Mine"_s, .fieldIds = {1, 2, 3}};
    CAsciiOutFormatDlg dialog(format, formats, false);
    ui.open(dialog);
    // A format with three fields shows the next column as unused.
    EXPECT_EQ(ui.value("Column 4"), "No column");
    // The fields go from 1, 2, 3 to 1, 0, 3. The empty column stays as long as a filled one
    // follows it.
    ui.choose("Column 2", "Empty column");
    ui.settle();
    // Removing the third leaves 1, 0, and an empty column at the end has no use, so it is dropped
    // as well and 1 remains.
    ui.choose("Column 3", "No column");
    ui.settle();
    EXPECT_EQ(ui.value("Column 2"), "No column") << "the empty column went with the last one";
    ui.tap("Save");
    EXPECT_EQ(format.fieldIds, (std::vector<int>{1}));
}

TEST_F(ScreenAsciiExport, SortOptions)
{
    CAsciiOutSortDlg dialog(CAsciiOutFormat::Sort::PointId, CAsciiOutFormat::Time::Utc);
    ui.checkScreen(dialog);
}

TEST_F(AsciiExport, NewFormatsAreNamedCheckedChosenAndEdited)
{
    CAsciiOutSpec spec;
    CAsciiOutSpecDlg dialog(spec, formats);
    ui.open(dialog);
    // The default specification names a built-in format, which cannot be edited.
    EXPECT_FALSE(ui.isEnabled("Edit"));
    ui.tap("New");
    ui.type("Name", "Road.1");
    ui.choose("Column 1", "Point ID");
    ui.choose("Column 2", "Code");
    ui.tap("Save");
    // A full stop is not accepted in a name. The message is answered and the editor is still open
    // with its columns kept, so only the name is typed again.
    ui.answer("cannot hold");
    ui.type("Name", "Road 1");
    ui.tap("Save");
    EXPECT_TRUE(ui.isEnabled("Delete"));
    ASSERT_TRUE(formats.FindFormat(u"Road 1"_s));
    // Columns that were left unset add nothing, so the list holds just Point ID and Code.
    EXPECT_EQ(formats.FindFormat(u"Road 1"_s)->fieldIds, (std::vector<int>{1, 5}));
    // Saving a new format also chooses it for the export.
    EXPECT_EQ(spec.outputFormat, u"Road 1"_s);

    // Edited: its order and times are kept with it; a built-in format chosen cannot be edited.
    ui.tap("Edit");
    ui.expectTitle("Edit Format");
    // The name is what specifications refer to a format by, and it is fixed once the format
    // exists.
    EXPECT_FALSE(ui.isEnabled("Name"));
    ui.tap("Order and Times");
    ui.choose("Order", "Point ID");
    ui.choose("Times", "UTC Time");
    // OK closes the inner dialog; the order and times reach the collection with the Save that
    // follows.
    ui.tap("OK");
    ui.tap("Save");
    EXPECT_EQ(formats.FindFormat(u"Road 1"_s)->sort, CAsciiOutFormat::Sort::PointId);
    EXPECT_EQ(formats.FindFormat(u"Road 1"_s)->gnssTime, CAsciiOutFormat::Time::Utc);
    ui.choose("Format", "Standard");
    EXPECT_EQ(spec.outputFormat, u"Standard"_s);
    EXPECT_FALSE(ui.isEnabled("Edit"));
    ui.choose("Format", "Road 1");
    ui.tap("Delete");
    // The deleted format was the chosen one, so the choice falls back to Standard and does not
    // keep a name that no longer exists.
    EXPECT_EQ(spec.outputFormat, u"Standard"_s);
}

} // namespace
