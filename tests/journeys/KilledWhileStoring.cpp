#include "cogo/transform/PointTransform.h"
#include "features/linework/CFigures.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/SetupByMenu.h"
#include "support/simulators/SimulatedTotalStation.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace {

using Journey = AppTest;

// A run of this test with these set is the child that stores until it is killed.
constexpr char kChildHome[] = "TESSALY_KILLED_HOME";
constexpr char kFirstName[] = "TESSALY_KILLED_FIRST";
// What the child does until it is killed: store points (empty), "staked" or "rotation".
constexpr char kWork[] = "TESSALY_KILLED_WORK";
// How many kills the parent runs; 20 unless it is set.
constexpr char kKills[] = "TESSALY_KILLS";
constexpr int kDefaultKills = 20;
// The seed of the kill moments; 16 unless it is set, so that runs side by side can kill at other moments.
constexpr char kSeed[] = "TESSALY_KILLS_SEED";
constexpr int kDefaultOtherKills = 8;
constexpr int kLongestRotationLifeMs = 1500;
constexpr int kLongestStakingLifeMs = 2500;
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
    /// Where each point lay and whether it was marked staked, when the child had opened the project.
    std::map<QString, std::pair<Coord3, bool>> at;
    int rotated = 0;         ///< whole rotations that the child reported
    qint64 journalSize = -1; ///< the journal's length when the child had opened the project
    bool opened = false;
    bool diedAlone = false; ///< it ended before it was killed
    QByteArray errors;      ///< what it said then
};

/// Starts a child on the same home, kills it with SIGKILL `lifeMs` after it has opened the project, or after
/// it has started when `early`.
Round killChild(int first, int lifeMs, bool early, const QString& work = {})
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildHome), TempHome::path());
    environment.insert(QString::fromLatin1(kFirstName), QString::number(first));
    environment.insert(QString::fromLatin1(kWork), work);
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
            else if (line.startsWith(u"at ")) {
                const QStringList f = line.split(u' ');
                round.at[f[1]] = {Coord3{f[2].toDouble(), f[3].toDouble(), f[4].toDouble()}, f[5] == u"1"};
            } else if (line.startsWith(u"journal "))
                round.journalSize = line.mid(8).toLongLong();
            else if (line == u"rotated")
                ++round.rotated;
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

/// Says where every point lies and whether it is marked staked.
void sayWhereEveryPointIs()
{
    for (const CgPoint* point : CSvPnts::instance().points()) {
        const Pnt p = point->getPnt();
        std::printf("at %s %.4f %.4f %.4f %d\n", qPrintable(p.name), p.north, p.east, p.elev,
                    point->IsPointStaked() ? 1 : 0);
    }
}

constexpr int kRotatedPoints = 10'000;

/// A quarter turn about the origin, which keeps whole-metre coordinates whole: N, E becomes -E, N.
Coord3 turned(Coord3 c, int quarters)
{
    for (int i = 0; i < quarters % 4; ++i)
        c = {-c.east, c.north, c.elev};
    return c;
}

/// The child of the rotation: turns all points a quarter about the origin, again and again, and says so
/// after each whole run.
void rotateUntilKilled()
{
    const QStringList names = PointTransform::namesInRange(u"1-%1"_s.arg(kRotatedPoints));
    const RotTransScaleRun quarter{.rotationOrigin = Pnt{.north = 0, .east = 0, .name = u"origin"_s},
                                   .angle = 90};
    PointTransform transform;
    for (;;) {
        const TransformOutcome outcome = transform.Apply(names, quarter, {}, nullptr);
        if (outcome.moved != int(names.size())) {
            std::printf("moved only %d\n", outcome.moved);
            std::fflush(stdout);
            return;
        }
        std::printf("rotated\n");
        std::fflush(stdout);
    }
}

constexpr Coord3 kStation{1000, 1000, 100};
constexpr Coord3 kBacksight{1100, 1000, 100};
constexpr int kFirstDesign = 20;
/// Design points enough for this many rounds.
int designPointsFor(int rounds)
{
    return std::max(400, 25 * rounds);
}
// The staked twins' names lie above every design point's, however many rounds are run.
constexpr int kAddToId = 1'000'000;

Coord3 designOf(int n)
{
    const int i = n - kFirstDesign;
    return {1040.0 + 2 * (i % 20), 1030.0 + 2 * (i / 20), 101};
}

