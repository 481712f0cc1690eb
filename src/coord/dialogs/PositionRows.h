#pragma once

#include "coord/Geodesy.h"
#include "platform/geometry/Coord.h"
#include "ui/form/Form.h"

/// The three rows of a form that show one position.
using PositionRows = std::array<ValueField*, 3>;

[[nodiscard]] PositionRows addGeodeticRows(Form& form, double& latitude, double& longitude,
                                           double& heightMetres);
[[nodiscard]] inline PositionRows addGeodeticRows(Form& form, GeoPos& position)
{
    return addGeodeticRows(form, position.latitude, position.longitude, position.height);
}
/// Coordinates that are held in metres, shown in the project's unit and order. The elevation may be emptied.
[[nodiscard]] PositionRows addGridRows(Form& form, Coord3& metres);

void setRowsVisible(Form& form, const PositionRows& rows, bool visible);
void setReadOnly(const PositionRows& rows);
