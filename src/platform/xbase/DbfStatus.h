#pragma once

#include "platform/base/Status.h"

#include <QString>

/// How a table operation ended.
class [[nodiscard]] DbfStatus {
public:
    enum class Code {
        Ok,
        Missing,  ///< No such file, or no such record.
        Exists,   ///< A table is never created over a file.
        Locked,   ///< Another program, or another table object, has the file open.
        Damaged,  ///< Not a dBASE III table with the expected columns.
        Overflow, ///< A value does not fit its column.
        Failed,   ///< The system refused: disk full, read-only, medium removed.
    };

    DbfStatus() = default;
    /// `detail` is the system's reason, or the name of the column that overflowed.
    DbfStatus(Code code, QString path, QString detail = {});
    /// The failure that errno describes.
    static DbfStatus fromErrno(const QString& path);

    explicit operator bool() const { return m_code == Code::Ok; }
    [[nodiscard]] Code code() const { return m_code; }
    /// What failed on which file, for the user; empty on success.
    [[nodiscard]] QString message() const;
    operator Status() const { return *this ? Status::ok() : Status::failure(message()); }

private:
    Code m_code = Code::Ok;
    QString m_path;
    QString m_detail;
};
