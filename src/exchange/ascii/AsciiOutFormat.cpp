/*
 * Keeps the list of column layouts for the ASCII export and checks their names. The built-in
 * layouts are put in first, by the constructor and again by each Load, and the user's are appended
 * after them. Only the user's are written to the settings. Lookups ignore letter case and return
 * pointers into the list, which adding, removing or loading can leave dangling.
 */
#include "exchange/ascii/AsciiOutFormat.h"

#include "exchange/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"

namespace {

constexpr qsizetype kLongestName = 25;
// The comma is also what the settings use to part field ids, and the whole string is shown to the
// user in the message about a bad character.
const QString kBadCharacters = u",.*?\\/:;\"'<>|!()&%"_s;

struct BuiltIn {
    const char* name;
    std::vector<int> fields;
};

// The engine recognises the CST layout by its exact name, so renaming that entry would send it
// through the ordinary row writer.
const BuiltIn kBuiltIns[] = {
    {"Standard", {1, 2, 3, 4, 5}},
    {"Extended", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"CST", {1, 2, 3, 4}},
};

bool isBuiltInName(const QString& name)
{
    return std::ranges::any_of(kBuiltIns, [&](const BuiltIn& b) {
        return name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

int CAsciiOutFormat::GetFieldId(qsizetype position) const
{
    // The result -1 differs from 0, which is a real entry: an empty column.
    return position >= 0 && position < static_cast<qsizetype>(fieldIds.size()) ? fieldIds[position] : -1;
}

Status CAsciiOutFormat::HasValidName() const
{
    // Passes no collection, so a name that is already in use does not fail here.
    return isBuiltInName(name) ? Status() : ValidateAsciiFormatName(name);
}

Status ValidateAsciiFormatName(const QString& name, const CAsciiOutFormatCollection* collection)
{
    if (name.isEmpty())
        return Status::failure(CLoadStr(Text::FormatNameEmpty));
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A name of
    // 25 units passes, one of 26 does not.
    if (name.size() > kLongestName)
        return Status::failure(CLoadStr(Text::FormatNameTooLong).arg(kLongestName));
    if (std::ranges::any_of(name, [](QChar c) { return kBadCharacters.contains(c); }))
        return Status::failure(CLoadStr(Text::FormatNameBadCharacter).arg(kBadCharacters));
    // A format that is already in the collection would find itself here, so its own unchanged name
    // is refused as in use.
    if (collection && collection->FindFormat(name))
        return Status::failure(CLoadStr(Text::FormatNameInUse).arg(name));
    return {};
}

CAsciiOutFormatCollection::CAsciiOutFormatCollection()
{
    AddBuiltInAsciiFormats();
}

void CAsciiOutFormatCollection::AddBuiltInAsciiFormats()
{
    for (const BuiltIn& builtIn : kBuiltIns)
        m_formats.push_back(
            {.name = QString::fromLatin1(builtIn.name), .fieldIds = builtIn.fields, .builtIn = true});
}

const CAsciiOutFormat* CAsciiOutFormatCollection::FindFormat(const QString& name, qsizetype* index) const
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_formats.size()); ++i) {
        if (m_formats[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            // The index is set on both outcomes, to the position found or to -1, so the caller
            // need not initialise it.
            if (index)
                *index = i;
            return &m_formats[i];
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

CAsciiOutFormat* CAsciiOutFormatCollection::FindFormat(const QString& name, qsizetype* index)
{
    // The search is written once, in the const overload. The cast only gives back the write access
    // that this overload's non-const collection already allows.
    return const_cast<CAsciiOutFormat*>(std::as_const(*this).FindFormat(name, index));
}

Status CAsciiOutFormatCollection::AddFormat(const CAsciiOutFormat& format)
{
    // Checks the form of the name, not whether it is taken. A caller that needs a unique name asks
    // ValidateAsciiFormatName with the collection first, since FindFormat reaches only the first
    // of two equal names.
    if (const Status valid = format.HasValidName(); !valid)
        return valid;
    m_formats.push_back(format);
    return {};
}

void CAsciiOutFormatCollection::RemoveAt(qsizetype index)
{
    // An index outside the list, such as the -1 of a failed FindFormat, removes nothing.
    if (index >= 0 && index < static_cast<qsizetype>(m_formats.size()))
        m_formats.erase(m_formats.begin() + index);
}

int CAsciiOutFormatCollection::CountUserFormats() const
{
    return static_cast<int>(std::ranges::count(m_formats, false, &CAsciiOutFormat::builtIn));
}

void CAsciiOutFormatCollection::Save(XmlHandle section) const
{
    for (const CAsciiOutFormat& format : m_formats) {
        // Load puts the built-in formats in by itself, so storing them would list them twice after
        // the next start.
        if (format.builtIn)
            continue;
        const XmlHandle element = section.AddElement(u"AsciiOutputFormat"_s);
        QStringList fields;
        for (int id : format.fieldIds)
            fields << QString::number(id);
        element.SetStringAttribute(u"FormatName"_s, format.name);
        element.SetStringAttribute(u"FieldDefines"_s, fields.join(u','));
        element.SetStringAttribute(u"SortDefine"_s, QString::number(static_cast<int>(format.sort)));
        element.SetStringAttribute(u"GNSSTimeDefine"_s, QString::number(static_cast<int>(format.gnssTime)));
    }
}

void CAsciiOutFormatCollection::Load(XmlHandle section, double /*version*/)
{
    // Starting afresh keeps a second Load from appending to the first. Without a section the
    // built-in formats alone remain.
    m_formats.clear();
    AddBuiltInAsciiFormats();
    if (!section)
        return;
    for (const XmlHandle& element : section.children(u"AsciiOutputFormat"_s)) {
        QString name, fields, sort, time;
        element.GetStringAttribute(u"FormatName"_s, name);
        element.GetStringAttribute(u"FieldDefines"_s, fields);
        element.GetStringAttribute(u"SortDefine"_s, sort);
        element.GetStringAttribute(u"GNSSTimeDefine"_s, time);
        CAsciiOutFormat format{.name = name};
        // A piece that gives no number becomes 0, an empty column, so the columns after it keep
        // their places. A piece with nothing between two commas is skipped instead: "1,,5" gives
        // the two fields 1 and 5.
        for (const QString& piece : fields.split(u',', Qt::SkipEmptyParts))
            format.fieldIds.push_back(parseInt(piece.trimmed()).value_or(0));
        // A missing attribute gives journal order, and below it GPS time, the same as the defaults
        // of the struct. Any other number is cast unchecked, so code that uses these values must
        // cope with ones the enums do not name.
        format.sort = static_cast<CAsciiOutFormat::Sort>(sort.isEmpty() ? 1000 : leadingInt(sort));
        format.gnssTime = static_cast<CAsciiOutFormat::Time>(time.isEmpty() ? 2000 : leadingInt(time));
        // A stored format whose name breaks the rules is dropped.
        (void)AddFormat(format);
    }
}
