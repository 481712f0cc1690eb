#include "cogo/calc/CCalculatorDlg.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

#include <QFile>
#include <QListWidget>

namespace {

using CalculatorTool = AppTest;

TEST_F(CalculatorTool, ConvertsUnitsAndKeepsTheStackInItsFile)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Calculator"_s});
    for (const char* key : {"1", "0", "Feet", "Meter"})
        ui.tap(QString::fromUtf8(key));
    // 10 ft x 0.3048
    ui.expectText(u"3.048_m"_s);
    ui.tap(u"Deg"_s);
    ui.answer(u"A length cannot become an angle"_s);
    ui.tap(u"OK"_s);
    // 3.048 as a little-endian double, then tag 2 (metres); 20 records of 12 bytes.
    const QByteArray file = TempHome::read(CCalculatorDlg::stackFile());
    ASSERT_EQ(file.size(), 240);
    EXPECT_EQ(file.first(12).toHex(' '), "fc a9 f1 d2 4d 62 08 40 02 00 00 00");

    // The stack comes back; a damaged file starts an empty one.
    ui.tap(u"Back"_s);
    menu({u"Calculations"_s, u"Calculator"_s});
    ui.expectText(u"3.048_m"_s);
    ui.tap(u"Shift"_s);
    ui.tap(u"Cancel"_s);
    QByteArray damaged = file;
    damaged[8] = 0x7F;
    TempHome::write(CCalculatorDlg::stackFile(), damaged);
    ui.tap(u"Back"_s);
    menu({u"Calculations"_s, u"Calculator"_s});
    EXPECT_FALSE(ui.shows(u"3.048"_s));
    ui.tap(u"Shift"_s);
    ui.tap(u"Cancel"_s);
}

// A shifted function pressed before there is a value keeps the shift, so that it can follow the value.
TEST_F(CalculatorTool, AShiftedFunctionWaitsForItsValue)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Calculator"_s});
    ui.tap(u"Shift"_s);
    ui.tap(u"ASin"_s);
    ui.answer(u"too few values"_s);
    EXPECT_TRUE(ui.texts().contains(u"ASin"_s));
    // asin(0.5) = 30 degrees; then the keys are unshifted.
    for (const char* key : {"0", ".", "5", "ASin"})
        ui.tap(QString::fromUtf8(key));
    ui.expectText(u"30_°"_s);
    EXPECT_FALSE(ui.texts().contains(u"ASin"_s));
    EXPECT_TRUE(ui.texts().contains(u"Sin"_s));
    ui.tap(u"Shift"_s);
    ui.tap(u"Cancel"_s);
}

TEST_F(CalculatorTool, GivesItsResultToTheFieldThatOpenedIt)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Triangle Solutions"_s});
    ui.tap(u"Field tools"_s);
    ui.tap(u"Calculator"_s);
    // 2 Enter 3 x: 6, into side a.
    for (const char* key : {"2", "Enter", "3", "×", "OK"})
        ui.tap(QString::fromUtf8(key));
    EXPECT_EQ(ui.value(u"Side a"_s), u"6.000m"_s);

    // A result with a length unit comes back as "10_ft" and lands in metres: 10 x 0.3048 = 3.048;
    // 2 US survey feet are 2 x 1200/3937 = 0.610 m.
    const std::pair<std::vector<const char*>, QString> tagged[] = {{{"1", "0", "Feet", "OK"}, u"3.048m"_s},
                                                                   {{"2", "FTUS", "OK"}, u"0.610m"_s},
                                                                   {{"7", "Meter", "OK"}, u"7.000m"_s}};
    for (const auto& [keys, metres] : tagged) {
        ui.tap(u"Field tools"_s);
        ui.tap(u"Calculator"_s);
        for (const char* key : keys)
            ui.tap(QString::fromUtf8(key));
        EXPECT_EQ(ui.value(u"Side a"_s), metres);
    }
}

// The stack's rows from x upwards, as the list shows them without the padding: "1:x", "2:y", ...
QStringList shownLevels(QWidget& stack, int count)
{
    auto& list = static_cast<QListWidget&>(stack);
    QStringList levels;
    for (int level = 0; level < count; ++level)
        levels << list.item(list.count() - 1 - level)->text().remove(QChar(0x00A0));
    return levels;
}