/// The child of staking: sets the simulated instrument up on 1 toward 2 and stakes the design points whose
/// staked twin is not stored yet, one after another, through the staking screens.
void stakeUntilKilled(ScreenDriver& ui, SimulatedTotalStation& station,
                      const std::function<void(const QStringList&)>& menu, int designPoints)
{
    ui.run([] {
        StakingSettings& staking = ProgramSettings::instance().staking;
        staking.addToId = QString::number(kAddToId);
        staking.refModeTS = 0;
    });
    station.standAt(kStation, 1.5);
    // Once a setup is journalled, the project opens with it and the page offers a new one under its own item.
    menu(QStringList{"Measure Modes"});
    if (!ui.shows(u"Occupy Point"_s))
        ui.tap("Station Setup");
    ui.tap("Occupy Point");
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", "1.5");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    station.sight(kBacksight, 2.0);
    ui.run([] { T2::instance().SetTargetHeight(2.0, TargetSource::Foresight); });
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    ui.run([] { T2::instance().SetTargetHeight(2.0, TargetSource::Foresight); });
    std::printf("open\n");
    std::fflush(stdout);

    menu(QStringList{"Staking", "Stake Points"});
    for (int n = kFirstDesign; n < kFirstDesign + designPoints; ++n) {
        const QString twin = QString::number(n + kAddToId);
        if (CSvPnts::instance().GetPoint(twin))
            continue;
        ui.expectTitle("Stake Points");
        ui.type("Point", QString::number(n));
        ui.press(Qt::Key_Return);
        ui.tap("Stake");
        ui.expectTitle(u"Stake %1"_s.arg(n));
        ui.tap("OK");
        const Coord3 design = designOf(n);
        station.sight({design.north + 0.004, design.east - 0.003, design.elev + 0.002}, 2.0);
        ui.tap("Measure");
        ui.tap("Store");
        ui.expectTitle("Staked Point");
        ui.tap("Store");
        ui.expectTitle("Store Point");
        ui.tap("Store");
        ui.expectTitle("Stake Points");
        std::printf("stored %d\n", n);
        std::fflush(stdout);
    }
}

constexpr int kLoopSideShots = 150;

/// Every point of the open project, by name.
std::map<QString, Coord3> placesInTable()
{
    std::map<QString, Coord3> places;
    for (const CgPoint* point : CSvPnts::instance().points())
        places[point->getPnt().name] = point->getPnt().coords();
    return places;
}

/// Copies the files of one folder into another, which is emptied first.
void copyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(file.filePath(), to + u'/' + file.fileName()))
            << file.fileName().toStdString();
}

/// Opens the closure of the measured loop and adjusts it by the compass rule, which stores its stations and
/// every point measured from them again.
void adjustTheLoop(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                   const std::function<void()>& justBefore = {})
{
    menu(QStringList{"Survey Tools", "Traverse Report"});
    ui.expectTitle("Traverse Report");
    ui.tap("Closure");
    ui.expectTitle("Traverse Closure");
    if (justBefore)
        justBefore();
    ui.tap("Compass Rule");
    ui.answer("compass rule", "Yes");
    ui.tap("Close");
    ui.tap("Cancel");
}

/// The last place that the journal's SP and AP records give each point.
std::map<QString, Coord3> journalledPlaces(const QByteArray& raw)
{
    static const QRegularExpression record(
        uR"(^(?:SP|AP),PN([^,]*),N ([-0-9.]+),E ([-0-9.]+),EL([-0-9.]+))"_s,
        QRegularExpression::MultilineOption);
    std::map<QString, Coord3> places;
    for (const QRegularExpressionMatch& m : record.globalMatch(QString::fromUtf8(raw)))
        places[m.captured(1)] = {m.captured(2).toDouble(), m.captured(3).toDouble(),
                                 m.captured(4).toDouble()};
    return places;
}

bool near(Coord3 a, Coord3 b)
{
    return std::abs(a.north - b.north) < 0.0005 && std::abs(a.east - b.east) < 0.0005 &&
           std::abs(a.elev - b.elev) < 0.0005;
}

std::string text(const QString& name, Coord3 c)
{
    return u"%1 at %2 %3 %4"_s.arg(name)
        .arg(c.north, 0, 'f', 4)
        .arg(c.east, 0, 'f', 4)
        .arg(c.elev, 0, 'f', 4)
        .toStdString();
}

