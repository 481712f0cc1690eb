#pragma once

// Positions on an ellipsoid. Pure functions, usable from any thread.

/// Decimal degrees, and metres above the ellipsoid.
struct GeoPos {
    double latitude = 0;
    double longitude = 0;
    double height = 0;

    bool operator==(const GeoPos&) const = default;
};

/// The position of any record that has `latitude`, `longitude` and `height`.
[[nodiscard]] GeoPos geoPosOf(const auto& record)
{
    return {record.latitude, record.longitude, record.height};
}

/// Earth-centred coordinates in metres.
struct Ecef {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Ecef&) const = default;
};

/// Semi-axes in metres; WGS84 unless given.
struct EarthEllipsoid {
    double major = 6378137.0;
    double minor = 6356752.314245179;

    [[nodiscard]] double flattening() const { return 1 - minor / major; }
    bool operator==(const EarthEllipsoid&) const = default;
};

/// Metres along the axes of the horizon at some position.
struct LocalOffset {
    double east = 0;
    double north = 0;
    double up = 0;
};

[[nodiscard]] Ecef GeodeticToGeocentric(const GeoPos& position, const EarthEllipsoid& ellipsoid = {});
[[nodiscard]] GeoPos GeocentricToGeodetic(const Ecef& position, const EarthEllipsoid& ellipsoid = {});

[[nodiscard]] GeoPos ApplyLocalOffset(const GeoPos& position, const LocalOffset& offset);
/// The offset that takes `from` to `to`.
[[nodiscard]] LocalOffset localOffset(const GeoPos& from, const GeoPos& to);

/// (R + h) / R, where R reaches from the earth's centre to the ellipsoid below the position.
[[nodiscard]] double GetElevationFactor(const GeoPos& position);

/// A seven-parameter datum shift whose rotations turn the coordinate frame.
struct DatumShift {
    Ecef translation;
    Ecef rotation;    ///< about each axis, in degrees
    double scale = 0; ///< difference from 1
    Ecef pivot;       ///< the point that rotation and scale act about

    /// With the small-angle rotation matrix that most published parameters are meant for.
    [[nodiscard]] Ecef applyLinear(const Ecef& position) const;
    [[nodiscard]] Ecef applyStrict(const Ecef& position) const;
    bool operator==(const DatumShift&) const = default;
};
