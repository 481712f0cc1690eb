/*
 * Builds triangulated surfaces from project points, LandXML text and surface files, and checks
 * their volumes, elevations, statistics, contours and export against shapes small enough to work
 * out by hand. A surface is first given something to display, then UpdateSurface() builds it, and
 * only then is tin() asked for its mesh. Its argument true asks for a build from the start.
 * Surfaces of a LandXML document live inside that document, while the project's surface belongs to
 * a shared collection. Terrain and unit settings are shared too, so tests that change them keep a
 * copy and put it back.
 */
#include "model/automap/AutomapCollectionTY.h"
#include "model/landxml/LandXML.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/CSurfaceXmlLogic.h"
#include "model/surfaces/SurfaceModel.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/terrain/SurfaceStatistics.h"
#include "platform/terrain/TkbFile.h"
#include "platform/terrain/Volumes.h"
#include "services/FiguresBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeJournal.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"
#include "view/dxf/DxfExport.h"

using testing::DoubleNear;
using testing::Optional;

namespace {

using SurfaceModel = AppTest;

// The volume between the surface and level 0, so tin() must not be null. A pyramid on a 10 m
// square with its top at 3 gives 10 * 10 * 3 / 3 = 100.
double volumeAboveZero(const SurfaceTY& surface)
{
    return volumeToLevel(surface.tin()->mesh(), 0.0).result.cut;
}

TEST_F(SurfaceModel, ProjectSurfaceGrowsWithPointsAndFollowsTheirChanges)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    ProjectSurfaces& surfaces = ProjectSurfaces::instance();
    SurfaceTY& surface = surfaces.pointDatabase();
    // The numbers are given as east, north, elevation, while Pnt names north first. The call for
    // point 2 with 10, 0, 0 therefore lies 10 m east of point 1.
    const auto store3 = [&](const QString& name, double e, double n, double z, StoreOptions options = {}) {
        ASSERT_TRUE(store.StorePoint(Pnt{.north = n, .east = e, .elev = z, .name = name}, options));
    };
    store3(u"1"_s, 0, 0, 0);
    store3(u"2"_s, 10, 0, 0);
    surface.display = SurfaceDisplay::All;
    // Two points make no triangle, so the call fails and leaves a text for the user. The surface
    // still counts as built, and points 3 and 4 then reach it without another call of
    // UpdateSurface().
    EXPECT_FALSE(surface.UpdateSurface(false)); // two points only
    EXPECT_TRUE(surface.built);
    EXPECT_FALSE(surface.problemText().isEmpty());

    store3(u"3"_s, 10, 10, 0);
    store3(u"4"_s, 0, 10, 0);
    // The address is kept to prove that point 5 is added to the existing triangulation and does
    // not cause a new one.
    const TinSurface* grown = surface.tin();
    store3(u"5"_s, 5, 5, 3);
    EXPECT_EQ(surface.tin(), grown); // the point went in; nothing was built again
    EXPECT_NEAR(volumeAboveZero(surface), 100.0, 1e-9);
    EXPECT_TRUE(surface.segment().findChild(u"contours"_s));

    // Left out: a point marked to stay out, and one without elevation.
    store3(u"6"_s, 5, 5.1, 50, {.dtm = DtmAttribute::Excluded});
    // Point 6 would lift the surface to 50 if it were let in, and this one has no elevation to
    // give. Both lie next to the top at 5, 5, so the unchanged volume shows that neither was used.
    store3(u"7"_s, 5, 4.9, kUndefined);
    EXPECT_NEAR(volumeAboveZero(surface), 100.0, 1e-9);

    // Changing a point builds the surface again.
    store3(u"5"_s, 5, 5, 6, {.allowUpdate = true});
    // The top now stands at 6 instead of 3, so the volume doubles: 100 * 6 / 3 = 200.
    EXPECT_NEAR(volumeAboveZero(surface), 200.0, 1e-9);
    const FakeJournal journal;
    // The batch edit puts up a window that the tap on OK below closes, so it has to run through
    // ui.run. Halving the top from 6 to 3 brings the volume back to 100, and point 7, which has no
    // elevation, must not gain one.
    ui.run([&] {
        store.BatchEditPoints({u"5"_s, u"7"_s}, [](Coord3 p) {
            return std::optional(Coord3{p.north, p.east, p.elev * 0.5});
        });
    });
    ui.tap(u"OK"_s);
    EXPECT_NEAR(volumeAboveZero(surface), 100.0, 1e-9);
    // Without its top the pyramid is a flat square at level 0, which has no volume above it.
    EXPECT_TRUE(store.DeletePoint(u"5"_s));
    EXPECT_NEAR(volumeAboveZero(surface), 0.0, 1e-9);
    EXPECT_EQ(surface.tin()->mesh().vertices.size(), 4u); // 6 and 7 stay out after the rebuilds too

