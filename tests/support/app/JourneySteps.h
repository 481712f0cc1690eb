#pragma once

#include "platform/geometry/Coord.h"
#include "services/GnssBase.h"
#include "services/InstrumentType.h"

#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class FakeClock;
class ScreenDriver;
class ScriptedPeer;
class SimulatedTotalStation;
struct structProfileG2;

/// Connects a handheld laser (a TruPulse 360) on `port` of the port table, answered by `laser`, which then
/// hears nothing more until the test sends its shots. False when it does not connect.
[[nodiscard]] bool connectHandheldLaser(ScreenDriver& ui, ScriptedPeer& laser, int port);
/// Opens the code-group strip and chooses `group` in its group editor, so that stored points take its codes.
void openCodeGroup(ScreenDriver& ui, const QString& group);
/// Chooses the GNSS rover profile, lets `edit` change it and stores it.
void storeRoverProfile(const std::function<void(structProfileG2&)>& edit);
/// Makes `kind` the program's instrument and stores its profile as the receiver `model` on `port` at 115200
/// baud, with what `edit` changes besides.
void storeReceiverProfile(InstrumentType kind, quint32 model, int port,
                          const std::function<void(structProfileG2&)>& edit = {});
/// Points `profile`'s correction link at an NTRIP caster on this machine's `port`, logged in as `user` with
/// `password`, on `mountpoint` unless it is empty.
void useLoopbackCaster(structProfileG2& profile, int port, const QString& mountpoint, const QString& user,
                       const QString& password);
/// Makes the rover profile the receiver `model` on `port`, with nothing taken off the heights and tolerance
/// mode 2 selected.
void prepareRoverProfile(quint32 model, int port, int baud = 115200);
/// Connects the stored rover profile through the instrument selection, as the surveyor does, and returns at
/// the map once the receiver is connected.
void connectRoverBySelection(ScreenDriver& ui);
/// Connects the stored receiver profile as the program does at start, without the user: the failure says why.
[[nodiscard]] testing::AssertionResult connectWithoutTheUser();
/// Opens the GNSS task menu and taps its item `item`. Returns at what the item opens.
void openGnssTask(ScreenDriver& ui, const QString& item);
/// Expects each labelled value on the screen, as `ui.value` reads it.
void expectValues(ScreenDriver& ui, const std::vector<std::pair<QString, QString>>& shown);
/// From the GNSS tasks' correction link settings, stops and starts the link of a rover on a caster and taps
/// the caster's choice "Choose a mount point". Returns at what that choice opens.
void restartLinkToChooseAMountPoint(ScreenDriver& ui);
/// Disconnects through the instrument selection while the simulated receiver still answers, as the surveyor
/// does at the end of the day, and returns at the map.
void disconnectBySelection(ScreenDriver& ui);
/// From the map: the strip's GNSS settings, the correction link page and its device settings. Returns at what
/// the device settings open.
void openLinkDeviceSettings(ScreenDriver& ui);
/// The same, for a link on the receiver's own radio: returns at its Radio Setup page.
void openRadioSetup(ScreenDriver& ui);
/// From the map, with an autonomous receiver connected: the measure modes' known position, on grid
/// coordinates. `menu` walks the main menu. Returns at "Base on a Known Position" for the position to be
/// typed.
void openKnownPositionOnGrid(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu);
/// Measures a point from the epochs that `sendEpoch(second)` sends, one a second for at most eight, and
/// stores it.
void storeGnssPoint(ScreenDriver& ui, const std::function<void(int second)>& sendEpoch);
/// The point last stored lies at 49 N, 117 W in the default UTM zone 11: the grid position GeoConvert gives.
void expectThe49N117WPoint();
/// Connects the rover demo through the instrument selection and returns the first map position it gives,
/// none when it gives none.
std::optional<Coord3> connectRoverDemo(ScreenDriver& ui);
/// The time of day of an epoch of the rover demo's recording, a walk on 2026-06-15 from 16:00:00 UTC that
/// stands 40 s at each stop.
[[nodiscard]] QDateTime demoTime(int hour, int minute, int second);
/// With the rover demo connected and `clock` in force: starts `command` (a point, a stake) as the demo's
/// epoch of `time` arrives, the clock moved ahead to just before it, so that the next epoch is the first that
/// the measurement takes; then plays the next ten epochs at once. Returns at the measurement once Store is
/// enabled.
void measureFromDemoEpoch(FakeClock& clock, ScreenDriver& ui, const QDateTime& time,
                          GnssCommand command = GnssCommand::Point);
