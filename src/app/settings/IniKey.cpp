/*
 * Turns each INI key into a pair of closures, one that reads into a bound variable and one that
 * writes from it. The constructors differ only in the type they convert and in the stored values
 * they refuse; a refused or missing value leaves the variable untouched. IniGroup supplies the
 * group name and runs its keys in list order. Variables are held by reference, so they must
 * outlive the keys made for them.
 */
#include "app/settings/IniKey.h"

#include "platform/base/Defined.h"
#include "platform/base/IniFile.h"
#include "platform/base/Secrets.h"

IniKey::IniKey(const char* name, std::function<int()> get, std::function<void(int)> set) : IniKey(name)
{
    m_read = [set = std::move(set)](const IniFile& ini, const QString& group, const QString& key) {
        if (const std::optional<int> stored = ini.integer(group, key))
            set(*stored);
    };
    m_write = [get = std::move(get)](IniFile& ini, const QString& group, const QString& key) {
        ini.setInteger(group, key, get());
    };
}

// The delegated constructor gets an empty getter, whose writer would throw if called. It is
// replaced here before anyone can call it, while the reader built from the setter is kept.
IniKey::IniKey(const char* name, WhenSet, std::function<std::optional<int>()> get,
               std::function<void(int)> set)
    : IniKey(name, std::function<int()>{}, std::move(set))
{
    m_write = [get = std::move(get)](IniFile& ini, const QString& group, const QString& key) {
        if (const std::optional<int> value = get())
            ini.setInteger(group, key, *value);
    };
}

IniKey::IniKey(const char* name, bool& value) : IniKey(name)
{
    m_read = [&value](const IniFile& ini, const QString& group, const QString& key) {
        value = ini.flag(group, key).value_or(value);
    };
    m_write = [&value](IniFile& ini, const QString& group, const QString& key) {
        ini.setFlag(group, key, value);
    };
}

// With NonZero, a variable holding 5 stays 5 when the file says 0; with Any it becomes 0.
IniKey::IniKey(const char* name, int& value, Take take)
    : IniKey(
          name, [&value] { return value; },
          [&value, take](int stored) {
              if (take == Take::Any || stored != 0)
                  value = stored;
          })
{
}

IniKey::IniKey(const char* name, BgrColour& value)
    : IniKey(
          name, [&value] { return static_cast<int>(value.value); },
          [&value](int stored) {
              // Zero is a valid colour and is taken; negative numbers are not.
              if (stored >= 0)
                  value.value = stored;
          })
{
}

IniKey::IniKey(const char* name, double& value, Take take) : IniKey(name)
{
    m_read = [&value, take](const IniFile& ini, const QString& group, const QString& key) {
        // A missing key becomes the undefined number, so one test below covers both a missing and
        // a stored undefined value.
        const double stored = ini.number(group, key).value_or(kUndefined);
        if (defined(stored) && (take == Take::Any || stored != 0.0))
            value = stored;
    };
    m_write = [&value](IniFile& ini, const QString& group, const QString& key) {
        ini.setNumber(group, key, value);
    };
}

IniKey::IniKey(const char* name, QString& value, Take take) : IniKey(name)
{
    m_read = [&value, take](const IniFile& ini, const QString& group, const QString& key) {
        const std::optional<QString> stored = ini.value(group, key);
        // With Any, a stored empty text clears the variable; with NonZero the variable keeps its
        // text.
        if (stored && (take == Take::Any || !stored->isEmpty()))
            value = *stored;
    };
    m_write = [&value](IniFile& ini, const QString& group, const QString& key) {
        ini.setText(group, key, value);
    };
}

IniKey IniKey::secret(const char* name, QString& value, const QString& standard)
{
    IniKey key(name);
    key.m_read = [&value](const IniFile& ini, const QString& group, const QString& name) {
        const std::optional<QString> stored = ini.value(group, name);
        // An empty entry counts as missing and does not wipe the present secret.
        if (!stored || stored->isEmpty())
            return;
        if (const std::optional<QString> revealed = Secrets::reveal(*stored))
            value = *revealed;
    };
    key.m_write = [&value, standard](IniFile& ini, const QString& group, const QString& name) {
        // Each protection comes out different, so only a value of the user's own is written.
        if (value == standard)
            return;
        if (const Result<QString> sealed = Secrets::protect(value))
            ini.setText(group, name, *sealed);
    };
    return key;
}

IniKey IniKey::constant(const char* name, const QString& text)
{
    IniKey fixed(name);
    // The reader must exist even though it does nothing, since IniKey::read calls it without a
    // check and an empty std::function would throw.
    fixed.m_read = [](const IniFile&, const QString&, const QString&) {};
    fixed.m_write = [text](IniFile& ini, const QString& group, const QString& key) {
        ini.setText(group, key, text);
    };
    return fixed;
}

void IniGroup::read(const IniFile& ini) const
{
    for (const IniKey& key : keys)
        key.read(ini, name);
}

void IniGroup::write(IniFile& ini) const
{
    for (const IniKey& key : keys)
        key.write(ini, name);
}
