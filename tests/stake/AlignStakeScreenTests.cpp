#include "model/project/ProjectModel.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "stake/CAlignSectionView.h"
#include "stake/CAlignStakeDlg.h"
#include "stake/CStakeBar.h"
#include "stake/StkManager.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/XmlText.h"
#include "support/app/AppTest.h"
#include "support/ui/FingerDrag.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testing::AllOf;

namespace {

// A road due north from N1000 E1000, station 0 there, level at 100. Its "Finished" sections: at 50 crowned
// (98 at 10 left, 100 on the centre line, 98 at 10 right), at 60 lower (97, 99, 97); at 70 only the ground.
// Its template "Standard" has a lane of 3.5 either side falling 2 % (99.93 at the edges), beyond it cut and
// fill slopes of 100 % and 50 % on the left, of 50 % and 25 % on the right.
constexpr char kRoad[] = R"(<LandXML><Alignments><Alignment name='Main' staStart='0'>
    <CoordGeom><Line><Start>1000 1000</Start><End>1200 1000</End></Line></CoordGeom>
    <Profile name='Main'><ProfAlign name='Level'><PVI>0 100</PVI><PVI>200 100</PVI></ProfAlign></Profile>
    <CrossSects>
    <CrossSect sta='50'><CrossSectSurf name='Finished'><PntList2D>-10 98 0 100 10 98</PntList2D></CrossSectSurf>
    </CrossSect>
    <CrossSect sta='60'><CrossSectSurf name='Finished'><PntList2D>-10 97 0 99 10 97</PntList2D></CrossSectSurf>
    </CrossSect>
    <CrossSect sta='70'><CrossSectSurf name='Ground'><PntList2D>-10 95 10 95</PntList2D></CrossSectSurf>
    </CrossSect></CrossSects></Alignment></Alignments>
    <GradeModel name='Design'><GradeSurface name='Standard' alignmentRef='Main'>
    <Zones side='left'><Zone name='Lane' staStart='0' staEnd='200' startWidth='3.5' startVertValue='-2'
      startVertType='slope'><ZoneCutFill staStart='0' staEnd='200' cutSlope='100' fillSlope='50'/></Zone></Zones>
    <Zones side='right'><Zone name='Lane' staStart='0' staEnd='200' startWidth='3.5' startVertValue='-2'
      startVertType='slope'><ZoneCutFill staStart='0' staEnd='200' cutSlope='50' fillSlope='25'/></Zone></Zones>
    </GradeSurface></GradeModel></LandXML>)";

class AlignStakeScreens : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            RoadDesign& roads = ProjectModel::instance().document.roads;
            for (const XmlElement& element : parseXml(kRoad).children)
                roads.read(element);
            ASSERT_TRUE(roads.FindAlignment(u"Main"_s));
            ASSERT_TRUE(roads.FindAlignment(u"Main"_s)->SelectFirstProfAlign());
            CTYBaseMainFrame::instance().ZoomExtents();
        });
    }

    static void choose(RoadMode mode)
    {
        AlignmentTY& road = *ProjectModel::instance().document.roads.FindAlignment(u"Main"_s);
        road.choices.mode = mode;
        road.choices.CrossSectName = u"Finished"_s;
        road.choices.TemplateName = u"Standard"_s;
    }

    static CAlignStakeDlg& dialog() { return *StkManager::instance().alignmentDialog(); }
};

using ScreenStakeAlignment = AlignStakeScreens;

} // namespace

TEST_F(ScreenStakeAlignment, CrossSectionsStepByStationAndVertex)
{
    ui.run([] {
        choose(RoadMode::UseCrossSects);
        StkManager::instance().StakeAlignment(u"Main"_s, true);
    });
    ui.expectTitle("Stake Main");
    EXPECT_EQ(ui.value("Elevations"), "Cross sections: Finished");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(50));
    // 2.5 right at 50: 100 - 2 * 2.5 / 10 = 99.5, the stake point at N1050 E1002.5.
    ui.type("Offset", "2.5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Side"), "Right");
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(99.5));
    ui.run([] { EXPECT_THAT(dialog().state().stakePoint, IsAt(1050, 1002.5)); });
    ui.checkScreen();

    // At 60 the same offset lies at 99 - 0.5 = 98.5; 70 has no finished section, so the step stays at 60.
    ui.tap("Ahead");
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(98.5));
    // Chosen from the list of the set's stations, 50 gives its own section again: 99.5.
    ui.choose("Station", GetUtility().formatStation(50));
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(99.5));
    ui.run([] { EXPECT_THAT(dialog().state().stakePoint, IsAt(1050, 1002.5)); });
    ui.choose("Station", GetUtility().formatStation(60));
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(98.5));
    ui.tap("Ahead");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(60));
    // The next vertex outward is the edge, 10 right at 97; 0.2 above it is 97.2.
    ui.tap("Next vertex");
    EXPECT_EQ(ui.value("Offset"), GetUtility().FormatLength(10));
    ui.type("Vertical offset", "0.2");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(97.2));
    ui.run([] {
        const CAlignSectionView::Picture& shown = dialog().sectionView().picture();
        ASSERT_EQ(shown.lines.size(), 1u);
        EXPECT_DOUBLE_EQ(shown.sectionPoint.position, 10.0);
        EXPECT_TRUE(shown.stakePoint) << "an offset marks the stake point apart";
    });
    ui.tap("Zoom in");
    ui.run([] { EXPECT_TRUE(dialog().sectionView().userZoomed()); });
    // The road settings, and back to staking the road where it was left.
    ui.tap("Road Settings");
    ui.expectTitle("Road Settings: Main");
    ui.tap("Stake");
    ui.expectTitle("Stake Main");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(60));
    // Back one interval to the section at 50, and the vertex before the edge: the centre line.
    ui.tap("Back");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(50));
    ui.tap("Previous vertex");
    EXPECT_EQ(ui.value("Offset"), GetUtility().FormatLength(0));
    ui.tap("Cancel");
}

