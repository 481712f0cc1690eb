#pragma once

#include "model/automap/FeatureControl.h"

#include <QStringList>

class AutomapCollectionTY;

/// One row of the automap file: a feature code, its style, and the columns that only other programs read.
///
/// Each setter changes the feature, its look on the map and the row, and saves the whole file at once. It is
/// false when the value was refused, which changes nothing, or when the file could not be written, which the
/// user has been told.
class AutomapObjectTY {
public:
    static constexpr double kLargestMarkerSize = 9.99;

    /// Reads a line of the file; a column that is absent or empty takes its default.
    AutomapObjectTY(AutomapCollectionTY& collection, const QString& line);

    [[nodiscard]] const FeatureControl& feature() const { return m_feature; }
    /// The line as it is written: at least 32 fields.
    [[nodiscard]] QString line() const { return m_fields.join(u','); }

    /// From 0 to kLargestMarkerSize.
    bool SetMarkerSize(double size);
    /// A number outside 0 to 26 is kept, and drawn as a square.
    bool SetMarkerSymbol(int symbol);
    /// From 0 to 255.
    bool SetMarkerColour(int colour);
    bool SetLineColour(int colour);
    bool SetConnect(bool connect);
    bool SetSurfaceExclusion(bool excluded);
    /// The file has no quoting, so these two refuse a comma or a line break.
    bool SetLineLayer(const QString& layer);
    bool SetDescription(const QString& description);

    /// Spells the feature's style out in the row, without saving.
    void SetFromFeature();
    /// Gives the code its look on the map.
    void ApplyStyle() const;

private:
    bool change(int column, const QString& text);

    AutomapCollectionTY& m_collection;
    QStringList m_fields;
    FeatureControl m_feature;
};
