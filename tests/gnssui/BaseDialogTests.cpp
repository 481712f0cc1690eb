#include "gnss/G2.h"
#include "gnssui/base/CGPSDlgRefAuto.h"
#include "gnssui/base/CGPSDlgRefKnown.h"
#include "support/app/AppTest.h"

namespace {

using ScreenBaseStart = AppTest;

TEST_F(ScreenBaseStart, KnownPosition)
{
    bootWithProject();
    G2::instance().config().current.Reference = {.Latitude = 49, .Longitude = -117, .Height = 600};
    CGPSDlgRefKnown dialog(G2::instance());
    ui.checkScreen(dialog);
}

TEST_F(ScreenBaseStart, AveragedOnAKnownPoint)
{
    bootWithProject();
    CGPSDlgRefAuto dialog(G2::instance(), true);
    ui.checkScreen(dialog);
}

} // namespace
