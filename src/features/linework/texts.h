/*
 * Holds the wording of the linework features as pairs of a number and an English text. Places such
 * as %1 are filled by the code that shows the text, so their count and meaning are a contract with
 * that code: a reworded text must keep the same places, though it may change their order. Numbers
 * are not in sequence throughout, so look through the whole list before giving a new text a
 * number.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// The figure table
inline constexpr TextId FiguresTitle{45000, "Figures"};
// The place stands on a line of its own after the break, apart from the sentence the user reads
// first.
inline constexpr TextId FigureTableNotOpened{
    45001, "The figure database could not be opened. The project works without its linework.\n%1"};
inline constexpr TextId FigureTableNotOpen{45002, "The figure database is not open. Open the project again."};
inline constexpr TextId FigureNotSaved{45003, "The change to the linework could not be saved.\n%1"};
inline constexpr TextId FiguresLoading{45004, "Loading %1 figures"};

// Questions and refusals
inline constexpr TextId FigureTooShortToClose{
    45010, "A figure needs at least three points before it can be closed."};
// The first two places take the names of the figure's first and last point.
inline constexpr TextId FigureDeleteQuestion{
    45011, "Delete the figure from point %1 to point %2 (segments: %3)? Its points are kept."};
// Has no places, since an empty figure has no points to name.
inline constexpr TextId FigureDeleteEmptyQuestion{45012, "Delete this empty figure?"};
inline constexpr TextId FigureRemoveSegmentQuestion{45013, "Remove this segment?"};
// Code, index and name, as in "Figure EP:3 Fence"; the last place stays blank for a figure without
// a name.
inline constexpr TextId FigureHeading{45014, "Figure %1:%2 %3"};
// Serves straight segments and arcs about a centre alike; the centre is not named.
inline constexpr TextId FigureSegmentBetween{45015, "From %1 to %2"};

// The segment report
inline constexpr TextId FigureArcRight{45020, "Arc to the right"};
inline constexpr TextId FigureArcLeft{45021, "Arc to the left"};
// This text and the next take the same three ids in chain order: start, middle, end. The report
// picks one of them and fills both the same way, so their places must stay alike.
inline constexpr TextId FigureArcAboutCentre{45022, "From %1 about centre %2 to %3"};
inline constexpr TextId FigureArcThroughPoint{45023, "From %1 through %2 to %3"};
inline constexpr TextId FigureArcOfDrawing{45024, "Arc of a drawing"};
inline constexpr TextId FigureArcLength{45025, "Arc length: %1"};
// Shared by the reports on arcs and on circles.
inline constexpr TextId FigureRadius{45026, "Radius: %1"};
// The third place is filled with an empty text when the centre has no elevation.
inline constexpr TextId FigureCircleCentre{63904, "Centre: N %1, E %2, Elev %3"};
inline constexpr TextId FigureCircumference{63905, "Circumference: %1"};
// For arcs only; a straight segment gives its difference in the line with the slope distance.
inline constexpr TextId FigureRise{45027, "Elevation difference: %1"};
inline constexpr TextId FigureLineBetween{45028, "Line from %1 to %2"};
inline constexpr TextId FigureLineOfDrawing{45029, "Line of a drawing"};
inline constexpr TextId FigureLineMeasures{45030, "Length: %1  Direction: %2"};
// The grade arrives with its percent sign, or as the word for vertical, so the text must not add a
// sign of its own.
inline constexpr TextId FigureSlopeMeasures{45031, "Slope distance: %1  Grade: %2  Elevation difference: %3"};
inline constexpr TextId FigureGradeVertical{45032, "vertical"};
// Used for closed figures in each unit shown and for circles; the unit has to come with the value.
inline constexpr TextId FigureArea{45033, "Area: %1"};
inline constexpr TextId FigurePerimeter{45034, "Perimeter: %1"};
inline constexpr TextId FigureTotalLength{45035, "Length from %1 to %2: %3"};
inline constexpr TextId FigureTotalSlopeLength{45036, "Slope length from %1 to %2: %3"};
// The two drawing texts have a single place, as a drawing's points have no ids. They cannot stand
// in for the two above, which expect both end points before the length.
inline constexpr TextId FigureDrawingTotalLength{45053, "Length: %1"};
inline constexpr TextId FigureDrawingTotalSlopeLength{45054, "Slope length: %1"};

// The figure list
inline constexpr TextId FigureListTitle{45040, "Figure List"};
inline constexpr TextId FigureListEmpty{45041, "No figures"};
inline constexpr TextId FigureOpenOnly{45042, "Open Only"};
inline constexpr TextId FigureEndOrReopen{45043, "End/Reopen"};
inline constexpr TextId FigureNew{45044, "New"};
inline constexpr TextId FigureClose{45045, "Close Figure"};
inline constexpr TextId FigureGisAttributes{45046, "GIS Attributes"};
inline constexpr TextId FigureGisAttributesTip{45047, "View/Edit GIS Attributes"};
inline constexpr TextId FigureColumnIndex{45048, "No."};
inline constexpr TextId FigureColumnOpen{45049, "Open"};
inline constexpr TextId FigureColumnCode{45050, "Code"};
inline constexpr TextId FigureColumnPoints{45051, "Points"};
inline constexpr TextId FigureColumnClosed{45052, "Closed"};

// A new figure
inline constexpr TextId NewFigureTitle{45060, "New Figure"};
inline constexpr TextId NewFigureLabel{45061, "Figure"};
inline constexpr TextId NewFigureName{45062, "Name"};

// The strip of a tapped line
inline constexpr TextId LineCmdContinue{45810, "Continue"};
inline constexpr TextId LineCmdEnd{45811, "End"};
inline constexpr TextId LineCmdReverse{45812, "Reverse"};
inline constexpr TextId LineCmdPartition{45813, "Divide"};
inline constexpr TextId LineCmdDeleteSegment{45814, "Remove Segment"};
inline constexpr TextId LineCmdDeleteFigure{45815, "Delete Figure"};
inline constexpr TextId LineCmdClose{45816, "Close"};
inline constexpr TextId LineCmdList{45817, "List"};
inline constexpr TextId LineCmdDraw{45818, "Draw"};
inline constexpr TextId LineCmdSpline{45819, "Spline"};
inline constexpr TextId LineCmdToFigure{45820, "To Figure"};
inline constexpr TextId LineCmdOffset{45821, "Offset"};
inline constexpr TextId LineCmdStake{45822, "Stake"};
inline constexpr TextId LineCmdReport{45823, "Segment Report"};
inline constexpr TextId LineCmdLeave{45824, "Leave"};
inline constexpr TextId LineCmdNo{45848, "No"};
inline constexpr TextId LineCmdYes{45849, "Yes"};
inline constexpr TextId LineCmdEndQuestion{45825, "End figure %1? No more points will join it."};
// Both answers close the figure and differ only in whether it stays open for points, so the
// wording has to explain what No does.
inline constexpr TextId LineCmdCloseQuestion{
    45826,
    "Close figure %1 back to its first point and end it? No closes it and leaves it open for more points."};
// This question and the next are opposites: one turns straight segments into splines, the other
// turns splines back.
inline constexpr TextId LineCmdSplineQuestion{45827, "Make every straight segment of figure %1 a spline?"};
inline constexpr TextId LineCmdUnsplineQuestion{45828, "Make every spline of figure %1 straight again?"};
inline constexpr TextId LineCmdSegmentLine{45829, "%1: from %2 to %3"};
inline constexpr TextId LineCmdSegmentArcCentre{45830, "%1: arc from %2 about %3 to %4"};
// The open variants of the arc texts lack the last place, for an arc whose end point is not there
// yet.
inline constexpr TextId LineCmdSegmentArcCentreOpen{45831, "%1: arc from %2 about %3"};
inline constexpr TextId LineCmdSegmentArcThrough{45832, "%1: arc from %2 through %3 to %4"};
inline constexpr TextId LineCmdSegmentArcThroughOpen{45833, "%1: arc from %2 through %3"};
inline constexpr TextId LineCmdDrawingLine{45834, "Line of the drawing layer %1"};
inline constexpr TextId LineCmdDrawingCircle{63906, "Circle of the drawing layer %1"};
inline constexpr TextId LineCmdCircleStored{63907, "The circle's centre and %1 points on it are stored."};
inline constexpr TextId LineCmdDrawingStored{45835, "The line is now figure %1, through %2 new points."};
inline constexpr TextId LineCmdDrawingNotStored{
    45836, "The line could not be made a figure: point %1 could not be stored."};
// The place takes a number of points here, while the text before it takes the name of one point.
inline constexpr TextId LineCmdDrawingPointsStored{45837,
                                                   "The line's %1 new points are stored, without a figure."};
inline constexpr TextId DrawingStoreTitle{27802, "Store Linework"};
// No asks for more than Yes here: the line is stored in addition to the points.
inline constexpr TextId DrawingStorePointsOnly{27803,
                                               "Store only the points? Answer No to store a line through "
                                               "them as well."};
/// The note of the points stored from a drawing's line.
inline constexpr TextId DrawingStoredNote{27806, "From a drawing"};

// Dividing a segment
inline constexpr TextId PartitionMethodLabel{45840, "Divide by"};
inline constexpr TextId PartitionByParts{45841, "Number of parts"};
inline constexpr TextId PartitionByInterval{45842, "Interval"};
inline constexpr TextId PartitionByAngle{45843, "Arc angle"};
// One label for all three ways to divide: the value is a count, a distance or an angle in degrees,
// depending on the method.
inline constexpr TextId PartitionValueLabel{45844, "Value"};
inline constexpr TextId PartitionApply{45845, "Apply"};
inline constexpr TextId PartitionClose{45846, "Close"};
// Names the point that failed and tells the user that the figure has not changed.
inline constexpr TextId PartitionNotStored{45847,
                                           "Point %1 could not be stored; the figure was left as it was."};

} // namespace Text
