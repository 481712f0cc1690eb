#include "measure/traverse/CTravCloseDlg.h"
#include "measure/traverse/CTravDefineDlg.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

namespace {

/// A project with the start of a traverse, a point 2.0 m and one 2.5 m from its last station, and the
/// traverse as the journal would leave it: a 100 m leg east and one north.
class TraverseReport : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([this] {
            CSvPnts& points = CSvPnts::instance();
            for (const Pnt& point :
                 {m_start, Pnt{5102, 1100, 101, u"near"_s}, Pnt{5100, 1102.5, 101, u"far"_s}, m_station,
                  Pnt{5200, 1100, 101, u"F"_s}})
                ASSERT_TRUE(points.StorePoint(point));
        });
        m_traverse.StartTraverse(m_start, Pnt{});
        m_traverse.records.push_back(
            {.point = {5000, 1100, 100.5, u"S1"_s}, .kind = TraverseRecord::Kind::Station});
        m_traverse.records.push_back({.point = m_station, .kind = TraverseRecord::Kind::Station});
        m_traverse.station = m_station;
        m_traverse.foresight = {5200, 1100, 101, u"F"_s};
    }

    /// The traverse report's definition dialog on the traverse.
    void openDefinition()
    {
        ui.run([&] {
            CTravDefineDlg dialog(m_traverse);
            dialog.DoModal();
        });
    }

    Pnt m_start{5000, 1000, 100, u"1"_s};
    Pnt m_station{5100, 1100, 101, u"S2"_s};
    TraverseState m_traverse;
};

using ScreenTraverseReport = TraverseReport;

TEST_F(TraverseReport, ProposesTheNearestOtherPointWithinThreeMetres)
{
    ui.run([&] {
        EXPECT_EQ(CTravDefineDlg::FindNearestPoint(m_station, 3).name, "near");
        EXPECT_EQ(CTravDefineDlg::FindNearestPoint(m_station, 1.9).name, "") << "nothing within reach";
        EXPECT_EQ(CTravDefineDlg::FindNearestPoint(m_station, 2).name, "near")
            << "the limit itself is in reach";
        EXPECT_EQ(CTravDefineDlg::FindNearestPoint(m_traverse.foresight, 3).name, "")
            << "never the point itself";
    });
}

// A point with no position in plan lies at no distance from the station: "near", 2.0 m away, is proposed.
TEST_F(TraverseReport, APointWithoutAPositionIsNeverProposed)
{
    ui.run([&] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{kUndefined, kUndefined, 100, u"BM"_s}));
        EXPECT_EQ(CTravDefineDlg::FindNearestPoint(m_station, 3).name, "near");
        EXPECT_EQ(CTravDefineDlg::FindNearestPoint(m_traverse.foresight, 3).name, "");
    });
}

// A closing reference that names no point, or names the closing point itself, gives no direction to close
// the angles on; the station still closes on the point, 2 m north of it.
TEST_F(TraverseReport, AReferenceWithoutADirectionLeavesNoAngularClosure)
{
    for (const char* reference : {"nowhere", "near"}) {
        SCOPED_TRACE(reference);
        openDefinition();
        EXPECT_EQ(ui.value("Closing point"), "near");
        ui.type("Closing reference", reference);
        ui.tap("Closure");
        EXPECT_EQ(ui.value("Angular misclosure"), "No angular closure");
        EXPECT_FALSE(ui.isEnabled("Angles"));
        EXPECT_EQ(ui.value("Misclosure").left(6), "2.000m") << "the station against the closing point";
        if (std::string_view(reference) == "nowhere") {
            EXPECT_FALSE(m_traverse.closingReference.IsDefined());
            EXPECT_EQ(ui.value("Vertical misclosure"), "0.000m");
            EXPECT_EQ(ui.value("Vertical precision"), "Exact");
        }
        ui.tap("Close");
        ui.tap("Cancel");
    }
}

// A closing reference that names no point leaves no closing azimuth: the report in the journal says so rather
// than leaving the line blank.
TEST_F(TraverseReport, TheJournalSaysWhenThereIsNoClosingAzimuth)
{
    openDefinition();
    ui.type("Closing reference", "nowhere");
    ui.tap("Closure");
    ui.tap("Close");
    ui.tap("Cancel");
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\n--Closing azimuth: Not available\n--Closing point: near\n"_s))
        << raw.toStdString();
}

// The station lies 2 m due south of the closing point: 180° from north, 0° from south.
TEST_F(TraverseReport, TheMisclosureRunsAsTheProjectCountsDirections)
{
    for (const auto& [direction, shown] : {std::pair{DirectionFormat::NorthAzimuth, u"2.000m 180°00'00\""_s},
                                           {DirectionFormat::SouthAzimuth, u"2.000m 0°00'00\""_s},
                                           {DirectionFormat::Bearing, u"2.000m S0°00'00\"W"_s}}) {
        GetUtility().project.direction = direction;
        openDefinition();
        ui.type("Closing reference", "nowhere");
        ui.tap("Closure");
        EXPECT_EQ(ui.value("Misclosure"), shown);
        ui.tap("Close");
        ui.tap("Cancel");
    }
}

// Without a closing point or reference nothing closes: every misclosure reads "Not available", the angles
// too, and nothing can be adjusted.
TEST_F(TraverseReport, NothingToCloseOnLeavesEveryMisclosureUnavailable)
{
    ui.run([&] {
        CTravCloseDlg dialog(m_traverse);
        dialog.DoModal();
    });
    for (const char* label :
         {"Misclosure", "Angular misclosure", "Precision", "Vertical misclosure", "Vertical precision"})
        EXPECT_EQ(ui.value(label), "Not available") << label;
    EXPECT_EQ(ui.value("Differences"), "");
    EXPECT_EQ(ui.value("Legs"), "3") << "the foresight ends the last leg";
    for (const char* button : {"Compass Rule", "Angles", "Elevations"})
        EXPECT_FALSE(ui.isEnabled(button)) << button;
    ui.tap("Close");
}

// Closing on a typed azimuth sets the reference aside without forgetting it: when the dialog comes back (as
// after a pick on the map) and the station is closed on the points again, the azimuth is that from the
// closing point "near" (N 5102, E 1100) to "far" (N 5100, E 1102.5): atan2(2.5, -2) = 128.6598 degrees.
TEST_F(TraverseReport, ClosingOnAnAzimuthKeepsTheReferenceForLater)
{
    openDefinition();
    ui.type("Closing reference", "far");
    ui.tap("Close on an azimuth");
    ui.type("Closing azimuth", "90");
    ui.press(Qt::Key_Tab);
    EXPECT_FALSE(m_traverse.closingReference.IsDefined()) << "no reference while closing on an azimuth";
    EXPECT_NEAR(m_traverse.closingAzimuth, 90, 1e-9);
    ui.tap("Cancel");

    openDefinition();
    ui.tap("Close on the station");
    EXPECT_EQ(ui.value("Closing reference"), "far");
    EXPECT_TRUE(m_traverse.closingReference.IsDefined());
    EXPECT_NEAR(m_traverse.closingAzimuth, 128.6598083, 1e-6);
    ui.tap("Cancel");
}

TEST_F(ScreenTraverseReport, DefinitionAndClosure)
{
    openDefinition();
    ui.checkScreen(u"definition"_s);
    ui.type("Closing reference", "F");
    ui.tap("Closure");
    ui.checkScreen(u"closure"_s);
    ui.tap("Close");
    ui.tap("Cancel");
}

} // namespace
