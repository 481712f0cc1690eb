/*
 * Tests what dialogs promise their users: when input is committed or refused, which keys act, how
 * pages stack and close, and what prompts, help, progress and wait boxes return. Calls that wait
 * for the user are started through ui.run, and the test then taps or types as the user would.
 * Variables that receive a result are therefore declared outside the closure and read only after
 * the answer. A message left open fails the test unless it is answered, so each expected one is
 * answered on the spot.
 */
#include "ExampleScreens.h"
#include "UiTest.h"
#include "support/ui/LayoutCheck.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CWaitDlg.h"
#include "ui/dialogs/HelpPages.h"
#include "ui/pages/PageHost.h"

#include <QScrollBar>
#include <QTextBrowser>

#include <gtest/gtest-spi.h>

#include <thread>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Dialog : UiTest {
    // The body of a destructor runs before the members are destroyed, so any open page ends while
    // `dialog` still exists.
    ~Dialog() override { ui.closeAll(); }

    ExampleSetupDlg dialog;
};

using ScreenUi = Dialog;

TEST_F(Dialog, OkCommitsTheFocusedFieldAndLeavesUneditedValuesExact)
{
    ui.open(dialog);
    EXPECT_EQ(ui.value("Instrument height"), "1.555m");
    ui.type("Point", "VALVE");
    ui.choose("Target", "Reflectorless");
    // Read as 90 degrees and 30 minutes, hence the 90.5 below.
    ui.type("Direction", "90.3");
    ui.tap("OK");

    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(dialog.setup().station, "VALVE");
    EXPECT_EQ(dialog.setup().target, ExampleSetup::Target::Reflectorless);
    EXPECT_NEAR(dialog.setup().direction, 90.5, 1e-9);
    // Compared exactly: the height was shown rounded to millimetres, and an untouched field must
    // not write that rounded text back.
    EXPECT_EQ(dialog.setup().height, ExampleSetup{}.height);
}

TEST_F(Dialog, RefusedInputChangesNothingAndStopsTheButton)
{
    ui.open(dialog);
    ui.type("Instrument height", "1..9");
    ui.tap("OK");
    ui.answer("1..9");
    // The refused text is gone and the old value is back, so the next step starts from a valid
    // field.
    EXPECT_EQ(ui.value("Instrument height"), "1.555m");

    ui.type("Sets", "100");
    // A key mapped to a button commits the focused field first, just as a tap does. 100 is
    // refused, so the dialog stays open and the sets stay at 2.
    ui.press(Qt::Key_F1);
    ui.answer("from 1 to 99");
    EXPECT_EQ(dialog.setup().sets, 2);
    EXPECT_FALSE(ui.result());

    ui.type("Sets", "many");
    // Cancel leaves without reading the field, so the wrong text brings no message.
    ui.tap("Cancel");
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
}

TEST_F(Dialog, EnterMovesOnEscapeDoesNothingAndMappedKeysPressTheButtons)
{
    ui.open(dialog);
    EXPECT_TRUE(ui.control("Point").hasFocus());
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.control("Instrument height").hasFocus());
    ui.press(Qt::Key_Return);
    // Space operates the control that Return has reached, and this disables Direction.
    ui.press(Qt::Key_Space);
    EXPECT_FALSE(ui.isEnabled("Direction"));
    ui.press(Qt::Key_Escape);
    // Escape must have left the focus where it was: three more Returns still move on, and only the
    // fourth ends the dialog with Ok.
    for (int i = 0; i < 3; ++i)
        ui.press(Qt::Key_Return);
    EXPECT_FALSE(ui.result());
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.result(), DialogResult::Ok);

    ui.open(dialog);
    // The setting is looked up at each key press, so it takes effect on a dialog that is already
    // open.
    app.settings.shortcutsDisable = true;
    ui.press(Qt::Key_F5);
    EXPECT_FALSE(ui.result());
    app.settings.shortcutsDisable = false;
    ui.press(Qt::Key_F5);
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
}

TEST_F(Dialog, ModelessPageKeepsTheKeyboardFromTheStripAndGivesItBack)
{
    ExampleStrip strip;
    ui.dock(strip);
    ui.type("Distance", "10+5");
    QWidget& distance = ui.control("Distance");

    ui.run([&] { dialog.ShowModeless(); });
    // Asking for the focus on the strip must fail while the page is open, even though the page is
    // modeless.
    distance.setFocus();
    EXPECT_TRUE(ui.control("Point").hasFocus());
    ui.type("Point", "");
    ui.tap("OK");
    ui.answer("Enter the occupied point.");
    ui.tap("Cancel");

    EXPECT_FALSE(dialog.isOpen());
    // The unfinished 10+5 has survived the page. Return now reaches the strip again and stores its
    // sum, 15.
    ui.press(Qt::Key_Return);
    EXPECT_THAT(strip.stored, ElementsAre(15.0));
}

