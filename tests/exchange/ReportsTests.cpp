/*
 * Checks what the exporters write and what the importer reads back: CR5 bytes, field book figures,
 * SIMA files and report pages. The plain tests mostly call static functions on hand-made data.
 * Those on the Reports fixture run in a started application with an open project, whose points,
 * settings and averaged observations sit in shared singletons. There a test sets the project's
 * options, stores points or restores observations, then builds or exports and compares the text.
 * Many comparisons take whole lines, so padding counts as much as the figures.
 */
#include "coord/localisation/CTransform.h"
#include "exchange/dialogs/CCSVViewerDlg.h"
#include "exchange/files/CExportCR5.h"
#include "exchange/files/Fieldbook.h"
#include "exchange/files/SimaFile.h"
#include "exchange/reports/CExportGnssReport.h"
#include "exchange/reports/CExportReportBase.h"
#include "exchange/reports/CPntAverageReport.h"
#include "model/points/CSvPnts.h"
#include "platform/base/CodePages.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/MenuAppBase.h"
#include "services/PointAveragingBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cstring>

using testing::ElementsAre;

namespace {

// Pass kUndefined as elev for a point without elevation; the exporters have to turn it into their
// own null value.
CgPoint point(const QString& name, double north, double east, double elev, const QString& desc = {})
{
    CgPoint p;
    p.name = name;
    p.north = north;
    p.east = east;
    p.elev = elev;
    p.desc = desc;
    return p;
}

// The result points into the vector passed in, so that vector has to outlive the list and must not
// grow meanwhile.
std::vector<const CgPoint*> pointers(const std::vector<CgPoint>& points)
{
    std::vector<const CgPoint*> list;
    for (const CgPoint& p : points)
        list.push_back(&p);
    return list;
}

// Reads without a bounds check, so a test asserts the size of the whole array before it looks
// inside. The byte order is fixed as little-endian, whatever the machine running the test uses.
qint32 int32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// The eight bytes are put in the machine's order as an integer first and then copied bit for bit
// into a double; converting the integer by a cast would change the value instead of reinterpreting
// it.
double doubleAt(const QByteArray& bytes, qsizetype at)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// In the numbered layout the record's place is the point's number, counted from 1 to the highest.
// The names 1, 5, 2 and A7 therefore give five records numbered 1, 2, -1, -1, 5: the gaps at 3 and
// 4 are filled, and A7 has no place because its name is not a number.
TEST(Cr5, NumberedRecordsRunInOrderAndListRecordsInTheDatabases)
{
    const std::vector<CgPoint> stored{point(u"1"_s, 100, 200, 10, u"CP"_s),
                                      point(u"5"_s, 500, 600, kUndefined), point(u"2"_s, 300, 400, 30),
                                      point(u"A7"_s, 1, 1, 1)};
    const QByteArray numbered =
        CExportCR5::contents(pointers(stored), u"Lot seventeen"_s, CExportCR5::Layout::Numbered);
    // An assertion and not an expectation, because the reads below would run past the end of a
    // shorter array.
    ASSERT_EQ(numbered.size(), 263); // 38 + 5 x 45
    // The job name fills a field of 10 bytes and is cut to fit. Twenty zero bytes follow, then two
    // integers at 30 and 34, and the records begin at 38.
    EXPECT_EQ(numbered.left(10), "Lot sevent");
    EXPECT_EQ(numbered.mid(10, 20), QByteArray(20, '\0'));
    EXPECT_EQ(int32At(numbered, 30), 5); // the highest number
    EXPECT_EQ(int32At(numbered, 34), 1);
    const qint32 expected[] = {1, 2, -1, -1, 5};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(int32At(numbered, 38 + 45 * r), expected[r]) << r;
    // Within a record of 45 bytes the number is at 0, the northing at 4, the elevation at 20 and
    // the description at 28. This is the second record, point 2, although that point was stored
    // after point 5.
    EXPECT_EQ(doubleAt(numbered, 38 + 45 + 4), 300.0);
    // The third record fills the gap at number 3: besides the number -1 it carries a fixed
    // northing of 5000 and elevation of 100, which belong to no stored point.
    EXPECT_EQ(doubleAt(numbered, 38 + 90 + 4), 5000.0);
    EXPECT_EQ(doubleAt(numbered, 38 + 90 + 20), 100.0);
    EXPECT_EQ(doubleAt(numbered, 38 + 180 + 20), -99999999.0); // no elevation stays the null value
    EXPECT_EQ(numbered.mid(38 + 28, 3), QByteArray("CP\0", 3));

    const QByteArray list = CExportCR5::contents(pointers(stored), u"Lot"_s, CExportCR5::Layout::List);
    ASSERT_EQ(list.size(), 173);      // 38 + 3 x 45
    EXPECT_EQ(int32At(list, 30), -1); // the last record's name is not a number
    EXPECT_EQ(int32At(list, 34), -1);
    // The list layout keeps the order it is given: point 5, second in the input, is in the second
    // record and not in the fifth.
    EXPECT_EQ(int32At(list, 38 + 45), 5);

    struct Case {
        const char16_t* name;
        int number;
    };
    // A name counts as a number only in its plain form, so leading zeros, a plus sign, decimals,
    // letters and blanks are refused. The answer for a refusal is -1, which is also what the name
    // "-1" gives: the two cannot be told apart by the result.
    for (const Case c : {Case{u"12", 12}, Case{u"-3", -3}, Case{u"012", -1}, Case{u"+5", -1},
                         Case{u"5.0", -1}, Case{u"5A", -1}, Case{u" 5", -1}, Case{u"-1", -1}})
        EXPECT_EQ(CExportCR5::IsIntegerName(QString::fromUtf16(c.name)), c.number)
            << QString::fromUtf16(c.name).toStdString();
}

TEST(Fieldbook, FiguresWalkTheirSegmentsWithArcsAndSplines)
{
    // A node's type tells how the figure gets to it from the node before, except for an arc about
    // a centre, where the node is the centre and the next one the arc's end.
    const auto node = [](const char* name, FigureSegmentType type = FigureSegmentType::Straight) {
        return FigureNode{.point = {.north = 0, .east = 0, .name = QString::fromLatin1(name)}, .type = type};
    };
    FigInfo line{.number = 4, .code = u"EP"_s, .nodes = {node("1"), node("2"), node("3")}};
    // Each straight segment lists both its ends, so the point shared by two segments, here 2,
    // appears twice.
    EXPECT_THAT(Fieldbook::figureLines(line),
                ElementsAre("BEG EP4", "PT 1", "PT 2", "PT 2", "PT 3", "END EP4"));
    FigInfo spline{.number = 5,
                   .code = u"EP"_s,
                   .nodes = {node("P"), node("S1", FigureSegmentType::Spline),
                             node("S2", FigureSegmentType::Spline), node("S3", FigureSegmentType::Spline)}};
    // A run of spline nodes is one curve between MCS and MCE. It begins with the node before the
    // run, here the straight P, and lists each point once.
    EXPECT_THAT(Fieldbook::figureLines(spline),
                ElementsAre("BEG EP5", "MCS", "PT P", "PT S1", "PT S2", "PT S3", "MCE", "END EP5"));
    // A figure begun in spline mode has a spline first node; closed, it ends on its first point again.
    using enum FigureSegmentType;
    FigInfo kerb{.number = 1,
                 .code = u"KERB"_s,
                 .nodes = {node("1", Spline), node("2", Spline), node("3", Spline), node("4", Spline)}};
    EXPECT_THAT(Fieldbook::figureLines(kerb),
                ElementsAre("BEG KERB1", "MCS", "PT 1", "PT 2", "PT 3", "PT 4", "MCE", "END KERB1"));
    kerb.nodes.push_back(node("1", Straight));
    // The closing node is straight but returns to the first point, so it is taken into the curve
    // before MCE and does not become a segment of its own.
    EXPECT_THAT(Fieldbook::figureLines(kerb),
                ElementsAre("BEG KERB1", "MCS", "PT 1", "PT 2", "PT 3", "PT 4", "PT 1", "MCE", "END KERB1"));
    kerb.nodes = {node("1", Spline), node("2", Straight)};
    // A spline type on the first node alone makes no curve: nothing leads to that node, and the
    // only segment, to 2, is straight.
    EXPECT_THAT(Fieldbook::figureLines(kerb), ElementsAre("BEG KERB1", "PT 1", "PT 2", "END KERB1"));
    // What follows an arc about a centre starts at the arc's end, so that nothing after it is lost.
    FigInfo arc{.number = 6,
                .code = u"KERB"_s,
                .nodes = {node("1"), node("C", FigureSegmentType::ArcClockwise), node("2"), node("3")}};
    // The arc takes three points: start, centre and end. The straight segment after it starts
    // again from the end, so 2 is repeated.
    EXPECT_THAT(Fieldbook::figureLines(arc),
                ElementsAre("BEG KERB6", "PT 1", "PT C", "PT 2", "PT 2", "PT 3", "END KERB6"));
    FigInfo through{.number = 7,
                    .code = u"KERB"_s,
                    .nodes = {node("1"), node("M", FigureSegmentType::ArcThroughPoint), node("2")}};
    // An arc through a point is marked by C3 ahead of its three points; the arc about a centre
    // above has no such mark.
    EXPECT_THAT(Fieldbook::figureLines(through),
                ElementsAre("BEG KERB7", "C3", "PT 1", "PT M", "PT 2", "END KERB7"));
    FigInfo single{.number = 8, .code = u"EP"_s, .nodes = {node("1")}};
    // One node makes no segment, so only the begin and end lines are left and the point itself is
    // not listed.
    EXPECT_THAT(Fieldbook::figureLines(single), ElementsAre("BEG EP8", "END EP8"));
}

TEST(ReportBase, LabelsPadAndEverythingIsEscapedAfterPadding)
{
    // "Latitude:" has 9 characters, so 17 blanks bring it to 26. A text that is already wider,
    // like the 30 below, is returned whole and never cut.
    EXPECT_EQ(CExportReportBase::PadRight(u"Latitude:"_s, u" "_s, 26), u"Latitude:"_s + QString(17, u' '));
    const QString thirty(30, u'x');
    EXPECT_EQ(CExportReportBase::PadRight(thirty, u" "_s, 26), thirty);
    // A fill of several characters goes in whole, so the width may be passed; no fill pads nothing.
    EXPECT_EQ(CExportReportBase::PadRight(u"ab"_s, u"xy"_s, 5), u"abxyxy"_s);
    EXPECT_EQ(CExportReportBase::PadRight(u"ab"_s, u"xy"_s, 6), u"abxyxy"_s);
    EXPECT_EQ(CExportReportBase::PadRight(u"ab"_s, {}, 6), u"ab"_s);
    // The label has 27 characters and is past the width of 26, so padding adds nothing; one blank
    // still keeps the value apart from it.
    EXPECT_EQ(CExportReportBase::labelled(u"Latitude of natural origin:"_s, u"0 degree"_s, 26),
              u"Latitude of natural origin: 0 degree"_s);
    const QString heading = CExportReportBase::heading(u"--Datum Parameters"_s);
    // The title has 18 characters and is followed by 43 hyphens, which makes 61.
    EXPECT_EQ(heading.size(), 61);
    EXPECT_TRUE(heading.endsWith(QString(43, u'-')));

    // The smallest report possible: a derived class only adds its lines in BuildReport, and Export
    // calls it and writes them into the page.
    struct Report : CExportReportBase {
        void BuildReport() override { AddLine(labelled(u"Description:"_s, u"<b>A&B</b>"_s, 16) + u"|"_s); }
    } report;
    const QString path = TempHome::path(u"r.html"_s);
    ASSERT_TRUE(succeeded(report.Export(path, u"Lot <7>"_s)));
    const QString page = QString::fromUtf8(TempHome::read(path));
    EXPECT_TRUE(page.contains(u"<title>Lot &lt;7&gt;</title>"_s));
    // Lines are added as plain text and escaped when the page is written. The 12 characters of the
    // label plus 4 blanks make 16; escaped before padding, a "<" would count as the four
    // characters of its entity and shift the column.
    EXPECT_TRUE(page.contains(u"Description:    &lt;b&gt;A&amp;B&lt;/b&gt;|\n"_s)) << qPrintable(page);
    EXPECT_TRUE(page.contains(u"Vantrel Tessaly Version:  9"_s));
    // A report that cannot be written says so and leaves nothing.
    EXPECT_FALSE(report.Export(TempHome::path(u"no/such/folder/r.html"_s), u"x"_s));
}

TEST(CsvViewer, EmptyFieldsShowAsBlanks)
{
    EXPECT_THAT(CCSVViewerDlg::fieldsOf(u"a,,c"_s, u','), ElementsAre("a", " ", "c"));
    // The line end is removed before splitting, so it does not stick to the last field.
    EXPECT_THAT(CCSVViewerDlg::fieldsOf(u",b\r\n"_s, u','), ElementsAre(" ", "b"));
    // An empty line has no fields at all, not a single blank one.
    EXPECT_TRUE(CCSVViewerDlg::fieldsOf({}, u',').isEmpty());
}

// Every test here begins with a new project called Kenji, the name that the survey report tests
// look for.
struct Reports : AppTest {
    void SetUp() override { bootWithProject(u"Kenji"_s); }
    // A failed assertion leaves only this helper, not the test that called it, which then goes on
    // without the point.
    static void store(const Pnt& p) { ASSERT_TRUE(CSvPnts::instance().StorePoint(p)); }
};

// A CR5 export never writes over a file: its file browser takes no existing name instead of offering to.
TEST_F(Reports, ACr5ExportIsGivenANewFileName)
{
    store({.north = 5000, .east = 1000, .elev = 50, .name = u"1"_s});
    const QString path = projectFolder() + u"old.cr5"_s;
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("kept") == 4);
    // Closing writes the four bytes out, so the exports below meet a finished file.
    old.close();
    for (const char* item : {"Export CR5", "Export Numbered CR5"}) {
        SCOPED_TRACE(item);
        menu({"Import/Export", "Points and Reports", item});
        ui.type(u"File name"_s, u"old"_s);
        ui.tap(u"Save"_s);
        ui.answer(u"exists already. Enter another name."_s);
        // The eighth character of the menu item, C or N, keeps the two new names apart: newC.cr5
        // and newN.cr5. With one name for both, the second export would be refused as the first
        // was.
        ui.type(u"File name"_s, u"new"_s + item[7]);
        ui.tap(u"Save"_s);
        ui.answer(u"new"_s + item[7] + u".cr5"_s);
        // 38 header bytes and the point's record of 45.
        EXPECT_EQ(QFile(projectFolder() + u"new"_s + item[7] + u".cr5"_s).size(), 38 + 45);
    }
    // Both exports were offered this name, and its contents are still the four bytes from the
    // start.
    EXPECT_EQ(TempHome::read(path), "kept");
}