    // Switched off, it lets go of its triangles.
    surface.display = 0;
    // With nothing to display, the call succeeds by releasing the triangulation instead of
    // building one.
    EXPECT_TRUE(surface.UpdateSurface(false));
    EXPECT_FALSE(surface.built);
    EXPECT_EQ(surface.tin(), nullptr);
}

// Of points whose code is kept out of surfaces, the project surface takes those whose surface use is a
// value other than by feature or excluded, the use none among them, and leaves out those without a use: so
// again once the project is opened anew.
TEST_F(SurfaceModel, APointsSurfaceUseComesBeforeItsCode)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    AutomapObjectTY* kept = AutomapCollectionTY::instance().AddFeatureCode(u"KEEP"_s);
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(kept->SetSurfaceExclusion(true));
    // Integer division and remainder spread the four corners: 0 and 1 lie at north 0, 2 and 3 at
    // north 40, with east 0 and 40 in turn. They make a flat square of 40 m without a code, so the
    // exclusion of KEEP does not touch them.
    for (int corner = 0; corner < 4; ++corner) {
        ASSERT_TRUE(store.StorePoint(Pnt{.north = corner / 2 * 40.0,
                                         .east = corner % 2 * 40.0,
                                         .elev = 0,
                                         .name = QString::number(corner + 1)}));
    }
    const struct {
        QString name;
        DtmAttribute use; ///< None: stored without one
        bool inSurface;
    } cases[] = {
        {u"11"_s, DtmAttribute::None, false},     {u"12"_s, DtmAttribute::ByFeature, false},
        {u"13"_s, DtmAttribute::Null, true},      {u"14"_s, DtmAttribute::Ground, true},
        {u"15"_s, DtmAttribute::Excluded, false},
    };
    // Counting from 1 puts the points at north 5 to 25 and east 25 to 5, all inside the square,
    // with elevations 11 to 15. No two share a place or a height, so a vertex can be matched to
    // one point only.
    for (int at = 0; const auto& point : cases) {
        ++at;
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 5.0 * at,
                                         .east = 30.0 - 5.0 * at,
                                         .elev = 10.0 + at,
                                         .name = point.name,
                                         .desc = u"KEEP"_s},
                                     {.dtm = point.use}));
    }
    // Runs once before and once after the restart, so it fetches the surface and the stored points
    // itself instead of using references taken before the project was reopened.
    const auto expectSurface = [&] {
        SurfaceTY& surface = ProjectSurfaces::instance().pointDatabase();
        surface.display = SurfaceDisplay::All;
        ASSERT_TRUE(surface.UpdateSurface(true));
        const Mesh& mesh = surface.tin()->mesh();
        for (const auto& point : cases) {
            const CgPoint* stored = CSvPnts::instance().GetPoint(point.name);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(stored->dtmAttribute, point.use) << point.name.toStdString();
            bool found = false;
            // The order of the vertices need not follow the points, so all of them are searched.
            // world() gives a vertex in project coordinates, and all three have to agree.
            for (int vertex = 0; vertex < int(mesh.vertices.size()); ++vertex) {
                const Coord3 at = mesh.world(vertex);
                found = found ||
                        (std::abs(at.north - stored->north) < 1e-9 &&
                         std::abs(at.east - stored->east) < 1e-9 && std::abs(at.elev - stored->elev) < 1e-9);
            }
            EXPECT_EQ(found, point.inSurface) << point.name.toStdString();
        }
    };
    expectSurface();
    restart();
    // The exclusion of the code must have survived the reopening. If it had been lost, the points
    // left out below would no longer be a matter of their use against their code.
    ASSERT_TRUE(AutomapCollectionTY::instance().FindFeat(u"KEEP"_s).excludedFromSurface);
    expectSurface();
}

