#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "services/TscStat.h"

class COrientate;

/// The journal records of setups and total-station shots. Each is on storage when it returns; nothing is
/// written without an open project.
namespace SetupJournal {

void writeNote(const QString& text);
/// A line-of-sight record when the heights changed, the sideshot, and the point's note.
void writeSideshot(const COrientate& setup, const Pnt& point, const Shot& shot);
void writeTraverseShot(const COrientate& setup, const Pnt& point, const Shot& shot, bool lineOfSight);
/// The line of sight and the setup in force.
void writeCurrentSetup(const COrientate& setup);
void writeLineOfSight(double instrumentHeight, double targetHeight);
void writeSetup(const Pnt& station, const Pnt& backsight, double backsightAzimuth, const Shot& backsightShot);
/// The records of an offset or projected shot, from the job record's last shot and offsets.
void writeModeRecords(const TscStat& stat, MeasureCode code);

} // namespace SetupJournal
