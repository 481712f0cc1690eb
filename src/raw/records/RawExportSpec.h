#pragma once

#include <QString>

#include <optional>
#include <vector>

/// What an ASCII export asks of the journal's records: the export dialog fills it.
struct RawExportSpec {
    enum class TimeType { Gps = 2000, Utc = 2001 };

    /// An export format: its columns are export field ids 1 to 60 (CRawRecord::GetFieldText).
    struct Format {
        QString name;
        std::vector<int> fieldIds;
        TimeType timeType = TimeType::Utc;
    };

    std::optional<Format> format; ///< none: the chosen format does not exist
    int decimals = 3;
    bool packedAngles = false; ///< latitudes and longitudes as DDD.MMSSsssss, else decimal degrees
    QString delimiter = QStringLiteral(",");
    bool includeAveraged = false; ///< averaged points give their measurements and the mean
};
