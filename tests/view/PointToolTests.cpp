#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "view/KRVView.h"
#include "view/strips/CPointTool.h"
#include "view/strips/CSeedPointDlg.h"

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
            // Zoomed only after the points are stored, so that they lie in the view when tapPoint
            // looks for their pixels.
            CTYBaseMainFrame::instance().ZoomExtents();
        });
    }

    /// Taps the project point on the map, as the user does.
    void tapPoint(const QString& name)
    {
        MapViewBase& view = MapViewBase::instance();
        // The name must belong to a stored point, as the result is used unchecked.
        const Pnt point = CSvPnts::instance().GetPoint(name)->getPnt();
        const std::optional<QPointF> pixel =
            view.projection().toPixel(*MapModelBase::instance().toScene(point.coords()));
        // On failure this leaves tapPoint only; the calling test goes on without the tap.
        ASSERT_TRUE(pixel);
        ui.tap(*view.widget(), pixel->toPoint());
    }

    // Valid only while the strip is open, since the pointer found is not checked. It is looked up
    // on each call, so no test keeps a reference to a closed tool.
    static CPointTool& tool() { return *CTYBaseMainFrame::instance().findStrip<CPointTool>(); }
    static ToolbarMode mode() { return CTYBaseMainFrame::instance().GetToolbarMode(); }
    // The prompt is read through the concrete view. The cast is unchecked and relies on the live
    // map view being a KRVView.
    static QString prompt() { return static_cast<KRVView&>(MapViewBase::instance()).promptText(); }
    static bool exists(const QString& name) { return CSvPnts::instance().PointExists(name); }
};

using ScreenPointTool = PointTool;

/// A connected receiver that takes seed positions, standing in for the program's own while it lives.
class SeedingReceiver : public GnssBase {
public:
    /// The program's receiver is taken before this one's base makes itself the live one.
    explicit SeedingReceiver(GnssBase* previous = GnssBase::find()) : m_previous(previous) {}
    // Puts the former receiver back in its place, so that nothing reaches this one after its end.
    ~SeedingReceiver() override { handBack(m_previous); }

    // The tool can seed only through a connected receiver that accepts positions, so those answers
    // are fixed to true. The other queries return fixed or empty values that no test looks at.
    [[nodiscard]] bool isConnected() const override { return true; }
    [[nodiscard]] bool IsReceiverActive() const override { return true; }
    [[nodiscard]] QString receiverText() const override { return {}; }
    [[nodiscard]] QString GetSolutionText(int, bool) const override { return {}; }
    [[nodiscard]] QDateTime epochTime() const override { return {}; }
    [[nodiscard]] double GetAntennaHeight(AntennaHeightKind) const override { return 0; }
    [[nodiscard]] bool appliesAntennaModel() const override { return true; }
    void setEnteredAntennaHeight(double) override {}
    [[nodiscard]] std::optional<RtcmTransformationUse> rtcmTransformation() override { return {}; }
    [[nodiscard]] bool acceptsSeedPosition() const override { return true; }
    // Records the position and reports success. The tool takes that as delivered and closes, which
    // the seed test relies on.
    bool SetSeedPosition(const G2DataPosGeod& position) override
    {
        seeds.push_back(position);
        return true;
    }
    bool OnGNSSCommand(GnssCommand) override { return false; }
    [[nodiscard]] G2DataPosGeod measuredPosition() const override { return {}; }

    // In the order sent, so seeds[1] is the second position.
    std::vector<G2DataPosGeod> seeds;

private:
    // Must still be alive when the destructor hands the place back to it.
    GnssBase* m_previous;
};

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
    // Two steps back from 4 pass 3 and end at 2. Had the second Next moved the tool's place beyond
    // the last point, they would end at 3.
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
        // Opens the tool on point 2 without a pixel, by handing over the name and coordinates
        // directly.
        CTYBaseMainFrame::instance().PickPoint(
            {.name = u"2"_s, .point = CSvPnts::instance().GetPoint(u"2"_s)->getPnt()});
    });
    // 0 clears the tool, so that the buttons needing a point go off. An unknown id such as 99 is
    // treated differently: the point shown before stays, and the buttons stay usable.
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

    // Staking it says so, and the tool stays up to take another id.
    ui.tap("Stake");
    ui.answer("Point 99 is not in the project.", "Continue");
    EXPECT_EQ(mode(), ToolbarMode::PointTool);
    ui.tap("Close");
}

