#include "support/Testing.h"
#include "ui/dialogs/HelpPages.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

/// Every help page that the program's sources name, by file, leaving out what comments name.
QMap<QString, QString> namedHelpPages()
{
    static const QRegularExpression kPage(uR"re("([A-Za-z0-9_ .-]+\.htm)")re"_s);
    QMap<QString, QString> pages;
    QDirIterator sources(u"" TESSALY_SOURCE_DIR "/src"_s, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        for (int line = 1; !file.atEnd(); ++line) {
            const QString text = QString::fromUtf8(file.readLine()).trimmed();
            if (text.startsWith(u"//"))
                continue;
            for (const auto& match : kPage.globalMatch(text))
                pages.insert(match.captured(1), u"%1:%2"_s.arg(file.fileName()).arg(line));
        }
    }
    return pages;
}

} // namespace

// A help button that opens nothing leaves the user alone on the screen that puzzled them.
TEST(HelpPages, EveryPageThatTheProgramNamesIsShipped)
{
    const QMap<QString, QString> pages = namedHelpPages();
    ASSERT_GT(pages.size(), 50) << "the sources were not found";
    for (const auto& [page, where] : pages.asKeyValueRange())
        EXPECT_FALSE(findHelpPage(page).isEmpty())
            << page.toStdString() << ", named at " << where.toStdString();
}
