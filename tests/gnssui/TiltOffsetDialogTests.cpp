#include "gnss/G2.h"
#include "gnssui/offsets/CGPSDlgTiltOffset.h"
#include "services/PointStoreBase.h"
#include "support/app/AppTest.h"

namespace {

class TiltOffset : public AppTest {
protected:
    /// An occupation with the pole tilted 30 degrees at the antenna position given, its elevation reduced by
    /// the vertical pole length.
    void observe(CGPSDlgTiltOffset& dialog, int index, double east, double north)
    {
        G2DataStatistics statistics;
        statistics.observations = 5;
        statistics.tiltActive = true;
        statistics.tiltAngle = 30;
        statistics.stored = {.north = north, .east = east, .elevation = 49.732};
        dialog.setCurrent(index);
        dialog.SetObservation(statistics, 2.0);
    }

    Pnt lastPoint() const
    {
        const auto points = PointStoreBase::instance().points();
        return points.empty() ? Pnt{} : points.back()->getPnt();
    }
};

using ScreenTiltOffset = TiltOffset;

/// Radius 2 sin 30 = 1 about (1001, 2000) and (1000, 2001): A (1001, 2001) right of the line between the
/// centres, B (1000, 2000); the tip 49.732 + 2 - 2 cos 30 = 49.99995 high.
TEST_F(TiltOffset, TwoOccupationsAskForACandidate)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    observe(dialog, 0, 1001, 2000);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s));
    observe(dialog, 1, 1000, 2001);
    ui.expectText(u"Choose A or B"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s)) << "not before a choice";
    ui.tap(u"A"_s);
    ASSERT_TRUE(ui.isEnabled(u"Store"_s));
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"the tip stored"_s);
    const Pnt tip = lastPoint();
    EXPECT_NEAR(tip.east, 1001, 1e-6);
    EXPECT_NEAR(tip.north, 2001, 1e-6);
    EXPECT_NEAR(tip.elev, 50.000, 0.0005);

    const QByteArray journal = projectFile(u".raw"_s);
    const QByteArray name = tip.name.toUtf8();
    const qsizetype set = journal.indexOf("Tilt Offset Measurement Set");
    const qsizetype first = journal.indexOf("Tilt Offset Measurement 1: Tilt=30.000");
    const qsizetype second = journal.indexOf("Tilt Offset Measurement 2: Tilt=30.000");
    const qsizetype result = journal.indexOf("Tilt Offset Measurement: Result");
    EXPECT_TRUE(set >= 0 && set < first && first < second && second < result) << journal.toStdString();
    EXPECT_FALSE(journal.contains("Tilt Offset Measurement 3"));
    const qsizetype tolerance = journal.indexOf("--GNSS Profile Tolerance RT: ");
    const qsizetype firstPoint = journal.indexOf("GS,PN" + name + ",N 2000.0000,E 1001.0000,EL49.7320");
    EXPECT_TRUE(first < tolerance && tolerance < journal.indexOf("GNSS Statistics RT: ") &&
                journal.indexOf("--GNSS Profile Tolerance PP: ") > tolerance)
        << "the profile's tolerances go before the first GNSS point, as for any other\n"
        << journal.toStdString();
    EXPECT_EQ(journal.count("GNSS Profile Tolerance RT: "), 1) << "once while the profile stays as it is";
    EXPECT_GT(firstPoint, 0) << "its own position";
    EXPECT_TRUE(journal.contains("GS,PN" + name + ",N 2001.0000,E 1000.0000,EL49.7320"));
    EXPECT_GT(journal.indexOf("SP,PN" + name + ",N 2001.0000,E 1001.0000,EL49.9999"), result)
        << journal.toStdString();
}

/// The same two occupations with B chosen store the other candidate, (1000, 2000), at the same height.
TEST_F(TiltOffset, TheOtherCandidateIsB)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    observe(dialog, 0, 1001, 2000);
    observe(dialog, 1, 1000, 2001);
    ui.tap(u"B"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"the tip stored"_s);
    const Pnt tip = lastPoint();
    EXPECT_NEAR(tip.east, 1000, 1e-6);
    EXPECT_NEAR(tip.north, 2000, 1e-6);
    EXPECT_NEAR(tip.elev, 50.000, 0.0005);
}

/// A third circle about (999, 2000) touches the first and crosses the second: the radical centre
/// (1000, 2000) is the tip, with no choice to make.
TEST_F(TiltOffset, ThreeOccupationsGiveTheTipAtOnce)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    ui.choose(u"Occupations"_s, u"3 occupations"_s);
    observe(dialog, 0, 1001, 2000);
    observe(dialog, 1, 1000, 2001);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s)) << "the third occupation is missing";
    observe(dialog, 2, 999, 2000);
    ASSERT_TRUE(dialog.ComputeTip());
    EXPECT_EQ(dialog.ComputeTip()->candidates, 1);
    EXPECT_NEAR(dialog.ComputeTip()->first.east, 1000, 1e-6);
    EXPECT_NEAR(dialog.ComputeTip()->first.north, 2000, 1e-6);
    EXPECT_TRUE(ui.isEnabled(u"Store"_s));
    ui.choose(u"Occupations"_s, u"2 occupations"_s);
    ui.expectText(u"Choose A or B"_s);

    // Circles that do not meet: no tip, and the status says so.
    observe(dialog, 1, 1004, 2000);
    ui.expectText(u"give no tip position"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s));
    ui.tap(u"Cancel"_s);
    ui.answer(u"Discard the tilt occupations?"_s, u"Yes"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"closed"_s);
}

TEST_F(ScreenTiltOffset, TwoCandidates)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    observe(dialog, 0, 1001, 2000);
    observe(dialog, 1, 1000, 2001);
    ui.checkScreen();
}

} // namespace
