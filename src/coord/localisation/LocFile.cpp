/*
 * Reads and writes a localisation as XML in two blocks: a table of GNSS control, and settings with
 * the parameters and the grid control. The exchange functions name the fields once and work in
 * either direction, depending on the object they are given: Writer and Reader use attributes,
 * while TableWriter and FieldSetter use name and value elements of the table. Reading takes the
 * table first, then the settings, and accepts the result only if isSound agrees. Since the shared
 * functions take references they may write to, write() works on its own copy.
 */
#include "coord/localisation/LocFile.h"

#include "coord/localisation/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "ui/settings/CFileXML.h"

namespace {

// Digits written after the decimal point; reading ignores them. For lengths in metres, 4 digits
// keep a tenth of a millimetre.
constexpr int kLengthDecimals = 4;
constexpr int kFineDecimals = 13;
constexpr int kHelmertDecimals = 5;

// These names are part of the format, and reading and writing share them: with one changed, files
// already written no longer match.
const QString kTableBlock = u"raredov_xml"_s;
const QString kSettingsBlock = u"Vantrel"_s;
const QString kSettings = u"Local_Transformation_Settings"_s;
const QString kUnits = u"WGS84, Decimal Degrees, Metric"_s;
const QString kRecord = u"record"_s;
const QString kValue = u"value"_s;
const QString kName = u"name"_s;
const QString kId = u"id"_s;

// The layout is stated once, by functions that take a Reader or a Writer.

struct Writer {
    XmlHandle element;

    // Adds a new element at each call, whereas the Reader's child() looks up an existing one. An
    // exchange function must therefore ask for a given child once and keep it.
    Writer child(const QString& name) const { return {element.AddElement(name)}; }
    void number(const QString& name, double value, int decimals) const
    {
        element.SetDoubleAttribute(name, value, decimals);
    }
    void flag(const QString& name, bool value) const { element.SetBoolAttribute(name, value); }
    void text(const QString& name, const QString& value) const { element.SetStringAttribute(name, value); }
    // The enumerator's number goes into the file, so renumbering the methods would change what
    // existing files mean.
    void code(const QString& name, auto value) const { element.SetIntAttribute(name, int(value)); }
};

struct Reader {
    XmlHandle element;
    bool& complete; ///< cleared when an attribute is missing

