/*
 * Turns one line of the automap file into a feature and keeps the line's fields beside it, so that
 * columns without a meaning here are written back as they came. The setters share one path: check
 * the value where it has limits, put it into m_feature, then let change() write the column,
 * restyle the map and save the collection. m_feature must be set before change() runs, because
 * ApplyStyle reads the style from there.
 */
#include "model/automap/AutomapObjectTY.h"

#include "model/automap/AutomapCollectionTY.h"
#include "platform/base/NumberText.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "ui/theme/CHiDpi.h"

namespace {

/// Positions in a line, from 0.
enum Column {
    Key = 0,
    Description = 1,
    Connect = 11,
    LineLayer = 12,
    LineColour = 14,
    StraightLines = 16,
    // The marker columns, the surface exclusion and the zone lie beyond the 19 names in the header
    // line that the collection writes to a new file.
    MarkerSymbolNumber = 20,
    MarkerSize = 21,
    MarkerColour = 22,
    SurfaceExclusion = 23,
    Zone = 31,
    ColumnCount = 32,
};

/// The line colour alone is read from no more than its first characters; every other number is read whole.
constexpr int kLongestColourText = 4;
constexpr int kSizeDecimals = 6;
constexpr double kNormalMarkerSize = 0.5;

FeatureControl readFeature(const QStringList& fields)
{
    const auto text = [&](Column column) { return fields[column].left(FeatureControl::kLongestText); };
    const auto number = [&](Column column) { return leadingInt(fields[column]); };
    // Linework is straight unless the row says otherwise: rows that this program adds leave the column empty.
    const bool spline = !fields[StraightLines].trimmed().isEmpty() && number(StraightLines) != 1;

    // Spline counts only for a connected code. With Connect "1", a StraightLines of "0" gives a
    // spline, while "1" or an empty column gives straight lines.
    FeatureControl feature{.code = text(Key),
                           .description = text(Description),
                           .connect = number(Connect) == 1,
                           .spline = number(Connect) == 1 && spline,
                           .lineColour = leadingInt(fields[LineColour].left(kLongestColourText)),
                           .markerColour = number(MarkerColour),
                           .excludedFromSurface = number(SurfaceExclusion) != 0,
                           .zone = number(Zone)};
    // An empty column must not be read as a number or a name: skipping it keeps the defaults of
    // FeatureControl, which are layer "0", symbol 2 and the default marker size.
    if (!fields[LineLayer].isEmpty())
        feature.lineLayer = text(LineLayer);
    if (!fields[MarkerSymbolNumber].isEmpty())
        feature.markerSymbol = number(MarkerSymbolNumber);
    if (!fields[MarkerSize].isEmpty())
        feature.markerSize = leadingDouble(fields[MarkerSize]);
    return feature;
}

bool isColour(int index)
{
    return index >= 0 && index < kCadColourCount;
}

// Not-a-number fails both comparisons and is refused as well.
bool isMarkerSize(double size)
{
    return size >= 0 && size <= AutomapObjectTY::kLargestMarkerSize;
}

// A comma would shift every later column when the file is read again, and a line break would split
// the row in two.
bool fitsField(const QString& text)
{
    return !text.contains(u',') && !text.contains(u'\n') && !text.contains(u'\r');
}

} // namespace

double FeatureControl::defaultMarkerSize()
{
    // Sizes in a feature include the screen's scale: at a factor of 2 the default is 1.0, and
    // ApplyStyle divides it back to 0.5 for the map.
    return kNormalMarkerSize * CHiDpi::factor();
}

AutomapObjectTY::AutomapObjectTY(AutomapCollectionTY& collection, const QString& line)
    : m_collection(collection), m_fields(line.split(u','))
{
    // Padding makes every Column a valid index: the line "EP" grows from 1 field to 32. A longer
    // row keeps its extra fields.
    m_fields.resize(std::max<qsizetype>(m_fields.size(), ColumnCount));
    m_feature = readFeature(m_fields);
}

