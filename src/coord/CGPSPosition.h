#pragma once

#include "coord/engine/GeoidModel.h"
#include "coord/engine/GridConversion.h"
#include "services/Service.h"

struct RtcmTransformationUse;

/// Converts between GNSS positions (WGS84) and the job's grid, in metres whatever the unit and axis order of
/// its coordinate system. It follows the job's system and geoid in ProgramSettings by itself, and applies the
/// job's Helmert parameters and a network's RTCM transformation. The localisation comes after it:
/// CTransform::toProject does both. UI thread only; hand epochs over by value.
class CGPSPosition : public Service<CGPSPosition> {
public:
    /// Whether the catalogue of coordinate systems is installed.
    static Status InitCoordSysEngine();

    /// The job's coordinate system, or the default one while the job names none.
    [[nodiscard]] static QString jobCoordSysName();
    [[nodiscard]] static GeoidChoice jobGeoid();

    /// Loads both again, and says what is wrong with them.
    Status LoadJobCoordSys();

    Result<Coord3> ConvertToGrid(const GeoPos& position);
    /// An undefined elevation counts as 0.
    Result<GeoPos> ConvertToGeodetic(Coord3 grid);

    /// Degrees by which grid north lies clockwise from true north.
    Result<double> GetConvergence(const GeoPos& position);
    /// 1/k, where k is the projection's point scale factor.
    Result<double> GetGridScaleFactor(const GeoPos& position);
    /// The height of the job's geoid above the ellipsoid at a position, in metres; 0 without a geoid. A
    /// position outside the geoid's grid, or a geoid that cannot be read, is a failure.
    Result<double> undulation(const GeoPos& position);

    struct System {
        QString name;
        GeoidChoice geoid;
    };
    /// In a geographic system, such as "LL84", north and east are latitude and longitude in degrees.
    static Result<Coord3> ConvertBetweenSystems(const System& from, Coord3 position, const System& to);

private:
    /// Whether grid() and geoid() would give what they gave last, and both succeeded.
    [[nodiscard]] inline bool opened() const;
    const Result<GridConversion>& grid();
    const Result<GeoidModel>& geoid();
    /// The grid position by the system and geoid opened; nothing where that fails or takes a message.
    [[nodiscard]] inline std::optional<Coord3> onGrid(const GeoPos& shifted) const;
    /// ConvertToGrid by every step that may apply.
    Result<Coord3> converted(const GeoPos& position);
    /// ConvertToGrid after the Helmert parameters.
    Result<Coord3> toGrid(const GeoPos& shifted);
    /// The same by the job's system and geoid, with the message of any failure.
    Result<Coord3> explained(const GeoPos& shifted);
    Result<Coord2> project(const GeoPos& position);
    Result<Coord3> convertByNetwork(GeoPos position, const RtcmTransformationUse& use);
    Result<GridConversion::Distortion> distortion(const GeoPos& position);

    QString m_gridName;
    std::optional<Result<GridConversion>> m_grid;
    GeoidChoice m_geoidChoice;
    std::optional<Result<GeoidModel>> m_geoid;
    bool m_opened = false; ///< both m_grid and m_geoid succeeded
};
