#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// A file held open for unbuffered reading and writing under an exclusive advisory lock.
/// Every operation that fails leaves the reason in errno.
class LockedFile {
public:
    enum class Mode { Existing, Scratch };

    LockedFile() = default;
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    ~LockedFile();

    /// Scratch creates the file or empties it. Not open when that fails or somebody else holds the lock.
    [[nodiscard]] static LockedFile open(const QString& path, Mode mode);

    [[nodiscard]] bool isOpen() const { return m_descriptor >= 0; }
    [[nodiscard]] qint64 size() const;
    /// Up to `count` bytes; fewer only at the end of the file.
    [[nodiscard]] std::optional<QByteArray> read(qint64 offset, qint64 count) const;
    [[nodiscard]] bool write(qint64 offset, QByteArrayView bytes);
    [[nodiscard]] bool truncate(qint64 size);
    /// Returns once everything written is on the medium.
    [[nodiscard]] bool sync();
    /// Starts taking these bytes to the medium without waiting, so that a later sync has less to wait for.
    void startSync(qint64 offset, qint64 count);

private:
    int m_descriptor = -1;
};
