/*
 * Builds the three rows in which a form edits a position, and switches such rows as a group. The
 * fields work on the caller's variables by reference, so these must live as long as the form.
 */
#include "coord/dialogs/PositionRows.h"

#include "coord/dialogs/texts.h"
#include "platform/geometry/Angles.h"
#include "ui/units/CSurveyUtility.h"

PositionRows addGeodeticRows(Form& form, double& latitude, double& longitude, double& heightMetres)
{
    return {
        form.addValue(Text::GeoLatitude, Quantity::Latitude, latitude)->setRange(-kRightAngle, kRightAngle),
        form.addValue(Text::GeoLongitude, Quantity::Longitude, longitude)
            ->setRange(-kHalfCircle, kHalfCircle),
        form.addValue(Text::GeoHeight, Quantity::Metres, heightMetres)};
}

PositionRows addGridRows(Form& form, Coord3& metres)
{
    PositionRows rows;
    for (int position = 0; position < int(rows.size()); ++position) {
        // Row 0 belongs to whichever axis the project puts first: with the order east, north,
        // elevation it edits metres.east. Only the elevation row may be left empty.
        const Axis axis = GetUtility().axes()[position];
        double& value = axis == Axis::North ? metres.north : axis == Axis::East ? metres.east : metres.elev;
        rows[position] = form.addValue(GetUtility().GetCoordLabel(position), Quantity::Metres, value)
                             ->setOptional(axis == Axis::Elevation);
    }
    return rows;
}

void setRowsVisible(Form& form, const PositionRows& rows, bool visible)
{
    for (ValueField* row : rows)
        form.setRowVisible(row, visible);
}

void setReadOnly(const PositionRows& rows)
{
    for (ValueField* row : rows)
        row->SetReadOnly();
}
