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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
