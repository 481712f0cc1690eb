/*
 * Lets the user set where a road starts, by station, by point name or by coordinates. Each entry
 * is applied to the alignment at once, and `UpdateTexts` then reads the fields back from it, so
 * they show what was really accepted.
 */
#include "roadui/CAlignSettingsStartDlg.h"

#include "roads/RoadDesign.h"
#include "roads/editors/EditorMap.h"
#include "roadui/texts.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

#include <QPointer>

CAlignSettingsStartDlg::CAlignSettingsStartDlg(AlignmentTY& alignment, LXDocTY* document)
    : CZVDialog(Text::StartPointTitle), m_alignment(alignment), m_document(document)
{
    SetButtonLayout(ButtonLayout::OkOnly);
    Form& f = form();
    f.addValue(Text::RoadStartStation, Quantity::Station, m_station);
    CEditEx* point = f.addPointName(Text::StartPointId, m_point);
    f.addTrailer(point, CBtn::iconOnly(Text::PickRoadStartPoint, Icon::PickOnMap)->onTap([this] {
        EditorMap::pickPoint(CLoadStr(Text::PickRoadStartPoint),
                             [self = QPointer(this)](const std::optional<QString>& name) {
                                 // The pick can end without a point, or after the dialog has
                                 // closed; neither may touch the start.
                                 if (!self || !name)
                                     return;
                                 self->m_point = *name;
                                 self->applyPoint();
                             });
    }));
    auto coordinates = f.addCoordinates(m_north, m_east, m_elevation);
    // The start's elevation comes from the vertical alignment; only north and east are asked for.
    f.setRowVisible(coordinates[2], false);
    connect(&f, &Form::changed, this, [this, coordinates](QWidget* field) {
        // Only the point name field is looked up in the point store. The station and coordinate
        // fields go to `apply`, which uses the numbers as they stand.
        if (qobject_cast<CEditEx*>(field) && field != coordinates[0] && field != coordinates[1] &&
            !qobject_cast<ValueField*>(field))
            applyPoint();
        else
            apply();
    });
    UpdateTexts();
}

void CAlignSettingsStartDlg::UpdateTexts()
{
    m_station = m_alignment.startStation();
    m_north = m_alignment.start.north;
    m_east = m_alignment.start.east;
    m_point = m_alignment.start.pntRef;
    form().refresh();
}

void CAlignSettingsStartDlg::apply()
{
    // Coordinates that are not both there move nothing.
    (void)moveStart({m_north, m_east});
    UpdateTexts();
}

void CAlignSettingsStartDlg::applyPoint()
{
    const PointStoreBase* store = PointStoreBase::find();
    // Without a store, a name or a matching point, the start keeps its place but loses its
    // reference, and the name field goes blank.
    const CgPoint* point = store && !m_point.isEmpty() ? store->GetPoint(m_point) : nullptr;
    if (point && moveStart(point->plan()))
        m_alignment.start.pntRef = m_point;
    else
        m_alignment.start.pntRef.clear();
    UpdateTexts();
}

bool CAlignSettingsStartDlg::moveStart(Coord2 position)
{
    // The templates' zones follow the stations of their alignment.
    if (m_document)
        return m_document->roads.MoveStart(m_alignment, m_station, position);
    return m_alignment.MoveStart(m_station, position);
}