// A SIMA file gives the northing first whatever order the screens show, so that a file written in one order
// reads back the same in another.
TEST_F(Reports, SimaGoesOutAndBackInShiftJisNorthingFirstInEveryCoordinateOrder)
{
    const CoordinateOrder orders[] = {CoordinateOrder::NorthEast, CoordinateOrder::EastNorth,
                                      CoordinateOrder::YEastXNorth};
    for (const CoordinateOrder order : orders) {
        SCOPED_TRACE(static_cast<int>(order));
        createProject(u"Sima"_s + QString::number(static_cast<int>(order)));
        GetUtility().project.coordinateOrder = order;
        // The comma in the description would end the field in a file separated by commas, so a
        // blank takes its place; with the blank that followed it, two blanks come out and also
        // come back. The coordinates are exact binary fractions, so they can be compared for
        // equality after the round trip.
        store({.north = 5000.125, .east = 1000.5, .elev = 12.25, .name = u"1"_s, .desc = u"境界杭, 北"_s});
        // This point has no elevation, which the file holds as -99999999 and the import turns back
        // into an undefined value.
        store({.north = 5010, .east = 1010, .name = u"2"_s, .desc = u"CP"_s});
        const QString path = projectFolder() + u"out.sim"_s;
        ASSERT_TRUE(succeeded(SimaFile::Export(path)));
        // The text is decoded by the iconv program and not by the application's own code page
        // functions, so an error made alike in both directions would still show.
        const QString text =
            QString::fromUtf8(runProgram(u"iconv"_s, {u"-f"_s, u"CP932"_s, u"-t"_s, u"UTF-8"_s, path}));
        EXPECT_TRUE(text.startsWith(u"G00,4,Sima"_s)) << qPrintable(text);
        EXPECT_TRUE(text.contains(u"\nA00,\nA01,1,境界杭  北,5000.125000,1000.500000,+12.250000,\n"_s))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(u",-99999999.000000,\nA99,\nG99\n"_s)) << qPrintable(text);

        // Each file is read under all three orders, nine imports in all. A new project for each
        // one makes sure that the points found came from the file.
        for (const CoordinateOrder readIn : orders) {
            SCOPED_TRACE(static_cast<int>(readIn));
            createProject(u"Back"_s + QString::number(static_cast<int>(order)) +
                          QString::number(static_cast<int>(readIn)));
            GetUtility().project.coordinateOrder = readIn;
            const Result<int> stored = SimaFile::Import(path, {});
            ASSERT_TRUE(stored);
            EXPECT_EQ(*stored, 2);
            const CgPoint* one = CSvPnts::instance().GetPoint(u"1"_s);
            ASSERT_TRUE(one);
            EXPECT_EQ(one->north, 5000.125);
            EXPECT_EQ(one->east, 1000.5);
            EXPECT_EQ(one->elev, 12.25);
            EXPECT_EQ(one->desc, u"境界杭  北"_s);
            EXPECT_FALSE(defined(CSvPnts::instance().GetPoint(u"2"_s)->elev));
        }
    }
}

