#include "cogo/calc/CCalculatorDlg.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

#include <QFile>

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
