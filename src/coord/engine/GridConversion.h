#pragma once

#include "coord/Geodesy.h"
#include "coord/engine/Proj.h"
#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

/// Converts between WGS84 and one coordinate system by one fixed operation. Plan positions are in metres,
/// or for a geographic system latitude and longitude in degrees.
class GridConversion {
public:
    static Result<GridConversion> open(const QString& systemName);

    Result<Coord2> forward(const GeoPos& position) const;
    /// The same without a message: nothing outside the system.
    [[nodiscard]] std::optional<Coord2> planOf(const GeoPos& position) const;
    /// `height` is above the WGS84 ellipsoid.
    Result<GeoPos> inverse(Coord2 plan, double height) const;

    struct Distortion {
        double convergence = 0; ///< degrees; positive east of the central meridian in the north
        double scale = 1;
    };
    Result<Distortion> distortionAt(const GeoPos& position) const;

private:
    GridConversion() = default;
    Status outside() const;

    QString m_name;
    Proj::Object m_operation;
    bool m_northFirst = false;
    double m_unitSize = 1;
};