TEST_F(Reports, ASimaLineWithoutCoordinatesIsAskedAboutAndADamagedFileImportsNothing)
{
    // The northing of point 7 is empty, so its line is no point. Point 8 has "." for its
    // elevation, which is accepted as no elevation.
    const QString path =
        TempHome::write(u"in.sim"_s, toCodePage932(u"G00,4,x,\nA01,7,a,,100,1,\nA01,8,b,5,6,.,\n"_s));
    std::vector<int> asked;
    const Result<int> stored = SimaFile::Import(path, [&](const SimaFile::Refused& refused) {
        EXPECT_EQ(refused.reason, SimaFile::Refused::Reason::NotAPoint);
        asked.push_back(refused.line);
        // True means carry on with the next line, which is how point 8 still gets stored.
        return true;
    });
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, 1);
    EXPECT_THAT(asked, ElementsAre(2));
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"7"_s));

    // In code page 932 the byte 81 opens a character of two bytes, and 20 cannot be the second.
    // The whole file is refused for it: point 9, on a good line before the damage, is not stored
    // either.
    const QString damaged = TempHome::write(u"bad.sim"_s, "A01,9,c,1,2,3,\n\x81\x20\xff\xfe,\n");
    const Result<int> refused = SimaFile::Import(damaged, {});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.message().contains(u"Line 2"_s)) << qPrintable(refused.message());
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"9"_s));
}

