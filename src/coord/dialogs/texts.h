/*
 * Holds the wording of the coordinate dialogs as constants that pair a number with an English
 * text. Dialogs hand a constant straight to a prompt or a form label, or load it with CLoadStr()
 * when something has to be put in or added. A %1 is filled by arg() and has to survive any
 * rewording. A text that ends in a space or a line break is the beginning of a longer message,
 * which the calling code completes.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Choosing a coordinate system
inline constexpr TextId CoordSysTitle{15401, "Coordinate System"};
inline constexpr TextId CoordSysGroup{42100, "Group"};
inline constexpr TextId CoordSysGroupRecent{42101, "Recently used"};
inline constexpr TextId CoordSysGroupUtm84{42102, "UTM, WGS84"};
inline constexpr TextId CoordSysGroupUtm83{42103, "UTM, NAD83"};
inline constexpr TextId CoordSysGroupUser{42104, "User systems"};
inline constexpr TextId CoordSysGroupAll{42105, "All systems"};
inline constexpr TextId CoordSysSearch{42106, "Search"};
inline constexpr TextId CoordSysSearchHint{42107, "Name, code or area"};
inline constexpr TextId CoordSysNoneFound{42108, "No coordinate system found."};
inline constexpr TextId CoordSysName{42109, "Name"};
inline constexpr TextId CoordSysDescription{42110, "Description"};
inline constexpr TextId CoordSysGeoid{42111, "Geoid"};
inline constexpr TextId CoordSysOtherGeoid{42112, "Other file..."};
inline constexpr TextId CoordSysGeoidFiles{42113, "Geoid Grid"};
inline constexpr TextId CoordSysDetails{42114, "Details"};
inline constexpr TextId CoordSysChosen{42115, "System"};
// CoordSysDetailsDlg leaves this line out when the system states no area.
inline constexpr TextId CoordSysArea{42116, "Area of use"};
inline constexpr TextId CoordSysUnit{42117, "Unit"};
inline constexpr TextId CoordSysDatum{42118, "Datum"};
// Stands before the name of the transformation or, if there is none to use, before the reason, so
// the wording has to suit both.
inline constexpr TextId CoordSysShift{42119, "Transformation from WGS84"};
// The value after it is in metres; 0 is a real statement, for systems that need no datum shift.
inline constexpr TextId CoordSysAccuracy{42120, "Stated accuracy"};
// Shown for a transformation without a stated accuracy, not for an accuracy of 0.
inline constexpr TextId CoordSysAccuracyUnknown{42121, "Not stated"};
inline constexpr TextId CoordSysProjection{42122, "Projection"};
inline constexpr TextId CoordSysEllipsoid{42123, "Ellipsoid"};
// %1 takes a system name. The parts are joined without a separator, so a part that ends between
// words needs its own space, and the line break puts the question on a line of its own.
inline constexpr TextId CoordSysDatumWarning{
    42124,
    "No transformation from WGS84 to the datum of %1 is known. GNSS positions may be far off until you "
    "localise on control points.\nUse this system?"};

// User coordinate systems
inline constexpr TextId UserSystemsImportFrom{15393, "Import User Coordinate Systems"};
// Also the title when the backup after an import fails.
inline constexpr TextId UserSystemsImportResult{15394, "Import"};
inline constexpr TextId UserSystemsExportTo{15395, "Export User Coordinate Systems"};
inline constexpr TextId UserSystemsExportResult{15396, "Export"};
// %1 takes the number of systems, from 0 up: 3 gives "3 coordinate system(s) imported."
inline constexpr TextId UserSystemsImported{15397, "%1 coordinate system(s) imported."};
inline constexpr TextId UserSystemsExported{15398, "%1 coordinate system(s) exported."};
// Ends in a line break, because up to four system names follow, one on each line.
inline constexpr TextId RecentSystemsMissing{15402,
                                             "These recently used coordinate systems are not installed:\n"};
// Ends in a space: the path of the backup file and a question mark are added to it.
inline constexpr TextId UserSystemsImportOffer{15403, "Import them from a backup such as "};

// The coordinate calculator
inline constexpr TextId GeoCalcTitle{42130, "Coordinate Calculator"};
inline constexpr TextId GeoCalcFrom{42131, "From"};
inline constexpr TextId GeoCalcTo{42132, "To"};
inline constexpr TextId GeoCalcSwap{42133, "Swap"};
// This and the next two label the rows of addGeodeticRows(), so a new wording shows in each form
// that uses it.
inline constexpr TextId GeoLatitude{42134, "Latitude"};
inline constexpr TextId GeoLongitude{42135, "Longitude"};
inline constexpr TextId GeoHeight{42136, "Height"};

// Localisation
inline constexpr TextId LocalisationTitle{20412, "Localisation"};
// Its second sentence prepares for ResetKeepsGnssPoints, the question that may follow the reset.
inline constexpr TextId LocalisationResetQuestion{
    16579, "Remove the localisation and its control points? Stored points keep their coordinates."};
inline constexpr TextId AdjustGnssPointsTitle{42140, "Adjust GNSS Points"};
inline constexpr TextId AdjustGnssPointsQuestion{
    23033,
    "Compute all GNSS points again with the current localisation? Their coordinates, and those of points "
    "measured from them, will change."};
// For an adjustment that returns no number; a result of 0 has its own text, AdjustGnssPointsNone.
inline constexpr TextId AdjustGnssPointsFailed{42141,
                                               "Not all points could be computed again. Check the raw file."};
// %1 takes the number of GNSS points that the adjustment returns, which is not 0 here.
inline constexpr TextId AdjustGnssPointsDone{
    42143, "%1 GNSS points were computed again from their measured positions with the current localisation, "
           "and the points measured from them with them. They stay measured points."};
inline constexpr TextId AdjustGnssPointsNone{42144, "The project has no GNSS points to compute again."};
// Comes only after a reset that removed a localisation in a project with GNSS points. A yes runs
// the same computation as the menu command, then without a localisation.
inline constexpr TextId ResetKeepsGnssPoints{
    42145,
    "The GNSS points keep the coordinates that the removed localisation gave them. Compute them again on "
    "the grid now, without a localisation?"};
inline constexpr TextId LocalisationImportTitle{35609, "Import Localisation"};
// Asked before the file is chosen, so closing the file chooser afterwards still leaves the
// localisation in place.
inline constexpr TextId LocalisationImportQuestion{
    35610, "Importing a file replaces the current localisation. Continue?"};

inline constexpr TextId ReferencePointTitle{16571, "Reference Point"};
inline constexpr TextId ReferencePointKeyIn{16572, "Key In"};
inline constexpr TextId ReferencePointFromList{16573, "From List"};
// A no to this ends the command before the menu of sources appears.
inline constexpr TextId ReferencePointQuestion{
    16575, "The position has been measured. Now give the local coordinates of this point."};
inline constexpr TextId ReferencePointFromMap{16576, "From Map"};
// Names the two options, scale and rotate, that LocaliseOnReferencePoint() sets; text and options
// have to change together.
inline constexpr TextId ReferencePointDone{
    16577, "The project is localised on this point, with ground distances and true north."};
// Shown with the map while the user picks the point; the other two sources do not use it.
inline constexpr TextId ReferencePointPrompt{42142, "Choose the reference point"};

// Also heads the message when typed grid coordinates cannot be converted to latitude and
// longitude.
inline constexpr TextId ControlTitle{42150, "Control Points"};
inline constexpr TextId ControlNoneYet{42151, "No control points yet. Tap Add."};
inline constexpr TextId ControlPointId{42152, "Pnt ID"};
inline constexpr TextId ControlHorizontal{42153, "Horz"};
inline constexpr TextId ControlVertical{42154, "Vert"};
inline constexpr TextId ControlLocalAxis{42155, "Local %1"};
inline constexpr TextId ControlMapAxis{42156, "Map %1"};
inline constexpr TextId ControlNotAvailable{42157, "N/A"};
inline constexpr TextId ControlCalculation{42158, "Control Calculation"};
inline constexpr TextId ControlApplyHorizontal{42159, "Apply Horizontal"};
inline constexpr TextId ControlApplyVertical{42160, "Apply Vertical"};
inline constexpr TextId ControlLocal{42161, "Local Control"};
inline constexpr TextId ControlGnss{42162, "GNSS Control"};
inline constexpr TextId ControlPoint{42163, "Point"};
// On both sides of the pair the button has this label; the group it stands in tells them apart.
inline constexpr TextId ControlSelectExisting{42164, "Select Existing"};
// Only the GNSS group has this button, and it is hidden while no receiver is active.
inline constexpr TextId ControlMeasure{42165, "Measure"};
inline constexpr TextId ControlId{42166, "ID"};
inline constexpr TextId ControlDesc{42167, "Desc"};
// Chooses which rows are shown; the pair keeps the position as geodetic in either format.
inline constexpr TextId ControlFormat{42168, "Format"};
inline constexpr TextId ControlGeodetic{42169, "Geodetic"};
// %1 takes the name of the job's coordinate system, on whose grid the rows below are typed.
inline constexpr TextId ControlCartesian{42170, "Cartesian (%1)"};
inline constexpr TextId ControlPickLocal{42171, "Choose the local control point"};
inline constexpr TextId ControlPickGnss{42172, "Choose the GNSS control point"};
inline constexpr TextId ControlNotGeodetic{
    42173,
    "The selected point does not have associated geodetic coordinates (latitude and longitude). Please "
    "select another point or measure a point with a GNSS instrument."};
inline constexpr TextId ControlMatched{42174,
                                       "The measured GNSS point has been matched with local control point "
                                       "\"%1\". Would you like to use this point as the local control?"};
inline constexpr TextId ControlDeleteQuestion{42175,
                                              "Please confirm that the selected control is to be deleted?"};
inline constexpr TextId ControlLocalIsZero{42176,
                                           "The local control point contains the default coordinate values "
                                           "(zeros). Do you want to continue adding the control point?"};
inline constexpr TextId ControlGnssIsZero{42177,
                                          "The GNSS control point contains an invalid latitude and logitude. "
                                          "Do you want to continue adding the control point?"};
inline constexpr TextId ControlDiscardQuestion{
    42178, "Please confirm that you would like to cancel and lose all changes?"};

inline constexpr TextId TransformTitle{42200, "Transformation Parameters"};
inline constexpr TextId TransformMethod{42201, "Method"};
inline constexpr TextId TransformNone{42202, "None"};
inline constexpr TextId TransformSimilarity{42203, "Similarity"};
inline constexpr TextId TransformHelmert{42204, "Helmert"};
inline constexpr TextId TransformParameters{42205, "Parameters"};
inline constexpr TextId TransformCalculated{42206, "From control points"};
inline constexpr TextId TransformEntered{42207, "Entered"};
inline constexpr TextId TransformCalculateScale{42208, "Calculate scale"};
inline constexpr TextId TransformCalculateSlope{42209, "Calculate slope"};
inline constexpr TextId TransformReset{42210, "Reset Parameters"};
inline constexpr TextId TransformResetQuestion{42211, "Reset these parameters?"};
inline constexpr TextId TransformSimilarityGroup{42212, "Similarity Parameters"};
inline constexpr TextId TransformOriginNorth{42213, "Origin north"};
inline constexpr TextId TransformOriginEast{42214, "Origin east"};
inline constexpr TextId TransformShiftNorth{42215, "Shift north"};
inline constexpr TextId TransformShiftEast{42216, "Shift east"};
inline constexpr TextId TransformRotation{42217, "Rotation"};
inline constexpr TextId TransformScale{42218, "Scale"};
inline constexpr TextId TransformShiftHeight{42219, "Height shift"};
inline constexpr TextId TransformSlopeNorth{42220, "Slope north"};
inline constexpr TextId TransformSlopeEast{42221, "Slope east"};
inline constexpr TextId TransformHelmertGroup{42222, "Helmert Parameters"};
inline constexpr TextId TransformScaleGroup{42223, "Grid to Ground"};
inline constexpr TextId TransformScaleMethod{42224, "Scale factors"};
inline constexpr TextId TransformScaleAtPoint{42225, "At a point"};
inline constexpr TextId TransformScaleAtGnss{42226, "At the GNSS position"};
inline constexpr TextId TransformGridFactor{42227, "Grid factor"};
inline constexpr TextId TransformElevationFactor{42228, "Elevation factor"};
// In surveying, the product of the two factors above: 0.9996 for the grid and 0.9999 for the
// elevation give 0.99950004.
inline constexpr TextId TransformCombinedFactor{42229, "Combined factor"};
inline constexpr TextId TransformChoosePoint{42230, "Choose Point"};
inline constexpr TextId TransformSelectTitle{42231, "Points to Move"};
inline constexpr TextId TransformSelectMeasured{42232, "Points of total-station setups and shots"};
inline constexpr TextId TransformSelectRange{42233, "Points in a range"};
inline constexpr TextId TransformRange{42234, "Range"};
} // namespace Text
