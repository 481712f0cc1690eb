#include "support/TempHome.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <optional>

namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_home.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { m_home.reset(); }

    std::optional<TempHome> m_home;
};

} // namespace

// Qt starts a program through a clone that shares this process's memory until the program runs. After one,
// the thread sanitizer of this compiler takes the test for a process that forked while it ran threads, and
// ends it at the next thread it starts ("starting new threads after multi-threaded fork"). No test forks a
// copy of itself that goes on running, so in that build the sanitizer lets a new thread pass; the
// TSAN_OPTIONS of a run still come on top of this. (Here, since the linker takes it from no other file.)
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options()
{
    return "die_after_fork=0";
}
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