// The journal is fed line by line, and a point's block draws on records that come before it: the
// GNSS statistics, the EP record and then the GS record. Changing the order of these lines changes
// which values a point receives.
TEST_F(Reports, TheSurveyReportFollowsTheJournal)
{
    CExportGnssReport report;
    const char* journal[] = {
        "JB,NMKenji,DT12-28-2026,TM08:00:00",
        "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0",
        "AH,DC0,MA1.800,ME2,RA1.800",
        "BP,PNBASE1,LA49.25000000000,LN-117.50000000000,HT101.5000,SG0",
        "--Antenna: Desc=Rover,True=1.8,Meas=Vertical,ARP_V=0.0mm,ARP_H=0.0mm,NGS_ID=\"ABC  "
        "123\",NGS_L1=90.1mm,NGS_L2=100.2mm",
        "--GNSS Statistics RT: "
        "Obs=10,Solution=Fixed,PDOPMax=1.5,SVMin=7.9,StdDevH=0.01,StdDevV=0.02,RefID=55,RefLat=49,RefLon=-"
        "117,RefHgt=100,RefFormat=RTCM3,MountPoint=NEAR",
        "EP,TM08:15:42.5000,LA49.00000000000,LN-117.00000000000,HT100.0000,RH0.0100,RV0.0200,DH0.8,DV1.2,GM1,"
        "CL1",
        "GS,PN7,N 5427455.7810,E 500000.0000,EL12.5000,--<b>",
        "GS,PN8,N 5427456.0000,E 500001.0000,EL12.0000,--EP",
        "AP,PN7,N 5427455.7900,E 500000.0100,EL12.5100,--<b>",
        "--  Helmert: Tx=1,Ty=2,Tz=3,Rx=0,Ry=0,Rz=0,Scale=0,Calc=1",
        "--  Scale: Grid=0.9996,Elev=1.0,Combined=0.9996,Lat=49",
    };
    // Neighbouring string literals above are joined by the language, so the antenna and statistics
    // entries are each a single line here, though they are written over several.
    for (const char* line : journal)
        report.BuildGnssReport(QString::fromUtf8(line));
    const QStringList& lines = report.lines();
    const auto has = [&lines](const QString& line) { return lines.contains(line); };
    EXPECT_EQ(lines.front(), CExportReportBase::heading(u"--Project Information"_s));
    EXPECT_TRUE(has(u"Project Name:             Kenji"_s));
    EXPECT_TRUE(has(u"Distance Unit:            Meters"_s));
    EXPECT_TRUE(has(CExportReportBase::heading(u"--Datum Parameters"_s)));
    EXPECT_TRUE(has(u"Mount Point:              NEAR"_s));
    // The base's own position, from its record.
    EXPECT_TRUE(has(u"Reference ID:             BASE1"_s));
    // The record holds decimal degrees: 49.25 is 49°15', and -117.5 is 117°30' west.
    EXPECT_TRUE(has(u"Latitude:                 N49°15'00.00000\""_s));
    EXPECT_TRUE(has(u"Longitude:                W117°30'00.00000\""_s));
    EXPECT_TRUE(has(u"Ellipsoid Height:         101.5000m"_s));
    EXPECT_TRUE(has(u"Antenna Height:           1.800m"_s));
    // Two points were measured, but the heading stands once above both.
    EXPECT_EQ(lines.count(CExportReportBase::heading(u"--Measured Points"_s)), 1);
    // The run of blanks inside the quoted id is reduced to one.
    EXPECT_TRUE(has(u"Antenna NGS_ID: \"ABC 123\""_s));
    EXPECT_TRUE(has(u"Point ID:       7                   Description:    <b>"_s));
    // SVMin=7.9 is cut to 7, not rounded to 8. The epochs are the Obs figure.
    EXPECT_TRUE(has(u"No. Satellites: 7                   No. Epochs:     10"_s));
    EXPECT_TRUE(has(u"GPS Start Time: 08:15:42"_s));
    // The EP record has one horizontal figure, RH, which is shown beside the northing; the
    // easting's place stays blank.
    EXPECT_TRUE(has(u"Northing:       5427455.7810        RMS North:      0.0100"_s));
    EXPECT_TRUE(has(u"Easting:        500000.0000         RMS East:       "_s));
    // HDOP and VDOP come from the EP record, while PDOP is the PDOPMax of the statistics.
    EXPECT_TRUE(has(u"    HDOP:   0.8       VDOP:   1.2      PDOP:   1.50"_s));
    EXPECT_TRUE(has(CExportReportBase::heading(u"--Adjusted Points"_s)));
    EXPECT_TRUE(has(u"Method:                   Helmert"_s));
    EXPECT_TRUE(has(u"Combined Factor:          0.9996"_s));
    EXPECT_FALSE(lines.join(u"\n"_s).contains(u"Calc"_s));
}

