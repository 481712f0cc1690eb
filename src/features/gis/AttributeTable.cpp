/*
 * Maps a feature's attributes to the columns of a dBASE table and moves values both ways.
 * attributeLayout derives the columns for a new table; writeAttributes and readAttributes work
 * with the layout of the table at hand and look each column up by name and type, so an existing
 * table may order its columns differently or hold more of them. The three must agree on typeOf,
 * since a column of another type counts as missing.
 */
#include "features/gis/AttributeTable.h"

#include "features/gis/FeatureLibraryFile.h"
#include "platform/base/NumberText.h"

namespace {

// Applies to new tables only; an existing table keeps the key width it was created with.
constexpr int kKeyWidth = 32;

// A list is kept as text because the chosen entry's wording is stored, not its position.
DbfField::Type typeOf(GisAttribute::Kind kind)
{
    using enum GisAttribute::Kind;
    switch (kind) {
    case Numeric: return DbfField::Type::Number;
    case YesNo: return DbfField::Type::Logical;
    case Text:
    case List: break;
    }
    return DbfField::Type::Text;
}

// Both limits are printed because either may be the longer. With limits -5 and 100 and 2 decimals,
// "-5.00" takes 5 places and "100.00" takes 6, so the width is 6 + 1 = 7.
int widthOf(const GisAttribute& attribute)
{
    using enum GisAttribute::Kind;
    int width = 1;
    switch (attribute.kind) {
    case Numeric: {
        const qsizetype printed = std::max(formatFixed(attribute.minimum, attribute.decimals).size(),
                                           formatFixed(attribute.maximum, attribute.decimals).size());
        width = std::max<int>(int(printed) + 1, attribute.decimals + 2);
        break;
    }
    case Text: width = attribute.maxLength; break;
    case List:
        // Widths count bytes, so an entry with an accented letter needs more places than it has
        // characters.
        for (const GisAttribute::ListEntry& item : attribute.entries)
            width = std::max<int>(width, int(item.text.toUtf8().size()));
        break;
    case YesNo: break;
    }
    // The lower bound gives a list without entries a width of 1; the upper one keeps a long text
    // within what a column can hold.
    return std::clamp(width, 1, DbfField::kMaxWidth);
}

/// The position of the attribute's column, when the table has one of its type.
std::optional<int> columnOf(const GisAttribute& attribute, const DbfLayout& layout)
{
    const std::optional<int> column = layout.indexOf(attribute.fieldName.toLatin1());
    // Width and decimals are not compared, so whether a value fits shows only when it is set.
    if (!column || layout.fields()[*column].type != typeOf(attribute.kind))
        return std::nullopt;
    return column;
}

} // namespace

DbfLayout attributeLayout(const GisFeature& feature, FeatureList list)
{
    std::vector<DbfField> fields{{keyFieldName(list), DbfField::Type::Text, kKeyWidth}};
    for (const GisAttribute& attribute : feature.attributes) {
        const int width = widthOf(attribute);
        // Leaves room for a digit and the point even after the width was capped: a width of 10
        // allows at most 8 decimals.
        const int decimals =
            attribute.kind == GisAttribute::Kind::Numeric ? std::min(attribute.decimals, width - 2) : 0;
        fields.push_back(
            {attribute.fieldName.toLatin1(), typeOf(attribute.kind), width, std::max(decimals, 0)});
    }
    return DbfLayout(std::move(fields));
}

// Stops at the first problem, so after false the record may be partly filled and must not be
// stored.
bool writeAttributes(const GisFeature& feature, FeatureList list, const QString& key, DbfRecord& record,
                     const DbfLayout& layout, QString* detail)
{
    const auto fail = [&](const QString& column) {
        if (detail)
            *detail = column;
        return false;
    };
    const std::optional<int> keyColumn = layout.indexOf(keyFieldName(list));
    if (!keyColumn || layout.fields()[*keyColumn].type != DbfField::Type::Text)
        return fail(QString::fromLatin1(keyFieldName(list)));
    if (!record.setText(*keyColumn, key))
        return fail(key);

    for (const GisAttribute& attribute : feature.attributes) {
        const std::optional<int> column = columnOf(attribute, layout);
        if (!column)
            return fail(attribute.fieldName);
        bool fits = true;
        switch (attribute.kind) {
        case GisAttribute::Kind::Numeric: fits = record.setNumber(*column, attribute.number); break;
        case GisAttribute::Kind::Text: fits = record.setText(*column, attribute.text); break;
        case GisAttribute::Kind::List: fits = record.setText(*column, attribute.selectedEntry()); break;
        // Setting a yes or no reports no failure, so fits stays true.
        case GisAttribute::Kind::YesNo: record.setLogical(*column, attribute.yes); break;
        }
        if (!fits)
            return fail(attribute.name);
    }
    return true;
}

bool readAttributes(GisFeature& feature, const DbfRecord& record, const DbfLayout& layout)
{
    // Every column is found before the first value is taken, which is what leaves the feature
    // untouched on failure. Entry i belongs to attribute i.
    std::vector<int> columns;
    for (const GisAttribute& attribute : feature.attributes) {
        const std::optional<int> column = columnOf(attribute, layout);
        if (!column)
            return false;
        columns.push_back(*column);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        GisAttribute& attribute = feature.attributes[i];
        switch (attribute.kind) {
        // A field that holds no number is read as 0.
        case GisAttribute::Kind::Numeric: attribute.number = record.number(columns[i]).value_or(0); break;
        // Text fields are padded with blanks to the column's width, so the padding is taken off.
        case GisAttribute::Kind::Text: attribute.text = record.text(columns[i]).trimmed(); break;
        case GisAttribute::Kind::List: attribute.selectEntry(record.text(columns[i]).trimmed()); break;
        case GisAttribute::Kind::YesNo: attribute.yes = record.logical(columns[i]); break;
        }
    }
    return true;
}
