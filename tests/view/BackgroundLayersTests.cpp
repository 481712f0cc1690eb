/*
 * Exercises the map's background layers from the file on disk to the screen: drawings, images and
 * LandXML files are added, hidden, stored, restored and removed. Most tests write a small file
 * into the project folder, add it through the one BackgroundLayers instance and then look at the
 * scene segments, the configuration text or the dialogs. Persistence is tested by saving the
 * project's ini, restarting and looking the layers up again. Actions that stop at a dialog or a
 * question are started through ui.run and answered by the calls after it.
 */
#include "model/automap/AutomapCollectionTY.h"
#include "model/landxml/LXDocTY.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "support/Corpora.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"
#include "view/DxfFixture.h"
#include "view/background/BackgroundLayers.h"
#include "view/background/CBackGndMgrDlg.h"
#include "view/background/CBackGndSettingsDlg.h"
#include "view/background/DrawingConverter.h"
#include "view/background/WorldFile.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

namespace {

using Layer = BackgroundLayers::Layer;

// Builds a small DXF, in which lines alternate between a group code and its value. It has layer
// "0" with a line from the origin to (x, 1), and the named layer with a point at (x, 5), so both
// layers have something to draw.
QByteArray drawingWith(const QByteArray& layer, double x)
{
    // QByteArray::number keeps six significant digits by default, so an x with more digits would
    // be rounded.
    const QByteArray number = QByteArray::number(x);
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n0\n62\n7\n0\nLAYER\n2\n" + layer +
           "\n62\n3\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n" + layer + "\n10\n" +
           number + "\n20\n5\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + number +
           "\n21\n1\n0\nENDSEC\n0\nEOF\n";
}

TEST(WorldFile, PlacesThePictureByTheOuterEdgesOfItsPixels)
{
    // This test has no fixture, so it sets up its own temporary home before writing files.
    TempHome home;
    // The extension is in capitals while the picture's is not; the search for the world file has
    // to ignore case. The six numbers are the pixel's size and rotation terms, then the centre of
    // the upper left pixel.
    TempHome::write(u"site.JGW"_s, "0.5\n0\n0\n-0.5\n1000\n2000\n");
    const Result<WorldFile> world = WorldFile::readFor(TempHome::path(u"site.jpg"_s));
    ASSERT_TRUE(world) << world.message().toStdString();
    // The world file gives a pixel's centre, so the picture starts half a pixel further out: 1000
    // - 0.25 = 999.75 and 2000 + 0.25 = 2000.25. From there 200 pixels of 0.5 reach 1099.75 east,
    // and 100 pixels reach down to 1950.25. Corner 3 is the upper left, corner 1 the lower right.
    const auto corners = world->corners(200, 100);
    EXPECT_EQ(corners[3], (ScenePoint{999.75, 2000.25, 0}));
    EXPECT_EQ(corners[1], (ScenePoint{1099.75, 1950.25, 0}));

    // One number short: the file is found but refused, which gives another message than a missing
    // file.
    TempHome::write(u"five.tfw"_s, "0.5 0 0 -0.5 1000");
    EXPECT_TRUE(WorldFile::readFor(TempHome::path(u"five.tif"_s)).message().contains(u"six numbers"_s));
    EXPECT_TRUE(WorldFile::readFor(TempHome::path(u"none.jpg"_s)).message().contains(u"no world file"_s));
}

struct Background : AppTest {
    void SetUp() override { bootWithProject(); }

    BackgroundLayers& layers() { return BackgroundLayers::instance(); }
    // Returns the full path, ready to be passed to an add call. The name is appended directly, so
    // projectFolder() has to end in a separator; it may name a subfolder, as "sub/b.dxf" does.
    // Writing the same name again replaces the content.
    QString inProject(const QString& name, const QByteArray& content)
    {
        return TempHome::write(projectFolder() + name, content);
    }
    /// The file layers, without the project's own features.
    std::vector<const Layer*> files()
    {
        // Collected anew at each call, so an index always refers to the present list. The pointers
        // belong to the layers and must not be used after their layer is removed.
        std::vector<const Layer*> found;
        for (const auto& layer : layers().layers())
            if (layer->kind != BackgroundLayers::Kind::Project)
                found.push_back(layer.get());
        return found;
    }
    // The call to at() throws on an index past the end, so a missing layer fails the test instead
    // of reading stray memory.
    const Layer& layer(int index) { return *files().at(index); }
};

using ScreenBackground = Background;

TEST_F(Background, DrawingsKeepTheirOwnLayersAndABadFileChangesNothing)
{
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"a.dxf"_s, drawingWith("WALLS", 10)))));
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"b.dxf"_s, drawingWith("TREES", 20)))));
    ASSERT_EQ(files().size(), 2u);
    ASSERT_EQ(layer(0).parts.size(), 2u);
    ASSERT_EQ(layer(1).parts.size(), 2u);
    // Both have a layer "0", each of its own.
    EXPECT_NE(layer(0).parts[0].segment, layer(1).parts[0].segment);
    // Hidden before the bad file is added, so the checks below also show that a failed add does
    // not reset what the user had switched off.
    layers().setPartShown(layer(0), 0, false);

    // Half of the bytes ends the file before its EOF marker, so the drawing is recognisably cut
    // short.
    const QByteArray whole = drawingWith("X", 30);
    const Status truncated = layers().addDrawing(inProject(u"c.dxf"_s, whole.left(whole.size() / 2)));
    EXPECT_FALSE(truncated);
    EXPECT_EQ(files().size(), 2u);
    EXPECT_TRUE(layer(0).parts[0].segment.isHidden());
    EXPECT_FALSE(layer(1).parts[0].segment.isHidden());
    EXPECT_FALSE(layer(1).parts[1].segment.bounds().isEmpty());
    // The first field is the draw flag, the rest are the names of hidden layers. The 0 here is
    // therefore the layer named "0", not a flag.
    EXPECT_EQ(BackgroundLayers::configurationOf(layer(0)), u"1,0"_s);
    // A file inside the project folder is stored by its path relative to that folder.
    EXPECT_EQ(BackgroundLayers::storedFileOf(layer(0)), u"a.dxf"_s);
}

TEST_F(Background, LayersComeBackAsTheyWereStoredWhenTheProjectReopens)
{
    // The layer is named "1" on purpose. Hiding layer "0" gives the configuration "1,0"; if the
    // leading flag were taken for a name, layer "1" would come back hidden too.
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"a.dxf"_s, drawingWith("1", 10)))));
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"sub/b.dxf"_s, drawingWith("TREES", 20)))));
    layers().setPartShown(layer(0), 0, false);
    layers().setDrawFlag(layer(1), false);
    // The choices reach the disk here, and the restart reads them from there.
    CTYBaseDoc::instance().SaveProjectIni();

    restart();
    ASSERT_EQ(files().size(), 2u);
    // Layer "1" is a layer, not the draw flag that precedes the hidden names.
    EXPECT_FALSE(layer(0).parts[0].shown);
    EXPECT_TRUE(layer(0).parts[1].shown);
    EXPECT_TRUE(layer(0).drawFlag);
    EXPECT_FALSE(layer(1).drawFlag);
    EXPECT_EQ(BackgroundLayers::storedFileOf(layer(1)), u"sub/b.dxf"_s);
}

