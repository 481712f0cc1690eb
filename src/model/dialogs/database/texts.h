/*
 * Holds the captions, questions and messages for the point table, its columns, the point search
 * and related menus, each as a number paired with an English text. They are inline constants, so
 * including files share one definition of each. Code loads a text by its constant and fills %1
 * with arg, so a changed wording must keep its %1.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId MenuRotateTranslate{20462, "Rotate/Translate"};
inline constexpr TextId MenuTransformByValues{20438, "By Entered Values"};
inline constexpr TextId MenuTransformByPairs{20440, "By Matching Points"};
inline constexpr TextId PointDatabaseTitle{20725, "Point Database"};
inline constexpr TextId PointDatabaseSelect{20726, "Select"};
// Placeholder that PointGridSource gives its grid.
inline constexpr TextId PointDatabaseEmpty{44120, "No points yet"};
inline constexpr TextId PointDatabaseMore{44121, "More"};
inline constexpr TextId PointDatabaseFind{20715, "Find"};
inline constexpr TextId PointDatabaseEdit{20716, "Edit"};
inline constexpr TextId PointDatabaseDelete{20717, "Delete"};
inline constexpr TextId PointDatabaseMap{20718, "Map"};
inline constexpr TextId PointDatabaseTransform{20719, "Transform"};
inline constexpr TextId PointDatabaseLocalise{20720, "Localise"};
inline constexpr TextId PointDatabaseSummary{20721, "Summary"};
inline constexpr TextId PointDatabaseKeyIn{20724, "Key In"};
inline constexpr TextId PointDatabaseAverage{44122, "Average"};
// %1 takes the number of points.
inline constexpr TextId LocalisePointsQuestion{
    20727, "Apply the project's localisation to the selected points (%1)? Their coordinates are replaced."};
inline constexpr TextId DeletePointsQuestion{20728, "Delete the selected points? %1 selected."};
inline constexpr TextId DeletingPoints{27612, "Deleting Points"};

inline constexpr TextId PointColumnName{27551, "Point"};
inline constexpr TextId PointColumnCode{27555, "Code"};
inline constexpr TextId PointColumnDescription{27556, "Description"};
inline constexpr TextId PointColumnNote{27557, "Note"};
inline constexpr TextId PointColumnTime{27558, "Stored"};
inline constexpr TextId PointColumnRole{27559, "Role"};
inline constexpr TextId PointColumnDtm{27560, "Surface"};
// This heading and the next two appear only when GetPointColumns is given an alignment.
inline constexpr TextId PointColumnStation{23897, "Station"};
inline constexpr TextId PointColumnOffset{24700, "Offset"};
inline constexpr TextId PointColumnCutFill{16229, "Cut/Fill"};
// The geodetic headings, down to the height deviation, are used by pointChoiceColumns when it is
// asked for geodetic values.
inline constexpr TextId PointColumnLatitude{27603, "Latitude"};
inline constexpr TextId PointColumnLongitude{27604, "Longitude"};
inline constexpr TextId PointColumnHeight{27605, "Height"};
inline constexpr TextId PointColumnLatitudeDeviation{27606, "SD latitude"};
inline constexpr TextId PointColumnLongitudeDeviation{27607, "SD longitude"};
inline constexpr TextId PointColumnHeightDeviation{27608, "SD height"};
inline constexpr TextId ChoosePointTitle{27609, "Choose a Point"};

inline constexpr TextId FindPointsTitle{28983, "Find Points"};
inline constexpr TextId FindPointsButton{28984, "Find"};
// Asked before the search dialog opens, and only if an earlier search had results; yes resets all
// criteria, not just the names.
inline constexpr TextId FindClearQuestion{28985, "Clear the criteria of the last search?"};
// Serves both outcomes: with 0 while the dialog stays open, and with the number of matches after
// it has closed.
inline constexpr TextId FindResultCount{28986, "Points found: %1"};
// The order of the three pages is set in CFindDlg, where buttons and pages are matched by index.
inline constexpr TextId FindPageName{15031, "Name"};
inline constexpr TextId FindPageCoordinates{15032, "Coordinates"};
inline constexpr TextId FindPageCode{15033, "Code"};
inline constexpr TextId FindBy{44130, "Find by"};
inline constexpr TextId FindByNameRange{44131, "Names and ranges"};
inline constexpr TextId FindByDistance{44132, "Distance from a point"};
// Offered only when the search fills the staking list.
inline constexpr TextId FindByPicking{44133, "Picking on the map"};
inline constexpr TextId FindNameRange{44134, "Names"};
// Shown as the placeholder of the names field; it is a sample of the notation and is not itself
// searched.
inline constexpr TextId FindNameRangeExample{44135, "1-10,15,A1-A5"};
inline constexpr TextId FindFromPoint{44136, "From point"};
inline constexpr TextId FindDistance{44137, "Within"};
// %1 is the coordinate's label, so a label of "North" gives "North from" here and "North to"
// below.
inline constexpr TextId FindMinimum{44138, "%1 from"};
inline constexpr TextId FindMaximum{44139, "%1 to"};
inline constexpr TextId FindCodeText{44140, "Code contains"};
inline constexpr TextId FindMatchCase{44141, "Match letter case"};
inline constexpr TextId FindWholeCode{44142, "Whole code only"};
} // namespace Text
