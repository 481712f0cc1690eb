/*
 * Drives the file browser through saving, opening, choosing a folder and viewing, against a small
 * tree of real files that the fixture writes before each test. A browser call that blocks is
 * started with ui.run, the taps and answers follow while it waits, and its return value lands in
 * the fixture's path, which is checked last.
 */
#include "UiTest.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/files/CFileBrowse.h"

namespace {

using Mode = CFileBrowse::Mode;

struct FileBrowser : UiTest {
    // The folder comes first because Lot7/inner.txt is written into it. The initializer of jobs
    // has already run when this body starts.
    FileBrowser()
    {
        EXPECT_TRUE(succeeded(createFolder(jobs + "Lot7/Photos")));
        for (const QString name : {"b.TXT", "a.csv", "c.raw", "Lot7/inner.txt"})
            write(name, "1,5000,1000");
    }

    void write(const QString& name, const QByteArray& content)
    {
        EXPECT_TRUE(succeeded(replaceFile(jobs + name, content)));
    }

    const QString jobs = Paths::dataFile("Jobs") + '/';
    std::optional<QString> path;
};

using ScreenFileBrowser = FileBrowser;

TEST_F(FileBrowser, SavingAddsTheExtensionAsksBeforeOverwritingAndRefusesBadNames)
{
    const auto save = [&](const QString& name) {
        ui.run([&] { path = CFileBrowse::saveFile(u"Export"_s, "*.txt,*.csv", jobs); });
        EXPECT_FALSE(ui.isEnabled("Save"));
        ui.type("File name", name);
        ui.tap("Save");
    };
    // A bare name takes the extension of the first pattern, .txt, while pts.dat keeps its own
    // although it matches neither pattern.
    save("pts");
    EXPECT_EQ(path, jobs + "pts.txt");
    save("pts.dat");
    EXPECT_EQ(path, jobs + "pts.dat");

    // "B" becomes B.txt, which differs from the existing b.TXT in case alone and still brings up
    // the question. After No the browser stays open for the next name.
    save("B");
    ui.answer("Overwrite it?", "No");
    for (const QString bad : {"a:b", "../up", ".."}) {
        ui.type("File name", bad);
        ui.tap("Save");
        ui.answer("cannot contain");
    }
    ui.tap("b.TXT");
    ui.tap("Save");
    ui.answer("Overwrite it?", "Yes");
    EXPECT_EQ(path, jobs + "b.TXT");
}

TEST_F(FileBrowser, AnyPatternAddsNoExtensionAndANewFileMayNotExistYet)
{
    CFileBrowse browser(Mode::SaveNew, {}, "*", jobs);
    ui.open(browser);
    ui.type("File name", "a.csv");
    ui.tap("Save");
    ui.answer("exists already");
    ui.type("File name", "points");
    ui.tap("Save");
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(browser.GetPathName(), jobs + "points");
}

TEST_F(FileBrowser, OpeningListsMatchesInAnyCaseAndForgetsTheChoiceOnAFolderChange)
{
    // Backslashes and capitals in the starting folder must still lead to the real one; the final
    // path is expected in its true spelling.
    CFileBrowse browser(Mode::Open, {}, "*.txt,*.csv", QString(jobs).replace('/', '\\').toUpper());
    ui.open(browser);
    // a.csv and b.TXT match; c.raw does not, and the folder Lot7 is not counted among the rows.
    ASSERT_EQ(ui.grid().GetRowCount(), 2);
    EXPECT_EQ(ui.grid().GetItemText(0, 0), "a.csv");
    ui.tap("b.TXT");
    EXPECT_EQ(browser.GetFileExt(), "txt");

    ui.tap("Lot7");
    EXPECT_FALSE(ui.isEnabled("Open"));
    EXPECT_EQ(browser.GetPathName(), "");
    ui.doubleTap("inner.txt");
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(browser.GetPathName(), jobs + "Lot7/inner.txt");
}

TEST_F(FileBrowser, ChoosesAFolderStartingFromOneThatIsGone)
{
    // Neither missing level exists, so the browser falls back to jobs, where Lot7 can be tapped.
    ui.run([&] { path = CFileBrowse::chooseFolder({}, jobs + "Deleted/Long ago"); });
    ui.tap("Lot7");
    ui.tap("Photos");
    ui.tap("Select");
    EXPECT_EQ(path, jobs + "Lot7/Photos/");
}

TEST_F(FileBrowser, ViewsFilesUpToItsLimit)
{
    // 499,997 line breaks and the three letters make exactly 500,000 bytes, which can still be
    // viewed; the other file is one byte over.
    write("most.txt", QByteArray(499'997, '\n') + "END");
    write("over.txt", QByteArray(500'001, '\n'));
    CFileBrowse browser(Mode::OpenWithView, {}, "*.txt", jobs);
    ui.open(browser);
    ui.tap("over.txt");
    ui.tap("View");
    ui.answer("too large");
    ui.tap("most.txt");
    ui.tap("View");
    EXPECT_TRUE(ui.shows("This is its end"));
    ui.answer("END", "Close");
}

TEST_F(FileBrowser, SizesAreRounded)
{
    // 1536 / 1024 = 1.5 rounds up to 2 KB, and 1023 is the last size given in bytes.
    for (const auto& [bytes, text] : {std::pair{1023, "1023 bytes"}, {1536, "2 KB"}, {1048576, "1 MB"}})
        EXPECT_EQ(CFileBrowse::sizeText(bytes), text);
}

TEST_F(ScreenFileBrowser, Save)
{
    CFileBrowse browser(Mode::Save, u"Export Coordinates"_s, "*", jobs);
    browser.setFileName("Lot7.txt");
    ui.checkScreen(browser);
}

} // namespace
