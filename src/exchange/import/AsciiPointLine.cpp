#include "exchange/import/AsciiPointLine.h"

#include "platform/base/NumberText.h"
#include "platform/geometry/Angles.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kBasicColumns = 5;
constexpr int kExtendedColumns = 12;
constexpr qsizetype kDescriptionLength = 65;

struct Field {
    QStringView text; ///< trimmed
    qsizetype start;  ///< where it begins in the line
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

/// The fields of a line, held in place: a line has no more than the extended columns.
class Fields {
public:
    [[nodiscard]] qsizetype size() const { return m_count; }
    [[nodiscard]] const Field& operator[](qsizetype at) const { return m_fields[size_t(at)]; }
    [[nodiscard]] bool full() const { return m_count == qsizetype(m_fields.size()); }
    void push_back(const Field& field) { m_fields[size_t(m_count++)] = field; }

private:
    std::array<Field, kExtendedColumns> m_fields;
    qsizetype m_count = 0;
};

/// Comma-delimited fields keep their places, so an empty field is a field; blanks run together.
Fields splitFields(QStringView line, ImportDelimiter delimiter, int columns)
{
    Fields fields;
    qsizetype at = 0;
    const qsizetype length = line.size();
    while (at <= length && fields.size() < columns && !fields.full()) {
        qsizetype end = at;
        if (delimiter == ImportDelimiter::Comma) {
            // Fields are short: a plain walk to the comma is quicker than a search set up for long texts.
            while (end < length && line[end] != u',')
                ++end;
        } else {
            while (at < length && isBlank(line[at]))
                ++at;
            if (at == length)
                break;
            end = at;
            while (end < length && !isBlank(line[end]))
                ++end;
        }
        QStringView text = line.sliced(at, end - at);
        qsizetype start = at;
        while (!text.isEmpty() && isBlank(text.front())) {
            text = text.sliced(1);
            ++start;
        }
        while (!text.isEmpty() && isBlank(text.back()))
            text.chop(1);
        fields.push_back({text, start});
        at = end + 1;
    }
    return fields;
}

/// A printable ASCII character: no white space of any kind.
bool isPrintableAscii(QChar c)
{
    return c.unicode() > u' ' && c.unicode() < 0x7f;
}

/// The text without white space at either end. Most texts have none, which is seen from their ends.
QStringView trimmedText(QStringView text)
{
    if (!text.isEmpty() && isPrintableAscii(text.front()) && isPrintableAscii(text.back()))
        return text;
    return text.trimmed();
}

/// Where the character first stands in a short text, or -1.
qsizetype indexIn(QStringView text, QChar wanted)
{
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text[at] == wanted)
            return at;
    return -1;
}

/// The line from the field on, as far as a description goes; it is copied only where it is kept.
QStringView restOfLine(QStringView line, const Field& field)
{
    const QStringView rest = trimmedText(line.sliced(field.start));
    return rest.first(std::min(rest.size(), kDescriptionLength));
}

void readName(const Field& field, ImportedPoint& result)
{
    result.point.name = field.text.toString();
    if (result.point.name.isEmpty())
        result.nameIssue = ImportedPoint::NameIssue::Missing;
    else if (std::ranges::any_of(result.point.name, [](QChar c) { return c.unicode() >= 0x80; }))
        result.nameIssue = ImportedPoint::NameIssue::NonAscii;
}

/// The text, shared with `last` where it is the same; it then becomes `last`.
QString sharedText(QStringView text, QString* last)
{
    if (!last || text.isEmpty())
        return text.toString();
    if (*last != text)
        *last = text.toString();
    return *last;
}

struct GeodeticFields {
    std::optional<double> latitude, longitude, height;
    double sigmas[3] = {kUndefined, kUndefined, kUndefined};
};

} // namespace

void splitDescriptionAndNote(QStringView text, Pnt& point, QString* lastDescription)
{
    const qsizetype colon = indexIn(text, u':');
    if (colon < 0) {
        point.desc = sharedText(text, lastDescription);
        return;
    }
    const QStringView code = text.first(colon).trimmed();
    const QStringView remark = text.sliced(colon + 1).trimmed();
    if (code.isEmpty()) {
        point.desc = sharedText(remark, lastDescription);
        return;
    }
    point.desc = sharedText(code, lastDescription);
    point.note = remark.toString();
}

std::optional<ImportedPoint> parseImportLine(QStringView line, const ImportFormat& format,
                                             QString* lastDescription)
{
    const bool extended = isExtended(format.layout);
    const Fields fields = splitFields(line, format.delimiter, extended ? kExtendedColumns : kBasicColumns);
    if (fields.size() < 3)
        return std::nullopt;

    ImportedPoint result;
    readName(fields[0], result);

    // Coordinates: empty is absent; text is an error only where no geodetic position can stand in.
    std::optional<double> first, second;
    for (int column : {1, 2}) {
        const QStringView text = fields[column].text;
        if (text.isEmpty())
            continue;
        const std::optional<double> value = parseDouble(text);
        if (!value && !extended)
            return std::nullopt;
        (column == 1 ? first : second) = value;
    }
    double& columnTwo = format.northFirst ? result.point.north : result.point.east;
    double& columnThree = format.northFirst ? result.point.east : result.point.north;
    columnTwo = first.value_or(kUndefined);
    columnThree = second.value_or(kUndefined);

    bool describedAtFour = false;
    if (fields.size() > 3) {
        const QStringView text = fields[3].text;
        if (text == u"." || text.isEmpty()) {
            // no elevation
        } else if (const std::optional<double> elevation = parseDouble(text)) {
            result.point.elev = *elevation;
        } else if (extended) {
            result.point.desc = sharedText(text, lastDescription);
        } else {
            splitDescriptionAndNote(restOfLine(line, fields[3]), result.point, lastDescription);
            describedAtFour = true;
        }
    }
    if (fields.size() > 4) {
        if (extended)
            result.point.desc = sharedText(fields[4].text, lastDescription);
        else if (!describedAtFour)
            splitDescriptionAndNote(restOfLine(line, fields[4]), result.point, lastDescription);
    }
    if (!extended)
        return result.point.IsDefined() ? std::optional(std::move(result)) : std::nullopt;

    if (fields.size() > 5)
        result.point.note = fields[5].text.toString();
    GeodeticFields geodetic;
    std::optional<double>* const positions[] = {&geodetic.latitude, &geodetic.longitude, &geodetic.height};
    for (qsizetype column = 6; column < fields.size(); ++column) {
        const std::optional<double> value = parseDouble(fields[column].text);
        if (!value)
            continue;
        if (column < 9)
            *positions[column - 6] = value;
        else
            geodetic.sigmas[column - 9] = *value;
    }
    if (format.packedAngles) {
        for (std::optional<double>* angle : {&geodetic.latitude, &geodetic.longitude})
            if (*angle)
                **angle = ddms2d(**angle);
    }
    if (geodetic.latitude && geodetic.longitude && geodetic.height)
        result.geodetic =
            ImportedPoint::Geodetic{*geodetic.latitude, *geodetic.longitude, *geodetic.height,
                                    geodetic.sigmas[0], geodetic.sigmas[1],  geodetic.sigmas[2]};
    if (!result.point.IsDefined() && !result.geodetic)
        return std::nullopt;
    return result;
}
