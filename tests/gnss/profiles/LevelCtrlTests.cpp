/*
 * Checks the electronic level in three stages: the placement arithmetic alone, the painted pixels,
 * and the setup from a profile. The first stage calls the static placeBubble, so it needs no
 * widget. The second grabs the control into an image and probes colours at points worked out from
 * the same geometry. The last one checks what Configure and SetData leave in the control.
 */
#include "gnss/data/G2Data.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnss/profiles/structProfileG2.h"
#include "support/Testing.h"

#include <QImage>

TEST(GnssLevel, TheBubbleMovesWithTheTiltAndTurnsRedAtTheLimit)
{
    struct Case {
        double x, y;
        bool rejectOn;
        bool error;
        double dx, dy; ///< from the centre, in pixels
        bool out;
    };
    // Side 300: bubble 100 across, (300 - 100) / 2 - 2 = 98 pixels for 1 degree.
    const Case cases[] = {
        {0.0, 0.5, true, false, 0, 49, true}, // equal to the rejection angle counts as out
        {0.0, 0.4, true, false, 0, 39, false},
        {0.0, 3.0, true, false, 0, 98, true},   // held at the travel limit
        {0.3, 0.0, false, false, 29, 0, false}, // rejection off: green at any tilt
        {0.0, 2.0, false, false, 0, 98, false},
        {0.1, 0.0, true, true, 9, 0, true}, // a sensor error is always red
    };
    for (const Case& c : cases) {
        // The 1.0 is the tilt that reaches the travel limit and the last 0.5 is the rejection
        // angle. A tilt of 3.0 would give 294 pixels but is held at 98.
        const BubblePlacement bubble = G2LevelCtrl::placeBubble(
            {150, 150}, 300, {.tiltX = c.x, .tiltY = c.y, .tiltValid = true, .error = c.error}, 1.0,
            c.rejectOn, 0.5);
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        // One pixel of slack covers fractions: 0.1 * 98 is 9.8 against the 9 in the table.
        EXPECT_NEAR(bubble.centre.x() - 150, c.dx, 1.0);
        EXPECT_NEAR(bubble.centre.y() - 150, c.dy, 1.0);
        EXPECT_EQ(bubble.outOfTolerance, c.out);
        EXPECT_EQ(bubble.diameter, 100.0);
    }
    // A default reading has no valid tilt, so the bubble rests in the centre and is not out, even
    // with rejection on.
    const BubblePlacement none = G2LevelCtrl::placeBubble({150, 150}, 300, {}, 1.0, true, 0.5);
    EXPECT_EQ(none.centre, QPointF(150, 150));
    EXPECT_FALSE(none.outOfTolerance);
}

TEST(GnssLevel, AWideControlDrawsTheBubbleOnTheLeftAndTheTextsBeside)
{
    G2LevelCtrl level;
    level.resize(300, 90);
    // With a side of 90 the bubble is 30 across and travels 28 pixels per degree, so 0.2 moves it
    // 5.6. The probe 7 below the centre falls well inside it.
    level.SetData({.tiltX = 0.0, .tiltY = 0.2, .tiltValid = true});
    const QImage wide = level.grab().toImage();
    // The bubble lies in the left third, green, below the centre of its square.
    const QColor bubble = wide.pixelColor(50, 45 + 7);
    EXPECT_GT(bubble.green(), 200);
    EXPECT_LT(bubble.red(), 120);
    bool textDrawn = false;
    // Starts at 110 to stay clear of the left third, which ends at 100, and stops at the first
    // dark pixel.
    for (int x = 110; x < 300 && !textDrawn; ++x)
        for (int y = 0; y < 90 && !textDrawn; ++y)
            textDrawn = wide.pixelColor(x, y).lightness() < 60;
    EXPECT_TRUE(textDrawn);

    // Texts only, for one paint: the left third stays empty and the texts keep to the right two thirds.
    const auto darkInColumns = [](const QImage& image, int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                dark += image.pixelColor(x, y).lightness() < 60;
        return dark;
    };
    // The value lasts for one paint, so the image is kept and used for both counts; another grab
    // would already show the rings.
    level.layout = 1;
    const QImage textsOnly = level.grab().toImage();
    EXPECT_EQ(darkInColumns(textsOnly, 0, 100), 0);
    EXPECT_GT(darkInColumns(textsOnly, 100, 300), 0);
    EXPECT_GT(darkInColumns(level.grab().toImage(), 0, 100), 0) << "the next paint has the rings again";

    level.resize(100, 100);
    // On a side of 100 the travel is about 31 pixels, so 0.6 moves the bubble about 18. Configure
    // was not called, so the red comes from the control's default limit.
    level.SetData({.tiltX = 0.0, .tiltY = 0.6, .tiltValid = true});
    const QImage narrow = level.grab().toImage();
    const QColor red = narrow.pixelColor(50, 50 + 18);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 160);
}

TEST(GnssLevel, ShownOnlyForATiltSensorInUseAndSetUpFromTheProfile)
{
    structProfileG2 profile;
    profile.ElectronicBubble.TiltReject = false;
    profile.ElectronicBubble.TiltRejectValue = 1.5;
    G2LevelCtrl level;
    EXPECT_FALSE(level.Configure(profile, false, true)) << "no sensor";
    profile.ElectronicBubble.Enable = false;
    EXPECT_FALSE(level.Configure(profile, true, true)) << "the profile does not use it";
    EXPECT_TRUE(level.isHidden());

    profile.ElectronicBubble.Enable = true;
    // The second argument tells whether there is a tilt sensor, the third whether there is a
    // compass. The control is shown without a compass, but hasBubble is then false.
    ASSERT_TRUE(level.Configure(profile, true, false));
    EXPECT_FALSE(level.isHidden());
    EXPECT_FALSE(level.hasBubble) << "no compass, no heading";
    EXPECT_FALSE(level.rejectOn);
    EXPECT_EQ(level.rejectAngle, 1.5);
    EXPECT_EQ(level.layout, 2);
    profile.Model = 0x00100001;
    ASSERT_TRUE(level.Configure(profile, true, true));
    EXPECT_EQ(level.layout, 0) << "this make starts with the bubble alone";

    G2Data epoch;
    epoch.position.tilt = {
        .tiltX = 0.25, .tiltY = -0.5, .tiltValid = true, .error = true, .errorText = u"Calibrate"_s};
    // This overload takes a whole epoch and picks out position.tilt. The tilt values are kept even
    // when the error flag is set.
    level.SetData(epoch);
    EXPECT_EQ(level.reading().tiltY, -0.5);
    EXPECT_TRUE(epoch.position.HasTiltError());
    EXPECT_EQ(level.reading().errorText, u"Calibrate"_s);
}
