#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

/// One journal line split into its fields: field 0 is the record code ("SS", or "--" for a note), and each
/// field after it is a two-character field code and its value. Line ends are dropped.
///
/// A note has one field after its code: all of its text. A description ("--" field) of any other record
/// reads only to the next comma.
class RawFields {
public:
    explicit RawFields(QStringView line);

    [[nodiscard]] QStringView code() const { return m_code; }
    [[nodiscard]] bool isNote() const { return m_code == u"--"; }
    [[nodiscard]] qsizetype count() const { return m_fields.size(); }
    /// The whole field at `index`, code included; empty past the end.
    [[nodiscard]] QString field(qsizetype index) const { return m_fields.value(index); }
    /// The value of the field at `index` when its code is `code`.
    [[nodiscard]] std::optional<QString> valueAt(qsizetype index, QStringView code) const;
    /// The value of the first field whose code is `code`.
    [[nodiscard]] std::optional<QString> value(QStringView code) const;
    /// For a note: its text.
    [[nodiscard]] QString noteText() const { return m_fields.value(1); }

private:
    QString m_code;
    QStringList m_fields;
};
