/*
 * Checks conversion between WGS84 positions and the job's grid, mostly through a position object
 * that takes its coordinate system and geoid from the program settings. A test changes those
 * settings and converts again, so the order of assignments decides which system and geoid each
 * expectation is about. Expected values come from fixed figures, from the cs2cs program, or from
 * running the PROJ operation directly. User systems and geoid files are written to a temporary
 * home first, because the code under test finds them there by name.
 */
#include "coord/CGPSPosition.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/engine/CGeocsCollection.h"
#include "coord/engine/GeoidModel.h"
#include "coord/engine/GridConversion.h"
#include "platform/base/NumberText.h"
#include "support/Testing.h"

#include <QDataStream>

#include <proj.h>

namespace {

constexpr double kMillimetre = 0.001;
// On the central meridian of UTM zone 11, so its easting there is the false easting, 500000. It is
// also the origin of the Quarry grid below, which puts it at N 5000 E 1000.
constexpr GeoPos kBorder{49, -117, 500};

const QByteArray kSiteFile =
    "[CSMAP]\nVersion=1\n[SYSTEM1]\nName=Quarry\nDescription=Quarry grid\n"
    "Definition=+proj=tmerc +lat_0=49 +lon_0=-117 +x_0=1000 +y_0=5000 +datum=WGS84\n";

struct CoordSys : testing::Test {
    // Leaves the system set in the settings, so later calls on position in the same test still use
    // it. A failed conversion is recorded but does not stop the test; the caller then gets a
    // default Coord3.
    Coord3 toGrid(const QString& system, const GeoPos& at)
    {
        settings.jobCoordSys = system;
        const Result<Coord3> grid = position.ConvertToGrid(at);
        EXPECT_TRUE(succeeded(grid.status()));
        return grid ? *grid : Coord3();
    }

    ProgramSettings settings;
    CGPSPosition position;
};

/// A geoid file in the mapping folder: 2 by 2 degrees about the border, 10 m everywhere.
void writeTenMetreGeoid(const QString& name)
{
    QByteArray gtx;
    QDataStream out(&gtx, QIODevice::WriteOnly);
    // South-west corner, row and column spacing, then the row and column counts. Two nodes 2
    // degrees apart each way cover 48 to 50 north and 118 to 116 west, so latitude 45 falls
    // outside.
    out << 48.0 << -118.0 << 2.0 << 2.0 << qint32(2) << qint32(2);
    // Must come after the header: its four doubles take eight bytes each, while the node heights
    // take four. Without the switch QDataStream would write even float values as eight bytes.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << 10.F << 10.F << 10.F << 10.F;
    TempHome::write(u"mapping/"_s + name, gtx);
}

} // namespace

TEST_F(CoordSys, UtmWithAndWithoutTheGeoid)
{
    Coord3 grid = toGrid("UTM83-11", kBorder);
    EXPECT_NEAR(grid.east, 500000.000, kMillimetre);
    EXPECT_NEAR(grid.north, 5427455.781, kMillimetre);
    EXPECT_EQ(grid.elev, 500);

    settings.jobGeoidKind = GeoidKind::Catalogue;
    grid = toGrid("UTM84-11N", kBorder);
    // Elevation is height less undulation: the geoid lies about 15.794 m below the ellipsoid here,
    // so 500 + 15.794 = 515.794.
    EXPECT_NEAR(grid.elev, 515.794, kMillimetre);
    EXPECT_NEAR(position.ConvertToGeodetic(grid)->height, 500, 1e-6);

    grid = toGrid("UTM84-32N", {48.1173, 11.5166667, 0});
    EXPECT_NEAR(grid.east, 687299.578, kMillimetre);
    EXPECT_NEAR(grid.north, 5332401.246, kMillimetre);
    // In degrees, east of zone 32's meridian at 9: roughly 2.5167 × sin 48.1173° = 1.874.
    EXPECT_NEAR(*position.GetConvergence({48.1173, 11.5166667, 0}), 1.8742, 1e-4);
}

