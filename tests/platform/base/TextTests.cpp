/*
 * Checks the text layer: numbers to and from text, file encodings, INI files, translated texts and
 * point names. The number tests compare bits or digits with strtod and snprintf over chosen edge
 * cases and seeded random values, so narrow and wide overloads must agree with the C library and
 * with each other. The other tests use small hand-made inputs. TextCatalogue::load changes what
 * CLoadStr returns from then on, so the order of steps matters in that test.
 */
#include "platform/base/CPntNames.h"
#include "platform/base/Encoding.h"
#include "platform/base/IniFile.h"
#include "platform/base/NumberText.h"
#include "platform/base/TextCatalogue.h"
#include "support/Testing.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

TEST(NumberText, KeepsThePointUnderADecimalCommaLocale)
{
    const DecimalCommaLocale german;
    // If the comma locale did not take effect, the checks below would pass without proving
    // anything, so the test stops here.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(formatFixed(1234.5678, 3), "1234.568");
    // The value rounds to zero, and a zero is written without its minus sign.
    EXPECT_EQ(formatFixed(-0.0004, 3), "0.000");
    // The width of 7 counts the sign and the point: "-005.25" has exactly 7 characters.
    EXPECT_EQ(formatZeroPadded(-5.25, 7, 2), "-005.25");
    // The sum is 0.30000000000000004 and not 0.3, so the text needs enough digits to read back as
    // the same double.
    EXPECT_EQ(parseDouble(formatExact(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(parseDouble(u" +12.5 "), 12.5);
    EXPECT_EQ(leadingDouble(u"12.5m"), 12.5);
    // parseDouble refuses a text unless the whole of it is a finite number: 1e999 would overflow
    // to infinity, and 12m, unlike in leadingDouble, has a letter left over.
    for (const char* text : {"", "1,5", "12m", "nan", "inf", "+-1", "1e999"})
        EXPECT_FALSE(parseDouble(QByteArrayView(text))) << text;
    // The value is above 2147483647, the largest 32-bit int, and must be refused rather than
    // wrapped.
    EXPECT_FALSE(parseInt(u"4000000000"));
}

// Numbers as the tables and files hold them, with few digits, are read without the general conversion: to
// the same bits as the C library's correctly rounded strtod, the sign of a zero too.
TEST(NumberText, PlainDecimalsReadToTheBitsOfAFullConversion)
{
    // Comparing as integers tells -0.0 from 0.0, which == treats as equal.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    // The list holds cases at the edge of exactness: 9007199254740993 is 2^53 + 1, which no double
    // holds, so it has to round to 9007199254740992.
    std::vector<std::string> texts{"5000.013",
                                   "0.1",
                                   "-0.0",
                                   "-0.000",
                                   "0",
                                   "007.50",
                                   "2.675",
                                   "123456789012345",
                                   "1.5E3",
                                   "1e5",
                                   "1.",
                                   ".5",
                                   "-12.5",
                                   "0.00000001",
                                   "1234567.12345678",
                                   "99999999.99999999",
                                   "412.50000000",
                                   "9007199254740993",
                                   "0.30000000000000004"};
    // The fixed seed repeats the same numbers from run to run, so a failure can be reproduced.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = int(random() % 9);
        // An integer below 2^50 fits a double exactly, and the scaling by up to 2^-39 spreads the
        // values from large whole numbers to small fractions.
        const double value =
            std::ldexp(double(random() % (1ULL << 50)), -int(random() % 40)) * (random() % 2 ? 1 : -1);
        texts.push_back(QByteArray::number(value, 'f', decimals).toStdString());
    }
    for (const std::string& text : texts) {
        const std::optional<double> read = parseDouble(QByteArrayView(text.c_str()));
        ASSERT_TRUE(read) << text;
        // strtod follows the C locale, so this comparison needs one whose decimal point is a
        // point.
        EXPECT_EQ(bits(*read), bits(std::strtod(text.c_str(), nullptr))) << text;
        // The added m makes leadingDouble find the end of the number by itself.
        EXPECT_EQ(bits(leadingDouble(QByteArrayView((text + "m").c_str()))), bits(*read)) << text;
        const QString wide = QString::fromStdString(text);
        // If the wide text is refused, NaN stands in and its bits differ, so the check fails
        // without reading an empty optional.
        EXPECT_EQ(bits(parseDouble(wide).value_or(qQNaN())), bits(*read)) << text;
        EXPECT_EQ(bits(leadingDouble(wide + u'm')), bits(*read)) << text;
    }
    // A text read as it stands reads as its bytes do, where a character beyond ASCII is no part of a number.
    for (const QString& text :
         {u" +12.5 "_s, u"\t-0.5\r\n"_s, u"+-1"_s, u"+"_s, u"-"_s, u"."_s, u"12é"_s, u"é12"_s, u"1\u00a05"_s,
          u"\u00a012"_s, u"12 \u2028"_s, u"1e5"_s, u"-.5e-1"_s}) {
        // Latin-1 gives one byte for each UTF-16 unit, so the indexes match. The loop then puts
        // '?' for é and the no-break space too, since neither may count as part of a number or as
        // a blank.
        QByteArray narrowed = text.toLatin1();
        for (qsizetype at = 0; at < text.size(); ++at)
            if (text[at].unicode() >= 0x80)
                narrowed[at] = '?';
        const std::optional<double> bytes = parseDouble(QByteArrayView(narrowed));
        EXPECT_EQ(parseDouble(text).has_value(), bytes.has_value()) << text.toStdString();
        if (bytes) {
            EXPECT_EQ(bits(*parseDouble(text)), bits(*bytes)) << text.toStdString();
        }
        EXPECT_EQ(bits(leadingDouble(text)), bits(leadingDouble(QByteArrayView(narrowed))))
            << text.toStdString();
    }
}

// Fixed-point text rounds the exact binary value as printf does, halves to even, with no "-0", at any size
// and any number of decimals. 0.55, 0.65, 0.85, 0.015 and 0.0015 scale in doubles to a half that their exact
// values are not.
TEST(NumberText, FixedPointIsPrintfsRoundingWithoutMinusZero)
{
    // 400 characters are enough for the longest case: 309 digits of the largest double, a sign, a
    // point, 20 decimals and the closing zero make 332.
    const auto printf = [](double value, int decimals) {
        std::array<char, 400> text;
        const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
        QString result = QString::fromLatin1(text.data(), length);
        // The minus goes when nothing but zeros and a point follows it. "-0.000" has 4 zeros and 1
        // point in 6 characters, so it becomes "0.000"; "-0.001" has one fewer and keeps its sign.
        if (result.startsWith(u'-') && result.count(u'0') + result.count(u'.') == result.size() - 1)
            result.remove(0, 1);
        return result;
    };
    // 4503599627370495.5 is the largest double with a fraction, as from 2^52 on doubles are whole
    // numbers. The list also holds the largest finite double and the smallest positive one.
    std::vector<double> values{0.0,         -0.0,
                               0.5,         1.5,
                               2.5,         0.125,
                               0.375,       1234.5,
                               0.0005,      0.00049,
                               1e-9,        1e15,
                               1e15 + 0.25, 4503599627370495.5,
                               0x1p52,      0x1p53,
                               1e17,        1e22,
                               1e300,       1.7976931348623157e308,
                               5e-324,      0.1,
                               2.675,       1.005,
                               999.9995,    0.9999999999999999,
                               0.55,        0.65,
                               0.85,        0.015,
                               0.0015};
    // The neighbours on both sides of a tie must not be taken for the tie: to no decimals 2.5
    // gives 2, but the next double above it gives 3.
    for (const double tie : {0.5, 0.125, 2.5, 1234.5, 0.375, 4503599627370495.5})
        values.insert(values.end(), {std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-10, 18);
    std::uniform_int_distribution<int> quarters(0, 4'000'000);
    for (int i = 0; i < 20'000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)));
        values.push_back(quarters(random) / 8.0); // exact halves at one to three decimals
    }
    FixedDigits digits;
    for (const double magnitude : values)
        for (const double value : {magnitude, -magnitude})
            for (const int decimals : {0, 1, 2, 3, 4, 6, 8, 9, 12, 15, 16, 20}) {
                const QString expected = printf(value, decimals);
                ASSERT_EQ(formatFixed(value, decimals), expected) << value << " to " << decimals;
                // The buffer is reused for each value, so only the returned length tells which
                // characters belong to this result.
                const qsizetype length = formatFixedInto(digits, value, decimals);
                ASSERT_EQ(QString::fromLatin1(digits.data(), length), expected)
                    << value << " to " << decimals;
            }
}

TEST(Encoding, TheMarkDecidesAndInvalidUtf8IsWindows1252)
{
    // The four inputs are UTF-8 with a mark, UTF-16 with a mark, unmarked UTF-8 and Windows-1252.
    // In the last one E9 would start a three-byte UTF-8 sequence but a single byte follows, so the
    // bytes are read as é and €.
    for (const QByteArray& bytes : {"\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC"_ba, "\xFF\xFE\xE9\x00\xAC\x20"_ba,
                                    "\xC3\xA9\xE2\x82\xAC"_ba, "\xE9\x80"_ba})
        EXPECT_EQ(decodeFile(bytes), u"é€"_s);
    EXPECT_EQ(encodeText(u"é", Encoding::Utf16LE), "\xE9\x00"_ba);
    // The euro sign takes 3 bytes and would make 4 with the a, so it is left out whole rather than
    // cut in the middle.
    EXPECT_EQ(utf8Within(u"a€", 3), "a");
    // A carriage return with a line feed is one break, and a break at the end of the text adds no
    // empty line.
    EXPECT_EQ(splitLines(u"a\r\n\nb\rc\n"), QStringList({"a", "", "b", "c"}));
}

TEST(IniFile, KeepsKeysAndValuesAsTheyStand)
{
    IniFile ini;
    // The line feed is saved as a space; otherwise "[X]" would start a line of its own and read as
    // a section. The leading blank and the equals sign inside the value must survive.
    ini.setText("SETTINGS", "EP+Record", " 9.3, a=b\\c\n[X]");
    ini.setNumber("SETTINGS", "T2Test(seconds)", 0.1);
    ini.setText("KEYS", "Measure", "0x0D");
    ASSERT_TRUE(succeeded(ini.save(TempHome::path("a.ini"), Encoding::Plain)));
    EXPECT_EQ(TempHome::read("a.ini"),
              "[SETTINGS]\nEP+Record= 9.3, a=b\\c [X]\nT2Test(seconds)=0.1\n\n[KEYS]\nMeasure=0x0D\n");

    const Result<IniFile> read = IniFile::load(TempHome::path("a.ini"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text("settings", "ep+record"), " 9.3, a=b\\c [X]");
    EXPECT_EQ(read->integer("KEYS", "Measure"), 13);
    EXPECT_FALSE(read->integer("KEYS", "Missing"));
    EXPECT_FALSE(IniFile::load(TempHome::write("b.ini", "\x01garbage")));
}

TEST(TextCatalogue, FallsBackToEnglish)
{
    constexpr TextId kTranslated{1, "Point"}, kOther{2, "Line"}, kAccented{3, "Höhe ±1°"};
    // Telling a text without building it must agree with comparing against the built text.
    const auto agreesWithLoadedTexts = [&] {
        for (const TextId text : {kTranslated, kOther, kAccented})
            for (const QString& shown : {CLoadStr(text), u"Point"_s, u"Punkt\nHöhe"_s, u"Punkt"_s, u"Line"_s,
                                         u"Höhe ±1°"_s, u"Höhe ±1"_s, QString(), u""_s})
                if (IsLoadedText(shown, text) != (shown == CLoadStr(text)))
                    return false;
        return true;
    };
    EXPECT_TRUE(agreesWithLoadedTexts());
    // The file is INI text in spite of its ending, and the backslash and n written in it must load
    // as a line feed.
    const auto version = TextCatalogue::load(
        TempHome::write("ResDEU.dll", "[VERSION]\nVersionNumber=1.2\n[TEXTS]\n1=Punkt\\nHöhe\n"));
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, "1.2");
    EXPECT_EQ(CLoadStr(kTranslated), u"Punkt\nHöhe"_s);
    EXPECT_EQ(CLoadStr(kOther), "Line");
    EXPECT_TRUE(agreesWithLoadedTexts());
    EXPECT_FALSE(IsLoadedText(u"Point", kTranslated));

    // A failed load also drops the German texts loaded before, so English returns and later tests
    // in the same process do not see them.
    EXPECT_FALSE(TextCatalogue::load(TempHome::write("ResFRA.dll", "MZ\x90")));
    EXPECT_EQ(CLoadStr(kTranslated), "Point");
    EXPECT_TRUE(agreesWithLoadedTexts());
}

TEST(PointNames, IncrementAndOrder)
{
    // The trailing digits count up and keep their zeros: A009 gives A010. A name without digits
    // gets a 1. A bare number may go below zero, but A0 stepped back becomes A0_1 instead of
    // taking a minus sign.
    const std::tuple<QString, int, QString> steps[] = {
        {"A009", 1, "A010"}, {"99", 5, "104"}, {"CP", 1, "CP1"},  {"10", -1, "9"},
        {"0", -1, "-1"},     {"-1", -1, "-2"}, {"A0", -1, "A0_1"}};
    for (const auto& [name, step, next] : steps)
        EXPECT_EQ(CPntNames::IncrementName(name, step), next);
    // Digits compare by value, where plain text order would put "10" before "9", and letter case
    // is ignored.
    EXPECT_LT(CPntNames::CompareNames(u"9", u"10"), 0);
    EXPECT_LT(CPntNames::CompareNames(u"a9", u"A10"), 0);
}

TEST(PointNames, Ranges)
{
    // A hyphen can belong to a name or join two ends: CP-1 is one point, TP-2-TP-4 runs from TP-2
    // to TP-4, and 900- has no upper end, so 1000 matches.
    const QString ranges = "1-10, 15,A1-A5,CP-1,TP-2-TP-4,900-";
    for (const QString name : {"1", "9", "10", "15", "a3", "CP-1", "TP-3", "1000"})
        EXPECT_TRUE(CPntNames::IsInRange(name, ranges)) << name.toStdString();
    // A10 would lie between A1 and A5 in plain text order but not by number, and 2B is not a
    // number between 1 and 10.
    for (const QString name : {"11", "2B", "A10", "B1", "CP-2", "TP-5", ""})
        EXPECT_FALSE(CPntNames::IsInRange(name, ranges)) << name.toStdString();
}
