/*
 * Carries one receiver connection from its settings to its epochs. Settings come from an override
 * or the current profile, a driver is made from them, and its signals lead to onEpoch. There each
 * position is corrected in height, converted to the grid and given a speed and course before it
 * becomes the latest epoch, is drawn, sent to listeners and, during continuous storing, perhaps
 * stored. The profile configuration, the connected settings and the latest epoch are shared by
 * nearly all steps, so their order matters. Connecting begins by disconnecting, and a null driver
 * means not connected throughout.
 */
#include "gnss/G2.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "gnss/GnssScreens.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/occupation/G2Occupation.h"
#include "gnss/profiles/G2ModelTable.h"
#include "gnss/texts.h"
#include "instrument/link/CGPSSerial.h"
#include "instrument/link/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Defined.h"
#include "platform/base/Paths.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CWaitDlg.h"
#include "ui/settings/CSettingsXML.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <cmath>

namespace {

constexpr double kEarthRadius = 6378137.0;

/// Metres per degree along a meridian and along the parallel at `latitude`.
std::pair<double, double> metresPerDegree(double latitude)
{
    // On this sphere a degree of latitude is about 111,319.5 m everywhere. Flattening is ignored,
    // so the result suits short distances between epochs and not coordinates.
    const double alongMeridian = kEarthRadius * M_PI / 180.0;
    // The parallel shrinks with the cosine of the latitude: at 60 degrees a degree of longitude is
    // about 55,659.7 m, half of that at the equator.
    return {alongMeridian, alongMeridian * std::cos(latitude * M_PI / 180.0)};
}

} // namespace

// The defaults are set before the sections are attached, so there are profiles to work with even
// when no settings file is found.
G2::G2()
{
    ResetDefaults();
    if (CSettingsXML* file = CSettingsXML::find()) {
        file->attach(SettingsSection::GnssProfiles, m_config);
        file->attach(SettingsSection::GnssCorrectionServers, m_servers);
    }
}

// The driver goes first, while the members its signals reach still exist. The sections are then
// detached, because the settings file must not refer to m_config and m_servers once they are
// destroyed.
G2::~G2()
{
    Disconnect(0);
    if (CSettingsXML* file = CSettingsXML::find()) {
        file->detach(m_config);
        file->detach(m_servers);
    }
}

void G2::ResetDefaults()
{
    m_config.Reset();
    m_config.CreateSampleProfiles();
}

G2ReceiverSettings G2::receiverSettings()
{
    // An override also stays in force for later calls, and the profile selection is then left as
    // it is.
    if (m_override)
        return *m_override;
    // This changes m_config.current, which is why the method is not const: asking for the settings
    // also selects the profile that later calls read.
    m_config.SelectProfileOfKind(int(ProgramSettings::instance().instrumentType));
    return settingsOf(m_config.current);
}

