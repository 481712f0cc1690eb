/*
 * Checks a calculator stack whose entries are a number with a unit tag: unit changes, arithmetic,
 * trigonometry, packed degrees and the bytes it is stored as. The tests push values, run an
 * operation, compare the error it returns and then read the top or a lower level. Stacks are local
 * to a test, so nothing carries over between them. The last test alone boots a project, to read
 * formatted texts as start values.
 */
#include "cogo/calc/RpnStack.h"
#include "platform/base/Strings.h"
#include "support/app/AppTest.h"

namespace {

using R = RpnStack;

TEST(RpnStack, UnitsConvertAndLengthsNeverBecomeAngles)
{
    RpnStack s;
    s.push(10);
    // A first unit on a plain number only labels it, so 10 stays 10; going from one length unit to
    // another converts the value.
    EXPECT_EQ(s.setUnit(RpnTag::Foot), RpnError::None);
    EXPECT_EQ(s.topText(), u"10_ft"_s);
    EXPECT_EQ(s.setUnit(RpnTag::Metre), RpnError::None);
    // 10 x 0.3048
    EXPECT_EQ(s.topText(), u"3.048_m"_s);
    EXPECT_EQ(s.setUnit(RpnTag::Degree), RpnError::MixedUnits);
    EXPECT_EQ(s.topText(), u"3.048_m"_s);
    // 3.048 m is 10.00002 US survey feet: 3.048 x 3937 / 1200.
    EXPECT_EQ(s.setUnit(RpnTag::UsFoot), RpnError::None);
    EXPECT_EQ(s.topText(), u"9.99998_ftUS"_s);

    // The file: a little-endian double and a little-endian tag, 20 times.
    RpnStack m;
    m.push(3.048, RpnTag::Metre);
    const QByteArray file = m.toFile();
    ASSERT_EQ(file.size(), 240);
    EXPECT_EQ(file.first(12).toHex(' '), "fc a9 f1 d2 4d 62 08 40 02 00 00 00");
    EXPECT_EQ(RpnStack::fromFile(file)->topText(), u"3.048_m"_s);
    // A damaged file gives no stack: a wrong size, a tag out of range, a value that is no number.
    EXPECT_FALSE(RpnStack::fromFile(file.first(200)));
    QByteArray badTag = file;
    // Byte 8 is the low byte of the first entry's tag, right after the eight bytes of its value.
    badTag[8] = 9;
    EXPECT_FALSE(RpnStack::fromFile(badTag));
    QByteArray nan = file;
    nan.replace(0, 8, QByteArray::fromHex("000000000000f87f"));
    EXPECT_FALSE(RpnStack::fromFile(nan));
}

TEST(RpnStack, ArithmeticAndFunctionsRefuseWhatHasNoResult)
{
    RpnStack s;
    s.push(2);
    EXPECT_EQ(s.apply(R::Binary::Add), RpnError::TooFewValues);
    s.push(0);
    EXPECT_EQ(s.apply(R::Unary::Reciprocal), RpnError::Infinite);
    EXPECT_EQ(s.apply(R::Binary::Divide), RpnError::Infinite);
    EXPECT_EQ(s.level(1).value, 2) << "operands stay";
    s.drop();
    s.push(8);
    EXPECT_EQ(s.apply(R::Binary::Power), RpnError::None); // 2^8
    EXPECT_EQ(s.topText(), u"256"_s);
    s.duplicate();
    EXPECT_EQ(s.level(1).value, 256);

    // sin 30 = 0.5; sin of 180 degrees is 0 exactly; asin 0.5 = 30 degrees; asin 2 is no number.
    RpnStack t;
    t.push(30);
    EXPECT_EQ(t.apply(R::Trig::Sin), RpnError::None);
    EXPECT_EQ(t.topText(), u"0.5"_s);
    t.push(180, RpnTag::Degree);
    EXPECT_EQ(t.apply(R::Trig::Sin), RpnError::None);
    // Compared exactly, because the floating-point sine of pi is about 1.2e-16 and not 0.
    EXPECT_EQ(t.level(0).value, 0.0);
    t.push(0.5);
    EXPECT_EQ(t.apply(R::Trig::ASin), RpnError::None);
    EXPECT_EQ(t.topText(), u"30_°"_s);
    t.push(2);
    EXPECT_EQ(t.apply(R::Trig::ASin), RpnError::NotANumber);
    t.push(1, RpnTag::Metre);
    EXPECT_EQ(t.apply(R::Trig::Cos), RpnError::MixedUnits);

    // y 1, x 1: 1.414213562 at 45 degrees.
    RpnStack p;
    // y is pushed first and x lies on top; afterwards the distance is at level 1 and the angle on
    // top.
    p.push(1);
    p.push(1);
    EXPECT_EQ(p.rectToPolar(), RpnError::None);
    EXPECT_EQ(p.levelText(1), u"1.414213562"_s);
    EXPECT_EQ(p.topText(), u"45_°"_s);
}

TEST(RpnStack, PackedDegreesMinutesAndSeconds)
{
    RpnStack s;
    s.push(12.3);
    EXPECT_EQ(s.fromDms(), RpnError::None);
    EXPECT_EQ(s.topText(), u"12.5_°"_s);
    EXPECT_EQ(s.toDms(), RpnError::None);
    EXPECT_EQ(s.topText(), u"12.3"_s);
    // 0.9999999 degree is 59.99964 seconds past 12°59', which carries into 13.
    EXPECT_EQ(RpnStack::formatNumber(RpnStack::degreesToDms(12.9999999)), u"13"_s);
    // 59.9964 seconds is far enough below 60 to be kept, so nothing carries here.
    EXPECT_EQ(RpnStack::formatNumber(RpnStack::degreesToDms(12.999999)), u"12.59599964"_s);
    // 10°30' + 0°45' = 11°15'
    s.clear();
    s.push(10.3);
    s.push(0.45);
    // As plain decimals the sum would be 10.75. Unpacked, the values are 10.5 and 0.75 degrees,
    // and 11.25 packs to 11.15.
    EXPECT_EQ(s.dmsAdd(false), RpnError::None);
    EXPECT_EQ(s.topText(), u"11.15"_s);
}

using RpnStart = AppTest;

TEST_F(RpnStart, DirectionTextsAreReadAsPackedDegrees)
{
    bootWithProject();
    EXPECT_DOUBLE_EQ(*RpnStack::startValue(u"12°30'00\""_s), 12.3);
    EXPECT_DOUBLE_EQ(*RpnStack::startValue(u"N12°30'00\"E"_s), 12.3);
    EXPECT_DOUBLE_EQ(*RpnStack::startValue(u"1+234.5"_s), 1234.5);
}

} // namespace