// At the day's end the report shows what the project holds: a point deleted later is in no list, and of two
// localisations only the later one, which is in force.
TEST_F(Reports, TheSurveyReportLeavesOutDeletedPointsAndReplacedLocalisations)
{
    // The journal goes in as one list, because only later records tell whether a point or a
    // localisation still holds. The lines are returned by value, since the report ends with the
    // call.
    const auto build = [](const QStringList& journal) {
        CExportGnssReport report;
        report.BuildGnssReport(journal);
        return report.lines();
    };
    const QString zeros = u"--  Similarity: Calculate=Yes,CalcScale=Yes,CalcSlope=No,OriginX=0.000m,"
                          "OriginY=0.000m,TransX=0.000m,TransY=0.000m,Rotation=0.000000°,Scale=1.0,"
                          "TransZ=0.000m,SlopeX=0.000000,SlopeY=0.000000"_s;
    const QString fitted = u"--  Similarity: Calculate=Yes,CalcScale=Yes,CalcSlope=No,OriginX=1000.000m,"
                           "OriginY=5000.000m,TransX=12.345m,TransY=-6.789m,Rotation=11.113920°,"
                           "Scale=1.0000123,TransZ=0.500m,SlopeX=0.000000,SlopeY=0.000000"_s;
    const QStringList journal{
        u"MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0"_s,
        u"--Local Transformation"_s,
        zeros,
        u"--  Scale: Grid=1.0,Elev=1.0,Combined=1.0"_s,
        u"GS,PN7,N 5427455.7810,E 500000.0000,EL12.5000,--CP"_s,
        u"AP,PN2,N 5427450.2610,E 500008.1910,EL580.0000,--"_s,
        u"--Local Transformation"_s,
        fitted,
        u"--  Scale: Grid=0.9996,Elev=1.0,Combined=0.9996"_s,
        u"AP,PN3,N 10.0000,E 20.0000,EL30.0000,--"_s,
        u"DP,PN2"_s,
        u"DP,PN7"_s,
    };
    // The journal has two localisation blocks, each with its own scale line, and three points, of
    // which only 3 is never deleted. The scale line has to go with its block: 1.0 belongs to the
    // zeros and 0.9996 to the fitted one.
    const QStringList lines = build(journal);
    const QString text = lines.join(u'\n');
    EXPECT_EQ(lines.count(CExportReportBase::heading(u"--Local Transformation"_s)), 1) << text.toStdString();
    EXPECT_TRUE(lines.contains(u"Rotation:                 11.113920°"_s)) << text.toStdString();
    EXPECT_FALSE(lines.contains(u"Combined Factor:          1.0"_s)) << "the replaced block's factors";
    EXPECT_TRUE(lines.contains(u"Combined Factor:          0.9996"_s));
    EXPECT_TRUE(lines.contains(u"Point ID:                 3"_s));
    EXPECT_FALSE(text.contains(u"5427450.2610"_s)) << "point 2 was deleted";
    EXPECT_FALSE(text.contains(u"5427455.7810"_s)) << "point 7 was deleted";

    // Stored again after its deletion, a point is listed as it was stored last.
    QStringList again = journal;
    // The new record follows the deletion, so point 2 is listed again, with these values and not
    // those it had before.
    again << u"AP,PN2,N 1.0000,E 2.0000,EL3.0000,--"_s;
    const QString listed = build(again).join(u'\n');
    EXPECT_FALSE(listed.contains(u"5427450.2610"_s));
    EXPECT_TRUE(listed.contains(u"Northing:                 1.0000"_s));

    // A localisation taken off leaves none in force.
    QStringList removed = journal;
    // This starts from the first journal again. The note after the heading cancels the fitted
    // block as well, and the report then has no localisation section.
    removed << u"--Local Transformation"_s << u"--  Transformation not applied"_s;
    EXPECT_FALSE(build(removed).contains(CExportReportBase::heading(u"--Local Transformation"_s)));
}

