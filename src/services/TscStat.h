#pragma once

#include "platform/base/Defined.h"
#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "services/StakeStat.h"

#include <QString>

#include <vector>

/// The eight free texts of the job information page.
struct JobInfo {
    QString crewMembers;
    QString instrumentName;
    QString instrumentSerial;
    QString temperature;
    QString pressure;
    QString ppm;
    QString note1;
    QString note2;

    bool operator==(const JobInfo&) const = default;
};

/// What kind of measurement a stored shot was; it selects the extra journal records.
enum class MeasureCode {
    Plain = 120,
    MultiSet = 2005,
    HorizontalAngleOffset = 2006,
    VerticalAngleOffset = 2007,
    DistanceOffset = 2008,
    PlanarProjection = 2009,
    StakePoint = 2011,
    StakeWithoutRecord = 2012,
    StakeStationOffset = 2013,
    StakeSlope = 2014,
    ManualDistance = 2015,
};

/// What an offset measurement observed before it was corrected. Degrees and project units.
struct ShotOffsets {
    Shot shot;            ///< the reading to the prism
    double direction = 0; ///< circle reading to the real point (horizontal angle offset)
    double zenith = 0;    ///< zenith angle to the real point (vertical angle offset)
    double forward = 0;   ///< along the line of sight, away from the instrument
    double right = 0;
    double up = 0;
    /// The shot now being stored was corrected by the code-group offsets: it is journalled with them, once.
    bool pendingForStore = false;
};

/// One node of the running traverse.
struct TraverseRecord {
    enum class Kind { StartBacksight, StartStation, Station, Closing, ClosingObservation, ClosingLeg };

    Pnt point;
    Shot shot;
    Kind kind = Kind::StartBacksight;
};

/// The running traverse: kept by each traverse shot and rebuilt when the journal is replayed.
/// A point that is not known has an empty name.
struct TraverseState {
    Pnt startStation;
    Pnt startBacksight;
    std::vector<TraverseRecord> records; ///< in observation order
    double length = 0;                   ///< sum of the horizontal legs
    int legCount = 0;
    int traverseCount = 0;

    // The setup from which the last traverse shot was taken, and that shot.
    Pnt station;
    Pnt backsight;
    double instrumentHeight = 0;
    double backsightAzimuth = 0;
    Shot backsightShot;
    Pnt foresight;
    Shot foresightShot;

    Pnt closingPoint;
    Pnt closingReference;
    double closingAzimuth = kUndefined;
    /// How the closure is defined: 0 and 1 by the two closing points, comparing the station (0) or the
    /// foresight (1) with them; 2 by the closing point and a typed azimuth.
    int closingMode = 0;

    /// Forgets the stations and legs. The closing points and azimuth stay: the user chose them.
    void ResetTraverseStatistics();
    /// Begins a new traverse on `occupied`; `backsightPoint` has no name for a backsight by azimuth.
    void StartTraverse(const Pnt& occupied, const Pnt& backsightPoint);
    /// The traverse moved on to the last foresight: counts that leg.
    void AdvanceToForesight();
};

/// The job and station record: what the measuring tools, the journal and the project file share.
/// The traverse control owns the one instance.
struct TscStat {
    JobInfo job;

    MeasureCode lastCode = MeasureCode::Plain;
    Shot lastShot;     ///< the last stored or kept shot
    Shot trackingShot; ///< the last reading while tracking
    Shot stakeShot;    ///< the last staking shot
    int currentFigure = 0;

    ShotOffsets offsets;
    Pnt planePointA; ///< the two points that span the vertical plane of a planar projection
    Pnt planePointB;

    TraverseState traverse;
    StakeStat stake;

    void InitStatus() { *this = {}; }
};
