#pragma once
// A closed outline of straight sides and circular arcs, picked corner by corner or element by element, its
// area and the division of that area by a line. The outline closes itself from its last corner to its first
// by a straight side.

#include "platform/geometry/AreaCalc.h"
#include "platform/geometry/Pnt.h"

#include <optional>
#include <vector>

/// What one record of an outline is. An arc's middle record lies between its two ends, which are corners.
enum class OutlineKind {
    Corner,
    CentreClockwise,        ///< the centre of an arc of linework, turning as it was drawn
    CentreCounterClockwise, ///< likewise
    CentreShorter,          ///< a centre picked as a point: the arc is the shorter of the two
    OnArc,                  ///< a point on an arc through three points
};

struct OutlineRecord {
    Pnt point;
    OutlineKind kind = OutlineKind::Corner;
};

using Outline = std::vector<OutlineRecord>;

[[nodiscard]] bool isArcMiddle(OutlineKind kind);

/// Appends a point, or an element from `a` to `b` (through or about `middle` when one is given). An element
/// that begins or ends where the outline ends is joined there, turned round when it ends there; an arc that
/// is turned round turns the other way. A single point is appended as it is.
void addToOutline(Outline& outline, const Pnt& a, const std::optional<Pnt>& b = {},
                  const std::optional<Pnt>& middle = {}, OutlineKind kind = OutlineKind::Corner);
/// Takes off the last record, and the middle record of an arc whose end it was.
void removeLastOfOutline(Outline& outline);
/// Turns the last side or arc round; an arc then turns the other way.
void reverseLastOfOutline(Outline& outline);

/// Area and perimeter; nothing with fewer than two records.
[[nodiscard]] std::optional<AreaResult> outlineArea(const Outline& outline);

/// Where a division line meets the outline.
struct Division {
    Pnt first;
    Pnt second;
};

/// Swings a line about one end of the outline until the part on the outline's side of it has `target` area:
/// the other end moves along its element, from the element's far end on (a straight element may be
/// continued, up to a bound). Nothing when no position gives the area within 0.5.
[[nodiscard]] std::optional<Division> divideByHinge(const Outline& outline, double target, bool firstFixed);
/// Shifts a line of `azimuth` (either way round) across the outline's two end elements until the part on the
/// outline's side has `target` area. Nothing when no position gives it within 0.5.
[[nodiscard]] std::optional<Division> divideByBearing(const Outline& outline, double target, double azimuth);