TEST_F(Background, ADrawingsLayersAreListedByName)
{
    // The table lists the layers unsorted and the drawing has no entities, so the parts come from
    // the table alone.
    const QByteArray drawing =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWALLS\n0\nLAYER\n2\nkerb\n0\nLAYER\n2\n0\n"
        "0\nLAYER\n2\nROAD\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"order.dxf"_s, drawing))));
    QStringList names;
    for (const BackgroundLayers::Part& part : layer(0).parts)
        names << part.name;
    // The order ignores case: by character code, kerb would come after WALLS.
    EXPECT_EQ(names, (QStringList{u"0"_s, u"kerb"_s, u"ROAD"_s, u"WALLS"_s}));
}

TEST_F(Background, ALayerFrozenInTheFileThatTheUserShowedIsShownAfterAReopen)
{
    // Layer FROZEN is frozen (70 = 1) in the file, layer OPEN is not.
    const QByteArray drawing =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nFROZEN\n70\n1\n62\n3\n0\nLAYER\n2\n"
        "OPEN\n70\n0\n62\n5\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nFROZEN\n10\n1\n"
        "20\n2\n0\nPOINT\n8\nOPEN\n10\n3\n20\n4\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"frozen.dxf"_s, drawing))));
    // Returns a copy of the part as it is now, so it must be called again after each change. The
    // name has to exist, since the result of the search is dereferenced unchecked.
    const auto part = [this](const QString& name) {
        return *std::ranges::find(layer(0).parts, name, &BackgroundLayers::Part::name);
    };
    EXPECT_FALSE(part(u"FROZEN"_s).shown) << "added by hand, the file's frozen layer is hidden";
    EXPECT_TRUE(part(u"OPEN"_s).shown);
    // setPartShown takes a position in the list, which the sorting by name decides, so it is
    // looked up instead of assumed.
    const int frozen =
        static_cast<int>(std::ranges::find(layer(0).parts, u"FROZEN"_s, &BackgroundLayers::Part::name) -
                         layer(0).parts.begin());
    // Both layers are set to the opposite of what the file says; otherwise the check after the
    // restart could not tell whose choice won.
    layers().setPartShown(layer(0), frozen, true);
    // Works only because the drawing has exactly two layers. FROZEN sorts before OPEN, so the
    // positions are 0 and 1.
    const int open = frozen == 0 ? 1 : 0;
    layers().setPartShown(layer(0), open, false);
    CTYBaseDoc::instance().SaveProjectIni();

    restart();
    ASSERT_EQ(files().size(), 1u);
    EXPECT_TRUE(part(u"FROZEN"_s).shown) << "the user's choice, not the file's, decides after a reopen";
    EXPECT_FALSE(part(u"FROZEN"_s).segment.isHidden());
    EXPECT_FALSE(part(u"OPEN"_s).shown);
}

TEST_F(Background, ALayerFrozenInTheFileAndShownByTheUserShowsItsInsertsWhole)
{
    // The drawing of the nested-insert reading test; with its layer FROZEN switched on, what ogrinfo shows of
    // the same drawing with that layer thawed (70 = 0), by the lines' first points.
    QFile source(testDataFile(u"dxf/nested-layers.dxf"_s));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The shared test drawing is copied into the project, so the test works on a copy and leaves
    // the original alone.
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"nested.dxf"_s, source.readAll()))));
    // The iterator is used again further down. That works as long as setPartShown changes a part's
    // state and leaves the list itself alone.
    const auto frozen = std::ranges::find(layer(0).parts, u"FROZEN"_s, &BackgroundLayers::Part::name);
    ASSERT_NE(frozen, layer(0).parts.end());
    EXPECT_FALSE(frozen->shown);
    // Collects the first point of each line that is drawn at the time of the call. It covers every
    // part, but hidden ones must add nothing, or the count could not grow when FROZEN is switched
    // on.
    const auto shown = [this] {
        std::vector<std::pair<double, double>> points;
        for (const BackgroundLayers::Part& part : layer(0).parts)
            for (const std::vector<ScenePoint>& line : Drawn(part.segment).polylines)
                points.emplace_back(line.front().x, line.front().y);
        return points;
    };
    EXPECT_EQ(shown().size(), 19u) << "as the file gives it";

    layers().setPartShown(layer(0), int(frozen - layer(0).parts.begin()), true);
    using P = std::pair<double, double>;
    // Fifty lines, 31 more than before. The comparison ignores order but counts duplicates, so a
    // line drawn twice fails as surely as a missing one.
    EXPECT_THAT(shown(),
                testing::UnorderedElementsAre(
                    P(0, 0), P(1, 0), P(3, 0), P(0, 1), P(1, 1), P(3, 1), P(1, 2), P(3, 2), P(0, 3), P(1, 3),
                    P(3, 3), P(5, 0), P(6, 0), P(1, 10), P(3, 10), P(0, 11), P(1, 11), P(3, 11), P(1, 12),
                    P(3, 12), P(0, 13), P(1, 13), P(3, 13), P(6, 10), P(0, 20), P(1, 20), P(3, 20), P(0, 21),
                    P(1, 21), P(3, 21), P(1, 22), P(3, 22), P(0, 23), P(1, 23), P(3, 23), P(5, 20), P(6, 20),
                    P(0, 30), P(1, 30), P(3, 30), P(0, 31), P(1, 31), P(3, 31), P(1, 32), P(3, 32), P(0, 33),
                    P(1, 33), P(3, 33), P(5, 30), P(6, 30)));

    // Hiding must also take away what the layer contributed inside inserts, not just its own
    // lines, or more than 19 would remain.
    layers().setPartShown(layer(0), int(frozen - layer(0).parts.begin()), false);
    EXPECT_EQ(shown().size(), 19u) << "hidden again as the file gave it";
}

