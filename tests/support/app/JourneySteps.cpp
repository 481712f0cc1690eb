/*
 * Bundles the walks through several screens that tests share. Some go by captions and titles
 * through the ScreenDriver, others set the G2, T2 and settings singletons directly, and some mix
 * both. The walks chain: startSiteStandingOnPoint1() ends at Select Instrument, where
 * connectTheTotalStationDemo() begins, which in turn ends at Occupy Point for
 * orientDueNorthBy50m(). A step therefore counts on the screen that the one before it leaves.
 * Steps that take a `menu` function leave it to the caller how the main menu is reached.
 */
#include "support/app/JourneySteps.h"

#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "gnss/G2.h"
#include "instrument/link/PortTable.h"
#include "instrument/models/TsModelTable.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "services/TraverseCtrlBase.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/ui/ScreenDriver.h"
#include "ui/controls/CGridCtrl.h"

#include <QAbstractButton>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The order matters: the selection decides which profile `current` holds, the edit works on
// `current`, and storing comes last.
void storeRoverProfile(const std::function<void(structProfileG2&)>& edit)
{
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    edit(gnss.config().current);
    gnss.config().StoreCurrentProfile();
}

void storeReceiverProfile(InstrumentType kind, quint32 model, int port,
                          const std::function<void(structProfileG2&)>& edit)
{
    // Unlike storeRoverProfile(), this also makes `kind` the program's instrument type.
    ProgramSettings::instance().instrumentType = kind;
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(kind));
    structProfileG2& profile = gnss.config().current;
    profile.Model = int(model);
    profile.Port = {.Port = port, .Baud = 115200};
    // Runs after the model and port are set, so the caller's edit can replace them; an empty
    // function is allowed.
    if (edit)
        edit(profile);
    gnss.config().StoreCurrentProfile();
}

void useLoopbackCaster(structProfileG2& profile, int port, const QString& mountpoint, const QString& user,
                       const QString& password)
{
    profile.Correction.Mode = CorrectionLink::Internet;
    profile.Internet.Mode = InternetMode::NtripClient;
    profile.NTRIP.IPAddress = u"127.0.0.1"_s;
    profile.NTRIP.Port = port;
    // An empty mount point leaves the profile's own one in place, while an empty user or password
    // is written as such.
    if (!mountpoint.isEmpty())
        profile.NTRIP.CasterMountpoint = mountpoint;
    profile.NTRIP.Username = user;
    profile.NTRIP.Password = password;
}

void prepareRoverProfile(quint32 model, int port, int baud)
{
    storeRoverProfile([&](structProfileG2& profile) {
        profile.Model = int(model);
        profile.Port = {.Port = port, .Baud = baud};
        profile.Antenna.Height = 0;
        profile.Tolerances.Selected_Tolerance = 2;
    });
}

testing::AssertionResult connectWithoutTheUser()
{
    QString error;
    if (!G2::instance().Connect(false, &error))
        return testing::AssertionFailure() << error.toStdString();
    return testing::AssertionSuccess();
}

void openGnssTask(ScreenDriver& ui, const QString& item)
{
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.expectTitle(u"GNSS"_s);
    ui.tap(item);
}

void chooseNewProjectUnits(ScreenDriver& ui, const QString& name,
                           const std::vector<std::pair<QString, QString>>& choices, const QString& scale)
{
    ui.tap(u"New"_s);
    ui.type(name);
    ui.tap(u"Project Settings"_s);
    ui.tap(u"Units and Scale"_s);
    for (const auto& [label, entry] : choices)
        ui.choose(label, entry);
    if (!scale.isEmpty())
        ui.type(u"Scale factor"_s, scale);
    // Confirms the units alone; the caller still has to confirm the new project, as
    // createProject() does with its own OK.
    ui.tap(u"OK"_s);
}

void expectValues(ScreenDriver& ui, const std::vector<std::pair<QString, QString>>& shown)
{
    for (const auto& [label, value] : shown)
        EXPECT_EQ(ui.value(label), value) << label.toStdString();
}

void restartLinkToChooseAMountPoint(ScreenDriver& ui)
{
    openGnssTask(ui, u"Correction link settings"_s);
    ui.tap(u"Stop Link"_s);
    ui.tap(u"Start Link"_s);
    ui.expectTitle(u"NTRIP Caster"_s);
    ui.tap(u"Choose a mount point"_s);
}