    // Passes the same flag on, so an attribute missing in a nested element counts against the
    // whole.
    Reader child(const QString& name) const { return {element.GetChildElement(name), complete}; }
    void number(const QString& name, double& value, int) const
    {
        // `&=` does not stop at the first missing attribute: the fields after it are still read.
        complete &= element.GetDoubleAttribute(name, value);
    }
    void flag(const QString& name, bool& value) const { complete &= element.GetBoolAttribute(name, value); }
    void text(const QString& name, QString& value) const
    {
        complete &= element.GetStringAttribute(name, value);
    }
    void code(const QString& name, auto& value) const { complete &= element.GetIntAttribute(name, value); }
};

// In the file X is east and Y is north. originAtCentroid is not stored, so a localisation that is
// read back has the default.
void exchangeSimilarity(const auto& xml, CTransSimilarity& similarity)
{
    xml.flag(u"Calculate"_s, similarity.calculate);
    xml.flag(u"CalculateScale"_s, similarity.calculateScale);
    xml.flag(u"CalculateSlope"_s, similarity.calculateSlope);
    xml.number(u"OriginX"_s, similarity.origin.east, kLengthDecimals);
    xml.number(u"OriginY"_s, similarity.origin.north, kLengthDecimals);
    xml.number(u"TransX"_s, similarity.translation.east, kLengthDecimals);
    xml.number(u"TransY"_s, similarity.translation.north, kLengthDecimals);
    xml.number(u"Rotation"_s, similarity.rotation, kFineDecimals);
    xml.number(u"Scale"_s, similarity.scale, kFineDecimals);
    xml.number(u"TransZ"_s, similarity.translation.elev, kLengthDecimals);
    xml.number(u"SlopeX"_s, similarity.slope.east, kFineDecimals);
    xml.number(u"SlopeY"_s, similarity.slope.north, kFineDecimals);
}

void exchangeHelmert(const auto& xml, CTransHelmert& helmert)
{
    xml.number(u"Tx"_s, helmert.translation.x, kHelmertDecimals);
    xml.number(u"Ty"_s, helmert.translation.y, kHelmertDecimals);
    xml.number(u"Tz"_s, helmert.translation.z, kHelmertDecimals);
    xml.number(u"Rx"_s, helmert.rotation.x, kFineDecimals);
    xml.number(u"Ry"_s, helmert.rotation.y, kFineDecimals);
    xml.number(u"Rz"_s, helmert.rotation.z, kFineDecimals);
    xml.number(u"Scale"_s, helmert.scale, kFineDecimals);
}

void exchangeScale(const auto& xml, CTransScale& scale)
{
    xml.code(u"Method"_s, scale.method);
    xml.number(u"ScaleGrid"_s, scale.grid, kFineDecimals);
    xml.number(u"ScaleElev"_s, scale.elevation, kFineDecimals);
    xml.number(u"Latitude"_s, scale.position.latitude, kFineDecimals);
    xml.number(u"Longitude"_s, scale.position.longitude, kFineDecimals);
    xml.number(u"Height"_s, scale.position.height, kLengthDecimals);
}

// The prefix forms the names: "Local_" gives Local_X, Local_Y and Local_Z, and an empty one gives
// X, Y and Z.
void exchangeCoordinates(const auto& xml, const QString& prefix, Coord3& position)
{
    xml.number(prefix + u'X', position.east, kLengthDecimals);
    xml.number(prefix + u'Y', position.north, kLengthDecimals);
    xml.number(prefix + u'Z', position.elev, kLengthDecimals);
}

void exchangeGridPair(const auto& xml, CCtrlPnt& pair)
{
    const auto point = [&](const QString& element, QString& id, QString& description, Coord3& position) {
        const auto child = xml.child(element);
        child.text(u"ID"_s, id);
        child.text(u"Desc"_s, description);
        exchangeCoordinates(child, {}, position);
    };
    // A pair being read has no source yet, and the references passed below need one to exist. With
    // a source set, gridPosition() uses it instead of the GNSS position.
    if (!pair.source)
        pair.source = CCtrlPnt::GridSource{};
    xml.flag(u"Horizontal"_s, pair.useHorizontal);
    xml.flag(u"Vertical"_s, pair.useVertical);
    point(u"Source"_s, pair.source->id, pair.source->description, pair.source->position);
    // The destination is the pair's own id, description and local position.
    point(u"Destination"_s, pair.id, pair.description, pair.local);
}

/// Returns the element that holds the grid control.
XmlHandle exchangeSettings(const auto& xml, Localisation& localisation)
{
    // A variable because a Reader needs somewhere to put the text; what it reads is not used
    // further.
    QString units = kUnits;
    xml.code(u"Method"_s, localisation.method);
    xml.text(u"Units"_s, units);
    xml.flag(u"AllowPointAdjustment"_s, localisation.allowPointAdjustment);
    exchangeSimilarity(xml.child(u"Similarity"_s), localisation.similarity);
    exchangeHelmert(xml.child(u"Helmert"_s), localisation.helmert);
    exchangeScale(xml.child(u"Scale"_s), localisation.scale);

    // Only this much of the grid similarity is stored: its origin and slope are not. The element
    // is returned because the control points go inside it, and their number is known only to the
    // callers.
    const auto grid = xml.child(u"Rotate_Translate_Scale"_s);
    grid.flag(u"CalculateScale"_s, localisation.gridSimilarity.calculateScale);
    exchangeCoordinates(grid, u"Trans"_s, localisation.gridSimilarity.translation);
    grid.number(u"Rotation"_s, localisation.gridSimilarity.rotation, kFineDecimals);
    grid.number(u"Scale"_s, localisation.gridSimilarity.scale, kFineDecimals);
    return grid.element;
}

// In the table, a field is a <value name="" value=""/> element.

void addValue(XmlHandle record, const QString& name, const QString& text)
{
    const XmlHandle value = record.AddElement(kValue);
    value.SetStringAttribute(kName, name);
    value.SetStringAttribute(kValue, text);
}

struct TableWriter {
    XmlHandle record;

    void number(const QString& name, double value, int decimals) const
    {
        text(name, formatFixed(value, decimals));
    }
    void flag(const QString& name, bool value) const { text(name, value ? u"Yes"_s : u"No"_s); }
    void text(const QString& name, const QString& value) const { addValue(record, name, value); }
};

/// Sets the one field that `name` stands for.
struct FieldSetter {
    QString name;
    QString given;
    // Refers to the caller's flag, which set() raises once the name has matched.
    bool& known;

