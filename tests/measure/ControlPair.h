#pragma once

#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/ui/ScreenDriver.h"

#include <gtest/gtest.h>

/// Stores points 1 at `one` and 2 at `two` as control, and sets the foresight and backsight prisms to
/// 1.8 m: where a setup by the menu starts.
inline void storeControlPair(ScreenDriver& ui, Coord3 one, Coord3 two)
{
    ui.run([one, two] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
        ASSERT_TRUE(CSvPnts::instance().StorePoint({one.north, one.east, one.elev, u"1"_s},
                                                   {.role = SurveyRole::Control}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint({two.north, two.east, two.elev, u"2"_s},
                                                   {.role = SurveyRole::Control}));
    });
}