TEST_F(Background, ImagesLieUnderThePointsWhereTheirWorldFileSays)
{
    // Width and height differ, so swapping them anywhere would show in the size and in the
    // corners.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = projectFolder() + "ortho.jpg";
    ASSERT_TRUE(picture.save(path));
    inProject(u"ortho.jgw"_s, "0.5\n0\n0\n-0.5\n1000\n2000\n");
    ASSERT_TRUE(succeeded(layers().addImage(path)));
    const Layer& image = layer(0);
    EXPECT_EQ(image.pixels, QSize(200, 100));
    // Coord2 has north first, unlike the scene's points, which start with x. The values are the
    // outer pixel edges: half of 0.5 beyond the centre at N 2000, E 1000.
    EXPECT_EQ(image.upperLeft, (Coord2{2000.25, 999.75}));
    EXPECT_EQ(image.lowerRight, (Coord2{1950.25, 1099.75}));
    // As another program places it.
    if (!QStandardPaths::findExecutable(u"gdalinfo"_s).isEmpty()) {
        // Runs only where gdalinfo is installed; elsewhere the corners above are the whole check.
        QProcess gdalinfo;
        gdalinfo.start(u"gdalinfo"_s, {path});
        ASSERT_TRUE(gdalinfo.waitForFinished());
        const QByteArray report = gdalinfo.readAllStandardOutput();
        EXPECT_TRUE(report.contains("Upper Left  (     999.750,    2000.250)")) << report.toStdString();
        EXPECT_TRUE(report.contains("Lower Right (    1099.750,    1950.250)")) << report.toStdString();
    }
    // For an image the configuration is the shown flag and the percent, here shown at 100.
    EXPECT_EQ(BackgroundLayers::configurationOf(image), u"1,100"_s);

    // One image at a time by hand; a stored second one comes back all the same.
    ASSERT_TRUE(picture.save(projectFolder() + "second.jpg"));
    // All six numbers on one line, which a world file may have as well.
    inProject(u"second.jgw"_s, "1 0 0 -1 0 0");
    EXPECT_TRUE(layers().addImage(projectFolder() + "second.jpg").message().contains(u"Only one image"_s));
    // restore() is not bound by the limit of one image, since a stored project may hold more.
    // "0,40" brings this one back hidden and at 40 percent.
    ASSERT_TRUE(succeeded(layers().restore(u"second.jpg"_s, u"0,40"_s)));
    EXPECT_FALSE(layer(1).shown);
    EXPECT_EQ(layer(1).percent, 40);
    // Restoring a second image leaves the first one as it was.
    EXPECT_FALSE(layer(0).picture.isHidden());
    // A percent that the settings lack (-1) or that cannot be read keeps 100.
    ASSERT_TRUE(layers().remove(layer(1)));
    ASSERT_TRUE(succeeded(layers().restore(u"second.jpg"_s, u"1,-1"_s)));
    EXPECT_EQ(layer(1).percent, 100);
    ASSERT_TRUE(layers().remove(layer(1)));
    ASSERT_TRUE(succeeded(layers().restore(u"second.jpg"_s, u"1,x"_s)));
    EXPECT_EQ(layer(1).percent, 100);
}

TEST_F(Background, ConversionNeedsAConverterAndReplacesOnlyOnSuccess)
{
    const QString source = inProject(u"plan.dwg"_s, "not a drawing");
    // The known earlier content shows after each failure that the target was not touched.
    const QString target = inProject(u"plan.dxf"_s, "earlier");
    // Without a fourth argument the installed converter is used, so this branch makes sense only
    // on a machine that has none.
    if (!QFileInfo(DrawingConverter::programPath()).exists()) {
        EXPECT_TRUE(DrawingConverter::convert(source, target)
                        .message()
                        .contains(u"DWG drawings need a drawing converter"_s));
        EXPECT_EQ(TempHome::read(target), "earlier");
        // Writing a DWG names the DWG side too.
        EXPECT_TRUE(DrawingConverter::convert(target, projectFolder() + "out.dwg")
                        .message()
                        .contains(u"DWG drawings need a drawing converter"_s));
        // The failed conversion must not leave an empty or partial file behind.
        EXPECT_FALSE(QFile::exists(projectFolder() + "out.dwg"));
    }

    // A stand-in converter: copies a DXF beside it when the source says so, else ends with the status that
    // the source names.
    const QString script =
        TempHome::write(u"converter.sh"_s,
                        "#!/bin/sh\ngrep -q good \"$1\" || exit $(cat \"$1\")\nprintf converted > \"$2\"\n");
    // The script has to be executable by its owner, or it could not be started as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Each source text is the status the script ends with. Status 0 is the subtle row: the text
    // has no "good" in it, so the script reports success without writing anything, and that still
    // has to count as a failure.
    const struct {
        QByteArray status;
        QString message;
    } failures[] = {{"3", u"could not read the drawing"_s},
                    {"4", u"could not write the new drawing"_s},
                    {"7", u"failed with status 7"_s},
                    {"0", u"ended without writing the DXF drawing"_s}};
    for (const auto& failure : failures) {
        inProject(u"plan.dwg"_s, failure.status);
        // The empty braces leave the third argument at its default; the fourth runs the script in
        // place of the installed converter.
        EXPECT_TRUE(DrawingConverter::convert(source, target, {}, script).message().contains(failure.message))
            << failure.status.toStdString();
        EXPECT_EQ(TempHome::read(target), "earlier");
    }
    EXPECT_TRUE(DrawingConverter::convert(projectFolder() + "gone.dwg", target, {}, script)
                    .message()
                    .contains(u"does not exist"_s));
    // The text is "good", so the script itself would have succeeded; the refusal can come only
    // from the file's extension.
    EXPECT_TRUE(DrawingConverter::convert(inProject(u"plan.txt"_s, "good"), target, {}, script)
                    .message()
                    .contains(u"Only DWG, DGN and DXF"_s));
    EXPECT_EQ(TempHome::read(target), "earlier");
    // The source now lets the script write its output, so the earlier target is replaced for the
    // first time.
    inProject(u"plan.dwg"_s, "good");
    EXPECT_TRUE(succeeded(DrawingConverter::convert(source, target, {}, script)));
    EXPECT_EQ(TempHome::read(target), "converted");
}

TEST_F(Background, PicksInADrawingGiveExactPointsInsertsAndLinework)
{
    // Three kinds of pick: a point on SPOTS, a block TREE with a circle around its base point
    // inserted on VEG, and a quarter arc of radius 5 on KERB. The coordinates are as large as real
    // grid coordinates, so a loss of precision shows.
    const QByteArray drawing =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nTREE\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n"
        "40\n1\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nPOINT\n8\nSPOTS\n10\n652000.123\n20\n5418000.456\n30\n0\n"
        "0\nINSERT\n8\nVEG\n2\nTREE\n10\n652010.5\n20\n5418010.25\n30\n3\n"
        "0\nARC\n8\nKERB\n10\n0\n20\n0\n30\n0\n40\n5\n50\n0\n51\n90\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"picks.dxf"_s, drawing))));
    const DxfDrawing& read = *layers().drawings().drawings().front();
    const Scene& scene = MapModelBase::instance().scene();

    // Each layer used here holds one entity, so the first item is the one meant.
    const SceneKey marker = read.findLayer(u"SPOTS"_s)->segment.items().at(0);
    const MapObject point = DxfCollection::identify(read, {.key = marker, .type = SceneType::Marker});
    EXPECT_EQ(point.kind, MapObject::Kind::DxfPoint);
    // Compared exactly on purpose. A 32-bit float holds a value near 652000 only in steps of
    // 0.0625, so a coordinate that had passed through one could not come back as 652000.123.
    EXPECT_EQ(point.point.east, 652000.123);
    EXPECT_EQ(point.point.north, 5418000.456);
    // A point picked from a drawing gets the name of its layer as description.
    EXPECT_EQ(point.point.desc, u"SPOTS"_s);

    ASSERT_EQ(read.inserts.size(), 1u);
    const DxfInsert& insert = read.inserts.front();
    // The insert is found by its own name, and the very object in the list is returned. A name
    // that no insert has gives a null result.
    EXPECT_EQ(layers().drawings().FindInsert(insert.name), &insert);
    EXPECT_FALSE(layers().drawings().FindInsert(u"Ins0"_s));
    const SceneKey include = insert.segment.items().at(0);
    // The circle belongs to the block, not to the insert, and its key would be the same for every
    // insert of TREE. The include key in the pick tells which insert was meant.
    const SceneKey inBlock = read.blocks.findChild(u"TREE"_s).children().at(0).items().at(0);
    const MapObject tree =
        DxfCollection::identify(read, {.key = inBlock, .type = SceneType::Circle, .include = include});
    EXPECT_EQ(tree.kind, MapObject::Kind::DxfPoint);
    // North comes first. The circle is centred on the block's base point, so the result is the
    // insertion point with its elevation of 3.
    EXPECT_EQ(tree.point.coords(), (Coord3{5418010.25, 652010.5, 3}));
    EXPECT_EQ(tree.insert, insert.segment);

    const SceneKey arc = read.findLayer(u"KERB"_s)->segment.items().at(0);
    const MapObject kerb = DxfCollection::identify(read, {.key = arc, .type = scene.typeOf(arc)});
    // An arc gives its start, a point on the curve and its end. It ends at 90 degrees, at east 0
    // and north 5; the end is calculated, hence the small tolerance.
    ASSERT_EQ(kerb.nodes.size(), 3u);
    EXPECT_EQ(kerb.nodes[1].type, FigureSegmentType::ArcThroughPoint);
    EXPECT_NEAR(kerb.nodes[2].point.north, 5, 1e-12);

    HighlightDxfBlockInsert(insert.segment, true);
    // Looked up after the highlight is switched on. The same handle is asked again after it is
    // switched off, when the group must be empty.
    const SceneSegment highlight = MapModelBase::instance().workArea().findChild(u"blockInsert"_s);
    EXPECT_FALSE(highlight.isEmpty());
    HighlightDxfBlockInsert(insert.segment, false);
    EXPECT_TRUE(highlight.isEmpty());
}

