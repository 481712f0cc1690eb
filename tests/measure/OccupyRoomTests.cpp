#include "measure/room/COccupyRoomDlg.h"
#include "measure/room/OccupyRoom.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "support/Near.h"
#include "support/app/AppTest.h"

using testing::AllOf;

namespace {

/// The shot that an instrument at `station`, its circle reading zero towards `circleZero`, takes to a prism
/// `targetHeight` above `target`. Ground lengths.
Shot shotTo(Coord3 station, double instrumentHeight, double circleZero, Coord3 target, double targetHeight)
{
    const double horizontal = dist(station, target);
    const double vertical = target.elev + targetHeight - station.elev - instrumentHeight;
    return {.horizontal = normang(azm(station, target) - circleZero),
            .zenith = toDegrees(std::atan2(horizontal, vertical)),
            .slope = std::hypot(horizontal, vertical),
            .targetHeight = targetHeight};
}

} // namespace

TEST(OccupyRoom, StationPutsTheOriginWhereTypedAndTheBaselineInTheChosenDirection)
{
    // In the room's own frame: the origin, the baseline point 8 m east of it, the instrument 4 m south and
    // 3 m east of the origin. The circle is turned anyhow; the shots come in either face.
    const Pnt origin{.north = 100, .east = 100, .elev = 10};
    const Coord3 station{96, 103, 9.5};
    const Coord3 onBaseline{100, 108, 10.5};
    for (const double circleZero : {0.0, 37.25, 211.5}) {
        SCOPED_TRACE(circleZero);
        const Shot toOrigin = shotTo(station, 1.5, circleZero, origin, 1.8);
        Shot toBaseline = shotTo(station, 1.5, circleZero, onBaseline, 1.8);
        toBaseline = {.horizontal = rvrs_azm(toBaseline.horizontal),
                      .zenith = kFullCircle - toBaseline.zenith,
                      .slope = toBaseline.slope,
                      .targetHeight = 1.8};
        EXPECT_THAT(roomStation(origin, toOrigin, toBaseline, BaselineDirection::East, 1.5, 1),
                    AllOf(IsAt(96, 103), HasElevation(9.5)));
        // The same shots with the baseline declared north turn the room a quarter round the origin.
        EXPECT_THAT(roomStation(origin, toOrigin, toBaseline, BaselineDirection::North, 1.5, 1),
                    IsAt(103, 104));
    }
    // On a grid of scale 0.9996 the plan lengths shrink with it, so that the shots still reach the origin.
    const Shot toOrigin = shotTo(station, 1.5, 0, origin, 1.8);
    const Shot toBaseline = shotTo(station, 1.5, 0, onBaseline, 1.8);
    EXPECT_THAT(roomStation(origin, toOrigin, toBaseline, BaselineDirection::East, 1.5, 0.9996),
                IsAt(100 - 4 * 0.9996, 100 + 3 * 0.9996));
    EXPECT_NEAR(baselineLength(origin, Pnt{.north = 100, .east = 100 + 8 * 0.9996, .elev = 10.5}, 0.9996),
                std::hypot(8, 0.5), 1e-9)
        << "the taped length of the ground compares to zero";
}

namespace {

using ScreenOccupyRoom = AppTest;

} // namespace

TEST_F(ScreenOccupyRoom, Input)
{
    bootWithProject();
    COccupyRoomDlg dialog;
    dialog.ProcessShot(nullptr, true);
    ui.checkScreen(dialog, "input");
    const Shot toOrigin{.horizontal = 0, .zenith = 90, .slope = 5, .targetHeight = 1.5};
    const Shot toBaseline{.horizontal = 60, .zenith = 90, .slope = 5, .targetHeight = 1.5};
    ui.run([&] {
        dialog.ProcessShot(&toOrigin, false);
        ASSERT_TRUE(dialog.ProcessShot(&toBaseline, false));
    });
    ui.open(dialog);
    ui.checkScreen("results");
    ui.tap("Continue");
    ui.checkScreen("points");
    ui.tap("Cancel");
}
