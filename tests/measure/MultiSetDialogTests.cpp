#include "measure/multiset/CMultiSetListDlg.h"
#include "measure/multiset/MultiSetSession.h"
#include "platform/base/Strings.h"
#include "support/app/AppTest.h"

namespace {

using ScreenMultiSet = AppTest;

TEST_F(ScreenMultiSet, TargetListAndResults)
{
    bootWithProject();
    MultiSetSession& session = MultiSetSession::instance();
    session.ResetTargets(u"2"_s);
    session.AddObservation(u"2"_s, {0.0, 90.0, 100.0, 1.8});
    session.AddTarget(u"10"_s);
    session.AddObservation(u"10"_s, {359.9990, 89.9990, 50.002, 1.8});
    session.AddObservation(u"10"_s, {179.9995, 270.0030, 50.004, 1.8});
    session.select(1);
    ui.run([&] { CMultiSetListDlg(session).DoModal(); });
    ui.checkScreen(u"list"_s);
    ui.tap("Results");
    ui.checkScreen(u"results"_s);
    ui.tap("Cancel");
    ui.tap("Cancel");
    ui.answer("not stored", "Yes");
    EXPECT_EQ(session.openTargets(), 1);
}

} // namespace