namespace {

/// Where the section point's marker lies in the view's picture; nothing when it is not drawn.
std::optional<QPointF> sectionPointMarker(QWidget& view)
{
    const QImage picture = view.grab().toImage();
    QPointF sum;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == Theme::kWarning) {
                sum += QPointF(x, y);
                ++count;
            }
    return count ? std::optional(sum / count) : std::nullopt;
}

} // namespace

// The section follows the finger: dragged 30 right and 20 up, its section point's marker moves as far. A
// double tap on it shows the map until the map's Back brings the staking back; one on its border does
// nothing.
TEST_F(AlignStakeScreens, TheSectionPansUnderTheFingerAndADoubleTapShowsTheMap)
{
    ui.run([] {
        choose(RoadMode::UseCrossSects);
        StkManager::instance().StakeAlignment(u"Main"_s, true);
    });
    ui.expectTitle("Stake Main");
    auto* view = dialog().findChild<CAlignSectionView*>();
    ASSERT_TRUE(view);
    const std::optional<QPointF> before = sectionPointMarker(*view);
    ASSERT_TRUE(before);
    ui.run([&] {
        const QPointF from = QRectF(view->rect()).center();
        dragFinger(*view, from, from + QPointF(30, -20));
    });
    const std::optional<QPointF> after = sectionPointMarker(*view);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->x() - before->x(), 30, 1);
    EXPECT_NEAR(after->y() - before->y(), -20, 1);

    ui.run([&] { QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(0, view->height() / 2)); });
    EXPECT_EQ(ui.title(), "Stake Main") << "the border is not the drawing";
    ui.run([&] { QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center()); });
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    ui.tap("Back");
    ui.expectTitle("Stake Main");
    ui.tap("Cancel");
}

TEST_F(ScreenStakeAlignment, TemplateGivesTheSectionAndItsSlopes)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRoverDemo;
        choose(RoadMode::UseTemplate);
        StkManager::instance().StakeAlignment(u"Main"_s, true);
    });
    EXPECT_EQ(ui.value("Elevations"), "Template: Standard");
    // The lane's edge 3.5 right falls 2 % of 3.5 = 0.07 below the centre line.
    ui.type("Offset", "3.5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(99.93));
    // A station with no design elevation stakes nothing of the one before.
    ui.type("Station", "");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), "");
    ui.type("Station", "50");
    ui.press(Qt::Key_Return);
    ui.checkScreen();
    // In portrait the section gives up height, so that every button below the fields is whole in sight.
    ui.resize({480, 800});
    for (const char* caption : {"Road Settings", "Reference Line", "Whole Road"}) {
        SCOPED_TRACE(caption);
        const QWidget& button = ui.control(QString::fromUtf8(caption));
        QRect shown = button.rect();
        for (const QWidget* child = &button; !child->isWindow(); child = child->parentWidget())
            shown = shown.translated(child->pos()) & child->parentWidget()->rect();
        EXPECT_EQ(shown.size(), button.size());
    }
    ui.resize({800, 480});
    // The edge is the hinge; the template's 50 % and 25 % are slopes of 2:1 and 4:1.
    ui.tap("Slope Stake");
    ui.run([] {
        const CStakeBar* bar = CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        ASSERT_TRUE(bar && bar->isSlopeStaking());
        EXPECT_THAT(bar->slope().hinge, AllOf(IsAt(1050, 1003.5), HasElevation(99.93)));
        EXPECT_DOUBLE_EQ(ProgramSettings::instance().staking.cutSlope, 2.0);
        EXPECT_DOUBLE_EQ(ProgramSettings::instance().staking.fillSlope, 4.0);
    });
    // The rod 6 right, 1 above the hinge: the cut slope climbs 1 in 2, so the catch point is 5.5 right. The
    // section that the strip's button shows below the map has the rod and the slopes from the catch point.
    ui.tap("Section");
    ui.run([] {
        CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        bar.UpdateStakePosition({1050, 1006, 100.93});
        ASSERT_TRUE(bar.sectionView() && bar.sectionView()->isVisible());
        const CAlignSectionView::Picture& shown = bar.sectionView()->picture();
        EXPECT_EQ(shown.lines.size(), 1u);
        ASSERT_TRUE(shown.rod);
        EXPECT_NEAR(shown.rod->position, 6.0, 1e-9);
        ASSERT_EQ(shown.slopes.size(), 2u);
        EXPECT_NEAR(shown.slopes[0].first.position, 5.5, 1e-6);
        EXPECT_NEAR(shown.slopes[0].second.position, 5.5 + 2.0 * 5000, 1e-6);
        EXPECT_NEAR(shown.slopes[1].second.position, 5.5 + 4.0 * 5000, 1e-6);
    });
    ui.checkScreen(u"section"_s);

    // Staked on the left, the left side's own 100 % and 50 %: 1:1 and 2:1.
    ui.run([] { StkManager::instance().StakeAlignment(u"Main"_s, true); });
    ui.type("Offset", "-3.5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Side"), "Left");
    ui.tap("Slope Stake");
    ui.run([] {
        EXPECT_DOUBLE_EQ(ProgramSettings::instance().staking.cutSlope, 1.0);
        EXPECT_DOUBLE_EQ(ProgramSettings::instance().staking.fillSlope, 2.0);
    });
}