/// Where the journal places a point, it places it where the table has it; `everyPoint`: the journal places
/// every point of the table. Reports the first few that disagree.
void expectJournalAgrees(const std::map<QString, std::pair<Coord3, bool>>& table, const QByteArray& raw,
                         bool everyPoint)
{
    const std::map<QString, Coord3> places = journalledPlaces(raw);
    int wrong = 0;
    for (const auto& [name, entry] : table) {
        const auto place = places.find(name);
        if (place == places.end()) {
            if (everyPoint && ++wrong <= 5)
                ADD_FAILURE() << "the journal does not have point " << name.toStdString();
            continue;
        }
        if (!near(place->second, entry.first) && ++wrong <= 5)
            ADD_FAILURE() << "the table has " << text(name, entry.first) << ", the journal "
                          << text(name, place->second);
    }
}

TEST_F(Journey, KilledWhileStoring)
{
    if (qEnvironmentVariableIsSet(kChildHome)) {
        const QByteArray work = qgetenv(kWork);
        if (work == "rotation") {
            qputenv("TESSALY_HOME", qgetenv(kChildHome));
            boot();
            openProject(u"Turned"_s);
            sayWhereEveryPointIs();
            std::printf("journal %lld\n", qlonglong(projectFile(u".raw"_s).size()));
            std::printf("open\n");
            std::fflush(stdout);
            rotateUntilKilled();
        } else if (work == "traverse") {
            qputenv("TESSALY_HOME", qgetenv(kChildHome));
            boot();
            openProject(u"Loop"_s);
            adjustTheLoop(
                ui, [this](const QStringList& captions) { menu(captions); },
                [] {
                    std::printf("open\n");
                    std::fflush(stdout);
                });
            std::printf("adjusted\n");
            std::fflush(stdout);
            // Waits to be killed, as the other children do.
            for (;;)
                QThread::msleep(50);
        } else if (work == "staked") {
            qputenv("TESSALY_HOME", qgetenv(kChildHome));
            FakeClock clock;
            SimulatedTotalStation station;
            station.switchCompensatorOff();
            boot();
            openProject(u"Staked"_s);
            sayWhereEveryPointIs();
            std::printf("journal %lld\n", qlonglong(projectFile(u".raw"_s).size()));
            stakeUntilKilled(
                ui, station, [this](const QStringList& captions) { menu(captions); },
                qEnvironmentVariableIntValue(kFirstName));
            // All staked: waits to be killed.
            for (;;)
                QThread::msleep(50);
        } else {
            storeUntilKilled([this] {
                boot();
                openProject(u"Job"_s);
            });
        }
        return;
    }
    bootWithProject(u"Job"_s);
    exitProgram();

    const int kills =
        qEnvironmentVariableIsSet(kKills) ? qEnvironmentVariableIntValue(kKills) : kDefaultKills;
    std::mt19937 random(qEnvironmentVariableIsSet(kSeed) ? qEnvironmentVariableIntValue(kSeed) : 16);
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

    // The other kinds of bulk work take longer a round; fewer rounds of them, unless a number is asked for.
    const int otherKills = qEnvironmentVariableIsSet(kKills) ? kills : kDefaultOtherKills;

    // A rotation of 10,000 points, killed while it stores them: each point lies where it lay before the run
    // or where the run puts it, never elsewhere, and the journal's last record of each agrees with the table.
    createProject(u"Turned"_s);
    ui.run([] {
        const PointBatch points;
        const JournalBatch lines;
        for (int n = 1; n <= kRotatedPoints; ++n) {
            const Pnt point{
                .north = 1000.0 + n % 100, .east = 2000.0 + n / 100, .elev = 50, .name = QString::number(n)};
            ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
            JournalBase::instance().WriteStorePoint(point);
        }
    });
    exitProgram();
    std::uniform_int_distribution<int> rotationLife(0, kLongestRotationLifeMs);
    std::map<QString, std::pair<Coord3, bool>> before;
    int quarters = 0;
    int rotations = 0;
    int inPart = 0;
    for (int kill = 1; kill <= otherKills; ++kill) {
        SCOPED_TRACE(kill);
        const Round round = killChild(0, rotationLife(random), false, u"rotation"_s);
        ASSERT_FALSE(round.diedAlone) << round.errors.right(4000).toStdString();
        ASSERT_TRUE(round.opened);
        ASSERT_EQ(round.at.size(), std::size_t(kRotatedPoints));
        ASSERT_GE(round.journalSize, 0);
        // The journal as the child found it on opening; it only appended after that.
        const QByteArray journal = projectFile(u".raw"_s).left(round.journalSize);
        expectJournalAgrees(round.at, journal, true);
        if (!before.empty()) {
            int moved = 0;
            int wrong = 0;
            for (const auto& [name, entry] : round.at) {
                const Coord3 was = before.at(name).first;
                const bool after = near(entry.first, turned(was, quarters + 1));
                moved += after ? 1 : 0;
                if (!after && !near(entry.first, turned(was, quarters)) && ++wrong <= 5)
                    ADD_FAILURE() << "point " << text(name, entry.first)
                                  << " is neither before nor after: " << text(name, turned(was, quarters));
            }
            inPart += moved > 0 && moved < kRotatedPoints ? 1 : 0;
        }
        before = round.at;
        quarters = round.rotated;
        rotations += round.rotated;
        expectSettingsRead();
    }
    std::fprintf(stderr, "%d kills, %d whole rotations, %d killed part-way\n", otherKills, rotations, inPart);

    // Staking, killed at any moment of it: a design point keeps its place, and the journal agrees; it is
    // marked staked exactly when its staked point is stored, which then has its stake record in the
    // journal; every one reported as stored stays.
    const int designPoints = designPointsFor(otherKills);
    ASSERT_LT(kFirstDesign + designPoints, kAddToId) << "a staked point would take a design point's name";
    boot();
    createProject(u"Staked"_s);
    ui.run([designPoints] {
        const PointBatch points;
        const JournalBatch lines;
        ASSERT_TRUE(CSvPnts::instance().StorePoint({kStation.north, kStation.east, kStation.elev, u"1"_s}));
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({kBacksight.north, kBacksight.east, kBacksight.elev, u"2"_s}));
        for (int n = kFirstDesign; n < kFirstDesign + designPoints; ++n) {
            const Coord3 design = designOf(n);
            const Pnt point{design.north, design.east, design.elev, QString::number(n)};
            ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
            JournalBase::instance().WriteStorePoint(point);
        }
    });
    exitProgram();
    std::uniform_int_distribution<int> stakingLife(0, kLongestStakingLifeMs);
    std::set<int> staked;
    for (int kill = 1; kill <= otherKills; ++kill) {
        SCOPED_TRACE(kill);
        const Round round = killChild(designPoints, stakingLife(random), false, u"staked"_s);
        ASSERT_FALSE(round.diedAlone) << round.errors.right(4000).toStdString();
        ASSERT_TRUE(round.opened);
        ASSERT_GE(round.journalSize, 0);
        const QByteArray journal = projectFile(u".raw"_s).left(round.journalSize);
        if (kill > 1) {
            for (int n = kFirstDesign; n < kFirstDesign + designPoints; ++n) {
                const QString name = QString::number(n);
                const QString twin = QString::number(n + kAddToId);
                ASSERT_TRUE(round.at.contains(name)) << "design point " << n << " is lost";
                const auto& [place, marked] = round.at.at(name);
                EXPECT_TRUE(near(place, designOf(n))) << "design point " << text(name, place);
                const bool stored = round.at.contains(twin);
                EXPECT_TRUE(!marked || stored)
                    << "point " << n << " is marked staked, but " << twin.toStdString() << " is not stored";
                EXPECT_TRUE(!staked.contains(n) || (stored && marked))
                    << "point " << n << " was reported staked";
                EXPECT_EQ(stored, marked) << "point " << n << " is staked only in part";
                if (stored) {
                    EXPECT_TRUE(journal.contains(",FP" + twin.toUtf8() + ','))
                        << "point " << twin.toStdString() << " has no stake record";
                }
            }
            expectJournalAgrees(round.at, journal, false);
        }
        for (const QString& name : round.stored)
            staked.insert(name.toInt());
        expectSettingsRead();
    }
    std::fprintf(stderr, "%d kills, %d points staked\n", otherKills, int(staked.size()));

    // A traverse adjustment, killed while it stores the stations and the points measured from them again:
    // each time the project opens, every point lies where it lay before or where the adjustment puts it,
    // and the journal agrees. The loop closes 0.05 off; the side shots hang off its third station.
    {
        FakeClock clock;
        SimulatedTotalStation station;
        station.switchCompensatorOff();
        boot();
        createProject(u"Loop"_s);
        measureTheLoop(
            ui, station, [this](const QStringList& captions) { menu(captions); }, kLoopSideShots);
        const std::map<QString, Coord3> loopBefore = placesInTable();
        exitProgram();
        const QString pristine = TempHome::path(u"pristine"_s);
        copyFolder(projectFolder(u"Loop"_s), pristine);

        // Once uninterrupted, to know where the adjustment puts every point and how long it takes.
        boot();
        openProject(u"Loop"_s);
        QElapsedTimer adjusting;
        adjustTheLoop(
            ui, [this](const QStringList& captions) { menu(captions); }, [&] { adjusting.start(); });
        const qint64 adjustMs = adjusting.elapsed();
        const std::map<QString, Coord3> loopAfter = placesInTable();
        exitProgram();
        int moved = 0;
        for (const auto& [name, place] : loopAfter)
            moved += near(place, loopBefore.at(name)) ? 0 : 1;
        ASSERT_GT(moved, kLoopSideShots) << "the adjustment moves the stations and the side shots";

        std::uniform_int_distribution<int> adjustLife(0, int(adjustMs));
        int done = 0;
        int untouched = 0;
        int inPart = 0;
        for (int kill = 1; kill <= otherKills; ++kill) {
            SCOPED_TRACE(kill);
            copyFolder(pristine, projectFolder(u"Loop"_s));
            const Round round = killChild(0, adjustLife(random), false, u"traverse"_s);
            ASSERT_FALSE(round.diedAlone) << round.errors.right(4000).toStdString();
            ASSERT_TRUE(round.opened);
            boot();
            openProject(u"Loop"_s);
            const std::map<QString, Coord3> now = placesInTable();
            exitProgram();
            const QByteArray journal = projectFile(u".raw"_s);
            std::map<QString, std::pair<Coord3, bool>> table;
            int after = 0;
            int wrong = 0;
            for (const auto& [name, place] : now) {
                table[name] = {place, false};
                ASSERT_TRUE(loopBefore.contains(name)) << name.toStdString();
                const bool isAfter = near(place, loopAfter.at(name));
                after += isAfter && !near(place, loopBefore.at(name)) ? 1 : 0;
                if (!isAfter && !near(place, loopBefore.at(name)) && ++wrong <= 5)
                    ADD_FAILURE() << "point " << text(name, place) << " is neither before nor after";
            }
            EXPECT_EQ(now.size(), loopBefore.size());
            done += after == moved ? 1 : 0;
            untouched += after == 0 ? 1 : 0;
            inPart += after > 0 && after < moved ? 1 : 0;
            expectJournalAgrees(table, journal, false);
            expectSettingsRead();
        }
        std::fprintf(stderr, "%d kills, %d adjustments whole, %d none, %d part-way (%lld ms each)\n",
                     otherKills, done, untouched, inPart, adjustMs);
    }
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