// A polyline with an arc is one line, whichever of its pieces is tapped: 30 m east, a quarter turn to the
// left of radius 17.6777 (bulge 0.5) through E 500055 N 5427425, and 20 m north, at its elevation 580.5.
TEST_F(Background, ATappedPieceOfAPolylineWithAnArcGivesTheWholePolyline)
{
    // Four vertices, open (70 = 0), with the elevation in group 38. The bulge follows the second
    // vertex and so bends the stretch from the second to the third.
    const QByteArray drawing = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nCURVES\n90\n4\n70\n0\n38\n580.5\n"
                               "10\n500010\n20\n5427420\n10\n500040\n20\n5427420\n42\n0.5\n"
                               "10\n500060\n20\n5427440\n10\n500060\n20\n5427460\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"curves.dxf"_s, drawing))));
    const DxfDrawing& read = *layers().drawings().drawings().front();
    const Scene& scene = MapModelBase::instance().scene();
    // The polyline is a child segment of its layer with one item for each piece, which keeps the
    // pieces of one line together.
    const std::vector<SceneSegment> groups = read.findLayer(u"CURVES"_s)->segment.children();
    ASSERT_EQ(groups.size(), 1u);
    const std::vector<SceneKey> pieces = groups.front().items();
    ASSERT_EQ(pieces.size(), 3u) << "a straight, the arc and a straight";
    // North, east, elevation. The third is the middle of the arc: its chord runs from E 500040 N
    // 5427420 to E 500060 N 5427440, with its middle at E 500050 N 5427430. Bulge 0.5 times half
    // the chord, 14.142, is 7.071, which is 5 m east and 5 m south of there.
    const Coord3 corners[] = {{5427420, 500010, 580.5},
                              {5427420, 500040, 580.5},
                              {5427425, 500055, 580.5},
                              {5427440, 500060, 580.5},
                              {5427460, 500060, 580.5}};
    // The node at which each piece starts. The arc takes two steps, from node 1 over its middle 2
    // to 3, so the last straight starts at 3, not 2.
    const int firstNodes[] = {0, 1, 3};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const MapObject line =
            DxfCollection::identify(read, {.key = pieces[i], .type = scene.typeOf(pieces[i])});
        EXPECT_EQ(line.kind, MapObject::Kind::DxfLinework);
        EXPECT_EQ(line.name, u"CURVES"_s);
        EXPECT_EQ(line.node, firstNodes[i]);
        ASSERT_EQ(line.nodes.size(), std::size(corners));
        for (std::size_t n = 0; n < line.nodes.size(); ++n) {
            // The arc's middle point is calculated from the bulge, so the comparison allows a
            // tenth of a millimetre.
            EXPECT_TRUE(line.nodes[n].point.CompareCoords(corners[n], 1e-4)) << n;
            EXPECT_EQ(line.nodes[n].type,
                      n == 2 ? FigureSegmentType::ArcThroughPoint : FigureSegmentType::Straight);
        }
    }
}

TEST_F(Background, LandXmlFilesShowTheirPartsAndAskAboutOtherUnits)
{
    // The argument is the whole unit element with its attribute, without the brackets. The point's
    // text is north, east, elevation.
    const auto landXml = [](const char* unit) {
        return QByteArray("<?xml version=\"1.0\"?><LandXML><Units><") + unit +
               "/></Units><CgPoints><CgPoint name=\"A\">100 200 5</CgPoint></CgPoints></LandXML>";
    };
    const QString metric = inProject(u"metric.xml"_s, landXml("Metric linearUnit=\"meter\""));
    const QString feet = inProject(u"feet.xml"_s, landXml("Imperial linearUnit=\"USSurveyFoot\""));
    ASSERT_TRUE(succeeded(layers().addLandXml(metric)));
    // A file in feet is shown in the metre project only when the surveyor says so, its figures unchanged.
    Status added;
    // addLandXml asks its question before it returns, so it runs through ui.run and its result is
    // read only after the answer.
    ui.run([&] { added = layers().addLandXml(feet); });
    ui.answer(u"The file's coordinates are in USSurveyFoot, the project's in m. Show them unchanged?"_s,
              u"Cancel"_s);
    EXPECT_FALSE(added);
    // Cancelling leaves no trace: only the metric file is listed.
    ASSERT_EQ(files().size(), 1u);
    ui.run([&] { added = layers().addLandXml(feet); });
    ui.answer(u"Show them unchanged?"_s, u"OK"_s);
    EXPECT_TRUE(succeeded(added));
    ASSERT_EQ(files().size(), 2u);
    // Unchanged means that 100 and 200 are taken over as they stand, without conversion to metres.
    const CgPoint& inFeet = *files()[1]->document->pointGroups.begin()->second.points()[0];
    EXPECT_EQ(inFeet.north, 100);
    EXPECT_EQ(inFeet.east, 200);
    ASSERT_TRUE(layers().remove(*files()[1]));

    const Layer& file = layer(0);
    // A LandXML layer has its four parts even if the file fills only one of them; here it has
    // nothing but points.
    ASSERT_EQ(file.parts.size(), 4u);
    EXPECT_EQ(file.parts[0].name, u"Points"_s);
    EXPECT_FALSE(file.parts[0].segment.bounds().isEmpty());
    layers().setPartShown(file, 0, false);
    EXPECT_TRUE(file.parts[0].segment.isHidden());
    EXPECT_TRUE(file.isPartlyShown());
    // A LandXML layer's configuration is only the names of its hidden parts, without the leading
    // draw flag that a drawing has.
    EXPECT_EQ(BackgroundLayers::configurationOf(file), u"Points"_s);
    EXPECT_FALSE(layers().addLandXml(metric)) << "a file is shown once";
}

