/*
 * Exercises LandXML reading, writing and label drawing by putting small files written out in the
 * tests through LXDocTY and checking a second load, the raw text or painted pixels. Survey exports
 * draw their points from the CSvPnts store, while design saves give back what the document read
 * from a file. Some counts and the element order are taken by xmllint, so a mistake shared by the
 * reader and the writer still shows. The later tests paint labels into transparent images and
 * measure what is no longer transparent. Project, map view, settings and units are reached through
 * shared instances, so a test sets the ones it depends on before it saves or draws.
 */
#include "features/linework/CFigures.h"
#include "instrument/ts/COrientate.h"
#include "model/landxml/LXDocTY.h"
#include "model/landxml/LandXML.h"
#include "model/landxml/ParcelTY.h"
#include "model/points/CSvPnts.h"
#include "model/points/PointLabels.h"
#include "model/project/ProjectModel.h"
#include "platform/base/Files.h"
#include "platform/landxml/XmlWriter.h"
#include "services/CTYBaseDoc.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/LandXmlPoints.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/theme/CHiDpi.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>

#include <map>
#include <numbers>

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;

namespace {

class LandXmlDocument : public AppTest {
protected:
    // The tests store points through CSvPnts::instance() and change the project's units, so a
    // project has to be open before a test body runs.
    void SetUp() override { bootWithProject(); }

    /// The first point of the document's point groups.
    static const CgPoint* firstPoint(const LXDocTY& document)
    {
        // Groups without points are passed over, so null means that no group holds a point. The
        // result points at the group's own element and not at a copy, so the document has to stay
        // alive while it is used.
        for (const CgPointsTY& group : document.pointGroups | std::views::values)
            if (!group.points().empty())
                return group.points().front();
        return nullptr;
    }
};

QByteArray landXml(const QByteArray& body, const QByteArray& prolog = {})
{
    return "<?xml version=\"1.0\"?>\n" + prolog + "<LandXML>\n" + body + "\n</LandXML>\n";
}

/// A group of one straight road, R1, 10 long.
constexpr char kOneRoad[] =
    "<Alignments name=\"Roads\"><Alignment name=\"R1\" length=\"10\" staStart=\"0\">"
    "<CoordGeom><Line><Start>0 0</Start><End>0 10</End></Line></CoordGeom></Alignment>"
    "</Alignments>";

/// Reads the LandXML file at `path` and saves it back as a design file, as saving roads into it does.
[[nodiscard]] bool resaveAsDesign(const QString& path)
{
    LXDocTY document;
    // The save runs only after a successful load. A file that could not be read is therefore not
    // overwritten with an empty document, and the caller sees false.
    return LandXML::Load(path, document) && document.Save(path, LandXmlContent::design());
}

/// What another reader, xmllint, gives for the XPath `expression` over the file at `path`.
QByteArray xpath(const QString& path, const QString& expression)
{
    // Expressions match on local-name() because a plain name in XPath 1.0 finds only elements in
    // no namespace. The output is returned as printed, with the line break after it, so callers
    // either trim it or compare with text such as "1\n".
    return runProgram(u"xmllint"_s, {u"--xpath"_s, expression, path});
}

} // namespace

TEST_F(LandXmlDocument, ExportEscapesTextAndReadsBackTheSameCoordinates)
{
    // A failed ASSERT leaves only the function it stands in, here the lambda. The test body would
    // go on, and the missing point would then show up in the checks after the load.
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000.12345, 2000.5, 100.25, u"1"_s, u"A&B"_s}));
    });
    const QString path = TempHome::path(u"export.xml"_s);
    LXDocTY exported;
    // Nothing was added to this document: the point in the file comes from the CSvPnts store,
    // which is where survey content takes its points from.
    ASSERT_TRUE(exported.Save(path, LandXmlContent::survey()));

    LXDocTY read;
    const Status loaded = LandXML::Load(path, read);
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    const CgPoint* point = firstPoint(read);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name, "1");
    // The ampersand has to be escaped in the file, since a bare one makes the XML malformed and
    // the load would fail.
    EXPECT_EQ(point->code, "A&B");
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place of a double. The file
    // must therefore carry the coordinate with its full digits: rounded to 1000.123 on the way
    // out, it would fail here.
    EXPECT_DOUBLE_EQ(point->north, 1000.12345);
    EXPECT_DOUBLE_EQ(point->east, 2000.5);
    EXPECT_DOUBLE_EQ(point->elev, 100.25);
}

// The scans go out in a HeXML section that lists no points: the points written before it read back.
TEST_F(LandXmlDocument, AnExportWithScansReadsBackItsPoints)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000, 2000, 100, u"1"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 2005, 101, u"2"_s}));
    });
    const QString path = TempHome::path(u"scans.xml"_s);
    LXDocTY exported;
    CHexScan scan{.name = u"Scan1"_s};
    scan.SetScanArea(0);
    scan.AddDefPoint(0, 1.5);
    scan.AddDefPoint(1, 1.6);
    // The setup stands on the stored point 1 and repeats its name and position. If the reader took
    // setups for points, a further name would turn up in the list at the end.
    exported.hexSurvey.setups.push_back(
        {.id = 1, .stationName = u"1"_s, .position = {1000, 2000, 100}, .scans = {scan}});
    ASSERT_TRUE(exported.Save(path, LandXmlContent::survey()));
    // Shows first that the scan really went into the file. Without this, the comparison of names
    // below would also pass for an export that had dropped the scans.
    ASSERT_EQ(xpath(path, u"count(//*[local-name()='OxbarrowLandXML']//*[local-name()='Scan'])"_s).trimmed(),
              "1");

    LXDocTY read;
    ASSERT_TRUE(LandXML::Load(path, read));
    EXPECT_EQ(pointNamesOf(read), (QStringList{u"1"_s, u"2"_s}));
}