// Translates a profile into driver settings. The antenna, its heights and the relay login are
// asked of m_config and m_servers and not of `profile`, so they belong together only when
// `profile` is the current one, as in receiverSettings.
G2ReceiverSettings G2::settingsOf(const structProfileG2& profile) const
{
    G2ReceiverSettings s;
    if (const ProgramSettings* program = ProgramSettings::find())
        s.leapSeconds = program->gpsLeapSecondValue;
    s.model = quint32(profile.Model);
    s.rover = profile.Mode != ProfileKind::Reference;
    s.port = profile.Port;
    // The profile stores 0 for the model's own rate and 1 for finding the rate and switching to the model's.
    const G2ModelRow* row = nullptr;
    for (const G2ModelRow& candidate : G2ModelTable::rows())
        if (candidate.code == s.model)
            row = &candidate;
    // A model missing from the table gets a default row, so `row` is never null in the baud rules
    // below.
    const G2ModelRow fallback;
    if (!row)
        row = &fallback;
    // A stored 0 becomes the row's default rate. A stored 1 asks for a search that starts at the
    // row's autoBaud, or at its default rate when autoBaud is 0. Anything else, such as 9600, is a
    // real rate and passes unchanged.
    if (s.port.Baud == kModelBaud) {
        s.port.Baud = row->defaultPort.baud;
    } else if (s.port.Baud == kAutomaticBaud) {
        s.autoBaud = true;
        s.preferredBaud = int(row->autoBaud);
        s.port.Baud = row->autoBaud ? int(row->autoBaud) : row->defaultPort.baud;
    }
    // The demo's track is reduced by the antenna height shown as any receiver's is.
    if (const G2Antenna* antenna = m_config.GetProfileAntenna())
        s.antenna = *antenna;
    s.antennaHeightToPhaseCentre = m_config.GetAntennaHeight(AntennaHeightKind::PhaseCentre);
    s.antennaHeightToReferencePoint = m_config.GetAntennaHeight(AntennaHeightKind::ReferencePoint);
    // The demo returns early: port, antenna and heights are already filled, while the profile copy
    // and all correction, radio, modem and internet settings keep their defaults.
    if (profile.Mode == ProfileKind::Demo) {
        s.model = GnssModel::NmeaBasic;
        s.playbackFile = Paths::resource(u"gnss/DemoTrack.nmea"_s);
        return s;
    }
    s.profile = profile;
    // The stored index is clamped so that a value out of range cannot read past the modes: 7 gives
    // mode 2 and -1 gives mode 0.
    const auto& tolerance =
        profile.Tolerances.Modes[size_t(std::clamp(profile.Tolerances.Selected_Tolerance, 0, 2))];
    s.elevationMask = tolerance.SVElevation;
    s.correctionMode = profile.Correction.Mode;
    s.correctionFormat = profile.Correction.Message;
    s.rtcmSet = profile.Correction.MsgRTCM;
    s.relayPort = profile.SerialRTK;
    s.correctionPort = profile.Correction.Port.Port;
    s.correctionOutput = {.Port = profile.Internet.DataPort, .Baud = profile.Correction.Port.Baud};
    s.referenceId = profile.Reference.ID;
    // Latitude and longitude both exactly 0 count as no reference position entered. One of them
    // may be 0, so a base on the equator at longitude 10 is still passed on.
    if (profile.Reference.Latitude != 0.0 || profile.Reference.Longitude != 0.0)
        s.reference = G2DataPosGeod{.latitude = profile.Reference.Latitude,
                                    .longitude = profile.Reference.Longitude,
                                    .height = profile.Reference.Height};
    s.radio = {.frequency = profile.Radio.Frequency,
               .protocol = profile.Radio.Protocol,
               .power = profile.Radio.Power};
    s.modem = {.mode = profile.Mobile.Mode,
               .dialNumber = profile.Mobile.DialNumber,
               .apn = profile.Mobile.GSM.APN,
               .user = profile.Mobile.GSM.Username,
               .password = profile.Mobile.GSM.Password,
               .serverAddress = profile.NetServer.IPAddress,
               .serverPort = profile.NetServer.Port,
               .serverBaseId = profile.NetServer.BaseID};
    s.relay = m_servers.relayLogin();
    switch (profile.Internet.Mode) {
    case InternetMode::RoverTcp:
    case InternetMode::ReferenceTcp:
        // A plain TCP link has no mount point, which is why Connect exempts this mode from its
        // mount point test.
        s.internetMode = InternetLink::TcpClient;
        s.internet = {.address = profile.Network.IPAddress,
                      .port = profile.Network.Port,
                      .user = profile.Network.Username,
                      .password = profile.Network.Password,
                      .sendPosition = profile.Network.NMEA};
        break;
    case InternetMode::NtripServer1:
    case InternetMode::NtripServer2:
        s.internetMode = InternetLink::NtripServer;
        s.internet = {.address = profile.NTRIP.IPAddress,
                      .port = profile.NTRIP.Port,
                      .mountpoint = profile.NTRIP.CasterMountpoint,
                      .password = profile.NTRIP.Password};
        break;
    // Every mode not named above becomes an NTRIP client, so a mode added later lands here unless
    // it gets its own case.
    default:
        s.internetMode = InternetLink::NtripClient;
        s.internet = {.address = profile.NTRIP.IPAddress,
                      .port = profile.NTRIP.Port,
                      .mountpoint = profile.NTRIP.CasterMountpoint,
                      .user = profile.NTRIP.Username,
                      .password = profile.NTRIP.Password,
                      .sendPosition = profile.NTRIP.CasterNMEA};
        break;
    }
    return s;
}