// A typed id that names no point leaves the tool on the point shown before: Next and Previous step on from
// that one, and an action on the typed point says that it is not in the project.
TEST_F(PointTool, AnIdThatNamesNoPointIsSaidSoAndTheStepsGoOnFromTheShownPoint)
{
    tapPoint(u"3"_s);
    // Taken before the first unknown id is typed, so that any record written by the actions below
    // would show as a difference.
    const QByteArray raw = projectFile(".raw");
    ui.type("Point", "99");
    // The tool still stands on 3 while the field reads 99, so Next gives 4; from there, again with
    // 99 typed, Previous gives 3.
    ui.tap("Next");
    EXPECT_EQ(ui.value("Point"), "4") << "the point after 3";
    ui.type("Point", "99");
    ui.tap("Previous");
    EXPECT_EQ(ui.value("Point"), "3") << "the point before 4";

    for (const char* action : {"Edit", "Delete Point", "Inverse", "Offset", "Draw"}) {
        // Typed anew for each action, so that each starts from the unknown id whatever the last
        // message left in the field.
        ui.type("Point", "99");
        ui.tap(action);
        ui.answer("Point 99 is not in the project.", "Continue");
        EXPECT_EQ(mode(), ToolbarMode::PointTool) << action << ": the tool stays up for another id";
    }
    EXPECT_TRUE(exists(u"3"_s));
    EXPECT_EQ(projectFile(".raw"), raw) << "nothing was edited or deleted";
    ui.tap("Close");
}

// Deletes 4, 2 and 3 in this order to meet three cases: 4 has no next point, so 3 is shown; 2 has
// one, so 3 is shown again; after 3 nothing is left and the tool is empty.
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
    // Deleting point 4 was asked for twice but refused the first time. A record written before the
    // answer would make the count 2.
    EXPECT_EQ(raw.count("DP,PN4"), 1) << raw.toStdString();
    EXPECT_TRUE(raw.contains("DP,PN2") && raw.contains("DP,PN3"));
    ui.tap("Close");
}

TEST_F(PointTool, EditingWithoutAChangeWritesNothing)
{
    tapPoint(u"2"_s);
    // The whole file is compared, so even a record repeating the same values would fail the test.
    const QByteArray before = projectFile(".raw");
    ui.tap("Edit");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    EXPECT_EQ(projectFile(".raw"), before);

    ui.tap("Edit");
    ui.type("Code", "MH");
    ui.tap("Store");
    EXPECT_TRUE(projectFile(".raw").contains("MH"));
    // The prompt follows the stored point while the tool stays open, so the new code shows at
    // once.
    EXPECT_EQ(prompt(), "Point 2 MH");
    ui.run([] {
        // Only the code was changed, so the edit must hand the point's other properties on as they
        // were.
        EXPECT_EQ(CSvPnts::instance().GetPoint(u"2"_s)->role, SurveyRole::None) << "the role is kept";
    });
    ui.tap("Close");
}

TEST_F(PointTool, APointOfADrawingIsStoredAsAProjectPoint)
{
    ui.run([] {
        // The pick carries no name, only coordinates and the mark that they come from a drawing.
        CTYBaseMainFrame::instance().PickPoint(
            {.point = Pnt{5418000.456, 652000.123, 7.5}, .fromDrawing = true});
    });
    EXPECT_EQ(tool().origin(), CPointTool::Origin::Drawing);
    EXPECT_EQ(prompt(), "A point of a drawing");
    // Edit works on a stored point, and there is none behind this one until it is stored.
    EXPECT_FALSE(ui.isEnabled("Edit"));
    EXPECT_FALSE(ui.isEnabled("New"));
    ui.tap("Store point");
    ui.expectTitle("Store Point");
    ui.type("Point", "500");
    ui.tap("Store");
    ASSERT_TRUE(exists(u"500"_s));
    // Compared without a tolerance: the northing has to pass through Store Point unchanged.
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"500"_s)->north, 5418000.456);
    EXPECT_TRUE(projectFile(".raw").contains("PN500"));
    ui.tap("Close");
}

TEST_F(ScreenPointTool, PointTool)
{
    tapPoint(u"3"_s);
    ui.checkScreen();
    // The tool is still open on point 3, so this pick switches it over to a drawing point. The
    // second screen is named to keep it apart from the first.
    ui.run([] {
        CTYBaseMainFrame::instance().PickPoint(
            {.point = Pnt{5418000.456, 652000.123, 7.5}, .fromDrawing = true});
    });
    ui.checkScreen(u"drawing"_s);
    ui.tap("Close");
}

TEST_F(ScreenPointTool, SeedChooser)
{
    // Both points get a geodetic position, because the chooser lists only points that have one.
    ui.run([] {
        for (const auto& [name, latitude] : {std::pair{u"7"_s, 47.5}, std::pair{u"8"_s, 47.6}})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{5030, 1030, 53, name, u"GPS"_s},
                {.geodetic = PointGeodetic{.latitude = latitude, .longitude = 8.25, .height = 512.3}}));
    });
    // Built directly with point 7 proposed, so the screen can be checked without a receiver or the
    // tool.
    CSeedPointDlg chooser(u"7"_s);
    ui.checkScreen(chooser);
}