void connectRoverBySelection(ScreenDriver& ui)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle(u"Select Instrument"_s);
    ui.tap(u"GNSS rover"_s);
    ui.tap(u"Connect"_s);
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.closeAll();
}

void disconnectBySelection(ScreenDriver& ui)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap(u"Disconnect"_s);
    ui.waitUntil([] { return !G2::instance().isConnected(); }, u"the receiver disconnected"_s);
    ui.closeAll();
}

void openLinkDeviceSettings(ScreenDriver& ui)
{
    ui.tap(u"Settings"_s);
    ui.expectTitle(u"GNSS"_s);
    ui.tap(u"Correction link settings"_s);
    ui.expectTitle(u"Correction Link"_s);
    ui.tap(u"Device settings"_s);
}

void openRadioSetup(ScreenDriver& ui)
{
    openLinkDeviceSettings(ui);
    ui.expectTitle(u"Radio Setup"_s);
}

void openKnownPositionOnGrid(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu)
{
    menu({u"Measure Modes"_s, u"Known Position"_s});
    // The caption comes from G2, which words the solution's name, so a new wording there does not
    // break the walk.
    ui.tap(G2::instance().GetSolutionText(Solution::Autonomous, true));
    ui.expectTitle(u"Base on a Known Position"_s);
    ui.tap(u"Grid coordinates"_s);
}

void storeGnssPoint(ScreenDriver& ui, const std::function<void(int second)>& sendEpoch)
{
    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle(u"GNSS Measurement"_s);
    // At most eight epochs are sent, numbered from 1, and none once Store is enabled: if that
    // happens after the fifth, sendEpoch has had 1 to 5.
    for (int second = 1; second <= 8 && !ui.isEnabled(u"Store"_s); ++second) {
        sendEpoch(second);
        // Lets the screen take in the epoch before its button is looked at again.
        ui.settle();
    }
    ui.waitUntil([&] { return ui.isEnabled(u"Store"_s); }, u"the tolerance met"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    // This Store belongs to the Store Point dialog, which the one on the measurement screen has
    // opened.
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);
}

void expectThe49N117WPoint()
{
    const auto points = PointStoreBase::instance().points();
    ASSERT_FALSE(points.empty());
    // Takes the last point of the store for the one just measured. 117 W is the central meridian
    // of UTM zone 11, so the east is the false easting of 500000 m itself.
    const Pnt point = points.back()->getPnt();
    EXPECT_NEAR(point.east, 500000.000, 0.0005);
    EXPECT_NEAR(point.north, 5427455.781, 0.0005);
}

std::optional<Coord3> connectRoverDemo(ScreenDriver& ui)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap(u"Demo"_s);
    ui.tap(u"Connect"_s);
    if (!G2::instance().isConnected())
        return std::nullopt;
    // `first` carries the outcome, so the wait's own result is dropped: it stays empty when no
    // epoch with a map position comes in time. An epoch without one does not end the wait.
    std::optional<Coord3> first;
    (void)eventually([&] {
        const std::optional<G2Data> epoch = G2::instance().currentEpoch();
        first = epoch ? G2::instance().mapPosition(*epoch) : std::nullopt;
        return first.has_value();
    });
    return first;
}

QDateTime demoTime(int hour, int minute, int second)
{
    // In UTC, so that comparing with an epoch's time gives the same answer in whatever zone the
    // machine is.
    return QDateTime(QDate(2026, 6, 15), QTime(hour, minute, second), Qt::UTC);
}

void measureFromDemoEpoch(FakeClock& clock, ScreenDriver& ui, const QDateTime& time, GnssCommand command)
{
    G2& gnss = G2::instance();
    bool started = false;
    // Opened straight from the epoch's signal, the measurement cannot miss the next epoch however slow the
    // screens are.
    const QMetaObject::Connection watch =
        QObject::connect(&gnss, &G2::epochArrived, [&](const G2Data& epoch, bool newPosition) {
            if (!newPosition || started || epoch.position.time != time)
                return;
            started = true;
            // Deferred to the event loop, so that the command, which opens a screen, does not run
            // inside the signal's emission.
            QTimer::singleShot(0, [command] { GnssBase::instance().OnGNSSCommand(command); });
        });
    // Jumps to two seconds before the wanted epoch, with the watch already in place: if the demo
    // is at 12:00:00 and 12:00:30 is wanted, the clock moves on by 28 s. At two seconds or less
    // nothing is skipped.
    if (const qint64 ahead = gnss.epochTime().secsTo(time) - 2; ahead > 0)
        clock.advance(std::chrono::seconds(ahead));
    ui.waitUntil([&] { return started && ui.title() == u"GNSS Measurement"_s; },
                 u"the measurement from the demo's epoch of "_s + time.toString());
    // The slot refers to locals of this function, so it must not outlive the call.
    QObject::disconnect(watch);
    clock.advance(std::chrono::seconds(10));
    ui.waitUntil([&] { return ui.isEnabled(u"Store"_s); }, u"ten epochs"_s);
}