// OK on the localisation settings before any pair journals a similarity of zeros; the one fitted later is
// the one in force, and the only one that the report shows.
TEST_F(Reports, TheSurveyReportShowsTheLocalisationInForce)
{
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    menu({"Survey Tools", "Localisation", "Localisation Settings"});
    ui.expectTitle(u"Transformation Parameters"_s);
    ui.choose(u"Method"_s, u"Similarity"_s);
    ui.tap(u"OK"_s);
    ui.run([] { MenuAppBase::instance().ClearPageStack(); });
    ui.closeAll();
    Localisation fitted{.method = Localisation::Method::Similarity};
    // The parameters are given by hand and no control pairs are supplied, so there is nothing to
    // calculate them from.
    fitted.similarity.calculate = false;
    fitted.similarity.rotation = 11.11392;
    fitted.similarity.translation = {12.5, -6.25, 0};
    ASSERT_TRUE(succeeded(CTransform::instance().change(fitted)));
    // Both blocks have to be in the journal, one from OK in the dialog and one from the change.
    // Without this check, finding one heading in the page would not show that the report had left
    // anything out.
    ASSERT_EQ(projectFile(u".raw"_s).count("--  Similarity: "), 2) << projectFile(u".raw"_s).toStdString();

    menu({"Import/Export", "Points and Reports", "Survey Report"});
    ui.type(u"File name"_s, u"survey"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"survey"_s);
    const QString page = QString::fromUtf8(TempHome::read(projectFolder() + u"survey.html"_s));
    EXPECT_EQ(page.count(u"--Local Transformation"_s), 1) << page.toStdString();
    // The single block could still be the wrong one; the rotation, given as 11.11392 and printed
    // with six decimals, shows that it is the fitted one.
    EXPECT_TRUE(page.contains(u"Rotation:                 11.113920°"_s)) << page.toStdString();
}