TEST_F(SurfaceModel, ThreePointsMakeOneTriangleOfTheirPlanArea)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    // Legs of 30 m north and 40 m east at point 3: 600 m² on plan.
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 1000, .east = 2000, .elev = 100, .name = u"1"_s}));
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 1030, .east = 2040, .elev = 101, .name = u"2"_s}));
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 1030, .east = 2000, .elev = 102, .name = u"3"_s}));
    SurfaceTY& surface = ProjectSurfaces::instance().pointDatabase();
    surface.display = SurfaceDisplay::All;
    ASSERT_TRUE(surface.UpdateSurface(true));
    const std::optional<SurfaceStatistics> figures = surfaceStatistics(surface.tin()->mesh());
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->triangles, 1u);
    EXPECT_EQ(figures->points, 3u);
    // Half of 30 * 40 is 600. The corners stand at 100, 101 and 102, so an area measured on the
    // slope would be larger and fail.
    EXPECT_NEAR(figures->planArea, 600.0, 1e-9);
}

// The faces of a pyramid 10 m square and 3 m high all slope at atan(3 / 5) = 30.963757 degrees: 30°57'49.5"
// in whole seconds 30°57'50", or 34.404 gon. The report gives them as the project gives angles.
TEST_F(SurfaceModel, StatisticsGiveSlopesInTheProjectsAngleUnit)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    // Each row is north, east, elevation; the last one is the top in the middle of the square.
    const double corners[][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 5, 3}};
    for (int name = 1; const auto& c : corners)
        ASSERT_TRUE(store.StorePoint(
            Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));
    SurfaceTY& surface = ProjectSurfaces::instance().pointDatabase();
    surface.display = SurfaceDisplay::All;
    ASSERT_TRUE(surface.UpdateSurface(true));

    const QString dms = surface.GetStatsText();
    EXPECT_TRUE(dms.contains(u"Flattest triangle: 30°57'50\"\n"_s)) << dms.toStdString();
    EXPECT_TRUE(dms.contains(u"Steepest triangle: 30°57'50\"\n"_s)) << dms.toStdString();

    // The reference reaches the settings in use, so the change takes effect in the next
    // GetStatsText(). The copy in kept is taken before anything is altered.
    CSurveyUtility& units = GetUtility();
    const UnitSettings kept = units.project;
    // A right angle is 90 degrees or 100 gon, so 30.963757 / 0.9 = 34.404 with three decimals.
    units.project.angle = UnitAngle::Gon;
    units.project.anglePrecision = 3;
    const QString gon = surface.GetStatsText();
    // Put back before the check, so the shared settings are restored whatever the check finds.
    units.project = kept;
    EXPECT_TRUE(gon.contains(u"Flattest triangle: 34.404gon\n"_s)) << gon.toStdString();
}

TEST_F(SurfaceModel, ALineMeasuredAlongAValleyBecomesABreakline)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    // The points form a kite 8 m long and 2 m wide. The short diagonal from 2 to 4 is the one a
    // triangulation of the points takes, and both its ends are at 5, so the middle at 4, 0 starts
    // at 5 although the valley floor is at 0.
    const std::array<Pnt, 4> points{Pnt{0, 0, 0, u"1"_s}, Pnt{4, -1, 5, u"2"_s}, Pnt{8, 0, 0, u"3"_s},
                                    Pnt{4, 1, 5, u"4"_s}};
    for (const Pnt& point : points)
        ASSERT_TRUE(store.StorePoint(point));
    SurfaceTY& surface = ProjectSurfaces::instance().pointDatabase();
    surface.display = SurfaceDisplay::Faces;
    ASSERT_TRUE(surface.UpdateSurface(false));
    const Coord2 floor{4, 0};
    EXPECT_THAT(surface.tin()->elevationAt(floor), Optional(DoubleNear(5.0, 1e-9)));

    // The valley floor from 1 to 3 as a line: the triangles now follow it.
    const TinSurface* before = surface.tin();
    FiguresBase& figures = FiguresBase::instance();
    figures.extendActiveFigure(points[0], FigureLineMode::Straight, u"DITCH"_s);
    figures.extendActiveFigure(points[2], FigureLineMode::Straight, u"DITCH"_s);
    // The line is forced into the existing triangulation, so the address stays the same while the
    // elevation in the middle drops from 5 to 0.
    EXPECT_EQ(surface.tin(), before);
    EXPECT_THAT(surface.tin()->elevationAt(floor), Optional(DoubleNear(0.0, 1e-9)));

    // Built again from the start, the figure's line holds.
    ASSERT_TRUE(surface.UpdateSurface(true));
    EXPECT_THAT(surface.tin()->elevationAt(floor), Optional(DoubleNear(0.0, 1e-9)));
}

