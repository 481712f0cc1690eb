/*
 * Gives the wording for two jobs as constants that pair a number with an English text: one block
 * for rotating, translating and scaling points, one for matching control points. A caller refers
 * to the constant, so the wording can be edited here without touching the code that shows it. The
 * numbers have gaps and do not run in order, so look through both blocks before taking a new one;
 * none occurs twice here. Texts with %1 or %2 are templates, and an edited text has to keep its
 * markers.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Rotate, translate and scale points
inline constexpr TextId RotTransTitle{23410, "Rotate/Translate/Scale"};
inline constexpr TextId RotTransApply{23411, "Apply"};
inline constexpr TextId RotTransUndo{23412, "Undo"};
inline constexpr TextId RotTransRotateTab{23415, "Rotate"};
inline constexpr TextId RotTransTranslateTab{23416, "Translate"};
inline constexpr TextId RotTransScaleTab{23417, "Scale"};
inline constexpr TextId RotTransClearValues{23418, "Clear the values entered last time?"};
inline constexpr TextId RotTransProgress{23419, "Moving Points"};
// The note labels end in a colon and a space, or in a space alone for the shifts, so that a value
// can follow directly; trimming the end would run label and value together.
inline constexpr TextId RotTransNoteOrigin{23420, "Rotation origin: "};
inline constexpr TextId RotTransNoteAngle{23421, "Rotation angle: "};
inline constexpr TextId RotTransNoteAzimuthBefore{23422, "Azimuth before: "};
inline constexpr TextId RotTransNoteAzimuthAfter{23423, "Azimuth after: "};
inline constexpr TextId RotTransNoteFrom{23424, "Translate from: "};
inline constexpr TextId RotTransNoteTo{23425, "Translate to: "};
// The three shifts share one wording but have separate numbers, so each can be worded on its own.
inline constexpr TextId RotTransNoteShift1{23426, "Shift "};
inline constexpr TextId RotTransNoteShift2{23427, "Shift "};
inline constexpr TextId RotTransNoteShift3{23428, "Shift "};
inline constexpr TextId RotTransNoteAzimuth{23429, "Shift azimuth: "};
inline constexpr TextId RotTransNoteDistance{23430, "Shift distance: "};
inline constexpr TextId RotTransNoteScaleOrigin{23431, "Scale origin: "};
inline constexpr TextId RotTransNoteFactor{23432, "Scale factor: "};
// %1 takes the count. A single point has a text of its own below, as this template would give "1
// points were moved."
inline constexpr TextId RotTransDone{23433, "%1 points were moved."};
inline constexpr TextId RotTransDoneOne{23521, "1 point was moved."};
inline constexpr TextId RotTransMoving{23435, "Moving %1 points"};
// The sample shows the syntax: commas separate entries and a hyphen joins the ends of a range, so
// it holds two ranges and one single name.
inline constexpr TextId RotTransWhichPoints{23444, "Which points? Names and ranges, such as 1-10,15,A1-A9."};
inline constexpr TextId RotTransSetupMoved{23445,
                                           "The occupied or backsight point has moved. Set up the instrument "
                                           "again."};
inline constexpr TextId RotTransUndoQuestion{23446, "Put the points of the last run back where they were?"};
inline constexpr TextId RotTransUndoing{23448, "Restoring %1 points"};
inline constexpr TextId RotTransUndoNote{23449, "Rotate/translate/scale undone"};
inline constexpr TextId RotTransNothingToUndo{23450, "No run is left to undo."};
inline constexpr TextId RotTransUndone{23505, "%1 points were put back."};
inline constexpr TextId RotTransUndoneOne{23522, "1 point was put back."};
inline constexpr TextId RotTransNote{23506, "Rotate/translate/scale"};
// %1 is the point that failed and %2 the number already moved; swapped, they would still read as a
// sentence but tell the wrong thing.
inline constexpr TextId RotTransStoreFailed{23507,
                                            "Point %1 could not be stored, so the run stopped after %2 "
                                            "points. Undo puts back those that moved."};
inline constexpr TextId RotTransCancelled{23508,
                                          "Cancelled after %1 of %2 points. Each point moved whole; Undo "
                                          "puts them back."};
inline constexpr TextId RotTransOrigin{23509, "Origin"};
inline constexpr TextId RotTransByAngle{23510, "By angle"};
inline constexpr TextId RotTransByAzimuths{23511, "By two azimuths"};
inline constexpr TextId RotTransAngle{23512, "Angle"};
inline constexpr TextId RotTransAzimuthBefore{23513, "Azimuth before"};
inline constexpr TextId RotTransAzimuthAfter{23514, "Azimuth after"};
inline constexpr TextId RotTransFromPoint{23515, "From point"};
inline constexpr TextId RotTransToPoint{23516, "To point"};
inline constexpr TextId RotTransAzimuth{23517, "Azimuth"};
inline constexpr TextId RotTransDistance{23518, "Distance"};
inline constexpr TextId RotTransFactor{23519, "Scale factor"};
inline constexpr TextId RotTransNoPoints{23520, "No point of the project is in \"%1\"."};
} // namespace Text

namespace Text {
// Matching control points
inline constexpr TextId MatchTitle{23530, "Matching Points"};
inline constexpr TextId MatchSourceId{23531, "Source - ID"};
inline constexpr TextId MatchLocalId{23532, "Local - ID"};
inline constexpr TextId MatchSource{23533, "Source point"};
inline constexpr TextId MatchLocal{23534, "Local point"};
inline constexpr TextId MatchDeleteAll{23535, "Delete all"};
inline constexpr TextId MatchParameters{23536, "Parameters"};
inline constexpr TextId MatchApply{23537, "Apply"};
inline constexpr TextId MatchDeleteQuestion{
    23538, "Please confirm that the selected control pair is to be deleted?"};
inline constexpr TextId MatchDeleteAllQuestion{
    23539,
    "Please confirm that all control pairs are to be deleted and the transformation parameters reset?"};
inline constexpr TextId MatchDiscardQuestion{
    23540, "Please confirm that you would like to cancel and lose all changes?"};
inline constexpr TextId MatchMissingId{23541, "Choose the %1 first."};
inline constexpr TextId MatchMoved{23542, "These control points have moved since they were matched: "};
inline constexpr TextId MatchDone{23543, "%1 points were transformed."};
inline constexpr TextId MatchDoneOne{23555, "1 point was transformed."};
// With 10 points of which 3 fail, %1 is 7 and %2 is 3: the first count leaves the failures out.
inline constexpr TextId MatchDoneWithFailures{23544, "%1 points were transformed; %2 could not be."};
inline constexpr TextId MatchReportTitle{23545,
                                         "Rotate/Translate/Scale - Calculated Similarity Transformation"};
// The five report labels are padded to 15 characters each, so that the values start in one column
// in a fixed-width font. A reworded label needs its spaces adjusted: "Scale:" has 2 spaces before
// its 6 characters and 7 after them.
inline constexpr TextId MatchReportX{23552, "  Translate X: "};
inline constexpr TextId MatchReportY{23553, "  Translate Y: "};
inline constexpr TextId MatchReportZ{23554, "  Translate Z: "};
inline constexpr TextId MatchReportRotation{23549, "  Rotation:    "};
inline constexpr TextId MatchReportScale{23550, "  Scale:       "};
inline constexpr TextId MatchNoneYet{23551, "No pairs yet. Tap Add."};
} // namespace Text
