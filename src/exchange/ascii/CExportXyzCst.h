#pragma once

#include "exchange/ascii/AsciiOutSpec.h"
#include "raw/records/CRawRecordCollection.h"

#include <QStringList>

/// The rows of the "CST" format: for each GNSS point, the baseline from the reference receiver to the rover
/// in earth-centred WGS84 coordinates, with its epochs, duration, satellites and cofactors; 38 columns.
class CExportXyzCst {
public:
    /// The 38 column names.
    [[nodiscard]] static QString headerLine();

    /// One row for each record with an epoch whose point is in the project and in the range.
    [[nodiscard]] QStringList WriteCstRows(const CRawRecordCollection& records, const CAsciiOutSpec& spec,
                                           const QString& jobName);

    /// Empty text is 0; a last character that is not a digit is dropped.
    [[nodiscard]] static double ParseNumber(const QString& text);
    /// Degrees from a text of degrees, minutes, seconds and their fraction in digit runs. South, west or a
    /// minus sign make it negative. Fewer than three runs give 0.
    [[nodiscard]] static double ParseAngleText(const QString& text);

private:
    [[nodiscard]] std::optional<QString> BuildCstRecord(const CRawRecord& record, const CAsciiOutSpec& spec,
                                                        const QString& jobName);

    QString m_roverSensor = QStringLiteral("----");
};