// The figures go out as the source data of a surface named after the points, which there is only with
// figures.
TEST_F(LandXmlDocument, TheFiguresSurfaceIsWrittenOnlyWithFigures)
{
    const Pnt a{.north = 0, .east = 0, .name = u"1"_s};
    const Pnt b{.north = 10, .east = 0, .name = u"2"_s};
    ui.run([&] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(a));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(b));
    });
    const QString path = TempHome::path(u"figures.xml"_s);
    // Each call saves a new document over the same file, so the count reflects the figures at that
    // moment and nothing left from the call before. The check inside is an EXPECT because ASSERT
    // macros need a function that returns void, and this one returns the count.
    const auto surfaces = [&] {
        LXDocTY exported;
        EXPECT_TRUE(exported.Save(path, LandXmlContent::survey()));
        return xpath(path, u"count(//*[local-name()='Surface'])"_s).trimmed();
    };
    EXPECT_EQ(surfaces(), "0");
    CFigures& figures = CFigures::instance();
    // The inner call is an argument of the outer one, so point a is added first and its result is
    // handed on when b is added. Both points end up in one line, which is why a single Chain is
    // expected below.
    figures.AddPoint(b, FigureLineMode::Straight, u"EP"_s,
                     figures.AddPoint(a, FigureLineMode::Straight, u"EP"_s, 0));
    EXPECT_EQ(surfaces(), "1");
    EXPECT_EQ(xpath(path, u"count(//*[local-name()='Chain'])"_s).trimmed(), "1");
}

// A parcel whose boundary comes in two CoordGeom parts keeps both, and writes them back as one.
TEST_F(LandXmlDocument, AParcelKeepsEveryPartOfItsBoundary)
{
    const QString path = TempHome::path(u"parcel.xml"_s);
    ASSERT_TRUE(replaceFile(
        path, landXml("<Parcels name=\"Lots\"><Parcel name=\"L1\">"
                      "<CoordGeom><Line><Start>0 0</Start><End>0 10</End></Line></CoordGeom>"
                      "<CoordGeom><Line><Start>0 10</Start><End>10 10</End></Line>"
                      "<Line><Start>10 10</Start><End>0 0</End></Line></CoordGeom></Parcel></Parcels>")));
    // The first pass reads the file as given and saves over it; the second reads what the first
    // wrote. The three elements are one from the first CoordGeom and two from the second, so
    // keeping just one part would give 1 or 2, and losing a part while writing would fail in the
    // second pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as given" : "as written back");
        LXDocTY read;
        ASSERT_TRUE(LandXML::Load(path, read));
        const ParcelTY& parcel = read.parcelGroups.at(u"Lots"_s).parcels.at(u"L1"_s);
        ASSERT_TRUE(parcel.geometry);
        EXPECT_EQ(parcel.geometry->GetElementCount(), 3U);
        // 10 + 10 + the diagonal back, 10 times the root of 2.
        EXPECT_NEAR(parcel.geometry->getLength(), 20 + 10 * std::numbers::sqrt2, 1e-9);
        ASSERT_TRUE(read.Save(path, LandXmlContent::design()));
    }
}

// A point given the surface use none reads back with it, and one stored without a use reads back without.
TEST_F(LandXmlDocument, ExportKeepsTheSurfaceUseNoneApartFromNoUse)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1, 2, 3, u"1"_s}, {.dtm = DtmAttribute::Null}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{4, 5, 6, u"2"_s}));
    });
    const QString path = TempHome::path(u"export.xml"_s);
    LXDocTY exported;
    ASSERT_TRUE(exported.Save(path, LandXmlContent::survey()));

    LXDocTY read;
    ASSERT_TRUE(LandXML::Load(path, read));
    // Keyed by name, so the order of groups and points in the file does not matter. Comparing the
    // whole map also catches a point too many, which looking up the two names would miss.
    std::map<QString, DtmAttribute> uses;
    for (const CgPointsTY& group : read.pointGroups | std::views::values)
        for (const CgPoint* point : group.points())
            uses[point->name] = point->dtmAttribute;
    EXPECT_EQ(uses,
              (std::map<QString, DtmAttribute>{{u"1"_s, DtmAttribute::Null}, {u"2"_s, DtmAttribute::None}}));
}

