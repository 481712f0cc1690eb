/*
 * Gathers epochs over one point until the tolerances are met, by real-time averaging, by
 * post-processing time, or both. `StartOccupation` must come first, as it sets the tolerances and
 * clears what the last point left. Each epoch then goes through `UpdateOccupation`, which runs the
 * real-time half before the post-processing half, because the latter reads the refusal count and
 * done flag of the former, and hands out a copy of the shared statistics. The real-time half
 * refuses an epoch or adds it to a weighted mean, while the other half watches time and
 * satellites. Either half being done ends the occupation.
 */
#include "gnss/occupation/G2Occupation.h"

#include "coord/CGPSPosition.h"
#include "gnss/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/geometry/Angles.h"

#include <cmath>

namespace {

constexpr double kEarthRadius = 6378137.0;
constexpr double kDefaultDeviation = 0.001;
constexpr int kRejectionsForAutoStart = 5;
constexpr int kFewestPostProcessSatellites = 4;

bool ignoresCorrectionAge(int solution)
{
    switch (solution) {
    case 8:
    case 64:
    case 256:
    case 512:
    case 1024:
    case 4096:
    case 8192:
    case 16384: return true;
    default: return false;
    }
}

// The weight is the inverse variance: 0.02 m gives 2500 and 0.01 m gives 10000. The floor of 1 mm
// keeps a zero deviation from dividing by zero and caps the weight at 1000000.
double axisWeight(double deviation, bool allZero)
{
    const double sigma = allZero ? kDefaultDeviation : std::max(deviation, kDefaultDeviation);
    return 1.0 / (sigma * sigma);
}

QString duration(double seconds)
{
    return seconds < 60.0 ? CLoadStr(Text::OccupationSeconds).arg(formatFixed(seconds, 0))
                          : CLoadStr(Text::OccupationMinutes).arg(formatFixed(seconds / 60.0, 0));
}

} // namespace

void G2Occupation::StartOccupation(const structToleranceG2& tolerance, int referenceId, bool referenceProfile)
{
    m_tolerance = tolerance;
    m_referenceId = referenceId;
    m_referenceProfile = referenceProfile;
    m_statistics.Reset();
    m_accepted.clear();
    m_postProcessed.clear();
    m_rejectedRun = 0;
    m_tiltEpochs = 0;
    m_postProcessStart.reset();
}

bool G2Occupation::UpdateOccupation(const G2Data& epoch, G2DataStatistics& statistics, bool manualStart,
                                    bool shake)
{
    if (m_tolerance.RealTime && !m_statistics.realTimeDone)
        updateRealTime(epoch, shake);
    if (m_tolerance.PostProcess && !m_statistics.postProcessDone)
        updatePostProcessing(epoch, manualStart);
    statistics = m_statistics;
    return (m_tolerance.RealTime && m_statistics.realTimeDone) ||
           (m_tolerance.PostProcess && m_statistics.postProcessDone);
}

// Gives the reason of the first check that fails, or nothing for a usable epoch. The limits are
// inclusive: a value equal to its tolerance passes.
std::optional<QString> G2Occupation::rejection(const G2Data& epoch) const
{
    const G2DataPosition& p = epoch.position;
    if (p.satellites < m_tolerance.SVComputed)
        return CLoadStr(Text::OccupationFewSatellites);
    if (epoch.correction.age && *epoch.correction.age > m_tolerance.CorrectionAge &&
        !ignoresCorrectionAge(m_tolerance.Solution))
        return CLoadStr(Text::OccupationOldCorrections);
    // The station is compared only when the reference is not -1, the epoch names a station and its
    // solution depends on one; a reference profile switches the check off.
    if (!m_referenceProfile && m_referenceId != -1 && !epoch.correction.stationId.isEmpty() &&
        leadingInt(epoch.correction.stationId) != m_referenceId && Solution::usesReferenceStation(p.solution))
        return CLoadStr(Text::OccupationOtherStation);
    // Classes are bits, and a larger one is the better class.
    if (p.solution < m_tolerance.Solution)
        return CLoadStr(Text::OccupationLowSolution);
    const double pdop = epoch.satellites.pdop > 0 ? epoch.satellites.pdop : p.pdop;
    if (pdop > m_tolerance.PDOP)
        return CLoadStr(Text::OccupationHighPdop);
    if (p.geodetic.stdDevNorth > m_tolerance.StdDevHorz || p.geodetic.stdDevEast > m_tolerance.StdDevHorz ||
        p.geodetic.stdDevVertical > m_tolerance.StdDevVert)
        return CLoadStr(Text::OccupationImprecise);
    return std::nullopt;
}

