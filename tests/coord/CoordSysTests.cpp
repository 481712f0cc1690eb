#include "coord/CGPSPosition.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/engine/CGeocsCollection.h"
#include "platform/base/NumberText.h"
#include "support/Testing.h"

#include <QDataStream>

namespace {

constexpr double kMillimetre = 0.001;
constexpr GeoPos kBorder{49, -117, 500};

const QByteArray kSiteFile =
    "[CSMAP]\nVersion=1\n[SYSTEM1]\nName=Quarry\nDescription=Quarry grid\n"
    "Definition=+proj=tmerc +lat_0=49 +lon_0=-117 +x_0=1000 +y_0=5000 +datum=WGS84\n";

struct CoordSys : testing::Test {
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

} // namespace

TEST_F(CoordSys, UtmWithAndWithoutTheGeoid)
{
    Coord3 grid = toGrid("UTM83-11", kBorder);
    EXPECT_NEAR(grid.east, 500000.000, kMillimetre);
    EXPECT_NEAR(grid.north, 5427455.781, kMillimetre);
    EXPECT_EQ(grid.elev, 500);

    settings.jobGeoidKind = GeoidKind::Catalogue;
    grid = toGrid("UTM84-11N", kBorder);
    EXPECT_NEAR(grid.elev, 515.794, kMillimetre);
    EXPECT_NEAR(position.ConvertToGeodetic(grid)->height, 500, 1e-6);

    grid = toGrid("UTM84-32N", {48.1173, 11.5166667, 0});
    EXPECT_NEAR(grid.east, 687299.578, kMillimetre);
    EXPECT_NEAR(grid.north, 5332401.246, kMillimetre);
    EXPECT_NEAR(*position.GetConvergence({48.1173, 11.5166667, 0}), 1.8742, 1e-4);
}

TEST_F(CoordSys, AnyUnitAndAxisOrderAgreesWithCs2csAndConvertsBack)
{
    const struct {
        QString system;
        GeoPos at;
        bool northFirst;
        double unit;
    } cases[] = {{"EPSG:2180", {52.2, 21.0, 100}, true, 1},
                 {"EPSG:2229", {34.05, -118.25, 100}, false, 1200.0 / 3937},
                 {"EPSG:27700", {52.0, -1.0, 100}, false, 1}};
    for (const auto& [system, at, northFirst, unit] : cases) {
        SCOPED_TRACE(system.toStdString());
        const QString line =
            formatExact(at.latitude) + ' ' + formatExact(at.longitude) + ' ' + formatExact(at.height);
        const auto fields =
            runProgram("cs2cs", {"-f", "%.5f", "EPSG:4326", system}, line.toUtf8()).simplified().split(' ');
        const Coord3 grid = toGrid(system, at);
        EXPECT_NEAR(grid.north, fields.value(northFirst ? 0 : 1).toDouble() * unit, kMillimetre);
        EXPECT_NEAR(grid.east, fields.value(northFirst ? 1 : 0).toDouble() * unit, kMillimetre);

        const LocalOffset miss = localOffset(at, *position.ConvertToGeodetic(grid));
        EXPECT_LT(std::hypot(miss.north, miss.east, miss.up), 1e-5);
    }
    EXPECT_EQ(CGeoCoordSys("EPSG:27700").datumTransformation()->accuracy, 2);
}

TEST_F(CoordSys, WhatIsMissingIsAnErrorNeverAZero)
{
    settings.jobCoordSys = "Nowhere";
    EXPECT_TRUE(position.ConvertToGrid(kBorder).message().contains("Nowhere"));

    const CGeoCoordSys needsGrid("A", {}, "+proj=utm +zone=11 +ellps=clrk66 +nadgrids=absent.gsb");
    EXPECT_TRUE(needsGrid.operationFromWgs84().message().contains("absent.gsb"));

    settings.jobCoordSys = "UTM84-11N";
    settings.jobGeoidKind = GeoidKind::File;
    settings.jobGeoidName = "C:\\Geoids\\site geoid.gtx";
    EXPECT_FALSE(position.LoadJobCoordSys());

    QByteArray gtx; // 2 by 2 degrees about the border, 10 m everywhere
    QDataStream out(&gtx, QIODevice::WriteOnly);
    out << 48.0 << -118.0 << 2.0 << 2.0 << qint32(2) << qint32(2);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << 10.F << 10.F << 10.F << 10.F;
    TempHome::write("mapping/site geoid.gtx", gtx);
    ASSERT_TRUE(succeeded(position.LoadJobCoordSys()));
    EXPECT_NEAR(position.ConvertToGrid(kBorder)->elev, 490, 1e-6);
    EXPECT_TRUE(position.ConvertToGrid({45, -117, 0}).message().contains("outside the geoid"));
}

TEST_F(CoordSys, UserSystemsTravelInTheirFilesAndBadFilesChangeNothing)
{
    EXPECT_EQ(*CGeocsCollection::ImportUserFile(TempHome::write("site.csmap", kSiteFile)), 1);
    for (const QByteArray& bad : {"CS_NAME: foreign\n"_ba, QByteArray(kSiteFile).replace("tmerc", "none"),
                                  QByteArray(kSiteFile).replace("=Quarry\n", "=UTM83-11\n")})
        EXPECT_FALSE(CGeocsCollection::ImportUserFile(TempHome::write("bad.csmap", bad)));

    const QString exported = TempHome::path("all.csmap");
    EXPECT_EQ(*CGeocsCollection::ExportUserFile(exported), 1);
    const TempHome otherMachine;
    QStringList recent{"Quarry", "LL84", "Quarry"};
    EXPECT_EQ(CGeocsCollection::checkNames(recent), QStringList{"Quarry"});
    ASSERT_TRUE(CGeocsCollection::ImportUserFile(exported));
    EXPECT_NEAR(toGrid("Quarry", kBorder).north, 5000, kMillimetre);
}
