#pragma once

#include "platform/base/Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QFile;

/// A journal's records in the order of the file. The records of a plain journal stay in the file, which is
/// kept open, and each becomes text only when it is asked for: a large journal costs little memory while it
/// is replayed, and going through the records in order reads the file in large blocks.
class RawRecords {
public:
    RawRecords() = default;
    explicit RawRecords(QStringList lines) : m_lines(std::move(lines)) {}

    /// The lines of a plain journal without a mark or with the mark of UTF-8, which `markSize` skips. Without
    /// a mark the file is read as UTF-8 if it is valid UTF-8 as a whole, else as Windows-1252. LF, CR LF and
    /// CR end a line; a final line end makes no empty line.
    [[nodiscard]] static Result<RawRecords> ofFile(const QString& path, qsizetype markSize, bool withoutMark);

    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    /// An empty text should the file no longer give the record.
    [[nodiscard]] QString operator[](qsizetype index) const;
    [[nodiscard]] QStringList toStringList() const;
    /// The first `count` bytes of a record kept in the file, or all of a shorter one, when they are ASCII and
    /// so the characters that begin its text: a run can look at its code without making text of it. Null
    /// where only the text can tell.
    [[nodiscard]] QByteArrayView plainStart(qsizetype index, qsizetype count) const;

private:
    /// The bytes of a line, from the block of the file in memory; reads the block it lies in first.
    [[nodiscard]] QByteArrayView bytesOf(qsizetype index) const;

    QStringList m_lines;
    std::shared_ptr<QFile> m_file;
    std::vector<qint64> m_starts; ///< of each line in the file, and the end of the last
    bool m_windows1252 = false;
    mutable QByteArray m_block;
    mutable qint64 m_blockStart = 0;
};
