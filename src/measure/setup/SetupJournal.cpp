/*
 * Forwards the records of setups and shots to the open journal. The journal is looked up again on
 * each call, so nothing here holds a pointer to it, and a call without one does nothing. Notes
 * need just a JournalBase, while the other records need a CTDSRaw.
 */
#include "measure/setup/SetupJournal.h"

#include "instrument/ts/COrientate.h"
#include "raw/journal/CTDSRaw.h"

namespace {

/// The station of `setup` as it is stored now; a station that has gone keeps at least its name.
Pnt stationOf(const COrientate& setup)
{
    Pnt station = setup.GetOccupiedPnt().value_or(Pnt{});
    station.name = setup.occupiedName;
    return station;
}

} // namespace

namespace SetupJournal {

void writeNote(const QString& text)
{
    if (JournalBase* journal = JournalBase::find())
        journal->WriteNote(text);
}

void writeSideshot(const COrientate& setup, const Pnt& point, const Shot& shot)
{
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WriteSideshot(stationOf(setup), point, shot);
}

void writeTraverseShot(const COrientate& setup, const Pnt& point, const Shot& shot, bool lineOfSight)
{
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WriteTraverseShot(stationOf(setup), point, shot, lineOfSight);
}

void writeCurrentSetup(const COrientate& setup)
{
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WriteCurrentSetup(setup);
}

void writeLineOfSight(double instrumentHeight, double targetHeight)
{
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WriteLineOfSight(instrumentHeight, targetHeight, true);
}

void writeSetup(const Pnt& station, const Pnt& backsight, double backsightAzimuth, const Shot& backsightShot)
{
    // A backsight without a name is passed on as none. Callers may therefore hand in a default
    // Pnt, as ApplyReciprocalShot does when the traverse state was taken from a setup that had an
    // azimuth but no backsight point.
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WriteSetup(station, backsight.name.isEmpty() ? std::nullopt : std::optional(backsight),
                            backsightAzimuth, backsightShot);
}

void writeModeRecords(const TscStat& stat, MeasureCode code)
{
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WriteModeRecords(stat, code);
}

} // namespace SetupJournal