/// Points on a 3 x 3 grid of 5 m, with the middle cell's two triangles marked invisible: a hole.
QByteArray landXmlSurface(bool flipped)
{
    // Ids run from 1 to 9 row by row, northwards, and each text is north, east, elevation. Fixed
    // notation keeps a northing of 5,400,000 from being written with an exponent. Each row is 1 m
    // higher than the one before, and only point 5 is raised by a further 0.5.
    QByteArray points;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            points += QStringLiteral("<P id=\"%1\">%2 %3 %4</P>")
                          .arg(r * 3 + c + 1)
                          .arg(5'400'000.0 + r * 5, 0, 'f', 3)
                          .arg(500'000.0 + c * 5, 0, 'f', 3)
                          .arg(100 + r + (r == 1 && c == 1 ? 0.5 : 0.0))
                          .toUtf8();
    // The cells of 1-2-5-4 and so on, each split along the diagonal that `flipped` chooses.
    QByteArray faces;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // The corners of one cell: for the first, a = 1 and b = 2 on the lower row, d = 4 and
            // e = 5 above them.
            const int a = r * 3 + c + 1, b = a + 1, d = a + 3, e = a + 4;
            // Only the cell 1-2-5-4 gets the attribute, on both of its triangles. The other three
            // cells keep six visible triangles.
            const bool hole = r == 0 && c == 0;
            const QByteArray i = hole ? " i=\"1\""_ba : ""_ba;
            // Flipped cells are split from b to d, the others from a to e. In a square both
            // diagonals fit the points equally well, so only the stored faces can tell which one
            // is right.
            if (flipped)
                faces += "<F" + i + ">" + QByteArray::number(a) + " " + QByteArray::number(b) + " " +
                         QByteArray::number(d) + "</F><F" + i + ">" + QByteArray::number(b) + " " +
                         QByteArray::number(e) + " " + QByteArray::number(d) + "</F>";
            else
                faces += "<F" + i + ">" + QByteArray::number(a) + " " + QByteArray::number(b) + " " +
                         QByteArray::number(e) + "</F><F" + i + ">" + QByteArray::number(a) + " " +
                         QByteArray::number(e) + " " + QByteArray::number(d) + "</F>";
        }
    return "<?xml version=\"1.0\"?><LandXML><Surfaces><Surface name=\"Design\"><Definition surfType=\"TIN\">"
           "<Pnts>" +
           points + "</Pnts><Faces>" + faces + "</Faces></Definition></Surface></Surfaces></LandXML>";
}