void startSiteStandingOnPoint1(ScreenDriver& ui, const std::function<void()>& settings)
{
    ui.tap(u"New"_s);
    ui.type(u"Site"_s);
    // Runs with the name typed and the project not yet confirmed, while its settings can still be
    // chosen.
    if (settings)
        settings();
    ui.tap(u"OK"_s);
    ui.answer(u"store the point that the instrument stands on"_s, u"Yes"_s);
    ui.type(u"Point"_s, u"1"_s);
    ui.tap(u"Store"_s);
    ui.answer(u"occupy this point"_s, u"Yes"_s);
    ui.expectTitle(u"Select Instrument"_s);
}

void measureManualShot(ScreenDriver& ui, const QString& horizontal, const QString& zenith,
                       const QString& slope)
{
    ui.tap(u"Measure"_s);
    ui.expectTitle(u"Manual Shot"_s);
    ui.type(u"Horizontal angle"_s, horizontal);
    ui.type(u"Zenith angle"_s, zenith);
    ui.type(u"Slope distance"_s, slope);
    ui.tap(u"OK"_s);
}

void orientDueNorthBy50m(ScreenDriver& ui)
{
    ui.type(u"Instrument height"_s, u"1.5"_s);
    ui.tap(u"Backsight azimuth"_s);
    // Azimuth 0 with a circle reading of 0 makes later horizontal readings equal to azimuths, and
    // the zenith angle of 90 makes the slope distance of 50 the horizontal distance too.
    ui.type(u"Azimuth"_s, u"0"_s);
    ui.tap(u"OK"_s);
    measureManualShot(ui, u"0"_s, u"90"_s, u"50"_s);
    ui.expectTitle(u"Backsight Summary"_s);
    ui.tap(u"Accept"_s);
}

void standOrientedOnPointOne(ScreenDriver& ui, SimulatedTotalStation& station, Coord3 at, double height)
{
    ASSERT_TRUE(T2::instance().CheckLink());
    station.standAt(at, height);
    // Writes the occupied point and the orientation directly instead of walking through the setup
    // screens. Point "1" is stored first, as the setup refers to it by name.
    ui.run([at, height] {
        ASSERT_TRUE(PointStoreBase::instance().StorePoint(
            {.north = at.north, .east = at.east, .elev = at.elev, .name = u"1"_s}));
        // Target and instrument get the same height, so the two cancel out: a level sight gives a
        // point at the station's own elevation.
        T2::instance().SetTargetHeight(height, TargetSource::Foresight);
        T2::instance().SetTargetHeight(height, TargetSource::InstrumentHeight);
        COrientate& setup = TraverseCtrlBase::instance().GetSetup();
        setup.SetOccupiedPoint(u"1"_s);
        setup.instrumentHeight = height;
        setup.backsightShot = {.horizontal = 0, .zenith = 90};
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    });
}

void connectTheTotalStationDemo(ScreenDriver& ui)
{
    ui.tap(u"Demo"_s);
    ui.choose(u"Profile"_s, u"Total Station Demo"_s);
    ui.tap(u"Connect"_s);
    ui.expectTitle(u"Occupy Point"_s);
}

void startSiteWithTheTotalStationDemo(ScreenDriver& ui)
{
    startSiteStandingOnPoint1(ui);
    connectTheTotalStationDemo(ui);
    orientDueNorthBy50m(ui);
}