TEST_F(LandXmlDocument, UnitsAreWrittenOnceAndOnlyForMetresAndFeet)
{
    const QString path = TempHome::path(u"units.xml"_s);
    // A null `written` stands for a unit that gets no Units element at all: millimetres and inches
    // are not written under the name of some other unit.
    const struct {
        UnitLength unit;
        const char* written; ///< the units element, or nothing
    } cases[] = {
        {UnitLength::Metre, "<Metric "},
        {UnitLength::FootInch, "linearUnit=\"foot\""},
        {UnitLength::UsFootInch, "linearUnit=\"USSurveyFoot\""},
        {UnitLength::Millimetre, nullptr},
        {UnitLength::Inch, nullptr},
    };
    // The project's unit is shared state and is set before each save. The document is new each
    // time, so it holds no units from a file that could take the place of the project's.
    for (const auto& c : cases) {
        GetUtility().project.length = c.unit;
        LXDocTY document;
        ASSERT_TRUE(document.Save(path, LandXmlContent::survey()));
        const QByteArray xml = TempHome::read(path);
        EXPECT_EQ(xml.count("<Units>"), c.written ? 1 : 0) << int(c.unit);
        // The guard is needed because HasSubstr makes a string of its argument, which must not be
        // null.
        if (c.written) {
            EXPECT_THAT(xml.toStdString(), HasSubstr(c.written)) << int(c.unit);
        }
        EXPECT_THAT(xml.toStdString(), Not(HasSubstr("<Survey"))) << "no scan, no survey";
        EXPECT_THAT(xml.toStdString(), Not(HasSubstr("OxbarrowLandXML")));
    }

    // Units read from the file are the ones written back, once, whatever the project uses.
    GetUtility().project.length = UnitLength::Metre;
    // The project was just set to metres so that the two sources differ: a writer that used the
    // project's unit would put out a Metric element, which the last check rules out, and one that
    // wrote both would give two Units elements.
    ASSERT_TRUE(
        replaceFile(path, landXml("<Units><Imperial linearUnit=\"USSurveyFoot\" areaUnit=\"squareFoot\" "
                                  "volumeUnit=\"cubicYard\" angularUnit=\"decimal degrees\"/></Units>")));
    LXDocTY read;
    ASSERT_TRUE(LandXML::Load(path, read));
    ASSERT_TRUE(read.Save(path, LandXmlContent::survey()));
    const QByteArray xml = TempHome::read(path);
    EXPECT_EQ(xml.count("<Units>"), 1);
    EXPECT_THAT(xml.toStdString(), HasSubstr("USSurveyFoot"));
    EXPECT_THAT(xml.toStdString(), Not(HasSubstr("<Metric")));
}

TEST_F(LandXmlDocument, TheUserFileIsAnnouncedOnlyWhenASaveFirstMakesIt)
{
    LXDocTY document;
    QSignalSpy created(&document, &LXDocTY::userFileCreated);
    // Called without a path, the save picks the file itself, and the signal carries the path of
    // the file it made. The second save finds that file in place and so adds no second signal.
    ASSERT_TRUE(document.Save({}, LandXmlContent::survey()));
    ASSERT_TRUE(document.Save({}, LandXmlContent::survey()));
    // An ASSERT, because front() below must not be called on an empty list of signals.
    ASSERT_EQ(created.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(created.front().front().toString()));
}

// Before the user file exists, an export to a new file of another name is only that: it is not taken for the
// user file, so it is not announced (and listed as a map layer) and does not become the document's file.
TEST_F(LandXmlDocument, AnExportBeforeTheUserFileExistsIsNoUserFile)
{
    // This is the project's own document, not a local one, since the test is about what an export
    // does to the file name that the open project goes on using.
    LXDocTY& document = ProjectModel::instance().document;
    const QString before = document.GetLXDocFileName();
    // The precondition of the whole test: with the user file already there, a missing signal would
    // say nothing about how the export was taken.
    ASSERT_FALSE(QFileInfo::exists(CTYBaseDoc::instance().GetUserXmlPath()));
    QSignalSpy created(&document, &LXDocTY::userFileCreated);
    const QString path = TempHome::path(u"exported.xml"_s);
    ASSERT_TRUE(document.Save(path, LandXmlContent::survey()));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(created.size(), 0);
    EXPECT_EQ(document.GetLXDocFileName(), before);
    EXPECT_FALSE(QFileInfo::exists(CTYBaseDoc::instance().GetUserXmlPath()));
}

TEST_F(LandXmlDocument, ASaveThatCannotBeWrittenFailsAndKeepsTheEarlierFile)
{
    const QString path = TempHome::path(u"target.xml"_s);
    ASSERT_TRUE(replaceFile(path, "before"));
    LXDocTY document;
    Status saved;
    {
        // The inner block ends the life of `full` before the file is read back and compared.
        // `saved` is declared outside it so that the result outlasts the block.
        const FullDisk full(10);
        saved = document.Save(path, LandXmlContent::survey());
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.message().isEmpty());
    // The earlier content must survive in full, so a save may not empty or replace the target
    // before the new content has been written successfully.
    EXPECT_EQ(TempHome::read(path), "before");
}

TEST_F(LandXmlDocument, RewritingAnImportedFileKeepsItsOriginalOnce)
{
    const QByteArray original = landXml(
        "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">0 0 0</P></Pnts>"
        "</Definition></Surface></Surfaces>");
    const QString path = TempHome::path(u"design.xml"_s);
    ASSERT_TRUE(replaceFile(path, original));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    ASSERT_TRUE(document.Save(path, LandXmlContent::design()));
    // The second save is the point of the test. If it made the copy again, the .original file
    // would hold the output of the first save in place of the imported bytes.
    ASSERT_TRUE(document.Save(path, LandXmlContent::design()));
    EXPECT_EQ(TempHome::read(path + u".original"_s), original);
    // Makes sure that the file really was rewritten; had the saves left it untouched, the check of
    // the copy would prove little.
    EXPECT_NE(TempHome::read(path), original);
}

