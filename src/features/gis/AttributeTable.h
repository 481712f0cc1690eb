#pragma once

#include "features/gis/GisFeature.h"
#include "platform/xbase/DbfTable.h"

// The attribute table of one GIS feature type: the key column, then one column for each attribute in the
// order of its definition.

/// The columns that a table for `feature` is created with.
[[nodiscard]] DbfLayout attributeLayout(const GisFeature& feature, FeatureList list);

/// Puts the key and the attributes' current values into `record`. False when the table lacks a column of
/// the right type, or a value does not fit its column; `detail` then names the column.
[[nodiscard]] bool writeAttributes(const GisFeature& feature, FeatureList list, const QString& key,
                                   DbfRecord& record, const DbfLayout& layout, QString* detail = nullptr);
/// Takes the attributes' current values from `record`. False, changing nothing, when the table lacks a
/// column of the right type.
[[nodiscard]] bool readAttributes(GisFeature& feature, const DbfRecord& record, const DbfLayout& layout);