    void set(const QString& field, auto& value, const auto& read) const
    {
        // exchangePair offers all its fields in turn and the one with the right name takes the
        // value. With `name` "Lat" and `given` "47.5", the latitude becomes 47.5 and the other
        // fields are passed over.
        if (field == name) {
            value = read;
            known = true;
        }
    }
    void number(const QString& field, double& value, int) const { set(field, value, leadingDouble(given)); }
    // "Yes" counts in upper or lower case; any other text means false.
    void flag(const QString& field, bool& value) const { set(field, value, given.toLower() == u"yes"); }
    void text(const QString& field, QString& value) const { set(field, value, given); }
};

// The id is missing here because it is written as an attribute of the record; readPair takes it
// from there or from a value element.
void exchangePair(const auto& table, CCtrlPnt& pair)
{
    table.number(u"Lat"_s, pair.gnss.latitude, kFineDecimals);
    table.number(u"Lon"_s, pair.gnss.longitude, kFineDecimals);
    table.number(u"Ellipsoid_Elv"_s, pair.gnss.height, kLengthDecimals);
    exchangeCoordinates(table, u"Local_"_s, pair.local);
    table.flag(u"Use_Horizontal"_s, pair.useHorizontal);
    table.flag(u"Use_Vertical"_s, pair.useVertical);
    table.text(u"Description"_s, pair.description);
}

/// A record counts when its last field is a known one.
std::optional<CCtrlPnt> readPair(XmlHandle record)
{
    CCtrlPnt pair;
    // A record without any values is accepted on its id alone.
    bool accepted = record.GetStringAttribute(kId, pair.id);
    for (const XmlHandle value : record.children(kValue)) {
        // Cleared for each value, so the last one decides: an unknown name followed by "Lat" is
        // accepted, "Lat" followed by an unknown name is rejected.
        accepted = false;
        const std::optional<QString> name = value.attribute(kName), given = value.attribute(kValue);
        if (name && given) {
            const FieldSetter setter{*name, *given, accepted};
            setter.text(kId, pair.id);
            exchangePair(setter, pair);
        }
    }
    return accepted ? std::optional(pair) : std::nullopt;
}

void readSettings(XmlHandle settings, Localisation& localisation)
{
    bool complete = true; // a missing setting keeps its default
    const XmlHandle grid = exchangeSettings(Reader{settings, complete}, localisation);
    for (const XmlHandle point : grid.GetChildElement(u"Control_Points"_s).children(u"Control_Point"_s)) {
        CCtrlPnt pair;
        // The settings above may have left the flag cleared, so each point starts afresh. Unlike a
        // setting, a point with a missing attribute is dropped whole, and it is not counted in
        // rejectedPairs.
        complete = true;
        exchangeGridPair(Reader{point, complete}, pair);
        if (complete)
            localisation.gridControl.push_back(pair);
    }
}

// The method comes from a plain number in the file and may match no enumerator. The scales must be
// positive because converting back to the grid divides by them; a value that is not a number fails
// these comparisons too.
bool isSound(const Localisation& localisation)
{
    using enum Localisation::Method;
    const auto method = localisation.method;
    return (method == None || method == Similarity || method == Helmert) &&
           localisation.similarity.scale > 0 && localisation.scale.grid > 0 &&
           localisation.scale.elevation > 0;
}

} // namespace

Result<LocFile> LocFile::read(const QString& path)
{
    const Result<CFileXML> xml = CFileXML::Open(path);
    if (!xml)
        return xml.status();
    const XmlHandle table = xml->document().GetChildElement(kTableBlock).GetChildElement(u"table"_s);
    const XmlHandle settings = xml->document().GetChildElement(kSettingsBlock).GetChildElement(kSettings);

    LocFile file;
    // The records lie inside an outer record, which is the one that write() labels as the point
    // list.
    for (const XmlHandle record : table.GetChildElement(kRecord).children(kRecord)) {
        if (const std::optional<CCtrlPnt> pair = readPair(record))
            file.localisation.control.push_back(*pair);
        else
            ++file.rejectedPairs;
    }
    readSettings(settings, file.localisation);
    // At least one accepted pair is needed, as there would be nothing to fit otherwise.
    file.tableOnly = !settings && !file.localisation.control.empty();
    // Without this method Calculate() would return at once and fit nothing.
    if (file.tableOnly)
        file.localisation.method = Localisation::Method::Similarity;
    // Either block is enough: a table alone, or settings alone.
    if ((!table && !settings) || !isSound(file.localisation))
        return Status::failure(CLoadStr(Text::NotALocalisationFile).arg(path));
    return file;
}

Status LocFile::write(const QString& path, Localisation localisation)
{
    const CFileXML xml;
    const XmlHandle block = xml.document().AddElement(kTableBlock);
    block.SetStringAttribute(u"version"_s, u"1.0"_s);
    const XmlHandle points = block.AddElement(u"table"_s).AddElement(kRecord);
    points.SetStringAttribute(kId, u"Localization Points"_s);
    for (CCtrlPnt& pair : localisation.control) {
        const XmlHandle record = points.AddElement(kRecord);
        record.SetStringAttribute(kId, pair.id);
        exchangePair(TableWriter{record}, pair);
    }
    // Placed beside the records, where read() passes over it because it asks only for record
    // elements.
    addValue(points, u"Units"_s, kUnits);

    const XmlHandle grid = exchangeSettings(
        Writer{xml.document().AddElement(kSettingsBlock).AddElement(kSettings)}, localisation);
    if (!localisation.gridControl.empty()) {
        const Writer list = Writer{grid}.child(u"Control_Points"_s);
        // exchangeGridPair gives a pair without a source an empty one, which here touches only the
        // copy.
        for (CCtrlPnt& pair : localisation.gridControl)
            exchangeGridPair(list.child(u"Control_Point"_s), pair);
    }
    return xml.Save(path);
}