TEST_F(PointTool, OfTwoPointsInOnePlaceTheChosenOneIsShown)
{
    // Has the same north and east as point 3 but another height, so one tap finds both.
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5010, 1010, 60, u"5"_s, u"MH"_s})); });
    tapPoint(u"3"_s);
    ui.expectText("Multiple Points");
    ui.tap("5 : MH");
    EXPECT_EQ(ui.value("Point"), "5");
    // Only the height, 60 against 51, tells the two points apart by their coordinates.
    EXPECT_EQ(tool().point().elev, 60);
    ui.tap("Close");
}

TEST_F(PointTool, TheSeedChooserOffersTheTappedPointAndSendsTheChosenOnesPosition)
{
    // Declared first, so that it is the live receiver for the whole test. As a local it is gone,
    // and the former one back, before the fixture is torn down.
    SeedingReceiver receiver;
    ui.run([] {
        const PointGeodetic at{.latitude = 47.5,
                               .longitude = 8.25,
                               .height = 512.3,
                               .latitudeStdDev = 0.01,
                               .longitudeStdDev = 0.02,
                               .heightStdDev = 0.03};
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5030, 1030, 53, u"7"_s, u"GPS"_s}, {.geodetic = at}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{5040, 1040, 54, u"8"_s, u"GPS"_s},
            {.geodetic = PointGeodetic{.latitude = 47.6, .longitude = 8.3, .height = 600}}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{5050, 1050, 55, u"10"_s, u"GPS"_s},
            {.geodetic = PointGeodetic{.latitude = 47.7, .longitude = 8.35, .height = 610}}));
    });
    // Point 2 has grid coordinates only, so the tool must refuse and send nothing, not even a zero
    // position.
    tapPoint(u"2"_s);
    ui.tap("Seed");
    ui.answer("has no latitude and longitude", "Continue");
    EXPECT_TRUE(receiver.seeds.empty());

    tapPoint(u"7"_s);
    ui.tap("Seed");
    ui.expectTitle("Choose Seed Point");
    EXPECT_TRUE(ui.shows("512.3")) << "the chooser lists the ellipsoidal heights";
    // Refers to the open chooser's own rows and must not be used once Select has closed it.
    const QAbstractItemModel& rows = *ui.grid().model();
    ASSERT_EQ(rows.rowCount(), 3) << "only 7, 8 and 10 of the six points have a position to send";
    // Sorted as text, 10 would come before 7; the first and last rows show that the order is by
    // number.
    EXPECT_EQ(rows.index(0, 0).data().toString(), "7") << "by number: 7, 8, 10";
    EXPECT_EQ(rows.index(2, 0).data().toString(), "10");
    ui.tap("Select");
    ASSERT_EQ(receiver.seeds.size(), 1u) << "the tapped point is offered at once";
    EXPECT_EQ(receiver.seeds[0].latitude, 47.5);
    // The ellipsoidal height 512.3 goes out, not the point's elevation of 53.
    EXPECT_EQ(receiver.seeds[0].height, 512.3);
    // The three deviations differ, 0.01, 0.02 and 0.03, so a mixed-up one would show here.
    EXPECT_EQ(receiver.seeds[0].stdDevVertical, 0.03);
    EXPECT_EQ(mode(), ToolbarMode::Topo) << "the tool closes once the receiver has it";

    // Tapped again, because the tool closed after the first position was sent.
    tapPoint(u"7"_s);
    ui.tap("Seed");
    ui.tap("8");
    ui.tap("Select");
    ASSERT_EQ(receiver.seeds.size(), 2u);
    EXPECT_EQ(receiver.seeds[1].latitude, 47.6);

    // A double tap on a row sends that point as Select does.
    tapPoint(u"7"_s);
    ui.tap("Seed");
    ui.doubleTap("10");
    ASSERT_EQ(receiver.seeds.size(), 3u);
    EXPECT_EQ(receiver.seeds[2].latitude, 47.7);
    EXPECT_EQ(receiver.seeds[2].height, 610);
}