// Works in two stages, the connection and then the correction link, and returns the result of the
// first alone. A failed link therefore gives true together with a filled `error`, and a caller
// that needs corrections has to look at both.
bool G2::Connect(bool showProgress, QString* error)
{
    // Ends any earlier connection first, so that two drivers never exist together and the old
    // epochs and continuous storing do not carry over.
    Disconnect(1);
    m_settings = receiverSettings();
    m_driver = m_driverFactory ? m_driverFactory(m_settings) : CreateDriver(m_settings);
    if (!m_driver) {
        if (error)
            *error = CLoadStr(Text::GnssNoDriver);
        if (showProgress)
            Prompt::message(Caption(CLoadStr(Text::GnssConnecting)), Text::GnssNoDriver);
        return false;
    }
    // The receiver's link is traced as the total station's is, to a file of its own.
    m_driver->port().SetTraceFile(Paths::dataFile(u"TraceGNSS.txt"_s), receiverText());
    // The signals are connected before the connect task runs, so that what the receiver sends or
    // reports during the task is not lost. The connections end with the driver, which is their
    // sender.
    connect(m_driver.get(), &G2Base::epochReady, this, &G2::onEpoch);
    connect(m_driver.get(), &G2Base::dataFlowChanged, this, &G2::receiverStateChanged);
    connect(m_driver.get(), &G2Base::antennaPhaseCentresReported, this, [this](int id, double l1, double l2) {
        if (G2Antenna* antenna = m_config.antennas().FindById(id)) {
            antenna->l1Offset = l1;
            antenna->l2Offset = l2;
        }
    });
    // Only a reference profile takes over the reported id, and only when it differs, so repeated
    // reports of the same id do not write the settings file again.
    connect(m_driver.get(), &G2Base::serverBaseIdReported, this, [this](const QString& baseId) {
        structProfileG2& profile = m_config.current;
        if (profile.Mode != ProfileKind::Reference || profile.NetServer.BaseID.text() == baseId)
            return;
        profile.NetServer.BaseID = baseId;
        m_config.StoreCurrentProfile();
        if (CSettingsXML* file = CSettingsXML::find())
            file->Save();
    });
    // What the receiver tells of itself while it streams narrows the profile pages' offer too.
    m_offerFollowsReceiver = false;
    // While the flag is false, changes reported during the connection are passed over. The one
    // call after a successful connection then takes the driver's state as a whole.
    connect(m_driver.get(), &G2Base::offerChanged, this, [this] {
        if (m_offerFollowsReceiver)
            applyReceiverOffer();
    });
    // Whoever switched the trace on is told, as at the total station's connection; a played track is
    // not traced.
    if (showProgress && CGPSSerial::isTracing() && m_settings.playbackFile.isEmpty())
        Prompt::info(Caption(CLoadStr(Text::GnssConnecting)), Text::TraceIsOn);
    bool connected = false;
    if (showProgress) {
        // With the wait box the box reports a failure and `error` is left untouched. Without it
        // the text goes to `error` alone.
        connected = m_driver->RunTask(G2Task::Connect, CLoadStr(Text::GnssConnecting));
    } else {
        connected = m_driver->runTaskHere(G2Task::Connect);
        if (!connected && error)
            *error = m_driver->lastError();
    }
    if (connected) {
        m_offerFollowsReceiver = true;
        applyReceiverOffer();
    }
    // With an override the rate found belongs to settings that are not the profile's, so it is not
    // written there. Otherwise a stored 1 is replaced by, say, 38400, which settingsOf passes on
    // next time without a search.
    if (connected && m_settings.autoBaud && !m_override) {
        // The rate found saves the search next time.
        m_config.current.Port.Baud = m_driver->settings().port.Baud;
        m_config.StoreCurrentProfile();
        if (CSettingsXML* file = CSettingsXML::find())
            file->Save();
    }
    // A link that fails has said why; the receiver stays connected without corrections.
    // Without a mount point yet there is no stream to ask for: the user chooses one from the caster's list.
    const bool awaitsMountpoint = m_settings.correctionMode == CorrectionLink::Internet &&
                                  m_settings.internetMode != InternetLink::TcpClient &&
                                  m_settings.internet.mountpoint.isEmpty();
    // Only a rover starts its link here. A base stays without one, which is the state IsBaseReady
    // asks for before it is set up.
    if (connected && m_settings.correctionMode != CorrectionLink::None && m_settings.rover &&
        !awaitsMountpoint) {
        const bool linked = showProgress
                                ? m_driver->RunTask(G2Task::StartLink, CLoadStr(Text::GnssStartingLink))
                                : m_driver->runTaskHere(G2Task::StartLink);
        if (!linked && error)
            *error = m_driver->lastError();
        // A link the user cancelled needs no message, and an empty error text would show an empty
        // box.
        if (!linked && showProgress && !m_driver->wasCancelled() && !m_driver->lastError().isEmpty())
            Prompt::message(Caption(CLoadStr(Text::GnssConnecting)), m_driver->lastError());
    }
    // This has to follow the reads of lastError, which need the driver, and precede the signal, so
    // that listeners find isConnected already false after a failure.
    if (!connected)
        releaseDriver();
    emit receiverStateChanged();
    // A played track records nothing; a receiver that already records is not asked again.
    const ProgramSettings* program = ProgramSettings::find();
    // `connected` is tested first because after a failure there is no driver left to ask. The
    // offer needs the user, so it is made only with showProgress.
    if (connected && showProgress && program && program->gpsPromptRawLogging &&
        m_settings.playbackFile.isEmpty() && !m_driver->IsRawLogging())
        if (GnssScreens* screens = GnssScreens::find())
            screens->offerRawLogging();
    return connected;
}

