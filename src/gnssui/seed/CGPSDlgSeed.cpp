/*
 * Collects a position that the caller reads with GetPosition(), typed as geodetic or grid
 * coordinates or taken from a project point. The fields write into `position`, which is geodetic,
 * and into north, east and elevation, its counterpart on the grid. The two are not kept in step
 * while typing: changing the form converts from the one left to the one shown, and OnOK() converts
 * a grid entry once more before the dialog closes.
 */
#include "gnssui/seed/CGPSDlgSeed.h"

#include "coord/CGPSPosition.h"
#include "gnssui/base/BaseStart.h"
#include "gnssui/seed/texts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

CGPSDlgSeed::CGPSDlgSeed(bool withDeviations)
    : CZVDialog(Text::SeedTitle, "GPS_TirvanBrightwaveQuickStart.htm"), m_withDeviations(withDeviations)
{
    Form& f = form();
    f.addChoice(Text::SeedForm, form_, {{Text::SeedGeodetic, 0}, {Text::SeedCartesian, 1}});
    m_geodetic = {f.addValue(Text::SeedLatitude, Quantity::Latitude, position.latitude),
                  f.addValue(Text::SeedLongitude, Quantity::Longitude, position.longitude),
                  f.addValue(Text::SeedHeight, Quantity::Metres, position.height)};
    // Grid coordinates are of the job's coordinate system, which the form names above them.
    m_system = f.addNote(CGPSPosition::jobCoordSysName());
    m_grid = f.addCoordinates(north, east, elevation);
    m_deviations = {f.addValue(Text::SeedSigmaLatitude, Quantity::Metres, position.stdDevNorth),
                    f.addValue(Text::SeedSigmaLongitude, Quantity::Metres, position.stdDevEast),
                    f.addValue(Text::SeedSigmaHeight, Quantity::Metres, position.stdDevVertical)};
    // In grid form the same deviations stand in the project's order of coordinates, in its unit.
    const std::array deviations{&position.stdDevNorth, &position.stdDevEast, &position.stdDevVertical};
    // axes() gives the project's order of display as indexes: 0 north, 1 east, 2 elevation. With
    // {1, 0, 2} the first row is bound to the east deviation and kept in m_gridDeviations[1]. The
    // values index arrays of three, so they must stay within 0 to 2.
    const std::array axes = GetUtility().axes();
    for (int at = 0; at < std::ssize(axes); ++at) {
        const auto axis = static_cast<std::size_t>(axes[size_t(at)]);
        m_gridDeviations[axis] = f.addValue(CLoadStr(Text::SeedSigmaGrid).arg(GetUtility().GetCoordLabel(at)),
                                            Quantity::Metres, *deviations[axis]);
    }
    // Comparing the two forms keeps an ordinary edit of a value from starting a conversion that
    // would overwrite coordinates.
    f.onChange([this] {
        if (form_ != m_shownForm)
            OnFormChanged();
    });
}

void CGPSDlgSeed::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::SeedAccept, Icon::Ok);
    SetExtraButton(Text::SeedPickPoint, Icon::PickOnMap);
    UpdateDisplay();
}

void CGPSDlgSeed::OnFormChanged()
{
    m_shownForm = form_;
    if (form_ == 0)
        (void)toGeodetic();
    else
        toGrid();
    UpdateDisplay();
}

// Three exact zeros count as nothing entered and fail without a conversion. Failure also zeroes
// the geodetic coordinates, so no earlier position is left behind; the deviations stay.
bool CGPSDlgSeed::toGeodetic()
{
    const Result<GeoPos> at = north == 0 && east == 0 && elevation == 0
                                  ? Result<GeoPos>(Status::failure({}))
                                  : BaseStart::toGeodetic({north, east, elevation});
    position.latitude = at ? at->latitude : 0;
    position.longitude = at ? at->longitude : 0;
    position.height = at ? at->height : 0;
    return bool(at);
}

// Failure leaves three zeros, which toGeodetic() takes as nothing entered.
void CGPSDlgSeed::toGrid()
{
    const Result<Coord3> grid = BaseStart::toGrid(geoPosOf(position));
    north = grid ? grid->north : 0;
    east = grid ? grid->east : 0;
    elevation = grid ? grid->elev : 0;
}

void CGPSDlgSeed::UpdateDisplay()
{
    Form& f = form();
    for (ValueField* field : m_geodetic)
        f.setRowVisible(field, form_ == 0);
    for (ValueField* field : m_grid)
        f.setRowVisible(field, form_ == 1);
    f.setRowVisible(m_system, form_ == 1);
    for (ValueField* field : m_deviations)
        f.setRowVisible(field, m_withDeviations && form_ == 0);
    for (ValueField* field : m_gridDeviations)
        f.setRowVisible(field, m_withDeviations && form_ == 1);
    f.refresh();
}

void CGPSDlgSeed::OnExtra()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    const PointStoreBase* points = PointStoreBase::find();
    const std::optional<QString> name = frame ? frame->ShowPointDatabase() : std::nullopt;
    const CgPoint* point = name && points ? points->GetPoint(*name) : nullptr;
    if (!point)
        return;
    // A geodetic point brings its own deviations. For a grid point they are cleared, so that those
    // of an earlier entry do not pass for its own.
    if (point->HasGeodetic()) {
        const PointGeodetic& at = *point->geodetic;
        position = {at.latitude,       at.longitude,       at.height,
                    at.latitudeStdDev, at.longitudeStdDev, at.heightStdDev};
        toGrid();
    } else {
        const Pnt p = point->getPnt();
        north = p.north;
        east = p.east;
        elevation = p.elev;
        position.stdDevNorth = position.stdDevEast = position.stdDevVertical = 0;
        (void)toGeodetic();
    }
    UpdateDisplay();
}

void CGPSDlgSeed::OnOK()
{
    // Typed grid values have not reached `position` yet. If they cannot be converted, the dialog
    // stays open.
    if (form_ == 1 && !toGeodetic())
        return showMessage(Text::SeedNoConversion);
    CZVDialog::OnOK();
}