TEST_F(SurfaceModel, PreservedLandXmlSurfaceKeepsItsTrianglesAndHoles)
{
    bootWithProject();
    // Both diagonals are tried, so a build that ignores the stored faces and always splits the
    // same way fails in one of the rounds.
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        const QString path = TempHome::path(u"design.xml"_s);
        ASSERT_TRUE(replaceFile(path, landXmlSurface(flipped)));
        LXDocTY document;
        ASSERT_TRUE(LandXML::Load(path, document));
        // The surface is a part of the document, so the reference is valid only while the document
        // of this round lives.
        SurfaceTY& surface = document.surfaceGroups.begin()->second.surfaces.at(u"Design"_s);
        surface.display = SurfaceDisplay::Faces;

        ProgramSettings::instance().surfacePreserveTIN = true;
        ASSERT_TRUE(surface.UpdateSurface(true));
        const Mesh& kept = surface.tin()->mesh();
        // Four cells make eight triangles, and the two invisible ones are left out.
        EXPECT_EQ(kept.faces.size(), 6u);
        // In the hole there is no surface; elsewhere the stored diagonal holds.
        const Coord2 inHole{5'400'002.0, 500'003.0};
        EXPECT_EQ(surface.tin()->elevationAt(inHole), std::nullopt);
        // Cell 5-6-9-8: r=1, c=1. Its centre line along the stored diagonal.
        const Coord2 nearDiagonal{5'400'000.0 + 5 + 1.0, 500'000.0 + 5 + (flipped ? 4.0 : 1.0)};
        // The elevations of the corners 5, 6, 8 and 9. The place checked is a fifth of the way
        // along the stored diagonal: from 6 to 8 it is 101 + 1 * 0.2 = 101.2, from 5 to 9 it is
        // 101.5 + 0.5 * 0.2 = 101.6. The other diagonal would give another height.
        const double z5 = 101.5, z6 = 101, z8 = 102, z9 = 102;
        const double expected = flipped ? (z6 + (z8 - z6) * 0.2) : (z5 + (z9 - z5) * 0.2);
        EXPECT_THAT(surface.tin()->elevationAt(nearDiagonal), Optional(DoubleNear(expected, 1e-9)));

        ProgramSettings::instance().surfacePreserveTIN = false;
        ASSERT_TRUE(surface.UpdateSurface(true));
        // Built from the points alone, the hole is filled and all eight triangles appear.
        EXPECT_EQ(surface.tin()->mesh().faces.size(), 8u);

        // Every triangle has a 7.07 m diagonal. A 6 m side limit drops all the points' triangles, but the
        // file's own stay whole.
        const TerrainSettings before = surfaceModelSettings();
        surfaceModelSettings().maxSide = 6.0;
        // The build fails for want of triangles, but tin() still returns a triangulation, whose
        // list of faces is empty.
        EXPECT_FALSE(surface.UpdateSurface(true));
        EXPECT_TRUE(surface.tin()->mesh().faces.empty());
        ProgramSettings::instance().surfacePreserveTIN = true;
        ASSERT_TRUE(surface.UpdateSurface(true));
        EXPECT_EQ(surface.tin()->mesh().faces.size(), 6u);
        EXPECT_THAT(surface.tin()->elevationAt(nearDiagonal), Optional(DoubleNear(expected, 1e-9)));
        EXPECT_EQ(surface.tin()->elevationAt(inHole), std::nullopt);
        // Put back at the end of each round, because the next one needs triangles with sides above
        // 6 m again.
        surfaceModelSettings() = before;
    }
}

/// A sheared grid of `cells` x `cells` parallelograms whose stored diagonals are all the long ones, which a
/// triangulation of the points never chooses. Corners alternate between elevations 0 and 1.
QByteArray shearedGrid(int cells)
{
    QByteArray xml = "<?xml version=\"1.0\"?><LandXML><Surfaces><Surface name=\"Sheared\"><Definition><Pnts>";
    const int side = cells + 1;
    // Each row is 5 m north of the last and shifted 1 m east. The first cell has its corners at 0,
    // 0 and 0, 5 below, and at 5, 1 and 5, 6 above.
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            xml += "<P id=\"" + QByteArray::number(r * side + c + 1) + "\">" + QByteArray::number(r * 5) +
                   " " + QByteArray::number(c * 5 + r) + " " + QByteArray::number((r + c) % 2) + "</P>";
    xml += "</Pnts><Faces>";
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            // The stored diagonal joins a and e, which is √(5² + 6²) = 7.81 m in length, while b
            // to d is only √(5² + 4²) = 6.40 m. Corners a and e have the same elevation, b and d
            // the other one, so the height at the centre tells which diagonal was used.
            const int a = r * side + c + 1, b = a + 1, d = a + side, e = d + 1;
            for (const auto& [p, q, t] : {std::tuple{a, b, e}, {a, e, d}})
                xml += "<F>" + QByteArray::number(p) + " " + QByteArray::number(q) + " " +
                       QByteArray::number(t) + "</F>";
        }
    return xml + "</Faces></Definition></Surface></Surfaces></LandXML>";
}