// Continuous storing ends even without a driver. With one, the stream is stopped before the link
// and the driver goes last, since both calls need it. The result is true in every case.
bool G2::Disconnect(int mode)
{
    EndContinuousStoring();
    if (!m_driver)
        return true;
    if (m_driver->isDataFlowing())
        m_driver->PowerOff(mode);
    m_driver->StopLink();
    releaseDriver();
    // An empty epoch has no valid time, so the first epoch of the next connection neither sounds a
    // change of solution nor gets a speed measured from the old place.
    m_latest = {};
    m_previous = {};
    // The receiver's mark would stay where its last epoch put it.
    if (MapViewBase* map = MapViewBase::find(); map && map->ClearPositionArrow())
        map->UpdateDisplay();
    emit receiverStateChanged();
    return true;
}

void G2::applyReceiverOffer()
{
    if (!m_driver)
        return;
    m_config.RemoveLinkKinds(m_driver->withdrawnLinkKinds());
    m_config.RemoveExternalPorts(m_driver->withdrawnCorrectionPorts());
    m_config.AdjustCorrectionFormats(m_driver->addedCorrectionFormats(),
                                     m_driver->withdrawnCorrectionFormats(),
                                     m_driver->narrowedCorrectionFormats());
}

void G2::releaseDriver()
{
    // Cleared before the shutdown, so that a change of offer signalled while the driver closes
    // does not alter the configuration.
    m_offerFollowsReceiver = false;
    if (!m_driver)
        return;
    m_driver->shutDown();
    m_driver.reset();
}

// True says only that there is a driver. Before the first epoch `data` is empty, and its age is
// not checked as currentEpoch does.
bool G2::GetData(G2Data& data) const
{
    if (!m_driver)
        return false;
    data = m_latest;
    return true;
}

std::optional<G2Data> G2::currentEpoch() const
{
    // m_latestAt is set only with a new position, so news without one does not make an old
    // position current. An age of exactly 3000 ms still passes, 3001 ms does not.
    if (!IsReceiverActive() || !m_latest.present || Clock::instance().elapsed() - m_latestAt > kStaleAfter)
        return std::nullopt;
    return m_latest;
}

bool G2::CheckPositionForGGA(bool needed) const
{
    if (!needed)
        return true;
    // The last position held is enough here, whatever its age.
    return m_driver && m_latest.position.hasPosition();
}

bool G2::IsReceiverActive() const
{
    return m_driver && m_driver->isDataFlowing();
}

std::optional<RtcmTransformationUse> G2::rtcmTransformation()
{
    const auto& use = m_config.current.RTCMTransformation;
    if (!m_driver || !m_driver->isLinkActive() || !use.Enable)
        return std::nullopt;
    // The messages are handed out as a pointer into the driver, so the result must not be kept
    // beyond Disconnect.
    return RtcmTransformationUse{.messages = &m_driver->transformationMessages(),
                                 .datum = use.UseTransformation,
                                 .projection = use.UseProjection,
                                 .geoid = use.UseGeoid};
}

