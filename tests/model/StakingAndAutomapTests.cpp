#include "model/automap/AutomapCollectionTY.h"
#include "model/automap/AutomapObjectTY.h"
#include "model/points/CSvPnts.h"
#include "model/staking/StakingListTY.h"
#include "platform/base/Files.h"
#include "support/app/AppTest.h"

namespace {

class StakingList : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            StoreOptions toStake;
            toStake.role = SurveyRole::ToStake;
            for (const Pnt& point : {Pnt{1000, 2000, 100, u"1"_s, {}}, Pnt{1030, 2040, 101, u"2"_s, {}},
                                     Pnt{1030, 2000, 102, u"3"_s, {}}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point, toStake));
        });
    }

    static QStringList listed()
    {
        QStringList names;
        for (const CgPoint* point : StakingListTY::instance().listedPoints())
            names << point->name;
        return names;
    }
};

using AutomapFile = AppTest;

} // namespace

TEST_F(StakingList, PathOrderAndTheNextOrderSurviveReopening)
{
    StakingListTY::instance().OrderByPathFromPoint(u"1"_s);
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"3"_s, u"2"_s}));

    restart();
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 2010, 100, u"4"_s, {}})); });
    ASSERT_TRUE(StakingListTY::instance().AddPoint(u"4"_s));
    EXPECT_EQ(StakingListTY::instance().GetStakeOrderOf(u"4"_s), 4) << "after the highest stored order";
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"3"_s, u"2"_s, u"4"_s}));
}

TEST_F(AutomapFile, RowsRefuseCommasAndTheFileReadsBackWhole)
{
    bootWithProject();
    const QString path = TempHome::path(u"codes.csv"_s);
    const QString longDescription(3000, u'd');
    ASSERT_TRUE(replaceFile(path, "KEY,DESC TEXT\nFE,Fence\nTR," + longDescription.toUtf8() + "\n"));
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.codes(), (QStringList{u"FE"_s, u"TR"_s})) << "a long line is one row";
    EXPECT_EQ(library.FindFeat(u"TR"_s).description, longDescription.left(FeatureControl::kLongestText));

    AutomapObjectTY* fence = library.AddFeatureCode(u"FE"_s);
    ASSERT_NE(fence, nullptr);
    EXPECT_FALSE(fence->SetDescription(u"Fence, wire"_s));
    EXPECT_FALSE(fence->SetLineLayer(u"a,b"_s));
    EXPECT_FALSE(fence->SetDescription(u"two\nlines"_s));
    ASSERT_TRUE(fence->SetDescription(u"Wire fence"_s));

    const QStringList lines = splitLines(QString::fromUtf8(TempHome::read(path)));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "KEY,DESC TEXT") << "the header ends its own line";
    EXPECT_TRUE(lines[1].startsWith(u"FE,Wire fence,"_s)) << lines[1].toStdString();

    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.FindFeat(u"FE"_s).description, "Wire fence");
    EXPECT_EQ(library.FindFeat(u"FE"_s).lineLayer, "0");
    EXPECT_EQ(library.codes(), (QStringList{u"FE"_s, u"TR"_s}));
    EXPECT_TRUE(TempHome::read(path).contains(longDescription.toUtf8())) << "kept whole in the file";
}
