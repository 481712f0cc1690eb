/*
 * Pairs a catalogue number with English wording for each label, prompt, question and message of
 * the map strips. Code refers to a text by its constant and loads it, as StakeParcel does with
 * CLoadStr. Placeholders such as %1 are filled in by the code that shows the text, so their
 * numbers and count must stay in step with that code. Some entries are only fragments, whose
 * spaces and punctuation matter.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ChooserOk{23797, "OK"};
inline constexpr TextId ChooserCancel{23799, "Cancel"};
inline constexpr TextId ChooserList{23802, "List"};
inline constexpr TextId ChooserNew{23804, "New"};
inline constexpr TextId ChooserPoint{23805, "Point"};
inline constexpr TextId ChooserCode{23806, "Code"};
inline constexpr TextId ChooserAcceptOnPick{23807, "Take a tapped point at once"};
// Stands where a value would be when there is none to show.
inline constexpr TextId ChooserNoValue{23808, "--"};
// Asked about a point from a drawing; ChooserLayerPoint below is the question for a point from a
// layer. Declining leaves no point chosen.
inline constexpr TextId ChooserDrawingPoint{23810,
                                            "This point belongs to a drawing. Store it as a project point?"};
inline constexpr TextId ChooserLayerPoint{23812, "This point is not a project point. Store it as one?"};
inline constexpr TextId PointToolClose{23838, "Close"};
inline constexpr TextId PointToolOffset{23841, "Offset"};
inline constexpr TextId PointToolZoom{23842, "Zoom"};
inline constexpr TextId PointToolPrevious{23843, "Previous"};
inline constexpr TextId PointToolNext{23844, "Next"};
inline constexpr TextId PointToolInverse{23845, "Inverse"};
inline constexpr TextId PointToolSeed{23846, "Seed"};
inline constexpr TextId PointToolStore{23847, "Store"};
inline constexpr TextId PointToolList{23848, "List"};
inline constexpr TextId PointToolNew{23849, "New"};
inline constexpr TextId PointToolEdit{23850, "Edit"};
inline constexpr TextId PointToolStake{23851, "Stake"};
inline constexpr TextId PointToolDraw{23852, "Draw"};
inline constexpr TextId PointToolDrawingPoint{23853, "A point of a drawing"};
// Takes the point's name alone; PointToolDeleteQuestionWithCode also takes its code, so point 12
// reads "Delete point 12?" or "Delete point 12 (TREE)?".
inline constexpr TextId PointToolDeleteQuestion{23859, "Delete point %1?"};
inline constexpr TextId PointToolSeedChooser{23860, "Choose Seed Point"};
inline constexpr TextId PointToolSeedTitle{23863, "Seed Position"};
// The two literals are joined into one string; the space that ends the first keeps "measured" and
// "with" apart.
inline constexpr TextId PointToolNoGeodetic{
    23861,
    "Point %1 has no latitude and longitude, so the receiver cannot start from it. Choose a point measured "
    "with GNSS."};
inline constexpr TextId PointToolStoreDrawingPoint{23865, "Store point"};
inline constexpr TextId PointToolStoreLayerPoint{23866, "Store as project point"};
// Two placeholders, as in PointToolLayerPoint: a caller has to fill both, or the bare marker stays
// in the text.
inline constexpr TextId PointToolProjectPoint{23867, "Point %1 %2"};
inline constexpr TextId PointToolLayerPoint{23868, "Layer point %1 %2"};
inline constexpr TextId PointToolDeleteQuestionWithCode{23869, "Delete point %1 (%2)?"};
inline constexpr TextId PointToolNotInProject{64801, "Point %1 is not in the project."};
inline constexpr TextId PointToolInsertPoint{16299, "The insertion point of a block of a drawing"};
inline constexpr TextId PointToolStoreInsertPoint{16301, "Store insertion point"};
inline constexpr TextId LineChooserFigure{32051, "Whole figure"};
inline constexpr TextId LineChooserSegment{32052, "Figure segment"};
inline constexpr TextId LineChooserByPoints{32053, "By points"};
inline constexpr TextId LineChooserStraight{32054, "Straight line"};
// Right and left are meant as seen when going from the start point to the end point, so a right
// turn is clockwise on the map.
inline constexpr TextId LineChooserArcClockwise{32055, "Arc turning right"};
inline constexpr TextId LineChooserArcCounterClockwise{32056, "Arc turning left"};
inline constexpr TextId LineChooserArcThrough{32057, "Arc through point"};
// This word and LineChooserDrawingWord start a description that the four formats after them can
// extend. Each format carries its own leading space or punctuation: "figure", ": 12", " from 3", "
// to 7" and ", length 25.4" join to "figure: 12 from 3 to 7, length 25.4".
inline constexpr TextId LineChooserFigureWord{32058, "figure"};
// Reads the same as LineChooserFigure but has its own number, so heading and choice can be worded
// apart.
inline constexpr TextId LineChooserFigureHeading{32059, "Whole figure"};
inline constexpr TextId LineChooserDrawingWord{32060, "line of a drawing"};
inline constexpr TextId LineChooserWordFormat{32061, ": %1"};
inline constexpr TextId LineChooserFromFormat{32062, " from %1"};
inline constexpr TextId LineChooserToFormat{32063, " to %1"};
inline constexpr TextId LineChooserLengthFormat{32064, ", length %1"};
inline constexpr TextId LineChooserSegmentHeading{32065, "Segment"};
inline constexpr TextId LineChooserFrom{32066, "From"};
inline constexpr TextId LineChooserTo{32067, "To"};
inline constexpr TextId LineChooserKind{32068, "Line"};
inline constexpr TextId LineChooserShape{32069, "Shape"};
inline constexpr TextId LineChooserAlignmentLabel{32070, "Alignment"};
inline constexpr TextId LineChooserFigurePrompt{32071, "Tap a figure."};
inline constexpr TextId LineChooserSegmentPrompt{32072, "Tap a segment of a figure."};
inline constexpr TextId LineChooserOnArc{32073, "On arc"};
inline constexpr TextId LineChooserCentre{32074, "Centre"};
inline constexpr TextId LineChooserReverse{32075, "Reverse"};
inline constexpr TextId LineChooserTitle{32076, "Select Line"};
// The three prompts follow the order in which the points are given; the third point serves only an
// arc, as its centre or as a point on it.
inline constexpr TextId LineChooserFirstPrompt{32077, "Tap or type the start point."};
inline constexpr TextId LineChooserSecondPrompt{32078, "Tap or type the end point."};
inline constexpr TextId LineChooserThirdPrompt{32079, "Tap or type the centre, or a point on the arc."};
inline constexpr TextId LineChooserSplineRefused{32080, "A figure with a spline cannot be used as a line."};
// The placeholder takes the name that was not found.
inline constexpr TextId LineChooserNoPoint{32081, "There is no point %1. Type the name of a stored point."};
inline constexpr TextId LineChooserDrawingSegmentRefused{
    32082, "A line of a drawing can be chosen only as a whole."};
inline constexpr TextId LineChooserAlignmentKind{32084, "Alignment"};
inline constexpr TextId LineChooserAlignmentPrompt{32085, "Tap an alignment, or choose it from the list."};
inline constexpr TextId LineChooserAlignmentShown{32086, "The chosen alignment is highlighted on the map."};
inline constexpr TextId MapStripInverse{23103, "Inverse"};
inline constexpr TextId MapStripTurn{23104, "Turn to"};
inline constexpr TextId MapStripStore{23105, "Store"};
inline constexpr TextId MapStripClose{23106, "Close"};
// Two pairs of placeholders; the three spaces between them keep the pairs apart on one line.
inline constexpr TextId MapStripCoordinates{23108, "%1 %2   %3 %4"};
inline constexpr TextId MapStripInverseResult{23109, "Total %1   Direction %2"};
inline constexpr TextId MapViewBarBack{23131, "Back"};
inline constexpr TextId MapViewBarBackTip{23132, "Back to the screen that showed the map"};
inline constexpr TextId View3DOrbit{20000, "Orbit"};
inline constexpr TextId View3DHorizontalGrid{20001, "Level grid"};
inline constexpr TextId View3DVerticalGrid{20003, "Upright grid"};
inline constexpr TextId View3DLookAt{20005, "Look at"};
inline constexpr TextId View3DGridSettings{20006, "Grids"};
inline constexpr TextId View3DAlongSection{20007, "Along section"};
inline constexpr TextId View3DClose{20011, "Close"};
inline constexpr TextId View3DOriginPrompt{20012, "Choose the corner point of the level grid."};
inline constexpr TextId View3DLookAtPrompt{20013, "Choose the point to look at."};
inline constexpr TextId GridSettingsTitle{20035, "Map Grids"};
inline constexpr TextId GridPickOrigin{20036, "Pick corner"};
inline constexpr TextId GridHorizontal{20037, "Level grid"};
inline constexpr TextId GridVertical{20038, "Upright grid on the projection plane"};
// X runs east and Y runs north in the grid settings, so originX is labelled as an easting and
// originY as a northing; the lengths and intervals below follow the same rule.
inline constexpr TextId GridOriginX{20039, "Corner easting"};
inline constexpr TextId GridOriginY{20040, "Corner northing"};
inline constexpr TextId GridOriginZ{20041, "Corner elevation"};
inline constexpr TextId GridLengthX{20042, "Length east"};
inline constexpr TextId GridLengthY{20043, "Length north"};
inline constexpr TextId GridIntervalX{20044, "Interval east"};
inline constexpr TextId GridIntervalY{20045, "Interval north"};
inline constexpr TextId GridVerticalHeight{20046, "Height"};
// Worded like GridVerticalFaces but a separate text, as each grid has its own face setting. Only
// the upright grid has a setting for its cell lines.
inline constexpr TextId GridHorizontalFaces{20047, "Filled cells"};
inline constexpr TextId GridVerticalFaces{20048, "Filled cells"};
inline constexpr TextId GridVerticalEdges{20049, "Cell lines"};
// Names what the defaults do: the level grid is fitted to the bounds of the drawing.
inline constexpr TextId GridDefaults{20050, "Whole drawing"};
inline constexpr TextId ParcelsTitle{23658, "Parcels"};
inline constexpr TextId ParcelsShown{23659, "Shown"};
inline constexpr TextId ParcelsName{23660, "Group and parcel"};
inline constexpr TextId ParcelsNone{23661, "The project has no parcels."};
inline constexpr TextId ParcelsStoreTitle{23662, "Store Parcel"};
// Yes stands for points only and No for points joined into a line, so No matches `joined` being
// true in StoreParcelCorners. Keep wording and answers together when either changes.
inline constexpr TextId ParcelsStoreQuestion{
    23663, "Store the parcel's corners as points only? No stores them and joins them into a closed line."};
inline constexpr TextId ParcelsStore{23664, "Store"};
inline constexpr TextId ParcelToolList{23686, "List"};
inline constexpr TextId ParcelToolStake{23687, "Stake"};
inline constexpr TextId ParcelToolStore{23688, "Store"};
inline constexpr TextId ParcelToolStoreTip{23689, "Store the parcel's corners as points"};
inline constexpr TextId ParcelToolClose{23690, "Close"};
// The trailing space is needed: StakeParcel appends the description, or the name when that is
// empty, directly, giving "Parcel Lot 7".
inline constexpr TextId ParcelToolParcel{23691, "Parcel "};
// Continues a line already begun, hence the leading comma and the trailing space before the owner.
inline constexpr TextId ParcelToolOwner{23692, ", owner "};
inline constexpr TextId ParcelToolStoreTitle{23693, "Store Parcel"};
// Same meaning of Yes and No as in ParcelsStoreQuestion; a change to one wording does not reach
// the other.
inline constexpr TextId ParcelToolStoreQuestion{
    23694, "Store the parcel's corners as points only? No stores them and joins them into a closed line."};
} // namespace Text
