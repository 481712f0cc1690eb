#pragma once

// The road editors on the program's map: what they draw there while they are open, and the picks they take
// from it. Their pages step aside while the user looks or picks, and come back with the answer.

#include "roads/AlignmentTY.h"
#include "services/MapPick.h"

#include <functional>
#include <optional>
#include <span>

struct CircularCurve;
class SideView;

namespace EditorMap {

/// Point symbol groups and the construction line group of an element's preview.
inline constexpr int kStartSymbolGroup = 7;
inline constexpr int kEndSymbolGroup = 8;
inline constexpr int kConstructionGroup = 98;
/// Where a spiral-curve-spiral's curve begins and ends.
inline constexpr int kCurveStartSymbolGroup = 9;
inline constexpr int kCurveEndSymbolGroup = 10;

/// The alignment being edited, in place of the road highlight of the work area, with the selected element,
/// or a mark where the selected station equation lies, standing out. Redraws the map.
void drawAlignment(const AlignmentTY& alignment, const CoordGeomType* selected,
                   const StaEquation* selectedEquation = nullptr);
/// Only the element being edited stands out, in place of whatever stood out before. Null leaves none.
void drawSelected(const CoordGeomType* element);
/// A curve being solved: the curve, dashed radii from its centre to both ends and a symbol at each end.
void drawCurve(const CircularCurve* curve);
/// Elements being solved, as one, with a symbol at their start and end and, with `curve`, at the ends of the
/// curve between them. Nothing but what was drawn before goes when `elements` is empty.
void drawElements(std::span<const CoordGeomType* const> elements, const CoordGeomType* curve = nullptr);
/// Takes every editor drawing off the map and highlights `current` again as the current road (none when
/// null).
void clear(const AlignmentTY* current);

/// Shows the map with the editors' drawing in `preview`, fitted to that drawing.
void showInPreview(SideView& preview);

/// Lets the user pick a point: `picked` gets its name, or nothing when the pick was cancelled.
void pickPoint(const QString& prompt, std::function<void(const std::optional<QString>&)> picked);
/// Lets the user pick a line or a figure on the map.
void pickLine(std::function<void(const std::optional<MapPick>&)> picked);
/// Lets the user look at the map, until the map strip's Back.
void lookAtMap();

} // namespace EditorMap
