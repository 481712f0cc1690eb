#pragma once

#include "platform/geometry/Pnt.h"

/// The result of staking one point, as the journal records it and the cut sheets report it.
/// Lengths are in the project unit; the two-letter journal field of each value is given beside it.
struct StakeStat {
    enum class Kind { Point, StationOffset, Slope, SlopeWithOffset };
    /// Values of `offsetDirection`.
    enum Side { Centre = 0, Right = 1, Left = 2 };

    Kind kind = Kind::Point;
    Pnt design;
    Pnt staked;

    // Design minus staked. Read from the journal; the writer computes them from the two points.
    double deltaNorth = 0;     ///< ND
    double deltaEast = 0;      ///< ED
    double deltaElevation = 0; ///< LD

    double station = 0;           ///< ST
    int offsetDirection = Centre; ///< OD
    double offset = 0;            ///< OL
    double offsetError = 0;       ///< OE: staked minus design offset from the centre line, as magnitudes
    double stationError = 0;      ///< ST of the OE record: staked minus design station
    double elevation = 0;         ///< EL, as staked
    double grade = 0;             ///< GD, the design elevation

    // Slope staking.
    double aheadOnStation = 0;   ///< AS
    double hingeHorizontal = 0;  ///< HH
    double hingeVertical = 0;    ///< VH
    double centreHorizontal = 0; ///< HC
    double centreVertical = 0;   ///< VC
    int cutFill = 0;             ///< CF
    double designSlope = 0;      ///< DS
    double observedSlope = 0;    ///< OB

    void InitStakeStat() { *this = {}; }
};
