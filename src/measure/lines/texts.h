/*
 * Holds the wording shown by the four line tools: offset by angle, offset by distance,
 * intersection of two lines, and perpendicular point. Each entry pairs a catalogue number with its
 * English text, and code refers to it by the constant's name. The column headings come first
 * because the tools share them; after them each tool has its own block of titles, labels, prompts
 * and messages. The numbers do not run on without gaps, so a neighbour's number says nothing about
 * which one is free.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The columns of every line tool's table
inline constexpr TextId LinePointColumn{22667, "Point"};
inline constexpr TextId LineCircleColumn{22668, "HA"};
inline constexpr TextId LineZenithColumn{22669, "VA"};
inline constexpr TextId LineSlopeColumn{22670, "SD"};
// HR and HI head the target and instrument heights, the same letters that shotNoteText puts before
// those values. The angles differ: HA and VA here, AR and ZE in the note.
inline constexpr TextId LineTargetColumn{22671, "HR"};
inline constexpr TextId LineInstrumentColumn{22672, "HI"};

// Line angle offset
inline constexpr TextId LineAngleTitle{16670, "Line - Angle Offset"};
inline constexpr TextId LineAngleMeasure{22664, "Measure"};
inline constexpr TextId LineAngleStore{22665, "Store"};
inline constexpr TextId LineAnglePoint1{22673, "Line point 1"};
inline constexpr TextId LineAnglePoint2{22674, "Line point 2"};
inline constexpr TextId LineAngleDirection{16664, "Offset direction"};
// Ends in a colon and a space, and the steps below start in lower case, so that the two joined
// read as one line: "Line - Angle Offset: measure line point 1".
inline constexpr TextId LineAnglePrompt{22676, "Line - Angle Offset: "};
inline constexpr TextId LineAnglePrompt1{22677, "measure line point 1"};
inline constexpr TextId LineAnglePrompt2{22678, "measure line point 2"};
// This sight gives a direction without a distance, which is why the tool's mode row has a nextKind
// function instead of one fixed kind of shot.
inline constexpr TextId LineAnglePrompt3{16665, "sight the offset point (angles only)"};
inline constexpr TextId LineAngleHeading{22680, "Line - Angle Offset"};
// The pieces are joined into one string by the language, so the space at the end of each piece is
// what keeps the words apart.
inline constexpr TextId LineAngleParallel{22681,
                                          "The sight runs parallel to the line, or meets it far beyond the "
                                          "measured points. Sight the point again, or measure two other "
                                          "points of the line."};

// Line distance offset
inline constexpr TextId LineDistanceTitle{22802, "Line - Distance Offset"};
inline constexpr TextId LineDistanceStore{22804, "Store"};
inline constexpr TextId LineDistanceAlong{22806, "Along"};
inline constexpr TextId LineDistanceAcross{22807, "Across"};
inline constexpr TextId LineDistanceHeight{22808, "Height"};
inline constexpr TextId LineDistancePoint1{22815, "Line point 1"};
inline constexpr TextId LineDistancePoint2{22816, "Line point 2"};
// Three pairs of opposite directions, in the order of Along, Across and Height above. The word
// carries the direction of an offset that a sign would otherwise show.
inline constexpr TextId LineDistanceForward{22817, "Forward"};
inline constexpr TextId LineDistanceBack{22818, "Back"};
inline constexpr TextId LineDistanceBeyond{22819, "Beyond"};
inline constexpr TextId LineDistanceNearer{22820, "Nearer"};
inline constexpr TextId LineDistanceUp{22821, "Up"};
inline constexpr TextId LineDistanceDown{22822, "Down"};
inline constexpr TextId LineDistancePrompt{22823, "Line - Distance Offset: "};
inline constexpr TextId LineDistancePrompt1{22824, "measure line point 1"};
inline constexpr TextId LineDistancePrompt2{22825, "measure line point 2"};
inline constexpr TextId LineDistanceHeading{22826, "Line - Distance Offset"};
// The %1 is a Qt place marker for the offset's value; a translation has to keep it, though it may
// move it within the sentence.
inline constexpr TextId LineDistanceAlongNote{22827, "Along line offset %1"};
inline constexpr TextId LineDistanceAcrossNote{22828, "Across line offset %1"};
inline constexpr TextId LineDistanceHeightNote{22829, "Height offset %1"};
inline constexpr TextId LineNoStation{22830,
                                      "No station is set up: set one up, then measure the line again."};

// Two-line intersection
inline constexpr TextId LineIntersectTitle{22887, "Two Line Intersection"};
inline constexpr TextId LineIntersectMeasure{22888, "Measure"};
inline constexpr TextId LineIntersectStore{22889, "Store"};
inline constexpr TextId LineIntersectRow1{22897, "Line 1, point 1"};
inline constexpr TextId LineIntersectRow2{22898, "Line 1, point 2"};
inline constexpr TextId LineIntersectRow3{22899, "Line 2, point 1"};
inline constexpr TextId LineIntersectRow4{22900, "Line 2, point 2"};
inline constexpr TextId LineIntersectPrompt{22901, "Two Line Intersection: "};
inline constexpr TextId LineIntersectPrompt1{22902, "measure point 1 of line 1"};
inline constexpr TextId LineIntersectPrompt2{22903, "measure point 2 of line 1"};
inline constexpr TextId LineIntersectPrompt3{22904, "measure point 1 of line 2"};
inline constexpr TextId LineIntersectPrompt4{22905, "measure point 2 of line 2"};
inline constexpr TextId LineIntersectHeading{22906, "Two Line Intersection"};
// Covers lines that do meet, but so far off that small errors in the measured points would move
// the intersection a long way.
inline constexpr TextId LineIntersectParallel{22907,
                                              "The two lines are parallel, or meet far beyond the measured "
                                              "points. Measure other points on one of them."};

// Perpendicular point
inline constexpr TextId LinePerpTitle{22930, "Perpendicular Point"};
inline constexpr TextId LinePerpMeasure{22931, "Measure"};
inline constexpr TextId LinePerpStore{22932, "Store"};
inline constexpr TextId LinePerpPick{22934, "Pick"};
inline constexpr TextId LinePerpPointId{22933, "Point to project"};
inline constexpr TextId LinePerpRow1{22941, "Line point 1"};
inline constexpr TextId LinePerpRow2{22942, "Line point 2"};
inline constexpr TextId LinePerpRow3{22943, "Point to project"};
inline constexpr TextId LinePerpPrompt{22944, "Perpendicular Point: "};
inline constexpr TextId LinePerpPrompt1{22945, "measure line point 1"};
inline constexpr TextId LinePerpPrompt2{22946, "measure line point 2"};
inline constexpr TextId LinePerpPrompt3{22947, "measure the point to project"};
inline constexpr TextId LinePerpHeading{22948, "Perpendicular Point"};
// With 2 put in for %1 this reads "Pnt 2 of Line"; the point to project has a text of its own
// without a marker.
inline constexpr TextId LinePerpRowNote{22949, "Pnt %1 of Line"};
inline constexpr TextId LinePerpPointNote{22950, "Pnt to project"};
// Two points in the same place define no direction, so no perpendicular can be dropped onto the
// line.
inline constexpr TextId LinePerpNoFoot{22951,
                                       "The line has no direction: measure two different points of it."};
inline constexpr TextId LinePerpPickPrompt{25983, "Pick the point to project onto the line"};
} // namespace Text