QString G2::receiverText() const
{
    // m_settings outlives a disconnection, so without a driver the model is taken from the current
    // profile instead.
    const quint32 model = m_driver ? m_settings.model : quint32(m_config.current.Model);
    QString make;
    for (const G2Make& entry : G2ModelTable::makes())
        if (entry.id == (model & 0xFFFF0000u))
            make = QString::fromUtf8(entry.name).trimmed();
    for (const G2ModelRow& row : G2ModelTable::rows())
        if (row.code == model)
            return make + u' ' + QString::fromUtf8(row.name);
    return make;
}

QString G2::GetSolutionText(int solution, bool shortForm) const
{
    const auto pick = [&](TextId longText, TextId shortText) {
        return CLoadStr(shortForm ? shortText : longText);
    };
    switch (solution) {
    case Solution::None: return pick(Text::SolutionNone, Text::SolutionNoneShort);
    case Solution::Manual: return CLoadStr(Text::SolutionManual);
    case Solution::Autonomous: return pick(Text::SolutionAutonomous, Text::SolutionAutonomousShort);
    case Solution::OldCorrections: return pick(Text::SolutionOld, Text::SolutionOldShort);
    case Solution::Dgps: return CLoadStr(Text::SolutionDgps);
    case Solution::Sbas: return CLoadStr(Text::SolutionSbas);
    case Solution::RtkFloat: return pick(Text::SolutionFloat, Text::SolutionFloatShort);
    case Solution::RtkFixed: return pick(Text::SolutionFixed, Text::SolutionFixedShort);
    case Solution::LBand:
    case Solution::LBandDifferential:
    case Solution::LBandPrecise: return CLoadStr(Text::SolutionLBand);
    default:
        // Codes outside the common list are looked up among the names of the model in use; without
        // a name the number itself is shown.
        if (const QString own = m_config.modelSolutionName(solution); !own.isEmpty())
            return own;
        return CLoadStr(Text::SolutionModel).arg(solution);
    }
}

double G2::GetAntennaHeight(AntennaHeightKind kind) const
{
    return m_config.GetAntennaHeight(kind);
}

// Carries a new height to every place that holds one: the profile and its file, the connected
// settings, the driver, and the latest position. The profile comes first because both derived
// heights are computed from it.
void G2::setEnteredAntennaHeight(double metres)
{
    m_config.current.Antenna.Height = metres;
    m_config.StoreCurrentProfile();
    if (CSettingsXML* file = CSettingsXML::find())
        file->Save();
    m_settings.antennaHeightToPhaseCentre = m_config.GetAntennaHeight(AntennaHeightKind::PhaseCentre);
    m_settings.antennaHeightToReferencePoint = m_config.GetAntennaHeight(AntennaHeightKind::ReferencePoint);
    if (!m_driver)
        return;
    // The driver must have the new height before reduceWithHeightInForce runs below, as that
    // method asks the driver for the height now in force.
    m_driver->setAntennaHeight(m_settings.antennaHeightToPhaseCentre);
    // What the receiver records with its raw data and occupations is the height in force, too.
    m_driver->changeSettings([this, metres](G2ReceiverSettings& held) {
        held.profile.Antenna.Height = metres;
        held.antennaHeightToPhaseCentre = m_settings.antennaHeightToPhaseCentre;
        held.antennaHeightToReferencePoint = m_settings.antennaHeightToReferencePoint;
    });
    // The position on hand, and any the receiver reduced before it heard of the change, are taken under
    // the new height: a point measured at once is not stored at the old one.
    if (m_latest.position.hasPosition()) {
        // The grid position carries a height too, so it is converted again after the reduction. No
        // epochArrived is sent for this change.
        reduceWithHeightInForce(m_latest.position);
        convertToGrid(m_latest);
    }
}

