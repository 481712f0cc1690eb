#pragma once

#include "platform/base/Encoding.h"
#include "platform/base/Status.h"

#include <QStringList>

#include <optional>
#include <vector>

/// An INI file in memory: "[GROUP]" lines and "key=value" lines, kept in their order.
///
/// Groups and keys match in any letter case. A value is everything after the first "=", exactly as it
/// stands. Lines that begin with ";" or "#" are comments.
class IniFile {
public:
    /// Fails when the file is absent or cannot be read, or holds something else than an INI file.
    static Result<IniFile> load(const QString& path);
    static IniFile parse(QStringView text);
    Status save(const QString& path, Encoding encoding = Encoding::Utf8) const;
    QString toText() const;

    QStringList groups() const;
    QStringList keys(const QString& group) const;
    bool hasGroup(const QString& group) const;

    /// Nothing when the key is missing.
    std::optional<QString> value(const QString& group, const QString& key) const;
    /// Empty when the key is missing.
    QString text(const QString& group, const QString& key) const;
    /// Nothing when the key is missing or its value is not of that type. Integers may be "0x.." hexadecimal;
    /// flags are integers (non-zero is true), TRUE/FALSE or YES/NO.
    std::optional<int> integer(const QString& group, const QString& key) const;
    std::optional<double> number(const QString& group, const QString& key) const;
    std::optional<bool> flag(const QString& group, const QString& key) const;

    /// Line breaks in the value become blanks.
    void setText(const QString& group, const QString& key, QString value);
    void setInteger(const QString& group, const QString& key, qint64 value);
    /// Written so that it reads back exactly.
    void setNumber(const QString& group, const QString& key, double value);
    /// Written as 1 or 0.
    void setFlag(const QString& group, const QString& key, bool value);

    void removeGroup(const QString& group);

private:
    struct Entry {
        QString name;
        QString value;
    };
    struct Group {
        QString name;
        std::vector<Entry> entries;
    };

    std::vector<Group> m_groups;
};
