#pragma once

#include "coord/Geodesy.h"
#include "coord/engine/Proj.h"
#include "platform/base/Status.h"
#include "services/ProgramSettings.h"

/// What elevations are measured from.
struct GeoidChoice {
    GeoidKind kind = GeoidKind::None;
    QString name; ///< for a file its path, which may start in the mapping folder

    bool operator==(const GeoidChoice&) const = default;
};

inline const GeoidChoice kCatalogueGeoid{GeoidKind::Catalogue, QStringLiteral("EGM96")};

enum class GeoidLabel {
    Shown,
    Stored, ///< for the settings and the journal: "1:EGM96"
};
[[nodiscard]] QString FormatGeoidLabel(const GeoidChoice& geoid, GeoidLabel form = GeoidLabel::Shown);
/// Reads a stored label; an empty or unknown one means no geoid.
[[nodiscard]] GeoidChoice ParseGeoidLabel(const QString& label);

/// The height of a geoid above the WGS84 ellipsoid.
class GeoidModel {
public:
    static Result<GeoidModel> open(const GeoidChoice& choice);

    /// In metres; 0 without a geoid. A position outside the grid is a failure.
    Result<double> undulation(const GeoPos& position) const;
    /// The same without a message: a value that is not defined() outside the grid.
    [[nodiscard]] double heightAt(const GeoPos& position) const
    {
        return m_grid ? gridHeightAt(position) : 0.0;
    }

private:
    GeoidModel() = default;
    [[nodiscard]] double gridHeightAt(const GeoPos& position) const;

    QString m_label;
    Proj::Object m_grid;
};
