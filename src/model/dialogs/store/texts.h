#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId StorePointTitle{21242, "Store Point"};
inline constexpr TextId EditPointTitle{21243, "Edit Point"};
inline constexpr TextId StorePointButton{21248, "Store"};
inline constexpr TextId StorePointName{44100, "Point"};
inline constexpr TextId StorePointCode{44101, "Code"};
inline constexpr TextId StorePointAs{44102, "Store as"};
inline constexpr TextId StoreAsSideshot{16239, "Sideshot"};
inline constexpr TextId StoreAsTraverse{16240, "Traverse"};
inline constexpr TextId StoreAsGnssPoint{16241, "GNSS point"};
inline constexpr TextId StoreAsPoint{16242, "Point"};
inline constexpr TextId StoreAsAverage{16243, "Average"};
inline constexpr TextId StoreTargetHeight{21271, "Target height"};
inline constexpr TextId StoreAntennaHeight{21272, "Antenna height"};
inline constexpr TextId StoreNoAntennaModel{
    63903,
    "The profile names no known antenna and measure-to point: the height is taken as vertical to the mark."};

inline constexpr TextId StoreGisAttributes{21250, "GIS"};
inline constexpr TextId StoreChooseCode{21251, "Codes"};
inline constexpr TextId StoreNote{21252, "Note"};
inline constexpr TextId StoreJoinByArc{21253, "Arc"};
inline constexpr TextId StoreJoinBySpline{21254, "Spline"};
inline constexpr TextId StoreJoinByLine{21255, "Line"};
inline constexpr TextId StoreAdvanced{21256, "Advanced"};
inline constexpr TextId StoreInformation{21258, "Info"};
inline constexpr TextId StoreNoNote{21261, "Add a note"};
inline constexpr TextId StoreAverage{16253, "Average"};

inline constexpr TextId StoreNeedsCoordinates{21262, "Enter both horizontal coordinates."};
inline constexpr TextId StoreCodeRefused{21263, "A code cannot hold a comma or a double quote."};
inline constexpr TextId StoreOfferNewCode{21264, "The code \"%1\" is not in the code library. Add it?"};
inline constexpr TextId StoreNeedsName{21266, "Enter a name for the point."};
inline constexpr TextId StoreNameOutOfRange{
    21268, "The name %1 lies outside the range of point ids, %2 to %3. The range is a program setting."};
inline constexpr TextId StoreRangeOpenEnd{44103, "any"};
inline constexpr TextId StoreNameHasBlank{21270, "A point name cannot begin or end with a blank."};
inline constexpr TextId StoreAllowLetters{23547, "Switch alphanumeric point ids on"};
inline constexpr TextId StoreUseExistingPoint{21291, "Point %1 already lies at this place. Use it instead?"};

inline constexpr TextId ObservationReportTitle{15024, "Observation"};
inline constexpr TextId ObservedHorizontalAngle{21275, "Horizontal angle"};
inline constexpr TextId ObservedZenithAngle{21276, "Zenith angle"};
inline constexpr TextId ObservedSlopeDistance{21277, "Slope distance"};
inline constexpr TextId ObservedHorizontalDistance{21278, "Horizontal distance"};
inline constexpr TextId ObservedVerticalDistance{21279, "Vertical distance"};
inline constexpr TextId ObservedLatitude{21280, "Latitude"};
inline constexpr TextId ObservedLongitude{21281, "Longitude"};
inline constexpr TextId ObservedEllipsoidHeight{21282, "Ellipsoid height"};
inline constexpr TextId ObservedDeviationNorth{21283, "Std. dev. north"};
inline constexpr TextId ObservedDeviationEast{21284, "Std. dev. east"};
inline constexpr TextId ObservedDeviationUp{21285, "Std. dev. height"};
inline constexpr TextId ObservedSolution{21286, "Solution"};
inline constexpr TextId ObservedEpochs{21287, "Observations"};
inline constexpr TextId ObservedSatellites{21288, "Satellites"};
inline constexpr TextId ObservedPdop{21274, "PDOP"};
inline constexpr TextId ObservedHdop{21289, "HDOP"};
inline constexpr TextId ObservedVdop{21290, "VDOP"};

inline constexpr TextId PointExistsTitle{16401, "Point Exists"};
inline constexpr TextId PointExistsMessage{21269, "Point %1 already exists. The next free name is %2."};
inline constexpr TextId PointExistsOverwrite{21259, "Overwrite"};
inline constexpr TextId PointExistsUseNext{21260, "Next Free"};
inline constexpr TextId PointExistsBack{15744, "Back"};
inline constexpr TextId PointExistsDifference{16402, "Difference in %1"};

inline constexpr TextId PointAdvancedTitle{23769, "Point Attributes"};
inline constexpr TextId PointAdvancedRole{15856, "Role"};
inline constexpr TextId PointAdvancedDtm{15857, "Use in surfaces"};
inline constexpr TextId PointAdvancedSurveyType{15858, "Survey type"};
inline constexpr TextId PointAdvancedGeometry{27586, "Geometry"};
inline constexpr TextId PointAdvancedZone{44104, "Zone"};
inline constexpr TextId PointAdvancedStored{44105, "Stored"};

inline constexpr TextId PointNoteTitle{23286, "Note for Point %1"};
inline constexpr TextId PointNoteKeep{44106, "Keep this note for the next points"};
inline constexpr TextId VoiceNoteGroup{23295, "Voice note"};
inline constexpr TextId VoiceNoteRecord{23287, "Record"};
inline constexpr TextId VoiceNotePlay{23289, "Play"};
inline constexpr TextId VoiceNoteStop{23291, "Stop"};
inline constexpr TextId VoiceNoteDelete{23293, "Delete"};
inline constexpr TextId VoiceNoteDeleteQuestion{23296, "Delete this point's voice note?"};
inline constexpr TextId PointPhoto{44107, "Photo"};
inline constexpr TextId PointPhotoDelete{44108, "Delete Photo"};
inline constexpr TextId PointPhotoDeleteQuestion{15042, "Delete this point's photo?"};
} // namespace Text