TEST_F(PointTool, TheLastShotsMarkFollowsItsPointWhenMovedAndGoesWhenItIsDeleted)
{
    // Empty when the map shows no mark.
    const auto mark = [] {
        return static_cast<KRVView&>(MapViewBase::instance()).positionArrow().position();
    };
    const auto scene = [](Coord3 at) { return *MapModelBase::instance().toScene(at); };
    // Gives no name, only coordinates. They are those of point 3, and this match is what ties the
    // mark to it.
    ui.run([] { MapViewBase::instance().UpdatePositionArrow({.point = {5010, 1010, 51}}); });
    ASSERT_TRUE(mark());

    ui.run([] { ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"4"_s)); });
    EXPECT_TRUE(mark()) << "another point was deleted";
    ui.run([] {
        // Point 3 exists already, so storing it again has to be allowed as an update.
        ASSERT_TRUE(CSvPnts::instance().StorePoint({5012, 1013, 51, u"3"_s, u"EP"_s}, {.allowUpdate = true}));
    });
    ASSERT_TRUE(mark());
    // The mark is kept in scene coordinates, so the expected place is converted in the same way.
    EXPECT_EQ(mark()->x, scene({5012, 1013, 51}).x) << "moved with point 3";
    EXPECT_EQ(mark()->y, scene({5012, 1013, 51}).y);
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"3"_s)); });
    EXPECT_FALSE(mark()) << "gone with point 3";
}

// The list and the key-in both move the tool to the point they give; a cancelled one leaves it where it was.
TEST_F(PointTool, TheListAndANewPointMoveTheToolToThatPoint)
{
    // Starts on 2 so that each change can be seen: the list moves the tool to 4, the cancelled
    // key-in leaves it there, and the stored one moves it to 30.
    tapPoint(u"2"_s);
    ui.tap("List");
    ui.expectTitle("Point Database");
    ui.tap("4");
    ui.tap("Select");
    EXPECT_EQ(ui.value("Point"), "4");
    EXPECT_EQ(prompt(), "Point 4 EP");

    ui.tap("New");
    ui.expectTitle("Store Point");
    ui.tap("Cancel");
    EXPECT_EQ(ui.value("Point"), "4") << "a cancelled key-in changes nothing";

    ui.tap("New");
    ui.type("Point", "30");
    ui.type("Northing", "5100");
    ui.type("Easting", "1200");
    ui.tap("Store");
    EXPECT_EQ(ui.value("Point"), "30");
    EXPECT_EQ(tool().point().north, 5100);
    EXPECT_TRUE(projectFile(".raw").contains("PN30")) << "the keyed-in point is journalled";
    ui.tap("Close");
}

// Zoom centres the map on the point and steps in by a quarter: two points show 1.25 times as far apart.
TEST_F(PointTool, ZoomCentresOnThePointAndStepsIn)
{
    // Works out the pixel anew on each call, since the projection differs before and after the
    // zoom.
    const auto pixel = [](const QString& name) {
        const Pnt point = CSvPnts::instance().GetPoint(name)->getPnt();
        return *MapViewBase::instance().projection().toPixel(
            *MapModelBase::instance().toScene(point.coords()));
    };
    tapPoint(u"3"_s);
    // Measured between the two other points, about 22.36 m apart. Moving the centre does not alter
    // this distance, so its ratio shows the zoom step alone.
    const double before = QLineF(pixel(u"2"_s), pixel(u"4"_s)).length();
    ui.tap("Zoom");
    const QPointF centre = QRectF(MapViewBase::instance().widget()->rect()).center();
    // May be off by up to one pixel, whereas the zoom ratio below is held to a millionth.
    EXPECT_NEAR(QLineF(pixel(u"3"_s), centre).length(), 0, 1);
    EXPECT_NEAR(QLineF(pixel(u"2"_s), pixel(u"4"_s)).length() / before, 1.25, 1e-6);
    ui.tap("Close");
}

// Inverse and drawing start from the tool's point in their own strips; an offset first asks for the line to
// offset from, and carries the point on.
TEST_F(PointTool, InverseOffsetAndDrawStartFromThePoint)
{
    // One action of the tool: the mode it leads to, whether the new strip shows the point's name,
    // and the button that leaves that strip.
    struct Row {
        const char* action;
        ToolbarMode strip;
        bool showsPoint;
        const char* leave;
    };
    for (const auto& [action, strip, showsPoint, leave] :
         {Row{"Inverse", ToolbarMode::Inverse, true, "Close"},
          Row{"Offset", ToolbarMode::LineChooser, false, "Cancel"},
          Row{"Draw", ToolbarMode::Drawing, true, "Close"}}) {
        // Adds the action to any failure message, as the rounds share the same lines.
        SCOPED_TRACE(action);
        // Opens the tool again in each round, because the strip of the round before has taken its
        // place.
        tapPoint(u"3"_s);
        ui.tap(action);
        EXPECT_EQ(mode(), strip);
        EXPECT_EQ(ui.shows("3"), showsPoint) << ui.texts().join(u'|').toStdString();
        ui.tap(leave);
        // Leaving the other strip must not bring the point tool back.
        EXPECT_NE(mode(), ToolbarMode::PointTool);
    }
}