TEST_F(SurfaceModel, ManyEdgesToForceAreForcedOnlyAfterAsking)
{
    bootWithProject();
    ProgramSettings::instance().surfacePreserveTIN = true;
    // The centre of the first cell lies on the stored diagonal, where the elevation is that of its corner 1.
    const Coord2 centre{2.5, 3.0};
    for (const auto& [cells, answer, stored] :
         {std::tuple{31, u""_s, true}, {32, u"No"_s, false}, {32, u"Yes"_s, true}}) {
        // One diagonal per cell has to be forced: 31 * 31 = 961 goes through without a question,
        // and 32 * 32 = 1024 asks. The limit lies between the two.
        SCOPED_TRACE(cells);
        const QString path = TempHome::path(u"sheared.xml"_s);
        ASSERT_TRUE(replaceFile(path, shearedGrid(cells)));
        LXDocTY document;
        ASSERT_TRUE(LandXML::Load(path, document));
        SurfaceTY& surface = document.surfaceGroups.begin()->second.surfaces.at(u"Sheared"_s);
        surface.display = SurfaceDisplay::Faces;
        bool built = false;
        if (answer.isEmpty()) { // 961 edges: no question
            built = surface.UpdateSurface(true);
        } else {
            // The question holds up UpdateSurface(), so the call runs through ui.run and its
            // result is read after ui.settle(). The case without a question can call it directly.
            ui.run([&] { built = surface.UpdateSurface(true); });
            ui.answer(u"1024 edges"_s, answer);
        }
        ui.settle();
        // Answering No is no failure: the surface is built with the diagonals that suit the
        // points.
        ASSERT_TRUE(built);
        // The number of triangles is the same with either diagonal, so it proves only that the
        // grid is complete. The elevation below tells the two apart.
        EXPECT_EQ(surface.tin()->mesh().faces.size(), std::size_t(2 * cells * cells));
        EXPECT_THAT(surface.tin()->elevationAt(centre), Optional(DoubleNear(stored ? 0.0 : 1.0, 1e-9)));
    }
}

