/*
 * Keys three points in through the screens, puts the project folder back to a copy taken before
 * the program closed, and checks that reopening finds each point in both the table and the
 * journal.
 */
#include "model/points/CSvPnts.h"
#include "support/app/AppTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using Journey = AppTest;

/// Copies every file below `from` to the same place below `to`.
void copyFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The relative path is appended directly, so `to` must end with a slash.
        const QString target = to + QDir(from).relativeFilePath(path);
        // QFile::copy neither creates folders nor replaces an existing file, so the path is made
        // first and the target must be free.
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
    }
}

} // namespace

TEST_F(Journey, KeyedInPointsOutliveACrash)
{
    bootWithProject(u"Site4"_s);
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    const double points[][3] = {{1000, 2000, 100}, {1030, 2040, 101}, {1030, 2000, 102}};
    int name = 1;
    for (const auto& p : points) {
        ui.type(u"Point"_s, QString::number(name++));
        ui.type(u"Northing"_s, QString::number(p[0], 'f', 3));
        ui.type(u"Easting"_s, QString::number(p[1], 'f', 3));
        ui.type(u"Elevation"_s, QString::number(p[2], 'f', 3));
        ui.tap(u"Store"_s);
    }
    ui.tap(u"Cancel"_s);

    // What a crash leaves: the project folder as it stands now, before anything is closed.
    const QString folder = projectFolder();
    const QString snapshot = TempHome::path(u"snapshot/"_s);
    copyFolder(folder, snapshot);
    exitProgram();
    // Emptying the folder drops whatever closing wrote; files left here would also make the copy
    // back fail.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    copyFolder(snapshot, folder);

    boot();
    openProject(u"Site4"_s);
    CSvPnts& store = CSvPnts::instance();
    name = 1;
    for (const auto& p : points) {
        const std::optional<Pnt> found = store.GetPointCoords(QString::number(name++));
        // The lookup has already advanced `name`, so the message subtracts 1 to give the point
        // looked for.
        ASSERT_TRUE(found) << name - 1;
        EXPECT_NEAR(found->north, p[0], 1e-9);
        EXPECT_NEAR(found->east, p[1], 1e-9);
        EXPECT_NEAR(found->elev, p[2], 1e-9);
    }
    // Each point as it was keyed in, in order, its empty code after the "--".
    const QStringList journal = QString::fromUtf8(projectFile(u".raw"_s)).split(u'\n');
    const qsizetype at = journal.indexOf(u"SP,PN1,N 1000.0000,E 2000.0000,EL100.0000,--"_s);
    ASSERT_GE(at, 0) << projectFile(u".raw"_s).toStdString();
    // The two lines right after point 1's must be those of points 2 and 3, so a record written in
    // between fails here.
    EXPECT_EQ(journal.mid(at + 1, 2), (QStringList{u"SP,PN2,N 1030.0000,E 2040.0000,EL101.0000,--"_s,
                                                   u"SP,PN3,N 1030.0000,E 2000.0000,EL102.0000,--"_s}));
}
