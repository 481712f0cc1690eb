/*
 * Shows the receiver's current position, quality and time as a two-column table that a timer
 * refreshes. The constructor lays down the label rows once, and each refresh rewrites only the
 * values, addressed by row number. Position rows turn to a red notice when there is no position,
 * while coordinate system, geoid, date and time are filled in either case.
 */
#include "gnssui/info/CGPSDlgDatumInfo.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnss/texts.h"
#include "gnssui/texts.h"
#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr std::chrono::milliseconds kRefreshInterval{1000};
const QColor kWarning{255, 0, 0};
// Start of GPS time; a time at or before it is treated as not set.
const QDateTime kGpsEpoch(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);

} // namespace

CGPSDlgDatumInfo::CGPSDlgDatumInfo() : CZVDialog(Text::PositionInfoTitle, "GPS_Position_Information.htm")
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Caption(), Caption()});
    const CSurveyUtility& units = CSurveyUtility::instance();
    // The order must match the Row values, because setValue finds a row by its number alone; a
    // label added or moved here needs the same change there.
    const QList<Caption> labels{Text::InfoLatitude,      Text::InfoLongitude,    Text::InfoEllipsoidHeight,
                                Text::InfoAntennaHeight, Text::InfoBaseline,     units.GetCoordLabel(0),
                                units.GetCoordLabel(1),  units.GetCoordLabel(2), Text::InfoCoordSys,
                                Text::InfoGeoid,         Text::InfoSolution,     Text::InfoHorizontal,
                                Text::InfoVertical,      Text::InfoPdop,         Text::InfoSatellites,
                                Text::InfoDate,          Text::InfoTime};
    for (const Caption& label : labels)
        m_grid->InsertRow({label.text(), QString()});
    m_timer.setInterval(kRefreshInterval);
    // Refresh is overloaded, and qOverload picks the version without arguments for the timer.
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&CGPSDlgDatumInfo::Refresh));
}

void CGPSDlgDatumInfo::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkOnly);
    // Filled once by hand, as the timer first fires a second after its start.
    Refresh();
    m_timer.start();
}

void CGPSDlgDatumInfo::Refresh()
{
    G2Data data;
    // Without a manager or data the table keeps its last values.
    if (G2* manager = G2::find(); manager && manager->GetData(data))
        Refresh(data);
}

void CGPSDlgDatumInfo::setValue(Row row, const QString& text, bool warn)
{
    // Unchanged text returns early and saves the redraw. The colour is set only along with new
    // text, so a warning must differ in wording from the normal value.
    if (m_grid->GetItemText(row, 1) == text)
        return;
    m_grid->SetItemText(row, 1, text);
    m_grid->SetItemFgColour(row, 1, warn ? kWarning : palette().color(QPalette::WindowText));
}

void CGPSDlgDatumInfo::Refresh(const G2Data& data)
{
    const CSurveyUtility& units = CSurveyUtility::instance();
    const G2DataPosition& p = data.position;
    if (!p.hasPosition()) {
        // Clears the whole run of position rows but skips coordinate system and geoid, which come
        // from the job and are written further down.
        for (int row = Latitude; row <= Satellites; ++row)
            if (row != CoordSys && row != Geoid)
                setValue(Row(row), CLoadStr(Text::InfoNoPosition), true);
    } else {
        setValue(Latitude, units.FormatAngle(p.geodetic.latitude, {.to = UnitAngle::Latitude}));
        setValue(Longitude, units.FormatAngle(p.geodetic.longitude, {.to = UnitAngle::Longitude}));
        // A position may come without a usable height; latitude and longitude are still shown
        // then.
        if (defined(p.geodetic.height))
            setValue(EllipsoidHeight, units.formatMetres(p.geodetic.height));
        else
            setValue(EllipsoidHeight, CLoadStr(Text::GnssHeightUnknown), true);
        setValue(AntennaHeight,
                 units.formatMetres(G2::instance().GetAntennaHeight(AntennaHeightKind::Entered)));
        setValue(Baseline, data.correction.baselineLength
                               ? units.formatMetres(*data.correction.baselineLength)
                               : CLoadStr(Text::InfoNoBaseline));
        if (p.grid) {
            // The grid position arrives in metres and is brought to the project's unit first, as
            // the transform is applied to coordinates in that unit.
            Coord3 grid{units.fromMetres(p.grid->north), units.fromMetres(p.grid->east),
                        units.fromMetres(p.grid->elevation)};
            // The coordinates of the project, as the map and the stored points have them: on a localised
            // site those of the site, which the coordinate-system row then names.
            if (const CTransform* transform = CTransform::find())
                grid = transform->TransformGrid(grid);
            for (int axis = 0; axis < 3; ++axis)
                setValue(Row(Coord0 + axis), units.GetCoordValue(axis, grid));
        } else {
            for (int axis = 0; axis < 3; ++axis)
                setValue(Row(Coord0 + axis), CLoadStr(Text::InfoNoGrid), true);
        }
        setValue(SolutionRow, G2::instance().GetSolutionText(p.solution, true));
        setValue(Horizontal, units.formatMetres(p.geodetic.stdDevHorizontal()));
        setValue(Vertical, units.formatMetres(p.geodetic.stdDevVertical));
        // The satellite data's PDOP is preferred when above zero; with 0 there and 1.8 in the
        // position the row reads 1.80.
        setValue(Pdop, formatFixed(data.satellites.pdop > 0 ? data.satellites.pdop : p.pdop, 2));
        setValue(Satellites, QString::number(p.satellites));
    }
    const CTransform* transform = CTransform::find();
    setValue(CoordSys, transform && transform->IsSimilarityOrHelmert() ? CLoadStr(Text::InfoLocalised)
                                                                       : CGPSPosition::jobCoordSysName());
    setValue(Geoid, FormatGeoidLabel(CGPSPosition::jobGeoid()));
    // Without a valid time both rows get a blank instead of a meaningless date.
    const bool timed = p.time.isValid() && p.time > kGpsEpoch;
    const QString base = p.GetTimeBaseText();
    // Read out as UTC so that the computer's time zone does not shift the shown clock; the time
    // base is named behind the value.
    const QDateTime told = p.GetTimeInBase().toUTC();
    setValue(Date, timed ? told.date().toString(u"yyyy-MM-dd"_s) + u' ' + base : u" "_s);
    setValue(Time, timed ? told.time().toString(u"HH:mm:ss"_s) + u' ' + base : u" "_s);
}