TEST_F(Reports, TheSurveyReportPageShowsInABrowser)
{
    store({.north = 5000, .east = 1000, .elev = 50, .name = u"1"_s, .desc = u"<b>"_s});
    const QString path = projectFolder() + u"report.html"_s;
    ASSERT_TRUE(succeeded(CExportGnssReport().Export(path, u"Survey Report"_s)));
    const QByteArray page = TempHome::read(path);
    // Checked before the search for the browser, so the page's text is tested even where the rest
    // is skipped.
    EXPECT_TRUE(page.contains("Project Name:             Kenji"));
    const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    const QString png = TempHome::path(u"report.png"_s);
    runProgram(chromium, {u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s, u"--screenshot="_s + png,
                          u"--window-size=900,700"_s, u"file://"_s + path});
    // The size shows only that the browser drew a picture, not what is in it.
    EXPECT_GT(QFile(png).size(), 1000);
    // TESSALY_SCREENS names a folder in which to keep the picture. QFile::copy does not replace an
    // existing file, so a picture already there stays.
    if (const QByteArray keep = qgetenv("TESSALY_SCREENS"); !keep.isEmpty())
        QFile::copy(png, QString::fromUtf8(keep) + u"/ReportPage.png"_s);
}

} // namespace

namespace {

TEST_F(Reports, TheAveragingReportListsEachObservationsDifferenceFromTheMean)
{
    PointAveragingBase& averaging = PointAveragingBase::instance();
    const auto observation = [](double n, double e, double z, const char* time) {
        return AveragedObservation{.position = {.north = n, .east = e, .elev = z, .name = u"10"_s},
                                   .method = ObservationMethod::TotalStation,
                                   .timeStamp = QString::fromLatin1(time)};
    };
    // The averaged point as the project holds it, with its code.
    store({.north = 100.005, .east = 199.995, .elev = 10.010, .name = u"10"_s, .desc = u"CP"_s});
    averaging.RestoreObservation(u"10"_s, observation(100.000, 200.000, 10.000, "2026-12-28T08:00:00"));
    averaging.RestoreObservation(u"10"_s, observation(100.010, 199.990, 10.020, "2026-12-28T08:05:00"));
    // The using declaration makes BuildReport public here, so that the lines can be built and read
    // without writing a page.
    struct Report : CPntAverageReport {
        using CPntAverageReport::BuildReport;
    } report;
    report.BuildReport();
    const QString text = report.lines().join(u"\n"_s);
    // The mean is N 100.005, E 199.995, Z 10.010; each axis spreads by 0.005 (0.010 in elevation) about it.
    EXPECT_TRUE(text.contains(u"-- No. 0 (2026-12-28 08:00:00)  dN  0.005  dE -0.005  dZ  0.010"_s))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(u"-- No. 1 (2026-12-28 08:05:00)  dN -0.005  dE  0.005  dZ -0.010"_s))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(u"100.005"_s));
    // The observations carry no description, so the code can only come from the stored point.
    EXPECT_TRUE(text.contains(u"Description: CP"_s)) << qPrintable(text);
    // The sum of the squares is divided by the number of observations: the root of (0.005² +
    // 0.005²) / 2 is 0.005. Divided by one less, it would be 0.007.
    EXPECT_TRUE(text.contains(u"SD N         0.005"_s)) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"Unused Observations"_s));
    EXPECT_FALSE(text.contains(u"EXTHYPHEN"_s));
}

