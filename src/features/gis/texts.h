/*
 * Holds the user-visible texts of the GIS features, each a constant that pairs a number with its
 * English wording. The markers %1 and %2 are filled in where a text is used, so a changed wording
 * has to keep the same markers with the same meaning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// The feature library and its tables
inline constexpr TextId GisLibraryTitle{45300, "GIS Features"};
inline constexpr TextId GisLibraryNotRead{45301,
                                          "The GIS feature library could not be read; points are stored "
                                          "without attributes.\n%1"};
// One message covers all refused tables. readFeatureLibrary collects their names in `refused` and
// leaves those features with an empty table name.
inline constexpr TextId GisTablesRefused{45302,
                                         "These features name a table that cannot be used, so their "
                                         "attributes cannot be stored: %1. A table name must be a plain "
                                         "file name other than the point and figure tables."};
inline constexpr TextId GisDatabaseAccessError{45303, "Database Access Error"};
inline constexpr TextId GisTableLocked{45304, "Database file may be locked.\r\n\r\nCheck to make sure the "
                                              "database file is not open in another program and try again."};
inline constexpr TextId GisNotStored{45305, "The attributes of %1 could not be stored.\n%2"};
inline constexpr TextId GisNotDeleted{45306, "The attributes of %1 could not be deleted.\n%2"};
inline constexpr TextId GisNoTable{45307, "The feature %1 has no usable table."};
inline constexpr TextId GisValueDoesNotFit{45308, "%1 does not fit its column in %2."};
// A library can be readable and still give no feature: readFeatureLibrary accepts $F1 first, so a
// file whose only section is $F2 ends up empty.
inline constexpr TextId GisLibraryEmpty{
    45310, "%1 defines no feature. Each feature starts with a line $F1, $F2, ... in turn."};
inline constexpr TextId GisColumnsDiffer{45309,
                                         "The table %1 does not have the columns of the feature library."};

// The attribute dialog
inline constexpr TextId GisAttributesTitle{21895, "Attributes"};
// The blanks around the dash and the word belong to the text; without them it would run into
// whatever is joined to it.
inline constexpr TextId GisTitlePoint{21896, " - Point "};
inline constexpr TextId GisTitleFigure{16227, " - Figure "};
inline constexpr TextId GisNoFeature{21897, "None"};
inline constexpr TextId GisNotSet{16228, "<not set>"};
inline constexpr TextId GisDefaults{16235, "Defaults"};
inline constexpr TextId GisValues{16236, "Values"};
inline constexpr TextId GisFeatureLabel{45320, "Feature"};
inline constexpr TextId GisColumnAttribute{45321, "Attribute"};
inline constexpr TextId GisColumnValue{45322, "Value"};
inline constexpr TextId GisValueRequired{21927, "Enter a value."};
inline constexpr TextId GisBelowMinimum{21928, "The value must not be less than %1."};
inline constexpr TextId GisAboveMaximum{21929, "The value must not be more than %1."};
inline constexpr TextId GisNotANumber{45323, "Enter a number."};
// For an attribute from the library the limit lies within 1 to 254, because settleColumns clamps
// it to what a column can hold.
inline constexpr TextId GisTooLong{21931, "The text must not be longer than %1 characters."};

} // namespace Text
