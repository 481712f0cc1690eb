/*
 * Checks how the program's and the project's ini files are read, corrected and written, without
 * opening a window. The two afterReading() helpers make a full round trip: text is parsed, read
 * into settings objects and written to a new IniFile, which the tests then query. An expectation
 * on that result thus covers the reader and the writer together. Layers, code groups and the stake
 * tolerance are also checked on the objects that the readers fill.
 */
#include "app/settings/ProgramIni.h"
#include "app/settings/ProjectIni.h"
#include "features/groupcodes/CGroupCodeCollect.h"
#include "features/groupcodes/GroupCodeIni.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "services/TscStat.h"
#include "services/UnitSettings.h"
#include "support/Testing.h"

using testing::ElementsAre;

namespace {

/// The file that the program writes after it has read `text`.
IniFile afterReading(const QString& text)
{
    // New objects for each call, so a key that the text leaves out is written with its default and
    // not with a value from an earlier call.
    ProgramSettings settings;
    UnitSettings units;
    readProgramIni(IniFile::parse(text), settings, units);
    return writeProgramIni(settings, units);
}

struct Project {
    // The project file is set before anything is read, because names the text does not supply are
    // built from it, such as Lot7_automap.csv.
    Project() { files.SetProjectFile(TempHome::path("Lot7")); }

    IniFile afterReading(const QString& text)
    {
        const IniFile ini = IniFile::parse(text);
        readProjectIni(ini, {files, job, units, grid});
        // No member holds the layers, so they are read from the text separately and handed to the
        // writer, together with the parsed file itself.
        return writeProjectIni({files, job, units, grid}, readProjectLayers(ini), ini);
    }

    CProjectFiles files;
    JobInfo job;
    UnitSettings units;
    MapGridSettings grid;
};

} // namespace

TEST(ProgramIni, FirstFileHoldsEveryGroupWithTheDefaults)
{
    // Empty text stands for a first start with no file, so what comes back consists of defaults.
    const IniFile ini = afterReading({});
    EXPECT_THAT(ini.groups(), ElementsAre("VERSION", "SETTINGS", "DXF", "DISPLAY", "DEFAULTS", "SHORTCUTS",
                                          "STAKING", "COORDSYSLIST"));
    const QStringList lines = splitLines(ini.toText());
    // Whole lines are compared, so the blank after "VersionNumber=" counts too.
    for (const char* line :
         {"VersionNumber= 9.3.24.0", "DataPath=", "Language=", "FirstLoadLanguage=1", "EP+Record=1",
          "KeyPadBackGroundColor=3616560", "PointIDRangeMin=1", "UseNewBrowse=0", "UserButton=24",
          "MeasPnt=0x0D", "Sideshot(Auto)=0x00", "CSListCount=1", "CSList00=UTM83-11"})
        EXPECT_TRUE(lines.contains(line)) << line;
    EXPECT_EQ(ini.number("SETTINGS", "T2Test(seconds)"), -1.0);
}

TEST(ProgramIni, NoTwoKeysShareTheirValue)
{
    const IniFile defaults = afterReading({});
    // These constrain each other on purpose.
    const QStringList linked{"SortStakeListByPath", "MapLineSelect", "BsDesc", "CSListCount",
                             "DefaultLengthUnit"};
    // Changes one key at a time, sends the file through the reader and writer, puts that key back
    // and compares the whole text with the defaults. If two keys shared a setting, the other one
    // would have moved and would show. What becomes of the changed value itself is not checked, so
    // clamping does no harm.
    for (const QString& group : defaults.groups()) {
        for (const QString& key : defaults.keys(group)) {
            if (linked.contains(key))
                continue;
            IniFile changed = defaults;
            const QString before = defaults.text(group, key);
            // The new value has to differ from the old one and suit its kind: "1" becomes "0", a
            // key code such as 0x0D becomes 0x7A, and the rest become "1".
            changed.setText(group, key, before == "1" ? "0" : before.startsWith("0x") ? "0x7A" : "1");
            IniFile written = afterReading(changed.toText());
            written.setText(group, key, before);
            EXPECT_EQ(written.toText(), defaults.toText()) << key.toStdString();
        }
    }
}