TEST_F(LandXmlDocument, SavingRoadsIntoAFileKeepsItsSurfaces)
{
    // Two groups, one surface with break lines and two face sets (one face filling the hull), one without
    // a definition: everything that the reader keeps comes back after the roads are saved into the file.
    const QString path = TempHome::path(u"design.xml"_s);
    ASSERT_TRUE(replaceFile(
        path,
        landXml("<Surfaces name=\"Ground\" desc=\"levels\"><Surface name=\"EG\" desc=\"existing\" OID=\"7\">"
                "<SourceData><Chain name=\"kerb\">A B</Chain></SourceData>"
                "<Definition surfType=\"TIN\" elevMax=\"12.5\"><Pnts>"
                "<P id=\"1\">100 200 10</P><P id=\"2\">100 210 11</P><P id=\"3\">110 210 12.5</P>"
                "<P id=\"4\">110 200 10.25</P></Pnts>"
                "<Faces name=\"A\"><F>1 2 3</F></Faces><Faces name=\"B\"><F i=\"1\">1 3 4</F></Faces>"
                "</Definition></Surface>"
                "<Surface name=\"Empty\"/></Surfaces>" +
                QByteArray(kOneRoad))));
    ASSERT_TRUE(resaveAsDesign(path));

    // Gives the count as xmllint prints it, line break included, hence the "1\n" and "2\n" below.
    // These counts do not pass through the program's own reader, so they would show elements
    // written twice even if that reader merged them.
    const auto count = [&](const char* what) {
        return xpath(path, u"count(%1)"_s.arg(QString::fromLatin1(what)));
    };
    EXPECT_EQ(count("//*[local-name()='Surfaces']"), "1\n");
    EXPECT_EQ(count("//*[local-name()='Surface']"), "2\n");
    EXPECT_EQ(count("//*[local-name()='P']"), "4\n");
    EXPECT_EQ(count("//*[local-name()='F']"), "2\n");
    EXPECT_EQ(count("//*[local-name()='Chain']"), "1\n");
    EXPECT_EQ(count("//*[local-name()='Alignment']"), "1\n");

    LXDocTY read;
    ASSERT_TRUE(LandXML::Load(path, read));
    ASSERT_EQ(read.surfaceGroups.size(), 1u);
    const SurfacesTY& group = read.surfaceGroups.begin()->second;
    EXPECT_EQ(group.name, u"Ground"_s);
    EXPECT_EQ(group.desc, u"levels"_s);
    ASSERT_EQ(group.surfaces.size(), 2u);
    // A surface without a definition must come back without one, and not with an empty definition.
    EXPECT_FALSE(group.surfaces.at(u"Empty"_s).definition);
    const SurfaceTY& surface = group.surfaces.at(u"EG"_s);
    EXPECT_EQ(surface.desc, u"existing"_s);
    EXPECT_EQ(surface.oID, u"7"_s);
    ASSERT_TRUE(surface.definition);
    EXPECT_DOUBLE_EQ(surface.definition->elevMax, 12.5);
    // LandXML gives a vertex northing first.
    const std::vector<std::pair<qint64, Coord3>> vertices{
        {1, {100, 200, 10}}, {2, {100, 210, 11}}, {3, {110, 210, 12.5}}, {4, {110, 200, 10.25}}};
    const std::vector<LXP>& points = surface.definition->points();
    ASSERT_EQ(points.size(), vertices.size());
    // Compares by position, so the points must keep the order of the file as well as their ids and
    // coordinates.
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].id, vertices[i].first);
        EXPECT_DOUBLE_EQ(points[i].position.north, vertices[i].second.north);
        EXPECT_DOUBLE_EQ(points[i].position.east, vertices[i].second.east);
        EXPECT_DOUBLE_EQ(points[i].position.elev, vertices[i].second.elev);
    }
    const std::vector<Faces>& sets = surface.definition->faceSets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, u"A"_s);
    EXPECT_EQ(sets[1].name, u"B"_s);
    ASSERT_EQ(sets[0].faces.size(), 1u);
    ASSERT_EQ(sets[1].faces.size(), 1u);
    EXPECT_EQ(sets[0].faces[0].count, 3);
    // Just the first three ids are compared, as many as `count` says the face has.
    EXPECT_EQ(std::vector(sets[0].faces[0].ids.begin(), sets[0].faces[0].ids.begin() + 3),
              (std::vector<qint64>{1, 2, 3}));
    EXPECT_FALSE(sets[0].faces[0].invisible);
    EXPECT_EQ(std::vector(sets[1].faces[0].ids.begin(), sets[1].faces[0].ids.begin() + 3),
              (std::vector<qint64>{1, 3, 4}));
    // The flag comes from the attribute i="1", which only the face in set B carries; the face in
    // set A has no such attribute and must read as visible.
    EXPECT_TRUE(sets[1].faces[0].invisible);
    // The document keeps source data apart from the surfaces, in a map with the surface's name as
    // key, so the chain is looked up by "EG" and not through the SurfaceTY.
    ASSERT_TRUE(read.sourceData.contains(u"EG"_s));
    const auto& chains = read.sourceData.at(u"EG"_s).chains;
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains.begin()->second.pointNames, (QStringList{u"A"_s, u"B"_s}));
}

TEST_F(LandXmlDocument, AMalformedFileNamesItsLineAndLeavesTheDocumentAsItWas)
{
    const QString path = TempHome::path(u"broken.xml"_s);
    ASSERT_TRUE(replaceFile(path, landXml("<CgPoints>\n<CgPoint name=\"1\">1 2 3</CgPoint>\n<CgPoint>")));
    LXDocTY document;
    const Status loaded = LandXML::Load(path, document);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(loaded.message().toStdString(), HasSubstr("line 6"));
    // Point 1 is complete and comes before the error, yet it must not be in the document: a load
    // that fails hands over nothing of what it had read so far.
    EXPECT_EQ(firstPoint(document), nullptr);
}

TEST_F(LandXmlDocument, ExternalEntitiesAreNeverLoaded)
{
    const QString secret = TempHome::path(u"secret.txt"_s);
    ASSERT_TRUE(replaceFile(secret, "SECRET"));
    const QString path = TempHome::path(u"entity.xml"_s);
    ASSERT_TRUE(replaceFile(
        path, landXml("<CgPoints><CgPoint name=\"1\" code=\"x\">1 2 3&e;</CgPoint></CgPoints>",
                      "<!DOCTYPE LandXML [<!ENTITY e SYSTEM \"file://" + secret.toUtf8() + "\">]>\n")));
    LXDocTY document;
    // The result is left open on purpose. Refusing the file and reading it without the entity are
    // both acceptable, so the checks below look just for the other file's text, and the point may
    // be missing.
    std::ignore = LandXML::Load(path, document);
    if (const CgPoint* point = firstPoint(document)) {
        EXPECT_FALSE(point->code.contains(u"SECRET"_s));
    }
    // The code is one place among several where the text could end up, so the whole document is
    // written out and searched too.
    EXPECT_FALSE(document.toXml(LandXmlContent::design()).contains("SECRET"));
}