// In an East-North project each point's block goes easting first: the mean, its spread, every observation's
// difference and the receiver's precisions. Point 104 measured twice with the same precisions, so the
// weighted mean is the plain one: E (5115.419 + 5115.429) / 2 = 5115.424, N (10013.368 + 10013.388) / 2 =
// 10013.378, Z (103.194 + 103.186) / 2 = 103.190; spreads E 0.005, N 0.010, Z 0.004.
TEST_F(Reports, TheAveragingReportOfAnEastNorthProjectGivesEastingsFirst)
{
    GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
    PointAveragingBase& averaging = PointAveragingBase::instance();
    const auto observation = [](double n, double e, double z, const char* time) {
        return AveragedObservation{
            .position = {.north = n, .east = e, .elev = z, .name = u"104"_s},
            .method = ObservationMethod::Gnss,
            .timeStamp = QString::fromLatin1(time),
            .quality = {.pdop = 1.5, .sigmaNorth = 0.010, .sigmaEast = 0.004, .sigmaHeight = 0.020}};
    };
    averaging.RestoreObservation(u"104"_s, observation(10013.368, 5115.419, 103.194, "2026-12-28T09:00:00"));
    averaging.RestoreObservation(u"104"_s, observation(10013.388, 5115.429, 103.186, "2026-12-28T09:05:00"));
    averaging.RestoreWeighting(u"104"_s, true);
    struct Report : CPntAverageReport {
        using CPntAverageReport::BuildReport;
    } report;
    report.BuildReport();
    const QStringList lines = report.lines();
    const QString text = lines.join(u"\n"_s);
    // Gives the index of the first line that starts with the label, or -1. The -1 is spelled as a
    // qsizetype because both returns of the lambda must have the same type.
    const auto lineWith = [&](const QString& label) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(label))
                return i;
        return qsizetype{-1};
    };
    const qsizetype east = lineWith(u"Mean E"_s), north = lineWith(u"Mean N"_s),
                    elevation = lineWith(u"Mean Z"_s);
    // A missing line has the index -1, so this check and the two comparisons after it hold only if
    // all three lines exist and stand in the order east, north, elevation.
    ASSERT_GE(east, 0) << qPrintable(text);
    EXPECT_LT(east, north) << qPrintable(text);
    EXPECT_LT(north, elevation) << qPrintable(text);
    // Runs of blanks are reduced to one first, so this check does not depend on the column widths.
    EXPECT_TRUE(lines[east].simplified().startsWith(u"Mean E 5115.424 SD E 0.005"_s)) << qPrintable(text);
    EXPECT_TRUE(lines[north].simplified().startsWith(u"Mean N 10013.378 SD N 0.010"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"-- No. 0 (2026-12-28 09:00:00)  dE  0.005  dN  0.010  dZ -0.004"_s))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(u"-- No. 1 (2026-12-28 09:05:00)  dE -0.005  dN -0.010  dZ  0.004"_s))
        << qPrintable(text);
    // The order reaches the receiver's figures too: 0.004 is the easting's and 0.010 the
    // northing's.
    EXPECT_TRUE(text.contains(u"-- No. 0 Precision: 0.004, 0.010, 0.020 PDOP: 1.50"_s)) << qPrintable(text);
}

// The job is dated by the first job header of its journal, from the day the project is made.
TEST_F(Reports, TheAveragingReportDatesTheJobFromItsFirstDay)
{
    FakeClock clock;
    // The clock is set before the project is made, because making it writes the job header that
    // carries this time.
    clock.setNow(QDateTime(QDate(2026, 12, 28), QTime(7, 30, 15)));
    createProject(u"Dated"_s);
    const auto dateAndTime = [] {
        struct Report : CPntAverageReport {
            using CPntAverageReport::BuildReport;
        } report;
        report.BuildReport();
        // The labels are padded to the longest, "Coordinate system:", and 2 more; a blank sets the value off.
        return report.lines().filter(u"Job "_s);
    };
    // "Coordinate system:" has 18 characters, so values start after 18 + 2 + 1 = 21. "Job date:"
    // and "Job time:" have 9 each, which leaves 12 blanks.
    const QStringList expected{u"Job date:"_s + QString(12, u' ') + u"12-28-2026"_s,
                               u"Job time:"_s + QString(12, u' ') + u"07:30:15"_s};
    EXPECT_EQ(dateAndTime(), expected);

    // Opened again the next day, it keeps the day it was made.
    clock.advance(std::chrono::hours(26));
    // Another project has to be current first, so that opening Dated really is a reopening.
    createProject(u"Other"_s);
    openProject(u"Dated"_s);
    EXPECT_EQ(dateAndTime(), expected);
}

// A receiver gives its standard deviations in metres; a report of a project in feet gives them in feet.
TEST_F(Reports, TheAveragingReportGivesGnssPrecisionsInTheProjectsUnit)
{
    // The unit is set before the report is built, which converts by it; the observations keep
    // their sigmas in metres.
    GetUtility().project.length = UnitLength::Foot;
    PointAveragingBase& averaging = PointAveragingBase::instance();
    const auto observation = [](double n, double sigma, double pdop) {
        return AveragedObservation{
            .position = {.north = n, .east = 200, .elev = 10, .name = u"20"_s},
            .method = ObservationMethod::Gnss,
            .timeStamp = u"2026-12-28T09:00:00"_s,
            .quality = {.pdop = pdop, .sigmaNorth = sigma, .sigmaEast = sigma, .sigmaHeight = 2 * sigma}};
    };
    averaging.RestoreObservation(u"20"_s, observation(100.00, 0.010, 1.5));
    averaging.RestoreObservation(u"20"_s, observation(100.02, 0.020, 1.2));
    averaging.RestoreWeighting(u"20"_s, true);
    struct Report : CPntAverageReport {
        using CPntAverageReport::BuildReport;
    } report;
    report.BuildReport();
    const QString text = report.lines().join(u"\n"_s);
    // 0.010 m = 0.0328 ft, 0.020 m = 0.0656 ft, 0.040 m = 0.1312 ft.
    EXPECT_TRUE(text.contains(u"-- No. 0 Precision: 0.033, 0.033, 0.066 PDOP: 1.50"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"-- No. 1 Precision: 0.066, 0.066, 0.131 PDOP: 1.20"_s)) << qPrintable(text);
}

} // namespace
