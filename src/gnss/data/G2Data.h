#pragma once

#include "gnss/data/G2DataLBandInfo.h"
#include "gnss/data/G2DataPosition.h"
#include "gnss/data/G2DataRadioInfo.h"
#include "gnss/data/G2DataSatelliteList.h"
#include "services/G2DataStatistics.h"

#include <QMetaType>

/// A receiver's state as its driver decoded it: the position of one epoch, the corrections in use, the
/// satellites, and what the receiver reports of its radio and of an L-band service. The driver fills a
/// working copy and publishes it whole; everyone else gets copies.
struct G2Data {
    bool present = false; ///< something has been decoded since the record was cleared
    G2DataPosition position;
    G2DataCorrection correction;
    G2DataSatelliteList satellites;
    G2DataRadioInfo radio;
    G2DataLBandInfo lband;

    /// No position: solution None, no deviations, no grid.
    void SetNoSolution();
    /// When the corrections are older than `ageLimit` seconds (equal passes) and `required` is a class that
    /// needs a reference station, a differential solution counts as OldCorrections. L-band classes keep
    /// their class with `allowLBand`, the make's own classes with `allowModelClasses`.
    void ApplyCorrectionAgeLimit(int required, double ageLimit, bool allowLBand = false,
                                 bool allowModelClasses = false);
};

Q_DECLARE_METATYPE(G2Data)