bool AutomapObjectTY::SetMarkerSize(double size)
{
    if (!isMarkerSize(size))
        return false;
    m_feature.markerSize = size;
    return change(MarkerSize, formatFixed(size, kSizeDecimals));
}

bool AutomapObjectTY::SetMarkerSymbol(int symbol)
{
    m_feature.markerSymbol = symbol;
    return change(MarkerSymbolNumber, QString::number(symbol));
}

bool AutomapObjectTY::SetMarkerColour(int colour)
{
    if (!isColour(colour))
        return false;
    m_feature.markerColour = colour;
    return change(MarkerColour, QString::number(colour));
}

bool AutomapObjectTY::SetLineColour(int colour)
{
    if (!isColour(colour))
        return false;
    m_feature.lineColour = colour;
    return change(LineColour, QString::number(colour));
}

bool AutomapObjectTY::SetConnect(bool connect)
{
    m_feature.connect = connect;
    // The bool is written as 1 or 0, and 1 is the value that readFeature takes for connected.
    return change(Connect, QString::number(connect));
}

bool AutomapObjectTY::SetSurfaceExclusion(bool excluded)
{
    // The signal goes out only on a real change, and after the feature holds the new value, so a
    // listener that looks at the feature sees the new state. The row is saved either way.
    if (std::exchange(m_feature.excludedFromSurface, excluded) != excluded)
        emit m_collection.surfaceExclusionChanged();
    return change(SurfaceExclusion, QString::number(excluded));
}

bool AutomapObjectTY::SetLineLayer(const QString& layer)
{
    if (!fitsField(layer))
        return false;
    m_feature.lineLayer = layer;
    return change(LineLayer, layer);
}

bool AutomapObjectTY::SetDescription(const QString& description)
{
    if (!fitsField(description))
        return false;
    m_feature.description = description;
    return change(Description, description);
}

// Useful for a row made from a code alone, whose style columns are still empty while the feature
// holds defaults. The code, description, spline and zone columns are left as they are.
void AutomapObjectTY::SetFromFeature()
{
    m_fields[MarkerSize] = formatFixed(m_feature.markerSize, kSizeDecimals);
    m_fields[MarkerSymbolNumber] = QString::number(m_feature.markerSymbol);
    m_fields[MarkerColour] = QString::number(m_feature.markerColour);
    m_fields[LineColour] = QString::number(m_feature.lineColour);
    m_fields[Connect] = QString::number(m_feature.connect);
    m_fields[LineLayer] = m_feature.lineLayer;
    m_fields[SurfaceExclusion] = QString::number(m_feature.excludedFromSurface);
}

void AutomapObjectTY::ApplyStyle() const
{
    MapModelBase* map = MapModelBase::find();
    // Without a map there is nothing to style; the feature and the row are still complete.
    if (!map)
        return;
    const SceneSegment style = map->featureStyle(m_feature.code);
    style.setMarkerSymbol(markerSymbolFromIndex(m_feature.markerSymbol));
    // The file may hold values that the setters would refuse. Such a size or colour is skipped,
    // and the map keeps what it has for that part.
    if (isMarkerSize(m_feature.markerSize))
        style.setMarkerSize(m_feature.markerSize / CHiDpi::factor());
    if (isColour(m_feature.markerColour))
        style.setColour(ScenePart::Markers, m_feature.markerColour);
    if (isColour(m_feature.lineColour))
        style.setColour(ScenePart::Edges | ScenePart::Lines | ScenePart::Faces, m_feature.lineColour);
}

// Saving rewrites all rows of the collection, not just this one. When it fails, the new value
// stays in the feature and the row, so the next successful save writes it.
bool AutomapObjectTY::change(int column, const QString& text)
{
    m_fields[column] = text;
    ApplyStyle();
    redrawMap();
    return m_collection.Save();
}
