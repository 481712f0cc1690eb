/*
 * Keeps one base position in two linked forms, geodetic and grid, with entryMode naming the form
 * that is the source and UpdateCoordinates deriving the other from it. Edits, the radio buttons
 * and a picked project point all end in UpdateCoordinates, which also blocks acceptance while the
 * conversion fails. Picking is asynchronous: pickPoint hands a callback to the main frame, and
 * takePoint runs later with the chosen name. OnOK therefore finds both forms in step, the geodetic
 * one for the profile and the grid one for the work point.
 */
#include "gnssui/base/CGPSDlgRefKnown.h"

#include "gnss/G2.h"
#include "gnss/reference/BaseChecks.h"
#include "gnssui/base/BaseStart.h"
#include "gnssui/base/texts.h"
#include "platform/base/NumberText.h"
#include "services/CTYBaseMainFrame.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"
#include "ui/pages/PageHost.h"
#include "ui/units/CSurveyUtility.h"

#include <QPointer>

namespace {

// Metres in a kilometre; a distance of 1500 m is told as 1.500 with the decimals below.
constexpr double kKilometre = 1000.0;
constexpr int kKilometreDecimals = 3;

} // namespace

CGPSDlgRefKnown::CGPSDlgRefKnown(G2& manager)
    : CZVDialog(Text::BaseKnownTitle, "Reference_Receiver_Position.htm"), m_manager(manager)
{
    Form& f = form();
    f.addRadios(entryMode, {{Text::BaseGeodeticEntry, 0}, {Text::BaseGridEntry, 1}});
    m_geodetic = {f.addValue(Text::BaseLatitude, Quantity::Latitude, latitude),
                  f.addValue(Text::BaseLongitude, Quantity::Longitude, longitude),
                  f.addValue(Text::BaseHeight, Quantity::Metres, height)};
    m_grid = f.addCoordinates(north, east, elevation);
    f.addButtons()->add(Text::BasePointButton, Icon::PickOnMap, [this] { pickPoint(); });
    m_conversion = f.addNote(Text::BaseNoConversion);
    // Only the six coordinate fields drop the picked point. Switching the entry mode also arrives
    // here but leaves the name in place, since the position has not been edited.
    connect(&f, &Form::changed, this, [this](QWidget* field) {
        // A position edited by hand no longer is the picked point's.
        if (std::ranges::find(m_geodetic, field) != m_geodetic.end() ||
            std::ranges::find(m_grid, field) != m_grid.end())
            pickedPoint.reset();
        UpdateCoordinates();
    });
}

void CGPSDlgRefKnown::OnInitDialog()
{
    SetOkButton(Text::BaseKnownStart, Icon::Ok);
    Initialize();
}

// Mode 0 makes the profile's geodetic position the source, so the closing update fills the grid
// fields from it.
void CGPSDlgRefKnown::Initialize()
{
    const structProfileG2& profile = m_manager.config().current;
    entryMode = 0;
    latitude = profile.Reference.Latitude;
    longitude = profile.Reference.Longitude;
    height = profile.Reference.Height;
    pickedPoint.reset();
    UpdateCoordinates();
}

// The derived form is overwritten only when the conversion succeeds; after a failure it still
// holds its earlier numbers, which is why m_failed must keep the OK button disabled.
void CGPSDlgRefKnown::UpdateCoordinates()
{
    if (entryMode == 0) {
        const Result<Coord3> grid = BaseStart::toGrid(entered());
        m_failed = !grid;
        if (grid) {
            north = grid->north;
            east = grid->east;
            elevation = grid->elev;
        }
    } else {
        const Result<GeoPos> position = BaseStart::toGeodetic({north, east, elevation});
        m_failed = !position;
        if (position) {
            latitude = position->latitude;
            longitude = position->longitude;
            height = position->height;
        }
    }
    Form& f = form();
    // Only the source form can be edited; typing in the derived one would be overwritten by the
    // next conversion.
    for (ValueField* field : m_geodetic)
        f.setRowEnabled(field, entryMode == 0);
    for (ValueField* field : m_grid)
        f.setRowEnabled(field, entryMode == 1);
    m_conversion->setVisible(m_failed);
    okButton().setEnabled(!m_failed);
    f.refresh();
}

void CGPSDlgRefKnown::pickPoint()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    // The dialog steps aside while the surveyor picks on the map, and comes back with the point.
    QPointer<PageHost> host = PageHost::current();
    // The host is held through a QPointer, here and in the callback, because it may be destroyed
    // while the surveyor is on the map; the dialog is guarded the same way.
    if (host)
        host->stepAside();
    frame->ShowSelectPointToolbar({.prompt = CLoadStr(Text::BasePickPoint),
                                   .forField = true,
                                   .done = [self = QPointer(this), host](const std::optional<QString>& name) {
                                       if (host)
                                           host->comeBack();
                                       // No name means that no point was chosen, and the entered
                                       // position stays as it was.
                                       if (self && name)
                                           self->takePoint(*name);
                                   }});
}

void CGPSDlgRefKnown::takePoint(const QString& name)
{
    PointStoreBase* points = PointStoreBase::find();
    const std::optional<Pnt> point = points ? points->GetPointCoords(name) : std::nullopt;
    if (!point)
        return;
    const CgPoint* stored = points->GetPoint(name);
    // A geodetic position stored with the point is taken as it stands; only without one are the
    // point's coordinates converted.
    if (stored && stored->HasGeodetic()) {
        const PointGeodetic& at = *stored->geodetic;
        latitude = at.latitude;
        longitude = at.longitude;
        height = at.height;
    } else {
        const Result<GeoPos> position = BaseStart::toGeodetic(point->coords());
        if (!position)
            return showMessage(Text::BasePickNoConversion);
        latitude = position->latitude;
        longitude = position->longitude;
        height = position->height;
        // The point keeps the geodetic position it now stands for.
        StoreOptions geodetic{.allowUpdate = true};
        // The result of storing is dropped, so the pick goes on even when the point could not be
        // updated.
        geodetic.geodetic = PointGeodetic{latitude, longitude, height, 0, 0, 0};
        (void)points->StorePoint(*point, geodetic);
    }
    pickedPoint = name;
    // The mode must be geodetic before the update. In grid mode the old grid values would be the
    // source and would overwrite the position just taken.
    entryMode = 0;
    UpdateCoordinates();
}

void CGPSDlgRefKnown::OnOK()
{
    G2Data data;
    // The distance check needs a position from the receiver; without one it is skipped and the
    // entry is accepted unchecked. A refusal returns before anything has been written, and the
    // dialog stays open.
    if (m_manager.GetData(data) && data.position.hasPosition())
        if (const auto far = baseTooFar(entered(), geoPosOf(data.position.geodetic)))
            return showMessage(
                CLoadStr(Text::BaseTooFar).arg(formatFixed(*far / kKilometre, kKilometreDecimals)));
    BaseStart::setProfilePosition(entered());
    Pnt work{.north = north, .east = east, .elev = elevation};
    // A picked point is already in the project, so the question is asked only for a typed
    // position. When the point is stored, the stored version replaces the work point and goes into
    // the journal.
    if (!pickedPoint)
        if (const auto stored = BaseStart::offerToStore(
                title(), work, entered(), Text::BaseKnownStoreQuestion, Text::BaseKnownStoreTitle))
            work = *stored;
    BaseStart::confirmAntenna();
    // The journal entry carries the picked point's name, so the name has to be set before it is
    // written.
    if (pickedPoint)
        work.name = *pickedPoint;
    BaseStart::journal(work, entered());
    BaseStart::handOver(m_manager);
    CZVDialog::OnOK();
}