void G2Occupation::updateRealTime(const G2Data& epoch, bool shake)
{
    G2DataStatistics& s = m_statistics;
    if (const auto refused = rejection(epoch)) {
        s.realTimeStatus = *refused;
        ++s.rejected;
        ++m_rejectedRun;
        // The reasons are told apart by their text. The refused deviations go into the statistics,
        // while the mean's coordinates stay as they were.
        if (*refused == CLoadStr(Text::OccupationImprecise)) {
            s.position.stdDevNorth = epoch.position.geodetic.stdDevNorth;
            s.position.stdDevEast = epoch.position.geodetic.stdDevEast;
            s.position.stdDevVertical = epoch.position.geodetic.stdDevVertical;
        }
        return;
    }
    if (m_rejectedRun < kRejectionsForAutoStart)
        m_rejectedRun = 0;
    if (!accept(epoch))
        return;
    // A shake ends the occupation on this one accepted epoch, without waiting for the epoch count
    // or the precision of the mean.
    if (shake) {
        s.realTimeDone = true;
        s.tiltCompensatedByReceiver = true;
    } else if (s.observations < m_tolerance.Observations) {
        s.realTimeStatus =
            CLoadStr(Text::OccupationEpochsToGo).arg(m_tolerance.Observations - s.observations);
        return;
    } else if (s.position.stdDevNorth > m_tolerance.StdDevHorz ||
               s.position.stdDevEast > m_tolerance.StdDevHorz ||
               s.position.stdDevVertical > m_tolerance.StdDevVert) {
        s.realTimeStatus = CLoadStr(Text::OccupationImprecise);
        return;
    } else {
        s.realTimeDone = true;
    }
    s.realTimeStatus = CLoadStr(Text::OccupationDone);
}

bool G2Occupation::accept(const G2Data& epoch)
{
    G2DataStatistics& s = m_statistics;
    const G2DataPosition& p = epoch.position;
    const bool first = s.observations == 0;
    if (p.solution >= Solution::Autonomous)
        m_accepted.push_back(p.geodetic);
    ++s.observations;
    if (p.tilt.tiltValid) {
        // The pole leans by the angle whose tangent is the length of the two axes' tangents together.
        const double tilt = toDegrees(
            std::atan(std::hypot(std::tan(toRadians(p.tilt.tiltX)), std::tan(toRadians(p.tilt.tiltY)))));
        ++m_tiltEpochs;
        // A running mean that keeps no list of angles: after 2 degrees, a second tilt of 4 gives 2
        // + (4 - 2) / 2 = 3.
        s.tiltAngle += (tilt - s.tiltAngle) / m_tiltEpochs;
        s.tiltActive = true;
        // Compensated only while every tilted epoch had its position moved to the pole's tip.
        s.tiltCompensated = (m_tiltEpochs == 1 || s.tiltCompensated) && p.tilt.tiltApplied;
    }
    // The lowest solution class and the fewest satellites are kept; the first epoch sets both
    // outright, so a reset value cannot win the minimum.
    s.solution = first ? p.solution : std::min(s.solution, p.solution);
    s.minSatellites = first ? p.satellites : std::min(s.minSatellites, p.satellites);
    s.maxPdop = std::max(s.maxPdop, epoch.satellites.pdop > 0 ? epoch.satellites.pdop : p.pdop);
    s.maxHdop = std::max(s.maxHdop, epoch.satellites.hdop);
    s.maxVdop = std::max(s.maxVdop, epoch.satellites.vdop);
    if (p.solution >= Solution::RtkFloat) {
        const double n = double(m_accepted.size());
        for (size_t i = 0; i < 3; ++i)
            s.baseline[i] += (p.baseline[i] - s.baseline[i]) / std::max(n, 1.0);
    }
    s.correction = epoch.correction;
    const auto mean = AverageEpochs(m_accepted);
    if (!mean) {
        s.realTimeStatus = CLoadStr(Text::OccupationNoAverage);
        return false;
    }
    s.position = *mean;
    CGPSPosition* engine = CGPSPosition::find();
    // Without an engine the geodetic mean is enough and the grid coordinates are left untouched,
    // whereas a failed conversion below keeps the occupation from finishing on this epoch.
    if (!engine)
        return true;
    const Result<Coord3> grid = engine->ConvertToGrid({mean->latitude, mean->longitude, mean->height});
    if (!grid) {
        s.realTimeStatus = CLoadStr(Text::OccupationNoGrid);
        return false;
    }
    s.grid = {grid->north, grid->east, grid->elev};
    return true;
}

