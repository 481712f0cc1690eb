/*
 * Checks terrain surfaces from end to end on shapes simple enough to work out by hand. Points go
 * through TinSurface::build, and the mesh it yields is handed to the volume, contour, statistics
 * and file functions, whose figures are compared with the hand-worked ones. Small helpers in the
 * anonymous namespace make the points and compare volume results. Each test builds its own
 * surfaces, and random points come from seeded generators, so the tests share no changing state
 * and can run in any order. Several cases use large coordinates, so that lost precision shows up
 * as a wrong figure.
 */
#include "platform/base/Strings.h"
#include "platform/terrain/Contours.h"
#include "platform/terrain/SurfaceStatistics.h"
#include "platform/terrain/TinSurface.h"
#include "platform/terrain/TkbFile.h"
#include "platform/terrain/Volumes.h"
#include "support/TempHome.h"

#include <QFile>

#include <random>

using testing::DoubleNear;
using testing::Optional;

namespace {

/// Far from the grid's origin, where single precision would keep half metres.
constexpr Coord2 kFar{5'400'000.0, 500'000.0};

// Takes east before north, as x and y are usually read, while Coord3 is filled north first.
// Swapping the two goes unnoticed on the square shapes but not on the ramps and tilted planes.
Coord3 at(Coord2 origin, double east, double north, double elev)
{
    return {origin.north + north, origin.east + east, elev};
}

/// A square pyramid: base 10 x 10 at elevation 0, apex at 3.
std::vector<Coord3> pyramid(Coord2 origin)
{
    return {at(origin, 0, 0, 0), at(origin, 10, 0, 0), at(origin, 10, 10, 0), at(origin, 0, 10, 0),
            at(origin, 5, 5, 3)};
}

/// The level plane z over the same square.
std::vector<Coord3> flat(Coord2 origin, double z, double size = 10)
{
    return {at(origin, 0, 0, z), at(origin, size, 0, z), at(origin, size, size, z), at(origin, 0, size, z)};
}

// Triangulates the points without break lines. Tests that need break lines call TinSurface::build
// themselves or add them afterwards.
TinSurface surfaceOf(const std::vector<Coord3>& points, const TerrainSettings& settings = {})
{
    return TinSurface::build(points, {}, settings);
}

// Net and mean depth are derived here from the expected cut and fill, so a caller states only
// three figures. The area must not be zero, as it divides. A failed problem check leaves this
// helper only, and the calling test goes on with its next line.
void expectVolumes(const VolumeOutcome& outcome, double cut, double fill, double area)
{
    ASSERT_EQ(outcome.problem, VolumeProblem::None);
    EXPECT_NEAR(outcome.result.cut, cut, 1e-6);
    EXPECT_NEAR(outcome.result.fill, fill, 1e-6);
    EXPECT_NEAR(outcome.result.net, cut - fill, 1e-6);
    EXPECT_NEAR(outcome.result.planArea, area, 1e-6);
    EXPECT_NEAR(outcome.result.meanDepth, (cut - fill) / area, 1e-9);
}

TEST(TerrainVolumes, PyramidAgainstLevelsAndSurfacesNearAndFarFromTheOrigin)
{
    for (const Coord2 origin : {Coord2{0, 0}, kFar}) {
        // Adds the origin's north to failure messages, since both passes run the same lines.
        SCOPED_TRACE(origin.north);
        const TinSurface hill = surfaceOf(pyramid(origin));
        // The whole pyramid lies above its base: 100 * 3 / 3 = 100.
        expectVolumes(volumeToLevel(hill.mesh(), 0.0), 100.0, 0.0, 100.0);
        // The part above half height is the pyramid at half scale, 100 / 8 = 12.5. The level holds
        // 100 * 1.5 = 150 below it, of which the pyramid fills 100 - 12.5 = 87.5, leaving 62.5 to
        // fill.
        expectVolumes(volumeToLevel(hill.mesh(), 1.5), 12.5, 62.5, 100.0);
        // A level above the apex leaves no cut: 100 * 4 - 100 = 300 of fill.
        expectVolumes(volumeToLevel(hill.mesh(), 4.0), 0.0, 300.0, 100.0);

        const TinSurface level = surfaceOf(flat(origin, 1.5));
        // The same level given as a surface must agree with the plain number. Cut is where the
        // first surface lies above the second, so exchanging them exchanges cut and fill.
        expectVolumes(volumeBetween(hill.mesh(), level.mesh()), 12.5, 62.5, 100.0);
        expectVolumes(volumeBetween(level.mesh(), hill.mesh()), 62.5, 12.5, 100.0);
    }
}

TEST(TerrainVolumes, CrossingSurfacesSplitWhereTheyMeet)
{
    // z = east against z = 10 - east: they cross along east = 5, and each side holds 10 * 25.
    const TinSurface rising = surfaceOf({{0, 0, 0}, {0, 10, 10}, {10, 10, 10}, {10, 0, 0}});
    // The line where the surfaces meet runs through the inside of triangles. Taking one depth
    // difference per triangle without splitting would let cut and fill cancel, and only the net of
    // 0 would come out right.
    const TinSurface falling = surfaceOf({{0, 0, 10}, {0, 10, 0}, {10, 10, 0}, {10, 0, 10}});
    expectVolumes(volumeBetween(rising.mesh(), falling.mesh()), 250.0, 250.0, 100.0);
}

TEST(TerrainVolumes, CountOnlyTheOverlapAndRefuseWhatCannotBeComputed)
{
    const TinSurface hill = surfaceOf(pyramid({0, 0}));
    // A plane over the right half only: half the pyramid lies over it.
    std::vector<Coord3> half{at({0, 0}, 5, 0, 0), at({0, 0}, 20, 0, 0), at({0, 0}, 20, 10, 0),
                             at({0, 0}, 5, 10, 0)};
    // The plane reaches on to east 20, but only east 5 to 10 is shared, so the area is 5 * 10 =
    // 50.
    expectVolumes(volumeBetween(hill.mesh(), surfaceOf(half).mesh()), 50.0, 0.0, 50.0);

    // This square starts at 100, 100 and so has no ground in common with the pyramid.
    const TinSurface away = surfaceOf(flat({100, 100}, 0));
    EXPECT_EQ(volumeBetween(hill.mesh(), away.mesh()).problem, VolumeProblem::NoOverlap);
    EXPECT_EQ(volumeToLevel(Mesh{}, 0).problem, VolumeProblem::EmptySurface);
    // Two corners enclose no area. The next boundary is a proper triangle but lies off the
    // surface, which is a different problem.
    const std::vector<Coord2> line{{0, 0}, {5, 5}};
    EXPECT_EQ(volumeToLevel(hill.mesh(), 0, line).problem, VolumeProblem::BoundaryTooSmall);
    const std::vector<Coord2> elsewhere{{50, 50}, {50, 60}, {60, 60}};
    EXPECT_EQ(volumeToLevel(hill.mesh(), 0, elsewhere).problem, VolumeProblem::NoOverlap);
}

TEST(TerrainVolumes, ConcaveBoundaryGivesTheVolumeWorkedOutByHand)
{
    // z = east over 10 x 10, inside an L: [0,10] x [0,4] and [0,4] x [4,10]. By hand: 4 * 50 + 6 * 8 = 248.
    for (const Coord2 origin : {Coord2{0, 0}, kFar}) {
        const TinSurface ramp = surfaceOf(
            {at(origin, 0, 0, 0), at(origin, 10, 0, 10), at(origin, 10, 10, 10), at(origin, 0, 10, 0)});
        std::vector<Coord2> ell;
        // The pairs are east, north. The corner at 4, 4 is the one that turns inward.
        for (const auto& [e, n] : {std::pair{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}})
            ell.push_back({origin.north + n, origin.east + e});
        expectVolumes(volumeToLevel(ramp.mesh(), 0.0, ell), 248.0, 0.0, 64.0);
        std::ranges::reverse(ell); // clockwise the same
        expectVolumes(volumeToLevel(ramp.mesh(), 0.0, ell), 248.0, 0.0, 64.0);
    }
}

TEST(TerrainBuild, BreaklineAcrossAValleyIsFollowedByTheTriangles)
{
    // Delaunay alone joins the two high points across the short diagonal and fills the valley.
    const std::vector<Coord3> points{{0, 0, 0}, {-1, 4, 5}, {0, 8, 0}, {1, 4, 5}};
    // The high points lie 2 apart and the low ones 8 apart, crossing at north 0, east 4. The
    // elevation there tells which diagonal was chosen: 5 along the high points, 0 along the
    // valley. This surface is not const because a break line is added to it below.
    TinSurface plain = surfaceOf(points);
    EXPECT_THAT(plain.elevationAt(Coord2{0, 4}), Optional(DoubleNear(5.0, 1e-9)));
    // Added later, after a lookup: the faces that the lookup knew are gone.
    ASSERT_TRUE(plain.addBreakline({0, 0, 0}, {0, 8, 0}));
    EXPECT_THAT(plain.elevationAt(Coord2{0, 4}), Optional(DoubleNear(0.0, 1e-9)));

    const std::array<Coord3, 2> valley{Coord3{0, 0, 0}, Coord3{0, 8, 0}};
    // The span views the single array as a list of one break line.
    const TinSurface forced = TinSurface::build(points, std::span(&valley, 1), {});
    EXPECT_THAT(forced.elevationAt(Coord2{0, 4}), Optional(DoubleNear(0.0, 1e-9)));
    // Both ends fall on given points, so no vertex is added and the edge joins vertices 0 and 2.
    // The direction of the edge is left open, hence the minimum and maximum.
    ASSERT_EQ(forced.mesh().breaklineEdges.size(), 1u);
    const auto edge = forced.mesh().breaklineEdges.front();
    EXPECT_EQ(std::min(edge[0], edge[1]), 0);
    EXPECT_EQ(std::max(edge[0], edge[1]), 2);
}

TEST(TerrainBuild, CrossingBreaklinesMeetAtTheirMeanElevation)
{
    const std::vector<Coord3> corners{{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
    const std::array<std::array<Coord3, 2>, 2> lines{
        {{Coord3{-5, 0, 2}, Coord3{5, 0, 4}}, {Coord3{0, -5, 10}, Coord3{0, 5, 10}}}};
    const TinSurface surface = TinSurface::build(corners, lines, {});
    // At the crossing the first line is halfway from 2 to 4, so 3, and the second is level at 10,
    // which gives 6.5.
    EXPECT_THAT(surface.elevationAt(Coord2{0, 0}), Optional(DoubleNear((3.0 + 10.0) / 2, 1e-9)));
    // Four corners, four line ends and the one crossing point. The crossing cuts each line in two,
    // which makes the four edges below.
    EXPECT_EQ(surface.mesh().vertices.size(), 9u);
    EXPECT_EQ(surface.mesh().breaklineEdges.size(), 4u);
}

TEST(TerrainBuild, DuplicatesMinimumElevationAndMaximumSide)
{
    std::vector<Coord3> points = pyramid({0, 0});
    points.push_back({5, 5, 4});            // the apex again, measured higher: the later shot holds
    points.push_back({20, 20, -150});       // below the minimum elevation
    points.push_back({20, 20, kUndefined}); // no elevation
    const TinSurface surface = surfaceOf(points);
    // Neither point at 20, 20 becomes a vertex, and the repeated apex shares the existing one.
    EXPECT_EQ(surface.mesh().vertices.size(), 5u);
    // Only the two points without a usable elevation count as left out; the duplicate does not.
    EXPECT_EQ(surface.leftOutCount(), 2);
    EXPECT_THAT(surface.elevationAt(Coord2{5, 5}), Optional(DoubleNear(4.0, 1e-12)));
    // Points 4 and 5 are the two shots of the apex. Both indexes lead to the same vertex, although
    // only the later elevation is kept.
    EXPECT_EQ(surface.vertexOfPoint()[5], surface.vertexOfPoint()[4]);

    // Sides of 10 and 7.07: a limit of 8 keeps nothing of the square but the apex's triangles are gone too.
    const TinSurface limited = surfaceOf(pyramid({0, 0}), {.maxSide = 8.0});
    // Each of the four triangles has a base side of 10, so a limit of 8 removes them all. The
    // surface then reports Collinear, although its points are not in line.
    EXPECT_TRUE(limited.mesh().faces.empty());
    EXPECT_EQ(limited.problem(), TerrainProblem::Collinear);
    EXPECT_EQ(limited.elevationAt(Coord2{5, 2}), std::nullopt);
    // A side exactly as long as the limit is still allowed.
    EXPECT_EQ(surfaceOf(pyramid({0, 0}), {.maxSide = 10.0}).mesh().faces.size(), 4u);
}

TEST(TerrainBuild, TooFewAndCollinearPointsGiveNoSurface)
{
    EXPECT_EQ(surfaceOf({}).problem(), TerrainProblem::TooFewPoints);
    EXPECT_EQ(surfaceOf({{0, 0, 1}, {1, 1, 1}}).problem(), TerrainProblem::TooFewPoints);
    // In line is judged in plan, so the differing elevation of the last point does not help. The
    // lookup below finds nothing even at a measured point, because there is no triangle to
    // interpolate in.
    const TinSurface inLine = surfaceOf({{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 5}});
    EXPECT_EQ(inLine.problem(), TerrainProblem::Collinear);
    EXPECT_EQ(inLine.elevationAt(Coord2{1, 1}), std::nullopt);
    EXPECT_EQ(volumeToLevel(inLine.mesh(), 0).problem, VolumeProblem::EmptySurface);
}

TEST(TerrainBuild, OnePointAddedGivesTheSurfaceOfAllPointsBuiltAtOnce)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(0, 100);
    std::vector<Coord3> points;
    for (int i = 0; i < 300; ++i)
        points.push_back({kFar.north + spread(random), kFar.east + spread(random), spread(random) / 10});
    // Everything but the last point, which is then added on its own.
    TinSurface live = surfaceOf({points.begin(), points.end() - 1});
    ASSERT_EQ(live.problem(), TerrainProblem::None);
    EXPECT_TRUE(live.addPoint(points.back()));
    // A point without an elevation is refused. The comparison below comes after this call, so it
    // also shows that the refusal left the triangles alone.
    EXPECT_FALSE(live.addPoint({kFar.north, kFar.east, kUndefined}));
    const TinSurface whole = surfaceOf(points);

    // Turns each triangle into its sorted corner coordinates and collects them in a set. Vertex
    // numbers, the starting corner and the listing order may differ between the two ways of
    // building, and none of them affects the comparison.
    const auto facesAsPoints = [](const Mesh& mesh) {
        std::set<std::array<std::pair<double, double>, 3>> faces;
        for (const auto& face : mesh.faces) {
            std::array<std::pair<double, double>, 3> corners;
            for (int i = 0; i < 3; ++i)
                corners[i] = {mesh.world(face[i]).north, mesh.world(face[i]).east};
            std::ranges::sort(corners);
            faces.insert(corners);
        }
        return faces;
    };
    EXPECT_EQ(facesAsPoints(live.mesh()), facesAsPoints(whole.mesh()));
    const Coord2 probe{kFar.north + 50.5, kFar.east + 49.5};
    EXPECT_EQ(live.elevationAt(probe), whole.elevationAt(probe));
}

TEST(TerrainBuild, ListingKeepsEveryNumberAndTheOrderOfTheTriangles)
{
    // Surface files and the sums over triangles depend on the order of the listing as well as on its numbers,
    // so a listing must stay the same to the bit: the digests are of the listing as it has been made so far.
    const auto digest = [](const Mesh& mesh) {
        std::uint64_t hash = 0xcbf29ce484222325;
        const auto add = [&](const void* data, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i)
                hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 0x100000001b3;
        };
        add(mesh.vertices.data(), mesh.vertices.size() * sizeof(LocalPoint));
        add(mesh.faces.data(), mesh.faces.size() * sizeof(mesh.faces[0]));
        add(mesh.breaklineEdges.data(), mesh.breaklineEdges.size() * sizeof(mesh.breaklineEdges[0]));
        return hash;
    };
    std::mt19937 random(3);
    // Whole millimetres from 0 to 99.999, taken straight from the generator. The standard fixes
    // the output of mt19937 but not that of its distributions, so the points are the same with
    // every standard library.
    const auto metres = [&] { return double(random() % 100'000) / 1000; };
    std::vector<Coord3> points;
    // Braces evaluate from left to right, so north, east and elevation draw their numbers in that
    // order. Changing the order or number of draws changes the points and with them every digest
    // below.
    for (int i = 0; i < 2000; ++i)
        points.push_back({kFar.north + metres(), kFar.east + metres(), metres() / 10});
    const TinSurface plain = surfaceOf(points);
    EXPECT_EQ(plain.mesh().faces.size(), 3973u);
    EXPECT_EQ(digest(plain.mesh()), 0xe0d96707a290e6d3u);

    // Shots again in one place, one without an elevation, and break lines of which two cross.
    for (int i = 0; i < 40; ++i)
        points.push_back({points[i * 37].north, points[i * 37].east, points[i * 37].elev + 1});
    points.push_back({kFar.north + 1, kFar.east + 1, kUndefined});
    const std::array<std::array<Coord3, 2>, 3> lines{{{at(kFar, 10, 10, 1), at(kFar, 90, 90, 2)},
                                                      {at(kFar, 10, 90, 3), at(kFar, 90, 10, 4)},
                                                      {at(kFar, 5, 50, 5), at(kFar, 40, 52, 6)}}};
    const TinSurface surface = TinSurface::build(points, lines, {});
    // The two diagonals cross near 50, 50 and become two edges each; the third line meets neither
    // and stays whole: 2 + 2 + 1 = 5.
    EXPECT_EQ(surface.mesh().breaklineEdges.size(), 5u);
    // Each break line edge comes from the first of its two faces in the triangulation's order, not from the
    // one that lay lower in memory, so its direction no longer changes with what else the program holds.
    EXPECT_EQ(digest(surface.mesh()), 0x9e06cf4299e6f093u);

    // Enough points that their order for insertion is worked out on several cores, again some of them twice.
    for (int i = 0; i < 38'000; ++i)
        points.push_back({kFar.north + metres(), kFar.east + metres(), metres() / 10});
    // There are 40,041 points by now and the highest index read is 299 * 113 = 33,787, so the
    // repeats are spread over most of the list.
    for (int i = 0; i < 300; ++i)
        points.push_back({points[i * 113].north, points[i * 113].east, points[i * 113].elev + 2});
    const TinSurface large = surfaceOf(points);
    EXPECT_EQ(digest(large.mesh()), 0x499593ac5fcb1f2du);
}

TEST(TerrainGrid, InterpolatesTheTinAtRoundNodes)
{
    // A tilted plane: the grid model of it is the same plane, so volumes agree where the grid covers.
    const std::vector<Coord3> plane{at(kFar, 0.3, 0.3, 1.0), at(kFar, 20.3, 0.3, 11.0),
                                    at(kFar, 20.3, 10.3, 13.0), at(kFar, 0.3, 10.3, 3.0)};
    // The plane is 1 + 0.5 * (east - 0.3) + 0.2 * (north - 0.3). Its corners lie off the whole
    // metres, so no grid node coincides with a given point.
    const TinSurface grid = surfaceOf(plane, {.gridSize = 1.0, .model = TerrainSettings::Model::Grid});
    EXPECT_EQ(grid.gridSpacing(), 1.0);
    // Nodes at whole coordinates from 1 to 20 east and 1 to 10 north: 19 x 9 cells.
    EXPECT_EQ(grid.mesh().faces.size(), 2u * 19 * 9);
    EXPECT_THAT(grid.elevationAt(Coord2{kFar.north + 5.5, kFar.east + 7.25}),
                Optional(DoubleNear(1.0 + 0.5 * 6.95 + 0.2 * 5.2, 1e-9)));
    // The box of 10 x 6 lies wholly within the nodes. Without it the grid, which covers less than
    // the plane does, would give a smaller volume.
    const std::vector<Coord2> box{{kFar.north + 2, kFar.east + 2},
                                  {kFar.north + 2, kFar.east + 12},
                                  {kFar.north + 8, kFar.east + 12},
                                  {kFar.north + 8, kFar.east + 2}};
    const VolumeOutcome exact = volumeToLevel(surfaceOf(plane).mesh(), 0.0, box);
    expectVolumes(volumeToLevel(grid.mesh(), 0.0, box), exact.result.cut, 0.0, 60.0);

    // Both results are the root of the first figure divided by the second: 10,000 / 100 = 100
    // gives 10, and 10,000 / 400 = 25 gives 5.
    EXPECT_EQ(automaticGridSize(10'000, 100), 10.0);
    EXPECT_EQ(automaticGridSize(10'000, 400), 5.0);
    // With no grid size given, the grid model still has to find a spacing that yields cells.
    EXPECT_GT(surfaceOf(plane, {.model = TerrainSettings::Model::Grid}).mesh().faces.size(), 0u);
}

TEST(TerrainContours, PyramidGivesClosedSquaresAtEachWholeLevel)
{
    const TinSurface hill = surfaceOf(pyramid(kFar));
    const std::vector<ContourLine> lines = contours(hill.mesh(), 1.0);
    ASSERT_EQ(lines.size(), 2u); // levels 1 and 2; the base only touches 0, the apex 3
    for (const ContourLine& line : lines) {
        EXPECT_TRUE(line.closed);
        double length = 0;
        for (std::size_t i = 0; i < line.vertices.size(); ++i) {
            const Coord3& a = line.vertices[i];
            // Wraps from the last vertex to the first, so the closing side is counted.
            const Coord3& b = line.vertices[(i + 1) % line.vertices.size()];
            // Compared exactly: vertices carry the level itself, not an interpolated value close
            // to it.
            EXPECT_EQ(a.elev, line.level);
            length += std::hypot(a.north - b.north, a.east - b.east);
        }
        // At height z the square has sides of 10 * (1 - z / 3), so level 1 measures about 26.67
        // around and level 2 about 13.33.
        EXPECT_NEAR(length, 4 * 10 * (1 - line.level / 3), 1e-6) << line.level;
    }
    EXPECT_TRUE(contours(hill.mesh(), 0.0).empty());
    EXPECT_TRUE(contours(hill.mesh(), 1e-6).empty()); // would be millions of levels
    EXPECT_EQ(roundContourInterval(37), 5.0);
    EXPECT_EQ(roundContourInterval(3), 0.5);
}

TEST(TerrainStatistics, PyramidFigures)
{
    const std::optional<SurfaceStatistics> s = surfaceStatistics(surfaceOf(pyramid(kFar)).mesh());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->minNorth, kFar.north);
    EXPECT_EQ(s->maxEast, kFar.east + 10);
    EXPECT_EQ(s->maxElev, 3.0);
    EXPECT_EQ(s->points, 5u);
    EXPECT_EQ(s->triangles, 4u);
    EXPECT_NEAR(s->planArea, 100.0, 1e-9);
    // Each face has a base of 10 and a slant height of hypot(5, 3), about 5.83, so the four
    // together make about 116.6.
    EXPECT_NEAR(s->surfaceArea, 4 * 0.5 * 10 * std::hypot(5, 3), 1e-9);
    // All four faces are equally steep, about 30.96 degrees, so the smallest slope is that of any
    // face.
    EXPECT_NEAR(s->minSlope, std::atan(3.0 / 5.0) * 180 / M_PI, 1e-9);
    // Above is measured from the lowest elevation, 0, and below from the highest, 3: the enclosing
    // box of 300 less the pyramid's 100 leaves 200.
    EXPECT_NEAR(s->volumeAbove, 100.0, 1e-9);
    EXPECT_NEAR(s->volumeBelow, 200.0, 1e-9);
    EXPECT_FALSE(surfaceStatistics(Mesh{}));
    // One colour index for each triangle, not for each of the five vertices.
    const std::vector<int> colours = elevationColours(surfaceOf(pyramid(kFar)).mesh());
    EXPECT_EQ(colours.size(), 4u);
}

TEST(TerrainFile, KeepsSurfacesToTheMillimetreAndRefusesOthers)
{
    const TempHome home;
    const QString path = TempHome::path(u"site.tkb"_s);
    std::vector<Coord3> points = pyramid(kFar);
    // Moves the apex to odd millimetres, so that rounding on the way through the file would show.
    points[4] = {kFar.north + 5.001, kFar.east + 4.999, 3.123};
    const TinSurface hill = surfaceOf(points);
    const std::vector<TkbSurface> written{{u"Ground"_s, u"Before stripping"_s, hill.mesh()},
                                          {u"Level"_s, {}, surfaceOf(flat(kFar, 1.5)).mesh()}};
    ASSERT_TRUE(writeTkbFile(path, written));

    Result<std::vector<TkbSurface>> read = readTkbFile(path);
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].name, u"Ground"_s);
    EXPECT_EQ((*read)[0].description, u"Before stripping"_s);
    const Mesh& back = (*read)[0].mesh;
    EXPECT_EQ(back.faces, hill.mesh().faces);
    // Exact against the mesh that was written, but only within a tolerance against the coordinates
    // typed in, as the mesh keeps its vertices in local form.
    EXPECT_EQ(back.world(4), hill.mesh().world(4));
    EXPECT_NEAR(back.world(4).north, kFar.north + 5.001, 1e-6);
    // Equal to the last bit, which needs the same vertices and the same order of triangles, since
    // the order of a floating point sum affects its result.
    EXPECT_EQ(volumeBetween(back, (*read)[1].mesh).result.cut,
              volumeBetween(hill.mesh(), written[1].mesh).result.cut);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The file is closed when the lambda returns, so the content is written out before the next
    // read.
    const auto rewrite = [&](const QByteArray& content) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    };
    // Altering a copy leaves the good content in bytes for the truncated case below.
    QByteArray altered = bytes;
    // One flipped bit is enough for the file to be refused.
    altered[60] = char(altered[60] ^ 1);
    rewrite(altered);
    EXPECT_THAT(readTkbFile(path).message().toStdString(), testing::HasSubstr("damaged"));
    rewrite(bytes.left(bytes.size() / 2));
    EXPECT_FALSE(readTkbFile(path));
    // The literal suffix keeps the length, so the zeros after the text are written too; a plain C
    // string would end at the first one. Foreign content gets its own message, distinct from that
    // for damage.
    rewrite(
        "TKB foreign surface file\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"_ba);
    EXPECT_THAT(readTkbFile(path).message().toStdString(), testing::HasSubstr("not a Tessaly surface file"));
    EXPECT_FALSE(readTkbFile(TempHome::path(u"missing.tkb"_s)));
}

} // namespace