// The point file lost its end while the header still counts three points: the one whole record opens,
// and the surveyor hears that two are missing instead of finding them gone.
TEST_F(Journey, APointFileThatLostItsEndSaysHowManyPointsAreMissing)
{
    bootWithProject(u"Job"_s);
    for (int n = 1; n <= 3; ++n)
        ui.run([&] {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{.north = 1000.0 + n, .east = 500, .name = QString::number(n)}));
        });
    exitProgram();

    // The table's header gives its own length (bytes 8-9) and that of a record (bytes 10-11).
    const QString path = projectFolder() + u"Job.dbf"_s;
    const QByteArray table = projectFile(u".dbf"_s);
    const auto word = [&](int at) { return quint8(table[at]) | quint8(table[at + 1]) << 8; };
    ASSERT_EQ(quint8(table[4]), 3) << "the header counts the three points";
    ASSERT_EQ(table.size(), word(8) + 3 * word(10) + 1);
    QFile file(path);
    ASSERT_TRUE(file.resize(word(8) + word(10)));

    boot();
    openProject(u"Job"_s);
    ui.answer(u"2 points that it counted cannot be read"_s);
    EXPECT_TRUE(CSvPnts::instance().GetPoint(u"1"_s));
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"2"_s));
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"3"_s));

    // Once the table has been put right, the next opening is quiet.
    restart();
    EXPECT_FALSE(ui.shows(u"cannot be read"_s));
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 1);
}
