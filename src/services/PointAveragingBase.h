#pragma once

#include "services/JournalRecords.h"
#include "services/Service.h"

#include <QString>

/// The project's averaging sets, one for each point that was measured more than once, as the journal
/// sees them: it rebuilds them when the project opens.
class PointAveragingBase : public Service<PointAveragingBase> {
public:
    virtual ~PointAveragingBase() = default;

    [[nodiscard]] virtual bool HasSet(const QString& pointName) const = 0;
    /// Adds the observation to the set of this stored point, making the set if need be. An observation
    /// of equal position is not added twice.
    virtual void RestoreObservation(const QString& pointName, const AveragedObservation& observation) = 0;
    /// Does nothing when the point has no set.
    virtual void RestoreWeighting(const QString& pointName, bool weighted) = 0;
};
