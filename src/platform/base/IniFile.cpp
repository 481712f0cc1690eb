/*
 * Parses INI text into groups of entries, answers typed queries on them and writes them back. Both
 * levels are plain vectors searched from the front by findNamed, which keeps the order of the file
 * and ignores letter case. The typed getters all read through value(), and the typed setters all
 * store text through setText, so a value exists only as text. Nothing reaches the disk until
 * save() is called.
 */
#include "platform/base/IniFile.h"

#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/base/texts.h"

#include <algorithm>

namespace {

// The returned test refers to `name` instead of copying it, so it must not outlive that string.
auto named(const QString& name)
{
    return [&name](const auto& item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; };
}

auto* findNamed(auto& items, const QString& name)
{
    const auto found = std::ranges::find_if(items, named(name));
    return found == items.end() ? nullptr : &*found;
}

// A new item starts with nothing but its name; an existing one keeps its first spelling. The
// reference holds only until the vector grows again.
auto& findOrAdd(auto& items, const QString& name)
{
    if (auto* found = findNamed(items, name))
        return *found;
    items.push_back({.name = name});
    return items.back();
}

QStringList namesOf(const auto& items)
{
    QStringList names;
    for (const auto& item : items)
        names.append(item.name);
    return names;
}

} // namespace

Result<IniFile> IniFile::load(const QString& path)
{
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.status();
    IniFile file = parse(*text);
    // Text without a single group is refused, but an empty or blank file loads as an IniFile
    // without groups.
    if (file.m_groups.empty() && !text->trimmed().isEmpty())
        return readFailure(path, CLoadStr(Text::NotAnIniFile));
    return file;
}

IniFile IniFile::parse(QStringView text)
{
    IniFile file;
    Group* group = nullptr;
    for (const QString& line : splitLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        // m_groups grows only here, where `group` is set anew, so the pointer never outlives a
        // reallocation. A repeated header continues the earlier group.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            group = &findOrAdd(file.m_groups, trimmed.sliced(1).chopped(1).trimmed());
        else if (const qsizetype equals = line.indexOf(u'='); group && equals > 0)
            findOrAdd(group->entries, line.first(equals).trimmed()).value = line.sliced(equals + 1);
    }
    return file;
}

Status IniFile::save(const QString& path, Encoding encoding) const
{
    return replaceTextFile(path, toText(), encoding);
}

QString IniFile::toText() const
{
    QStringList blocks;
    for (const Group& group : m_groups) {
        QString block = u'[' + group.name + u"]\n"_s;
        for (const Entry& entry : group.entries)
            block += entry.name + u'=' + entry.value + u'\n';
        blocks.append(block);
    }
    // Each block ends with a line break already, so the join puts an empty line between groups.
    return blocks.join(u'\n');
}

QStringList IniFile::groups() const
{
    return namesOf(m_groups);
}

QStringList IniFile::keys(const QString& group) const
{
    const Group* found = findNamed(m_groups, group);
    return found ? namesOf(found->entries) : QStringList();
}

bool IniFile::hasGroup(const QString& group) const
{
    return findNamed(m_groups, group);
}

std::optional<QString> IniFile::value(const QString& group, const QString& key) const
{
    const Group* found = findNamed(m_groups, group);
    const Entry* entry = found ? findNamed(found->entries, key) : nullptr;
    return entry ? std::optional(entry->value) : std::nullopt;
}

QString IniFile::text(const QString& group, const QString& key) const
{
    return value(group, key).value_or(QString());
}

std::optional<int> IniFile::integer(const QString& group, const QString& key) const
{
    const QString digits = text(group, key).trimmed();
    if (!digits.startsWith(u"0x", Qt::CaseInsensitive))
        return parseInt(digits);
    bool valid = false;
    // Read as unsigned, so that all 32 bits can be given: "0xFFFFFFFF" yields -1. More than 32
    // bits yield nothing.
    const uint bits = digits.toUInt(&valid, 16);
    return valid ? std::optional(static_cast<int>(bits)) : std::nullopt;
}

std::optional<double> IniFile::number(const QString& group, const QString& key) const
{
    return parseDouble(text(group, key));
}

std::optional<bool> IniFile::flag(const QString& group, const QString& key) const
{
    // Numbers come first, so "2" and "0x1" are true; only text that is no integer is compared with
    // the words.
    if (const std::optional<int> value = integer(group, key))
        return *value != 0;
    const QString word = text(group, key).trimmed().toUpper();
    if (word == u"TRUE" || word == u"YES")
        return true;
    if (word == u"FALSE" || word == u"NO")
        return false;
    return std::nullopt;
}

void IniFile::setText(const QString& group, const QString& key, QString value)
{
    // A line break left in the value would end it early when the saved text is parsed again. CR LF
    // becomes two blanks.
    findOrAdd(findOrAdd(m_groups, group).entries, key).value =
        value.replace(u'\r', u' ').replace(u'\n', u' ');
}

void IniFile::setInteger(const QString& group, const QString& key, qint64 value)
{
    setText(group, key, QString::number(value));
}

void IniFile::setNumber(const QString& group, const QString& key, double value)
{
    // formatExact writes the shortest digits that give the same number, such as "0.1", and no
    // exponent.
    setText(group, key, formatExact(value));
}

void IniFile::setFlag(const QString& group, const QString& key, bool value)
{
    setInteger(group, key, value ? 1 : 0);
}

void IniFile::removeGroup(const QString& group)
{
    std::erase_if(m_groups, named(group));
}
