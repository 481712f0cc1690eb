/*
 * Holds the wording shown to the user about project points, from opening the database to the
 * prompts, the summary and the names of point attributes. Each entry pairs a number with its
 * English text, and the numbers do not follow the order of the entries. Slots such as %1 and %2
 * stand for values to be filled in, so a new wording has to keep the slots and what each of them
 * means.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId PointDatabaseOpenTitle{27589, "Point Database"};
inline constexpr TextId PointDatabaseNotOpened{27590, "The project's points could not be opened."};
inline constexpr TextId LoadingPointCount{27591, "Loading %1 points..."};
inline constexpr TextId LoadingPointsTitle{27592, "Opening Project"};
inline constexpr TextId PointWriteTitle{27593, "Point Not Saved"};
inline constexpr TextId PointNotWritten{27594, "The change to point \"%1\" was not saved."};
inline constexpr TextId PointsNotFlushed{44020, "The last changes to the points may not be on the storage."};
// For points that were new, so nothing of them is left; PointsRewrittenBack is for changed points,
// which stay in the project with their former values. Both take a count.
inline constexpr TextId PointsTakenBack{
    44023, "%1 new points could not be written, so they were not stored. Make room on the storage, then "
           "open the project again."};
inline constexpr TextId PointsRewrittenBack{
    62400, "The changes to %1 points could not be written, so those points keep their former values."};
// The slot is the number of points missing, not the number that the file counted in all.
inline constexpr TextId PointsLostAtEnd{
    62401, "The end of the project's point file is missing: %1 points that it counted cannot be read. "
           "The other points are open."};
// The slot is a point name here, not a count as in the texts just above.
inline constexpr TextId PointWritesBlocked{
    44021, "Point \"%1\" was not stored, because an earlier point could not be written. Make room on the "
           "storage, then open the project again."};

// The limit is part of the wording and not a slot, so this text has to be edited by hand if the
// limit changes.
inline constexpr TextId PointNameTooLong{15084, "A point name can have at most 32 characters."};
inline constexpr TextId PointNameNotNumber{
    15095, "A point name must be a whole number while alphanumeric point ids are switched off."};
inline constexpr TextId PointNameNotAscii{16201,
                                          "A point name can hold only plain letters, digits and signs."};

inline constexpr TextId DeleteSetupPointTitle{23839, "Delete Point"};
// The deletion questions come in pairs. The form with a code has a second slot in brackets, as in
// "point 12 (TREE)"; filled with an empty code it would read "point 12 ()", which the form without
// a code avoids.
inline constexpr TextId DeleteOccupiedPoint{
    15301, "The instrument is set up on point %1. Deleting it ends the setup. Delete it?"};
inline constexpr TextId DeleteOccupiedPointWithCode{
    15302, "The instrument is set up on point %1 (%2). Deleting it ends the setup. Delete it?"};
inline constexpr TextId DeleteBacksightPoint{
    15303, "Point %1 is the backsight. Deleting it ends the setup. Delete it?"};
inline constexpr TextId DeleteBacksightPointWithCode{
    15304, "Point %1 (%2) is the backsight. Deleting it ends the setup. Delete it?"};
inline constexpr TextId PointAttachmentKept{44022, "The file \"%1\" could not be deleted."};

inline constexpr TextId UndoPointTitle{25088, "Undo Point"};
inline constexpr TextId NoPointToUndo{25089, "There is no stored point to undo."};
// For a last store that created the point, so undoing removes it. UndoStoreOverQuestion is for a
// store that replaced a point, where undoing brings the former one back.
inline constexpr TextId UndoPointQuestion{25091, "Delete point %1, the last one stored?"};
inline constexpr TextId UndoStoreOverQuestion{25097, "Put point %1 back as it was before the last store?"};

inline constexpr TextId PickedPointExistsTitle{25119, "Point Already There"};
inline constexpr TextId ReusePickedPoints{
    25120, "A point with these coordinates is already stored. Use existing points instead of storing them "
           "again?\nYour answer holds until the program is closed."};

inline constexpr TextId BatchEditProgressTitle{25100, "Localising Points"};
inline constexpr TextId BatchEditProgress{25101, "Transforming %1 points..."};
inline constexpr TextId BatchEditNote{25102, "Localisation applied to selected points"};
// Has no slot, because BatchEditedMany filled with 1 would read "1 points were transformed."
inline constexpr TextId BatchEditedOne{25103, "One point was transformed."};
inline constexpr TextId BatchEditedMany{25104, "%1 points were transformed."};
inline constexpr TextId BatchEditedNone{25105, "No point was transformed."};
inline constexpr TextId BatchEditResultTitle{25106, "Localise Points"};

inline constexpr TextId SummaryNoPoints{27614, "The project has no points."};
inline constexpr TextId SummaryCount{27615, "Points: %1\r\n\r\n"};
// Three lines with two slots each. SummaryMaximum has the same layout, so both can be filled in
// the same way.
inline constexpr TextId SummaryMinimum{27616, "Minimum\r\n  %1 %2\r\n  %3 %4\r\n  %5 %6\r\n\r\n"};
inline constexpr TextId SummaryMaximum{27617, "Maximum\r\n  %1 %2\r\n  %3 %4\r\n  %5 %6\r\n\r\n"};
inline constexpr TextId SummaryUsedNumbers{27618, "Numbers in use\r\n%1\r\n\r\n"};
// Ends without line breaks, unlike the summary blocks above, so text appended to it would continue
// on the same line.
inline constexpr TextId SummaryFreeNumbers{27621, "Free numbers\r\n%1"};

inline constexpr TextId FindDistanceTooSmall{15508, "The distance must be at least 0.001."};
inline constexpr TextId FindFromPointMissing{15509, "The point to measure from does not exist."};

inline constexpr TextId OrderingStakeList{16208, "Ordering the Staking List"};

// The names below group the words by attribute: role, DTM, type and geometry. Calculated is a role
// and Computed a type, so the two are not interchangeable.
inline constexpr TextId PointAttributeNone{44040, "None"};
inline constexpr TextId PointRoleAssistance{44041, "Assistance point"};
inline constexpr TextId PointRoleCalculated{44042, "Calculated"};
inline constexpr TextId PointRoleControl{44043, "Control point"};
inline constexpr TextId PointRoleMeasured{44044, "Measured"};
inline constexpr TextId PointRoleStaked{44045, "Staked"};
inline constexpr TextId PointRoleStoredWhileStaking{44046, "Stored while staking"};
inline constexpr TextId PointRoleToStake{44047, "To stake"};
inline constexpr TextId PointRoleEntered{44048, "Keyed in"};
inline constexpr TextId PointDtmByFeature{44049, "By feature"};
inline constexpr TextId PointDtmGround{44050, "Ground"};
inline constexpr TextId PointDtmExcluded{44051, "Excluded"};
inline constexpr TextId PointTypeAdjusted{44052, "Adjusted"};
inline constexpr TextId PointTypeMonument{44053, "Monument"};
inline constexpr TextId PointTypeComputed{44054, "Computed"};
inline constexpr TextId PointGeometryCorner{44055, "Point"};
inline constexpr TextId PointGeometryCurve{44056, "On a curve"};
} // namespace Text
