#pragma once

#include "platform/geometry/Shot.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

/// One observation of a multi-set target, reduced to face one.
struct MultiSetObservation {
    int face = 0; ///< 0 face one, 1 face two, as measured
    bool use = true;
    /// The circle position it was read on, 0 the first (see `MultiSetSession`).
    int circle = 0;
    /// Face one; the direction may lie outside [0, 360) to stay continuous with the target's first one.
    Shot shot;
};

/// A target observed in several sets from one station: its readings in both faces reduced to a mean
/// direction, zenith angle and slope distance with their standard deviations (divided by n, not n - 1).
struct MultiSetTarget {
    QString name;
    bool backsight = false;
    bool canMeasure = true;
    bool closed = false; ///< stored, or the backsight, which is never stored
    bool reciprocalApplied = false;
    std::array<int, 2> faceCount{}; ///< observations in use in each face
    Shot mean{.targetHeight = 0.0}; ///< HA, VA and SD undefined while nothing is in use
    Shot sigma;
    std::vector<MultiSetObservation> observations; ///< in the order measured

    /// Adds a measured shot: face two (a zenith of 180 or more) is turned to face one, and a direction across
    /// north from the first one is kept on its side.
    void addObservation(const Shot& measured, int circle = 0);
    /// Takes an observation out of use or back into it.
    void setUse(std::size_t index, bool use);
    /// The means and deviations of the observations in use, each direction first turned onto the first circle
    /// position: `circleShifts[c]` is what circle position c reads more than the first, in degrees (none or
    /// too few: one circle position).
    void reduce(const std::vector<double>& circleShifts = {});
    /// The observation's shot with its direction turned onto the first circle position, kept within half a
    /// turn of the first observation's.
    [[nodiscard]] Shot onFirstCircle(std::size_t index, const std::vector<double>& circleShifts) const;
    /// The observation as the instrument read it, for the journal.
    [[nodiscard]] static Shot toFaceReading(const MultiSetObservation& observation);
    /// Where to turn for the next observation: the first one in use, in the face that has fewer; none
    /// without one.
    [[nodiscard]] std::optional<Shot> nextTurn() const;
    /// The face of the next observation, 0 or 1: the other one after an observation in face one alone.
    [[nodiscard]] int faceDue() const { return faceCount[1] < faceCount[0] ? 1 : 0; }
};

/// Residuals of an observation against its target's mean, each the reading less the mean: directions by
/// `difazm` from the mean; undefined where either is.
[[nodiscard]] Shot multiSetResidual(const Shot& mean, const Shot& observed);
