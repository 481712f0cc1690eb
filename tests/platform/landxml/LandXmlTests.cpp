/*
 * Feeds small pieces of XML to the LandXML classes and compares what they hold, and what they
 * write back, with exact values. Most cases take the same path: parseXml makes an XmlElement, its
 * attributes and text are handed to the object under test, and writtenXml or an XmlWriter turns
 * the object into text again. The expected strings are compared whole, so they fix the order of
 * the attributes as well as their values. Further cases cover number conversion, a nesting limit
 * and the units in the document header.
 */
#include "platform/landxml/CgPoint.h"
#include "platform/landxml/LXDoc.h"
#include "platform/landxml/Parcel.h"
#include "platform/landxml/Surface.h"
#include "platform/landxml/XmlValue.h"
#include "support/Testing.h"
#include "support/XmlText.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Hands over the attributes first and the coordinate text second, the order in which a start tag
// and an end tag are met.
CgPoint readPoint(const QByteArray& xml)
{
    const XmlElement element = parseXml(xml);
    CgPoint point;
    point.OnStartElement(element.attributes);
    point.OnEndElement(element.text);
    return point;
}

TEST(XmlWriter, AnyTextStaysWellFormedAndReadsBack)
{
    // Holds what XML treats specially: markup and quotes, a tab and CR LF that a parser would
    // normalise unless they are written as character references, a surrogate pair, and "]]>",
    // which may not stand in plain text.
    const QString awkward = u"a<b>&\"c\"\t'd'\r\nß€😀]]>"_s;
    XmlWriter out;
    out.declaration();
    out.start("Note");
    // U+0001, U+FFFF and the U+0000 below are not allowed in XML 1.0. They have to vanish on
    // writing, so both comparisons expect the text without them.
    out.attribute("desc", awkward + QChar(1) + QChar(0xFFFF));
    out.text(QChar(0) + awkward);
    out.end();

    // A second parser judges the output, so an error that writer and parseXml share cannot hide.
    runProgram(u"xmllint"_s, {u"--noout"_s, u"-"_s}, out.data());
    const XmlElement element = parseXml(out.data());
    EXPECT_EQ(element.attributes.value("desc"), awkward);
    EXPECT_EQ(element.text, awkward);
}

TEST(XmlValue, NumbersReadBackExactlyInAnyLocale)
{
    // With a decimal comma in force, a conversion that followed the locale would write or expect
    // "0,5" for 0.5.
    const DecimalCommaLocale german;
    for (const double value : {0.1 + 0.2, 9999999.12345678, -1e-7, 100.0, double(INFINITY)}) {
        // Starts at 0, which is none of the values, so a failed read shows.
        double back = 0;
        parseXmlText(xmlText(value), back);
        EXPECT_EQ(back, value);
        EXPECT_FALSE(xmlText(value).contains(u'e'));
    }
    EXPECT_EQ(xmlText(kUndefined), QString());

    double value = kUndefined;
    parseXmlText(u"x12"_s, value);
    parseXmlText(u"NaN"_s, value);
    EXPECT_EQ(value, kUndefined);
    // A blank and a plus sign in front and a unit behind are passed over. The list below ends at
    // the first word that is no number, so its 4 is not read.
    parseXmlText(u" +12.5m"_s, value);
    EXPECT_EQ(value, 12.5);
    EXPECT_THAT(parseXmlNumbers(u"\n 1\t-2.5\r\n3e2 x 4"_s), ElementsAre(1, -2.5, 300));
}

TEST(XmlTreeBuilder, EndlessNestingIsCutOff)
{
    constexpr int kDepth = 200'000;
    XmlTreeBuilder builder;
    for (int i = 0; i < kDepth; ++i)
        builder.startElement(u"a"_s, {});
    for (int i = 1; i < kDepth; ++i)
        ASSERT_FALSE(builder.endElement());
    // Nested in full, 200000 elements of 7 characters would take 1.4 million. The builder drops
    // the deep levels but still counts their ends, or the root would close too early.
    EXPECT_LT(writtenXml(builder.endElement().value()).size(), 1000);
}

TEST(CgPoint, ReadsNorthingFirstAndWritesOnlyWhatItHas)
{
    const CgPoint point =
        readPoint("<CgPoint ROLE='control point' Name='7' code='IP' state='nonsense' zoneNumber='0' "
                  "DTMAttribute='ground' pointGeometry='curve'>1000.5 2000.25</CgPoint>");
    // The third number is missing, so the elevation stays undefined. With a single number, as
    // further down, there is no position at all.
    EXPECT_EQ(point.coords(), (Coord3{1000.5, 2000.25, kUndefined}));
    EXPECT_EQ(static_cast<int>(point.role), 7);
    EXPECT_EQ(static_cast<int>(point.dtmAttribute), 12);
    EXPECT_EQ(writtenXml(point), u"<CgPoint name='7' code='IP' pointGeometry='curve' DTMAttribute='ground' "
                                 "role='control point'>1000.5 2000.25</CgPoint>"_s);
    EXPECT_FALSE(readPoint("<CgPoint name='8'>1000.5</CgPoint>").plan().IsDefined());
    // How the point was surveyed comes back as it was read.
    EXPECT_THAT(writtenXml(readPoint("<CgPoint name='9' pntSurv='control'>1 2</CgPoint>")).toStdString(),
                testing::HasSubstr("pntSurv='control'"));
}