TEST_F(Dialog, DismissingEndsNestedModalPages)
{
    ui.open(dialog);
    ui.type("Point", "");
    ui.tap("OK");
    // The refusal is a page of its own on top of the dialog, hence two levels.
    ASSERT_EQ(Page::modalDepth(), 2);
    ui.run([] { PageHost::current()->dismissAll(); });
    EXPECT_EQ(Page::modalDepth(), 0);
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
}

// Help needs no other program: the page is shown in the program itself, and a missing page is said to be.
TEST_F(Dialog, TheHelpButtonShowsThePageOrSaysItIsMissing)
{
    blank.SetHelpPage(u"Add_Invert.htm"_s);
    ui.open(blank);
    ui.tap("Help");
    ui.expectTitle("Vertical Offset");
    EXPECT_TRUE(ui.shows("Stores a new point straight below a chosen point"));
    ui.tap("Close");
    // Closing the help returns to the dialog that opened it.
    EXPECT_EQ(ui.title(), blank.title());
    ui.tap("Cancel");

    // The focus stays on the buttons, and the keypad's keys scroll a long page.
    ui.run([] { openHelpPage(u"gps_antenna_configuration.htm"_s); });
    ui.expectTitle("Antenna");
    const QScrollBar& scroll = *ui.screen().findChild<QTextBrowser*>()->verticalScrollBar();
    // A page that fits would make the scrolling checks below meaningless.
    ASSERT_GT(scroll.maximum(), 0) << "the page fits the screen";
    ui.press(Qt::Key_PageDown);
    const int paged = scroll.value();
    EXPECT_GT(paged, 0);
    ui.press(Qt::Key_Up);
    EXPECT_LT(scroll.value(), paged);
    ui.press(Qt::Key_Down);
    // One line up and one line down must cancel out exactly.
    EXPECT_EQ(scroll.value(), paged);
    ui.press(Qt::Key_PageUp);
    EXPECT_EQ(scroll.value(), 0);
    ui.tap("Close");

    ui.run([] { openHelpPage(u"No_Such_Page.htm"_s); });
    ui.answer("The help page could not be opened.");
}

TEST_F(Dialog, PromptsReturnTheButtonTheCheckBoxAndTheText)
{
    // Starts as true, so a false can only come from the prompt. Return presses the second button,
    // which has the focus.
    bool yes = true;
    ui.run([&] { yes = Prompt::yesNo({}, u"Delete?"_s, CPrompt::Focus::Second); });
    EXPECT_EQ(ui.title(), "Tessaly");
    ui.press(Qt::Key_Return);
    EXPECT_FALSE(yes);
    EXPECT_THAT(app.sounds, ElementsAre(AppSound::Prompt));

    CPrompt three;
    DialogResult result{};
    three.SetExtraButton(u"Average"_s);
    // The prompt object outlives the call, so its check box can still be read after the answer.
    ui.run([&] { result = three.ShowThreeButtons(u"Overwrite?"_s, CPrompt::Focus::First, u"Do not ask"_s); });
    ui.tap("Do not ask");
    ui.tap("Average");
    EXPECT_EQ(result, DialogResult::Extra);
    EXPECT_TRUE(three.isChecked());

    std::optional<QString> text;
    ui.run([&] { text = Prompt::input({}, u"Name"_s, u"old"_s, 10); });
    ui.type("ABCDEFGHIJKL");
    ui.press(Qt::Key_Return);
    // Twelve characters are typed over the old text, and the limit of 10 drops the last two.
    EXPECT_EQ(text, "ABCDEFGHIJ");

    std::optional<bool> closed;
    // Nobody answers this one. It closes by itself after a millisecond, and that counts as false,
    // not as consent.
    ui.run([&] { closed = CPrompt({}, AppSound::Beep, 1ms).ShowOkCancel(u"Going"_s); });
    ui.waitUntil([&] { return closed.has_value(); });
    EXPECT_EQ(closed, false);
}

TEST_F(Dialog, LongMessageScrolls)
{
    ui.run([] { Prompt::message({}, u"A line of the report.\n"_s.repeated(60)); });
    const QScrollBar* bar = ui.screen().findChild<QScrollArea*>()->verticalScrollBar();
    ui.press(Qt::Key_Down);
    EXPECT_GT(bar->value(), 0);
    EXPECT_THAT(findLayoutFaults(ui.screen()), testing::IsEmpty());
}

