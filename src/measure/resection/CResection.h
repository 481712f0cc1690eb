#pragma once

#include "platform/geometry/Shot.h"

#include <QString>

#include <vector>

/// One observation of a resection: a shot to a known point.
struct ResectionObs {
    int gridRow = -1; ///< its row in the observation list, -1 when it has none
    QString name;     ///< the known point's name when it was added
    Pnt point;        ///< the known point's coordinates when it was added; the elevation may be undefined
    Shot shot;        ///< as measured, in either face
    bool isReference = false;  ///< chooses the backsight of the stored setup
    bool useHorizontal = true; ///< its direction and distance enter the plan adjustment
    bool useVertical = true;   ///< it enters the station's elevation
    double residualDirection =
        kUndefined; ///< degrees, observed less computed; none for the reference direction
    double residualDistance = kUndefined; ///< observed less computed horizontal distance
    double residualHeight = kUndefined;   ///< observed less computed height difference
};

/// Why a resection has or has no result.
enum class ResectionOutcome {
    NotComputed,
    Solved,
    TooFewObservations, ///< fewer than three directions and distances in use
    Singular,           ///< the geometry fixes no position
    NoConvergence,      ///< the adjustment did not settle in 20 steps
    NoStart,            ///< too few different points for a first position
    DangerCircle, ///< every usable triple of directions lies on a circle through the station, or in line
};

/// A free station: the plan position of an instrument on an unknown point from directions and distances to
/// known points, by weighted least squares (0.03 m for a distance, 1' for a direction) started from a
/// closed-form position; and its elevation as the mean of the height determinations. The circle's
/// orientation is the third unknown, so the circle needs none set; the direction residuals are shown as
/// angles from the first observation in use.
class CResection {
public:
    /// The weights of the adjustment, and the grid scale that multiplies the measured horizontal distances.
    struct Settings {
        double scale = 1.0;
        double distanceSigma = 0.03; ///< in the project's length unit
    };

    /// Appends an observation, in use both ways. The first of an empty list is the reference.
    void AddObservation(const QString& name, const Pnt& point, const Shot& shot);
    void RemoveAll() { m_observations.clear(); }
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_observations.size()); }
    [[nodiscard]] std::vector<ResectionObs>& observations() { return m_observations; }
    [[nodiscard]] const std::vector<ResectionObs>& observations() const { return m_observations; }
    /// The names of the points in use, each once, in the order first observed.
    [[nodiscard]] std::vector<QString> usedPointNames() const;
    /// The first observation marked as reference, or null.
    [[nodiscard]] const ResectionObs* GetReference() const;
    void ClearReferenceFlags();
    void ResetGridRows();

    /// Adjusts the station from the observations in use and writes every observation's residuals. False
    /// with the reason in `outcome()`; the residuals and the station are then left as they were.
    bool LeastSquaresResection(const Settings& settings);

    [[nodiscard]] ResectionOutcome outcome() const { return m_outcome; }
    [[nodiscard]] bool solved() const { return m_outcome == ResectionOutcome::Solved; }
    /// The station; its elevation is undefined when no observation in use has a distance and a known height.
    [[nodiscard]] Pnt GetStationPnt() const { return m_station; }
    /// The standard errors of the position (one sigma), from the residuals of the adjustment.
    [[nodiscard]] double sigmaEast() const { return m_sigmaEast; }
    [[nodiscard]] double sigmaNorth() const { return m_sigmaNorth; }

    /// The instrument height above the station, which the elevation needs.
    double instrumentHeight = 0.0;

private:
    std::vector<ResectionObs> m_observations;
    ResectionOutcome m_outcome = ResectionOutcome::NotComputed;
    Pnt m_station;
    double m_sigmaEast = 0.0;
    double m_sigmaNorth = 0.0;
};
