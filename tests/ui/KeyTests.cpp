/*
 * Exercises the on-screen keypad and the dialog that binds hardware keys to commands. Keypad tests
 * tap key labels or press real keys, then compare the text and the dialog result; an empty result
 * means that the dialog is still open. Shortcut tests assign keys in the dialog and then ask
 * KeyMap which command a code leads to, so they show when an assignment takes effect. The last
 * tests compare screens.
 */
#include "UiTest.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/form/Form.h"
#include "ui/keymap/CKeyMapDlg.h"
#include "ui/keypad/CKeyPadDlg.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

using Keypad = UiTest;
using Shortcuts = UiTest;
using ScreenKeys = UiTest;

// Codes as KeyMap::commandForKey takes them, which are not Qt::Key values.
constexpr int kF3 = 0x72;
constexpr int kEnter = 0x0D;

// Labels are parted by single spaces, so the space key itself is written as the word Space.
void tapAll(ScreenDriver& ui, const QString& keys)
{
    for (const QString& key : keys.split(u' '))
        ui.tap(key);
}

TEST_F(Keypad, EditsAndCalculates)
{
    // A case without a result expects the keypad to stay open. Operations run from left to right:
    // 2 + 3 × 20 gives 100, and switching to Alpha finishes the sum before A is appended. After 1
    // ÷ 0 the = leaves the 0 in place and OK does not close; replacing the 0 by 4 then gives 1 ÷ 4
    // = 0.25. An operator with nothing after it is dropped, so 5 + OK gives 5.
    const struct {
        QString keys;
        QString text;
        std::optional<DialogResult> result;
        KeypadOptions options;
    } cases[] = {
        {"A Shift b Space Sym & Enter", "Ab &", DialogResult::Ok},
        {"A B Bksp Bksp Bksp C Sym Ctrl Esc", "C", DialogResult::Cancel},
        {"Num 7 ÷ 2 =", "3.5"},
        {"Num 1 ÷ 0 = OK", "0"},
        {"Num 1 ÷ 0 = Bksp 4 =", "0.25"},
        {"Num 5 + OK", "5", DialogResult::Ok},
        {"Num 2 + 3 × 2 0 Alpha A", "100A"},
        {"1 . A 2", "12", {}, {.numericOnly = true}},
        {"1 2 3 4", "123", {}, {.limit = 3}},
    };
    for (const auto& [keys, text, result, options] : cases) {
        SCOPED_TRACE(keys.toStdString());
        // The starting text "old" appears in none of the expected texts: the first key typed
        // replaces it.
        CKeyPadDlg keypad("old", options);
        ui.open(keypad);
        tapAll(ui, keys);
        EXPECT_EQ(keypad.GetText(), text);
        EXPECT_EQ(ui.result(), result);
        // Some cases leave the keypad open, and it has to be closed before the object goes out of
        // scope.
        ui.closeAll();
    }
}

// One press both works out 5 + 3 and closes the keypad.
TEST_F(Keypad, HardwareEnterFinishesThePendingOperation)
{
    CKeyPadDlg keypad({});
    ui.open(keypad);
    tapAll(ui, "Num 5 + 3");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(keypad.GetText(), "8");
}

TEST_F(Keypad, DigitsOnlyLeavesTheCaretAndDeletingToItsOwnKeys)
{
    for (const bool numericOnly : {false, true}) {
        SCOPED_TRACE(numericOnly);
        CKeyPadDlg keypad("12", {.numericOnly = numericOnly});
        ui.open(keypad);
        ui.press(Qt::Key_End);
        ui.press(Qt::Key_Backspace);
        // With letters allowed, End drops the selection and Backspace removes the 2, so the 3 is
        // added to "1". In digits-only mode neither key has an effect, and the 3 replaces the
        // selected "12".
        EXPECT_EQ(keypad.GetText(), numericOnly ? "12" : "1");
        // The whole text is still selected when the caret keys did not reach it.
        ui.tap("3");
        EXPECT_EQ(keypad.GetText(), numericOnly ? "3" : "13");
        ui.tap("Bksp");
        EXPECT_EQ(keypad.GetText(), numericOnly ? "" : "1");
        ui.closeAll();
    }
}

