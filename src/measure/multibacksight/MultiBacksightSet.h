#pragma once

#include "platform/geometry/Pnt.h"

#include <vector>

/// The orientation of the horizontal circle from several backsights seen from one occupied point. Each
/// backsight's correction is its azimuth from the station less its face-one circle reading; the circle's
/// correction is their mean, weighted by distance or plain. Degrees; the plane coordinates of the points.
struct MultiBacksightSet {
    std::vector<Pnt> backsights;
    std::vector<double> observed;     ///< face-one circle reading of each backsight
    std::vector<double> orientations; ///< output: each backsight's correction, in [0, 360)
    std::vector<double> residuals;    ///< output: the mean less each correction, in [-180, 180]
    std::vector<bool> used;           ///< whether each backsight takes part in the mean
    Pnt occupied;

    /// Adds a backsight, in use.
    void add(const Pnt& backsight, double observedDirection);
    void clear() { *this = {}; }

    /// Azimuth from (e1, n1) to (e2, n2), clockwise from north, in [0, 360).
    [[nodiscard]] static double Azimuth(double e1, double n1, double e2, double n2);

    struct Result {
        bool valid = false;      ///< false when no backsight is in use, or all of them lie on the station
        double correction = 0.0; ///< add to a face-one reading to get its azimuth, in [0, 360)
        double rms = 0.0;        ///< root mean square of the residuals of the backsights in use
    };
    /// Fills `orientations` and `residuals` for every backsight, in use or not. The corrections are taken
    /// as differences from the first one in use that has a weight, so that those either side of 0 or 180
    /// degrees average to their middle rather than to the opposite direction.
    Result Compute(bool weighted = true);
};