void G2::reduceWithHeightInForce(G2DataPosition& position) const
{
    // Without a known applied height there is nothing to compare with, and an undefined height, as
    // PlaceOnEllipsoid may leave, must not be shifted into a number.
    if (!m_driver || !position.antennaHeightApplied || !position.hasPosition() ||
        !defined(position.geodetic.height))
        return;
    // The receiver's settings hold the reference point at a fixed distance under the phase centre.
    double now = m_driver->antennaHeight();
    // With 1.80 m to the phase centre and 1.70 m to the reference point, a driver height of 1.80
    // becomes 1.70, so that both sides of the difference are of the same kind.
    if (position.antennaHeightKind == AntennaHeightKind::ReferencePoint)
        now -= m_settings.antennaHeightToPhaseCentre - m_settings.antennaHeightToReferencePoint;
    // A height of 100.00 m reduced with 2.00 m becomes 100.20 m when 1.80 m is in force. Recording
    // the height just used makes a second call add nothing.
    position.geodetic.height += *position.antennaHeightApplied - now;
    position.antennaHeightApplied = now;
}

bool G2::acceptsSeedPosition() const
{
    return m_driver && m_driver->settings().correctionMode == CorrectionLink::LBand &&
           (m_driver->GetCapabilities() & LinkCapability::Age) != 0;
}

bool G2::SetSeedPosition(const G2DataPosGeod& position)
{
    return m_driver && m_driver->SetSeedPosition(position, true);
}

bool G2::OnGNSSCommand(GnssCommand command)
{
    // The measure key pressed again ends continuous storing; so does any other measurement.
    if (m_continuous) {
        // Any other command goes on below and is carried out after the run has ended.
        EndContinuousStoring();
        if (command == GnssCommand::Continuous)
            return true;
    }
    if (command == GnssCommand::Continuous)
        return StartContinuousStoring();
    // The measure key pressed again while a point is occupied does not start a second occupation.
    if (!m_driver || !GnssScreens::find() || m_measuring)
        return false;
    // The flag is reset on every way out. It is needed because this method can be called again
    // while the measurement dialog is open.
    const QScopedValueRollback measuring(m_measuring, true);
    return GnssScreens::instance().runMeasurement(command, m_measuredPosition);
}

bool G2::StartContinuousStoring()
{
    if (m_measuring || !GnssScreens::find())
        return false;
    if (!m_driver) {
        Prompt::message({}, Text::ContinuousNeedsReceiver);
        return false;
    }
    if (!PointStoreBase::find()) {
        Prompt::message({}, Text::ContinuousNeedsProject);
        return false;
    }
    // A fresh run has no last point, so isDueForStoring lets the first accepted epoch through at
    // once, whatever the interval.
    m_continuous = ContinuousRun{};
    return true;
}

void G2::EndContinuousStoring()
{
    m_continuous.reset();
}

void G2::storeContinuously(const G2Data& data)
{
    GnssScreens* screens = GnssScreens::find();
    if (!m_continuous || m_storingContinuously || !screens || !data.position.hasPosition())
        return;
    // A moving rover cannot average: each point is one epoch, judged by the real-time limits of the
    // current tolerance mode.
    const structProfileG2& profile = m_config.current;
    // A copy, so that the changes below do not reach the profile's own tolerance mode.
    structToleranceG2 mode =
        profile.Tolerances.Modes[size_t(std::clamp(profile.Tolerances.Selected_Tolerance, 0, 2))];
    mode.RealTime = true;
    mode.Observations = 1;
    mode.PostProcess = false;
    G2Occupation occupation;
    occupation.StartOccupation(mode, profile.Reference.ID, profile.Mode == ProfileKind::Reference);
    G2DataStatistics statistics;
    // The occupation is new for each epoch and fills `statistics` from it alone. An epoch outside
    // the limits is dropped and the next one is tried; the run goes on.
    if (!occupation.UpdateOccupation(data, statistics, false) || !isDueForStoring(data))
        return;
    // The store may ask or report; epochs that arrive meanwhile are not stored behind its back.
    const QScopedValueRollback storing(m_storingContinuously, true);
    const bool stored = screens->storeContinuousPoint(statistics, data.position.time);
    // A point that could not be stored ends the run. After a success the run is tested again,
    // because it may have been ended while the store was asking.
    if (!stored)
        EndContinuousStoring();
    else if (m_continuous)
        m_continuous->lastStored = data.position;
}

