#pragma once

#include "services/ProgramSettings.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class IniFile;

/// Which stored values are taken. A key that is missing, or whose value is not of its type, never is.
enum class Take {
    Any,
    NonZero, ///< for a text: not empty
};

/// One key of an INI file, bound to the variable that holds its value.
class IniKey {
public:
    IniKey(const char* name, bool& value);
    IniKey(const char* name, int& value, Take take = Take::Any);
    /// The "no value" number is never taken.
    IniKey(const char* name, double& value, Take take = Take::Any);
    IniKey(const char* name, QString& value, Take take = Take::Any);
    IniKey(const char* name, BgrColour& value);

    /// Stored as its number; only the `valid` values are taken.
    template <class Enum>
    requires std::is_enum_v<Enum> IniKey(const char* name, Enum& value,
                                         std::type_identity_t<std::vector<Enum>> valid)
        : IniKey(
              name, [&value] { return static_cast<int>(value); },
              [&value, valid](int number) {
                  if (std::ranges::count(valid, static_cast<Enum>(number)))
                      value = static_cast<Enum>(number);
              })
    {
    }

    /// A choice the user may not have made yet: written only once made, so that a default that follows other
    /// settings holds until then.
    template <class Enum>
    requires std::is_enum_v<Enum> IniKey(const char* name, std::optional<Enum>& value,
                                         std::type_identity_t<std::vector<Enum>> valid)
        : IniKey(
              name, WhenSet{},
              [&value]() -> std::optional<int> {
                  return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
              },
              [&value, valid](int number) {
                  if (std::ranges::count(valid, static_cast<Enum>(number)))
                      value = static_cast<Enum>(number);
              })
    {
    }

    /// A secret, stored protected (Secrets::protect); a value written by hand in the clear is taken as it is.
    /// It is not written while it is `standard`, nor when it cannot be protected.
    [[nodiscard]] static IniKey secret(const char* name, QString& value, const QString& standard);
    /// A key that is always written as `text` and never read.
    [[nodiscard]] static IniKey constant(const char* name, const QString& text);

    void read(const IniFile& ini, const QString& group) const { m_read(ini, group, m_name); }
    void write(IniFile& ini, const QString& group) const { m_write(ini, group, m_name); }

private:
    explicit IniKey(const char* name) : m_name(QString::fromLatin1(name)) {}
    IniKey(const char* name, std::function<int()> get, std::function<void(int)> set);
    /// Written only while `get` has a value.
    struct WhenSet {};
    IniKey(const char* name, WhenSet, std::function<std::optional<int>()> get, std::function<void(int)> set);

    QString m_name;
    std::function<void(const IniFile&, const QString& group, const QString& key)> m_read;
    std::function<void(IniFile&, const QString& group, const QString& key)> m_write;
};

/// The keys of one group, in the order in which they are written.
struct IniGroup {
    QString name;
    std::vector<IniKey> keys;

    void read(const IniFile& ini) const;
    void write(IniFile& ini) const;
};
