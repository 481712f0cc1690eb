/*
 * Checks how user-defined ASCII point formats are named, stored and read back, then how angle and
 * number texts are parsed. The storage tests pair a settings file object with a settings object.
 * Saving and loading are never handed the settings, so the settings object has to be alive before
 * either call. One test goes through a save and a load into fresh objects; the other loads a
 * hand-written file with bad values.
 */
#include "exchange/ascii/AsciiOutSpec.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"
#include "support/Testing.h"

namespace {

TEST(AsciiFormats, NamesAreCheckedAsTheEditorDoes)
{
    const CAsciiOutFormatCollection formats;
    // The limit is 25 characters, so 26 fail. Letters, digits, hyphen, underscore and space pass.
    // "standard" fails though its characters are fine: a built-in format has that name, and case
    // does not count.
    const std::pair<QString, bool> names[] = {
        {u"My-Format_1"_s, true},   {u"Pts 2024"_s, true}, {QString(25, u'x'), true},
        {QString(26, u'x'), false}, {u"Road.1"_s, false},  {u"A,B"_s, false},
        {u"Top(1)"_s, false},       {u"50%"_s, false},     {u""_s, false},
        {u"standard"_s, false},
    };
    for (const auto& [name, valid] : names)
        EXPECT_EQ(bool(ValidateAsciiFormatName(name, &formats)), valid) << name.toStdString();
    EXPECT_EQ(formats.FindFormat(u"extended"_s)->fieldIds.size(), 12u);
}

TEST(AsciiFormats, UserFormatsAndOptionsSurviveTheSettingsFile)
{
    TempHome home;
    const QString path = TempHome::path(u"Settings.xml"_s);
    {
        CSettingsXML file;
        AsciiExportSettings settings;
        ASSERT_TRUE(succeeded(file.SaveToFile(path)));
        // Without a user format the list element is left out of the file altogether.
        EXPECT_FALSE(TempHome::read(path).contains("AsciiOutputFormats"));

        ASSERT_TRUE(succeeded(settings.formats.AddFormat(
            {.name = u"Mine"_s, .fieldIds = {1, 2, 38}, .sort = CAsciiOutFormat::Sort::PointId})));
        settings.spec.precision = 7;
        settings.spec.outputFormat = u"Mine"_s;
        settings.spec.includeHeader = true;
        ASSERT_TRUE(succeeded(file.SaveToFile(path)));
    }
    const QByteArray stored = TempHome::read(path);
    EXPECT_TRUE(stored.contains("FieldDefines=\"1,2,38\"")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("IncludeHeader=\"TRUE\""));

    CSettingsXML file;
    AsciiExportSettings settings;
    ASSERT_TRUE(succeeded(file.Load(path)));
    const CAsciiOutFormat* mine = settings.formats.FindFormat(u"MINE"_s);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->fieldIds, (std::vector<int>{1, 2, 38}));
    EXPECT_EQ(mine->sort, CAsciiOutFormat::Sort::PointId);
    // The stored precision is a code, not a count of decimals: 7 means 12 decimals.
    EXPECT_EQ(settings.spec.GetDecimals(), 12);
    EXPECT_EQ(settings.spec.outputFormat, u"Mine"_s);
}

TEST(AsciiFormats, BadStoredValuesKeepTheDefaults)
{
    TempHome home;
    const QString path = TempHome::write(
        u"Settings.xml"_s,
        "<?xml version=\"1.0\"?><VSettings Version=\"2.2\"><AsciiOutputFormats>"
        "<AsciiOutputFormat FormatName=\"Ok\" FieldDefines=\"1,,x,5\" SortDefine=\"\"/>"
        "<AsciiOutputFormat FormatName=\"Bad.Name\" FieldDefines=\"1\"/></AsciiOutputFormats>"
        "<AsciiOutputSpec PrecDef=\"9\" DelimType=\"-1\" OutputFormat=\"Deleted\"/></VSettings>");
    CSettingsXML file;
    AsciiExportSettings settings;
    ASSERT_TRUE(succeeded(file.Load(path)));
    const CAsciiOutFormat* ok = settings.formats.FindFormat(u"Ok"_s);
    ASSERT_TRUE(ok);
    // Four entries give three ids: of the empty one and the "x", one is kept as 0 and the other
    // dropped.
    EXPECT_EQ(ok->fieldIds, (std::vector<int>{1, 0, 5}));
    EXPECT_EQ(ok->sort, CAsciiOutFormat::Sort::Journal);
    EXPECT_FALSE(settings.formats.FindFormat(u"Bad.Name"_s));
    // 9 and -1 are out of range and no format is called Deleted, so each value falls back to its
    // default.
    EXPECT_EQ(settings.spec.precision, 3);
    EXPECT_EQ(settings.spec.delimiter, 0);
    EXPECT_EQ(settings.spec.outputFormat, u"Standard"_s);
}

} // namespace

#include "exchange/ascii/CExportXyzCst.h"

namespace {

TEST(CstTexts, AnglesKeepTheirHemisphereAndNumbersDropAUnit)
{
    EXPECT_DOUBLE_EQ(CExportXyzCst::ParseAngleText(u"49\u00B030'00.00000\"N"_s), 49.5);
    // West is negative, and 15'36" is 0.25 + 0.01 degrees.
    EXPECT_DOUBLE_EQ(CExportXyzCst::ParseAngleText(u"117\u00B015'36.00000\"W"_s), -117.26);
    EXPECT_DOUBLE_EQ(CExportXyzCst::ParseAngleText(u"-33:52:04.5"_s), -(33 + 52 / 60.0 + 4.5 / 3600));
    // Degrees without minutes and seconds are not read as an angle and give 0.
    EXPECT_EQ(CExportXyzCst::ParseAngleText(u"49"_s), 0.0);
    EXPECT_EQ(CExportXyzCst::ParseNumber(u"1.850m"_s), 1.85);
    EXPECT_EQ(CExportXyzCst::ParseNumber({}), 0.0);
}

} // namespace