bool G2::isDueForStoring(const G2Data& data) const
{
    if (!m_continuous)
        return false;
    if (!m_continuous->lastStored)
        return true;
    const G2DataPosition& last = *m_continuous->lastStored;
    const G2DataPosition& now = data.position;
    const auto& record = m_config.current.AutoRecord;
    // Without a mode set the spacing is in time, by the epochs' own times and not the controller's
    // clock: with 5 seconds, 4999 ms is too early and 5000 ms is due.
    if (!record.Mode)
        return last.time.msecsTo(now.time) >= qint64(record.Time) * 1000;
    double apart = 0;
    // Grid coordinates are used only when both points have them; otherwise degrees are turned into
    // metres. Height does not count: 3 north and 4 east make 5, which is due at a distance of 5.
    if (last.grid && now.grid) {
        apart = std::hypot(now.grid->north - last.grid->north, now.grid->east - last.grid->east);
    } else {
        const auto [perDegreeNorth, perDegreeEast] = metresPerDegree(now.geodetic.latitude);
        apart = std::hypot((now.geodetic.latitude - last.geodetic.latitude) * perDegreeNorth,
                           (now.geodetic.longitude - last.geodetic.longitude) * perDegreeEast);
    }
    return apart >= record.Distance;
}

void G2::ShowTaskMenu()
{
    if (GnssScreens* screens = GnssScreens::find())
        screens->showTaskMenu();
}

void G2::onEpoch(G2Data data, bool newPosition)
{
    // An epoch delivered after the driver was released is dropped, so it cannot refill the cleared
    // m_latest.
    if (!m_driver)
        return;
    // The controller's own link to a caster knows more about the corrections than an NMEA stream tells.
    if (m_driver->internet().IsOpen() || !m_driver->internet().status().isEmpty())
        data.correction.linkStatus = m_driver->internet().status();
    if (newPosition) {
        // The order is fixed: the height must be ellipsoidal before it is reduced, the note exists
        // only after the first step, and the grid conversion needs the final height.
        PlaceOnEllipsoid(data.position);
        reduceWithHeightInForce(data.position);
        journalHeightNote(data.position);
        convertToGrid(data);
        // Motion and sound compare the new epoch with m_latest, so both have to run before it is
        // replaced.
        deriveMotion(data);
        announceSolution(m_latest.position, data.position);
        m_previous = m_latest;
        m_latest = data;
        m_latestAt = Clock::instance().elapsed();
        showOnMap(data);
    } else {
        // News without a position replaces everything but the position, and m_latestAt stays, so
        // the age still counts from the last real position.
        const G2DataPosition position = m_latest.position;
        m_latest = data;
        m_latest.position = position;
    }
    emit epochArrived(m_latest, newPosition);
    if (newPosition && m_continuous) {
        // A copy, because storing may let further epochs in, and these overwrite m_latest while
        // the point is still being stored.
        const G2Data taken = m_latest;
        storeContinuously(taken);
    }
}

void G2::announceSolution(const G2DataPosition& before, const G2DataPosition& now) const
{
    // The surveyor hears a fix gained or lost without looking at the screen.
    if (!before.time.isValid() || before.solution == now.solution)
        return;
    CTYBaseApp* app = CTYBaseApp::find();
    if (!app)
        return;
    switch (now.solution) {
    case Solution::RtkFixed: app->PlayAppSound(AppSound::SolutionFixed); break;
    case Solution::RtkFloat: app->PlayAppSound(AppSound::SolutionFloat); break;
    case Solution::Dgps:
    case Solution::Sbas: app->PlayAppSound(AppSound::SolutionDifferential); break;
    case Solution::Autonomous: app->PlayAppSound(AppSound::SolutionAutonomous); break;
    default: app->PlayAppSound(AppSound::SolutionChanged); break;
    }
}

std::optional<Coord3> G2::mapPosition(const G2Data& data) const
{
    CTransform* transform = CTransform::find();
    const G2DataPosition& p = data.position;
    // The grid position is only required here, not used: the map point is computed from the
    // geodetic position.
    if (!transform || !p.hasPosition() || !p.grid)
        return std::nullopt;
    const Result<Coord3> local = transform->toProject(geoPosOf(p.geodetic));
    return local ? std::optional(*local) : std::nullopt;
}

