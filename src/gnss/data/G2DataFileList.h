#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

/// A file the receiver keeps in its memory.
struct G2DataFile {
    QString name;
    std::optional<qint64> size; ///< as the receiver counts it; none when it tells none
    QDateTime time;             ///< invalid, or 1980 and earlier, when the receiver tells none
    bool recording = false;     ///< the receiver is recording into it
};

/// What the receiver told of its memory and files at the last query.
struct G2DataFileList {
    enum Column { Name = 1, Size = 2, Date = 4, Time = 8 };
    int columns = Name | Size | Date | Time; ///< what the receiver tells of its files
    std::vector<G2DataFile> files;
    std::optional<qint64> freeKb;
    std::optional<qint64> totalKb;

    /// Marks the file called `name` as the one being recorded, and no other; an empty name marks none.
    void SetRecordingFile(const QString& name);
    /// The name of the file being recorded; empty when none is.
    [[nodiscard]] QString recordingFile() const;
};

/// A recording of a receiver that organises its raw logging as numbered recordings.
struct G2DataFileCHC {
    int number = 0;
    QString name;      ///< at most kLongestName characters
    int state = 0;     ///< 1 on, 0 off
    int format = 1;    ///< file format bit; 1 the receiver's own
    int interval = 16; ///< a logging rate bit (G2Base::RateToMilliseconds)
    int automatic = 0; ///< 1 on, 0 off
    static constexpr int kLongestName = 19;
};

/// A size in kilobytes for the screen: "999.0 kB", "1.0 MB" from 1000 kB, "1.0 GB" from 1000 MB.
[[nodiscard]] QString memoryText(qint64 kilobytes);
