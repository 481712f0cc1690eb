/*
 * Turns the text of a feature library into feature types. readFeatureLibrary walks the lines with
 * a small state machine: a section line in turn announces a feature line, and the lines after that
 * either start an attribute (attributeOf) or add to the one started last (completeAttribute), so
 * the order of the lines matters. Column and table names are settled in a second pass, when the
 * completing lines have been taken in. Only a file that cannot be read ends in a failure; unusable
 * lines are skipped, and unusable names and sizes are replaced, cleared or clamped.
 */
#include "features/gis/FeatureLibraryFile.h"

#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/xbase/DbfLayout.h"

#include <QRegularExpression>

namespace {

constexpr int kLongestLine = 519;
const QString kFigureTableEnding = u"_figures"_s;

// Codes 1, 2, 3 and 500 start a new attribute, while 100, 200 and 300 only complete the attribute
// before them. A yes/no line carries its column name and entry mode itself, so it has no
// completing code.
enum LineCode {
    TextAttribute = 1,
    NumericAttribute = 2,
    ListAttribute = 3,
    YesNoAttribute = 500,
    CompleteText = 100,
    CompleteNumeric = 200,
    CompleteList = 300,
};

/// The fields of a line: only those that a comma follows.
QStringList fieldsOf(const QString& line)
{
    // What follows the last comma is dropped: "1,Name,20" yields "1" and "Name", and a line
    // without a comma yields no fields. A field cut off at kLongestLine goes the same way. The
    // split gives at least one part even for an empty line, which removeLast() needs.
    QStringList fields = line.left(kLongestLine).split(u',');
    fields.removeLast();
    return fields;
}

GisAttribute::Entry entryOf(const QString& field)
{
    const int mode = leadingInt(field);
    return mode == 1 || mode == 2 ? static_cast<GisAttribute::Entry>(mode) : GisAttribute::Entry::Optional;
}

// Items take three fields each from field 4 on, the text first and the number of sub-items second.
// With 2 items they start at fields 4 and 7, and the sub-items at 3 * 2 + 4 = 10. An item with
// sub-items is not an entry itself: "Tree" with "Oak" and "Ash" gives "Tree - Oak" and "Tree -
// Ash".
GisAttribute listAttribute(const QStringList& fields)
{
    GisAttribute attribute{.name = fields.value(1), .kind = GisAttribute::Kind::List};
    const int items = std::max(0, leadingInt(fields.value(2)));
    const int defaultItem = leadingInt(fields.value(3));
    // Every item's sub-items are read from the same field on, the one after the last item. A count larger
    // than the line holds reads no further than its end.
    const qint64 subItemsStart = 3 * qint64(items) + 4;
    const qint64 subItemsInLine = std::max<qint64>(0, fields.size() - subItemsStart);
    for (int item = 0; item < items && 4 + 3 * qint64(item) < fields.size(); ++item) {
        const QString text = fields.value(4 + 3 * item);
        const int subItems =
            int(std::min<qint64>(std::max(0, leadingInt(fields.value(5 + 3 * item))), subItemsInLine));
        // The file counts the default item from 1, so 0 leaves no entry selected.
        const bool isDefault = item + 1 == defaultItem;
        if (subItems == 0)
            attribute.entries.push_back({text, isDefault, isDefault});
        for (int sub = 0; sub < subItems; ++sub) {
            const bool first = isDefault && sub == 0;
            attribute.entries.push_back(
                {text + u" - "_s + fields.value(int(subItemsStart + sub)), first, first});
        }
    }
    return attribute;
}

std::optional<GisAttribute> attributeOf(const QStringList& fields)
{
    using Kind = GisAttribute::Kind;
    switch (leadingInt(fields.value(0))) {
    case TextAttribute:
        return GisAttribute{
            .name = fields.value(1), .kind = Kind::Text, .maxLength = leadingInt(fields.value(2))};
    case NumericAttribute: {
        const double initial = leadingDouble(fields.value(5));
        // The file gives the maximum (field 3) before the minimum (field 4).
        return GisAttribute{.name = fields.value(1),
                            .kind = Kind::Numeric,
                            .minimum = leadingDouble(fields.value(4)),
                            .maximum = leadingDouble(fields.value(3)),
                            .decimals = leadingInt(fields.value(2)),
                            .defaultNumber = initial,
                            .number = initial};
    }
    case ListAttribute: return listAttribute(fields);
    case YesNoAttribute: {
        const bool yes = fields.value(4) == u"TRUE";
        return GisAttribute{.name = fields.value(1),
                            .fieldName = fields.value(2),
                            .kind = Kind::YesNo,
                            .entry = entryOf(fields.value(3)),
                            .defaultYes = yes,
                            .yes = yes};
    }
    default: return std::nullopt;
    }
}

void completeAttribute(GisFeature& feature, const QStringList& fields)
{
    const int code = leadingInt(fields.value(0));
    if (feature.attributes.empty() ||
        (code != CompleteText && code != CompleteNumeric && code != CompleteList))
        return;
    GisAttribute& last = feature.attributes.back();
    if (code == CompleteText && last.kind != GisAttribute::Kind::Text)
        return;
    // An empty name here replaces the one made from the prompt, and settleColumns then makes it
    // anew.
    last.fieldName = fields.value(1);
    last.entry = entryOf(fields.value(2));
    if (code == CompleteText)
        last.text = last.defaultText = fields.value(3);
}

bool isPlainColumnName(const QString& name)
{
    static const QRegularExpression kPlain(u"^[A-Za-z0-9_]{1,10}$"_s);
    return kPlain.match(name).hasMatch();
}

/// Gives every attribute a column name that the table can hold: one written in the file is kept when it
/// is sound, anything else is made from the attribute's name and numbered where it clashes.
void settleColumns(GisFeature& feature, FeatureList list)
{
    // The key column stands in the same table, so its name is taken from the start.
    QStringList taken{QString::fromLatin1(keyFieldName(list))};
    const auto isTaken = [&](const QString& name) { return taken.contains(name, Qt::CaseInsensitive); };
    for (GisAttribute& attribute : feature.attributes) {
        if (!isPlainColumnName(attribute.fieldName) || isTaken(attribute.fieldName)) {
            // MakeAttributeFieldName keeps letters such as Ö, which are dropped here: "Höhe"
            // becomes "HHE". A name with nothing left falls back to FIELD.
            QString base = MakeAttributeFieldName(attribute.name).remove(QRegularExpression(u"[^A-Z0-9_]"_s));
            if (base.isEmpty())
                base = u"FIELD"_s;
            QString name = base;
            for (int number = 2; isTaken(name); ++number) {
                const QString suffix = QString::number(number);
                // The base is shortened to make room for the number, so a second CONDITIONS
                // becomes CONDITION2 instead of growing to eleven characters.
                name = base.left(DbfField::kMaxNameLength - suffix.size()) + suffix;
            }
            attribute.fieldName = name;
        }
        taken << attribute.fieldName;
        attribute.maxLength = std::clamp(attribute.maxLength, 1, DbfField::kMaxWidth);
        constexpr int kMostDecimals = 15;
        attribute.decimals = std::clamp(attribute.decimals, 0, kMostDecimals);
    }
}

bool isPlainTableName(const QString& name, const QStringList& reserved)
{
    // A reserved name may be listed with or without its ".dbf", so both forms are compared.
    return isPlainFileName(name) && !reserved.contains(name, Qt::CaseInsensitive) &&
           !reserved.contains(name + u".dbf"_s, Qt::CaseInsensitive);
}

GisFeature featureOf(const QStringList& fields, FeatureList list)
{
    const int geometry = leadingInt(fields.value(2));
    GisFeature feature{.name = fields.value(0), .tableName = fields.value(6)};
    if (feature.tableName.isEmpty())
        feature.tableName = feature.name;
    if (geometry == 3)
        feature.shape = GisFeature::Shape::Area;
    else if (geometry == 2 || list == FeatureList::Figures)
        feature.shape = GisFeature::Shape::Line;
    // With the ending, a figure feature "Fence" gets the table "Fence_figures", apart from the
    // table of a point feature with the same name.
    if (list == FeatureList::Figures && !feature.tableName.contains(kFigureTableEnding))
        feature.tableName += kFigureTableEnding;
    return feature;
}

} // namespace