// The international foot is 2 ppm longer than the US survey foot: 1 ft of the one is 0.999998 ft of the
// other. A file in either foot is read in the project's, unasked: a point a million feet out moves 2 ft.
TEST_F(Background, AFileInTheOtherFootIsReadInTheProjectsFoot)
{
    // One file to check every kind of figure: a point, the road's stations and length, its line
    // and its profile. Each of them has to be converted, as one left out would no longer fit the
    // others.
    const auto landXml = [](const char* unit) {
        return QByteArray("<?xml version=\"1.0\"?><LandXML><Units><Imperial linearUnit=\"") + unit +
               R"("/></Units><CgPoints><CgPoint name="A">1000000 2000000 100</CgPoint></CgPoints>
               <Alignments name="A"><Alignment name="Main" staStart="1000" length="1000"><CoordGeom>
               <Line staStart="1000" length="1000"><Start>1000000 2000000</Start><End>1000000 2001000</End></Line>
               </CoordGeom><Profile name="P"><ProfAlign name="FG"><PVI>1000 100</PVI><PVI>2000 110</PVI>
               </ProfAlign></Profile></Alignment></Alignments></LandXML>)";
    };
    QStringList asked;
    // Takes the place of the question on screen. It records what is asked and declines, so an
    // unexpected question would make the add fail as well.
    layers().confirmUnits = [&](const QString& question) {
        asked << question;
        return false;
    };
    struct Case {
        UnitLength project;
        const char* file;
        double factor;
    };
    // The factor turns a figure of the file into the project's foot. The international foot is
    // 0.3048 m and the US survey foot 1200/3937 m, a ratio of 0.999998, so an easting of 2000000
    // in the first file becomes 1999996.
    for (const auto& [project, file, factor] :
         {Case{UnitLength::UsFoot, "foot", 0.999998}, Case{UnitLength::Foot, "USSurveyFoot", 1 / 0.999998}}) {
        SCOPED_TRACE(file);
        // Set before the file is added, because the conversion goes by the project's unit while
        // the file is being read.
        GetUtility().project.length = project;
        ASSERT_TRUE(
            succeeded(layers().addLandXml(inProject(QString::fromLatin1(file) + u".xml"_s, landXml(file)))));
        const LXDocTY& document = *files().back()->document;
        // The document's own unit has to change along with its figures; otherwise they would be
        // taken for the file's foot and scaled again.
        EXPECT_NEAR(*document.units->metresPerUnit(), GetUtility().toMetres(1.0), 1e-15);

        const CgPoint& point = *document.pointGroups.begin()->second.points()[0];
        EXPECT_NEAR(point.north, 1000000 * factor, 1e-6);
        EXPECT_NEAR(point.east, 2000000 * factor, 1e-6);
        EXPECT_NEAR(point.elev, 100 * factor, 1e-9);

        const AlignmentTY* read = std::as_const(document.roads).FindAlignment(u"Main"_s);
        ASSERT_TRUE(read);
        // Selecting a profile changes the road, and the one in the document is read-only here, so
        // the test works on a copy.
        AlignmentTY road = *read;
        ASSERT_TRUE(road.SelectFirstProfAlign());
        EXPECT_NEAR(road.startStation(), 1000 * factor, 1e-9);
        EXPECT_NEAR(road.getCoordGeomLength(), 1000 * factor, 1e-9);
        // Halfway along the road, which runs from station 1000 to 2000 in the file's feet. The
        // line gives east 2000500 there, and the profile, rising from 100 to 110, gives 105. The
        // station must be scaled too, or the point would lie beside the expected one.
        const std::optional<Coord3> middle = road.GetDesignPoint(1500 * factor, 0);
        ASSERT_TRUE(middle);
        EXPECT_NEAR(middle->north, 1000000 * factor, 1e-6);
        EXPECT_NEAR(middle->east, 2000500 * factor, 1e-6);
        EXPECT_NEAR(middle->elev, 105 * factor, 1e-9);
    }
    EXPECT_TRUE(asked.isEmpty()) << qPrintable(asked.join(u'\n'));
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(Background, ALandXmlFilesRoadsHaveTheirElementsChecked)
{
    // The road starts at station 100; its lines say 0 and 0. Checked, the first runs from 100 over its 100 m
    // and the second from 200.
    const QString path = inProject(u"road.xml"_s, R"(<?xml version="1.0"?><LandXML><Alignments name="A">
      <Alignment name="Main" staStart="100"><CoordGeom>
        <Line staStart="0"><Start>1000 1000</Start><End>1100 1000</End></Line>
        <Line staStart="0"><Start>1100 1000</Start><End>1100 1050</End></Line>
      </CoordGeom></Alignment></Alignments></LandXML>)");
    ASSERT_TRUE(succeeded(layers().addLandXml(path)));
    const AlignmentTY* road = std::as_const(layer(0).document->roads).FindAlignment(u"Main"_s);
    ASSERT_TRUE(road);
    ASSERT_EQ(road->geometry.GetElementCount(), 2u);
    EXPECT_DOUBLE_EQ(road->geometry.GetElementAt(0)->staStart, 100.0);
    EXPECT_DOUBLE_EQ(road->geometry.GetElementAt(1)->staStart, 200.0);
}

TEST_F(Background, SurfacesOfLandXmlLayersAreOfferedBesideTheProjects)
{
    // The smallest possible surface: three points and one triangle.
    const QString path = inProject(
        u"design.xml"_s,
        "<?xml version=\"1.0\"?><LandXML><Surfaces name=\"Design\"><Surface name=\"Final\"><Definition "
        "surfType=\"TIN\"><Pnts><P id=\"1\">0 0 10</P><P id=\"2\">0 100 10</P><P id=\"3\">100 0 20</P></Pnts>"
        "<Faces><F>1 2 3</F></Faces></Definition></Surface></Surfaces></LandXML>");
    ASSERT_TRUE(succeeded(layers().addLandXml(path)));
    const auto sets = ProjectSurfaces::instance().sets();
    // The document's address tells that the set comes from this layer and is not one of the
    // project's own with the same surface name.
    EXPECT_TRUE(std::ranges::any_of(sets, [&](const auto& entry) {
        return entry.document == layer(0).document.get() && entry.set->surfaces.contains(u"Final"_s);
    }));
    // The file's surface is the one to stake to; removing the file takes that choice with it, also when the
    // file comes back.
    ProjectSurfaces& surfaces = ProjectSurfaces::instance();
    // Takes the first surface of each set, so the last set would win; the file has one set with
    // one surface, "Final".
    for (SurfacesTY& set : layer(0).document->surfaceGroups | std::views::values)
        surfaces.SetSurface(&set.surfaces.begin()->second);
    ASSERT_TRUE(surfaces.GetSurface());
    // The chosen surface is a pointer into the layer's document. Once that document is gone the
    // pointer must not be handed out any more.
    layers().remove(layer(0));
    EXPECT_TRUE(std::ranges::none_of(ProjectSurfaces::instance().sets(), [](const auto& entry) {
        return entry.set->surfaces.contains(u"Final"_s);
    }));
    ASSERT_TRUE(succeeded(layers().addLandXml(path)));
    EXPECT_EQ(surfaces.GetSurface(), nullptr);
}

