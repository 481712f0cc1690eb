#pragma once

#include "services/Service.h"

#include <QString>

class AlignmentTY;

/// Stakeout as the lower folders see it; find() is null in a program without it. The staking options are
/// ProgramSettings::staking.
class StkManagerBase : public Service<StkManagerBase> {
public:
    virtual ~StkManagerBase() = default;

    /// Starts staking the named project point.
    virtual void StakePoint(const QString& name) = 0;

    /// The name of the design point being staked; empty when nothing is staked.
    [[nodiscard]] virtual QString targetName() const = 0;

    /// The alignment is about to be deleted: stakeout stops referring to it. A stakeout that keeps no
    /// alignment has nothing to do.
    virtual void ForgetAlignment(const AlignmentTY* /*alignment*/) {}
};
