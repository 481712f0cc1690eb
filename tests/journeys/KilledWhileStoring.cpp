#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "services/JournalBase.h"
#include "support/app/AppTest.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QXmlStreamReader>

#include <cstdio>
#include <random>
#include <set>

namespace {

using Journey = AppTest;

// A run of this test with these set is the child that stores until it is killed.
constexpr char kChildHome[] = "TESSALY_KILLED_HOME";
constexpr char kFirstName[] = "TESSALY_KILLED_FIRST";
// How many kills the parent runs; 20 unless it is set.
constexpr char kKills[] = "TESSALY_KILLS";
constexpr int kDefaultKills = 20;
constexpr int kNamesPerRound = 10000;
constexpr int kLongestLifeMs = 400;
// Every so many kills, one comes at any moment from the start, while the program may still be opening.
constexpr int kEarlyKillEvery = 5;
constexpr int kLongestEarlyLifeMs = 600;

/// The child: opens the project, says which points it holds and which its lines join, then stores points on
/// a straight line and says each name once its store, journal line and figure have returned.
void storeUntilKilled(const std::function<void()>& open)
{
    qputenv("TESSALY_HOME", qgetenv(kChildHome));
    open();
    for (const CgPoint* point : CSvPnts::instance().points())
        std::printf("has %s\n", qPrintable(point->getPnt().name));
    for (const FigInfo* figure : CFigures::instance().figures())
        for (const FigureNode& node : figure->nodes)
            std::printf("joins %s\n", qPrintable(node.point.name));
    std::printf("open\n");
    std::fflush(stdout);
    for (int n = qEnvironmentVariableIntValue(kFirstName);; ++n) {
        const Pnt point{
            .north = 1000.0 + n % 97, .east = 500.0 + n / 97, .elev = 50, .name = QString::number(n)};
        if (!CSvPnts::instance().StorePoint(point, {.lineMode = FigureLineMode::Straight}))
            return;
        JournalBase::instance().WriteStorePoint(point);
        CFigures::instance().extendActiveFigure(point, FigureLineMode::Straight, u"EP"_s);
        std::printf("stored %d\n", n);
        std::fflush(stdout);
    }
}

struct Round {
    QSet<QString> held;   ///< what the child found on opening
    QSet<QString> joined; ///< the points of its figures then
    QStringList stored;   ///< what it reported as stored before it was killed
    bool opened = false;
    bool diedAlone = false; ///< it ended before it was killed
    QByteArray errors;      ///< what it said then
};

/// Starts a child on the same home, kills it with SIGKILL `lifeMs` after it has opened the project, or after
/// it has started when `early`.
Round killChild(int first, int lifeMs, bool early)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildHome), TempHome::path());
    environment.insert(QString::fromLatin1(kFirstName), QString::number(first));
    // The child's own temporary home outlives it; keep it inside this one.
    environment.insert(u"TMPDIR"_s, TempHome::path(u"tmp"_s));
    QDir().mkpath(TempHome::path(u"tmp"_s));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=Journey.KilledWhileStoring"_s});
    Round round;
    QByteArray output;
    QByteArray said;
    QElapsedTimer life;
    if (early)
        life.start();
    const auto take = [&] {
        const QByteArray arrived = child.readAllStandardOutput();
        output += arrived;
        said += arrived;
        qsizetype end;
        while ((end = output.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(output.left(end));
            output.remove(0, end + 1);
            if (line.startsWith(u"has "))
                round.held.insert(line.mid(4));
            else if (line.startsWith(u"joins "))
                round.joined.insert(line.mid(6));
            else if (line == u"open" && !round.opened) {
                round.opened = true;
                if (!early)
                    life.start();
            } else if (line.startsWith(u"stored "))
                round.stored << line.mid(7);
        }
    };
    QElapsedTimer patience;
    patience.start();
    while (child.state() != QProcess::NotRunning && (!life.isValid() || life.elapsed() < lifeMs) &&
           patience.elapsed() < 60'000) {
        child.waitForReadyRead(life.isValid() ? 1 : 50);
        take();
    }
    round.diedAlone = child.state() == QProcess::NotRunning;
    child.kill(); // SIGKILL
    child.waitForFinished();
    take();
    if (round.diedAlone)
        round.errors = child.readAllStandardError() + said;
    return round;
}

