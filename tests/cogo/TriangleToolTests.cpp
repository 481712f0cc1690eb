#include "cogo/CogoTools.h"
#include "cogo/calc/CTriangleDlg.h"
#include "platform/base/Strings.h"
#include "support/app/AppTest.h"

namespace {

using TriangleTool = AppTest;

TEST_F(TriangleTool, ReportsBothSolutionsAndRefusesWhatCannotBeSolved)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Triangle Solutions"_s});
    ui.expectTitle(u"Triangle Solutions"_s);
    ui.choose(u"Known parts"_s, u"Two sides, opposite angle (SSA)"_s);
    ui.type(u"Side a"_s, u"7"_s);
    ui.type(u"Side b"_s, u"10"_s);
    ui.type(u"Angle A"_s, u"30"_s);
    ui.tap(u"Solve"_s);
    // sin B = 10 sin 30 / 7: c = 14 sin(104.4153) = 13.559 and 14 sin(15.5847) = 3.761.
    ui.expectText(u"Side c: 13.559m"_s);
    ui.expectText(u"Side c: 3.761m"_s);
    ui.tap(u"Close"_s);

    // A side of 0 is no side: the triangle cannot be solved until one is typed again.
    ui.type(u"Side a"_s, u"0"_s);
    ui.tap(u"Solve"_s);
    ui.answer(u"No triangle has these parts"_s);
    // The parts stay when the case changes: a and b are the first two fields of three sides too.
    ui.type(u"Side a"_s, u"3"_s);
    ui.type(u"Side b"_s, u"4"_s);
    ui.choose(u"Known parts"_s, u"Three sides (SSS)"_s);
    ui.type(u"Side c"_s, u"5"_s);
    ui.tap(u"Solve"_s);
    ui.expectText(u"Area: 6.000"_s);
    ui.tap(u"Close"_s);

    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Calculations"_s);
}

using ScreenTriangle = AppTest;

TEST_F(ScreenTriangle, Solver)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Triangle Solutions"_s});
    ui.choose(u"Known parts"_s, u"Two sides, included angle (SAS)"_s);
    ui.checkScreen();
}

} // namespace