TEST_F(Dialog, ProgressCanBeCancelled)
{
    bool stopped = false;
    ui.stopAtProgress();
    ui.run([&] {
        CProgressWnd progress(u"Importing"_s, 10);
        // The loop stands for real work. Each call lets waiting events through, and false tells
        // the work to stop; without the calls a tap on Cancel would never arrive.
        while (progress.PeekAndPump()) {
        }
        stopped = true;
    });
    ui.tap("Cancel");
    EXPECT_TRUE(stopped);

    // Escape is the keyboard's Cancel.
    stopped = false;
    ui.run([&] {
        CProgressWnd progress(u"Importing"_s, 10);
        while (progress.PeekAndPump()) {
        }
        stopped = true;
    });
    ui.press(Qt::Key_Escape);
    EXPECT_TRUE(stopped);

    // So does the program closing every page as it exits.
    stopped = false;
    ui.run([&] {
        CProgressWnd progress(u"Importing"_s, 10);
        while (progress.PeekAndPump()) {
        }
        stopped = true;
    });
    ui.run([] { PageHost::current()->dismissAll(); });
    // The loop notices the closing at one of its later calls, so the test waits for it.
    ui.waitUntil([&] { return stopped; });
}

TEST_F(Dialog, WaitBoxShowsTheFirstErrorAndIsSafeAfterItHasGone)
{
    std::shared_ptr<WaitReporter> reporter;
    std::optional<DialogResult> result;
    // Runs `work` on a second thread while the box is open. The reporter is stored before the
    // thread starts, since the work uses it. The thread is declared after the box, so it is joined
    // before the box is destroyed. `work` is copied because it is a parameter of the outer
    // closure.
    const auto runWorker = [&](std::function<void()> work) {
        ui.run([&, work] {
            CWaitDlg box(u"Connecting"_s);
            reporter = box.reporter();
            const std::jthread worker(work);
            result = box.DoModal();
        });
    };

    runWorker([&] { reporter->Close(); });
    EXPECT_EQ(result, DialogResult::Ok);

    // The error wins over the result text before it and over the closing text after it, and turns
    // the result into Cancel.
    runWorker([&] {
        reporter->SetResultText(u"Connected"_s);
        reporter->SetErrorText(u"No reply"_s);
        reporter->Close(u"Gave up"_s);
    });
    ui.answer("No reply");
    EXPECT_EQ(result, DialogResult::Cancel);

    ui.stopAtProgress();
    runWorker([&] { reporter->SetText(u"Opening the port"_s); });
    ui.expectText("Opening the port");
    ui.press(Qt::Key_Escape);
    // With the box gone there is no current reporter. The copy kept by the test is still a valid
    // object, and late calls on it must do nothing.
    EXPECT_FALSE(CWaitDlg::currentReporter());
    reporter->SetText(u"Too late"_s);
    reporter->Close();
}

TEST_F(Dialog, TheDriverFailsOnADialogThatNobodyWillAnswer)
{
    // Passes only if the driver itself reports a failure that quotes the message nobody answered.
    EXPECT_NONFATAL_FAILURE(Prompt::message({}, u"Surprise"_s), "Surprise");
}

TEST_F(Dialog, TheLayoutCheckFindsClippedAndOverlappingControls)
{
    ui.open(dialog);
    auto* stray = new CBtn(u"Stray"_s, {}, &dialog);
    // Reaches 40 past the right edge of the dialog and lies over its bottom corner, so a single
    // button causes all three faults. The dialog is its parent and deletes it.
    stray->setGeometry(dialog.width() - 60, dialog.height() - 30, 100, 30);
    stray->show();
    const std::string faults = findLayoutFaults(dialog).join(u'\n').toStdString();
    EXPECT_THAT(faults, AllOf(HasSubstr("clipped"), HasSubstr("overlaps"), HasSubstr("too small")));
}

TEST_F(ScreenUi, Form)
{
    ui.checkScreen(dialog);
}

TEST_F(ScreenUi, Strip)
{
    ExampleStrip strip;
    ui.dock(strip);
    ui.checkScreen();
}

TEST_F(ScreenUi, Prompts)
{
    ui.run([] {
        CPrompt(u"Store Point"_s)
            .ShowYesNo(u"Point 101 exists already, 0.012m from the new position. Overwrite it?"_s,
                       CPrompt::Focus::Second, u"Do not ask again in this project"_s);
    });
    ui.checkScreen("question");
    // The question has to go before the next prompt is opened.
    ui.closeAll();
    // Only the look of the prompt matters here, so its answer is dropped explicitly.
    ui.run([] { std::ignore = Prompt::input(u"New Profile"_s, u"Name of the new profile"_s, u"Rover 2"_s); });
    ui.checkScreen("input");
}

TEST_F(ScreenUi, Progress)
{
    ui.open(dialog);
    ui.stopAtProgress();
    CProgressWnd progress(u"Importing Points"_s, 10);
    // A long path without spaces offers no word break, which makes it a hard case for the text
    // area.
    progress.SetText(u"Reading /home/surveyor/Documents/Projects/HighwayNorth/Control/benchmarks.csv"_s);
    progress.SetPos(4);
    ui.checkScreen();
}

} // namespace