TEST_F(Keypad, FillsTheCallingFieldUnderAGermanLocale)
{
    // The locale writes decimals with a comma, yet the point key must still give 12.5, and the
    // field must read 12.5 × 4 = 50 back correctly.
    const DecimalCommaLocale german;
    double distance = 1;
    blank.form().addLength(u"Distance"_s, distance);
    ui.open(blank);
    ui.doubleTap("Distance");
    tapAll(ui, "Keypad Num 1 2 . 5 × 4 = OK");
    EXPECT_EQ(distance, 50);
    EXPECT_EQ(ui.value("Distance"), "50.000m");
}

// The keypad has one line: in a text of several it edits the paragraph that holds the cursor, and no other.
TEST_F(Keypad, EditsTheParagraphOfTheCursorInALongerText)
{
    auto& summary = *blank.addContent<QPlainTextEdit>();
    summary.setPlainText(u"Road widening\nNorth lot\nTies to BM1"_s);
    ui.open(blank);
    // Blocks count from 0, so this is "North lot". One step to the right puts the cursor inside
    // the paragraph instead of at its start, and K still replaces the whole paragraph.
    ui.run([&summary] {
        summary.setFocus();
        QTextCursor cursor(summary.document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::Right);
        summary.setTextCursor(cursor);
    });
    tapAll(ui, "Keypad K OK");
    EXPECT_EQ(summary.toPlainText(), u"Road widening\nK\nTies to BM1"_s);
    ui.tap("Cancel");
}

TEST_F(Keypad, SlidingOntoAnotherKeySendsNothing)
{
    CKeypadControl keys;
    keys.resize(240, 300);
    keys.SetGrid(10, 8);
    keys.AddKey({.face = u"A"_s});
    keys.AddKey({.face = u"B"_s, .col = 1});
    EXPECT_EQ(keys.keyRect(1), QRect(28, 2, 21, 35));
    QList<int> tapped;
    QObject::connect(&keys, &CKeypadControl::keyTapped, [&](int index) { tapped << index; });

    // Both drags start on A. The first ends on B and sends nothing; the second ends where there is
    // no key and still sends A, which accounts for the single 0 in the list.
    for (const QPoint end : {keys.keyRect(1).center(), QPoint(200, 200)}) {
        QTest::mousePress(&keys, Qt::LeftButton, {}, keys.keyRect(0).center());
        QTest::mouseMove(&keys, end);
        QTest::mouseRelease(&keys, Qt::LeftButton, {}, end);
    }
    EXPECT_THAT(tapped, testing::ElementsAre(0));
}

TEST_F(Shortcuts, AssignedKeysTakeEffectWithOk)
{
    CKeyMapDlg dialog({"Round prism"});
    ui.open(dialog);
    EXPECT_TRUE(ui.shows("Target: Round prism"));
    ui.tap("Inverse");
    ui.tap("Assign key");
    // OK is disabled while a key is awaited, and F3 is then taken as the key instead of acting as
    // a shortcut.
    EXPECT_FALSE(ui.isEnabled("OK"));
    ui.press(Qt::Key_F3);
    ui.tap("User button");

    ui.tap("Raw file");
    ui.tap("Assign key");
    ui.press(Qt::Key_Return);
    ui.answer("The key Enter is also assigned", "Continue");
    // Cancel ends the wait for a key and not the dialog, as the taps that follow show.
    ui.tap("Assign key");
    ui.tap("Cancel");
    // Nothing assigned so far counts before the dialog's OK.
    EXPECT_EQ(KeyMap::commandForKey(kF3), KeyCommand::None);
    // Escape is a key like any other while one is awaited.
    ui.tap("Calculator");
    ui.tap("Assign key");
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(ui.result(), std::nullopt);
    ui.tap("OK");

    EXPECT_EQ(KeyMap::commandForKey(kF3), KeyCommand::Inverse);
    // Enter was given to Raw file as well, but looking it up still yields the command that had it
    // before.
    EXPECT_EQ(KeyMap::commandForKey(kEnter), KeyCommand::MeasPnt);
    EXPECT_EQ(KeyMap::commandForKey(27), KeyCommand::Calculator);
    EXPECT_EQ(app.settings.userButton, static_cast<int>(KeyCommand::Inverse));
    EXPECT_EQ(app.saves, 1);
}

