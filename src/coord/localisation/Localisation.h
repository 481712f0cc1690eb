#pragma once

#include "coord/Geodesy.h"
#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <QString>

#include <vector>

// How a job's GNSS positions are tied to its site. All lengths are metres and all angles degrees, whatever
// the project's units; X is easting and Y northing.

/// A point that is known in two systems.
struct CCtrlPnt {
    QString id; ///< of the local point
    QString description;
    Coord3 local{0, 0, 0};
    bool useHorizontal = true;
    bool useVertical = true;

    GeoPos gnss; ///< the source of a localisation pair

    /// The source of a grid-to-grid pair, which has no GNSS position.
    struct GridSource {
        QString id;
        QString description;
        Coord3 position{0, 0, 0};

        bool operator==(const GridSource&) const = default;
    };
    std::optional<GridSource> source;

    /// Where the source lies on the job's grid.
    Result<Coord3> gridPosition() const;
    bool operator==(const CCtrlPnt&) const = default;
};

using CTransControl = std::vector<CCtrlPnt>;

/// Takes grid distances to the ground.
struct CTransScale {
    enum class Method { Entered = 0, AtPoint = 1, AtGnssPosition = 2 };

    Method method = Method::Entered;
    double grid = 1;
    double elevation = 1;
    GeoPos position; ///< where computed factors hold

    [[nodiscard]] double combined() const { return grid * elevation; }
    /// Sets the position and the factors there; after a failure nothing has changed.
    Status ComputeFactors(const GeoPos& at);
    bool operator==(const CTransScale&) const = default;
};

/// A plane similarity with an inclined plane for the heights.
struct CTransSimilarity {
    bool calculate = true; ///< fitted from control, not entered
    bool calculateScale = true;
    bool originAtCentroid = true;
    bool calculateSlope = true;

    Coord2 origin{0, 0};
    Coord3 translation{0, 0, 0};
    double rotation = 0; ///< clockwise
    double scale = 1;
    Coord2 slope{0, 0}; ///< height per metre north and east of the origin

    /// Back to the identity; the options stay.
    void ClearParams();
    /// `factor` multiplies the scale. An undefined elevation stays so.
    [[nodiscard]] Coord3 Apply(Coord3 grid, double factor = 1) const;
    /// `Apply` undone: the grid position that `Apply` with `factor` takes to `local`. Undefined when the
    /// scale times the factor is 0; an undefined elevation stays so.
    [[nodiscard]] Coord3 Unapply(Coord3 local, double factor = 1) const;
    /// Fits the parameters by least squares, unless they are entered or there is no control. When a pair
    /// cannot be converted, nothing changes.
    Status CalculateSimilarity(const CTransControl& control);
    bool operator==(const CTransSimilarity&) const = default;
};

/// Seven keyed-in parameters that take WGS84 positions into the site's datum.
struct CTransHelmert : DatumShift {
    enum class Direction { Forward, Inverse };

    /// The inverse negates the parameters, which is exact to first order.
    [[nodiscard]] GeoPos ApplyToGeodetic(const GeoPos& position, Direction direction) const;
};

struct Localisation {
    enum class Method { None = 0, Similarity = 2, Helmert = 3 };

    Method method = Method::None;
    CTransSimilarity similarity;
    CTransControl control;
    CTransHelmert helmert;
    CTransScale scale;
    bool allowPointAdjustment = true; ///< stored GNSS points may be computed again with it

    /// What the rotate, translate and scale tool last matched.
    CTransSimilarity gridSimilarity{
        .calculateScale = false, .originAtCentroid = false, .calculateSlope = false};
    CTransControl gridControl;

    /// From the coordinate system's grid to the site, with the scale factors.
    [[nodiscard]] Coord3 apply(Coord3 grid) const { return apply(grid, scale.combined()); }
    [[nodiscard]] Coord3 apply(Coord3 grid, double factor) const;
    /// From the site back to the coordinate system's grid: `apply` undone.
    [[nodiscard]] Coord3 unapply(Coord3 site) const;
    /// Fits the similarity to the control, if that is the method.
    Status Calculate();
    /// The pair's transformed source less its local point. The scale factors are left out, as in the fit.
    Result<Coord3> residual(const CCtrlPnt& pair) const;
    bool operator==(const Localisation&) const = default;
};
