#pragma once

#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

struct CgPoint;

/// The project's points as a KML 2.2 document for a quick look in a globe viewer: one folder "Points" with a
/// placemark a point, at its WGS 84 longitude, latitude and height.
class KmlFile {
public:
    struct Geographic {
        double latitude;  ///< degrees
        double longitude; ///< degrees
        double height;    ///< metres; undefined when the point has no elevation
    };
    /// A point's project coordinates, in the project's length unit, to WGS 84; nothing when they cannot be
    /// converted.
    using ToGeographic = std::function<std::optional<Geographic>(Coord3 grid)>;

    struct Document {
        QByteArray text;    ///< UTF-8
        int placemarks = 0; ///< written
        QStringList left;   ///< names of the points that could not be converted, which are left out
    };

    /// True when every name is made of the digits 0 to 9 only (an empty name counts as numeric), as the SIMA
    /// file needs them.
    [[nodiscard]] static bool AllPointIdsNumeric(std::span<const CgPoint* const> points);

    struct Coordinates {
        QString latitude;
        QString longitude;
        QString height; ///< with "+" in front when above 0
    };
    /// Latitude and longitude with nine decimals of a degree (0.1 mm), the height in metres to the
    /// millimetre; an undefined height is written as 0.
    [[nodiscard]] static Coordinates FormatCoordinates(double latitude, double longitude, double height);

    /// The whole document. A placemark's name is its point's name, which KML takes as free text.
    /// Points without northing and easting, and those that do not convert, are left out. Text is escaped.
    [[nodiscard]] static Document Build(std::span<const CgPoint* const> points, const ToGeographic& convert);

    /// The names of points left out for a message: the first ten, then how many more there are.
    [[nodiscard]] static QString LeftOutNames(const QStringList& left);

    /// Writes the open project's points to `path`, replacing the file only when the whole document is
    /// written. A localised or ground-scaled project's points are taken back to the projection's grid first.
    /// A point that cannot be placed is left out of the file and makes the export fail, naming it.
    static Status Export(const QString& path);
};
