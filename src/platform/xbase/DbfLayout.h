#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

/// One column of a dBASE III table.
struct DbfField {
    /// The values are the type letters in the file. Other programs' tables may hold further letters;
    /// such a column is carried along untouched.
    enum class Type : char { Text = 'C', Number = 'N', Logical = 'L' };

    static constexpr int kMaxNameLength = 10;
    static constexpr int kMaxWidth = 254;

    QByteArray name; ///< ASCII, 1 to kMaxNameLength characters.
    Type type = Type::Text;
    int width = 1; ///< In bytes; text is stored as UTF-8.
    int decimals = 0;

    bool operator==(const DbfField&) const = default;
};

/// The columns of a table, where each lies in a record, and the file header that describes them.
class DbfLayout {
public:
    /// Size of the part of the header that precedes the column descriptions.
    static constexpr int kFixedHeaderSize = 32;

    DbfLayout() = default;
    explicit DbfLayout(std::vector<DbfField> fields);

    /// Reads a complete header; nothing when it does not describe a dBASE III table.
    [[nodiscard]] static std::optional<DbfLayout> fromHeader(QByteArrayView header);
    /// The size that a header announces in its first kFixedHeaderSize bytes.
    [[nodiscard]] static int announcedHeaderSize(QByteArrayView fixedHeader);
    [[nodiscard]] static quint32 announcedRecordCount(QByteArrayView fixedHeader);
    /// The first bytes of a header: version, today's date and the record count.
    [[nodiscard]] static QByteArray headerStart(quint32 recordCount);
    [[nodiscard]] QByteArray header(quint32 recordCount) const;

    /// Whether a table can be created with these columns: at least one, names unique, sizes in range.
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] const std::vector<DbfField>& fields() const { return m_fields; }
    /// Position of the column of that name, in any letter case.
    [[nodiscard]] std::optional<int> indexOf(QByteArrayView name) const;
    /// Where a column starts within a record; byte 0 is the deletion mark.
    [[nodiscard]] int offsetOf(int field) const { return m_offsets[field]; }
    [[nodiscard]] int recordSize() const { return m_recordSize; }

private:
    std::vector<DbfField> m_fields;
    std::vector<int> m_offsets;
    int m_recordSize = 1;
};
