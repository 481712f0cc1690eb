/*
 * Holds each text of the drawing strip as a TextId, a numeric id paired with its English wording.
 * The first block has the choices, labels, button captions, pick prompts and messages. The second
 * has the longer hints shown while a field has the focus, with the negative distance message after
 * them. The entries are inline constants, so any number of sources can include them without a
 * second definition. Ids are distinct here but neither consecutive nor in order, so check the
 * whole list before adding one.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The drawing tool
inline constexpr TextId DrawModeLine{32001, "Line"};
inline constexpr TextId DrawModeArc{32002, "Arc"};
inline constexpr TextId DrawModePointsLine{32003, "Points along a line"};
inline constexpr TextId DrawModePointsArc{32004, "Points along an arc"};
inline constexpr TextId DrawModeConnect{32005, "Connect points"};
// Delta, chord and arc length are three ways to size an arc of known radius. With radius 100, a
// delta of 90 degrees gives an arc length of 157.08 and a chord of 141.42. A chord can't exceed
// twice the radius.
inline constexpr TextId DrawArcDelta{32006, "Delta"};
inline constexpr TextId DrawArcChord{32007, "Chord"};
inline constexpr TextId DrawArcLength{32008, "Arc length"};
inline constexpr TextId DrawConnectStraight{32009, "Straight"};
// Right and left are two choices because start, end and centre alone still leave two arcs, one for
// each turn. A point on the arc settles that by itself, so the third arc choice names no side.
inline constexpr TextId DrawConnectArcRight{32010, "Arc right (centre)"};
inline constexpr TextId DrawConnectArcLeft{32011, "Arc left (centre)"};
inline constexpr TextId DrawConnectArcThrough{32012, "Arc through a point"};
inline constexpr TextId DrawConnectSpline{32013, "Spline"};
inline constexpr TextId DrawPickStart{32014, "Tap or type the point to draw from."};
// Straight and spline joins take no third point, so this dash stands in the place of the two
// captions below.
inline constexpr TextId DrawThirdUnused{32015, "-"};
inline constexpr TextId DrawThirdCentre{32016, "Centre"};
inline constexpr TextId DrawThirdOnArc{32017, "On arc"};
inline constexpr TextId DrawPickSecond{32018, "Tap or type the point to join."};
inline constexpr TextId DrawPickCentre{32019, "Tap or type the centre of the arc."};
inline constexpr TextId DrawPickOnArc{32020, "Tap or type a point that the arc passes through."};
inline constexpr TextId DrawPickSplineNext{15277, "Tap or type the next point of the spline."};
inline constexpr TextId DrawCentreTitle{32021, "Store Centre"};
inline constexpr TextId DrawEndTitle{32022, "Store Point"};
inline constexpr TextId DrawExistingTitle{32026, "Existing Point"};
// The centre and the end have separate questions because an arc can meet an existing point at
// either one.
inline constexpr TextId DrawUseExistingCentre{32027, "A point lies at the centre already. Use it?"};
inline constexpr TextId DrawUseExistingEnd{32028, "A point lies there already. Use it?"};
inline constexpr TextId DrawStart{32029, "From"};
inline constexpr TextId DrawDirection{32030, "Direction"};
inline constexpr TextId DrawDistance{32031, "Distance"};
inline constexpr TextId DrawRadius{32032, "Radius"};
inline constexpr TextId DrawSecond{32033, "To"};
inline constexpr TextId DrawStore{32034, "Store"};
inline constexpr TextId DrawStoreWithDialog{32035, "Store..."};
inline constexpr TextId DrawUndo{32036, "Undo"};
inline constexpr TextId DrawClose{32037, "Close"};
inline constexpr TextId DrawTurnLeft{32038, "Left"};
inline constexpr TextId DrawTurnRight{32039, "Right"};
inline constexpr TextId DrawMode{32040, "Drawing"};
inline constexpr TextId DrawStep{32041, "Turn step"};
inline constexpr TextId DrawArcKind{32042, "Arc value"};
inline constexpr TextId DrawConnectKind{32043, "Join by"};
inline constexpr TextId DrawClockwise{32044, "Clockwise"};
inline constexpr TextId DrawCounterClockwise{32045, "Counter-clockwise"};
// %1 marks the place of the point, so a reworded text must keep it.
inline constexpr TextId DrawStoreFailed{32046, "Point %1 could not be stored, so the stroke was not drawn."};

// What the map prompt says while a field of the strip has the focus
inline constexpr TextId DrawHintDistance{15279, "Type the distance from the start point to the new point."};
inline constexpr TextId DrawHintDirection{
    15280, "Type the direction of the stroke, or turn it with Left and Right."};
inline constexpr TextId DrawHintMode{15281, "Choose what to draw."};
inline constexpr TextId DrawHintStep{15282, "Choose the angle by which Left and Right turn the direction."};
inline constexpr TextId DrawHintArcKind{
    15283, "Choose what the arc value gives: the delta, the chord or the arc length."};
inline constexpr TextId DrawHintConnectKind{15284, "Choose how the points are joined."};
// For an arc, the direction is that of the tangent at the start point, not of the line to the end
// point.
inline constexpr TextId DrawHintArcDirection{15285,
                                             "Type the direction in which the arc leaves the start point."};
inline constexpr TextId DrawHintDelta{15286, "Type the angle through which the arc turns."};
inline constexpr TextId DrawHintArcLength{15287, "Type the length along the arc."};
inline constexpr TextId DrawHintChord{15288, "Type the chord of the arc."};
inline constexpr TextId DrawHintRadius{32047, "Type the radius of the arc."};

inline constexpr TextId DrawNegativeDistance{15496, "A distance cannot be negative."};
inline constexpr TextId DrawNegativeTitle{15498, "Distance"};
} // namespace Text