/// From the first screen after boot: a new project "Site" whose point 1 is stored and to be occupied.
/// `settings` runs on the new project's page before it is created. Returns at the instrument selection.
void startSiteStandingOnPoint1(ScreenDriver& ui, const std::function<void()>& settings = {});
/// At the instrument selection: connects the total-station demo. Returns at Occupy Point.
void connectTheTotalStationDemo(ScreenDriver& ui);
/// Measure on the strip, with the demo's manual shot typed in: the shot goes to whatever its mode does.
void measureManualShot(ScreenDriver& ui, const QString& horizontal, const QString& zenith,
                       const QString& slope);
/// From the first screen after boot: a new project `name` whose Units and Scale take each of `choices`
/// (label, entry) in turn and then the scale factor `scale` unless it is empty. Returns at Project Settings.
void chooseNewProjectUnits(ScreenDriver& ui, const QString& name,
                           const std::vector<std::pair<QString, QString>>& choices,
                           const QString& scale = {});
/// A new project's settings confirmed: stores the station `name` at `at` (northing, easting, elevation) as
/// the point the instrument stands on, and connects the total-station demo to occupy it. Returns at Occupy
/// Point.
void storeTheStationAndConnectTheDemo(ScreenDriver& ui, const QString& name, Coord3 at);
/// At a page whose Store opens Store Point: stores the point under the id it proposes, which it returns.
QString storeUnderProposedId(ScreenDriver& ui);
/// At a staking page whose point is set: taps `stakeButton`, sees `turnText` and the horizontal distance
/// `distance` to turn to, measures `reading` (horizontal, zenith, slope) with the demo, sees each of
/// `results` at the station and offset results and stores the staked point under its proposed id, which it
/// returns. Returns at the staking page.
QString stakeStationOffset(ScreenDriver& ui, const QString& stakeButton, const QString& turnText,
                           const QString& distance, const std::array<QString, 3>& reading,
                           const QStringList& results = {});
/// At Occupy Point: instrument height 1.5, the backsight due north by a typed shot of 50 m, accepted.
void orientDueNorthBy50m(ScreenDriver& ui);

/// The simulated instrument stands at `at`, `height` high, its circle reading azimuths; point 1 is stored
/// there and the setup in force stands on it oriented to north. The prism is as high as the instrument, so
/// that every shot reaches the ground point it sights.
void standOrientedOnPointOne(ScreenDriver& ui, SimulatedTotalStation& station, Coord3 at, double height);
/// From the first screen after boot: a new project "Site" whose point 1 is stored and occupied with the
/// total-station demo, oriented by orientDueNorthBy50m. Returns at the map.
void startSiteWithTheTotalStationDemo(ScreenDriver& ui);
/// Writes the file `name` into the data folder, where the projects lie; false when it cannot.
[[nodiscard]] bool putInDataFolder(const QString& name, QByteArrayView bytes);
/// In the New Project dialog, its name typed: the project files page, starting from a copy of the journal
/// `file` of the data folder. Returns at the files page.
void chooseJournalToStartFrom(ScreenDriver& ui, const QString& file);

/// On the control pair being edited: picks the project point `name` for its local side (`side` 0) or its GNSS
/// side (1) through that side's "Select Existing" and the map's point strip.
void pickForPair(ScreenDriver& ui, int side, const QString& name);

/// Turns the point `point` by `angle` about the point `origin` with the rotate/translate tool's entered
/// values, clearing those of an earlier run when `again`. Returns at the message that counts the points
/// moved.
void rotateByEnteredValues(ScreenDriver& ui, const QString& origin, const QString& angle,
                           const QString& point, bool again = false);

/// In the surface manager: taps the switch icon of the tree item that reads `text`, below the item that reads
/// `parent` if given.
void tapSwitch(ScreenDriver& ui, const QString& text, const QString& parent = {});

/// In the file chooser that an Open or Import button opened: the file `file` in the folder of the project
/// `project`, opened.
void openProjectFile(ScreenDriver& ui, const QString& project, const QString& file);

/// From the map: the cut sheet `sheet` written to `file`.csv in the project's folder. Returns at the menu
/// page that opened the sheets.
void createCutSheet(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                    const QString& sheet, const QString& file);
/// From the map: Stake Line on the whole line from `from` to `to`, chosen by its points. Returns at Stake
/// Line.
void chooseLineByPoints(ScreenDriver& ui, const std::function<void(const QStringList&)>& menu,
                        const QString& from, const QString& to);

/// Taps a cell of the first list on the screen and types `text` into it, ended by Enter.
void typeInCell(ScreenDriver& ui, int row, int column, const QString& text);
/// In the road's profile editor: one point of vertical intersection added at the end.
void addPvi(ScreenDriver& ui, const QString& station, const QString& elevation);
/// In the road's profile editor: the design elevation it shows at the typed station.
[[nodiscard]] QString elevationAt(ScreenDriver& ui, const QString& station);

/// Connects the robot that answers on `port` as a total station, with robotic staking on, and passes the
/// level screen that may follow; false when it does not answer.
[[nodiscard]] bool connectRobotOnPort(ScreenDriver& ui, int port);