TEST_F(Background, ProjectCodesCanBeHiddenAndComeBackHiddenUnderDatabase)
{
    // Fills the project layer with its codes, so that there is a part to hide.
    layers().RefreshProjectItems();
    // The project's own features are the first entry in the list of layers, which is why files()
    // leaves that kind out.
    const Layer& project = *layers().layers().front();
    ASSERT_EQ(project.kind, BackgroundLayers::Kind::Project);
    ASSERT_FALSE(project.parts.empty());
    const QString code = project.parts.front().name;
    layers().setPartShown(project, 0, false);
    EXPECT_EQ(BackgroundLayers::storedFileOf(project), u"Database"_s);
    // The project layer is stored under the word "Database" instead of a file name, and its
    // configuration is just the hidden codes.
    EXPECT_EQ(BackgroundLayers::configurationOf(project), code);
    CTYBaseDoc::instance().SaveProjectIni();
    EXPECT_TRUE(projectFile(".ini").contains("File00=Database")) << projectFile(".ini").toStdString();

    restart();
    const Layer& again = *layers().layers().front();
    // Only the stored code comes back hidden; the one after it shows that the others were not
    // affected.
    EXPECT_FALSE(again.parts.front().shown);
    EXPECT_TRUE(again.parts.at(1).shown);

    // Another project shows every code again.
    createProject(u"Other"_s);
    // The hidden codes belong to the project that stored them and must not carry over to the next
    // one.
    EXPECT_TRUE(std::ranges::all_of(layers().layers().front()->parts, &BackgroundLayers::Part::shown));
}

TEST_F(Background, TheFirstProjectItemHidesThePointsOfCodesThatTheLibraryLacks)
{
    // A code that the library surely has, so that point 1 belongs to a code and only point 2 falls
    // under the catch-all item.
    const QString known = AutomapCollectionTY::instance().codes().front();
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 0, .east = 0, .name = u"1"_s, .desc = known}));
    ASSERT_TRUE(
        CSvPnts::instance().StorePoint({.north = 0, .east = 500, .name = u"2"_s, .desc = u"NOSUCH"_s}));
    layers().RefreshProjectItems();
    const Layer& project = *layers().layers().front();
    // The label is the text for the user. The name, which is what gets stored, is "Default
    // feature".
    ASSERT_EQ(project.parts.front().label, u"Points of other codes"_s);
    const SceneSegment& points = CSvPnts::instance().pointSet().segment();
    // The two points lie 500 apart in east. An extent over 400 means both are drawn, and one under
    // 1 below means that only point 1 is left.
    EXPECT_GT(points.bounds().size().x, 400);

    layers().setPartShown(project, 0, false);
    // The box must not be empty either, since an empty one would suggest that the known code was
    // hidden as well.
    const SceneBox shown = points.bounds();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.size().x, 1);
    EXPECT_EQ(BackgroundLayers::configurationOf(project), u"Default feature"_s);

    // Refreshing keeps it first, and once.
    layers().RefreshProjectItems();
    EXPECT_EQ(std::ranges::count(project.parts, u"Default feature"_s, &BackgroundLayers::Part::name), 1);
    EXPECT_FALSE(project.parts.front().shown);
}

TEST_F(Background, AddingADrawingOfAnExistingNameReplacesItOnlyWhenTheCopyIsWholeOrKeepsBoth)
{
    const QString data = ProgramSettings::instance().dataPath;
    // The two files have the same name but different content, so the bytes on disk tell which one
    // was kept.
    const QByteArray fresh = drawingWith("NEW", 10);
    TempHome::write(data + "plan.dxf", fresh);
    const QString inFolder = inProject(u"plan.dxf"_s, drawingWith("OLD", 20));
    CBackGndMgrDlg dialog(layers());
    ui.open(dialog);

    // The call stays open in the file dialog and in the question after it, so it runs through
    // ui.run while the test taps.
    ui.run([&] { dialog.AddBackgroundFile(CBackGndMgrDlg::FileKind::Drawings); });
    ui.tap("plan.dxf");
    ui.tap("Open");
    ui.answer("already", "Keep both");
    // Keeping both leaves the project's file untouched; the copy gets a number and is the one that
    // becomes a layer.
    EXPECT_EQ(TempHome::read(inFolder), drawingWith("OLD", 20));
    EXPECT_EQ(TempHome::read(projectFolder() + "plan-01.dxf"), fresh);
    ASSERT_TRUE(layers().findFile(projectFolder() + "plan-01.dxf"));
    // Numbered in two digits, the next free one each time.
    ASSERT_TRUE(layers().remove(*layers().findFile(projectFolder() + "plan-01.dxf")));
    ui.run([&] { dialog.AddBackgroundFile(CBackGndMgrDlg::FileKind::Drawings); });
    ui.tap("plan.dxf");
    ui.tap("Open");
    ui.answer("already", "Keep both");
    EXPECT_EQ(TempHome::read(projectFolder() + "plan-02.dxf"), fresh);

    ui.run([&] { dialog.AddBackgroundFile(CBackGndMgrDlg::FileKind::Drawings); });
    ui.tap("plan.dxf");
    ui.tap("Open");
    ui.answer("already", "Replace");
    EXPECT_EQ(TempHome::read(inFolder), fresh);
    EXPECT_TRUE(layers().findFile(inFolder));
}

