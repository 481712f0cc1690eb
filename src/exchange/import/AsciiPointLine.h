#pragma once

#include "platform/geometry/Pnt.h"

#include <QStringView>

#include <optional>

/// The column layouts of a coordinate file, numbered as the import dialog offers them.
enum class ImportLayout {
    ExtendedWithHeader =
        0, ///< first line skipped; name, N/E, elevation, description, note, geodetic, precisions
    Extended = 1,
    BasicWithHeader = 2, ///< first line skipped; name, N/E, elevation, description
    Basic = 3,
};

enum class ImportDelimiter { Comma, Space };

struct ImportFormat {
    ImportLayout layout = ImportLayout::Basic;
    ImportDelimiter delimiter = ImportDelimiter::Comma;
    /// Column 2 holds the northing and column 3 the easting; otherwise the other way round.
    bool northFirst = true;
    /// Latitude and longitude are packed degrees, minutes and seconds (DDD.MMSSsssss) rather than decimal
    /// degrees.
    bool packedAngles = false;
};

[[nodiscard]] constexpr bool isExtended(ImportLayout layout)
{
    return layout == ImportLayout::ExtendedWithHeader || layout == ImportLayout::Extended;
}
[[nodiscard]] constexpr bool hasHeader(ImportLayout layout)
{
    return layout == ImportLayout::ExtendedWithHeader || layout == ImportLayout::BasicWithHeader;
}

/// One data line of a coordinate file. Lengths are in the project unit; what the line leaves empty is
/// undefined.
struct ImportedPoint {
    enum class NameIssue {
        None,
        Missing,  ///< the name field is empty
        NonAscii, ///< the name holds a character beyond ASCII
    };

    Pnt point;
    NameIssue nameIssue = NameIssue::None;
    /// Decimal degrees, whichever way the file gives them; height ellipsoidal. Given only when latitude,
    /// longitude and height all are.
    struct Geodetic {
        double latitude = 0;
        double longitude = 0;
        double height = 0;
        double sigmaNorth = kUndefined; ///< an empty field holds no precision, not a perfect one
        double sigmaEast = kUndefined;
        double sigmaVertical = kUndefined;
    };
    std::optional<Geodetic> geodetic;
};

/// Reads one non-empty line. Nothing when it is not a point: fewer than three fields, or a coordinate that is
/// not a number. A line without northing or easting but with a geodetic position is a point whose grid
/// position the caller computes.
///
/// An empty field is absent, never 0, and keeps the columns after it in place when commas delimit them. A
/// "." elevation is none. In the basic layouts the description runs from the first text field after the
/// coordinates to the end of the line, and "CODE:remark" is split into description and note.
///
/// `lastDescription`, when given, is a description read before: one that repeats it shares its text, and
/// then it is the line's.
[[nodiscard]] std::optional<ImportedPoint> parseImportLine(QStringView line, const ImportFormat& format,
                                                           QString* lastDescription = nullptr);

/// "CODE:remark" as description "CODE" and note "remark"; ":remark" as description "remark".
void splitDescriptionAndNote(QStringView text, Pnt& point, QString* lastDescription = nullptr);
