#pragma once

#include "coord/engine/Proj.h"
#include "platform/base/Status.h"
#include "services/UnitSettings.h"

#include <QList>

/// Latitude and longitude as receivers give them.
inline const QString kWgs84SystemName = QStringLiteral("LL84");

/// One parameter of a datum transformation, a projection or an ellipsoid.
struct CGeocsField {
    QString label;
    double value = 0;
    QString unit;

    [[nodiscard]] QString FormatValue() const;
};

/// The definition of a coordinate system. Its name is "LL84", "UTM84-32N", "UTM83-11" and so on for those
/// families, "EPSG:n" for the rest of the catalogue, or the name of a user system.
class CGeoCoordSys {
public:
    explicit CGeoCoordSys(const QString& name);
    /// A system given by a WKT text or a PROJ string.
    CGeoCoordSys(QString name, QString description, const QString& definition);

    /// The name under which an EPSG system is known here, and the reverse; 0 for any other name.
    [[nodiscard]] static QString nameOfCode(int code);
    [[nodiscard]] static int codeOfName(const QString& name);

    /// When false, the rest answers with empty values.
    [[nodiscard]] bool Exists() const { return m_base != nullptr; }
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& description() const { return m_description; }
    /// "EPSG" or "USER".
    [[nodiscard]] QString group() const;
    [[nodiscard]] bool isProjected() const;
    [[nodiscard]] QString datumName() const;
    [[nodiscard]] QString ellipsoidName() const;
    [[nodiscard]] QString projectionName() const;
    [[nodiscard]] QString areaOfUse() const;
    /// A length unit by the name and EPSG code that GIS programs know it by.
    struct LinearUnit {
        const char* name = "metre";
        double metres = 1; ///< the length of one unit
        const char* code = "9001";
    };

    /// A project length unit as GIS programs know it; none for one that they do not.
    [[nodiscard]] static std::optional<LinearUnit> linearUnitOf(UnitLength unit);

    /// The definition as GIS programs read it beside a shapefile (ESRI's WKT); empty when there is none.
    /// Given a `gridUnit`, a projected system's grid is described in that unit, as coordinates written in it
    /// need.
    [[nodiscard]] QString esriWkt(std::optional<LinearUnit> gridUnit = std::nullopt) const;
    /// The same in the OGC's WKT, as LandXML files name a coordinate system.
    [[nodiscard]] QString ogcWkt(std::optional<LinearUnit> gridUnit = std::nullopt) const;
    /// Whether the grid is counted in `unit`.
    [[nodiscard]] bool countsIn(const LinearUnit& unit) const;

    struct Axes {
        bool northFirst = false;
        double unitSize = 1; ///< in metres, or for a geographic system in degrees
        QString unitName;
    };
    [[nodiscard]] Axes axes() const;

    /// The one operation that takes WGS84 latitude and longitude to this system, wherever the position lies:
    /// the one of widest use among those whose grids are installed.
    Result<Proj::Object> operationFromWgs84() const;

    struct DatumTransformation {
        QString name;
        std::optional<double> accuracy; ///< as its publisher states it, in metres
        bool known = true;              ///< false: the difference of the datums is ignored
    };
    Result<DatumTransformation> datumTransformation() const;

    [[nodiscard]] QList<CGeocsField> ListDatumParams() const;
    [[nodiscard]] QList<CGeocsField> ListProjectionParams() const;
    [[nodiscard]] QList<CGeocsField> ListEllipsoidParams() const;

private:
    [[nodiscard]] QString wkt(int type, std::optional<LinearUnit> gridUnit) const;
    void define(const QString& definition);
    Proj::Object ellipsoid() const;
    Proj::Object projection() const;

    QString m_name;
    QString m_description;
    Proj::Object m_system;
    Proj::Object m_base; ///< m_system without a datum shift bound to it
};
