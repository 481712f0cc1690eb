#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "instrument/ts/TsPart.h"

/// The target in force: its height and prism offset, and its selection on the instrument.
class TsTargets : public TsPart {
public:
    using TsPart::TsPart;

    CTargetCollection list;
    TargetSide side = TargetSide::Foresight;
    TargetSource source = TargetSource::Foresight;
    TargetSource previousSource = TargetSource::Foresight;

    CTarget& current(TargetSide which);
    void takeFromProfile();
    void SyncCurrentTargets();
    void StoreCurrentTargets();
    void replace(const CTargetCollection& edited);

    [[nodiscard]] double height(TargetSource of) const;
    void setHeight(double metres, TargetSource of);
    [[nodiscard]] double prismOffset() const;
    /// A distance as the instrument gave it, with the prism offset where the instrument does not apply
    /// that, in the project's unit.
    [[nodiscard]] double correctedDistance(double metres) const;

    /// Selects the current target of `side` on the instrument, for the families that take one.
    TsOutcome push(CProgressWnd* progress);

private:
    double m_instrumentHeight = 0;
};
