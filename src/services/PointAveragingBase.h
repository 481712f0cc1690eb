#pragma once

#include "services/JournalRecords.h"
#include "services/Service.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

/// The project's averaging sets, one for each point that was measured more than once, as the journal
/// and the point dialogs see them. The journal rebuilds them when the project opens.
class PointAveragingBase : public Service<PointAveragingBase> {
public:
    virtual ~PointAveragingBase() = default;

    [[nodiscard]] virtual bool HasSet(const QString& pointName) const = 0;
    /// Adds the observation to the set of this stored point, making the set if need be. An observation
    /// of equal position is not added twice, nor one that the set already holds as observation `index`
    /// (the same time stamp and method): that one takes the journalled position, as the journal has it.
    /// A negative `index` is not known.
    virtual void RestoreObservation(const QString& pointName, const AveragedObservation& observation,
                                    int index = -1) = 0;
    /// Gives `geodetic` to each GNSS observation of the point's set that lies at `measured`, as the journal
    /// writes it, and has no geodetic position yet. Does nothing without a set.
    virtual void RestoreGeodetic(const QString& pointName, const Coord3& measured,
                                 const PointGeodetic& geodetic) = 0;
    /// Puts observation `index` of the point's set at `now`, where a re-processing moved it. Does nothing
    /// without a set or such an observation.
    virtual void RestoreMovedObservation(const QString& pointName, int index, const Coord3& now) = 0;
    /// Does nothing when the point has no set.
    virtual void RestoreWeighting(const QString& pointName, bool weighted) = 0;
    /// Includes in the mean the observations of the point's set at the `included` indexes (0-based) and
    /// excludes the others, as an averaging that stored the mean had them. Does nothing without a set.
    virtual void RestoreIncluded(const QString& pointName, const QList<int>& included) = 0;

    /// Where an observation lies now: nothing leaves it where it was observed.
    using MovedPosition = std::function<std::optional<Coord3>(const Pnt& observed)>;
    /// Puts each observation of the point's set where `moved` has it now. The indexes of the observations
    /// moved, in order; none without a set.
    virtual QList<int> MoveObservations(const QString& pointName, const MovedPosition& moved) = 0;
    /// The observation at `index` of the point's set; none without one.
    [[nodiscard]] virtual std::optional<AveragedObservation> observation(const QString& pointName,
                                                                         int index) const = 0;
    /// The mean of the point's set, weighted as the set is. Nothing without a set or an included observation
    /// with a plan position.
    [[nodiscard]] virtual std::optional<Pnt> mean(const QString& pointName) const = 0;
    /// Where the included observations of the point's set were measured, on average, weighted as the set is:
    /// none unless each of them has a geodetic position.
    [[nodiscard]] virtual std::optional<PointGeodetic> meanGeodetic(const QString& pointName) const = 0;

    /// The points that have a set, in the order they got it.
    [[nodiscard]] virtual QStringList averagedPointNames() const = 0;
    /// Shows a point's observations; on OK applies the user's choice and returns the new mean.
    [[nodiscard]] virtual std::optional<Pnt> reviewAverage(const QString& pointName) = 0;
    /// Lets the user average the named project points. The mean is handed to `store`; only when that returns
    /// true is the averaging block journalled, for the point as `store` left it.
    virtual void averagePoints(const QStringList& pointNames, const std::function<bool(Pnt&)>& store) = 0;
};
