#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

#include <array>
#include <optional>

/// A station setup: where the instrument stands and how its circle is oriented. A plain value that names
/// its points, so it follows them when they are moved and loses them when they are deleted.
class COrientate {
public:
    QString occupiedName;  ///< empty: no station
    QString backsightName; ///< empty: oriented by `backsightAzimuth` alone
    /// Degrees, counted the way the project counts directions. With a backsight point it is only the value
    /// last worked out: read `currentBacksightAzimuth`.
    double backsightAzimuth = 0;
    Shot backsightShot;
    double instrumentHeight = 0; ///< project unit
    bool occupiedSet = false;
    bool backsightSet = false;
    bool orientationSet = false;

    /// No points, and nothing set.
    void Reset();
    /// A name that the project does not hold counts as none.
    void SetOccupiedPoint(const QString& name);
    void SetBacksightPoint(const QString& name);
    /// The point as it is stored now.
    [[nodiscard]] std::optional<Pnt> GetOccupiedPnt() const;
    [[nodiscard]] std::optional<Pnt> GetBacksightPnt() const;
    /// Always false unless a total station or distance meter is in use.
    [[nodiscard]] bool IsOccupiedPoint(const QString& name) const;
    [[nodiscard]] bool IsBacksightPoint(const QString& name) const;

    /// From the two points when there are both, else `backsightAzimuth`.
    [[nodiscard]] double currentBacksightAzimuth() const;
    double UpdateBacksightAzimuth() { return backsightAzimuth = currentBacksightAzimuth(); }
    /// What turns a face-one circle reading into a direction as the project counts it, in [0, 360).
    [[nodiscard]] double GetOrientationCorrection() const;
    /// What turns a face-one circle reading into an azimuth from north, in [0, 360).
    [[nodiscard]] double GetNorthCorrection() const;
    /// Whether the station exists and is oriented; `strict` also asks for the backsight to have been taken.
    [[nodiscard]] bool IsOriented(bool strict = true) const;

    /// The nameless point that `shot` reaches, with the project's scale and its correction for curvature and
    /// refraction. None for an incomplete shot or setup; no elevation when the station has none.
    [[nodiscard]] std::optional<Pnt> reduce(const Shot& shot) const;

private:
    [[nodiscard]] double backsightAzimuthFrom(const std::optional<Pnt>& station) const;
    [[nodiscard]] double correctionFrom(const std::optional<Pnt>& station) const;
    [[nodiscard]] double azimuthBetween(Coord2 station, Coord2 backsight) const;

    /// The azimuth from a station to a backsight that was worked out last, with the two places to the bit:
    /// every shot of a setup asks for it again.
    struct KnownAzimuth {
        std::array<quint64, 4> places{};
        double azimuth = 0;
        bool known = false;
    };
    mutable KnownAzimuth m_knownAzimuth;
};