TEST(SurfaceEdgeLogic, FindsTheStoredDiagonalAndKeepsIdsApartThatShareABucket)
{
    // A square whose stored diagonal is 2-4, triangulated along 1-3.
    Definition definition;
    const std::array<Coord3, 4> corners{Coord3{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (int i = 0; i < 4; ++i)
        definition.addPoint(LXP{.id = i + 1, .position = corners[std::size_t(i)]});
    // The first two faces share the edge 2-4. The third names a corner 99 that no point has.
    definition.faceSets.emplace_back().faces = {LXF{{1, 2, 4}, 3}, LXF{{2, 3, 4}, 3}, LXF{{2, 3, 99}, 3}};

    CSurfaceXmlLogic logic;
    // AddPoint takes east before north, the other way round from Coord3.
    for (const LXP& p : definition.points())
        logic.AddPoint(p.id, p.position.east, p.position.north, p.position.elev);
    // Given in another order than added.
    const double x[] = {1, 0, 0, 1}, y[] = {1, 0, 1, 0}, z[] = {0, 0, 0, 0};
    // The points are recognised by their coordinates: 1, 1 is point 3 and 0, 0 is point 1,
    // whatever their place in the arrays.
    ASSERT_TRUE(logic.AddPoints(4, x, y, z));
    // Vertex 0 is point 3, 1 point 1, 2 point 4, 3 point 2: triangles 1-2-3 and 1-3-4 about the diagonal 1-3.
    const quint32 neighbours[] = {3, 1, 2, 3, 0, 2, 1, 0, 0, 1};
    // Each number is where a vertex's neighbours end in the list above, and the next vertex begins
    // there. Vertex 0 has the entries 0 to 2, vertex 1 has 3 to 5, vertex 2 has 6 and 7, and
    // vertex 3 has 8 and 9.
    const quint32 ends[] = {3, 6, 8, 10};
    ASSERT_TRUE(logic.AddBreaklines(4, neighbours, ends, nullptr));
    const std::optional<int> missing = logic.ExtractBoundary(definition, nullptr);
    ASSERT_EQ(missing, 1); // the face with the unknown corner 99 is skipped, not joined to another point
    // The one edge that is missing is the stored diagonal, given here with its ends in reverse
    // order.
    EXPECT_TRUE(logic.GetPoint(0)->Joins(4, 2));
    // Four points were added before, so coordinates for three are refused.
    EXPECT_FALSE(logic.AddPoints(3, x, y, z));

    // 65541 is 5 + 65536 and 65545 is 9 + 65536, so each pair agrees in its low 16 bits. The
    // points are declared before the collection, which holds their addresses.
    CPointDouble p5{5}, p9{9}, q5{65541}, q9{65545};
    CLinePtrCollection edges;
    edges.Add({&p5, &p9});
    edges.Add({&q9, &q5});
    EXPECT_TRUE(edges.Contains(5, 9));
    EXPECT_TRUE(edges.Contains(65545, 65541));
    // Both ids occur in the collection, but in different lines, so finding each by itself is not
    // enough.
    EXPECT_FALSE(edges.Contains(5, 65545));
    edges.AddTriangle(&p5, &p9, nullptr);
    EXPECT_EQ(edges.size(), 2);
}

TEST(SurfaceDrawing, FaceColoursStayVisibleOnTheMap)
{
    // On a white map 7 and 255 turn into 0, and on a dark one 0 turns into 255. Other colours pass
    // unchanged, and so does -1.
    const struct {
        int colour;
        bool whiteMap;
        int shown;
    } cases[] = {{7, true, 0},  {255, true, 0},   {0, false, 255},
                 {7, false, 7}, {130, true, 130}, {-1, true, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(visibleFaceColour(c.colour, c.whiteMap), c.shown) << c.colour << c.whiteMap;
}

TEST(SurfaceDrawing, AnIntervalThatWouldDrawTooManyLinesGivesWayToARoundOne)
{
    const Mesh hill{.vertices = {{0, 0, 0}, {10, 0, 0}, {5, 5, 3}}, .faces = {{0, 1, 2}}};
    const TerrainSettings saved = surfaceModelSettings();
    // Over a height of 3 m this interval gives about 12 levels and is kept. The one tried next
    // would give 30,000, so 0.5 takes its place.
    surfaceModelSettings().contourInterval = 0.25;
    EXPECT_EQ(contourIntervalFor(hill), 0.25);
    surfaceModelSettings().contourInterval = 1e-4;
    EXPECT_EQ(contourIntervalFor(hill), 0.5);
    surfaceModelSettings() = saved;
}

TEST_F(SurfaceModel, LargeLandXmlSurfaceFarFromTheOriginKeepsItsMillimetres)
{
    bootWithProject();
    constexpr int kSide = 265; // 70,225 points
    QByteArray xml = "<?xml version=\"1.0\"?><LandXML><Surfaces><Surface name=\"Site\"><Definition><Pnts>";
    // One counter gives both row and column, so the ids follow the order of the points and the
    // last one is row 264, column 264. The heights change in steps of a millimetre, so rounding in
    // reading or building shows up.
    for (int i = 0; i < kSide * kSide; ++i) {
        const int r = i / kSide, c = i % kSide;
        xml += "<P id=\"" + QByteArray::number(i + 1) + "\">" +
               QByteArray::number(5'400'000.001 + r * 2.003, 'f', 3) + " " +
               QByteArray::number(700'000.007 + c * 1.999, 'f', 3) + " " +
               QByteArray::number(250.0 + 0.001 * ((r * 7 + c * 3) % 1000), 'f', 3) + "</P>";
    }
    xml += "</Pnts></Definition></Surface></Surfaces></LandXML>";
    const QString path = TempHome::path(u"site.xml"_s);
    ASSERT_TRUE(replaceFile(path, xml));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    SurfaceTY& surface = document.surfaceGroups.begin()->second.surfaces.at(u"Site"_s);
    surface.display = SurfaceDisplay::Edges;
    ASSERT_TRUE(surface.UpdateSurface(false));
    const Mesh& mesh = surface.tin()->mesh();
    ASSERT_EQ(mesh.vertices.size(), std::size_t(kSide * kSide));
    // 264 * 264 cells with two triangles each make 139,392, so no cell is left open.
    EXPECT_EQ(mesh.faces.size(), std::size_t(2 * (kSide - 1) * (kSide - 1)));
    // The mesh may number its vertices in its own order, so the last point is found through the
    // table from points to vertices.
    const int last = surface.tin()->vertexOfPoint().back();
    // Near 5,400,000 a single-precision number moves in steps of 0.5 m, so this tolerance holds
    // only if the full precision is kept from the file to the mesh.
    EXPECT_NEAR(mesh.world(last).north, 5'400'000.001 + 264 * 2.003, 1e-6);
    EXPECT_NEAR(mesh.world(last).east, 700'000.007 + 264 * 1.999, 1e-6);
    // The place is the point at row 100, column 57, where 700 + 171 = 871 gives an elevation of
    // 250.871.
    const Coord2 node{5'400'000.001 + 100 * 2.003, 700'000.007 + 57 * 1.999};
    EXPECT_THAT(surface.tin()->elevationAt(node),
                Optional(DoubleNear(250.0 + 0.001 * ((700 + 171) % 1000), 1e-6)));
}

TEST_F(SurfaceModel, SurfaceFilesComeAndGoWithTheirSets)
{
    bootWithProject();
    ProjectSurfaces& surfaces = ProjectSurfaces::instance();
    const QString path = TempHome::path(u"levels.tkb"_s);
    Mesh square{.origin = {0, 0},
                .vertices = {{0, 0, 2}, {10, 0, 2}, {10, 10, 2}, {0, 10, 2}},
                .faces = {{0, 1, 2}, {0, 2, 3}}};
    // The file holds two surfaces with the same mesh, and the one named DOT is not taken over, so
    // the set below has a single entry.
    const std::vector<TkbSurface> stored{{u"Level"_s, {}, square}, {u"DOT"_s, {}, square}};
    ASSERT_TRUE(writeTkbFile(path, stored));

    Result<SurfacesTY*> set = surfaces.AddFile(path);
    ASSERT_TRUE(set);
    EXPECT_EQ((*set)->name, u"levels.tkb"_s);
    ASSERT_EQ((*set)->surfaces.size(), 1u);
    SurfaceTY& level = (*set)->surfaces.begin()->second;
    // Adding a file only lists its surfaces; nothing is built until one is given something to
    // display and updated.
    EXPECT_FALSE(level.built);
    level.display = SurfaceDisplay::Contours;
    ASSERT_TRUE(level.UpdateSurface(false));
    EXPECT_TRUE(level.built);
    level.display = 0;
    ASSERT_TRUE(level.UpdateSurface(false));
    EXPECT_FALSE(level.built);
    EXPECT_NE(level.tin(), nullptr); // kept: switching it on again needs no file

    ASSERT_TRUE(surfaces.AddFile(path)); // the same file again fills the same set
    EXPECT_EQ(surfaces.files(), QStringList{path});
    // The chosen surface belongs to the set that is removed next, so the choice has to be cleared
    // with it, or GetSurface() would return a surface that no longer exists.
    surfaces.SetSurface(&(*set)->surfaces.begin()->second);
    surfaces.RemoveBySourceKind(SurfaceSource::File);
    EXPECT_EQ(surfaces.GetSurface(), nullptr);
    EXPECT_TRUE(surfaces.files().isEmpty());
    EXPECT_EQ(surfaces.sets().size(), 1u); // "User Surfaces" stays

    ASSERT_TRUE(replaceFile(path, "not a surface"_ba));
    // A file that cannot be read must not leave an empty set behind, as the count after it proves.
    EXPECT_FALSE(surfaces.AddFile(path));
    EXPECT_EQ(surfaces.sets().size(), 1u);
}

} // namespace

namespace {

TEST_F(SurfaceModel, ShownContoursGoToTheDrawingExport)
{
    bootWithProject();
    // The same pyramid as above, with its base at 0 and its top at 3, so 2 is the only contour
    // level between them.
    const double corners[][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 5, 3}};
    int name = 1;
    for (const auto& c : corners)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));
    SurfaceTY& surface = ProjectSurfaces::instance().pointDatabase();
    surface.display = SurfaceDisplay::Contours;
    ASSERT_TRUE(surface.UpdateSurface(false));

    const QString path = TempHome::path(u"site.dxf"_s);
    // Points and lines are switched off, so what is counted below comes from the contours alone.
    ASSERT_TRUE(DxfExport::ExportPointsToDxf(path, {.points = false, .lines = false, .contours = true}));
    const QByteArray drawing = TempHome::read(path);
    EXPECT_TRUE(drawing.contains(" 0\nLAYER\n 2\nCONTOUR\n"));
    // At the interval of 2, one square that runs round: four corners and the first again, at its level.
    EXPECT_EQ(drawing.count(" 0\nPOLYLINE\n 8\nCONTOUR\n"), 1);
    EXPECT_EQ(drawing.count(" 0\nVERTEX\n 8\nCONTOUR\n"), 5);
    // The elevation is written once for each of the five vertices and once more in the head of the
    // polyline, which makes six.
    EXPECT_EQ(drawing.count("\n 30\n2.000"), 6);

    // The second export replaces the file at the same path. Without contours even the layer of
    // that name must be gone.
    ASSERT_TRUE(DxfExport::ExportPointsToDxf(path, {.points = false, .lines = false, .contours = false}));
    EXPECT_FALSE(TempHome::read(path).contains("CONTOUR"));
}

} // namespace
