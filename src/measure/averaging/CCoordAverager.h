#pragma once

#include "services/JournalRecords.h"

#include <QString>

#include <optional>
#include <vector>

/// One averaging set: the observations of a point measured more than once, in the order they came. In a set
/// of a stored point, observation 0 is the point as it was stored when the set was made. Names the point, so
/// it outlives a deleted or renamed point without pointing into freed memory.
class CCoordAverager {
public:
    CCoordAverager() = default;
    /// The set of a stored point; an empty name makes an ad-hoc set of selected points.
    explicit CCoordAverager(QString pointName) : m_pointName(std::move(pointName)) {}

    [[nodiscard]] const QString& pointName() const { return m_pointName; }
    [[nodiscard]] bool hasPoint() const { return !m_pointName.isEmpty(); }

    [[nodiscard]] int GetObservationCount() const { return static_cast<int>(m_observations.size()); }
    /// Null out of range.
    [[nodiscard]] const AveragedObservation* GetObservation(int index) const;
    /// The observation at `index`, which must be in range.
    AveragedObservation& observationAt(int index)
    {
        return m_observations.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] bool IsObservationUsed(int index) const;
    void SetObservationUsed(int index, bool used);
    /// The observation at that position already in the set, or else this one appended.
    AveragedObservation& FindOrAddObservation(const AveragedObservation& observation);
    void ClearObservations() { m_observations.clear(); }
    [[nodiscard]] const std::vector<AveragedObservation>& observations() const { return m_observations; }

    /// Weighted only while every observation is a GNSS one.
    [[nodiscard]] bool GetWeightingMode() const;
    void SetWeightingMode(bool weighted) { m_weighted = weighted; }
    [[nodiscard]] bool allGnss() const;

private:
    QString m_pointName;
    bool m_weighted = false;
    std::vector<AveragedObservation> m_observations;
};

/// The plain mean of the included observations, axis by axis over those that have that coordinate. Named
/// with `name`. The count of included observations with a plan position; 0 leaves the mean undefined.
int ComputeMeanCoordinates(const CCoordAverager& set, Pnt& mean, const QString& name = {});
/// The mean weighted by 1/sigma in each axis, over the included observations whose three standard deviations
/// are all non-zero; an observation without elevation is left out of the elevation alone. The count of
/// observations that entered it; 0 leaves the mean undefined.
int ComputeAveragedCoordinates(const CCoordAverager& set, Pnt& mean);
/// The mean of the included observations' latitudes, longitudes and ellipsoid heights, with the weights of
/// the grid mean: 1/sigma north, east and height when `weighted`. None unless every included observation
/// with a plan position has a geodetic one, so that the mean stands for the same observations as the grid
/// mean. Its standard deviations are undefined.
[[nodiscard]] std::optional<PointGeodetic> ComputeMeanGeodetic(const CCoordAverager& set, bool weighted);
/// The spread of the included observations about `mean`, dividing by n. Undefined where no observation has
/// that coordinate. Returns n, the count with a plan position.
int ComputeStdDeviations(const CCoordAverager& set, const Pnt& mean, double& north, double& east,
                         double& height);
/// From the mean to observation `index`: the horizontal distance, and the mean's elevation minus the
/// observation's. False, and both undefined, for an excluded or missing observation or an undefined mean.
bool ComputeObservationDelta(const CCoordAverager& set, const Pnt& mean, int index, double& distance,
                             double& heightDifference);