// A road with no profile, sections, template or surface: the design elevation typed is the one staked, at
// every station, and a vertical offset typed then raises it. Cleared, there is none. A surface that gives no
// elevation leaves the one typed too.
TEST_F(AlignStakeScreens, ARoadWithoutAVerticalDesignStakesTheElevationTyped)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRoverDemo;
        AlignmentTY* bare = ProjectModel::instance().document.roads.AttachToGroup(u"Roads"_s, u"Bare"_s);
        ASSERT_TRUE(bare);
        bare->geometry.append(LineTY({1000, 1100, kUndefined}, {1200, 1100, kUndefined}));
        StkManager::instance().StakeAlignment(u"Bare"_s, true);
    });
    ui.expectTitle("Stake Bare");
    ui.type("Station", "50");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), "");
    ui.type("Design elevation", "105");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(105));
    ui.run([] { EXPECT_THAT(dialog().state().stakePoint, AllOf(IsAt(1050, 1100), HasElevation(105))); });
    ui.type("Vertical offset", "0.2");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(105.2));
    ui.tap("Ahead");
    ui.run([] { EXPECT_THAT(dialog().state().stakePoint, AllOf(IsAt(1060, 1100), HasElevation(105.2))); });
    ui.type("Design elevation", "");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), "");
    ui.run([] { EXPECT_FALSE(defined(dialog().state().stakePoint.elev)); });
    ui.tap("Cancel");

    // The same road set to take its elevations from a surface, where none is built: the surface gives none,
    // so the elevation typed holds.
    ui.run([] {
        ProjectModel::instance().document.roads.FindAlignment(u"Bare"_s)->choices.mode = RoadMode::UseSurface;
        StkManager::instance().StakeAlignment(u"Bare"_s, true);
    });
    EXPECT_EQ(ui.value("Elevations"), "No surface is built: no design elevation");
    ui.type("Station", "50");
    ui.press(Qt::Key_Return);
    ui.type("Design elevation", "105");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(105));
    ui.run([] { EXPECT_THAT(dialog().state().stakePoint, AllOf(IsAt(1050, 1100), HasElevation(105))); });
    ui.tap("Cancel");
}

// From alignment staking: the map view comes back to it; the section zooms and shows itself whole again.
// A drawing's line beside the road is taken as the reference line, whose stations step by the interval
// typed: from 50 ahead to 60, back twice to 40.
TEST_F(AlignStakeScreens, TheMapTheSectionAndAReferenceLineFromAlignmentStaking)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRoverDemo;
        choose(RoadMode::UseCrossSects);
        StkManager::instance().StakeAlignment(u"Main"_s, true);
    });
    ui.expectTitle("Stake Main");
    ui.tap("Map");
    ui.tap("Back");
    ui.expectTitle("Stake Main");
    for (const char* view : {"Zoom in", "Zoom out", "Whole section"})
        ui.tap(view);

    ui.tap("Reference Line");
    const FigureNodes kerb{{Pnt{.north = 1000, .east = 1010}}, {Pnt{.north = 1200, .east = 1010}}};
    ui.run([&] {
        CTYBaseMainFrame::instance().NotifyPick(
            {.kind = MapPick::Kind::FigureNode, .name = u"0"_s, .nodes = kerb, .fromDrawing = true});
    });
    ui.tap("OK");
    ui.expectTitle("Reference Line Main");
    ui.type("Station", "50");
    ui.type("Station interval", "10");
    ui.tap("Ahead");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(60));
    ui.tap("Back");
    ui.tap("Back");
    EXPECT_EQ(ui.value("Station"), GetUtility().formatStation(40));
    // Left moves the offset from the line by one offset step of 1.
    ui.tap("Left");
    EXPECT_EQ(ui.value("Offset from the line"), GetUtility().FormatLength(-1));
    ui.tap("Cancel");
}

