#pragma once

#include "platform/base/Encoding.h"
#include "platform/base/Status.h"
#include "platform/base/SyncedAppender.h"
#include "raw/journal/RawRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/// The bytes of one journal file: plain text lines, or enciphered frames.
///
/// A plain journal is text with one record to a line, each ended by LF (CR LF is read too), in UTF-8 with
/// or without a byte-order mark, or in UTF-16LE with its mark. An enciphered journal is a row of frames:
/// two bytes, little-endian, giving N, then N bytes that are the record's UTF-8 text filled with zero bytes
/// to a multiple of 8 and enciphered block by block with Blowfish. N lies in 8..1024.
class RawFile {
public:
    /// The longest record, in characters (plain) or bytes before the padding (enciphered).
    static constexpr qsizetype kMaxLine = 1023;
    static constexpr qsizetype kMaxFrame = 1024;

    /// What reading found.
    struct Contents {
        QStringList lines;
        /// The byte at which a damaged or torn frame stopped reading; the rest of the file is kept as it is.
        std::optional<qint64> damageAt;
    };

    RawFile() = default;
    RawFile(QString path, bool enciphered, QByteArray key = {});

    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] bool enciphered() const { return m_key.has_value(); }
    [[nodiscard]] bool exists() const;

    /// The same, with the records as RawRecords keeps them.
    struct Records {
        RawRecords records;
        std::optional<qint64> damageAt;
    };

    /// All records. A missing file has none; a file that cannot be read is a failure.
    [[nodiscard]] Result<Contents> read() const;
    [[nodiscard]] Result<Records> readRecords() const;

    /// Makes an existing file ready for appending, once per opening: a plain file without a mark becomes
    /// UTF-8 with one, unless its name ends as an enciphered journal's (".rae"), which stays untouched; a
    /// torn last line is ended; a torn or damaged last frame is cut off after the whole file has been copied
    /// to a backup. The text is the notice for the user, empty when nothing was mended.
    [[nodiscard]] Result<QString> prepare();

    /// Appends one record; the file is created, with the mark of `newFile`, when it does not exist.
    Status append(const QString& line, Encoding newFile, SyncedAppender::Sync when);
    /// Keeps one record in memory, for bulk work; writeGathered() appends them all in one go.
    void gather(const QString& line, Encoding newFile);
    /// The same for a record of plain ASCII without line breaks, where the file takes it as it stands; false,
    /// with nothing gathered, where it does not (an enciphered or UTF-16 journal).
    [[nodiscard]] bool gatherAscii(QByteArrayView record, Encoding newFile);
    [[nodiscard]] qsizetype gatheredBytes() const { return m_gathered.size(); }
    /// Appends what was gathered, to be synced later, and forgets it. On a failure none of it is written.
    Status writeGathered(Encoding newFile);
    /// Forgets the gathered records after the first `keep` bytes of them.
    void dropGathered(qsizetype keep) { m_gathered.truncate(keep); }
    /// Replaces the whole file with these records, as safely as replaceFile; the encoding stays.
    Status rewrite(const QStringList& lines, Encoding newFile);
    /// Records appended with Sync::Later reach the disk.
    Status sync();
    void close() { m_appender.close(); }

    /// The record as a frame of the enciphered form.
    [[nodiscard]] QByteArray frame(const QString& line) const;

    /// The first free name "<name>_bak<n>.<ext>" beside the file, from n = 1.
    [[nodiscard]] QString nextBackupName() const;

private:
    [[nodiscard]] Encoding encodingOnDisk(Encoding newFile) const;
    Status openForAppend(Encoding newFile, SyncedAppender::Sync when);
    [[nodiscard]] QByteArray encodeLine(const QString& line, Encoding encoding) const;
    /// The journal without a mark, as UTF-8 with one; the file is replaced only once that is written in full.
    /// Then ends a torn last line.
    [[nodiscard]] Result<QString> ConvertToUtf8(const QByteArray& bytes);
    /// Ends a last line that a crash left without its line end: `size` is the file's, `tail` its last bytes.
    [[nodiscard]] Result<QString> endTornLine(qint64 size, QByteArrayView tail, Encoding encoding);
    [[nodiscard]] Result<QString> cutTornFrame(const QByteArray& bytes);

    QString m_path;
    std::optional<QByteArray> m_key;
    std::optional<Encoding> m_encoding; ///< of the file on disk, once known
    SyncedAppender m_appender;
    QByteArray m_gathered; ///< encoded records, ready for the file
};
