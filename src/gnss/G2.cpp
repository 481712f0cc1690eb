#include "gnss/G2.h"

#include "coord/CGPSPosition.h"
#include "gnss/GnssScreens.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "ui/dialogs/CWaitDlg.h"

#include <QFileInfo>

#include <cmath>

namespace {

constexpr double kEarthRadius = 6378137.0;

/// Metres per degree along a meridian and along the parallel at `latitude`.
std::pair<double, double> metresPerDegree(double latitude)
{
    const double alongMeridian = kEarthRadius * M_PI / 180.0;
    return {alongMeridian, alongMeridian * std::cos(latitude * M_PI / 180.0)};
}

} // namespace

G2::G2() = default;

G2::~G2()
{
    Disconnect(0);
}

G2ReceiverSettings G2::demoSettings()
{
    G2ReceiverSettings demo;
    demo.model = GnssModel::NmeaBasic;
    demo.playbackFile = Paths::resource(u"gnss/DemoTrack.nmea"_s);
    return demo;
}

bool G2::Connect(bool showProgress, QString* error)
{
    Disconnect(1);
    m_driver = CreateDriver(m_settings);
    if (!m_driver) {
        if (error)
            *error = CLoadStr(Text::GnssNoDriver);
        return false;
    }
    connect(m_driver.get(), &G2Base::epochReady, this, &G2::onEpoch);
    connect(m_driver.get(), &G2Base::dataFlowChanged, this, &G2::receiverStateChanged);
    bool connected = false;
    if (showProgress) {
        connected = m_driver->RunTask(G2Task::Connect, CLoadStr(Text::GnssConnecting));
    } else {
        connected = m_driver->runTaskHere(G2Task::Connect);
        if (!connected && error)
            *error = m_driver->lastError();
    }
    if (connected && m_settings.correctionMode != CorrectionMode::None && m_settings.rover)
        m_driver->runTaskHere(G2Task::StartLink);
    if (!connected)
        m_driver.reset();
    emit receiverStateChanged();
    return connected;
}

bool G2::Disconnect(int mode)
{
    if (!m_driver)
        return true;
    if (m_driver->isDataFlowing())
        m_driver->PowerOff(mode);
    m_driver->StopLink();
    m_driver.reset();
    m_latest = {};
    m_previous = {};
    emit receiverStateChanged();
    return true;
}

bool G2::GetData(G2Data& data) const
{
    if (!m_driver)
        return false;
    data = m_latest;
    return true;
}

std::optional<G2Data> G2::currentEpoch() const
{
    if (!IsReceiverActive() || !m_latest.present || Clock::instance().elapsed() - m_latestAt > kStaleAfter)
        return std::nullopt;
    return m_latest;
}

bool G2::CheckPositionForGGA(bool needed) const
{
    if (!needed)
        return true;
    return m_driver && m_latest.position.hasPosition();
}

bool G2::IsReceiverActive() const
{
    return m_driver && m_driver->isDataFlowing();
}

QString G2::receiverText() const
{
    return m_settings.playbackFile.isEmpty() ? u"NMEA"_s : QFileInfo(m_settings.playbackFile).fileName();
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
        // PENDING(gnssprof): the names of the make's own classes from the model row
        return CLoadStr(Text::SolutionModel).arg(solution);
    }
}

double G2::GetAntennaHeight(AntennaHeightKind kind) const
{
    // PENDING(gnssprof): CGPSConfig::GetAntennaHeight of the current profile
    return kind == AntennaHeightKind::Entered ? m_enteredAntennaHeight
                                              : m_settings.antennaHeightToPhaseCentre;
}

void G2::setEnteredAntennaHeight(double metres)
{
    // PENDING(gnssprof): store the height in the current profile and reduce it with its antenna
    m_enteredAntennaHeight = metres;
    m_settings.antennaHeightToPhaseCentre = metres;
    if (m_driver)
        m_driver->settings().antennaHeightToPhaseCentre = metres;
}

bool G2::SetSeedPosition(const G2DataPosGeod& position)
{
    return m_driver && m_driver->SetSeedPosition(position, true);
}

bool G2::OnGNSSCommand(GnssCommand command)
{
    if (!m_driver || !GnssScreens::find())
        return false;
    return GnssScreens::instance().runMeasurement(command, m_measuredPosition);
}

void G2::onEpoch(G2Data data, bool newPosition)
{
    if (!m_driver)
        return;
    if (newPosition) {
        convertToGrid(data);
        deriveMotion(data);
        m_previous = m_latest;
        m_latest = data;
        m_latestAt = Clock::instance().elapsed();
    } else {
        const G2DataPosition position = m_latest.position;
        m_latest = data;
        m_latest.position = position;
    }
    emit epochArrived(m_latest, newPosition);
}

void G2::convertToGrid(G2Data& data) const
{
    data.position.grid.reset();
    CGPSPosition* engine = CGPSPosition::find();
    if (!engine || !data.position.hasPosition())
        return;
    const G2DataPosGeod& at = data.position.geodetic;
    const Result<Coord3> grid = engine->ConvertToGrid({at.latitude, at.longitude, at.height});
    if (grid)
        data.position.grid = G2DataPosGrid{grid->north, grid->east, grid->elev};
}

void G2::deriveMotion(G2Data& data) const
{
    G2DataPosition& now = data.position;
    const G2DataPosition& before = m_latest.position;
    if ((now.speed && now.course) || !now.hasPosition() || !before.hasPosition() || !before.time.isValid())
        return;
    const double seconds = double(before.time.msecsTo(now.time)) / 1000.0;
    if (seconds <= 0)
        return;
    const auto [perDegreeNorth, perDegreeEast] = metresPerDegree(now.geodetic.latitude);
    const double north = (now.geodetic.latitude - before.geodetic.latitude) * perDegreeNorth;
    const double east = (now.geodetic.longitude - before.geodetic.longitude) * perDegreeEast;
    if (!now.speed)
        now.speed = std::hypot(north, east) / seconds;
    if (!now.course)
        now.course = std::fmod(std::atan2(east, north) * 180.0 / M_PI + 360.0, 360.0);
}