// Every key of the pad on a value worked out by hand (angles in degrees; packed DMS as d.mmss).
TEST_F(CalculatorTool, EveryKeyGivesItsResult)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Calculator"_s});
    struct Case {
        std::vector<const char*> keys;
        QStringList levels;
    };
    const Case cases[] = {
        // Swap exchanges x and y, values and tags.
        {{"1", "Feet", "2", "Enter", "Swap"}, {u"1:1_ft"_s, u"2:2"_s}},
        // +/- negates x; in an open entry it signs the exponent after the E.
        {{"5", "Enter", "+/-"}, {u"1:-5"_s, u"2:"_s}},
        {{"1", "EEX", "3", "+/-", "Enter"}, {u"1:0.001"_s, u"2:"_s}},
        {{"2", "EEX", "3", "Enter"}, {u"1:2000"_s, u"2:"_s}},
        // Edit takes x back into the entry without its tag.
        {{"4", "Deg", "Edit", "2", "Enter"}, {u"1:42"_s, u"2:"_s}},
        // 10 m at 90: x = 10 sin 90 = 10, y = 10 cos 90, the rounding remainder of cos(pi/2).
        {{"1", "0", "Enter", "9", "0", "P->R"}, {u"1:10"_s, u"2:6.123233996E-16"_s}},
        // (1, 1): sqrt 2 at atan2(1, 1) = 45 degrees.
        {{"1", "Enter", "1", "Shift", "R->P"}, {u"1:45_°"_s, u"2:1.414213562"_s}},
        {{"1", "2", ".", "3", "DMS->"}, {u"1:12.5_°"_s}},
        {{"1", "2", ".", "5", "Deg", "Shift", "->DMS"}, {u"1:12.3"_s}},
        // 1°30' + 2°45' = 4°15'; 4°15' - 2°45' = 1°30'.
        {{"1", ".", "3", "Enter", "2", ".", "4", "5", "DMS+"}, {u"1:4.15"_s, u"2:"_s}},
        {{"4", ".", "1", "5", "Enter", "2", ".", "4", "5", "Shift", "DMS-"}, {u"1:1.3"_s, u"2:"_s}},
        // 180 degrees = pi radians; 90 degrees = 100 grads.
        {{"1", "8", "0", "Deg", "Rad"}, {u"1:3.141592654_r"_s}},
        {{"9", "0", "Deg", "Grad"}, {u"1:100_grad"_s}},
        // Sin of a plain 30 is 0.5; of 180 degrees exactly 0, without the remainder of sin(pi).
        {{"3", "0", "Sin"}, {u"1:0.5"_s}},
        {{"1", "8", "0", "Deg", "Sin"}, {u"1:0"_s}},
        {{"6", "0", "Cos"}, {u"1:0.5"_s}},
        {{"4", "5", "Tan"}, {u"1:1"_s}},
        {{"0", ".", "5", "Shift", "ACos"}, {u"1:60_°"_s}},
        {{"1", "Shift", "ATan"}, {u"1:45_°"_s}},
        {{"1", "Enter", "4", "÷"}, {u"1:0.25"_s, u"2:"_s}},
        {{"7", "Enter", "2", "-"}, {u"1:5"_s, u"2:"_s}},
        {{"6", "Enter", "7", "×"}, {u"1:42"_s, u"2:"_s}},
        {{"2", "Enter", "1", "0", "Shift", "y^x"}, {u"1:1024"_s, u"2:"_s}},
        {{"2", "7", "Enter", "3", "Shift", "x√y"}, {u"1:3"_s, u"2:"_s}},
        {{"4", "1/x"}, {u"1:0.25"_s}},
        {{"2", "√x"}, {u"1:1.414213562"_s}},
        {{"1", "2", "x^2"}, {u"1:144"_s}},
        {{"1", "0", "0", "0", "Log"}, {u"1:3"_s}},
        {{"1", "Ln"}, {u"1:0"_s}},
        {{"2", "Shift", "10^x"}, {u"1:100"_s}},
        {{"1", "Shift", "e^x"}, {u"1:2.718281828"_s}},
        {{"Shift", "pi"}, {u"1:3.141592654"_s}},
        // Drop removes x; with an open entry it only discards the entry. Backspace takes back a digit.
        {{"1", "Enter", "2", "Enter", "Drop", "3", "Drop"}, {u"1:1"_s, u"2:"_s}},
        {{"1", "2", "⌫", "Enter"}, {u"1:1"_s, u"2:"_s}},
    };
    QWidget& stack = ui.control(u"Stack"_s);
    for (const Case& c : cases) {
        ui.tap(u"Clear"_s);
        for (const char* key : c.keys)
            ui.tap(QString::fromUtf8(key));
        EXPECT_EQ(shownLevels(stack, int(c.levels.size())), c.levels) << c.keys.back();
    }

    // A row chosen in the stack rolls its level to x: 1 2 3 with level 3 chosen gives 1 3 2.
    ui.tap(u"Clear"_s);
    for (const char* key : {"1", "Enter", "2", "Enter", "3", "Enter"})
        ui.tap(QString::fromUtf8(key));
    auto& list = static_cast<QListWidget&>(stack);
    QListWidgetItem* third = list.item(list.count() - 3);
    ui.tap(*list.viewport(), list.visualItemRect(third).center());
    ui.tap(u"Swap"_s);
    EXPECT_EQ(shownLevels(stack, 3), (QStringList{u"1:1"_s, u"2:3"_s, u"3:2"_s}));

    // The number pad's operators act on the stack: 6 Enter 3 then x, +, -, /.
    const std::pair<Qt::Key, QString> pad[] = {{Qt::Key_Asterisk, u"1:18"_s},
                                               {Qt::Key_Plus, u"1:9"_s},
                                               {Qt::Key_Minus, u"1:3"_s},
                                               {Qt::Key_Slash, u"1:2"_s}};
    for (const auto& [key, x] : pad) {
        ui.tap(u"Clear"_s);
        for (const char* typed : {"6", "Enter", "3"})
            ui.tap(QString::fromUtf8(typed));
        ui.press(key, Qt::KeypadModifier);
        EXPECT_EQ(shownLevels(stack, 1).front(), x);
    }

    // Swap and +/- with too few values say so and change nothing.
    ui.tap(u"Clear"_s);
    ui.tap(u"Swap"_s);
    ui.answer(u"too few values"_s);
    ui.tap(u"+/-"_s);
    ui.answer(u"too few values"_s);
    ui.tap(u"Edit"_s);
    ui.answer(u"too few values"_s);
    ui.tap(u"Shift"_s);
    ui.tap(u"Cancel"_s);
}

using ScreenCalculator = AppTest;

TEST_F(ScreenCalculator, Keys)
{
    bootWithProject();
    menu({u"Calculations"_s, u"Calculator"_s});
    for (const char* key : {"1", "2", "Enter", "3"})
        ui.tap(QString::fromUtf8(key));
    ui.checkScreen();
}

} // namespace
