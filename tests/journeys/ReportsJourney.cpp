/*
 * Runs the points page's exports through the menus of the running application and checks the files
 * they leave in the project folder. The first test stores three points, exports them in each
 * format, compares sizes and contents, then carries the SIMA file into a second project and
 * imports it. The second keys in a kerb point by point and reads its figure back from the
 * fieldbook. Both depend on order: points are stored before an export, and each file is saved
 * before it is read.
 */
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

#include <QDir>
#include <QFile>

namespace {

using Journey = AppTest;

/// Every export of the points page writes its file from the menus, and an import reads one back.
TEST_F(Journey, Reports)
{
    bootWithProject(u"Handover"_s);
    // Point 5 has a description that HTML would take for a tag; the fieldbook and the SIMA import
    // must both give it back unchanged.
    for (const Pnt& p : {Pnt{.north = 5000, .east = 1000, .elev = 50, .name = u"1"_s, .desc = u"CP"_s},
                         Pnt{.north = 5010, .east = 1010, .elev = 51, .name = u"5"_s, .desc = u"<b>"_s},
                         Pnt{.north = 5020, .east = 1020, .elev = 52, .name = u"2"_s, .desc = u"EP"_s}})
        ASSERT_TRUE(CSvPnts::instance().StorePoint(p));

    struct Export {
        const char* item;
        const char* title; ///< of the file browser
        // Typed without an extension, which the export adds: list is read back as list.cr5. The
        // names differ, so no export overwrites another's file.
        const char* file;
        qint64 size; ///< 0: any
    };
    for (const Export e : {Export{"Export CR5", "CR5 File Export", "list", 173},
                           Export{"Export Numbered CR5", "CR5 File Export", "numbered", 263},
                           Export{"Export SIMA", "Export SIMA", "points", 0},
                           Export{"Export Fieldbook", "Export Fieldbook", "book", 0},
                           Export{"Export QXF", "QXF File Export", "journal", 0},
                           Export{"Survey Report", "Export Survey Report", "survey", 0},
                           Export{"Averaging Report", "Export Average Point Report", "average", 0}}) {
        SCOPED_TRACE(e.item);
        menu({"Import/Export", "Points and Reports", e.item});
        ui.expectTitle(QString::fromLatin1(e.title));
        ui.type(u"File name"_s, QString::fromLatin1(e.file));
        ui.tap(u"Save"_s);
        ui.answer(QString::fromLatin1(e.file));
    }
    // Taken while Handover is the current project, because the SIMA file is still copied from this
    // folder just before the second project is created.
    const QString folder = projectFolder();
    EXPECT_EQ(QFile(folder + u"list.cr5"_s).size(), 173);
    EXPECT_EQ(QFile(folder + u"numbered.cr5"_s).size(), 263);
    const QByteArray book = TempHome::read(folder + u"book.fbk"_s);
    EXPECT_TRUE(
        book.startsWith("JOB " + QDir::toNativeSeparators(folder + u"Handover"_s).toUtf8() + " ! DT"));
    // Northing comes before easting: point 5, stored at north 5010, east 1010 and elevation 51, is
    // written in that order with six decimals.
    EXPECT_TRUE(book.contains("NE SS 5 5010.000000 1010.000000 51.000000 \"<b>\""));
    EXPECT_TRUE(TempHome::read(folder + u"survey.html"_s).contains("Project Name:             Handover"));
    runProgram(u"xmllint"_s, {u"--html"_s, u"--noout"_s, folder + u"average.html"_s});

    // The SIMA file goes into another project.
    QFile::copy(folder + u"points.sim"_s, ProgramSettings::instance().dataPath + u"points.sim"_s);
    createProject(u"Again"_s);
    menu({"Import/Export", "Points and Reports", "Import SIMA"});
    ui.tap(u"points.sim"_s);
    ui.tap(u"Open"_s);
    ui.answer(u"3 data successfully imported."_s);
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"5"_s)->desc, u"<b>"_s);
}

} // namespace

namespace {

// A kerb keyed in with the strip's Spline on is one spline run in the fieldbook, every point of it.
TEST_F(Journey, ASplineKerbGoesToTheFieldbookWhole)
{
    bootWithProject(u"Kerbs"_s);
    ui.tap(u"Spline"_s);
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    // Northings run 110, 120, 130, 140 while eastings alternate 200, 205, 200, 205, so no three
    // successive points lie on a straight line.
    for (int name = 1; name <= 4; ++name) {
        ui.type(u"Point"_s, QString::number(name));
        ui.type(u"Code"_s, u"KERB"_s);
        ui.type(u"Northing"_s, QString::number(100 + 10 * name));
        ui.type(u"Easting"_s, QString::number(name % 2 == 0 ? 205 : 200));
        ui.tap(u"Store"_s);
        // The question about an unlisted code may or may not appear, so it is answered only when
        // shown.
        if (ui.shows(u"is not in the code library"_s))
            ui.tap(u"No"_s);
    }
    ui.tap(u"Cancel"_s);
    ui.tap(u"Back"_s);
    menu({"Import/Export", "Points and Reports", "Export Fieldbook"});
    ui.type(u"File name"_s, u"kerb"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"kerb"_s);
    const QString book = QString::fromUtf8(TempHome::read(projectFolder() + u"kerb.fbk"_s));
    // The search leaves out the figure's number and skips whatever precedes the figure; indexOf
    // gives -1 when there is none, and the assertion then prints the whole book.
    const qsizetype begin = book.indexOf(u"BEG KERB"_s);
    ASSERT_GE(begin, 0) << book.toStdString();
    // The comparison runs to the end of the file, so nothing may follow END KERB1. A spline broken
    // between points would show as a second MCS and MCE pair.
    EXPECT_EQ(book.mid(begin).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{u"BEG KERB1"_s, u"MCS"_s, u"PT 1"_s, u"PT 2"_s, u"PT 3"_s, u"PT 4"_s, u"MCE"_s,
                           u"END KERB1"_s}));
}

} // namespace