TEST_F(CoordSys, AnyUnitAndAxisOrderAgreesWithCs2csAndConvertsBack)
{
    const struct {
        QString system;
        GeoPos at;
        // Tells which of the two cs2cs output fields is the northing; unit is the length of the
        // system's unit in metres, 1200/3937 for the US survey foot.
        bool northFirst;
        double unit;
    } cases[] = {{"EPSG:2180", {52.2, 21.0, 100}, true, 1},
                 {"EPSG:2229", {34.05, -118.25, 100}, false, 1200.0 / 3937},
                 {"EPSG:27700", {52.0, -1.0, 100}, false, 1}};
    for (const auto& [system, at, northFirst, unit] : cases) {
        SCOPED_TRACE(system.toStdString());
        const QString line =
            formatExact(at.latitude) + ' ' + formatExact(at.longitude) + ' ' + formatExact(at.height);
        // EPSG:4326 takes latitude first. The output mixes tabs and spaces, so it is simplified
        // before the split.
        const auto fields =
            runProgram("cs2cs", {"-f", "%.5f", "EPSG:4326", system}, line.toUtf8()).simplified().split(' ');
        const Coord3 grid = toGrid(system, at);
        // A field missing from the output reads as 0, so a cs2cs that fails shows up as a mismatch
        // here.
        EXPECT_NEAR(grid.north, fields.value(northFirst ? 0 : 1).toDouble() * unit, kMillimetre);
        EXPECT_NEAR(grid.east, fields.value(northFirst ? 1 : 0).toDouble() * unit, kMillimetre);

        const LocalOffset miss = localOffset(at, *position.ConvertToGeodetic(grid));
        EXPECT_LT(std::hypot(miss.north, miss.east, miss.up), 1e-5);
    }
    EXPECT_EQ(CGeoCoordSys("EPSG:27700").datumTransformation()->accuracy, 2);
}

TEST_F(CoordSys, APositionFollowsEveryChangeOfTheSystemAndGeoidToTheBit)
{
    // The system's conversion and the geoid's height, each opened afresh for the settings of the moment.
    const auto expected = [&](const GeoPos& at) {
        // An empty job system falls back to datumHorz, which the cleared setting further down
        // relies on.
        const QString system = settings.jobCoordSys.isEmpty() ? settings.datumHorz : settings.jobCoordSys;
        const Coord2 plan = *GridConversion::open(system)->forward(at);
        return withElevation(plan, at.height - *GeoidModel::open(CGPSPosition::jobGeoid())->undulation(at));
    };
    const auto expectExactly = [&](const GeoPos& at) {
        const Result<Coord3> grid = position.ConvertToGrid(at);
        // Inside a lambda this leaves only the lambda; the test goes on with the next setting.
        ASSERT_TRUE(succeeded(grid.status()));
        const Coord3 want = expected(at);
        EXPECT_EQ(grid->north, want.north);
        EXPECT_EQ(grid->east, want.east);
        EXPECT_EQ(grid->elev, want.elev);
    };
    settings.jobCoordSys = u"UTM84-11N"_s;
    expectExactly(kBorder);
    expectExactly({49.5, -116.5, -20});

    settings.jobCoordSys = u"UTM84-10N"_s;
    expectExactly(kBorder);
    settings.jobCoordSys.replace(u"10N"_s, u"12N"_s); // in place, not a new string
    expectExactly(kBorder);
    settings.jobCoordSys = QString(u"EPSG:%1"_s).arg(2229); // feet, east first
    expectExactly({34.05, -118.25, 100});
    settings.jobCoordSys.clear(); // the default system
    settings.datumHorz = u"UTM84-11N"_s;
    expectExactly(kBorder);
    // Index 8 is the N of UTM84-11N, so the default becomes UTM84-11S, again changed in place.
    settings.datumHorz[8] = u'S';
    expectExactly({-33.9, -117.1, 10});

    settings.jobCoordSys = u"UTM84-11N"_s;
    settings.jobGeoidKind = GeoidKind::Catalogue;
    expectExactly(kBorder);
    // Guards the exact comparison above, which would also hold if the geoid were ignored on both
    // sides.
    EXPECT_NE(position.ConvertToGrid(kBorder)->elev, kBorder.height);
    settings.jobGeoidKind = GeoidKind::None;
    EXPECT_EQ(position.ConvertToGrid(kBorder)->elev, kBorder.height);

    // A geoid file that is not there, then one that is: the first is a failure, the second counts at once.
    settings.jobGeoidKind = GeoidKind::File;
    settings.jobGeoidName = u"ten.gtx"_s;
    EXPECT_TRUE(position.ConvertToGrid(kBorder).message().contains(u"ten.gtx"_s));
    writeTenMetreGeoid(u"ten two.gtx"_s);
    // Turns ten.gtx into ten two.gtx, the file just written. The failure before it must not stick.
    settings.jobGeoidName.insert(3, u" two"_s);
    expectExactly(kBorder);
    EXPECT_NEAR(position.ConvertToGrid(kBorder)->elev, 490, 1e-6);
    EXPECT_TRUE(position.ConvertToGrid({45, -117, 0}).message().contains("outside the geoid"));
    settings.jobCoordSys = u"Nowhere"_s;
    EXPECT_TRUE(position.ConvertToGrid(kBorder).message().contains("Nowhere"));
}

