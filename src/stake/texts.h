/*
 * Holds the words that staking shows, as compile-time pairs of a number and an English text.
 * Whoever shows a text fills its %1 to %4 marks or joins it to a value, so the marks and the
 * spaces at either end are as much a part of a constant as its words. The same words can stand
 * under several numbers, and changing one leaves its twins as they were. The numbers follow
 * neither the order of the lines nor the groups, so a new one cannot be worked out from its
 * neighbours.
 */
#pragma once

#include "instrument/ts/texts.h"
#include "platform/base/TextCatalogue.h"
#include "ui/texts.h"

namespace Text {

// The words that send the rod somewhere. One table: a wrong word sends it the wrong way.
inline constexpr TextId StakeNorth{24681, "North"};
// The choice within a pair follows the sign of target minus rod. With the target at north 105, a
// rod at 102 has 3 to go North, and a rod at 109 has 4 to go South. East and West work the same
// way.
inline constexpr TextId StakeSouth{24668, "South"};
inline constexpr TextId StakeEast{24691, "East"};
inline constexpr TextId StakeWest{24683, "West"};
// A side means something only beside a facing direction. A target 2 m to the right of someone who
// faces the instrument is 2 m to the left once they turn their back to it, so the word must match
// the reference in use.
inline constexpr TextId StakeRight{24686, "Right"};
inline constexpr TextId StakeLeft{24688, "Left"};
inline constexpr TextId StakeIn{24666, "In"};
inline constexpr TextId StakeOut{24670, "Out"};
inline constexpr TextId StakeAhead{24710, "Ahead"};
// Reads the same as StakeAhead but has its own number, 24622 against 24710. A new wording for one
// has to be repeated for the other if they are to stay alike.
inline constexpr TextId StakeAheadNorth{24622, "Ahead"};
inline constexpr TextId StakeBack{24705, "Back"};
// Cut means that the ground lies above the design and must come down, Fill that it lies below and
// must come up. With a design of 100.00, a rod at 101.20 is a cut of 1.20 and a rod at 99.50 a
// fill of 0.50.
inline constexpr TextId StakeCut{24637, "Cut"};
inline constexpr TextId StakeFill{24652, "Fill"};
// The third outcome beside Cut and Fill: with no difference left, neither direction would be true.
inline constexpr TextId StakeOnGrade{24632, "On grade"};
// Lower case suits the middle of a sentence. StakeResultsOnCentre and AlignStakeOnCentre hold the
// same words with a capital, for the start of a line.
inline constexpr TextId StakeCentreLine{24591, "on the centre line"};
inline constexpr TextId StakeRightOf{24592, "right"};
inline constexpr TextId StakeLeftOf{24593, "left"};
// One-letter sides for places too narrow for the words. They must agree with StakeRightOf and
// StakeLeftOf, or one offset would be shown on both sides of the line.
inline constexpr TextId StakeSideRight{24718, "R"};
inline constexpr TextId StakeSideLeft{24719, "L"};

// Stake strip
inline constexpr TextId StakePointCaption{24595, "Stake %1 (%2)"};
// Used as %2 of the caption above, this gives "Stake 12 (no code)" where an empty code would leave
// a bare pair of brackets.
inline constexpr TextId StakeNoDescription{24596, "no code"};
inline constexpr TextId StakeElevationCaption{15071, "Stake elevation %1"};
inline constexpr TextId StakeSurfaceCaption{15070, "Stake surface %1"};
inline constexpr TextId StakeSurfaceElevation{61040, "Surface"};
inline constexpr TextId StakeNoSurface{61041,
                                       "The project has no surface. Build one in the surface manager first."};
inline constexpr TextId StakeExit{24602, "Exit"};
inline constexpr TextId StakeSettings{24604, "Settings"};
inline constexpr TextId StakeZoom{24600, "Zoom"};
inline constexpr TextId StakeReport{24606, "Report"};
inline constexpr TextId StakeNextPoint{24951, "Next Point"};
// Has no space at its end, whereas StakeViewTurnTo has one. The two are not interchangeable where
// an angle is joined straight on.
inline constexpr TextId StakeTurnAngle{24611, "Turn to"};
inline constexpr TextId StakeInstrumentAt{24659, "Now at"};
inline constexpr TextId StakeDirection{24658, "Direction"};
inline constexpr TextId StakeDistance{24694, "Distance"};
inline constexpr TextId StakeStale{24623, "No current position"};
// Dashes say that there is no value. A 0.00 in their place would read as a rod standing exactly on
// the point. The along, across and height dashes have separate numbers, so each can change alone.
inline constexpr TextId StakeAlongPlaceholder{32107, "--"};
inline constexpr TextId StakeAcrossPlaceholder{32108, "--"};
inline constexpr TextId StakeHeightPlaceholder{32109, "--"};
// The leading space separates this tail from the word or number it follows. Trimming it would run
// the two together.
inline constexpr TextId StakeToSurface{24629, " to surface"};
inline constexpr TextId StakeToDesign{15765, ""};
inline constexpr TextId StakeDesignElevation{24617, "Design"};
inline constexpr TextId StakeCurrentElevation{27602, "Current"};
// Missing is not the same as zero. An elevation of 0.00 is a valid design height and gives a cut
// or fill, while without an elevation there is nothing to subtract from.
inline constexpr TextId StakeNoDesignElevation{24620, "No design elevation"};
inline constexpr TextId StakeStationLabel{24698, "Station"};
inline constexpr TextId StakeOffAlignment{24619, "Off the alignment"};

// Next-point menu
inline constexpr TextId StakeNextInList{24952, "Next in the staking list"};
inline constexpr TextId StakeNearestInList{24953, "Nearest in the staking list"};
inline constexpr TextId StakeNextInDatabase{24954, "Next point"};
inline constexpr TextId StakeNearestInDatabase{24955, "Nearest point"};
inline constexpr TextId StakeFromDatabase{24956, "Choose from the points"};
inline constexpr TextId StakePickOnMap{24957, "Pick on the map"};
// Speaks of moving on through the list in order, while the text below speaks of a search by
// distance. Both can end without a point, but for different requests.
inline constexpr TextId StakeListExhausted{15072, "No further point waits in the staking list."};
inline constexpr TextId StakeNoNearestInList{15300, "No point of the staking list is left to stake."};

// Stake reference methods
inline constexpr TextId StakeReferenceNorth{27931, "Grid North"};
inline constexpr TextId StakeReferenceNorthAhead{27932, "Grid North, Ahead and Back"};
// Towards and Away are opposite facings on the same line, so both the along and the across words
// turn round between them: what is ahead and to the right in one is back and to the left in the
// other.
inline constexpr TextId StakeReferenceTowards{28933, "Towards the Instrument"};
inline constexpr TextId StakeReferenceAway{28934, "Away from the Instrument"};
// This direction depends on a second point. StakeReferenceMissing and StakeReferenceTooClose give
// the two cases in which it cannot be used and north and east take over.
inline constexpr TextId StakeReferencePoint{28935, "Towards the Reference Point"};
inline constexpr TextId StakeReferenceAlignment{28936, "Along the Alignment"};
inline constexpr TextId StakeReferenceLine{29004, "Parallel to the Reference Line"};

// Robotic staking
inline constexpr TextId StakeRoboticMenu{16614, "Robotic Staking"};
inline constexpr TextId StakeRoboticOrdinary{19027, "Stake Points"};
inline constexpr TextId StakeRoboticProject{15585, "Auto Project Point"};
inline constexpr TextId StakeRoboticProjectGrid{15653, "Auto Project Grid"};
inline constexpr TextId StakeRoboticPoints{15586, "Auto Stake Points"};
inline constexpr TextId StakeRoboticLine{15587, "Auto Stake Line"};
// The compiler joins the two literals into one text, so the space after "was" is needed; without
// it the message would read "wasstored". The words also promise that nothing was kept, which must
// stay true wherever the message is shown.
inline constexpr TextId StakeRoboticOutside{48141, "The prism is outside the stake tolerance: nothing was "
                                                   "stored. Move it onto the point and measure again."};

// Staking manager
inline constexpr TextId StakeNoInstrumentTitle{24887, "No Instrument"};
inline constexpr TextId StakeTitle{15501, "Stake Point"};
inline constexpr TextId StakeOccupiedPoint{15291,
                                           "The instrument stands on this point: it cannot be staked."};
// A question rather than a refusal: a point that has been staked may be staked again, unlike the
// occupied point above, which is turned down outright.
inline constexpr TextId StakeRestake{15500, "Point %1 has been staked already. Stake it again?"};
inline constexpr TextId StakeNoPointTitle{27486, "Stake Points"};
// Same sentence as StakeNoNearestInList, under another number. Keep the two in step when rewording
// either.
inline constexpr TextId StakeListEmpty{15329, "No point of the staking list is left to stake."};
inline constexpr TextId StakeListTurnOff{61001, "Turn Off 'Use Staking List' option."};
inline constexpr TextId StakeNoPoint{15506, "No point is left to stake. Choose one from the points."};
// Nearest is a distance from somewhere, so it has no answer without a current position. The text
// therefore sends the user to choose a point by hand, which needs no position.
inline constexpr TextId StakeNoPositionForNearest{
    64806, "There is no current position to find the nearest point from. Choose one from the points."};
inline constexpr TextId StakeUndefinedPoint{15507,
                                            "The point has no coordinates: it cannot be staked. Choose "
                                            "another point."};

// Results
inline constexpr TextId StakeResultsTitle{24780, "Staked Point"};
inline constexpr TextId StakeOutsideTitle{15331, "The position is outside the stake tolerance."};
// The measured distance goes first and the limit second: 0.08 and 0.05 give "Distance 0.08,
// tolerance 0.05". Reversed, the message would describe a position inside the tolerance.
inline constexpr TextId StakeOutsideDistance{15332, "Distance %1, tolerance %2"};
inline constexpr TextId StakeResultsPoint{24781, "Point %1 (%2)"};
// The order of subtraction fixes the sign. Design 100.00 minus staked 99.60 is 0.40, a fill;
// design 100.00 minus staked 100.25 is -0.25, a cut. Turning the subtraction round would turn
// every cut into a fill.
inline constexpr TextId StakeResultsCutFill{24782, "Design minus staked elevation: %1"};
// The same subtraction with the elevation the robot measured. It needs its own wording because the
// two measured elevations can differ, and the reader must know which one was used.
inline constexpr TextId StakeResultsRobotCutFill{15776, "Design minus the elevation the robot measured: %1"};
inline constexpr TextId StakeResultsDesign{24784, "Design elevation: %1"};
inline constexpr TextId StakeResultsStaked{24785, "Staked elevation: %1"};
inline constexpr TextId StakeResultsNorth{24786, "Delta north: %1"};
inline constexpr TextId StakeResultsEast{24787, "Delta east: %1"};
inline constexpr TextId StakeResultsStore{24713, "Store"};
inline constexpr TextId StakeResultsRestake{24714, "Restake"};
inline constexpr TextId StakeResultsRemember{15328, "Do not ask again"};

// Stake elevation
inline constexpr TextId StakeElevationTitle{15075, "Stake Elevation"};
inline constexpr TextId StakeElevationField{61004, "Design elevation"};
inline constexpr TextId StakeElevationFromPoint{61005, "From a point"};

// Line staking
inline constexpr TextId StakeLineTitle{22709, "Stake Line"};
inline constexpr TextId StakeLineByStation{22717, "A point at a station and offset"};
inline constexpr TextId StakeLinePointOk{22710, "Stake the Point"};
inline constexpr TextId StakeLineWholeOk{22711, "Stake the Line"};
inline constexpr TextId StakeLineNone{22718, "No line chosen"};
// Filled with KERB, 4 and 9 it reads "KERB: line from 4 to 9". The start must come before the end,
// since stations grow along that direction and left and right depend on it.
inline constexpr TextId StakeLineDescription{27572, "%1: line from %2 to %3"};
inline constexpr TextId StakeLineOfDrawing{27580, "%1: a line of a drawing"};
inline constexpr TextId StakeLineWholeFigure{64901, "%1: %2 points from %3 to %4"};
inline constexpr TextId StakeLineFigureNoCode{22769, "Figure %1"};
inline constexpr TextId StakeLineOnePoint{22774, "%1: the single point %2"};
// An arc through three points: %2 is the start, %3 lies on the curve and %4 is the end. The next
// text has no %4 and so names two points.
inline constexpr TextId StakeLineArcThrough3{22770, "%1: arc from %2 through %3 to %4"};
inline constexpr TextId StakeLineArcThrough2{22771, "%1: arc from %2 through %3"};
// Here %3 is the centre, a point that is not on the curve. Exchanging this text with the "through"
// form would describe a different arc from the same three points.
inline constexpr TextId StakeLineArcCentre3{22772, "%1: arc from %2 about %3 to %4"};
inline constexpr TextId StakeLineArcCentre2{22782, "%1: arc from %2 about %3"};
inline constexpr TextId StakeLineKind6Left{22765, "Figure %1: curve turning left"};
inline constexpr TextId StakeLineKind6Right{22766, "Figure %1: curve turning right"};
inline constexpr TextId StakeLineKind6{22767, "Figure %1: curve"};
inline constexpr TextId StakeLineKind7{22768, "A figure of another kind"};
inline constexpr TextId StakeLineWholeCaption{24597, "Stake along the line"};
// With 120, 3.5 and "right" this reads "Station 120, 3.5 right". An offset of zero has no side to
// put in %3, which is the case the centre-line caption below covers.
inline constexpr TextId StakeLineCaption{61012, "Station %1, %2 %3"};
inline constexpr TextId StakeLineCentreCaption{64900, "Station %1, on the centre line"};
inline constexpr TextId StakeLineChosen{61013, "Line"};
inline constexpr TextId StakeLineSelect{61014, "Choose Line"};
inline constexpr TextId StakeLineStartStation{61015, "Start station"};
inline constexpr TextId StakeLineStation{61016, "Station"};
// An interval is the step and a station the place. From station 100 with an interval of 25, one
// step ahead gives 125 and one step back gives 75.
inline constexpr TextId StakeLineStationInterval{61017, "Station interval"};
inline constexpr TextId StakeLineOffset{61018, "Offset"};
inline constexpr TextId StakeLineOffsetInterval{61019, "Offset interval"};
inline constexpr TextId StakeLineOffsetRow{61020, "Offset"};
inline constexpr TextId StakeLineBack{61021, "Back"};
inline constexpr TextId StakeLineAhead{61022, "Ahead"};
inline constexpr TextId StakeLineLeft{61023, "Left"};
inline constexpr TextId StakeLineRight{61024, "Right"};
// Two ends at the same place define no direction, so neither a distance along the line nor a side
// of it can be laid out.
inline constexpr TextId StakeLineTooShort{61025, "The line has no length: choose another."};
inline constexpr TextId StakeLineNoPoint{61026, "The line gives no point at this station and offset."};
inline constexpr TextId StakeNoAlignment{
    61028, "The project has no alignment. Import a LandXML file that holds one."};
inline constexpr TextId StakeChooseAlignment{61029, "Choose Alignment"};

// Reference-line staking
inline constexpr TextId StakeRefLineTitle{16381, "Reference Line"};
inline constexpr TextId RefLineStation{61030, "Station"};
inline constexpr TextId RefLineInterval{61031, "Station interval"};
inline constexpr TextId RefLineOffset{61032, "Offset from the line"};
inline constexpr TextId RefLineOffsetStep{61033, "Offset step"};
// Counts upwards from the line: 0.30 on a line at 50.00 means 50.30, and a height below the line
// takes a minus sign.
inline constexpr TextId RefLineVerticalOffset{61034, "Height above the line"};
inline constexpr TextId RefLineAutoAdvance{61035, "Go on to the next station"};
// Element ends need not fall on the interval. Going from 100 in steps of 25, an element that ends
// at 110 would be passed on the way to 125 unless the ends count as stops too.
inline constexpr TextId RefLineStopAtGeometry{61036, "Stop at the element ends"};
inline constexpr TextId RefLineBackward{61037, "Go on backwards"};
// Zero is refused as well as a negative number, because a zero step would stay at the same station
// for ever. Direction belongs to the separate choice to go on backwards.
inline constexpr TextId RefLineBadInterval{61038, "The station interval must be more than zero."};
inline constexpr TextId RefLineChoose{61039, "Reference Line"};
inline constexpr TextId RefLineNoStation{16385, "Type the station to stake."};
inline constexpr TextId RefLineTargetOff{16391, "The design point is off the alignment."};
// Ends in a space because the station is joined on after it.
inline constexpr TextId RefLineRodAt{16392, "Rod at station "};
// Concerns a station beyond either end of the line, whereas RefLineNoStation above asks for one
// that has not been typed.
inline constexpr TextId RefLineStationOutside{16393,
                                              "The station lies outside the stations of the reference line."};
inline constexpr TextId RefLineErrorTitle{15459, "Reference Line"};
inline constexpr TextId RefLineOfTheLine{61042, "of the reference line"};

// Tape staking
inline constexpr TextId TapeTitle{15097, "Tape Staking"};
// Carries the distance between A and B, which can be compared with a tape laid between them. If
// the two disagree, the distances to the third point cannot be relied on.
inline constexpr TextId TapeCheck{15098, "A-B check: %1"};
inline constexpr TextId TapeShowOnMap{47970, "Show on Map"};
inline constexpr TextId TapePointA{61006, "Point A"};
inline constexpr TextId TapePointB{61007, "Point B"};
inline constexpr TextId TapePointC{61008, "Point to stake"};
inline constexpr TextId TapeDistanceAC{61009, "Tape from A"};
inline constexpr TextId TapeDistanceBC{61010, "Tape from B"};
inline constexpr TextId TapeDistanceAB{61011, "Check"};

// Staking list
inline constexpr TextId StakeListTitle{24758, "Staking List"};
inline constexpr TextId StakeListPoint{24772, "Point"};
inline constexpr TextId StakeListStatus{24773, "Status"};
inline constexpr TextId StakeListOrder{24774, "Order"};
// Describes a list with nothing in it. StakeListEmpty speaks of a list with no point left to
// stake, which can still hold points that are done.
inline constexpr TextId StakeListEmptyList{24778, "No points are listed. Add them to stake them in order."};
inline constexpr TextId StakeListAdd{24761, "Add"};
inline constexpr TextId StakeListRemove{24762, "Remove"};
inline constexpr TextId StakeListPick{24763, "Pick"};
inline constexpr TextId StakeListUp{24764, "Up"};
inline constexpr TextId StakeListDown{24765, "Down"};
inline constexpr TextId StakeListStake{24766, "Stake"};
inline constexpr TextId StakeListClear{24760, "Clear"};
inline constexpr TextId StakeListById{24776, "Sort by id"};
inline constexpr TextId StakeListByPath{24777, "Sort by path"};
inline constexpr TextId StakeListPickPrompt{24767, "Tap the point to add to the staking list."};
// One message covers two causes, a duplicate and an unknown point, so it cannot tell the user
// which of them applied.
inline constexpr TextId StakeListRefused{24775,
                                         "The point is listed already, or the project has no such point."};
inline constexpr TextId StakeListRemoveQuestion{24769, "Remove the selected points from the staking list?"};
inline constexpr TextId StakeListClearTitle{24770, "Clear Staking List"};
// Covers the whole list, while StakeListRemoveQuestion covers the selection. Exchanging the two
// questions would have the user agree to the wrong loss.
inline constexpr TextId StakeListClearQuestion{24771, "Remove every point from the staking list?"};

// Stake points dialog
inline constexpr TextId StakePointsTitle{24910, "Stake Points"};
inline constexpr TextId StakePointsStake{24912, "Stake"};
inline constexpr TextId StakePointsPrevious{24913, "Previous"};
inline constexpr TextId StakePointsNext{24914, "Next"};
inline constexpr TextId StakePointsNearest{61002, "Nearest"};
inline constexpr TextId StakePointsUseList{24768, "Use staking list"};
inline constexpr TextId StakePointsRepeat{16350, "Repeat point"};
inline constexpr TextId StakePointsList{16349, "Staking List"};
inline constexpr TextId StakePointsId{24915, "Point"};
inline constexpr TextId StakePointsDirection{24916, "Offset direction"};
inline constexpr TextId StakePointsDistance{24917, "Offset distance"};
inline constexpr TextId StakePointsUnknown{64734, "No point of that name"};
// Built from a base, a length and a direction: 12, 2.00 and 90 give "12 by 2.00 at 90".
inline constexpr TextId StakeOffsetFrom{64731, "%1 by %2 at %3"};
// Adds a height to what %1 says, as in "12, 0.30 above it". The wording fixes the sign: a positive
// number means higher than the base.
inline constexpr TextId StakeOffsetFromHeight{64732, "%1, %2 above it"};
inline constexpr TextId StakeOffsetNote{64733, "Staked by an offset from %1"};
inline constexpr TextId StakePointsElevation{24918, "Elevation"};
inline constexpr TextId StakePointsCode{24919, "Code"};
inline constexpr TextId StakePointsNoNearest{24920, "No point is left to stake near the instrument."};
inline constexpr TextId StakePointsDontShow{1401, "Do not show again"};

// Slope staking
inline constexpr TextId StakeSlopeButton{20251, "Slope Stake"};
// A side slope starts at the hinge with a known height. Without a design elevation there, nothing
// fixes where the slope meets the ground.
inline constexpr TextId StakeSlopeNoHinge{48100,
                                          "The road has no design elevation here: a slope stake needs one."};
inline constexpr TextId StakeSlopeTitle{24676, "Slope Stake Results"};
// Horizontal comes before vertical, so 2:1 means two across for one up or down. At that ratio a
// height difference of 1.50 takes 3.00 of horizontal distance. Read the other way round, the slope
// would be four times as steep.
inline constexpr TextId StakeSlopeRatio{24679, " slope (H:V)"};
// The two leading spaces indent the line beneath its heading, and the last space parts the label
// from its value. Both belong to the layout of the results.
inline constexpr TextId StakeSlopeDesign{24680, "  Design: "};
inline constexpr TextId StakeSlopeStaked{24682, "  Staked: "};
inline constexpr TextId StakeSlopeStation{24684, "Station"};
inline constexpr TextId StakeSlopeFromHinge{24689, "From the hinge"};
inline constexpr TextId StakeSlopeHorizontal{24690, "  Horizontal: "};
inline constexpr TextId StakeSlopeFromCentre{24692, "From the centre line"};
// A possible result, not a missing number: a side slope that runs away from the ground or
// alongside it never meets it.
inline constexpr TextId StakeSlopeNoCatch{48101, "No catch point"};

// Stake information
inline constexpr TextId StakeInfoTitle{24732, "Stake "};
inline constexpr TextId StakeInfoOk{24733, "OK"};
inline constexpr TextId StakeInfoSetZero{24734, "Set 0"};
// Asks first because zeroing the circle changes what later horizontal readings are measured from.
// Afterwards the design point lies at zero and a reading of 10 degrees means 10 degrees away from
// it.
inline constexpr TextId StakeInfoSetZeroAsk{
    24736, "Set the horizontal circle to read zero toward the design point?"};
inline constexpr TextId StakeInfoHorizontalAngle{48102, "Horizontal angle"};
// Measured down from straight overhead, so a level sight reads 90 degrees and a sight to a lower
// point reads more.
inline constexpr TextId StakeInfoZenithAngle{48103, "Zenith angle"};
inline constexpr TextId StakeInfoSlopeDistance{48104, "Slope distance"};
// The level part of the slope distance, which is the slope distance times the sine of the zenith
// angle: 100.00 at 60 degrees gives 86.60. The two agree only on a level sight.
inline constexpr TextId StakeInfoHorizontalDistance{48105, "Horizontal distance"};
inline constexpr TextId StakeInfoTurn{48106, "Turn the instrument to the point"};

// What the stake rows show
inline constexpr TextId StakeShowLabel{48107, "Show"};
inline constexpr TextId StakeOptionTurn{24598, "Turn angle"};
inline constexpr TextId StakeOptionAlongAcross{24599, "Along and across"};
// Differs from the next choice only in which delta comes first. The order matters to a reader who
// takes the first number for north.
inline constexpr TextId StakeOptionNorthEast{61044, "North and east"};
inline constexpr TextId StakeOptionEastNorth{61045, "East and north"};
inline constexpr TextId StakeOptionDirection{24607, "Direction and distance"};
inline constexpr TextId StakeOptionStationOffset{24608, "Station and offset"};
inline constexpr TextId StakeOptionMoves{24609, "Moves along the alignment"};
inline constexpr TextId StakeOffsetLabel{48108, "Offset"};
inline constexpr TextId StakeMoveAlong{24720, "Along"};
inline constexpr TextId StakeMoveAcross{24647, "Across"};

// Staking method and offset stake
inline constexpr TextId StakeMethodTitle{21461, "Staking Method"};
// Like StakeLineCaption but naming the reference line; the version below drops the offset and side
// for a point on the line itself.
inline constexpr TextId StakeRefLineCaption{16390, "Station %1, %2 %3 of the reference line"};
inline constexpr TextId StakeRefLineOnCaption{48147, "Station %1, on the reference line"};
inline constexpr TextId StakeMethodTip{48145, "Select Staking Method"};
inline constexpr TextId StakeNextPointTip{48146, "Select Next Point"};
inline constexpr TextId StakeSlopePrefix{24594, "Slope stake: "};
inline constexpr TextId StakePickPrompt{48144, "Tap the next point to stake."};
inline constexpr TextId StakeMapAlong{48143, "Along the line"};
inline constexpr TextId StakeMapTowards{24726, "To the instrument"};
inline constexpr TextId StakeMapAway{24727, "From the instrument"};
inline constexpr TextId StakeMapPoint{24728, "To the point"};
inline constexpr TextId StakeReferenceStatus{28402, "Reference point"};
inline constexpr TextId StakeReferenceMissing{
    24625, "The reference point is not in the project: the deltas are north and east."};
// The limit is written into the sentence, so a different limit means changing the words too.
// Exactly 5 m counts as too close. Over a short base a small error in position swings the
// direction widely: 0.10 m across 5 m is more than one degree.
inline constexpr TextId StakeReferenceTooClose{
    24624, "The reference point is 5 m or less from the design point: the deltas are north and east."};
inline constexpr TextId StakeSectionView{24603, "Section"};
inline constexpr TextId StakeMethodDeltas{21458, "Deltas over the map"};
inline constexpr TextId StakeMethodTurn{21459, "Turn angle over the map"};
inline constexpr TextId StakeMethodCompass{21460, "Compass over the map"};
inline constexpr TextId StakeMethodRows{21456, "Strip rows only"};
inline constexpr TextId StakeOffsetStakeTitle{24672, "Offset Stake"};
// Names a second stake farther out than the slope stake. It can serve as a mark once earthwork has
// disturbed the first one.
inline constexpr TextId StakeOffsetStakeAsk{
    24673, "Stake the offset stake, the horizontal offset beyond the slope stake?"};
inline constexpr TextId StakeOffsetStakeCaption{24674, "Offset stake: "};

// Guidance view
inline constexpr TextId StakeGuidance{48109, "Guidance"};
inline constexpr TextId StakeViewWaiting{27033, "Waiting for a position..."};
inline constexpr TextId StakeViewNearNotice{27035, "Near the point: the view shows the deltas."};
// A position alone does not tell which way the user faces; a heading can come from the movement
// between positions. The next text gives other advice, because with a total station there is no
// heading to wait for.
inline constexpr TextId StakeViewNoHeading{27034, "Walk a few steps: the compass needs your heading."};
inline constexpr TextId StakeViewNoHeadingTs{27036, "No heading from the total station: use the deltas."};
inline constexpr TextId StakeViewDistance{48114, "Distance:"};
inline constexpr TextId StakeViewN{48110, "N"};
inline constexpr TextId StakeViewE{48111, "E"};
inline constexpr TextId StakeViewS{48112, "S"};
inline constexpr TextId StakeViewW{48113, "W"};
inline constexpr TextId StakeViewTurnTo{21455, "Turn to "};
// Ends in a colon and a space for the reference that follows. StakeViewReferenceNone has neither,
// so it can stand alone when there is no reference to name.
inline constexpr TextId StakeViewReference{24946, "Reference: "};
inline constexpr TextId StakeViewReferenceNone{24945, "Reference"};
inline constexpr TextId StakeViewReferenceMenu{24947, "Reference Direction"};
inline constexpr TextId StakeViewReferencePoint{24948, "Reference Point"};
inline constexpr TextId StakeViewPickOnMap{24949, "Pick on the Map"};
inline constexpr TextId StakeViewFromList{24950, "From the Point List"};
inline constexpr TextId StakeViewPickPrompt{48142, "Tap the reference point."};

// Area selection
inline constexpr TextId StakeAreaSelect{48115, "Select"};
inline constexpr TextId StakeAreaByWindow{48120, "By window"};
inline constexpr TextId StakeAreaByTap{48121, "One by one"};
inline constexpr TextId StakeAreaClear{48116, "Clear"};
inline constexpr TextId StakeAreaDone{48117, "Done"};
inline constexpr TextId StakeAreaClose{48118, "Close"};
inline constexpr TextId StakeListArea{48119, "Area"};

// Results and report along an alignment
inline constexpr TextId StakeStationResultsTitle{24695, "Station and Offset Results"};
inline constexpr TextId StakeAlignmentResultsTitle{24788, "Alignment Results"};
inline constexpr TextId StakeAlignmentResultsStation{24789, "Station: %1"};
inline constexpr TextId StakeAlignmentResultsOffset{24790, "Offset: %1"};
inline constexpr TextId StakeResultsOffsetTitle{24701, "Offset"};
inline constexpr TextId StakeResultsSide{24709, "  Side: "};
inline constexpr TextId StakeResultsOnCentre{24706, "On the centre line"};
// Cut and Fill are separate lines, so the direction is carried by the word. The number after it
// should be the size without a sign, or "Cut: -0.40" would say the opposite of what it means.
inline constexpr TextId StakeResultsCutLine{24711, "  Cut: "};
inline constexpr TextId StakeResultsFillLine{24712, "  Fill: "};
inline constexpr TextId StakeReportStaking{24636, "Staking: "};
inline constexpr TextId StakeReportDesign{24650, "Design point:"};
inline constexpr TextId StakeReportId{24651, "  Point: "};
inline constexpr TextId StakeReportDescription{24653, "  Code: "};
inline constexpr TextId StakeReportAim{24662, "To the point from the instrument:"};
inline constexpr TextId StakeReportHorizontal{24663, "  Horizontal angle: "};
inline constexpr TextId StakeReportZenith{24665, "  Zenith angle: "};
// A zenith angle needs a height difference, so a point without an elevation has none. The line
// says why, where a blank or a zero would look like a reading.
inline constexpr TextId StakeReportNoZenith{24661, "  Zenith angle: none, the point has no elevation"};
inline constexpr TextId StakeReportSlope{24667, "  Slope distance: "};
inline constexpr TextId StakeReportHorizontalDistance{24669, "  Horizontal distance: "};
inline constexpr TextId StakeSummaryOff{24638, "The rod is off the alignment."};
inline constexpr TextId StakeSummaryAt{24642, "The rod is at station %1, %2 %3"};
// Opens a sentence put together from the pieces below, for instance "To go: ahead 2.50". The
// pieces that take a number end in a space; "on station" and "on offset" do not, since no number
// follows them.
inline constexpr TextId StakeSummaryStation{24643, "To go: "};
inline constexpr TextId StakeSummaryOnStation{24644, "on station"};
inline constexpr TextId StakeSummaryAhead{24645, "ahead "};
inline constexpr TextId StakeSummaryBack{24646, "back "};
inline constexpr TextId StakeSummaryOnOffset{48140, "on offset"};
inline constexpr TextId StakeSummaryOut{24648, "out "};
inline constexpr TextId StakeSummaryIn{24649, "in "};
inline constexpr TextId StakeSelectedAlignment{48136, "Selected Alignment:"};
// The three labels are padded to ten characters each, so the values start in one column in a
// fixed-width font. Changing a word means changing its padding as well.
inline constexpr TextId StakeSelectedName{48137, "  Name    "};
inline constexpr TextId StakeSelectedStation{48138, "  Station "};
inline constexpr TextId StakeSelectedOffset{48139, "  Offset  "};

// Alignment staking
inline constexpr TextId AlignStakeTitle{20246, "Stake Alignment"};
// The trailing space leaves room for the name of what is staked.
inline constexpr TextId AlignStakeRoadTitle{20261, "Stake "};
inline constexpr TextId AlignStakeRight{20243, "Right"};
inline constexpr TextId AlignStakeLeft{20244, "Left"};
inline constexpr TextId AlignStakeOnCentre{20245, "On the centre line"};
inline constexpr TextId AlignStakeSettings{20247, "Road Settings"};
inline constexpr TextId AlignStakeStake{20249, "Stake"};
inline constexpr TextId AlignStakeMap{20253, "Map"};
inline constexpr TextId AlignStakeZoomIn{20254, "Zoom in"};
inline constexpr TextId AlignStakeZoomOut{20255, "Zoom out"};
inline constexpr TextId AlignStakeResetView{20256, "Whole section"};
// Moves along the road from section to section, while the vertex texts below move across within a
// section.
inline constexpr TextId AlignStakePreviousStation{20257, "Back"};
inline constexpr TextId AlignStakeNextStation{20258, "Ahead"};
inline constexpr TextId AlignStakeNextVertex{20259, "Next vertex"};
inline constexpr TextId AlignStakePreviousVertex{20260, "Previous vertex"};
inline constexpr TextId AlignStakeCrossSections{20262, "Cross sections: "};
inline constexpr TextId AlignStakeTemplate{20263, "Template: "};
inline constexpr TextId AlignStakeSurface{20264, "Surface: "};
inline constexpr TextId AlignStakeSource{48123, "Elevations"};
inline constexpr TextId AlignStakeStation{48124, "Station"};
inline constexpr TextId AlignStakeOffset{48125, "Offset"};
inline constexpr TextId AlignStakeSide{48126, "Side"};
inline constexpr TextId AlignStakeHorizontal{48127, "Horizontal offset"};
inline constexpr TextId AlignStakeStakeOffset{48128, "Stake offset"};
inline constexpr TextId AlignStakeVertical{48129, "Vertical offset"};
inline constexpr TextId AlignStakeDesign{48130, "Design elevation"};
inline constexpr TextId AlignStakeInterval{48131, "Station interval"};
inline constexpr TextId AlignStakeProfile{48132, "Profile: "};
// This and the next text give different reasons for the same lack of a design elevation, because
// the remedy differs: one needs a vertical alignment, the other a built surface.
inline constexpr TextId AlignStakeNoProfile{48133, "No vertical alignment: no design elevation"};
inline constexpr TextId AlignStakeNoSurface{48134, "No surface is built: no design elevation"};
inline constexpr TextId AlignStakeWholeRoad{48135, "Whole Road"};
inline constexpr TextId AlignStakeSettingsTip{20248,
                                              "Where the road's elevations come from, and its editors"};
inline constexpr TextId AlignStakeStakeTip{20250, "Stake the point at the stake offset"};
// Tells where the slope starts and where it ends. The stake offset in the tip above is a fixed
// place in the section, but this end depends on the ground and is found by following the slope.
inline constexpr TextId AlignStakeSlopeTip{20252,
                                           "Follow the side slope from the section point to the ground"};

} // namespace Text
