/*
 * Holds the texts of the background dialogs and their messages, each as a number with its English
 * wording. The code that shows a text fills %1 and %2 through arg(), so a change of wording must
 * keep these marks and their meaning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Also the accessible name of the manager's tree.
inline constexpr TextId BackgroundManager{28839, "Map Layers"};
inline constexpr TextId BackgroundAdd{15006, "Add"};
inline constexpr TextId BackgroundRemove{15007, "Remove"};
inline constexpr TextId BackgroundProperties{15008, "Settings"};
inline constexpr TextId BackgroundDrawings{28842, "Drawings"};
inline constexpr TextId BackgroundImages{28844, "Images"};
inline constexpr TextId BackgroundLandXml{28843, "LandXML Files"};
inline constexpr TextId BackgroundChooseFile{28841, "Add Background File"};
// Shown by Remove when nothing, a category, a part or the project's own entry is chosen.
inline constexpr TextId ChooseEntryFirst{28845, "Select a file in the list first."};
// Also shown when nothing or a category is chosen.
inline constexpr TextId BackgroundNoSettings{15640, "Only drawings and images have settings."};
// %1 is the name in the project folder, in lower case and without the path.
inline constexpr TextId BackgroundAlreadyLoaded{15018, "\"%1\" is shown already."};
// The manager puts the file's path and a blank line before it.
inline constexpr TextId BackgroundUnsupported{15278, "This kind of file cannot be shown in the map."};
inline constexpr TextId LandXmlUnreadable{15009, "The LandXML file could not be read."};
inline constexpr TextId LandXmlOtherUnits{15010,
                                          "The file's coordinates are in %1, the project's in %2. Show "
                                          "them unchanged?"};
inline constexpr TextId OneImageOnly{15011, "Only one image can be shown. Remove the present one first."};
inline constexpr TextId ImageLoading{15012, "Loading Image"};
// Also shown when one of the first six fields is not a number.
inline constexpr TextId WorldFileShort{15013, "The world file \"%1\" does not hold six numbers."};
// %1 is the path of the world file, not of the picture. When none was found, it is the lower-case
// name that was looked for last.
inline constexpr TextId WorldFileMissing{15014, "The picture has no world file: \"%1\" cannot be read."};
// Begins with a colon, so it reads on from a text put before it.
inline constexpr TextId ImageReading{15015, ": reading the picture..."};
inline constexpr TextId ImagePlacing{15017, ": placing it on the map..."};
inline constexpr TextId ImageUnreadable{15016, "Cannot read the picture \"%1\": %2."};
inline constexpr TextId ImageSettings{15005, "Image Settings"};
inline constexpr TextId ImageFile{46420, "File"};
inline constexpr TextId ImageSize{46421, "Size"};
// Width first, then height.
inline constexpr TextId ImageSizeValue{46422, "%1 x %2 pixels"};
inline constexpr TextId ImageUpperLeft{46423, "Upper left"};
inline constexpr TextId ImageLowerRight{46424, "Lower right"};
inline constexpr TextId ImagePercent{46425, "Percent"};
inline constexpr TextId DrawingSettings{15004, "Drawing Settings"};
inline constexpr TextId DrawingDrawFlag{46426, "Draw this drawing"};
// Shown below the path of the drawing that was picked.
inline constexpr TextId DrawingCopyFailed{16518, "The drawing could not be copied into the project folder."};
// %1 is an extension in capitals, such as DWG.
inline constexpr TextId DrawingNoConverter{16336,
                                           "%1 drawings need a drawing converter, and none is installed. "
                                           "Use DXF drawings instead."};
inline constexpr TextId DrawingConverting{16337, "Converting Drawing"};
// For a converter that does not start or that crashes; %1 is the source's path.
inline constexpr TextId DrawingConversionFailed{46428, "The drawing converter could not convert \"%1\"."};
// Decided by the extension of the source alone.
inline constexpr TextId DrawingNotConvertible{16329, "Only DWG, DGN and DXF drawings can be converted."};
inline constexpr TextId DrawingMissing{16330, "The drawing \"%1\" does not exist."};
// For exit code 0 without a file. %1 is the target's extension in capitals, and
// DrawingNotWrittenHint follows in the same message.
inline constexpr TextId DrawingNotWritten{16332,
                                          "The drawing converter ended without writing the %1 drawing."};
inline constexpr TextId DrawingNotWrittenHint{
    16333, "The drawing may be damaged, or of a version that the converter does not know."};
// For exit code 3.
inline constexpr TextId DrawingConverterCannotRead{16338,
                                                   "The drawing converter could not read the drawing."};
// For exit code 4.
inline constexpr TextId DrawingConverterCannotWrite{16339,
                                                    "The drawing converter could not write the new drawing."};
// For the remaining exit codes; %1 is the code.
inline constexpr TextId DrawingConverterStatus{16340, "The drawing converter failed with status %1."};
// The answers are DrawingReplace and DrawingKeepBoth; backing out adds no drawing.
inline constexpr TextId DrawingExists{16514,
                                      "The project folder holds a drawing \"%1\" already. Replace it, or "
                                      "keep both under a new name?"};
inline constexpr TextId DrawingReplace{16515, "Replace"};
inline constexpr TextId DrawingKeepBoth{16516, "Keep both"};
inline constexpr TextId BackgroundFileKinds{46429, "Drawings, LandXML files and images"};
// The limits are tested in CBackGndSettingsDlg::OnOK(), so text and test must change together.
inline constexpr TextId ImagePercentRange{46433, "Enter a percent from 0 to 100."};
inline constexpr TextId LandXmlPointsNotStored{
    46434, "The LandXML file is shown, but not all of its survey points could be stored in the project."};
inline constexpr TextId BackgroundProject{28837, "Project"};
/// Also the name under which the project settings store the project's own features.
inline constexpr TextId BackgroundDatabase{28838, "Database"};
inline constexpr TextId BackgroundDefaultFeature{28840, "Points of other codes"};
} // namespace Text