// The surface use none is a value, spelt "null" in any case, and written back; a point without the attribute,
// or with a word that names no use, has no use at all and writes none.
TEST(CgPoint, TheSurfaceUseNoneIsAValueApartFromNoUse)
{
    // Attribute and expected output bring their own leading blank, so the case without an
    // attribute joins up too.
    const struct {
        QByteArray attribute;
        DtmAttribute read;
        QString written;
    } cases[] = {
        {" DTMAttribute='null'", DtmAttribute::Null, u" DTMAttribute='null'"_s},
        {" dtmattribute='NULL'", DtmAttribute::Null, u" DTMAttribute='null'"_s},
        {"", DtmAttribute::None, {}},
        {" DTMAttribute='none'", DtmAttribute::None, {}},
        {" DTMAttribute='donotinclude'", DtmAttribute::Excluded, u" DTMAttribute='donotinclude'"_s},
    };
    for (const auto& [attribute, read, written] : cases) {
        const CgPoint point = readPoint("<CgPoint name='7'" + attribute + ">1 2 3</CgPoint>");
        EXPECT_EQ(point.dtmAttribute, read) << attribute.toStdString();
        EXPECT_EQ(writtenXml(point), u"<CgPoint name='7'"_s + written + u">1 2 3</CgPoint>"_s);
    }
}

TEST(CgPoint, UpdateKeepsStakeOrderAndTimeStamp)
{
    CgPoint point = readPoint("<CgPoint name='7' desc='old' timeStamp='2024-03-05T14:07:09'>1 2 3</CgPoint>");
    point.stakeOrder = 4;
    EXPECT_EQ(point.getPnt().desc, u"old"_s);

    // Init replaces position, name, code and description. From (1, 2, 3) the new place is 3, 4 and
    // 12 away: 5 in plan, 13 in space.
    point.Init({4, 6, 15, u"7"_s, u"KERB"_s, u"chipped"_s});
    EXPECT_EQ(point.getPnt(), (Pnt{4, 6, 15, u"7"_s, u"KERB"_s, u"chipped"_s, u"7"_s}));
    EXPECT_EQ(point.stakeOrder, 4);
    EXPECT_EQ(point.timeStamp, u"2024-03-05T14:07:09"_s);
    EXPECT_DOUBLE_EQ(point.Distance({1, 2, 3}, DistanceMode::Horizontal), 5);
    EXPECT_DOUBLE_EQ(point.Distance({1, 2, 3}, DistanceMode::Spatial), 13);
}

TEST(Parcel, AttributesAreWrittenInTheirFixedOrder)
{
    const XmlElement element =
        parseXml("<Parcel class='lot' state='proposed' owner='A &amp; B' desc='d' area='12.5' "
                 "name='Lot 1'><Center>5 6</Center></Parcel>");
    Parcel parcel;
    parcel.OnStartElement(element.attributes);
    parcel.center.readChild(element, "center");
    XmlWriter out;
    parcel.writeStart(out);
    parcel.writeEnd(out);
    EXPECT_EQ(compactXml(out),
              u"<Parcel name='Lot 1' area='12.5' desc='d' owner='A &amp; B' state='proposed' "
              "class='lot'><Center>5 6</Center></Parcel>"_s);
}

TEST(Definition, KeepsLargeIdsApartAndSkipsBrokenEntries)
{
    Definition definition;
    const auto id = [](const char* text) { return XmlAttributes{{u"id"_s, QString::fromLatin1(text)}}; };
    definition.addPoint(id("5"), u"1 2 3"_s);
    // 65541 is 65536 + 5, so an id cut to 16 bits would fall together with 5.
    definition.addPoint(id("65541"), u"4 5"_s);
    // A repeated id overwrites the earlier coordinates and keeps their place in the order. A
    // single number or a missing id, as in the next two calls, adds nothing.
    definition.addPoint(id("5"), u"7 8 9"_s);
    definition.addPoint(id("6"), u"1"_s);
    definition.addPoint({}, u"1 2 3"_s);
    Faces& faces = definition.faceSets.emplace_back();
    faces.addFace({}, u"5 65541"_s);
    // Two corners make no face, so the one before is dropped. This one stays although no point 6
    // was kept.
    faces.addFace({{u"i"_s, u"1"_s}}, u"5 65541 6"_s);

    EXPECT_EQ(definition.indexOf(65541), 1u);
    EXPECT_EQ(writtenXml(definition),
              u"<Definition surfType='TIN'><Pnts><P id='5'>7 8 9</P><P id='65541'>4 5</P></Pnts>"
              "<Faces><F i='1'>5 65541 6</F></Faces></Definition>"_s);
}

TEST(LXDoc, HeaderDeclaresTheUnitsItWasGiven)
{
    struct EmptyDocument : LXDoc {
        const CgPoint* FindPoint(const QString&) const override { return nullptr; }
    } document;
    document.readOnly = false;
    document.units = Units::usSurveyFeet();
    document.application = {.name = u"Tessaly"_s};
    XmlWriter out;
    document.writeStart(out);
    // writeStart leaves the root element open.
    out.end();

    const XmlElement root = parseXml(out.data());
    EXPECT_EQ(root.attributes.value("readOnly"), u"false"_s);
    EXPECT_FALSE(root.attributes.xmlGetAttr("crc"));
    ASSERT_THAT(root.children, SizeIs(2));
    const XmlElement* imperial = root.children[0].child("Imperial");
    ASSERT_TRUE(imperial);
    // The US survey foot is 1200 / 3937 m = 0.3048006096; the tolerance keeps it apart from the
    // international foot of 0.3048.
    EXPECT_NEAR(Units::read(Units::System::Imperial, imperial->attributes).metresPerUnit().value(),
                0.3048006096, 1e-10);
}

} // namespace
