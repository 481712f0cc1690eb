#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

/// One journal line as the replay reads it. Fields are counted from 0 at the record code; commas separate
/// them and consecutive commas count as one. Every read field that lacks its code, or a number that does not
/// parse, makes `ok()` false, but the value read is still delivered.
class RawLine {
public:
    explicit RawLine(QStringView line);
    /// The same, sharing the text of `line` rather than copying it.
    explicit RawLine(const QString& line);

    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] bool isNote() const { return m_code == u"--"; }
    /// A note's text after the "--".
    [[nodiscard]] const QString& noteText() const { return m_note; }
    [[nodiscard]] const QString& whole() const { return m_line; }

    /// The text after the field's first two characters; an empty code takes the text without a check.
    QString text(qsizetype index, QStringView code);
    /// Like text, without the copy; it lasts as long as the line.
    QStringView view(qsizetype index, QStringView code);
    /// The number after the code; none (and not ok) when it is missing or not a number.
    std::optional<double> number(qsizetype index, QStringView code);
    std::optional<int> integer(qsizetype index, QStringView code);
    /// Like number and integer, but only from a field that carries `code`: another field standing in its
    /// place, as after a field left empty, gives nothing (and not ok).
    std::optional<double> numberUnder(qsizetype index, QStringView code);
    std::optional<int> integerUnder(qsizetype index, QStringView code);
    /// Whether the field at `index` carries `code`, without marking the line.
    [[nodiscard]] bool has(qsizetype index, QStringView code) const;

    [[nodiscard]] bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

private:
    [[nodiscard]] QStringView field(qsizetype index) const;

    QString m_line;
    QString m_code;
    QString m_note;
    std::vector<std::pair<qsizetype, qsizetype>> m_fields; ///< start and length in the line
    bool m_ok = true;
};
