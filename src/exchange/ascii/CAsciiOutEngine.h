#pragma once

#include "exchange/ascii/AsciiOutSpec.h"
#include "raw/records/CRawRecordCollection.h"

#include <functional>

/// Writes the project's points as delimited text: the journal says which were measured, in which order and
/// with which GNSS values; the point database gives their present coordinates and adds the points the
/// journal does not mention. UI thread only.
class CAsciiOutEngine {
public:
    /// False when the user cancelled.
    using Progress = std::function<bool()>;

    /// The number of rows written. A failure, a cancel included, says why and writes nothing; an earlier file
    /// of that name stays as it was.
    static Result<int> ExportRawToAscii(const QString& path, const CAsciiOutSpec& spec,
                                        const CAsciiOutFormatCollection& formats,
                                        const Progress& progress = {});

    /// The journal's point records, one for each point id at the place of its last measurement.
    static Status ReadRawRecords(CRawRecordCollection& records);
    /// Refreshes the records from the project's points and appends the points that have none. An averaged
    /// point gives its observations, with the final averaged coordinates, or only itself.
    static void MergeProjectPoints(CRawRecordCollection& records, bool includeAveraged);
    /// The header line, without its line end.
    [[nodiscard]] static QString WriteHeader(const CAsciiOutFormat& format, const CAsciiOutSpec& spec);
    /// The rows of the records that pass the point range, in the format's order.
    [[nodiscard]] static QStringList WriteRows(CRawRecordCollection& records, const RawExportSpec& recordSpec,
                                               const CAsciiOutFormat& format, const CAsciiOutSpec& spec);
    /// Whether a point is exported under that range ("All", or a list such as "1-10,15,A1-A9").
    [[nodiscard]] static bool IsPointInRange(const QString& id, const QString& range);

    [[nodiscard]] static RawExportSpec recordSpecOf(const CAsciiOutSpec& spec, const CAsciiOutFormat& format);
};