// Keys beyond the letters, digits, arrows and function keys can be bound too, each under its own code: one
// byte, as the settings file keeps it.
TEST_F(Shortcuts, EveryKeyWithACodeCanBeBound)
{
    const auto codeOf = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return KeyMap::virtualKeyOf(QKeyEvent(QEvent::KeyPress, key, modifiers));
    };
    // The two minus keys share one Qt::Key and differ in the keypad modifier alone, so they need
    // separate codes; binding 0x6D below must leave 0xBD free.
    for (const auto& [key, modifiers, code] : {std::tuple{Qt::Key_Launch0, Qt::KeyboardModifiers{}, 0xB6},
                                               {Qt::Key_Menu, {}, 0x5D},
                                               {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
                                               {Qt::Key_Minus, {}, 0xBD},
                                               {Qt::Key_QuoteLeft, {}, 0xC0}})
        EXPECT_EQ(codeOf(key, modifiers), code) << QKeySequence(key).toString().toStdString();

    CKeyMapDlg dialog;
    ui.open(dialog);
    ui.tap("Inverse");
    ui.tap("Assign key");
    ui.press(Qt::Key_Launch0);
    EXPECT_TRUE(ui.isEnabled("OK")) << "the key was taken";
    EXPECT_TRUE(ui.shows("0xB6"));
    ui.tap("Calculator");
    ui.tap("Assign key");
    ui.press(Qt::Key_Minus, Qt::KeypadModifier);
    ui.tap("OK");
    EXPECT_EQ(KeyMap::commandForKey(0xB6), KeyCommand::Inverse);
    EXPECT_EQ(KeyMap::commandForKey(0x6D), KeyCommand::Calculator);
    EXPECT_EQ(KeyMap::commandForKey(codeOf(Qt::Key_Minus)), KeyCommand::None);

    // A key cleared from its command does nothing any more; the other keeps its own.
    CKeyMapDlg again;
    ui.open(again);
    ui.tap("Inverse");
    ui.tap("Clear key");
    EXPECT_FALSE(ui.shows("0xB6"));
    ui.tap("OK");
    EXPECT_EQ(KeyMap::commandForKey(0xB6), KeyCommand::None);
    EXPECT_EQ(KeyMap::commandForKey(0x6D), KeyCommand::Calculator);
}

TEST_F(Shortcuts, CancelKeepsTheKeysButNotTheDisableSwitch)
{
    app.settings.shortcutKeys["Inverse"] = kF3;
    CKeyMapDlg dialog;
    ui.open(dialog);
    ui.tap("Defaults");
    ui.tap("Yes");
    EXPECT_FALSE(ui.shows("F3"));
    ui.tap("Disable all shortcuts");
    ui.tap("Cancel");

    // Defaults had removed F3 inside the dialog, and Cancel brings it back. The lookup below still
    // finds nothing because the disable switch took effect despite Cancel.
    EXPECT_EQ(app.settings.shortcutKeys["Inverse"], kF3);
    EXPECT_EQ(KeyMap::commandForKey(kF3), KeyCommand::None);
}

TEST_F(Shortcuts, KeysHaveNames)
{
    // Two codes can share a name, as 0xC3 and 0xCD do, so a name does not identify a code. A code
    // without a name is shown in hexadecimal.
    for (const auto& [code, name] : {std::pair{0, "None"},
                                     {27, "Esc"},
                                     {78, "N"},
                                     {0xC3, "App 3"},
                                     {0xCD, "App 3"},
                                     {0xBE, "0xBE"},
                                     {0xD0, "0xD0"}})
        EXPECT_EQ(KeyMap::GetKeyName(code), name);
}

TEST_F(ScreenKeys, Keypad)
{
    CKeyPadDlg keypad("IRON PIN");
    ui.open(keypad);
    ui.checkScreen("letters");
    ui.tap("Num");
    ui.checkScreen("digits");
}

TEST_F(ScreenKeys, Shortcuts)
{
    app.settings.userButton = static_cast<int>(KeyCommand::Sideshot);
    CKeyMapDlg dialog;
    ui.open(dialog);
    ui.checkScreen();
    ui.tap("Assign key");
    ui.checkScreen("capture");
}

} // namespace