TEST_F(CoordSys, AGridPositionIsThatOfTheSystemsOperationToTheBitInAnyAxisOrder)
{
    // The operation run as it comes, latitude first, and its plan put in the system's order and unit.
    const auto byTheOperation = [](const QString& system, const GeoPos& at) -> std::optional<Coord2> {
        const CGeoCoordSys coordSys(system);
        const Proj::Object operation = *coordSys.operationFromWgs84();
        const double height = defined(at.height) ? at.height : 0; // the ellipsoid where it is not known
        // HUGE_VAL as the fourth coordinate tells PROJ that no time is given.
        const PJ_XY plan =
            proj_trans(operation.get(), PJ_FWD, proj_coord(at.latitude, at.longitude, height, HUGE_VAL)).xy;
        if (!defined(at.latitude, at.longitude, plan.x, plan.y))
            return std::nullopt;
        const CGeoCoordSys::Axes axes = coordSys.axes();
        // Where east comes first, as in EPSG:2229, x is the easting, so the pair is swapped;
        // unitSize then turns feet into metres.
        return (axes.northFirst ? Coord2{plan.x, plan.y} : Coord2{plan.y, plan.x}) * axes.unitSize;
    };
    // Has to precede the loop, which opens Quarry by name.
    ASSERT_EQ(*CGeocsCollection::ImportUserFile(TempHome::write("site.csmap", kSiteFile)), 1);
    const struct {
        QString system;
        GeoPos near;
    } cases[] = {
        {"UTM84-11N", kBorder},
        {"UTM83-11", kBorder},
        {"EPSG:2180", {52.2, 21.0, 100}},     // north first
        {"EPSG:2229", {34.05, -118.25, 100}}, // US feet
        {"EPSG:27700", {52.0, -1.0, 100}},    // a datum shift
        {"EPSG:3031", {-75, 40, 0}},          // polar, both axes along meridians
        {"LL84", {10, 20, 0}},                // latitude and longitude
        {"Quarry", kBorder},                  // a system of the user's, with no area of use
    };
    for (const auto& [system, near] : cases) {
        SCOPED_TRACE(system.toStdString());
        settings.jobCoordSys = system;
        const Result<GridConversion> conversion = GridConversion::open(system);
        ASSERT_TRUE(succeeded(conversion.status()));
        // Two positions without a plan: a latitude beyond the pole and an unknown longitude. Both
        // sides must refuse them.
        std::vector<GeoPos> positions{{95, near.longitude, 0}, {near.latitude, kUndefined, 0}};
        // A 7 by 7 grid around the place, up to 1.11 degrees in latitude and 1.59 in longitude.
        // The middle column has no height, yet its plan must still come out.
        for (int i = -3; i <= 3; ++i)
            for (int j = -3; j <= 3; ++j)
                positions.push_back({near.latitude + i * 0.37, near.longitude + j * 0.53,
                                     j == 0 ? kUndefined : near.height + i});
        for (const GeoPos& at : positions) {
            const std::optional<Coord2> want = byTheOperation(system, at);
            const Result<Coord2> plan = conversion->forward(at);
            ASSERT_EQ(bool(plan), want.has_value()) << at.latitude << ' ' << at.longitude;
            if (!want) {
                EXPECT_TRUE(position.ConvertToGrid(at).message().contains(system));
                continue;
            }
            EXPECT_EQ(plan->north, want->north);
            EXPECT_EQ(plan->east, want->east);
            const Result<Coord3> grid = position.ConvertToGrid(at);
            ASSERT_TRUE(succeeded(grid.status()));
            EXPECT_EQ(grid->north, want->north);
            EXPECT_EQ(grid->east, want->east);
        }
    }
}