TEST_F(LandXmlDocument, LongTextIsReadWhole)
{
    const QByteArray padding(40000, ' ');
    const QString path = TempHome::path(u"long.xml"_s);
    // The padding makes the element's text more than 80,000 characters long, and a parser may hand
    // over long text in pieces. A reader that kept just the first piece could see nothing but
    // spaces, and one that kept just the last could lose the northing and easting.
    ASSERT_TRUE(replaceFile(path, landXml("<CgPoints><CgPoint name=\"1\">" + padding + "1000.5 2000.25 " +
                                          padding + "100.75</CgPoint></CgPoints>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    const CgPoint* point = firstPoint(document);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->north, 1000.5);
    EXPECT_DOUBLE_EQ(point->east, 2000.25);
    EXPECT_DOUBLE_EQ(point->elev, 100.75);
}

TEST_F(LandXmlDocument, ADesignFileIsWrittenPointGroupsRoadsParcelsThenSurfaces)
{
    const QString path = TempHome::path(u"order.xml"_s);
    // The groups stand in the file in the reverse of the expected order, so a writer that simply
    // repeated the order of its input would fail.
    ASSERT_TRUE(replaceFile(
        path, landXml("<Surfaces name=\"Ground\"><Surface name=\"EG\"><Definition surfType=\"TIN\"><Pnts>"
                      "<P id=\"1\">0 0 0</P></Pnts></Definition></Surface></Surfaces>"
                      "<Parcels name=\"Lots\"><Parcel name=\"L1\"><Center>5 5</Center></Parcel></Parcels>" +
                      QByteArray(kOneRoad) +
                      "<CgPoints name=\"Marks\"><CgPoint name=\"M1\">1 2 3</CgPoint></CgPoints>")));
    ASSERT_TRUE(resaveAsDesign(path));

    // The place of each group among the root's children, counted by xmllint.
    const auto place = [&](const char* element) {
        // The count of siblings before an element is its place: the root's first child gives 0,
        // the next 1.
        const QString expression =
            u"count(/*/*[local-name()='%1']/preceding-sibling::*)"_s.arg(QString::fromLatin1(element));
        return xpath(path, expression).trimmed().toInt();
    };
    EXPECT_LT(place("CgPoints"), place("Alignments"));
    EXPECT_LT(place("Alignments"), place("Parcels"));
    EXPECT_LT(place("Parcels"), place("Surfaces"));
}

TEST_F(LandXmlDocument, SurfacePointIdsBeyondSixteenBitsStayApart)
{
    // Cut to 16 bits, 65537..65539 would be the points 1..3 of the other triangle.
    const QString path = TempHome::path(u"ids.xml"_s);
    ASSERT_TRUE(replaceFile(
        path,
        landXml("<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts>"
                "<P id=\"1\">0 0 0</P><P id=\"2\">0 10 0</P><P id=\"3\">10 0 0</P>"
                "<P id=\"65537\">100 100 50</P><P id=\"65538\">100 110 50</P><P id=\"65539\">110 100 50</P>"
                "</Pnts><Faces><F>65537 65538 65539</F></Faces></Definition></Surface></Surfaces>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    SurfaceTY& surface = document.surfaceGroups.begin()->second.surfaces.at(u"S"_s);
    surface.display = SurfaceDisplay::Faces;
    // Both settings have to be in place before UpdateSurface builds the mesh, as the test is about
    // the face given in the file and not about a triangulation made anew from the six points.
    ProgramSettings::instance().surfacePreserveTIN = true;
    ASSERT_TRUE(surface.UpdateSurface(true));
    EXPECT_EQ(surface.tin()->mesh().faces.size(), 1u);
    // The point 102, 102 lies inside the triangle 100, 100 - 100, 110 - 110, 100, whose corners
    // are all at 50. The point 2, 2 lies between points 1 to 3, which no face joins, so it has no
    // elevation. With ids cut to 16 bits the two results would change places: nothing here, and 0
    // there.
    EXPECT_THAT(surface.tin()->elevationAt({102.0, 102.0}), Optional(DoubleNear(50.0, 1e-9)));
    EXPECT_EQ(surface.tin()->elevationAt({2.0, 2.0}), std::nullopt);
}

TEST_F(LandXmlDocument, AnUnknownScanAreaWritesNoElement)
{
    // Codes 0 and 3 are known areas; 4 and -1 lie just outside the known range on either side.
    for (const auto& [code, written] : {std::pair{0, true}, {3, true}, {4, false}, {-1, false}}) {
        SCOPED_TRACE(code);
        CHexScan scan;
        scan.SetScanArea(code);
        XmlWriter out;
        scan.toXml(out);
        EXPECT_EQ(out.data().contains("<ScanArea"), written);
        // Looks for the traces of an element written with an empty name, which would make the file
        // malformed.
        EXPECT_FALSE(out.data().contains("<>") || out.data().contains("< ") || out.data().contains("</>"));
    }
}

// Corners are written as circle readings in degrees, zenith angles as they are; the file is named bare.
TEST_F(LandXmlDocument, AScanWritesItsCornersInDegreesAndItsFileByName)
{
    CHexScan scan;
    scan.SetScanArea(0);
    // A full circle must come out as 0 and not as 360, and minus a quarter circle as 270, since
    // circle readings run from 0 up to 360. Zenith angles are just converted: minus half of pi
    // stays -90, and a quarter of pi gives 45.
    scan.AddDefPoint(2 * std::numbers::pi, -std::numbers::pi / 2);
    scan.AddDefPoint(-std::numbers::pi / 2, std::numbers::pi / 4);
    // The name loses its folder, its quotation marks and its last extension, so
    // C:\Scans\"wall".east.pts becomes wall.east. The earlier full stop is part of the name and
    // stays.
    scan.SetDocFileRef(u"C:\\Scans\\\"wall\".east.pts"_s);
    XmlWriter out;
    scan.toXml(out);
    const QByteArray xml = out.data();
    EXPECT_THAT(xml.toStdString(), HasSubstr("horizAngle=\"0\" zenithAngle=\"-90\""));
    EXPECT_THAT(xml.toStdString(), HasSubstr("horizAngle=\"270\" zenithAngle=\"45\""));
    EXPECT_THAT(xml.toStdString(), HasSubstr("DocFileRef name=\"wall.east\""));

    scan.SetDocFileRef(u".hidden"_s);
    EXPECT_EQ(scan.docFileRef, u".hidden"_s) << "a leading full stop is not an extension";
}

namespace {

/// The height of what was painted, in pixels.
int paintedHeight(const QImage& image)
{
    // The start values lie outside the image, so the first painted pixel replaces both. With
    // nothing painted they remain, and an image 480 high gives -1 - 480 + 1 = -480. Callers
    // therefore test for a height above 0. Both end rows count: paint in rows 10 to 12 gives 3.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1;
}

} // namespace

TEST_F(LandXmlDocument, PointsOfABackgroundLayerGetTheLabelFont)
{
    const QString path = TempHome::path(u"layer.xml"_s);
    ASSERT_TRUE(
        replaceFile(path, landXml("<CgPoints><CgPoint name=\"1\">1000 2000 100</CgPoint></CgPoints>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    document.CreateViewSegments(1);
    document.draw();
    // The view is fitted around the layer's point before the projection is taken in the loop;
    // otherwise the label could fall outside the image.
    MapViewBase::instance().FitTwoPoints({1000, 2000, 100}, {1010, 2010, 100});
    const CgPointsTY& layer = document.pointGroups.begin()->second;
    // The layer's points come from the file and not from the project's point store, and this test
    // is about the labels of such a layer.
    ASSERT_FALSE(layer.isDatabaseBacked());

    std::vector<int> heights;
    // One size far below and one far above that of ordinary text: if the labels took over the
    // painter's font, the two heights would differ clearly.
    for (const int painterSize : {4, 120}) {
        QImage image(800, 480, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(painterSize);
        painter.setFont(font);
        const SceneProjection projection = MapViewBase::instance().projection();
        MapLabelCanvas canvas{painter, projection, {}};
        DrawLabels(layer, canvas);
        // Painting has to be finished before the pixels of the image are read.
        painter.end();
        heights.push_back(paintedHeight(image));
    }
    EXPECT_GT(heights[0], 0) << "the layer's point is labelled";
    EXPECT_EQ(heights[0], heights[1]) << "at the label size, whatever the painter had";
}

// With the density limit on, labels are left out only where the points crowd the map: points 1 and 2, 2 cm
// apart, keep their touching labels, and a set that brings the count over one point for every ScaleX(1000)
// square pixels of the view gets none at all. The count goes on from the sets labelled before.
TEST_F(LandXmlDocument, TheDensityLimitLeavesOutTheLabelsOfACrowdedMapOnly)
{
    ui.run([] {
        for (const Pnt& point :
             {Pnt{1000, 2000, 100, u"1"_s}, Pnt{1000.02, 2000.02, 100, u"2"_s}, Pnt{1010, 2010, 100, u"3"_s}})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
    });
    MapViewBase::instance().FitTwoPoints({1000, 2000, 100}, {1010, 2010, 100});
    ProgramSettings& settings = ProgramSettings::instance();
    settings.labelId = true;
    settings.labelDesc = false;
    settings.labelElev = false;
    const SceneProjection projection = MapViewBase::instance().projection();
    // Paints the same three points on a clear image with the same projection, so two results are
    // equal exactly when the same labels were drawn. `countedBefore` stands for the points of sets
    // labelled earlier on the same canvas.
    const auto labels = [&](bool limit, int countedBefore) {
        settings.labelLod = limit;
        QImage image(800, 480, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        MapLabelCanvas canvas{painter, projection, {}};
        canvas.labelledCount = countedBefore;
        DrawLabels(CSvPnts::instance().pointSet(), canvas);
        painter.end();
        return image;
    };
    QImage none(800, 480, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    const QImage every = labels(false, 0);
    // Without this, the comparisons with `every` below would also pass if no label were ever
    // drawn.
    ASSERT_NE(every, none);
    EXPECT_EQ(labels(true, 0), every) << "labels that touch are not left out";

    const QRectF view = projection.viewport();
    // The number of points that the view still holds. With a view of 800 by 480 and ScaleX(1000)
    // equal to 1000 it is 384: 381 counted before plus these three make 384 and are labelled,
    // while 382 plus three make 385 and the whole set goes without.
    const int most = static_cast<int>(std::floor(view.width() * view.height() / CHiDpi::ScaleX(1000)));
    EXPECT_EQ(labels(true, most - 3), every) << "the three points make it " << most;
    EXPECT_EQ(labels(true, most - 2), none) << "one point more than the view holds";
    EXPECT_EQ(labels(false, most - 2), every) << "without the limit";
}

TEST_F(LandXmlDocument, OnADimmedMapTheStationKeepsItsLabelOnlyWhileATotalStationMeasures)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000, 2000, 100, u"1"_s, u"STN"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 2010, 100, u"2"_s, u"BS"_s}));
    });
    // Point 1 becomes the station. Point 2 is there as an ordinary point: it would leave paint in
    // the last two cases below if a dimmed map labelled it.
    TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint(u"1"_s);
    MapViewBase::instance().FitTwoPoints({1000, 2000, 100}, {1010, 2010, 100});
    const auto labelledHeight = [] {
        QImage image(800, 480, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const SceneProjection projection = MapViewBase::instance().projection();
        MapLabelCanvas canvas{painter, projection, {}};
        // This is what makes the map a dimmed one for the label drawing.
        canvas.allPoints = false;
        DrawLabels(CSvPnts::instance().pointSet(), canvas);
        painter.end();
        return paintedHeight(image);
    };
    // A Disto counts like a total station here; a GNSS rover and no instrument leave the station
    // without its label.
    const std::pair<InstrumentType, bool> cases[] = {
        {InstrumentType::TotalStation, true},
        {InstrumentType::Disto, true},
        {InstrumentType::GnssRover, false},
        {InstrumentType::None, false},
    };
    for (const auto& [instrument, labelled] : cases) {
        SCOPED_TRACE(int(instrument));
        ProgramSettings::instance().instrumentType = instrument;
        // Relies on paintedHeight giving a negative number for an image without paint.
        EXPECT_EQ(labelledHeight() > 0, labelled);
    }
}

// A file in international feet read for a project in US survey feet: every length is 0.999998 of the file's,
// areas by its square; a file in metres is left to the caller, who asks.
TEST_F(LandXmlDocument, LengthsInTheOtherFootAreReadInTheProjectsFoot)
{
    const auto file = [](const char* unit) {
        return landXml(
            QByteArray("<Units><Imperial linearUnit=\"") + unit +
            R"("/></Units><Surfaces><Surface name="S"><Definition surfType="TIN" area2DSurf="1000000">
                       <Pnts><P id="1">1000000 2000000 50</P></Pnts></Definition></Surface></Surfaces>
                       <OxbarrowLandXML><Survey><Point uniqueID="7"><Grid n="500000" e="250000" hghthO="10"/>
                       </Point></Survey></OxbarrowLandXML>)");
    };
    // The US survey foot in metres, about 0.3048006, handed to Load as the project's unit. The
    // international foot is 0.3048 m, and 0.3048 * 3937 / 1200 is 0.999998, the factor expected
    // below.
    constexpr double kUsFoot = 1200.0 / 3937.0;
    struct Case {
        const char* unit;
        double factor;
    };
    for (const auto& [unit, factor] :
         {Case{"foot", 0.999998}, Case{"USSurveyFoot", 1.0}, Case{"meter", 1.0}}) {
        SCOPED_TRACE(unit);
        const QString path = TempHome::write(u"feet.xml"_s, file(unit));
        LXDocTY document;
        ASSERT_TRUE(LandXML::Load(path, document, kUsFoot));
        const SurfaceTY& surface = document.surfaceGroups.begin()->second.surfaces.at(u"S"_s);
        const Coord3 vertex = surface.definition->points().at(0).position;
        // The large coordinates make the small factor visible: a northing of 1000000 becomes
        // 999998, two feet away and far beyond the tolerance. The area takes the factor twice and
        // becomes about 999996.
        EXPECT_NEAR(vertex.north, 1000000 * factor, 1e-6);
        EXPECT_NEAR(vertex.east, 2000000 * factor, 1e-6);
        EXPECT_NEAR(vertex.elev, 50 * factor, 1e-9);
        EXPECT_NEAR(surface.definition->area2DSurf, 1000000 * factor * factor, 1e-6);
        ASSERT_EQ(document.hexPoints.size(), 1u);
        // These coordinates are kept as text, so the conversion has to rewrite the strings as well
        // as the numeric fields.
        EXPECT_NEAR(document.hexPoints[0].northing.toDouble(), 500000 * factor, 1e-6);
        EXPECT_NEAR(document.hexPoints[0].easting.toDouble(), 250000 * factor, 1e-6);
        EXPECT_NEAR(document.hexPoints[0].hghthO.toDouble(), 10 * factor, 1e-9);
        // Once the lengths are converted, the unit held by the document must change with them, or
        // a later save would declare the wrong foot. Where nothing was converted, the unit stays
        // as the file gave it.
        EXPECT_EQ(document.units->linearUnit, factor == 1.0 ? QString::fromLatin1(unit) : u"USSurveyFoot"_s);
    }
}

// Names match in any letter case; a point without a name is skipped, two coordinates give no elevation, a
// face of two corners is none, and every Surfaces element adds to the one group.
TEST_F(LandXmlDocument, ElementRulesTakeWhatTheFileGivesAndSkipWhatItCannot)
{
    const QString path = TempHome::path(u"rules.xml"_s);
    ASSERT_TRUE(replaceFile(
        path,
        landXml("<Application name=\"Other\" manufacturer=\"M\" ManufacturerURL=\"u\" version=\"3\"/>"
                "<cgpoints NAME=\"G\"><cgpoint NAME=\"A\">1 2 3</cgpoint><CgPoint>5 6 7</CgPoint>"
                "<CgPoint name=\"B\">10 20</CgPoint></cgpoints>"
                "<Surfaces name=\"one\"><Surface name=\"S1\"><Definition surfType=\"TIN\"><Pnts>"
                "<P id=\"1\">1000.0 2000.0</P><P id=\"2\">0 10 0</P><P id=\"3\">10 0 0</P><P id=\"4\">7</P>"
                "</Pnts><Faces><F>1 2 3</F><F>1 2</F></Faces></Definition></Surface></Surfaces>"
                "<Surfaces name=\"two\"><Surface name=\"S2\"/></Surfaces>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    ASSERT_EQ(document.pointGroups.size(), 1u);
    const CgPointsTY& group = document.pointGroups.begin()->second;
    EXPECT_EQ(document.pointGroups.begin()->first, u"G"_s);
    // A and B; the point between them in the file has no name. B shows that a missing elevation is
    // kept as undefined, which is not the same as an elevation of 0.
    ASSERT_EQ(group.points().size(), 2u);
    EXPECT_EQ(group.points()[0]->name, u"A"_s);
    EXPECT_DOUBLE_EQ(group.points()[0]->elev, 3);
    EXPECT_FALSE(defined(group.points()[1]->elev));
    ASSERT_EQ(document.surfaceGroups.size(), 1u);
    const SurfacesTY& surfaces = document.surfaceGroups.begin()->second;
    // S1 stands in the group "one" and S2 in "two", and both are found in the single group.
    EXPECT_EQ(surfaces.surfaces.size(), 2u);
    const Definition& definition = *surfaces.surfaces.at(u"S1"_s).definition;
    // Point 4 has one number, which makes no position, so it is left out, while point 1 with two
    // numbers stays without an elevation.
    EXPECT_EQ(definition.points().size(), 3u);
    EXPECT_FALSE(defined(definition.points()[0].position.elev));
    EXPECT_DOUBLE_EQ(definition.points()[0].position.north, 1000);
    ASSERT_EQ(definition.faceSets.size(), 1u);
    EXPECT_EQ(definition.faceSets[0].faces.size(), 1u);
    // The file spells this attribute with a capital M, unlike the `manufacturer` attribute beside
    // it.
    EXPECT_EQ(document.application->manufacturerURL, u"u"_s);
    EXPECT_EQ(document.application->name, u"Other"_s);
}

// Design programs often declare Windows-1252: its bytes 0x80 to 0x9F are letters there (0x80 the euro sign,
// 0x96 the en dash), not the control codes of Latin-1, and 0xE9 is é in both.
TEST_F(LandXmlDocument, AFileInWindows1252ReadsItsOwnLetters)
{
    // The file's bytes are the same in each case and just the declared encoding changes, so a
    // difference in the code read can come only from the declaration. The second case shows that
    // the encoding's name matches in another letter case.
    const struct {
        QByteArray declared;
        QString code;
    } cases[] = {
        {"windows-1252", u"Caf\u00e9 \u2013 \u20ac"_s},
        {"Windows-1252", u"Caf\u00e9 \u2013 \u20ac"_s},
        {"ISO-8859-1", u"Caf\u00e9 \u0096 \u0080"_s},
    };
    const QString path = TempHome::path(u"cp1252.xml"_s);
    for (const auto& c : cases) {
        // Built by hand because landXml() writes a declaration without an encoding. The letters
        // are given as single bytes, since the text must not reach the file as UTF-8.
        ASSERT_TRUE(replaceFile(path, "<?xml version=\"1.0\" encoding=\"" + c.declared +
                                          "\"?>\n<LandXML><CgPoints><CgPoint name=\"1\" code=\"Caf\xe9 \x96 "
                                          "\x80\">1 2 3</CgPoint></CgPoints></LandXML>\n"));
        LXDocTY document;
        ASSERT_TRUE(LandXML::Load(path, document)) << c.declared.toStdString();
        const CgPoint* point = firstPoint(document);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->code, c.code) << c.declared.toStdString();
    }
}

// Plan features come in with their geometry, a feature without a name under the program's own name, and are
// never written back.
TEST_F(LandXmlDocument, PlanFeaturesAreReadWithTheirGeometryAndNotWritten)
{
    const QString path = TempHome::path(u"plan.xml"_s);
    ASSERT_TRUE(replaceFile(
        path, landXml("<PlanFeatures name=\"Kerbs\"><PlanFeature name=\"K1\"><CoordGeom>"
                      "<Line><Start>0 0</Start><End>30 40</End></Line>"
                      "<Line><Start>30 40</Start><End>30 50</End></Line></CoordGeom></PlanFeature>"
                      "<PlanFeature><CoordGeom><Line><Start>0 0</Start><End>0 5</End></Line></CoordGeom>"
                      "</PlanFeature></PlanFeatures>"
                      "<CgPoints><CgPoint name=\"1\">1 2 3</CgPoint></CgPoints>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    ASSERT_TRUE(document.planFeatureGroups.contains(u"Kerbs"_s));
    const auto& features = document.planFeatureGroups.at(u"Kerbs"_s).planFeatures;
    // The feature without a name is counted too, so it was given a key of its own and did not take
    // the place of K1.
    ASSERT_EQ(features.size(), 2u);
    ASSERT_TRUE(features.contains(u"K1"_s));
    const PlanFeatureTY& kerb = features.at(u"K1"_s);
    // The geometry is a list with an entry for the one CoordGeom, and the two lines are elements
    // inside that entry.
    ASSERT_EQ(kerb.geometry.size(), 1u);
    EXPECT_EQ(kerb.geometry[0].GetElementCount(), 2u);
    EXPECT_DOUBLE_EQ(kerb.geometry[0].getLength(), 60.0) << "50 along the first line, 10 along the second";
    // Works on the text from toXml, so no file is needed. The search covers the group's element as
    // well, since "PlanFeatures" contains the same word.
    EXPECT_THAT(document.toXml(LandXmlContent::design()).toStdString(), Not(HasSubstr("PlanFeature")));
}
