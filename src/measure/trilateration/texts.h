/*
 * Gives the trilateration dialog its wording: each constant pairs a catalogue number with an
 * English text. The constants are inline, so several source files can include them and still share
 * one definition.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Five values fill the markers. QString::arg replaces the lowest-numbered marker that is left, so
// chained calls must supply them in this order.
inline constexpr TextId TrilatNote{15109, "Trilateration from %1 %2 and %3 %4, %5"};
inline constexpr TextId TrilatSecondCaption{16098, "Distance from the second point"};
inline constexpr TextId TrilatAddTitle{28750, "New Point"};
inline constexpr TextId TrilatCode{28751, "Code"};
inline constexpr TextId TrilatNoCode{28752, "No code"};
inline constexpr TextId TrilatTitle{28753, "Trilateration"};
inline constexpr TextId TrilatFirstDistance{28754, "1st Distance"};
inline constexpr TextId TrilatSecondDistance{28755, "2nd Distance"};
// Asked about points left from an earlier use; TrilatLeaveUnstored below is the question for
// closing while points are still open.
inline constexpr TextId TrilatDiscard{28756, "Discard the points of the last trilateration?"};
inline constexpr TextId TrilatColumnPoint{28757, "Point"};
inline constexpr TextId TrilatColumnFirst{28758, "Distance 1"};
inline constexpr TextId TrilatColumnSecond{28759, "Distance 2"};
inline constexpr TextId TrilatColumnSide{28760, "Side"};
inline constexpr TextId TrilatColumnState{28761, "State"};
inline constexpr TextId TrilatUnknownPoint{28762, "That point is not in the project."};
inline constexpr TextId TrilatFirstCaption{28764, "Distance from the first point"};
inline constexpr TextId TrilatLeaveUnstored{28766, "Some points are not stored yet. Close anyway?"};
inline constexpr TextId TrilatRight{28767, "Right"};
inline constexpr TextId TrilatLeft{28768, "Left"};
inline constexpr TextId TrilatOpen{28769, "Open"};
inline constexpr TextId TrilatStored{28770, "Stored"};
inline constexpr TextId TrilatAdd{28771, "Add"};
inline constexpr TextId TrilatStore{28772, "Store"};
inline constexpr TextId TrilatMap{28773, "Map"};
// Same wording as TrilatColumnSide, under its own number, so a button and a column heading can be
// worded apart.
inline constexpr TextId TrilatSwitch{28774, "Side"};
inline constexpr TextId TrilatFirstPoint{49500, "First point"};
inline constexpr TextId TrilatSecondPoint{49501, "Second point"};
inline constexpr TextId TrilatName{49502, "Point"};
inline constexpr TextId TrilatSideRight{49503, "Right of the line from the first point"};
// "It" is the line named in TrilatSideRight, so a change to that text must keep this one readable.
inline constexpr TextId TrilatSideLeft{49504, "Left of it"};
} // namespace Text
