#include "measure/setup/SetupJournal.h"

#include "instrument/ts/COrientate.h"
#include "services/JournalBase.h"

namespace SetupJournal {

void writeNote(const QString& text)
{
    if (JournalBase* journal = JournalBase::find())
        journal->WriteNote(text);
}

void writeSideshot(const COrientate& setup, const Pnt& point, const Shot& shot)
{
    // PENDING(raw): CTDSRaw::WriteSideshot(setup's occupied point, point, shot)
    Q_UNUSED(setup)
    Q_UNUSED(point)
    Q_UNUSED(shot)
}

void writeTraverseShot(const COrientate& setup, const Pnt& point, const Shot& shot, bool lineOfSight)
{
    // PENDING(raw): CTDSRaw::WriteTraverseShot(setup's occupied point, point, shot, lineOfSight)
    Q_UNUSED(setup)
    Q_UNUSED(point)
    Q_UNUSED(shot)
    Q_UNUSED(lineOfSight)
}

void writeCurrentSetup(const COrientate& setup)
{
    // PENDING(raw): CTDSRaw::WriteCurrentSetup(setup)
    Q_UNUSED(setup)
}

void writeLineOfSight(double instrumentHeight, double targetHeight)
{
    // PENDING(raw): CTDSRaw::WriteLineOfSight(instrumentHeight, targetHeight, 1)
    Q_UNUSED(instrumentHeight)
    Q_UNUSED(targetHeight)
}

void writeSetup(const Pnt& station, const Pnt& backsight, double backsightAzimuth, const Shot& backsightShot)
{
    // PENDING(raw): CTDSRaw::WriteSetup(station, backsight, backsightAzimuth, backsightShot, 1)
    Q_UNUSED(station)
    Q_UNUSED(backsight)
    Q_UNUSED(backsightAzimuth)
    Q_UNUSED(backsightShot)
}

void writeModeRecords(const TscStat& stat, MeasureCode code)
{
    // PENDING(raw): CTDSRaw::WriteModeRecords(stat, code)
    Q_UNUSED(stat)
    Q_UNUSED(code)
}

} // namespace SetupJournal
