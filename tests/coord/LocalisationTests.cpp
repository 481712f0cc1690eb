/*
 * Checks the fitting of local coordinates to control, the seven-parameter shift, the localisation
 * file and its journal text. Control pairs go into a similarity fit, and points applied to the
 * result are compared with positions worked out by hand. The Helmert shift is compared with PROJ's
 * cct, which must be installed for that test. The file test writes a localisation and compares
 * what it reads back, and the notes test looks at the text alone.
 */
#include "coord/CGPSPosition.h"
#include "coord/localisation/LocFile.h"
#include "coord/localisation/LocalisationNotes.h"
#include "support/Testing.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Puts `from` on the grid side and `to` on the local side, so a fit over such pairs maps `from`
// onto `to`.
CCtrlPnt gridPair(Coord3 from, Coord3 to)
{
    return {.local = to, .source = CCtrlPnt::GridSource{.position = from}};
}

void expectNear(Coord3 actual, Coord3 expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.north, expected.north, tolerance);
    EXPECT_NEAR(actual.east, expected.east, tolerance);
    EXPECT_NEAR(actual.elev, expected.elev, tolerance);
}

} // namespace

TEST(Similarity, FitsAnyRotation)
{
    // The grid points lie 100 m apart due east. With the second local point at north 1900 that
    // line runs south, a clockwise turn of 90 degrees, so a point 100 m north of the first lands
    // 100 m east of it, at 2000, 1100.
    const struct {
        Coord3 second;
        double rotation;
        Coord3 third;
    } cases[] = {{{1900, 1000, 0}, 90, {2000, 1100, 0}},
                 {{2000, 900, 0}, 180, {1900, 1000, 0}},
                 {{2100, 1000, 0}, 270, {2000, 900, 0}}};
    for (const auto& [second, rotation, third] : cases) {
        // Both distances are 100 m, so the fitted scale is 1 and the choice of origin must not
        // change where a point lands. One set of expected values serves both settings.
        for (const bool options : {true, false}) {
            CTransSimilarity fit{.calculateScale = options, .originAtCentroid = options};
            ASSERT_TRUE(fit.CalculateSimilarity(
                {gridPair({5427000, 500000, 0}, {2000, 1000, 0}), gridPair({5427000, 500100, 0}, second)}));
            EXPECT_NEAR(fit.rotation, rotation, 1e-9);
            EXPECT_NEAR(fit.scale, 1, 1e-12);
            expectNear(fit.Apply({5427100, 500000, 0}), third);
        }
    }
}

TEST(Similarity, HeightsTakeAPlaneOnlyFromControlThatSpansOne)
{
    // The first three points are 1 mm off a straight line and the fourth has no local height, so a
    // plane through them would tilt wildly. The heights take the mean difference instead: (1 + 2 +
    // 3.3) / 3 = 2.1.
    CTransControl control{gridPair({0, 0, 10}, {0, 0, 11}), gridPair({100, 100.001, 10}, {100, 100.001, 12}),
                          gridPair({200, 200, 10}, {200, 200, 13.3}),
                          gridPair({0, 200, 10}, {0, 200, kUndefined})};
    CTransSimilarity fit;
    ASSERT_TRUE(fit.CalculateSimilarity(control));
    expectNear(fit.Apply({0, 500, 0}), {0, 500, 2.1});

    // Now the differences are 1 at north 0 for both east 0 and east 200, and 2 at north 100. The
    // plane rises 0.01 per metre north and not at all east, which gives 1 + 300 x 0.01 = 4 at
    // north 300.
    control[2].useVertical = false;
    control[3].local.elev = 11;
    ASSERT_TRUE(fit.CalculateSimilarity(control));
    expectNear(fit.Apply({300, 50, 0}), {300, 50, 4});
    EXPECT_TRUE(fit.Apply({300, 50, kUndefined}).Is2d());
}