TEST_F(Background, ATappedCircleOfADrawingOffersNeitherOffsetNorStakeAndReportsItsMeasures)
{
    // A circle of radius 1.5 around N 4, E 4, and a line along N 10 from E 0 to E 10, far enough
    // apart that a tap can mean only one of them.
    const QByteArray drawing = "0\nSECTION\n2\nENTITIES\n"
                               "0\nCIRCLE\n8\nTREES\n10\n4\n20\n4\n30\n0\n40\n1.5\n"
                               "0\nLINE\n8\nKERB\n10\n0\n20\n10\n30\n0\n11\n10\n21\n10\n31\n0\n"
                               "0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"tap.dxf"_s, drawing))));
    // Both objects have to be on the screen before coordinates can be turned into pixels to tap.
    ui.run([] { MapViewBase::instance().ZoomExtents(); });
    // Goes from project coordinates through the scene to a pixel of the view and taps there. A
    // failed ASSERT inside ends only this lambda, not the test. The tap must hit a line or a
    // circle, as it expects the line commands to open.
    const auto tapAt = [this](double north, double east) {
        MapViewBase& view = MapViewBase::instance();
        const std::optional<QPointF> pixel =
            view.projection().toPixel(*MapModelBase::instance().toScene({north, east, 0}));
        ASSERT_TRUE(pixel);
        ui.tap(*view.widget(), pixel->toPoint());
        ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineCommands);
    };

    // On the circle's east edge.
    tapAt(4, 5.5);
    EXPECT_FALSE(ui.isEnabled(u"Offset"_s));
    EXPECT_FALSE(ui.isEnabled(u"Stake"_s));
    // Radius 1.5: round 3 pi = 9.425, area 2.25 pi = 7.069.
    ui.tap(u"Segment Report"_s);
    ui.expectText(u"Centre: N 4.000m, E 4.000m, Elev 0.000m"_s);
    ui.expectText(u"Radius: 1.500m"_s);
    ui.expectText(u"Circumference: 9.425m"_s);
    ui.expectText(u"Area: 7.069m²"_s);
    ui.tap(u"Close"_s);
    // Made a figure, a circle gives its centre and four points on it, and no line.
    ui.tap(u"To Figure"_s);
    ui.answer(u"centre and 4 points"_s);
    // The centre and four points on the circle.
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 5);
    EXPECT_TRUE(FiguresBase::instance().figures().empty());
    ui.tap(u"Leave"_s);

    tapAt(10, 5);
    EXPECT_TRUE(ui.isEnabled(u"Offset"_s));
    EXPECT_TRUE(ui.isEnabled(u"Stake"_s));
    // The line's two ends, kept as points alone: the drawing is the design, not a figure of the project.
    ui.tap(u"To Figure"_s);
    ui.answer(u"Store only the points?"_s, u"Yes"_s);
    ui.answer(u"The line's 2 new points are stored, without a figure."_s);
    // The five points of the circle plus the two ends of the line.
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 7);
    EXPECT_TRUE(FiguresBase::instance().figures().empty());
    EXPECT_EQ(CSvPnts::instance().GetLastPoint()->note.text(), u"From a drawing"_s);
    ui.tap(u"Leave"_s);
}

TEST_F(Background, TheProjectsOwnUserFileIsListedFirstAndNotReadAgain)
{
    const QString other = inProject(u"other.xml"_s, "<?xml version=\"1.0\"?><LandXML/>");
    ASSERT_TRUE(succeeded(layers().addLandXml(other)));
    // The project's user file lies in the project folder, so writing it there under its own name
    // puts it where this path points.
    const QString own = CTYBaseDoc::instance().GetUserXmlPath();
    inProject(fileNameOf(own), "<?xml version=\"1.0\"?><LandXML/>");
    ASSERT_TRUE(succeeded(layers().addLandXml(own)));
    ASSERT_EQ(files().size(), 2u);
    // It was added second but is listed first.
    EXPECT_EQ(layer(0).file, own);
    // The layer has no document of its own: the project model has this file already, and the
    // layer's parts are the model's segments.
    EXPECT_FALSE(layer(0).document);
    EXPECT_EQ(layer(0).parts[0].segment,
              ProjectModel::instance().document.segment(LXDocTY::Layer::PointGroups));
    // Hiding a part of the project's own file lets go of the project's current road, as for any file.
    RoadDesign& roads = ProjectModel::instance().document.roads;
    // The road has to belong to the project's document, since the current alignment is a pointer
    // into it.
    ASSERT_TRUE(roads.AttachToGroup(u"Roads"_s, u"Main Street"_s));
    ProjectModel::instance().SetCurrentAlignment(roads.FindAlignment(u"Main Street"_s));
    ASSERT_TRUE(ProjectModel::instance().GetCurrentAlignment());
    layers().setPartShown(layer(0), 0, false);
    EXPECT_EQ(ProjectModel::instance().GetCurrentAlignment(), nullptr);
    layers().remove(layer(0));
    // The segment belongs to the project and outlives the layer. If remove() did not show it
    // again, the points would stay hidden with no switch left to bring them back.
    EXPECT_FALSE(ProjectModel::instance().document.segment(LXDocTY::Layer::PointGroups).isHidden());
}

TEST_F(Background, AddedHexmlPointsAreStoredUnderTheNextIdsAndRestoringStoresNothing)
{
    const QString path = inProject(
        u"survey.xml"_s,
        "<?xml version=\"1.0\"?><OxbarrowLandXML><Point uniqueID=\"P9\"><Grid n=\"5000.5\" e=\"1000.25\" "
        "hghthO=\"50.125\"/><PointCode code=\"CP\"/></Point></OxbarrowLandXML>");
    // Restoring shows the file but stores no points; otherwise each opening of the project would
    // store them again.
    ASSERT_TRUE(succeeded(layers().restore(u"survey.xml"_s, {})));
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 0);
    layers().remove(layer(0));

    // The last argument asks for the points to be stored in the project as well.
    ASSERT_TRUE(succeeded(layers().addLandXml(path, {}, true)));
    ASSERT_EQ(CSvPnts::instance().GetPointCount(), 1);
    const CgPoint* stored = CSvPnts::instance().points().front();
    // The project's next free name is used, not the file's "P9".
    EXPECT_EQ(stored->name, u"1"_s);
    EXPECT_EQ(stored->getPnt().coords(), (Coord3{5000.5, 1000.25, 50.125}));
    EXPECT_EQ(stored->code, u"CP"_s);
}

TEST_F(Background, TheManagersTapTurnsAPartlyShownDrawingOffAndRemoveTakesOnlyWholeFiles)
{
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"site.dxf"_s, drawingWith("WALLS", 10)))));
    // Part 1 is WALLS, as "0" sorts before it, so the drawing is now partly shown.
    layers().setPartShown(layer(0), 1, false);
    ASSERT_TRUE(layer(0).isPartlyShown());
    CBackGndMgrDlg dialog(layers());
    ui.open(dialog);
    auto& tree = *dialog.findChild<QTreeWidget*>();
    // Looks through all levels of the tree and gives null if no row has exactly this text.
    const auto item = [&tree](const QString& text) {
        return tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    // A tap on the file's box, as the finger gives it.
    const auto tapBox = [&](const QString& text) {
        // A row scrolled out of sight has no place in the viewport to tap, so it is brought into
        // view before its rectangle is taken.
        ui.run([&] { tree.scrollToItem(item(text)); });
        const QRect row = tree.visualItemRect(item(text));
        // The box is part of the row, not a widget of its own, so its place is worked out from the
        // style: past the focus margin, then half the width of the indicator.
        const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
        const int box = tree.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &tree);
        ui.tap(*tree.viewport(), QPoint(row.left() + margin + box / 2, row.center().y()));
        ui.settle();
    };
    tapBox(u"site.dxf"_s);
    EXPECT_FALSE(layer(0).shown) << "partly shown counts as shown: the tap hides it";
    EXPECT_TRUE(std::ranges::none_of(layer(0).parts, &BackgroundLayers::Part::shown));
    // Switching the file on again shows all its parts, also the one that was hidden on its own
    // before.
    tapBox(u"site.dxf"_s);
    EXPECT_TRUE(std::ranges::all_of(layer(0).parts, &BackgroundLayers::Part::shown));

    // A double tap on a category or a layer opens or closes it and asks nothing.
    for (const QString& text : {u"Drawings"_s, u"WALLS"_s}) {
        // A double tap reaches a widget as a click followed by a double click, so both are sent,
        // at a place read after scrolling.
        ui.run([&] {
            tree.scrollToItem(item(text));
            const QPoint at = tree.visualItemRect(item(text)).center();
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
        });
        ui.settle();
        // The manager is still the window in front, so no settings or question opened.
        ui.expectTitle("Map Layers");
    }

    ui.run([&] { tree.setCurrentItem(item(u"WALLS"_s)); });
    ui.tap("Remove");
    ui.answer("Select a file");
    EXPECT_EQ(files().size(), 1u) << "a layer is no file";
    ui.run([&] { tree.setCurrentItem(item(u"site.dxf"_s)); });
    ui.tap("Remove");
    // With the file itself selected, the removal asks nothing and takes effect at once.
    EXPECT_TRUE(files().empty());
}

