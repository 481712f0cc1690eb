#include "measure/multiset/MultiSetSession.h"

#include "instrument/ts/T2.h"
#include "measure/multiset/texts.h"
#include "raw/journal/CTDSRaw.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

constexpr double kSecondsPerDegree = 3600.0;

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
    MultiSetTarget* target = find(name.isEmpty() ? CLoadStr(Text::MultiSetBacksightDefault) : name);
    if (!target)
        return false;
    target->addObservation(shot);
    return true;
}

MultiSetTarget* MultiSetSession::AddTarget(const QString& name)
{
    if (find(name))
        return nullptr;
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
                        backsight().mean);
    for (const MultiSetObservation& o : backsight().observations)
        if (o.use)
            journal->WriteRecordRB(*occupied, setup.GetBacksightPnt(), MultiSetTarget::toFaceReading(o));
    for (const MultiSetObservation& o : target.observations)
        if (o.use)
            journal->WriteRecordRF(*occupied, stored, MultiSetTarget::toFaceReading(o));
    storing = -1;
}
