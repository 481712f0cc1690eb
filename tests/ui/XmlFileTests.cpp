/*
 * Writes XML through CFileXML and XmlHandle and reads it back, partly with the same classes and
 * partly with the xmllint program, so that a mistake shared by writer and reader still shows. The
 * cases cover number formats under a foreign locale, lenient reading of attributes, strict reading
 * of boolean elements and the encoding of a reopened file. Tests that save use the fixture's one
 * path, while the others stay with a document in memory.
 */
#include "platform/base/Files.h"
#include "support/Testing.h"
#include "ui/settings/CFileXML.h"

namespace {

struct XmlFile : testing::Test {
    const QString path = TempHome::path("values.xml");
};

} // namespace

TEST_F(XmlFile, AttributesKeepTheirValuesUnderAnyLocale)
{
    // Lives to the end of the test, so saving and reading both run under it; 1234.568 must not
    // turn into 1234,568.
    const DecimalCommaLocale german;
    {
        // The scope ends the writing object before the file is opened again, so the checks below
        // see only what Save put on disk.
        const CFileXML file;
        const XmlHandle point = file.document().AddElement("Point");
        point.SetStringAttribute("Name", u"Grenzstein Ä1 <&>"_s);
        // The last argument is the number of decimals: 1234.56789 is written as 1234.568 with 3
        // and as 1235 with 0.
        point.SetDoubleAttribute("North", 1234.56789, 3);
        point.SetDoubleAttribute("East", 1234.56789, 0);
        point.SetIntAttribute("Code", -12);
        point.SetBoolAttribute("Fixed", true);
        point.SetBoolAttribute("Used", false);
        ASSERT_TRUE(succeeded(file.Save(path)));
    }
    EXPECT_EQ(runProgram("xmllint", {"--xpath",
                                     "concat(//@North, ' ', //@East, ' ', //@Code, ' ', //@Fixed, "
                                     "' ', //@Used, ' ', //@Name)",
                                     path}),
              u"1234.568 1235 -12 TRUE FALSE Grenzstein Ä1 <&>\n"_s.toUtf8());

    const Result<CFileXML> file = CFileXML::Open(path);
    ASSERT_TRUE(file);
    const XmlHandle point = file->document().GetChildElement("Point");
    QString name;
    double north = 0;
    int code = 0;
    bool fixed = false;
    EXPECT_TRUE(point.GetStringAttribute("Name", name));
    EXPECT_TRUE(point.GetDoubleAttribute("North", north));
    EXPECT_TRUE(point.GetIntAttribute("Code", code));
    EXPECT_TRUE(point.GetBoolAttribute("Fixed", fixed));
    EXPECT_EQ(std::tuple(name, north, code, fixed), std::tuple(u"Grenzstein Ä1 <&>"_s, 1234.568, -12, true));

    // A missing attribute leaves the caller's default.
    double height = 1.5;
    EXPECT_FALSE(point.GetDoubleAttribute("Height", height));
    EXPECT_EQ(height, 1.5);
}

TEST_F(XmlFile, ReadsAttributeTextsAsTheCLibraryDoes)
{
    // A number is read as far as the text parses: "2.5e1" gives the integer 2, as reading stops at
    // the point, but the double 25. Text without a number gives 0 and still counts as read.
    const struct {
        const char* text;
        int integer;
        double number;
        bool flag;
    } kCases[] = {
        {"True", 0, 0, true},    {"yes", 0, 0, false},      {" 42abc", 42, 42, false},
        {"2.5e1", 2, 25, false}, {"-7.9", -7, -7.9, false}, {"", 0, 0, false},
    };
    const CFileXML file;
    const XmlHandle element = file.document().AddElement("Value");
    for (const auto& [text, integer, number, flag] : kCases) {
        SCOPED_TRACE(text);
        element.SetStringAttribute("V", QString::fromLatin1(text));
        // Start values that no row expects, so a getter that reports success without writing is
        // caught.
        int readInteger = 99;
        double readNumber = 99;
        bool readFlag = !flag;
        EXPECT_TRUE(element.GetIntAttribute("V", readInteger));
        EXPECT_TRUE(element.GetDoubleAttribute("V", readNumber));
        EXPECT_TRUE(element.GetBoolAttribute("V", readFlag));
        EXPECT_EQ(std::tuple(readInteger, readNumber, readFlag), std::tuple(integer, number, flag));
    }
    EXPECT_FALSE(XmlHandle().AddElement("Orphan"));
}

TEST_F(XmlFile, ElementFlagsAreReadOnlyFromTheirTwoWordsAndTextsComeBackWhole)
{
    // A text that is not accepted leaves the caller's value, hence true in the last three rows.
    // Lower-case "true" is accepted, lower-case "false" is not.
    const struct {
        const char* text;
        bool read;
        bool flag; ///< after starting from true
    } kCases[] = {{"TRUE", true, true},   {"true", true, true}, {"FALSE", true, false},
                  {"false", false, true}, {"0", false, true},   {"maybe", false, true}};
    const CFileXML file;
    for (const auto& [text, read, flag] : kCases) {
        SCOPED_TRACE(text);
        const XmlHandle section = file.document().AddElement("Section");
        section.AddTextElement("Flag", QString::fromLatin1(text));
        bool value = true;
        EXPECT_EQ(section.GetBoolElement("Flag", value), read);
        EXPECT_EQ(value, flag);
    }

    const XmlHandle section = file.document().AddElement("Section");
    // 300 characters but 301 bytes in UTF-8, with the two-byte one last, so a text cut at a fixed
    // length would show.
    const QString longText = QString(299, u'x') + u'ü';
    section.AddTextElement("Name", longText);
    QString read;
    EXPECT_TRUE(section.GetTextElement("Name", read));
    EXPECT_EQ(read, longText);
}

// A file written by another program in a single-byte encoding comes back in the one it is saved in.
TEST_F(XmlFile, AFileDeclaredInAnotherEncodingIsSavedAsWhatItSays)
{
    // Byte C4 is Ä in ISO-8859-1. The literal is split after it because a hex escape takes every
    // hex digit that follows, and would swallow the 1.
    ASSERT_TRUE(succeeded(replaceFile(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                            "<Point Name=\"Grenzstein \xC4"
                                            "1\"/>\n")));
    const Result<CFileXML> file = CFileXML::Open(path);
    ASSERT_TRUE(file);
    QString name;
    EXPECT_TRUE(file->document().GetChildElement("Point").GetStringAttribute("Name", name));
    EXPECT_EQ(name, u"Grenzstein Ä1"_s);

    // xmllint decodes by the declaration in the file, so the name is right only if the declared
    // encoding and the saved bytes agree.
    ASSERT_TRUE(succeeded(file->Save(path)));
    EXPECT_EQ(runProgram("xmllint", {"--xpath", "string(//@Name)", path}), u"Grenzstein Ä1\n"_s.toUtf8());
}