TEST_F(CoordSys, WhatIsMissingIsAnErrorNeverAZero)
{
    settings.jobCoordSys = "Nowhere";
    EXPECT_TRUE(position.ConvertToGrid(kBorder).message().contains("Nowhere"));

    // The grid file has no @ before its name, which PROJ would read as optional, so its absence
    // must be an error naming it.
    const CGeoCoordSys needsGrid("A", {}, "+proj=utm +zone=11 +ellps=clrk66 +nadgrids=absent.gsb");
    EXPECT_TRUE(needsGrid.operationFromWgs84().message().contains("absent.gsb"));

    settings.jobCoordSys = "UTM84-11N";
    settings.jobGeoidKind = GeoidKind::File;
    // The folder is not where the file gets written: the load below succeeds with the same file
    // name in the mapping folder.
    settings.jobGeoidName = "C:\\Geoids\\site geoid.gtx";
    EXPECT_FALSE(position.LoadJobCoordSys());

    writeTenMetreGeoid(u"site geoid.gtx"_s);
    ASSERT_TRUE(succeeded(position.LoadJobCoordSys()));
    EXPECT_NEAR(position.ConvertToGrid(kBorder)->elev, 490, 1e-6);
    EXPECT_TRUE(position.ConvertToGrid({45, -117, 0}).message().contains("outside the geoid"));
}

TEST_F(CoordSys, UserSystemsTravelInTheirFilesAndBadFilesChangeNothing)
{
    EXPECT_EQ(*CGeocsCollection::ImportUserFile(TempHome::write("site.csmap", kSiteFile)), 1);
    // Three refusals: a foreign format, a projection that does not exist, and a user system named
    // like a catalogue one.
    for (const QByteArray& bad : {"CS_NAME: foreign\n"_ba, QByteArray(kSiteFile).replace("tmerc", "none"),
                                  QByteArray(kSiteFile).replace("=Quarry\n", "=UTM83-11\n")})
        EXPECT_FALSE(CGeocsCollection::ImportUserFile(TempHome::write("bad.csmap", bad)));

    const QString exported = TempHome::path("all.csmap");
    // Still one system, so the refused files added nothing.
    EXPECT_EQ(*CGeocsCollection::ExportUserFile(exported), 1);
    // Starts a home without Quarry. The export path is taken before this, while the first home is
    // current.
    const TempHome otherMachine;
    QStringList recent{"Quarry", "LL84", "Quarry"};
    // LL84 is known and Quarry is not; listed twice, it is reported once.
    EXPECT_EQ(CGeocsCollection::checkNames(recent), QStringList{"Quarry"});
    ASSERT_TRUE(CGeocsCollection::ImportUserFile(exported));
    EXPECT_NEAR(toGrid("Quarry", kBorder).north, 5000, kMillimetre);
}