TEST(ProgramIni, ValuesAreBroughtIntoRange)
{
    // `stored` goes under the group's heading and may hold several lines, for rules in which one
    // key affects another. `expected` is the text written for `key` in that same group.
    struct Case {
        const char* group;
        const char* stored;
        const char* key;
        const char* expected;
    };
    // Some cases turn on how the text is read. Key codes are hexadecimal with or without 0x and
    // keep their low byte: 0x107A gives 0x7A and abc gives 0xBC, while zz is no number and falls
    // back to 0x4E. The id range 9 to 10 is kept because it is compared as numbers. Coordinate
    // systems are counted by the names found: with A, a gap and C, C moves up to 01, and a count
    // of 2000000000 with one name becomes 1.
    const Case cases[] = {
        {"SETTINGS", "DataPath=\\Card\\Jobs", "DataPath", "/Card/Jobs/"},
        {"SETTINGS", "DataDir=/Jobs", "DataPath", "/Jobs/"},
        {"SETTINGS", "DataDir=/Old\nDataPath=/New/", "DataPath", "/New/"},
        {"SETTINGS", "PointIDInterval=250000", "PointIDInterval", "100000"},
        {"SETTINGS", "PointIDInterval=-250000", "PointIDInterval", "-100000"},
        {"SETTINGS", "PointIDInterval=-1", "PointIDInterval", "-1"},
        {"SETTINGS", "PointIDInterval=0", "PointIDInterval", "1"},
        {"SETTINGS", "TraceLog=1", "GPSLeapSecondValue", "18"},
        {"SETTINGS", "PointIDRangeMin=100\nPointIDRangeMax=50", "PointIDRangeMin", "1"},
        {"SETTINGS", "PointIDRangeMin=9\nPointIDRangeMax=10", "PointIDRangeMax", "10"},
        {"SETTINGS", "KeyPadBackGroundColor=0\nKeyPadTextColor=0", "KeyPadTextColor", "16777215"},
        {"SETTINGS", "DefaultMeasureMode=7", "DefaultMeasureMode", "2"},
        {"SETTINGS", "CoordinateOrder=5", "CoordinateOrder", "5"},
        {"DISPLAY", "ViewRes=200", "ViewRes", "96"},
        {"DISPLAY", "WhiteBackground=0", "MapColour", "1"},
        {"DISPLAY", "WhiteBackground=0\nMapColour=2", "MapColour", "2"},
        {"DISPLAY", "MapLineSelect=0\nMapDxfSelect=1", "MapLineSelect", "1"},
        {"DISPLAY", "MapLineSelect=0\nMapDxfSelect=0", "MapLineSelect", "0"},
        {"DISPLAY", "ObservationFontSize=19", "HUDFontSize", "10"},
        {"DEFAULTS", "DefaultLengthUnit=99", "DefaultLengthUnit", "1"},
        {"DEFAULTS", "DefaultScale=0", "DefaultScale", "1"},
        {"DEFAULTS", "DatumHorz=MySite", "DatumHorz", "MySite"},
        {"DEFAULTS", "CurrentForesightIndex=3\nCurrentBacksightIndex=2", "CurrentForesightIndex", "3"},
        {"DEFAULTS", "CurrentForesightIndex=3\nCurrentBacksightIndex=2", "CurrentBacksightIndex", "2"},
        {"SHORTCUTS", "Level=0x107A", "Level", "0x7A"},
        {"SHORTCUTS", "Level=7A", "Level", "0x7A"},
        {"SHORTCUTS", "Level=zz", "Level", "0x4E"},
        {"SHORTCUTS", "Calculator=4E", "Calculator", "0x4E"},
        {"SHORTCUTS", "Calculator=abc", "Calculator", "0xBC"},
        {"STAKING", "StakeSystem=5", "StakeSystem", "2"},
        {"STAKING", "SortStakeListByPath=1", "SortStakeListById", "0"},
        {"STAKING", "CutSlope=1.5\nFillSlope=2.5", "CutSlope", "1.5"},
        {"STAKING", "CutSlope=1.5\nFillSlope=2.5", "FillSlope", "2.5"},
        {"COORDSYSLIST", "CSListCount=3\nCSList00=A\nCSList02=C", "CSList01", "C"},
        {"COORDSYSLIST", "CSListCount=2000000000\nCSList00=A", "CSListCount", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterReading(u"[%1]\n%2\n"_s.arg(c.group, c.stored)).text(c.group, c.key), c.expected)
            << c.stored;
    // value() is empty for a key that is not there, so this shows that DataDir is read but not
    // written again.
    EXPECT_FALSE(afterReading(u"[SETTINGS]\nDataDir=/Jobs\n"_s).value("SETTINGS", "DataDir"))
        << "the earlier key gives way to its successor";
}

TEST(ProgramIni, StakeToleranceIsStoredInTheDefaultUnit)
{
    // In force until the test ends, so 0.5 is read and written under a locale whose decimal sign
    // is a comma.
    const DecimalCommaLocale german;
    ProgramSettings settings;
    UnitSettings units;
    // The tolerance stands before the unit it is measured in, so the conversion must not depend on
    // the order of the groups.
    readProgramIni(IniFile::parse(u"[STAKING]\nTolerance=0.5\n[DEFAULTS]\nDefaultLengthUnit=2\n"), settings,
                   units);
    // Unit 2 is the foot and the setting is held in metres: 0.5 × 0.3048 = 0.1524. Writing
    // converts back, which can leave a rounding error, hence the small margin on the next check.
    EXPECT_DOUBLE_EQ(settings.staking.tolerance, 0.1524);
    EXPECT_NEAR(*writeProgramIni(settings, units).number("STAKING", "Tolerance"), 0.5, 1e-12);
}

TEST(ProjectIni, KeepsLayersAndCodeGroupsAndDropsLegacyKeys)
{
    const IniFile ini =
        Project().afterReading("[CODEGROUPS]\nGroupCount=1\n[CODEGROUP01]\nItem01=EP,1,0\n"
                               "[FILES]\nUnits=USFEET\nDXF=site.dxf\n[JOB]\nCrewMembers=Ann, Bo\n"
                               "[LAYERS]\nFile00=Lot7_User.xml\nConf00=1,1\nFile05=ground.tkb\nConf05=2\n");

    EXPECT_THAT(ini.groups(),
                ElementsAre("VERSION", "FILES", "JOB", "SETTINGS", "LAYERS", "CODEGROUPS", "CODEGROUP01"));
    // Units and DXF are gone from this group but their content is not: USFEET turns up as
    // LengthUnit 4 under SETTINGS, and site.dxf becomes a layer.
    EXPECT_THAT(ini.keys("FILES"), ElementsAre("ProjectType", "FCF", "FEATURELIST", "RAW", "RAWEncrypt"));
    EXPECT_EQ(ini.text("FILES", "ProjectType"), "TY2004");
    EXPECT_EQ(ini.integer("SETTINGS", "LengthUnit"), 4);
    EXPECT_EQ(ini.text("JOB", "CrewMembers"), "Ann, Bo");
    EXPECT_EQ(ini.text("CODEGROUP01", "Item01"), "EP,1,0");
    // A grid origin that the text does not give is left out and not written as a default.
    EXPECT_FALSE(ini.value("SETTINGS", "GridHorzOriginX"));
    EXPECT_THAT(readProjectLayers(ini),
                ElementsAre(ProjectLayer{"site.dxf"}, ProjectLayer{"Lot7_User.xml", "1,1"},
                            ProjectLayer{"ground.tkb", "2"}));
    // Layers are numbered anew without gaps. The old DXF entry takes 00 and Lot7_User.xml moves to
    // 01, so ground.tkb, stored as 05, ends up at 02.
    EXPECT_EQ(ini.text("LAYERS", "File02"), "ground.tkb");
}

TEST(ProjectIni, FileNamesFollowTheirRules)
{
    struct Case {
        const char* stored;
        const char* key;
        const char* expected;
    };
    // The first two cases differ in both version and name: old.fcf without a version gives way to
    // the name built from the project, while own.csv in a file with a version is kept. The
    // RAWEncrypt result depends on the raw file: 2 becomes 1 when none is named but stays 2 for
    // a.rae, and 0 becomes 3 for a.raw. Folders before a raw file's name are dropped.
    const Case cases[] = {
        {"[FILES]\nFCF=old.fcf", "FCF", "Lot7_automap.csv"},
        {"[VERSION]\nVersionNumber=9\n[FILES]\nFCF=own.csv", "FCF", "own.csv"},
        {"[FILES]\nRAWEncrypt=2", "RAWEncrypt", "1"},
        {"[FILES]\nRAW=a.raw\nRAWEncrypt=0", "RAWEncrypt", "3"},
        {"[FILES]\nRAW=a.rae\nRAWEncrypt=2", "RAWEncrypt", "2"},
        {"[FILES]\nRAW=..\\..\\a.raw", "RAW", "a.raw"},
    };
    // A new Project for each case, so that no file name or flag is left over from the one before.
    for (const Case& c : cases)
        EXPECT_EQ(Project().afterReading(c.stored).text("FILES", c.key), c.expected) << c.stored;
}

TEST(ProjectIni, CodeGroupsAreTheStandardOnesUntilStoredAndShortItemsReadAsZeros)
{
    // A file without code groups yields the four standard ones, in this order.
    const CGroupCodeCollect none = readGroupCodes(IniFile());
    QStringList standard;
    for (const CGroupCodeGroup& group : none.groups())
        standard << group.name;
    EXPECT_THAT(standard, ElementsAre("Road-2Lane", "Road-4Lane", "Structures", "Utilities"));

    const CGroupCodeCollect stored = readGroupCodes(IniFile::parse(
        u"[CODEGROUPS]\nGroupCount=1\n[CODEGROUP01]\nName=Kerb\nItemCount=2\nItem01=EP\nItem02=TK,1\n"_s));
    // One stored group replaces the standard set; it is not added to it.
    ASSERT_EQ(stored.groups().size(), 1u);
    EXPECT_EQ(stored.groups()[0].name, "Kerb");
    // Fields missing at the end of an item count as 0. "EP" alone gives LineState::None and 0, and
    // in "TK,1" the 1 is LineState::Line while the last field is 0.
    EXPECT_THAT(stored.groups()[0].items(), ElementsAre(CGroupCodeItem{u"EP"_s, LineState::None, 0},
                                                        CGroupCodeItem{u"TK"_s, LineState::Line, 0}));
}