bool putInDataFolder(const QString& name, QByteArrayView bytes)
{
    // The name is joined on without a separator, so dataPath has to end with one. A short write
    // gives false.
    QFile file(ProgramSettings::instance().dataPath + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
}

void chooseJournalToStartFrom(ScreenDriver& ui, const QString& file)
{
    ui.tap(u"Project Settings"_s);
    ui.tap(u"Project Files"_s);
    ui.tap(u"Start from a copy of"_s);
    ui.tap(file);
    ui.tap(u"Open"_s);
}

void rotateByEnteredValues(ScreenDriver& ui, const QString& origin, const QString& angle,
                           const QString& point, bool again)
{
    walkMenu(ui, {u"Calculations"_s, u"Rotate/Translate"_s, u"By Entered Values"_s});
    // The question is answered just when the caller says, through `again`, that values were
    // entered before.
    if (again)
        ui.answer(u"Clear the values entered last time?"_s, u"Yes"_s);
    ui.type(u"Origin"_s, origin);
    ui.type(u"Angle"_s, angle);
    ui.tap(u"Apply"_s);
    ui.type(point);
    ui.tap(u"OK"_s);
}

void tapSwitch(ScreenDriver& ui, const QString& text, const QString& parent)
{
    QTreeWidget& tree = SurfaceTools::instance().manager().tree();
    for (QTreeWidgetItem* item : tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive)) {
        // With a parent given, top-level items and those under another parent are passed over, as
        // the same text can occur in several places of the tree.
        if (!parent.isEmpty() && (!item->parent() || item->parent()->text(0) != parent))
            continue;
        const QRect rect = tree.visualItemRect(item);
        // Taps the middle of the icon, not the text: with the item's left edge at 20 and icons 16
        // wide, x is 28. The rectangle is in viewport coordinates, hence the tap on the viewport.
        ui.tap(*tree.viewport(), QPoint(rect.left() + tree.iconSize().width() / 2, rect.center().y()));
        return;
    }
    ADD_FAILURE() << "no tree item " << text.toStdString() << " under " << parent.toStdString();
}

void openProjectFile(ScreenDriver& ui, const QString& project, const QString& file)
{
    ui.tap(u"TY Projects"_s);
    ui.tap(project);
    ui.tap(file);
    ui.tap(u"Open"_s);
}

bool connectRobotOnPort(ScreenDriver& ui, int port)
{
    ui.run([port] {
        T2& driver = T2::instance();
        driver.SelectModel(TsModel::TpsRobot, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = port});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
        ProgramSettings::instance().staking.roboticMode = true;
    });
    bool connected = false;
    ui.run([&] { connected = T2::instance().Connect(); });
    if (ui.title() == u"Level Instrument"_s)
        ui.tap(u"OK"_s);
    return connected;
}

bool connectHandheldLaser(ScreenDriver& ui, ScriptedPeer& laser, int port)
{
    // Ties the port number to the peer's device, so that the driver reaches the pseudo-terminal
    // through that port.
    if (!succeeded(PortTable::assign(port, laser.devicePath())))
        return false;
    // While connecting, the laser answers whatever arrives with its identification and drops the
    // request unread.
    laser.setHandler([&laser](QByteArray& pending) {
        pending.clear();
        laser.send("$ID,1,TP360*00\r\n");
    });
    ProgramSettings::instance().instrumentType =
        IsDistoClassCode(TsModel::TruPulse360) ? InstrumentType::Disto : InstrumentType::TotalStation;
    T2& driver = T2::instance();
    bool connected = false;
    ui.run([&] {
        driver.Disconnect();
        connected = driver.SelectModel(TsModel::TruPulse360, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = port});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
        // The ports are set even if selecting the model failed, but Connect() is then not tried.
        connected = connected && driver.Connect();
    });
    // From here on the laser takes in requests without an answer, so the test decides what it
    // sends and when. Clearing keeps the bytes from piling up.
    laser.setHandler([](QByteArray& pending) { pending.clear(); });
    return connected;
}

void openCodeGroup(ScreenDriver& ui, const QString& group)
{
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::GroupCodes); });
    ui.tap(QStringLiteral("Groups"));
    ui.choose(QStringLiteral("Group"), group);
    ui.tap(QStringLiteral("OK"));
}

