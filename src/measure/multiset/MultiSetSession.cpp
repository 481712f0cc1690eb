/*
 * Holds the targets of a multi-set, sorts their readings by circle position and journals a target
 * as it is stored. A backsight reading settles the position, and the foresight readings after it
 * are given the same one, so shots must be added in the order observed. circleShifts turns the
 * backsight readings into one correction for each position, which the targets apply when reduced.
 * WriteRawRecords takes the deviations and means as the last reduction left them.
 */
#include "measure/multiset/MultiSetSession.h"

#include "instrument/ts/T2.h"
#include "measure/multiset/texts.h"
#include "platform/geometry/Angles.h"
#include "raw/journal/CTDSRaw.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

constexpr double kSecondsPerDegree = 3600.0;
/// Backsight readings this far apart (degrees) are two circle positions: one position read twice differs
/// by seconds.
constexpr double kNewCircle = 0.1;

QString mark(double sigma, double tolerance)
{
    return defined(sigma) && sigma > tolerance ? CLoadStr(Text::MultiSetExceeded) : QString();
}

} // namespace

MultiSetSession& MultiSetSession::instance()
{
    static MultiSetSession session;
    return session;
}

void MultiSetSession::ResetTargets(const QString& backsightName)
{
    m_targets.clear();
    m_selected = -1;
    storing = -1;
    // Positions left from the previous station could otherwise match the new backsight's readings.
    m_circleReadings.clear();
    m_circle = 0;
    // The backsight must be the first element, as backsight() returns the front. It starts closed,
    // so openTargets does not count it.
    m_targets.push_back(
        {.name = backsightName.isEmpty() ? CLoadStr(Text::MultiSetBacksightDefault) : backsightName,
         .backsight = true,
         .closed = true});
}

MultiSetTarget* MultiSetSession::find(const QString& name)
{
    const auto found = std::ranges::find(m_targets, name, &MultiSetTarget::name);
    return found == m_targets.end() ? nullptr : &*found;
}

bool MultiSetSession::AddObservation(const QString& name, const Shot& shot)
{
    // Makes the same substitution as ResetTargets, so that a backsight without a name is found
    // again.
    MultiSetTarget* target = find(name.isEmpty() ? CLoadStr(Text::MultiSetBacksightDefault) : name);
    if (!target)
        return false;
    // Only a backsight reading can change the circle position; a foresight reading joins the one
    // in force.
    target->addObservation(shot, target->backsight ? circleOf(shot) : m_circle);
    return true;
}

int MultiSetSession::circleOf(const Shot& backsightShot)
{
    if (!defined(backsightShot.horizontal))
        return m_circle;
    // Both faces of a position must match, so a face two reading is reversed first: 180.002
    // becomes 0.002 and falls within the limit of a position begun at 0.
    const double direction =
        backsightShot.zenith < kHalfCircle ? backsightShot.horizontal : rvrs_azm(backsightShot.horizontal);
    const auto same = std::ranges::find_if(
        m_circleReadings, [&](double first) { return std::abs(difazm(first, direction)) <= kNewCircle; });
    // Returning to an earlier position takes up its index again instead of beginning a new one.
    if (same != m_circleReadings.end())
        return m_circle = static_cast<int>(same - m_circleReadings.begin());
    m_circleReadings.push_back(direction);
    return m_circle = static_cast<int>(m_circleReadings.size()) - 1;
}

std::vector<double> MultiSetSession::circleShifts()
{
    const std::vector<MultiSetObservation>& readings = backsight().observations;
    std::vector<double> means;
    for (std::size_t c = 0; c < m_circleReadings.size(); ++c) {
        const double first = m_circleReadings[c];
        // Averages differences from the first reading, not the readings themselves, so north does
        // no harm: 359.998 and 0.002 differ from the first by 0 and 0.004, which gives 360.000 and
        // not 180.
        const auto meanOf = [&](bool inUseOnly) -> std::optional<double> {
            double sum = 0;
            int count = 0;
            for (const MultiSetObservation& o : readings)
                if (o.circle == static_cast<int>(c) && (o.use || !inUseOnly) && defined(o.shot.horizontal)) {
                    sum += difazm(first, o.shot.horizontal);
                    ++count;
                }
            return count > 0 ? std::optional(first + sum / count) : std::nullopt;
        };
        // Falls back from the readings in use to all of them, and then to the first reading, so
        // that every position has a mean and the indexes still match the circle numbers.
        means.push_back(meanOf(true).value_or(meanOf(false).value_or(first)));
    }
    std::vector<double> shifts;
    // The first shift is 0 by construction. Means of 0.001 and 90.003 give shifts of 0 and 90.002.
    for (double mean : means)
        shifts.push_back(difazm(means.front(), mean));
    return shifts;
}

MultiSetTarget* MultiSetSession::AddTarget(const QString& name)
{
    if (find(name))
        return nullptr;
    // Adding may move the whole list in memory, so pointers and references to targets taken
    // earlier must not be used afterwards.
    m_targets.push_back({.name = name});
    return &m_targets.back();
}

MultiSetTarget* MultiSetSession::selected()
{
    return m_selected >= 0 && m_selected < static_cast<int>(m_targets.size()) ? &m_targets[m_selected]
                                                                              : nullptr;
}

int MultiSetSession::openTargets() const
{
    return static_cast<int>(std::ranges::count(m_targets, false, &MultiSetTarget::closed));
}

void MultiSetSession::WriteRawRecords(const Pnt& stored)
{
    CTDSRaw* journal = CTDSRaw::find();
    if (!journal || storing < 0 || storing >= static_cast<int>(m_targets.size()))
        return;
    MultiSetTarget& target = m_targets[storing];
    const CSurveyUtility& units = GetUtility();
    const CProfileT2* profile = T2::find() ? &T2::find()->GetTsProfile() : nullptr;
    // The profile's tolerances are in seconds and metres, the deviations in degrees and project
    // units: 5 seconds become about 0.00139 degrees.
    const double horizontal = profile ? profile->horzAngleTolerance / kSecondsPerDegree : kUndefined;
    const double vertical = profile ? profile->vertAngleTolerance / kSecondsPerDegree : kUndefined;
    const double distance = profile ? units.fromMetres(profile->distanceTolerance) : kUndefined;
    journal->WriteNote(CLoadStr(Text::MultiSetSigmaNote)
                           .arg(units.FormatAngle(target.sigma.horizontal),
                                mark(target.sigma.horizontal, horizontal),
                                units.FormatAngle(target.sigma.zenith), mark(target.sigma.zenith, vertical),
                                units.FormatLength(target.sigma.slope), mark(target.sigma.slope, distance)));
    journal->WriteLineOfSight(setup.instrumentHeight, target.mean.targetHeight, true);
    const std::optional<Pnt> occupied = setup.GetOccupiedPnt();
    if (!occupied)
        return;
    journal->WriteSetup(*occupied, setup.GetBacksightPnt(), setup.currentBacksightAzimuth(),
                        setup.backsightShot);
    // The backsight readings in use are written with each stored target, ahead of its own, so that
    // each block is complete in itself.
    for (const MultiSetObservation& o : backsight().observations)
        if (o.use)
            journal->WriteRecordRB(*occupied, setup.GetBacksightPnt(), MultiSetTarget::toFaceReading(o));
    for (const MultiSetObservation& o : target.observations)
        if (o.use)
            journal->WriteRecordRF(*occupied, stored, MultiSetTarget::toFaceReading(o));
    // The block is written once; points stored later must not be taken for this target.
    storing = -1;
}
