#pragma once

#include "features/gis/GisFeature.h"
#include "platform/base/Status.h"

#include <QStringList>

// The GIS feature library file (".fea"): feature types and their attributes, described in the help page
// "GisAttributes.htm" and docs/file-formats.md.

/// Reads the file as the feature types of points or of figures. Figure tables end in "_figures" and figure
/// features are lines unless they are areas. `refused` collects, for the user, the features whose table
/// name is not a plain file name of the project folder or would be one of `reservedTables` (compared in
/// any letter case); those are read but get an empty table name.
[[nodiscard]] Result<std::vector<GisFeature>> readFeatureLibrary(const QString& path, FeatureList list,
                                                                 const QStringList& reservedTables = {},
                                                                 QStringList* refused = nullptr);

/// The column name made from an attribute's name: upper case, blanks to "_", one leading digit and
/// punctuation dropped, at most 10 characters.
[[nodiscard]] QString MakeAttributeFieldName(const QString& name);

/// The name of the key column: "NAME" in point tables, "FIG_NUM" in figure tables.
[[nodiscard]] QByteArray keyFieldName(FeatureList list);
