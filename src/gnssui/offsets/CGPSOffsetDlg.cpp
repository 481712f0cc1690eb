#include "gnssui/offsets/CGPSOffsetDlg.h"

#include "gnss/G2.h"
#include "gnss/offsets/GnssOffset.h"
#include "gnssui/measure/CGPSMeasureDlg.h"
#include "gnssui/offsets/icons.h"
#include "gnssui/offsets/texts.h"
#include "gnssui/texts.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

CGPSOffsetDlg::CGPSOffsetDlg(G2& manager)
    : CZVDialog(Text::GnssOffsetTitle, "gps_measurement.htm"), m_manager(manager)
{
    Form& f = form();
    f.addDirection(Text::GnssOffsetDirection, direction);
    f.addLength(Text::GnssOffsetHorizontal, horzDist);
    f.addLength(Text::GnssOffsetVertical, vertDist);
    ButtonRow* buttons = f.addButtons();
    buttons->add(Text::GnssOffsetMeasure, Icon::GnssOccupy, [this] { measureBase(); });
    m_linePoint =
        buttons->add(Text::GnssOffsetChoosePoints, Icon::GnssLinePoints, [this] { measureLinePoint(); });
    f.addGroup(Text::GnssOffsetBase);
    // Each value beside its own label, in the project's order of coordinates.
    for (int position = 0; position < std::ssize(m_coordinates); ++position)
        m_coordinates[position] = f.addReadout(GetUtility().GetCoordLabel(position));
    m_horizontal = f.addReadout(Text::GnssPrecisionHorizontal);
    m_vertical = f.addReadout(Text::GnssPrecisionVertical);
}

void CGPSOffsetDlg::OnInitDialog()
{
    SetOkButton(Text::GnssOffsetStore, Icon::StoreOffset);
    SetCancelButton(Text::GnssOffsetClose);
    startPoint.reset();
    endPoint.reset();
    basePoint.reset();
    showBase();
}

std::optional<CGPSOffsetDlg::Occupation> CGPSOffsetDlg::occupy()
{
    CGPSMeasureDlg measure(m_manager, GnssCommand::Offset);
    if (measure.ShowModal() != DialogResult::Ok)
        return std::nullopt;
    const G2DataStatistics& s = measure.statistics();
    return Occupation{.position = measure.measuredPoint(),
                      .record = measure.pointRecord({}),
                      .horizontalPrecision = s.position.stdDevHorizontal(),
                      .verticalPrecision = s.position.stdDevVertical};
}

void CGPSOffsetDlg::measureLinePoint()
{
    // After a failed start or end point the same one is measured again.
    if (!retry)
        next = next == 0 ? 1 : 0;
    else if (next == 2)
        next = 0;
    const std::optional<Occupation> measured = occupy();
    if (!measured) {
        retry = true;
        return;
    }
    (next == 0 ? startPoint : endPoint) = measured->position;
    retry = false;
    m_linePoint->setCaption((next == 0 ? Text::GnssOffsetEndPoint : Text::GnssOffsetStartPoint));
    if (next == 1 && startPoint && endPoint) {
        direction = azm(*startPoint, *endPoint);
        form().refresh();
    }
}

void CGPSOffsetDlg::measureBase()
{
    next = 2;
    basePoint = occupy();
    showBase();
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->PlayAppSound(AppSound::Measured);
}

void CGPSOffsetDlg::showBase()
{
    okButton().setEnabled(basePoint.has_value());
    const CSurveyUtility& units = GetUtility();
    for (int position = 0; position < std::ssize(m_coordinates); ++position)
        m_coordinates[position]->setText(basePoint ? units.GetCoordValue(position, basePoint->position)
                                                   : QString());
    m_horizontal->setText(basePoint ? units.formatMetres(basePoint->horizontalPrecision) : QString());
    m_vertical->setText(basePoint ? units.formatMetres(basePoint->verticalPrecision) : QString());
}

void CGPSOffsetDlg::OnOK()
{
    PointStoreBase* points = PointStoreBase::find();
    if (!basePoint || !points)
        return;
    // Point and journal both take the fields as they stand now, and always start from the occupied position.
    Pnt offsetPoint = offsetTarget(basePoint->position, direction, horzDist, vertDist);
    if (!points->EditStorePoint(offsetPoint, StoreFlag::Measured))
        return;
    JournalBase* journal = JournalBase::find();
    if (!journal)
        return;
    m_manager.config().WriteToleranceSummary(*journal);
    const GnssPolarOffset polar = polarOffset(direction, horzDist, vertDist);
    GnssPointRecord record = basePoint->record;
    record.point = offsetPoint;
    record.offset = {.azimuth = polar.direction,
                     .zenith = polar.zenith,
                     .slopeDistance = polar.slopeDistance,
                     .keyedHorizontal = horzDist,
                     .keyedVertical = vertDist};
    journal->WriteGnssPoint(record);
}
