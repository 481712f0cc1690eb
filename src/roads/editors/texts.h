/*
 * Holds the wording that the road editors show, as pairs of a number and an English text fixed at
 * compile time. Code names a constant and either hands it over as it is, as readStation does with
 * a prompt's title, or turns it into a string with CLoadStr, as radiusText does. All blocks reopen
 * one namespace, so a name must be free in the whole of Text, not just in its block. The numbers
 * do not follow the order of the lines, and no number occurs twice here. Texts with markers such
 * as %1 must be filled in before use.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Stations typed in the road editors
inline constexpr TextId StationError{46800, "Station Error"};
inline constexpr TextId StationNotChosen{46801, "No occurrence of the station \"%1\" was chosen."};
inline constexpr TextId StationOccurrenceTitle{46802, "Station Occurrence"};
// With a station equation at internal 500 that goes from 500 back to 400 ahead, display station
// 450 lies both at internal 450 and at 500 + (450 - 400) = 550, so the typed text alone cannot
// settle it.
inline constexpr TextId StationOccurrenceQuestion{
    46803, "The station %1 occurs more than once on this alignment. Which one is meant?"};
inline constexpr TextId Occurrence{46804, "Occurrence"};
// Halves of one description: a Between text tells where a stretch starts, an And text where it
// ends. With a single equation the two stretches run from the start to the equation and from the
// equation to the end. The halves that end in a colon leave room for the equation itself.
inline constexpr TextId BetweenEquation{46805, "Between Station Equation:"};
inline constexpr TextId BetweenStart{46806, "Between Start of Alignment"};
inline constexpr TextId AndEquation{46807, "and Station Equation:"};
inline constexpr TextId AndEnd{46808, "and End of Alignment"};

// Station equations
inline constexpr TextId NewStationEquation{46810, "New Station Equation"};
inline constexpr TextId EditStationEquation{46811, "Station Equation"};
inline constexpr TextId InternalStation{46812, "Internal station"};
inline constexpr TextId BackStation{46813, "Station back"};
inline constexpr TextId AheadStation{46814, "Station ahead"};
inline constexpr TextId EquationDescription{46815, "Description"};
inline constexpr TextId InternalStationMissing{16155, "Enter the internal station."};
inline constexpr TextId BackStationMissing{16156, "Enter the station back."};
inline constexpr TextId AheadStationMissing{16157, "Enter the station ahead."};
// The Missing texts above answer an empty field, the Invalid ones a field with other characters.
// Each of the three spells out the accepted characters, so a change to these has to reach all
// three.
inline constexpr TextId InternalStationInvalid{
    16158, "The internal station may hold only digits, \".\", \"+\" and \"-\"."};
inline constexpr TextId BackStationInvalid{16159,
                                           "The station back may hold only digits, \".\", \"+\" and \"-\"."};
inline constexpr TextId AheadStationInvalid{
    16160, "The station ahead may hold only digits, \".\", \"+\" and \"-\"."};
inline constexpr TextId EquationOffRoad{46816, "The station equation must lie on the alignment."};
inline constexpr TextId EquationExists{46817,
                                       "There is a station equation at that internal station already."};
} // namespace Text

namespace Text {
// Element editors
inline constexpr TextId LineEditorTitle{46820, "Line"};
// "Start station" also stands in CurveStartStation, SpiralStartStation and ZoneStartStation, each
// with its own number, so rewording one leaves the other three as they were.
inline constexpr TextId StartStation{46821, "Start station"};
inline constexpr TextId StartPoint{46822, "Start point"};
inline constexpr TextId Direction{46823, "Direction"};
inline constexpr TextId Length{46824, "Length"};
inline constexpr TextId EndStation{46825, "End station"};
inline constexpr TextId EndPoint{46826, "End point"};
inline constexpr TextId EndStationError{46827, "End Station Error"};
inline constexpr TextId StartNorthing{46828, "Start north"};
inline constexpr TextId StartEasting{46829, "Start east"};
inline constexpr TextId EndNorthing{46830, "End north"};
inline constexpr TextId EndEasting{46831, "End east"};
inline constexpr TextId PointNotFound{46832, "There is no point \"%1\" in the project."};
inline constexpr TextId ElementUnsolved{46833, "These values give no element. Correct them, or cancel."};
} // namespace Text

namespace Text {
// Curve editor and calculator
inline constexpr TextId CurveEditorTitle{20870, "Curve"};
inline constexpr TextId CurveCalculatorTitle{20866, "Curve Calculator"};
inline constexpr TextId StoreEndPoint{20867, "Store End"};
inline constexpr TextId StoreCentrePoint{20869, "Store Centre"};
inline constexpr TextId CurveMethod{46840, "Known"};
// The Method texts name the two values that are known. Radius and chord need a chord no longer
// than twice the radius, and a shorter one still fits two arcs, one below and one above a half
// circle.
inline constexpr TextId MethodRadiusDelta{20851, "Radius and delta"};
inline constexpr TextId MethodRadiusChord{20852, "Radius and chord"};
inline constexpr TextId MethodRadiusLength{20853, "Radius and length"};
inline constexpr TextId MethodArcDegreeDelta{20854, "Degree (arc) and delta"};
inline constexpr TextId MethodArcDegreeChord{20855, "Degree (arc) and chord"};
inline constexpr TextId MethodArcDegreeLength{20856, "Degree (arc) and length"};
inline constexpr TextId MethodChordDegreeDelta{20857, "Degree (chord) and delta"};
inline constexpr TextId MethodChordDegreeChord{20858, "Degree (chord) and chord"};
inline constexpr TextId MethodChordDegreeLength{20859, "Degree (chord) and length"};
inline constexpr TextId MethodChordDelta{20860, "Chord and delta"};
inline constexpr TextId MethodLengthDelta{20861, "Length and delta"};
inline constexpr TextId MethodCentreEnd{20862, "Centre and end point"};
inline constexpr TextId MethodCentreDelta{20863, "Centre and delta"};
inline constexpr TextId MethodCentreChord{20864, "Centre and chord"};
inline constexpr TextId MethodCentreLength{20865, "Centre and length"};
inline constexpr TextId Rotation{20873, "Turn"};
inline constexpr TextId TurnRight{20901, "Right"};
inline constexpr TextId TurnLeft{20902, "Left"};
// For radius 100 and delta 90 degrees the length is 100 * pi / 2 = 157.08, the chord 2 * 100 * sin
// 45 = 141.42 and the tangent 100 * tan 45 = 100.
inline constexpr TextId CurveLength{20874, "Length"};
inline constexpr TextId CurveRadiusValue{20875, "Radius"};
inline constexpr TextId Chord{20876, "Chord"};
inline constexpr TextId ChordDirection{20877, "Chord direction"};
inline constexpr TextId Delta{20878, "Delta"};
// In common surveying use the arc form is the angle over an arc of 100 units, the chord form that
// over a chord of 100 units. For 5 degrees the first gives a radius of 5729.58 / 5 = 1145.92 and
// the second 50 / sin 2.5 = 1146.28, so the two captions must not be swapped.
inline constexpr TextId ArcDegree{20879, "Degree of curve (arc)"};
inline constexpr TextId ChordDegree{20880, "Degree of curve (chord)"};
inline constexpr TextId Tangent{20883, "Tangent"};
inline constexpr TextId CentrePoint{20884, "Centre point"};
inline constexpr TextId CentreNorthing{20885, "Centre north"};
inline constexpr TextId CentreEasting{20886, "Centre east"};
inline constexpr TextId CurveStartPoint{20887, "Start point"};
inline constexpr TextId CurveStartStation{20888, "Start station"};
inline constexpr TextId CurveStartNorthing{20889, "Start north"};
inline constexpr TextId CurveStartEasting{20890, "Start east"};
inline constexpr TextId StartDirection{20891, "Start direction"};
inline constexpr TextId CurveEndPoint{20892, "End point"};
inline constexpr TextId CurveEndStation{20893, "End station"};
inline constexpr TextId CurveEndNorthing{20894, "End north"};
inline constexpr TextId CurveEndEasting{20895, "End east"};
inline constexpr TextId EndDirection{20896, "End direction"};
// The PI, where the tangents meet, is stationed along the tangent, the end along the arc. With
// radius 100, delta 90 degrees and start station 1000 the PI is at 1100 and the end at 1157.08,
// not at 1200.
inline constexpr TextId PiStation{20897, "PI station"};
inline constexpr TextId PiNorthing{20898, "PI north"};
inline constexpr TextId PiEasting{20899, "PI east"};
inline constexpr TextId NoCurve{20900, "These values give no curve."};
inline constexpr TextId PickCentrePoint{20903, "Tap the curve's centre point"};
inline constexpr TextId PickStartPoint{20904, "Tap the curve's start point"};
inline constexpr TextId PickEndPoint{20905, "Tap the curve's end point"};
} // namespace Text

namespace Text {
// Spiral and spiral-curve-spiral editors
inline constexpr TextId SpiralEditorTitle{24466, "Spiral"};
inline constexpr TextId SpiralRotation{24467, "Turn"};
inline constexpr TextId StartRadius{24468, "Start radius"};
inline constexpr TextId EndRadius{24469, "End radius"};
inline constexpr TextId SpiralLength{24470, "Length"};
// For a clothoid this is half the length times the sum of the curvatures at both ends. From a
// straight end to radius 200 over a length of 100 it is 100 / 2 * (0 + 1 / 200) = 0.25 radians,
// about 14.3 degrees.
inline constexpr TextId SpiralAngle{24471, "Spiral angle"};
inline constexpr TextId SpiralStartStation{24472, "Start station"};
inline constexpr TextId SpiralStartNorthing{24473, "Start north"};
inline constexpr TextId SpiralStartEasting{24474, "Start east"};
inline constexpr TextId SpiralStartDirection{24475, "Start direction"};
inline constexpr TextId SpiralEndStation{24476, "End station"};
inline constexpr TextId SpiralEndNorthing{24477, "End north"};
inline constexpr TextId SpiralEndEasting{24478, "End east"};
inline constexpr TextId SpiralEndDirection{24479, "End direction"};
inline constexpr TextId SpiralPiNorthing{24480, "PI north"};
inline constexpr TextId SpiralPiEasting{24481, "PI east"};
inline constexpr TextId NoSpiral{24482, "These values give no spiral."};
// radiusText writes this and readRadius looks for it, comparing as many leading characters as it
// has. It must not be empty, since readRadius would then take every entry as infinite.
// RadiusInvalid spells the word out too, so the two change together.
inline constexpr TextId InfiniteRadius{24485, "INF"};
inline constexpr TextId RadiusInvalid{46850, "Enter a radius greater than 0, or INF for a straight line."};

inline constexpr TextId ScsEditorTitle{24233, "Spiral-Curve-Spiral"};
inline constexpr TextId EntrySpiralLength{24235, "Entry spiral length"};
inline constexpr TextId ExitSpiralLength{24236, "Exit spiral length"};
inline constexpr TextId CurveRadius{24237, "Curve radius"};
inline constexpr TextId ScsCurveLength{24238, "Curve length"};
// The letters give the joints in travel order: tangent to spiral, spiral to curve, curve to
// spiral, spiral to tangent. With TS at 1000, spirals of 50 and a curve of 120, SC lies at 1050,
// CS at 1170 and ST at 1220.
inline constexpr TextId TsStation{24239, "TS station"};
inline constexpr TextId TsNorthing{24240, "TS north"};
inline constexpr TextId TsEasting{24241, "TS east"};
inline constexpr TextId TsDirection{24242, "TS direction"};
inline constexpr TextId ScStation{24243, "SC station"};
inline constexpr TextId ScNorthing{24244, "SC north"};
inline constexpr TextId ScEasting{24245, "SC east"};
inline constexpr TextId CsStation{24246, "CS station"};
inline constexpr TextId CsNorthing{24247, "CS north"};
inline constexpr TextId CsEasting{24248, "CS east"};
inline constexpr TextId StStation{24249, "ST station"};
inline constexpr TextId StNorthing{24250, "ST north"};
inline constexpr TextId StEasting{24251, "ST east"};
inline constexpr TextId StDirection{24252, "ST direction"};
inline constexpr TextId NoScs{24253, "These values give no spiral-curve-spiral."};
} // namespace Text

namespace Text {
// Alignment editor
inline constexpr TextId AlignEditorTitle{46860, "Alignment: "};
inline constexpr TextId EntryHeading{46861, "Element"};
inline constexpr TextId LengthHeading{46862, "Length"};
inline constexpr TextId StationHeading{46863, "End station"};
inline constexpr TextId TypeLine{46864, "Line"};
inline constexpr TextId TypeCurve{46865, "Curve"};
inline constexpr TextId TypeSpiral{46866, "Spiral"};
inline constexpr TextId TypeChain{46867, "Chain"};
inline constexpr TextId TypeEquation{46868, "Station Equation"};
inline constexpr TextId TypeScs{46869, "Spiral-Curve-Spiral"};
inline constexpr TextId AddElement{46870, "Add"};
inline constexpr TextId EditElement{46871, "Edit"};
inline constexpr TextId DeleteElement{46872, "Delete"};
inline constexpr TextId DeleteEntryQuestion{46873, "Delete entry %1 of the alignment?"};
inline constexpr TextId AddElementTitle{46874, "Add to Alignment"};
// Quotes the label of AddElement, as NoPvis does for AppendPvi and NoZones for AddZone; a new
// label needs its message changed as well.
inline constexpr TextId NoElements{46875, "No elements yet: tap Add."};
} // namespace Text

namespace Text {
// Profile editor
inline constexpr TextId ProfileEditorTitle{23895, "Vertical Alignment: %1"};
inline constexpr TextId AppendPvi{23889, "Add"};
inline constexpr TextId InsertPvi{23890, "Insert"};
inline constexpr TextId DeletePvi{23891, "Delete"};
// A parabola has a high or low point inside it only where the grade changes sign. From +2 % to -3
// % over a length of 100 the highest point lies 2 / (2 + 3) * 100 = 40 past the start.
inline constexpr TextId KeyPointList{23894, "High/Low"};
inline constexpr TextId PviKindHeading{23896, "Kind"};
inline constexpr TextId PviStationHeading{46991, "Station"};
inline constexpr TextId PviElevationHeading{23898, "Elevation"};
inline constexpr TextId PviGradeHeading{23899, "Grade %"};
inline constexpr TextId PviLengthHeading{23900, "Length"};
inline constexpr TextId PviLengthOutHeading{23901, "Length out"};
inline constexpr TextId PviRadiusHeading{46880, "Radius"};
inline constexpr TextId KindPvi{23902, "PVI"};
inline constexpr TextId KindParabola{23903, "Parabola"};
inline constexpr TextId KindAsymmetric{23904, "Asymmetric parabola"};
inline constexpr TextId KindCircular{23905, "Circular curve"};
inline constexpr TextId KeyPointHeading{23906, "Point"};
inline constexpr TextId HighPoint{23909, "High"};
inline constexpr TextId LowPoint{23910, "Low"};
// Several causes share this text. As an example of overlap, PVIs at 100 and 160 with symmetric
// curves of 80 and 60 need 40 + 30 = 70 between them but have only 60.
inline constexpr TextId ProfileInvalid{
    23911,
    "Element %1 lacks its station or elevation, is out of order, or its curve overlaps a neighbour's."};
inline constexpr TextId DeletePviTitle{23912, "Delete Element"};
inline constexpr TextId DeletePviQuestion{23913, "Delete the element at %1, elevation %2?"};
inline constexpr TextId PviKind{46881, "Type"};
inline constexpr TextId PviStation{46882, "PVI station"};
inline constexpr TextId PviElevation{46883, "PVI elevation"};
inline constexpr TextId PviLength{46884, "Curve length"};
inline constexpr TextId PviLengthIn{46885, "Length in"};
inline constexpr TextId PviLengthOut{46886, "Length out"};
inline constexpr TextId PviRadius{46887, "Curve radius"};
inline constexpr TextId ElevationAt{46888, "Elevation at station"};
inline constexpr TextId ElevationThere{46889, "Design elevation"};
inline constexpr TextId NoPvis{46890, "No elements yet: tap Add."};
} // namespace Text

namespace Text {
// Template and zone editors
inline constexpr TextId TemplateEditorTitle{46899, "Template: "};
inline constexpr TextId TemplateSide{46891, "Side"};
inline constexpr TextId LeftSide{46892, "Left"};
inline constexpr TextId RightSide{46893, "Right"};
inline constexpr TextId ZoneHeading{46894, "Zone"};
inline constexpr TextId ZoneWidthHeading{46895, "Width"};
// A percent sign with no digit after it is no marker for QString::arg, so it stays as written here
// and in the other captions that end in one.
inline constexpr TextId ZoneSlopeHeading{46896, "Slope %"};
inline constexpr TextId AddZone{46897, "Add"};
inline constexpr TextId EditZone{46898, "Edit"};
inline constexpr TextId DeleteZone{46960, "Delete"};
inline constexpr TextId CopyZones{46961, "Copy to Other Side"};
// Namespace Icon has a ZoneInward and a ZoneOutward too, an arrow up and an arrow down, so callers
// need the namespace to tell picture from words. The numbers 48818 and 48819 fall among those of
// the row texts further down.
inline constexpr TextId ZoneInward{48818, "Move towards the centre line"};
inline constexpr TextId ZoneOutward{48819, "Move away from the centre line"};
inline constexpr TextId SectionStation{46962, "Section at station"};
inline constexpr TextId SectionPoints{46963, "Section"};
inline constexpr TextId SectionPoint{46964, "%1: %2"};
inline constexpr TextId NoSection{46965, "No design elevation at this station."};
inline constexpr TextId NoZones{46966, "No zones on this side: tap Add."};
inline constexpr TextId NumberedZone{46967, "Zone %1"};
// The markers stand out of order: %1 is the side and %2 the zone's name. QString::arg fills the
// lowest marker first, so the side goes in before the name: "left" and then "Lane" give: Delete
// the zone "Lane" of the left side? With the name last, a %1 inside it is not filled in again.
inline constexpr TextId DeleteZoneQuestion{46968, "Delete the zone \"%2\" of the %1 side?"};
inline constexpr TextId CopyZonesQuestion{46969, "Replace the zones of the other side by those of this one?"};
inline constexpr TextId ZoneEditorTitle{46970, "Zone: "};
inline constexpr TextId ZoneName{46971, "Name"};
inline constexpr TextId ZonePriority{46972, "Order from the centre"};
inline constexpr TextId ZoneStartStation{46973, "Start station"};
inline constexpr TextId ZoneEndStation{46974, "End station"};
inline constexpr TextId ZoneStartWidth{46975, "Start width"};
inline constexpr TextId ZoneEndWidth{46976, "End width"};
// Slope and rise are two ways to give one height: over a width of 3.5 a slope of 2 % and a rise of
// 0.07 come to the same.
inline constexpr TextId ZoneVertType{46977, "Vertical value"};
inline constexpr TextId VertSlope{46978, "Slope %"};
inline constexpr TextId VertRise{46979, "Rise"};
inline constexpr TextId ZoneStartValue{46980, "Start value"};
inline constexpr TextId ZoneEndValue{46981, "End value"};
inline constexpr TextId ZoneCutSlope{46982, "Cut slope %"};
inline constexpr TextId ZoneFillSlope{46983, "Fill slope %"};
inline constexpr TextId ZoneStationsReversed{46984, "The end station must lie after the start station."};
} // namespace Text

namespace Text {
// Chain editor
inline constexpr TextId ChainEditorTitle{46985, "Chain"};
inline constexpr TextId ChainPointHeading{46986, "Point"};
inline constexpr TextId ChainNorthHeading{46987, "North"};
inline constexpr TextId ChainEastHeading{46988, "East"};
inline constexpr TextId DeleteChainPoint{46990, "Delete"};
inline constexpr TextId ClearChain{46992, "Clear All"};
inline constexpr TextId DeleteChainPointQuestion{46993, "Take the point \"%1\" out of the chain?"};
inline constexpr TextId ClearChainQuestion{46994, "Take every point out of the chain?"};
inline constexpr TextId ChainProfileQuestion{
    46995, "Make a vertical alignment from the elevations of the chain's points?"};
inline constexpr TextId ChainProfileName{46996, "Chain vertical %1"};
inline constexpr TextId ChainProfileCaption{46997, "Name of the vertical alignment:"};
inline constexpr TextId ChainPointsMissing{46998, "Every point of the chain must be a project point."};
// Quotes two labels declared with the map texts, PickChainPointButton and TakeLinePoints, and has
// to follow them when they change.
inline constexpr TextId NoChainPoints{46999, "No points yet: tap Pick Point, or take them From Line."};
inline constexpr TextId ChainProfileExists{46948, "There is a vertical alignment of that name already: "};
} // namespace Text

namespace Text {
// Rows of a zone that change it along the road
inline constexpr TextId ZoneSlopeRows{48800, "Slopes (%1)"};
inline constexpr TextId ZoneWidthRows{48801, "Widths (%1)"};
inline constexpr TextId ZoneCutFillRows{48802, "Cut/Fill (%1)"};
inline constexpr TextId ZoneSlopeRowsTitle{48803, "Slopes of "};
inline constexpr TextId ZoneWidthRowsTitle{48804, "Widths of "};
inline constexpr TextId ZoneCutFillRowsTitle{48805, "Cut and Fill of "};
inline constexpr TextId RowStartStation{48806, "From station"};
inline constexpr TextId RowEndStation{48807, "To station"};
inline constexpr TextId RowStartValue{48808, "Start"};
inline constexpr TextId RowEndValue{48809, "End"};
inline constexpr TextId RowCut{48810, "Cut %"};
inline constexpr TextId RowFill{48811, "Fill %"};
inline constexpr TextId AddRow{48812, "Add"};
inline constexpr TextId DeleteRow{48813, "Delete"};
inline constexpr TextId DeleteAllRows{48814, "Delete All"};
inline constexpr TextId DeleteAllSlopeRowsQuestion{48815, "Delete all slope rows of the zone?"};
inline constexpr TextId NoRows{48816, "No rows: the zone's own values hold all along it."};
inline constexpr TextId RowType{48817, "Vertical value"};
// Slope and rise have separate pairs because a start of 2 means 2 % in one and a height of 2 in
// the other.
inline constexpr TextId RowStartSlope{48820, "Start %"};
inline constexpr TextId RowStartRise{48821, "Start rise"};
inline constexpr TextId RowEndSlope{48822, "End %"};
inline constexpr TextId RowEndRise{48823, "End rise"};
inline constexpr TextId RowStartWidth{48824, "Start width"};
inline constexpr TextId RowEndWidth{48825, "End width"};

// The editors on the map
inline constexpr TextId ShowMap{48831, "Map"};
inline constexpr TextId ShowPreview{48832, "Show Preview"};
inline constexpr TextId HidePreview{48833, "Hide Preview"};
inline constexpr TextId PickLineEndPoint{48834, "Tap the line's end point"};
inline constexpr TextId PickChainPoint{48835, "Tap the next point of the chain"};
inline constexpr TextId PickChainPointButton{48836, "Pick Point"};
inline constexpr TextId TakeLinePoints{48837, "From Line"};
inline constexpr TextId LineHasNoPoints{48838, "The line has no stored points to take."};
inline constexpr TextId SectionSlider{48839, "Station along the road"};
inline constexpr TextId ZoneTypeHeading{48847, "Type"};
inline constexpr TextId ZoneRiseHeading{48848, "Rise"};
// Heads the choice between the two texts that follow; the values can differ because a zone's width
// and slope may change between its start and its end.
inline constexpr TextId TemplateValues{48849, "Values"};
inline constexpr TextId TemplateStartValues{48850, "Of the template"};
inline constexpr TextId TemplateStationValues{48851, "At the station"};
inline constexpr TextId SlopeUnreadable{48852, "\"%1\" is no slope in percent."};
inline constexpr TextId DeleteAllZones{48853, "Delete All"};
inline constexpr TextId DeleteAllZonesQuestion{48854, "Delete all zones of the %1 side?"};
// Zero itself is refused by this wording.
inline constexpr TextId SlopeNotAboveZero{48855, "A cut or fill slope must be above 0 %."};
inline constexpr TextId DeleteAllWidthRowsQuestion{48856, "Delete all width rows of the zone?"};
inline constexpr TextId DeleteAllCutFillRowsQuestion{48857, "Delete all cut/fill rows of the zone?"};
inline constexpr TextId DeleteSlopeRowQuestion{48858, "Delete the selected slope row?"};
inline constexpr TextId DeleteWidthRowQuestion{48859, "Delete the selected width row?"};
inline constexpr TextId DeleteCutFillRowQuestion{48860, "Delete the selected cut/fill row?"};
} // namespace Text