// Weights each axis by its own deviation, then derives the mean's deviations from the scatter in a
// second pass. With 0.01 m and 0.02 m north, the weights 10000 and 2500 let the first latitude
// count for 80 %.
std::optional<G2DataPosGeod> G2Occupation::AverageEpochs(const std::vector<G2DataPosGeod>& epochs)
{
    if (epochs.empty())
        return std::nullopt;
    double wn = 0, we = 0, wu = 0, lat = 0, lon = 0, h = 0;
    for (const G2DataPosGeod& e : epochs) {
        const bool allZero = e.stdDevNorth == 0 && e.stdDevEast == 0 && e.stdDevVertical == 0;
        const double n = axisWeight(e.stdDevNorth, allZero);
        const double east = axisWeight(e.stdDevEast, allZero);
        const double u = axisWeight(e.stdDevVertical, allZero);
        wn += n;
        we += east;
        lat += n * e.latitude;
        lon += east * e.longitude;
        // An epoch without a height still places the point.
        if (defined(e.height)) {
            wu += u;
            h += u * e.height;
        }
    }
    G2DataPosGeod mean{.latitude = lat / wn, .longitude = lon / we, .height = wu > 0 ? h / wu : kUndefined};
    // The scatter about the mean, in metres, gives the variance factor of each axis.
    const double metresPerRadian = kEarthRadius;
    // A degree of longitude shrinks with the cosine of the latitude: 0.00001 degrees is about 1.11
    // m north, but about 0.56 m east at latitude 60.
    const double cosLat = std::cos(mean.latitude * M_PI / 180.0);
    double vn = 0, ve = 0, vu = 0;
    for (const G2DataPosGeod& e : epochs) {
        const bool allZero = e.stdDevNorth == 0 && e.stdDevEast == 0 && e.stdDevVertical == 0;
        const double dn = (e.latitude - mean.latitude) * M_PI / 180.0 * metresPerRadian;
        const double de = (e.longitude - mean.longitude) * M_PI / 180.0 * metresPerRadian * cosLat;
        vn += axisWeight(e.stdDevNorth, allZero) * dn * dn;
        ve += axisWeight(e.stdDevEast, allZero) * de * de;
        if (defined(e.height, mean.height)) {
            const double du = e.height - mean.height;
            vu += axisWeight(e.stdDevVertical, allZero) * du * du;
        }
    }
    const double redundancy = std::max<double>(double(epochs.size()) - 1.0, 1.0);
    const auto deviation = [&](double sum, double weights) {
        // The factor does not go below 1, so close agreement cannot claim more than the epochs'
        // own deviations allow. Four epochs of 0.02 m have a total weight of 10000 and give 0.01
        // m; a weighted square sum of 12 makes the factor 12 / 3 = 4 and the result 0.02 m.
        return std::sqrt(std::max(sum / redundancy, 1.0) / weights);
    };
    mean.stdDevNorth = deviation(vn, wn);
    mean.stdDevEast = deviation(ve, we);
    mean.stdDevVertical = wu > 0 ? deviation(vu, wu) : 0.0;
    if (!std::isfinite(mean.latitude) || !std::isfinite(mean.longitude) || !std::isfinite(mean.height))
        return std::nullopt;
    return mean;
}

void G2Occupation::updatePostProcessing(const G2Data& epoch, bool manualStart)
{
    G2DataStatistics& s = m_statistics;
    bool runs = true;
    switch (PPUsage(m_tolerance.PPUsage)) {
    case PPUsage::Always: break;
    case PPUsage::AutoStart:
        // Refusals count in total, not in a row: the sixth starts post-processing, within that
        // same epoch. Without a real-time half it starts at once.
        runs = !m_tolerance.RealTime || s.rejected > kRejectionsForAutoStart;
        if (!runs)
            s.postProcessStatus = CLoadStr(Text::OccupationNotRequired);
        break;
    case PPUsage::ManualStart:
        runs = manualStart;
        if (!runs)
            s.postProcessStatus = CLoadStr(Text::OccupationWaiting);
        break;
    }
    // Once running it no longer stops here, so the manual start need be given for just one epoch.
    if (!runs && !s.postProcessRunning)
        return;
    s.postProcessRunning = true;
    const G2DataPosition& p = epoch.position;
    // Until the real-time half is done, this mean replaces its position; afterwards the real-time
    // result stays.
    if (!s.realTimeDone && p.solution > 7) {
        m_postProcessed.push_back(p.geodetic);
        if (const auto mean = AverageEpochs(m_postProcessed))
            s.position = *mean;
    }
    const auto now = Clock::instance().elapsed();
    // Time counts from the first epoch, and an epoch with fewer than four satellites starts it
    // over.
    if (!m_postProcessStart || p.satellites < kFewestPostProcessSatellites) {
        m_postProcessStart = now;
        s.postProcessMinSatellites = p.satellites;
        if (p.satellites < kFewestPostProcessSatellites) {
            s.postProcessStatus = CLoadStr(Text::OccupationFewSatellites);
            s.postProcessElapsedMs = 0;
            return;
        }
    }
    s.postProcessMinSatellites = std::min(s.postProcessMinSatellites, p.satellites);
    s.postProcessElapsedMs = (now - *m_postProcessStart).count();
    // The fewest satellites seen choose the time, so a single dip from 7 to 5 asks for the time
    // for 5.
    const int n = s.postProcessMinSatellites;
    const int minutes = n < 5    ? m_tolerance.PPTime4SV
                        : n == 5 ? m_tolerance.PPTime5SV
                        : n == 6 ? m_tolerance.PPTime6SV
                        : n == 7 ? m_tolerance.PPTime7SV
                                 : m_tolerance.PPTime8SV;
    // With 20 minutes asked for and 300000 ms elapsed, 1200 - 300 = 900 s remain. Exactly zero is
    // not yet done.
    const double remaining = minutes * 60.0 - double(s.postProcessElapsedMs) / 1000.0;
    if (remaining < 0) {
        s.postProcessDone = true;
        s.postProcessStatus = CLoadStr(Text::OccupationDone);
    } else {
        s.postProcessStatus = CLoadStr(Text::OccupationRemain).arg(duration(remaining));
    }
}