// A road deleted while it is staked: the staking ends before the dialog lets go of its copy.
TEST_F(AlignStakeScreens, ADeletedRoadEndsItsStaking)
{
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRoverDemo;
        StkManager& stake = StkManager::instance();
        stake.StakeAlignment(u"Main"_s);
        ASSERT_TRUE(stake.StartAlignmentStaking(*dialog().alignment(), std::nullopt, 0.0, 0.0));
        const CStakeBar* bar = CTYBaseMainFrame::instance().findStrip<CStakeBar>();
        ASSERT_TRUE(bar && bar->isStaking());
        stake.ForgetAlignment(ProjectModel::instance().document.roads.FindAlignment(u"Main"_s));
        EXPECT_FALSE(bar->isStaking());
        EXPECT_EQ(dialog().alignment(), nullptr);
    });
}

class BackgroundRoad : public AppTest {
protected:
    void SetUp() override { bootWithProject(); }
};

TEST_F(BackgroundRoad, ARoadOfAFileOutsideTheProjectIsStaked)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::StakeAlignment); });
    ui.expectTitle("Stake Alignment");
    ui.expectText(u"The project has no alignment"_s);
    ui.tap("OK");

    // The file lies beside the projects' folder, not in the project's.
    const QString file = TempHome::write(u"design/roads.xml"_s, kRoad);
    ASSERT_FALSE(file.startsWith(projectFolder()));
    ui.run([&] { ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file))); });
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::StakeAlignment); });
    ui.expectTitle("Stake Main");
    ui.run([] {
        const CAlignStakeDlg* stake = StkManager::instance().alignmentDialog();
        ASSERT_TRUE(stake && stake->alignment());
        EXPECT_DOUBLE_EQ(stake->alignment()->getCoordGeomLength(), 200.0) << "N1000 to N1200";
    });
    // Its profile was never chosen in its road settings: the road is staked on its only one, the level 100.
    EXPECT_EQ(ui.value("Elevations"), "Profile: Level");
    ui.type("Station", "50");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(100));
}

TEST_F(BackgroundRoad, AMapLayersRoadIsStakedWithItsTemplate)
{
    const QString file = TempHome::write(u"design/roads.xml"_s, kRoad);
    ui.run([&] {
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRoverDemo;
        ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file)));
        AlignmentTY* road = nullptr;
        for (const auto& layer : BackgroundLayers::instance().layers())
            if (layer->document)
                road = layer->document->roads.FindAlignment(u"Main"_s);
        ASSERT_TRUE(road && road->SelectFirstProfAlign());
        road->choices.mode = RoadMode::UseTemplate;
        road->choices.TemplateName = u"Standard"_s;
        StkManager::instance().StakeAlignment(u"Main"_s, true);
    });
    ui.expectTitle("Stake Main");
    EXPECT_EQ(ui.value("Elevations"), "Template: Standard");
    // 3.5 left, the lane's edge: 2 % of 3.5 below the level 100 of the profile.
    ui.type("Station", "50");
    ui.press(Qt::Key_Return);
    ui.type("Offset", "-3.5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Side"), "Left");
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(99.93));
    ui.run([] {
        const CAlignStakeDlg& stake = *StkManager::instance().alignmentDialog();
        EXPECT_TRUE(stake.sectionView().isVisible()) << "the template's section is shown";
        EXPECT_THAT(stake.state().stakePoint, IsAt(1050, 996.5));
    });
    // The vertex steps walk the template's section: from the left edge to the centre line.
    ui.tap("Next vertex");
    EXPECT_EQ(ui.value("Offset"), GetUtility().FormatLength(0));
    EXPECT_EQ(ui.value("Design elevation"), GetUtility().FormatLength(100));
    // The road's settings are the layer's road's, and their Stake comes back to it.
    ui.tap("Road Settings");
    ui.expectTitle("Road Settings: Main");
    EXPECT_EQ(ui.value("Template"), "Standard");
    ui.tap("Stake");
    ui.expectTitle("Stake Main");
    EXPECT_EQ(ui.value("Elevations"), "Template: Standard");
    ui.tap("Cancel");
}
