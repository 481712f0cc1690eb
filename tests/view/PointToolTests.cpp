#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "support/app/AppTest.h"
#include "view/KRVView.h"
#include "view/strips/CPointTool.h"

namespace {

class PointTool : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            for (const Pnt& point :
                 {Pnt{5000, 1000, 50, u"2"_s, u"CP"_s}, Pnt{5010, 1010, 51, u"3"_s, u"EP"_s},
                  Pnt{5020, 990, 52, u"4"_s, u"EP"_s}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
            CTYBaseMainFrame::instance().ZoomExtents();
        });
    }

    /// Taps the project point on the map, as the user does.
    void tapPoint(const QString& name)
    {
        MapViewBase& view = MapViewBase::instance();
        const Pnt point = CSvPnts::instance().GetPoint(name)->getPnt();
        const std::optional<QPointF> pixel =
            view.projection().toPixel(*MapModelBase::instance().toScene(point.coords()));
        ASSERT_TRUE(pixel);
        ui.tap(*view.widget(), pixel->toPoint());
    }

    static CPointTool& tool() { return *CTYBaseMainFrame::instance().findStrip<CPointTool>(); }
    static ToolbarMode mode() { return CTYBaseMainFrame::instance().GetToolbarMode(); }
    static QString prompt() { return static_cast<KRVView&>(MapViewBase::instance()).promptText(); }
    static bool exists(const QString& name) { return CSvPnts::instance().PointExists(name); }
};

using ScreenPointTool = PointTool;

} // namespace

TEST_F(PointTool, ATappedPointOpensTheToolWhichStepsThroughThePoints)
{
    tapPoint(u"3"_s);
    ASSERT_EQ(mode(), ToolbarMode::PointTool);
    EXPECT_EQ(prompt(), "Point 3 EP");
    EXPECT_EQ(ui.value("Point"), "3");

    ui.tap("Next");
    EXPECT_EQ(ui.value("Point"), "4");
    ui.tap("Next");
    EXPECT_EQ(ui.value("Point"), "4") << "there is no point after the last";
    ui.tap("Previous");
    ui.tap("Previous");
    EXPECT_EQ(ui.value("Point"), "2");

    tapPoint(u"4"_s);
    EXPECT_EQ(ui.value("Point"), "4") << "a further tap shows the new point in the open tool";
    ui.tap("Close");
    EXPECT_EQ(mode(), ToolbarMode::Topo) << "closing returns to where the tool was opened from";
}

TEST_F(PointTool, ATypedIdShowsThatPointAndZeroIsNone)
{
    ui.run([] {
        CTYBaseMainFrame::instance().PickPoint(
            {.name = u"2"_s, .point = CSvPnts::instance().GetPoint(u"2"_s)->getPnt()});
    });
    ui.type("Point", "0");
    EXPECT_FALSE(tool().isValid());
    for (const char* needsPoint : {"Next", "Previous", "Edit", "Delete Point"})
        EXPECT_FALSE(ui.isEnabled(needsPoint)) << needsPoint;
    ui.type("Point", "4");
    EXPECT_TRUE(tool().isValid());
    EXPECT_EQ(tool().point().north, 5020);
    EXPECT_TRUE(ui.isEnabled("Edit"));
    ui.type("Point", "99");
    EXPECT_TRUE(tool().isValid()) << "an unknown id keeps the point shown before";
    EXPECT_EQ(tool().point().north, 5020);
}

TEST_F(PointTool, DeletingMovesOnAndJournalsOnlyWhatWasDeleted)
{
    tapPoint(u"4"_s);
    ui.tap("Delete Point");
    ui.answer("Delete point 4 (EP)?", "No");
    EXPECT_TRUE(exists(u"4"_s));

    ui.tap("Delete Point");
    ui.answer("Delete point 4 (EP)?", "Yes");
    EXPECT_FALSE(exists(u"4"_s));
    EXPECT_EQ(ui.value("Point"), "3") << "after the last point, the previous one";
    ui.tap("Previous");
    ui.tap("Delete Point");
    ui.answer("Delete point 2", "Yes");
    EXPECT_EQ(ui.value("Point"), "3") << "the next one where there is one";
    ui.tap("Delete Point");
    ui.answer("Delete point 3", "Yes");
    EXPECT_EQ(ui.value("Point"), "");
    EXPECT_FALSE(tool().isValid());
    for (const char* needsPoint : {"Next", "Stake", "Edit", "Delete Point", "Inverse"})
        EXPECT_FALSE(ui.isEnabled(needsPoint)) << needsPoint;

    const QByteArray raw = projectFile(".raw");
    EXPECT_EQ(raw.count("DP,PN4"), 1) << raw.toStdString();
    EXPECT_TRUE(raw.contains("DP,PN2") && raw.contains("DP,PN3"));
    ui.tap("Close");
}

TEST_F(PointTool, EditingWithoutAChangeWritesNothing)
{
    tapPoint(u"2"_s);
    const QByteArray before = projectFile(".raw");
    ui.tap("Edit");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    EXPECT_EQ(projectFile(".raw"), before);

    ui.tap("Edit");
    ui.type("Code", "MH");
    ui.tap("Store");
    EXPECT_TRUE(projectFile(".raw").contains("MH"));
    EXPECT_EQ(prompt(), "Point 2 MH");
    ui.tap("Close");
}

TEST_F(PointTool, APointOfADrawingIsStoredAsAProjectPoint)
{
    ui.run([] {
        CTYBaseMainFrame::instance().PickPoint(
            {.point = Pnt{5418000.456, 652000.123, 7.5}, .fromDrawing = true});
    });
    EXPECT_EQ(tool().origin(), CPointTool::Origin::Drawing);
    EXPECT_EQ(prompt(), "A point of a drawing");
    EXPECT_FALSE(ui.isEnabled("Edit"));
    EXPECT_FALSE(ui.isEnabled("New"));
    ui.tap("Store point");
    ui.expectTitle("Store Point");
    ui.type("Point", "500");
    ui.tap("Store");
    ASSERT_TRUE(exists(u"500"_s));
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"500"_s)->north, 5418000.456);
    EXPECT_TRUE(projectFile(".raw").contains("PN500"));
    ui.tap("Close");
}

TEST_F(ScreenPointTool, PointTool)
{
    tapPoint(u"3"_s);
    ui.checkScreen();
    ui.run([] {
        CTYBaseMainFrame::instance().PickPoint(
            {.point = Pnt{5418000.456, 652000.123, 7.5}, .fromDrawing = true});
    });
    ui.checkScreen(u"drawing"_s);
    ui.tap("Close");
}

TEST_F(PointTool, OfTwoPointsInOnePlaceTheChosenOneIsShown)
{
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5010, 1010, 60, u"5"_s, u"MH"_s})); });
    tapPoint(u"3"_s);
    ui.expectText("Multiple Points");
    ui.tap("5 : MH");
    EXPECT_EQ(ui.value("Point"), "5");
    EXPECT_EQ(tool().point().elev, 60);
    ui.tap("Close");
}