TEST(Helmert, AgreesWithCct)
{
    // The rotations are held in degrees and the scale as a plain ratio, while cct takes
    // arc-seconds and parts per million: 1 / 3600.0 stands against +rx=1, and 3e-6 against +s=3.
    const CTransHelmert helmert{
        {.translation = {1, -2, 3}, .rotation = {1 / 3600.0, -0.5 / 3600, 2 / 3600.0}, .scale = 3e-6}};
    const auto expected =
        runProgram("cct",
                   u"-d 10 +proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=1 "
                   "+y=-2 +z=3 +rx=1 +ry=-0.5 +rz=2 +s=3 +convention=coordinate_frame "
                   "+step +inv +proj=cart +ellps=WGS84"_s.split(' '),
                   "-117 49 500 0\n")
            .simplified()
            .split(' ');
    // cct reads and prints longitude before latitude, whereas GeoPos begins with latitude.
    const GeoPos moved = helmert.ApplyToGeodetic({49, -117, 500}, CTransHelmert::Direction::Forward);
    EXPECT_NEAR(moved.longitude, expected.value(0).toDouble(), 1e-9);
    EXPECT_NEAR(moved.latitude, expected.value(1).toDouble(), 1e-9);
    EXPECT_NEAR(moved.height, expected.value(2).toDouble(), 1e-4);
    EXPECT_NEAR(helmert.ApplyToGeodetic(moved, CTransHelmert::Direction::Inverse).latitude, 49, 2e-8);
}

TEST(LocFile, KeepsEveryField)
{
    Localisation written{.method = Localisation::Method::Helmert,
                         .similarity = {false, false, true, false, {1, 2}, {3, 4, 5}, 6, 7, {0.5, 0.25}},
                         .control = {{"A&1", "pin", {1, 2, kUndefined}, true, false, {49.5, -117.25, 500}}},
                         .helmert = {{{1, 2, 3}, {0.125, 0.25, 0.5}, 3.2e-9}},
                         .scale = {CTransScale::Method::AtPoint, 1.5, 1.25, {1, 2, 3}},
                         .allowPointAdjustment = false,
                         .gridControl = {gridPair({1, 2, 3}, {4, 5, 6})}};
    written.gridSimilarity.translation = {7, 8, 9};
    ASSERT_TRUE(succeeded(LocFile::write(TempHome::path("a.loc"), written)));
    // Looks at the text itself, because a wrong name or format shared by writer and reader would
    // still pass the comparison below.
    EXPECT_TRUE(TempHome::read("a.loc").contains("<value name=\"Local_X\" value=\"2.0000\" />"));
    const Result<LocFile> read = LocFile::read(TempHome::path("a.loc"));
    ASSERT_TRUE(succeeded(read.status()));
    EXPECT_TRUE(read->localisation == written);
    // Well-formed XML with another root element must be refused, not read as an empty
    // localisation.
    EXPECT_FALSE(LocFile::read(TempHome::write("b.loc", "<LandXML/>")));
}

// The journal keeps a localisation's rotations in decimal degrees whatever the project shows angles in, and
// the survey report copies that text: 12.34880 gon is 12.3488 x 0.9 = 11.113920 degrees, 0.5 gon 0.450000.
TEST(LocalisationNotes, RotationsAreJournalledInDegreesInAGonProject)
{
    CSurveyUtility utility;
    utility.project.angle = UnitAngle::Gon;
    Localisation localisation{.method = Localisation::Method::Similarity};
    localisation.similarity.rotation = 11.11392;
    // The commas on both sides pin the whole field, so extra digits or another unit sign would not
    // match.
    EXPECT_TRUE(localisationNotes(localisation).at(1).contains(u",Rotation=11.113920°,"_s))
        << qPrintable(localisationNotes(localisation).join(u'\n'));

    localisation.method = Localisation::Method::Helmert;
    localisation.helmert.rotation.z = 0.45;
    EXPECT_TRUE(localisationNotes(localisation).at(1).contains(u",Rz=0.450000°,"_s))
        << qPrintable(localisationNotes(localisation).join(u'\n'));
}
