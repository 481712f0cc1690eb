#pragma once

#include "platform/geometry/AreaCalc.h"
#include "platform/geometry/Inverse.h"
#include "platform/geometry/Pnt.h"

#include <optional>

/// What an element of the inverse tool's chain is: the leg that ends at it.
enum class InverseKind { Start = 0, Line = 1, ArcRight = 2, ArcLeft = 3, ArcThrough = 4 };

/// One element of the chain, by the names of its points: the points are looked up again for each report,
/// so that one deleted meanwhile ends the chain instead of being remembered.
struct InverseElement {
    InverseKind kind = InverseKind::Start;
    Pnt point;
    Pnt third; ///< the centre of an arc about one, or the point on an arc through one

    bool operator==(const InverseElement&) const = default;
};

/// The texts and values of the chain's legs, as the inverse tool shows them.
struct InverseResults {
    QString summary;       ///< of the last leg
    QStringList legTexts;  ///< one per leg, in order
    QString directionText; ///< of the last straight leg; empty when there was none
    QString distanceText;
    double direction = kUndefined; ///< as the project shows directions
    double distance = kUndefined;
    /// The last arc leg whose points give no arc, counted from 0, reported as a straight leg; -1 when none.
    int refusedArc = -1;
};

/// Builds the results of a chain of legs from the first element. Lengths are shown as computed and again
/// multiplied by the project's scale factor; directions as the project shows them.
[[nodiscard]] InverseResults buildInverseResults(const std::vector<InverseElement>& chain);
