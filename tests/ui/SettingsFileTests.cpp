/*
 * Checks that the settings file keeps its values through saving and loading, sets a damaged file
 * aside and reports a failed save. A sample collection stands in as the owner of one section; the
 * fixture attaches it before each test, and file.Save and file.Load then pass its members through
 * the XML.
 */
#include "support/Testing.h"
#include "ui/settings/CSettingsXML.h"

namespace {

// Save and Load have to agree on element names and kinds, or a value would not come back.
struct Sample : CSettingsCollection {
    QString name;
    QString pin;
    double height = 0;

    void Save(XmlHandle section) const override
    {
        section.AddTextElement("Name", name);
        section.AddSecretElement("PIN", pin);
        section.AddDoubleElement("Height", height);
    }
    void Load(XmlHandle section, double) override
    {
        section.GetTextElement("Name", name);
        section.GetSecretElement("PIN", pin);
        section.GetDoubleElement("Height", height);
    }
};

struct SettingsFile : testing::Test {
    void SetUp() override { file.attach(SettingsSection::BTDevices, owner); }

    CSettingsXML file;
    Sample owner;
};

} // namespace

TEST_F(SettingsFile, KeepsValuesAndUnclaimedSectionsUnderAnyLocale)
{
    const DecimalCommaLocale german;
    const QString path =
        TempHome::write("Settings.xml", "<VSettings><Offsets><Left>2</Left></Offsets></VSettings>");
    ASSERT_TRUE(succeeded(file.Load()));
    owner.name = u" A&B  <ü>"_s;
    owner.pin = "secret-1234";
    owner.height = 1.5;
    ASSERT_TRUE(file.Save());

    // The saved file has 12 sections, and the height is written with a point in spite of the comma
    // locale.
    EXPECT_EQ(
        runProgram("xmllint",
                   {"--xpath", "concat(count(/*/*), ' ', name(/*/*[12]), ' ', //Height, ' ', //Left)", path}),
        "12 Disto_Profiles 1.500000000000 2\n");
    EXPECT_FALSE(TempHome::read(path).contains("secret-1234"));
    // Clearing both members makes sure that the values checked below come from the file.
    owner.name = owner.pin = {};
    ASSERT_TRUE(succeeded(file.Load()));
    EXPECT_EQ(owner.name, u" A&B  <ü>"_s);
    EXPECT_EQ(owner.pin, "secret-1234");
}

TEST_F(SettingsFile, AFileCutAnywhereIsSetAsideNotOverwritten)
{
    const QByteArray whole = "<VSettings Version=\"2.2\">\n<Camera>\n<Name>x</Name>\n</Camera>\n</VSettings>";
    // Cuts run from an empty file to one byte short of the whole.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QString path = TempHome::write("Settings.xml", whole.first(size));
        EXPECT_FALSE(file.Load()) << size;
        EXPECT_EQ(TempHome::read(path + ".damaged"), whole.first(size));
        // Removed so that the next round cannot pass on an old copy.
        QFile::remove(path + ".damaged");
    }
}

TEST_F(SettingsFile, AFailedSaveIsReported)
{
    QString reported;
    QObject::connect(&file, &CSettingsXML::saveFailed, [&](const QString& message) { reported = message; });
    {
        // The block ends the simulated full disk before the check.
        const FullDisk full(10);
        file.Save();
    }
    EXPECT_TRUE(reported.contains("Settings.xml"));
}
