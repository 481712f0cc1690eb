#include "coord/localisation/CTransform.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/Near.h"
#include "support/app/AppTest.h"

namespace {

using MatchingTool = AppTest;

TEST_F(MatchingTool, FitsMatchedPairsAndMovesARangeWithTheFit)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    // Sources 10 apart along east; their local places 10 apart along north, 100 north and 200 east.
    const std::tuple<const char*, double, double> points[] = {
        {"S1", 0, 0}, {"S2", 0, 10}, {"L1", 100, 200}, {"L2", 110, 200}, {"P", 0, 5}};
    for (const auto& [name, north, east] : points)
        ASSERT_TRUE(store.StorePoint(
            Pnt{.north = north, .east = east, .elev = 0, .name = QString::fromLatin1(name)}));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
    for (const auto& [source, local] : {std::pair{"S1", "L1"}, std::pair{"S2", "L2"}}) {
        ui.tap(u"Add"_s);
        ui.type(u"Source point"_s, QString::fromLatin1(source) + u'\n');
        ui.type(u"Local point"_s, QString::fromLatin1(local) + u'\n');
        ui.tap(u"OK"_s);
    }
    ui.tap(u"Apply"_s);
    ui.setChecked(u"Points in a range"_s, true);
    ui.type(u"Range"_s, u"P"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"1 points were transformed"_s);
    // P, halfway between the sources, goes halfway between their local places: N105 E200.
    EXPECT_THAT(store.GetPoint(u"P"_s)->coords(), IsAt(105, 200));
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_TRUE(raw.contains("--Rotate/Translate/Scale - Calculated Similarity Transformation"))
        << raw.toStdString();
    EXPECT_TRUE(raw.contains("AP,PNP,"));
    // Apply keeps the pairs out of the job.
    EXPECT_TRUE(CTransform::instance().current().gridControl.empty());
}

} // namespace

namespace {

using ScreenMatching = AppTest;

TEST_F(ScreenMatching, PairsAndEditor)
{
    bootWithProject();
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 0, .name = u"S1"_s}));
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 100, .east = 200, .name = u"L1"_s}));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
    ui.tap(u"Add"_s);
    ui.type(u"Source point"_s, u"S1\n"_s);
    ui.type(u"Local point"_s, u"L1\n"_s);
    ui.checkScreen(u"editor"_s);
    ui.tap(u"OK"_s);
    ui.checkScreen(u"list"_s);
}

} // namespace