QString MakeAttributeFieldName(const QString& name)
{
    static const QRegularExpression kDropped(u"[`~.,;:!@#$%^&*()\\-+={}\\[\\]<>\\\\]"_s);
    // The cut comes last, so that dropped punctuation does not use up the length: "Tree height
    // (m)" becomes "TREE_HEIGHT_(M)", then "TREE_HEIGHT_M" and finally "TREE_HEIGH".
    QString field = name.toUpper().replace(u' ', u'_');
    if (!field.isEmpty() && field.front().isDigit())
        field.remove(0, 1);
    return field.remove(kDropped).left(DbfField::kMaxNameLength);
}

QByteArray keyFieldName(FeatureList list)
{
    return list == FeatureList::Points ? "NAME" : "FIG_NUM";
}

Result<std::vector<GisFeature>> readFeatureLibrary(const QString& path, FeatureList list,
                                                   const QStringList& reservedTables, QStringList* refused)
{
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.status();

    std::vector<GisFeature> features;
    bool featureLineNext = false;
    bool inAttributes = false;
    for (const QString& line : splitLines(*text)) {
        if (line.startsWith(u'$')) {
            inAttributes = false;
            // Features count only in turn: with one feature read, $F2 is accepted, but after a $F3
            // the lines are skipped until a $F2 comes.
            featureLineNext =
                line.startsWith(u"$F") && leadingInt(QStringView(line).mid(2)) == int(features.size()) + 1;
        } else if (featureLineNext) {
            features.push_back(featureOf(fieldsOf(line), list));
            featureLineNext = false;
            inAttributes = true;
        } else if (inAttributes) {
            const QStringList fields = fieldsOf(line);
            if (std::optional<GisAttribute> attribute = attributeOf(fields)) {
                if (attribute->kind != GisAttribute::Kind::YesNo)
                    attribute->fieldName = MakeAttributeFieldName(attribute->name);
                features.back().attributes.push_back(std::move(*attribute));
            } else {
                completeAttribute(features.back(), fields);
            }
        }
    }

    for (GisFeature& feature : features) {
        settleColumns(feature, list);
        if (!isPlainTableName(feature.tableName, reservedTables)) {
            // The caller's list takes the table name, so this has to happen before the name is
            // cleared.
            if (refused)
                *refused << feature.tableName;
            feature.tableName.clear();
        }
    }
    return features;
}
