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
};

/// What the receiver told of its memory and files at the last query.
struct G2DataFileList {
    enum Column { Name = 1, Size = 2, Date = 4, Time = 8 };
    int columns = Name | Size | Date | Time; ///< what the receiver tells of its files
    std::vector<G2DataFile> files;
    std::optional<qint64> freeKb;
    std::optional<qint64> totalKb;
};

/// A size in kilobytes for the screen: "999.0 kB", "1.0 MB" from 1000 kB, "1.0 GB" from 1000 MB.
[[nodiscard]] QString memoryText(qint64 kilobytes);