// Settings in the manager: an image takes a percent from 0 to 100, a drawing its switch to be drawn at all;
// both are kept in the layer's saved configuration.
TEST_F(Background, TheManagersSettingsKeepAnImagesPercentAndADrawingsSwitch)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(projectFolder() + "ortho.jpg"));
    inProject(u"ortho.jgw"_s, "0.5\n0\n0\n-0.5\n1000\n2000\n");
    ASSERT_TRUE(succeeded(layers().addImage(projectFolder() + "ortho.jpg")));
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"site.dxf"_s, drawingWith("WALLS", 10)))));
    CBackGndMgrDlg dialog(layers());
    ui.open(dialog);
    auto& tree = *dialog.findChild<QTreeWidget*>();
    // Settings acts on the selected row, so the row is selected first.
    const auto choose = [&](const QString& text) {
        ui.run([&] {
            tree.setCurrentItem(tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        });
        ui.tap("Settings");
    };
    // Looks the layer up by file name, so the test does not depend on the order of image and
    // drawing. An unknown name gives an empty text.
    const auto configuration = [this](const QString& file) {
        for (const Layer* layer : files())
            if (layer->name() == file)
                return BackgroundLayers::configurationOf(*layer);
        return QString();
    };

    choose(u"ortho.jpg"_s);
    ui.expectTitle("Image Settings");
    ui.type("Percent", "101");
    ui.tap("OK");
    // The refused value leaves the dialog open, so the next one can be typed straight away.
    ui.answer("from 0 to 100");
    ui.type("Percent", "40");
    ui.tap("OK");
    ui.expectTitle("Map Layers");
    EXPECT_EQ(configuration(u"ortho.jpg"_s), u"1,40"_s);

    choose(u"site.dxf"_s);
    ui.expectTitle("Drawing Settings");
    ui.setChecked("Draw this drawing", false);
    ui.tap("OK");
    ui.expectTitle("Map Layers");
    // The first field is the draw flag; hidden layer names might follow it, so only the start is
    // compared.
    EXPECT_TRUE(configuration(u"site.dxf"_s).startsWith(u"0"_s))
        << configuration(u"site.dxf"_s).toStdString();
    ui.tap("Close");
}

// ScreenBackground is the same fixture under a second suite name, so the screen tests can be
// selected by filter apart from the others.
TEST_F(ScreenBackground, Manager)
{
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"site plan.dxf"_s, drawingWith("WALLS", 10)))));
    CBackGndMgrDlg dialog(layers());
    ui.checkScreen(dialog);
}

TEST_F(ScreenBackground, ImageSettings)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(projectFolder() + "ortho.jpg"));
    inProject(u"ortho.jgw"_s, "0.5\n0\n0\n-0.5\n1000\n2000\n");
    ASSERT_TRUE(succeeded(layers().addImage(projectFolder() + "ortho.jpg")));
    // The dialog gets one layer, here an image, and keeps to that kind's settings.
    CBackGndSettingsDlg dialog(layers(), layer(0));
    ui.checkScreen(dialog);
}

TEST_F(ScreenBackground, DrawingOnTheMap)
{
    // A closed polyline with flags 129 and bulges of both signs, a turned block with its base point off the
    // origin, a circle, a text and an MTEXT that is not shown.
    const QByteArray drawing = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nARROW\n10\n10\n20\n10\n"
                               "0\nLINE\n8\n0\n62\n1\n10\n10\n20\n10\n11\n16\n21\n10\n0\nLINE\n8\n0\n62\n1\n1"
                               "0\n16\n20\n10\n11\n14\n21\n11\n"
                               "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                               "0\nLWPOLYLINE\n8\nLOT\n62\n3\n70\n129\n10\n0\n20\n0\n42\n0."
                               "4\n10\n20\n20\n0\n10\n20\n20\n12\n42\n-0.6\n"
                               "10\n0\n20\n12\n"
                               "0\nINSERT\n8\nSIGNS\n2\nARROW\n10\n10\n20\n6\n50\n45\n41\n2\n42\n2\n"
                               "0\nCIRCLE\n8\nTREES\n62\n2\n10\n4\n20\n4\n40\n1.5\n"
                               "0\nTEXT\n8\nNOTES\n10\n2\n20\n9\n40\n1\n1\nLot 7 %%c150\n"
                               "0\nMTEXT\n8\nNOTES\n10\n2\n20\n2\n1\nnot shown\n0\nENDSEC\n0\nEOF\n";
    // The insert moves the block's base point (10, 10) to (10, 6), doubles it and turns it by 45
    // degrees. The block's line from (10, 10) to (16, 10) is 12 long on the map and ends at about
    // (18.49, 14.49); without the base point the arrow would lie well off. In the text, %%c stands
    // for the diameter sign.
    ASSERT_TRUE(succeeded(layers().addDrawing(inProject(u"lot.dxf"_s, drawing))));
    // Fits the view to the drawing, so the picture compared does not depend on where the map stood
    // before.
    ui.run([] { MapViewBase::instance().ZoomExtents(); });
    ui.checkScreen(u"drawing"_s);
}

} // namespace

TEST_F(Background, ADrawingFromAnotherFolderIsCopiedUnderItsLowerCaseName)
{
    // The file lies outside the project, which is why it is copied; a file already in the project
    // folder is added where it is.
    TempHome::write(ProgramSettings::instance().dataPath + "Site PLAN.DXF", drawingWith("NEW", 10));
    CBackGndMgrDlg dialog(layers());
    ui.open(dialog);
    ui.run([&] { dialog.AddBackgroundFile(CBackGndMgrDlg::FileKind::Drawings); });
    ui.tap("Site PLAN.DXF");
    ui.tap("Open");
    ui.settle();
    // QDir matches name filters without regard to case, so a copy that kept its capitals would
    // also be listed and fail the comparison.
    EXPECT_EQ(QDir(projectFolder()).entryList({u"*.dxf"_s}, QDir::Files, QDir::Name),
              QStringList{u"site plan.dxf"_s});
    EXPECT_TRUE(layers().findFile(projectFolder() + u"site plan.dxf"_s));
}