/// Every INI file of the home loads, and Settings.xml is whole.
void expectSettingsRead()
{
    QDirIterator files(TempHome::path(), {u"*.ini"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        EXPECT_TRUE(IniFile::load(path)) << path.toStdString();
    }
    QXmlStreamReader xml(TempHome::read(Paths::settingsFile(u"Settings.xml"_s)));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST_F(Journey, KilledWhileStoring)
{
    if (qEnvironmentVariableIsSet(kChildHome)) {
        storeUntilKilled([this] {
            boot();
            openProject(u"Job"_s);
        });
        return;
    }
    bootWithProject(u"Job"_s);
    exitProgram();

    const int kills =
        qEnvironmentVariableIsSet(kKills) ? qEnvironmentVariableIntValue(kKills) : kDefaultKills;
    std::mt19937 random(16);
    std::uniform_int_distribution<int> life(0, kLongestLifeMs);
    std::uniform_int_distribution<int> earlyLife(0, kLongestEarlyLifeMs);
    std::set<QString> reported;
    int stored = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE(kill);
        const bool early = kill % kEarlyKillEvery == 0;
        const Round round = killChild(kill * kNamesPerRound, early ? earlyLife(random) : life(random), early);
        ASSERT_FALSE(round.diedAlone) << round.errors.right(4000).toStdString();
        if (!round.opened) {
            ASSERT_TRUE(early) << "the project opens after kill " << kill - 1;
            continue;
        }
        for (const QString& name : reported) {
            EXPECT_TRUE(round.held.contains(name)) << "point " << name.toStdString() << " is lost";
            EXPECT_TRUE(round.joined.contains(name)) << "point " << name.toStdString() << " left its line";
        }
        reported.insert(round.stored.begin(), round.stored.end());
        stored += int(round.stored.size());

        const QByteArray journal = projectFile(u".raw"_s);
        for (const QString& name : round.stored)
            EXPECT_TRUE(journal.contains("\nSP,PN" + name.toUtf8() + ','))
                << "point " << name.toStdString() << " is not in the journal";
        expectSettingsRead();
    }
    std::fprintf(stderr, "%d kills, %d points reported as stored\n", kills, stored);

    boot();
    openProject(u"Job"_s);
    for (const QString& name : reported)
        EXPECT_TRUE(CSvPnts::instance().GetPoint(name)) << name.toStdString();
}

} // namespace

TEST_F(Journey, AFullDiskIsToldAndHarmsNothingStored)
{
    bootWithProject(u"Job"_s);
    const auto store = [](int n) {
        const Pnt point{.north = 1000.0 + n, .east = 500, .elev = 50, .name = QString::number(n)};
        if (!CSvPnts::instance().StorePoint(point, {.lineMode = FigureLineMode::Straight}))
            return false;
        JournalBase::instance().WriteStorePoint(point);
        CFigures::instance().extendActiveFigure(point, FigureLineMode::Straight, u"EP"_s);
        return true;
    };
    for (int n = 1; n <= 5; ++n)
        ui.run([&] { ASSERT_TRUE(store(n)); });
    {
        // Only the journal is full: the point is in the table, and the user hears that it is not journalled.
        ui.run([] {
            for (int note = 0; note < 100; ++note)
                JournalBase::instance().WriteNote(QString(80, u'x'));
        });
        const QByteArray journal = projectFile(u".raw"_s);
        ASSERT_GT(journal.size(), projectFile(u".dbf"_s).size() + 4000);
        {
            const FullDisk full(journal.size());
            ui.run([&] { EXPECT_TRUE(store(7)); });
            ui.answer(u"Job.raw"_s);
        }
        EXPECT_EQ(projectFile(u".raw"_s), journal);
    }

    {
        const QByteArray table = projectFile(u".dbf"_s);
        const QByteArray journal = projectFile(u".raw"_s);
        bool stored = true;
        {
            const FullDisk full(std::min(table.size(), journal.size()));
            ui.run([&] { stored = store(6); });
            ui.answer(u"Job.dbf"_s);
        }
        EXPECT_FALSE(stored);
        EXPECT_EQ(projectFile(u".dbf"_s), table);
        EXPECT_EQ(projectFile(u".raw"_s), journal);
    }

    restart();
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(CSvPnts::instance().GetPoint(QString::number(n))) << n;
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"6"_s));
    EXPECT_TRUE(CSvPnts::instance().GetPoint(u"7"_s));
}
