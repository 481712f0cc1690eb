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
    /// of equal position is not added twice.
    virtual void RestoreObservation(const QString& pointName, const AveragedObservation& observation) = 0;
    /// Does nothing when the point has no set.
    virtual void RestoreWeighting(const QString& pointName, bool weighted) = 0;
    /// Includes in the mean the observations of the point's set at the `included` indexes (0-based) and
    /// excludes the others, as an averaging that stored the mean had them. Does nothing without a set.
    virtual void RestoreIncluded(const QString& pointName, const QList<int>& included) = 0;

    /// Where an observation lies now: nothing leaves it where it was observed.
    using MovedPosition = std::function<std::optional<Coord3>(const Pnt& observed)>;
    /// The mean of the point's set, weighted as the set is, with each included observation where `moved`
    /// puts it. Nothing without a set or an included observation with a plan position.
    [[nodiscard]] virtual std::optional<Pnt> movedMean(const QString& pointName,
                                                       const MovedPosition& moved) const = 0;

    /// The points that have a set, in the order they got it.
    [[nodiscard]] virtual QStringList averagedPointNames() const = 0;
    /// Shows a point's observations; on OK applies the user's choice and returns the new mean.
    [[nodiscard]] virtual std::optional<Pnt> reviewAverage(const QString& pointName) = 0;
    /// Lets the user average the named project points. The mean is handed to `store`; only when that returns
    /// true is the averaging block journalled, for the point as `store` left it.
    virtual void averagePoints(const QStringList& pointNames, const std::function<bool(Pnt&)>& store) = 0;
};