void createCutSheet(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                    const QString& sheet, const QString& file)
{
    menu(QStringList{u"Import/Export"_s, u"Cut Sheets"_s});
    ui.expectTitle(u"Cut Sheets"_s);
    ui.tap(sheet);
    ui.tap(u"Create"_s);
    ui.type(u"File name"_s, file);
    ui.tap(u"Save"_s);
    ui.expectTitle(u"View "_s + file + u".csv"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Cancel"_s);
}

void chooseLineByPoints(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                        const QString& from, const QString& to)
{
    menu(QStringList{u"Staking"_s, u"Stake Line"_s});
    ui.expectTitle(u"Stake Line"_s);
    ui.tap(u"Stake Line"_s);
    ui.tap(u"Choose Line"_s);
    ui.choose(u"Line"_s, u"By points"_s);
    ui.choose(u"Shape"_s, u"Straight line"_s);
    ui.type(u"From"_s, from);
    ui.type(u"To"_s, to);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Stake Line"_s);
}

void pickForPair(ScreenDriver& ui, int side, const QString& name)
{
    // Both sides have a button with this caption, so a tap by caption could not tell them apart.
    // `side` is 0 or 1, in the order in which findChildren() gives the visible ones; the count is
    // checked before it is used as an index.
    QList<QWidget*> buttons;
    for (QAbstractButton* button : ui.screen().findChildren<QAbstractButton*>())
        if (button->text() == u"Select Existing"_s && button->isVisible())
            buttons << button;
    ASSERT_EQ(buttons.size(), 2);
    ui.tap(*buttons[side]);
    ui.type(u"Point"_s, name);
    ui.tap(u"OK"_s);
}

void typeInCell(ScreenDriver& ui, int row, int column, const QString& text)
{
    CGridCtrl& grid = ui.grid();
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
    // The line break stands for Enter, which ends the editing of the cell.
    ui.type(text + u"\n"_s);
}

void addPvi(ScreenDriver& ui, const QString& station, const QString& elevation)
{
    // The profile editor's columns of a PVI's station and elevation.
    constexpr int kStationColumn = 1;
    constexpr int kElevationColumn = 2;
    ui.tap(u"Add"_s);
    ui.tap(u"PVI"_s);
    // The PVI just added is taken to be the last row: with four rows, index 3.
    const int row = ui.grid().GetRowCount() - 1;
    typeInCell(ui, row, kStationColumn, station);
    typeInCell(ui, row, kElevationColumn, elevation);
}

QString elevationAt(ScreenDriver& ui, const QString& station)
{
    ui.type(u"Elevation at station"_s, station + u"\n"_s);
    return ui.value(u"Design elevation"_s);
}

void storeTheStationAndConnectTheDemo(ScreenDriver& ui, const QString& name, Coord3 at)
{
    ui.answer(u"store the point that the instrument stands on"_s, u"Yes"_s);
    ui.type(u"Point"_s, name);
    // Fixed notation with four decimals keeps tenths of a millimetre; the default format has six
    // significant digits and would turn 5427455.781 into 5.42746e+06.
    ui.type(u"Northing"_s, QString::number(at.north, 'f', 4));
    ui.type(u"Easting"_s, QString::number(at.east, 'f', 4));
    ui.type(u"Elevation"_s, QString::number(at.elev, 'f', 4));
    ui.tap(u"Store"_s);
    ui.answer(u"occupy this point"_s, u"Yes"_s);
    ui.expectTitle(u"Select Instrument"_s);
    connectTheTotalStationDemo(ui);
}

QString storeUnderProposedId(ScreenDriver& ui)
{
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    // Read before the second Store, which leaves the dialog.
    const QString name = ui.value(u"Point"_s);
    ui.tap(u"Store"_s);
    return name;
}

QString stakeStationOffset(ScreenDriver& ui, const QString& stakeButton, const QString& turnText,
                           const QString& distance, const std::array<QString, 3>& reading,
                           const QStringList& results)
{
    ui.tap(stakeButton);
    ui.expectText(turnText);
    // Checked while the turn instruction is up, since OK leads on to the measurement. `reading`
    // holds the horizontal angle, the zenith angle and the slope distance, in this order.
    EXPECT_EQ(ui.value(u"Horizontal distance"_s), distance);
    ui.tap(u"OK"_s);
    measureManualShot(ui, reading[0], reading[1], reading[2]);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Station and Offset Results"_s);
    for (const QString& result : results)
        ui.expectText(result);
    // The results screen has a Store of its own, which leads to the Store Point dialog, so the
    // results have to be checked before this.
    return storeUnderProposedId(ui);
}
