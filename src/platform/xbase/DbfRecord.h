#pragma once

#include "platform/xbase/DbfLayout.h"

#include <QString>

#include <optional>

/// What a column last held, so that rows read one after another which repeat a text share one string.
struct DbfTextMemo {
    QByteArray bytes; ///< the whole field, padding and all
    QString text;
};

/// The values of one table row, held as the bytes of the file. Fields are addressed by their position in
/// the layout, which must outlive the record.
class DbfRecord {
public:
    static constexpr char kLiveMark = ' ';
    static constexpr char kDeletedMark = '*';

    /// A row with every field blank.
    explicit DbfRecord(const DbfLayout& layout);
    DbfRecord(const DbfLayout& layout, QByteArray bytes);

    /// The field without its padding.
    [[nodiscard]] QString text(int field) const;
    /// The same, shared with `memo` when the field holds what it held there last, and kept in it.
    [[nodiscard]] QString text(int field, DbfTextMemo& memo) const;
    /// Whether text(field) is `value`; an ASCII field is compared as it stands, without being decoded.
    [[nodiscard]] bool holdsText(int field, QStringView value) const;
    /// Nothing for a blank or unreadable field.
    [[nodiscard]] std::optional<double> number(int field) const;
    /// The same, with `otherwise` for nothing: a plain value comes back sooner than an optional one, and a
    /// table is read a hundred thousand rows at a time. No field reads as NaN.
    [[nodiscard]] double numberOr(int field, double otherwise) const;
    [[nodiscard]] bool logical(int field) const;

    /// Returns false when the text had to be cut (between two characters) to fit the field.
    bool setText(int field, const QString& value);
    /// Nothing blanks the field. A value that does not fit, or is not finite, is refused and changes nothing.
    [[nodiscard]] bool setNumber(int field, std::optional<double> value);
    /// The same for a whole number, without going through a double where the field has no decimals.
    [[nodiscard]] bool setInteger(int field, int value);
    /// The same three for a field known to be blank, as in a new row: only the value is set down, not the
    /// padding around it. A row filled field by field writes each of these a hundred thousand times.
    bool placeText(int field, const QString& value);
    [[nodiscard]] bool placeNumber(int field, double value);
    [[nodiscard]] bool placeInteger(int field, int value);
    /// Every field blank again, as a new row is.
    void blank();
    void setLogical(int field, bool value);

    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }

private:
    /// What a field held before it is written.
    enum class Field { Any, Blank };

    bool writeText(int field, const QString& value, Field was);
    [[nodiscard]] bool writeNumber(int field, std::optional<double> value, Field was);
    [[nodiscard]] bool writeInteger(int field, int value, Field was);
    [[nodiscard]] QByteArrayView rawField(int field) const;

    const DbfLayout* m_layout;
    QByteArray m_bytes;
};
