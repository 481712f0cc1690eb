#pragma once

#include "coord/Geodesy.h"
#include "coord/engine/Proj.h"
#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <proj.h>

/// Converts between WGS84 and one coordinate system by one fixed operation. Plan positions are in metres,
/// or for a geographic system latitude and longitude in degrees.
class GridConversion {
public:
    static Result<GridConversion> open(const QString& systemName);

    Result<Coord2> forward(const GeoPos& position) const;
    /// The same without a message: nothing outside the system. Here, so that a caller converting many
    /// positions makes one call to the library for each and none of its own.
    [[nodiscard]] std::optional<Coord2> planOf(const GeoPos& position) const
    {
        return planAt(position.latitude, position.longitude, defined(position.height) ? position.height : 0);
    }
    /// The same at a height above the ellipsoid that is known to be defined.
    [[nodiscard]] std::optional<Coord2> planAt(double latitude, double longitude, double height) const
    {
        if (!defined(latitude, longitude))
            return std::nullopt;
        // Made by the library's own call: a coordinate put together here would go by the stack in two halves
        // read back whole, which stalls every conversion.
        const PJ_XY plan = m_forward.longitudeFirst
                               ? proj_trans(m_forward.operation.get(), PJ_FWD,
                                            proj_coord(longitude, latitude, height, HUGE_VAL))
                                     .xy
                               : proj_trans(m_forward.operation.get(), PJ_FWD,
                                            proj_coord(latitude, longitude, height, HUGE_VAL))
                                     .xy;
        if (!defined(plan.x, plan.y))
            return std::nullopt;
        return (m_forward.northFirst ? Coord2{plan.x, plan.y} : Coord2{plan.y, plan.x}) * m_unitSize;
    }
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
    /// The operation that converts to the grid. Where the library gives exactly the same numbers by one that
    /// takes longitude first and need not turn the axes at either end, which is quicker, it is that one.
    struct Forward {
        Proj::Object operation;
        bool longitudeFirst = false;
        bool northFirst = false; ///< of what it gives
    } m_forward;
};