void G2::showOnMap(const G2Data& data) const
{
    MapViewBase* map = MapViewBase::find();
    const std::optional<Coord3> at = map ? mapPosition(data) : std::nullopt;
    // A missing speed or course is passed to the map as 0, so there it looks the same as standing
    // still or heading north.
    if (at)
        map->UpdateTrackPosition({.point = *at,
                                  .speed = data.position.speed.value_or(0.0),
                                  .heading = data.position.course.value_or(0.0)});
}

bool G2::PanMapToPosition() const
{
    MapViewBase* map = MapViewBase::find();
    const std::optional<G2Data> epoch = currentEpoch();
    const std::optional<Coord3> at = map && epoch ? mapPosition(*epoch) : std::nullopt;
    if (at)
        map->RecenterOnPoint(*at);
    return at.has_value();
}

void G2::PlaceOnEllipsoid(G2DataPosition& position)
{
    if (!position.heightAboveGeoid || !position.hasPosition())
        return;
    // Cleared before any result is known, so that a second call cannot add the separation again.
    position.heightAboveGeoid = false;
    G2DataPosGeod& at = position.geodetic;
    CGPSPosition* engine = CGPSPosition::find();
    const GeoidChoice geoid = CGPSPosition::jobGeoid();
    if (engine && geoid.kind != GeoidKind::None) {
        const Result<double> separation = engine->undulation({at.latitude, at.longitude, at.height});
        if (separation) {
            // Ellipsoidal height is height above the geoid plus separation: 100.0 m with 45.2 m
            // gives 145.2 m.
            at.height += *separation;
            return;
        }
        position.heightNote = CLoadStr(Text::GnssHeightOutsideGeoid).arg(FormatGeoidLabel(geoid));
    } else {
        position.heightNote = CLoadStr(Text::GnssHeightWithoutSeparation);
    }
    // Reached only without a separation. The height is given up because, left as it is, it would
    // pass for an ellipsoidal one; latitude and longitude stay usable.
    at.height = kUndefined;
}

void G2::journalHeightNote(const G2DataPosition& position)
{
    if (position.heightNote == m_journalledHeightNote)
        return;
    // An empty note is remembered too, so a height that returns and is lost again is journalled
    // again: empty, A, A, empty, A gives two entries.
    m_journalledHeightNote = position.heightNote;
    JournalBase* journal = JournalBase::find();
    if (journal && !position.heightNote.isEmpty())
        journal->WriteNote(position.heightNote);
}

void G2::convertToGrid(G2Data& data) const
{
    // Cleared first, so that a failed conversion does not leave a grid position that belongs to an
    // earlier height.
    data.position.grid.reset();
    CGPSPosition* engine = CGPSPosition::find();
    if (!engine || !data.position.hasPosition())
        return;
    const G2DataPosGeod& at = data.position.geodetic;
    const Result<Coord3> grid = engine->ConvertToGrid({at.latitude, at.longitude, at.height});
    if (grid)
        data.position.grid = G2DataPosGrid{grid->north, grid->east, grid->elev};
}

// Fills in only what the receiver did not send, from the step between the last position and this
// one.
void G2::deriveMotion(G2Data& data) const
{
    G2DataPosition& now = data.position;
    const G2DataPosition& before = m_latest.position;
    if ((now.speed && now.course) || !now.hasPosition() || !before.hasPosition() || !before.time.isValid())
        return;
    const double seconds = double(before.time.msecsTo(now.time)) / 1000.0;
    // A repeated or earlier epoch time would divide by zero or give a negative speed.
    if (seconds <= 0)
        return;
    const auto [perDegreeNorth, perDegreeEast] = metresPerDegree(now.geodetic.latitude);
    const double north = (now.geodetic.latitude - before.geodetic.latitude) * perDegreeNorth;
    const double east = (now.geodetic.longitude - before.geodetic.longitude) * perDegreeEast;
    // 3 m north and 4 m east in 2 s give 2.5 m/s.
    if (!now.speed)
        now.speed = std::hypot(north, east) / seconds;
    // With east as the first argument the angle runs clockwise from north. Due west gives -90,
    // which becomes 270, and fmod turns a full 360 back into 0. Without movement the course is 0.
    if (!now.course)
        now.course = std::fmod(std::atan2(east, north) * 180.0 / M_PI + 360.0, 360.0);
}
