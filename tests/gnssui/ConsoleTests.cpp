#include "gnss/G2.h"
#include "gnssui/console/CGPSDlgTerminal.h"
#include "platform/base/Paths.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/controls/CComboEx.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

constexpr int kReceiverPort = 7;

class Console : public AppTest {
protected:
    void openConsole()
    {
        connectRoverWhileStreaming(receiver, kReceiverPort, {}, [this](int second) { return at(second); });
        receiver.epoch(at(0));
        ui.waitUntil([&] { return G2::instance().epochTime() >= at(0).time; }, u"epochs"_s);
        ui.run([] { G2::instance().ShowTaskMenu(); });
        ui.tap(u"Command console"_s);
        ui.expectTitle(u"Command Console"_s);
    }

    SimulatedReceiver::Epoch at(int second) const { return stillEpochAt(second); }

    [[nodiscard]] QString replies() { return ui.screen().findChild<QPlainTextEdit*>()->toPlainText(); }

    SimulatedReceiver receiver{kReceiverPort};
};

using ScreenConsole = Console;

/// A typed line goes out with CR LF; each reply line shows as one line of its printable characters, with no
/// blank line after it; the driver hears nothing meanwhile, and has its positions again once the console is
/// closed.
TEST_F(Console, SendsLinesAndHandsThePortBack)
{
    bootWithProject();
    openConsole();
    ui.type(u"Command"_s, u"LOG VERSION"_s);
    ui.tap(u"Send"_s);
    EXPECT_TRUE(receiver.waitFor("LOG VERSION\r\n"));
    receiver.send("#VERSION,\x01OK\x7F\r\n#TIME,OK\r\n");
    ui.waitUntil([&] { return replies().contains(u"#TIME,OK"_s); }, u"the replies"_s);
    QStringList lines = replies().split(u'\n');
    for (QString& line : lines)
        line.remove(u'\r');
    EXPECT_EQ(lines, (QStringList{u"#VERSION,OK"_s, u"#TIME,OK"_s}));
    receiver.epoch(at(1));
    ui.waitUntil([&] { return replies().contains(u"$GPGGA"_s) || replies().contains(u"GGA,"_s); },
                 u"the epoch"_s);
    EXPECT_LT(G2::instance().epochTime(), at(1).time) << "the driver does not see the port meanwhile";

    // The same command again keeps one entry of the history, at the top.
    ui.type(u"Command"_s, u"LOG TIME"_s);
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(receiver.waitFor("LOG TIME\r\n"));
    ui.type(u"Command"_s, u"LOG VERSION"_s);
    ui.tap(u"Send"_s);
    auto* command = ui.screen().findChild<CComboEx*>();
    ASSERT_EQ(command->count(), 2);
    EXPECT_EQ(command->itemText(0), u"LOG VERSION"_s);

    ui.tap(u"Close"_s);
    receiver.epoch(at(2));
    ui.waitUntil([&] { return G2::instance().epochTime() >= at(2).time; }, u"positions again"_s);
}

/// An imported script sends its lines in turn, each with CR LF, and its empty line not at all; Clear empties
/// the replies, also for the next opening.
TEST_F(Console, AScriptSendsItsLinesAndClearEmptiesTheReplies)
{
    bootWithProject();
    QFile script(Paths::dataFolder() + u"/setup.txt"_s);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("LOG VERSION\r\n\r\nLOG TIME\n");
    script.close();
    openConsole();
    ui.tap(u"Import Script"_s);
    ui.expectTitle(u"Import Script File"_s);
    ui.tap(u"setup.txt"_s);
    ui.tap(u"Open"_s);
    EXPECT_TRUE(receiver.waitFor("LOG VERSION\r\nLOG TIME\r\n"));
    ui.expectTitle(u"Command Console"_s);
    receiver.send("#SCRIPT,DONE\r\n");
    ui.waitUntil([&] { return replies().contains(u"#SCRIPT,DONE"_s); }, u"the reply"_s);
    ui.tap(u"Clear"_s);
    EXPECT_EQ(replies(), QString());
    ui.tap(u"Close"_s);
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"Command console"_s);
    ui.expectTitle(u"Command Console"_s);
    EXPECT_FALSE(replies().contains(u"#SCRIPT,DONE"_s));
    ui.tap(u"Close"_s);
}

TEST_F(Console, AResetEndsTheConsoleAndTheConnection)
{
    bootWithProject();
    openConsole();
    ui.type(u"Command"_s, u"reset"_s);
    ui.tap(u"Send"_s);
    ui.answer(u"The receiver is being reset."_s);
    ui.waitUntil([&] { return !G2::instance().isConnected(); }, u"the disconnection"_s);
    EXPECT_TRUE(receiver.waitFor("reset\r\n"));
}

/// The console that reset the receiver is gone before the receiver is disconnected: what the receiver says
/// as it restarts reaches neither the closed console nor the driver.
TEST_F(Console, WhatTheReceiverSaysAfterAResetGoesNowhere)
{
    bootWithProject();
    connectRoverWhileStreaming(receiver, kReceiverPort, {}, [this](int second) { return at(second); });
    receiver.epoch(at(0));
    ui.waitUntil([&] { return G2::instance().epochTime() >= at(0).time; }, u"epochs"_s);
    auto console = std::make_unique<CGPSDlgTerminal>(G2::instance());
    DialogResult result = DialogResult::Cancel;
    ui.run([&] { result = console->DoModal(); });
    ui.type(u"Command"_s, u"reset"_s);
    ui.tap(u"Send"_s);
    ui.answer(u"The receiver is being reset."_s);
    EXPECT_EQ(result, DialogResult::Ok) << "the caller disconnects";
    console.reset();
    for (int line = 0; line < 20; ++line)
        receiver.send("BOOT " + QByteArray(4096, 'x') + "\r\n");
    receiver.epoch(at(1));
    ASSERT_TRUE(receiver.line().waitUntilRead());
    ui.settle();
    EXPECT_LT(G2::instance().epochTime(), at(1).time) << "the port is still as the console set it";
    G2::instance().Disconnect();
}

TEST_F(ScreenConsole, WithReplies)
{
    bootWithProject();
    openConsole();
    receiver.send("#VERSION,OK\r\n");
    ui.waitUntil([&] { return !replies().isEmpty(); }, u"a reply"_s);
    ui.checkScreen();
}

} // namespace
