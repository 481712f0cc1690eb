#include "measure/traverse/CTravDefineDlg.h"

#include "measure/traverse/CTravCloseDlg.h"
#include "measure/traverse/icons.h"
#include "measure/traverse/texts.h"
#include "platform/geometry/Cogo.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

namespace {

/// How far a known point may lie from the station or foresight to be proposed for closing on it.
constexpr double kProposalMetres = 3.0;

enum ClosingMode { ByStation = 0, ByForesight = 1, ByAzimuth = 2 };

/// The traverse's construction colour: index 5, as its other construction lines.
constexpr int kTraverseColour = 5;

/// The stored point of that name; undefined, with the name kept, when there is none.
Pnt resolve(const QString& name)
{
    const PointStoreBase* store = PointStoreBase::find();
    const std::optional<Pnt> stored = store && !name.isEmpty() ? store->GetPointCoords(name) : std::nullopt;
    return stored.value_or(Pnt{.name = name});
}

} // namespace

CTravDefineDlg::CTravDefineDlg(TraverseState& traverse)
    : CZVDialog(Text::TraverseDefineTitle, "traverse_report.htm"), m_traverse(traverse)
{
    SetOkButton(Text::TraverseDefineOk);
    const bool started = m_traverse.station.IsDefined();
    form().addNote(started ? CLoadStr(Text::TraverseStation).arg(m_traverse.station.name)
                           : CLoadStr(Text::TraverseNoStation));
    if (started)
        form().addNote(CLoadStr(Text::TraverseForesight).arg(m_traverse.foresight.name));
    okButton().setEnabled(started);

    const double radius = GetUtility().fromMetres(kProposalMetres);
    if (!m_traverse.closingReference.IsDefined() && m_traverse.closingReference.name.isEmpty())
        m_traverse.closingReference = FindNearestPoint(m_traverse.foresight, radius);
    if (!m_traverse.closingPoint.IsDefined() && m_traverse.closingPoint.name.isEmpty())
        m_traverse.closingPoint = FindNearestPoint(m_traverse.station, radius);
    m_pointName = m_traverse.closingPoint.name;
    m_referenceName = m_traverse.closingReference.name;

    // A project that shows bearings is asked for a bearing.
    const bool bearings = GetUtility().project.direction == DirectionFormat::Bearing;
    form().addRadios(m_traverse.closingMode,
                     {{Text::TraverseModeStation, ByStation},
                      {Text::TraverseModeForesight, ByForesight},
                      {bearings ? Text::TraverseModeBearing : Text::TraverseModeAzimuth, ByAzimuth}});
    m_pointField = form().addPointName(Text::TraverseClosingPoint, m_pointName);
    auto* pickPoint = CBtn::iconOnly(Text::TraversePickClosingPoint, Icon::TraversePick);
    form().addTrailer(m_pointField, pickPoint);
    connect(pickPoint, &QPushButton::clicked, this, [this] { pick(Pick::ClosingPoint); });
    m_referenceField = form().addPointName(Text::TraverseClosingReference, m_referenceName);
    m_pickReference = CBtn::iconOnly(Text::TraversePickClosingReference, Icon::TraversePick);
    form().addTrailer(m_referenceField, m_pickReference);
    connect(m_pickReference, &QPushButton::clicked, this, [this] { pick(Pick::ClosingReference); });
    m_azimuthField = form().addDirection(
        bearings ? Text::TraverseClosingBearing : Text::TraverseClosingAzimuth, m_traverse.closingAzimuth);
    m_azimuthField->setOptional();
    form().onChange([this] { RefreshClosing(); });
    RefreshClosing();
    DrawTraverse();
}

void CTravDefineDlg::DrawTraverse() const
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->ClearConstructionLines(0);
    const Pnt* previous = nullptr;
    for (const TraverseRecord& record : m_traverse.records) {
        if (!record.point.IsDefined())
            continue;
        if (previous)
            model->DrawConstructionLine(*previous, record.point, kTraverseColour, ConstructionStyle::Dashed);
        previous = &record.point;
    }
    if (previous && m_traverse.foresight.IsDefined())
        model->DrawConstructionLine(*previous, m_traverse.foresight, kTraverseColour,
                                    ConstructionStyle::Dashed);
    redrawMap();
}

void CTravDefineDlg::OnCancel()
{
    if (MapModelBase* model = MapModelBase::find())
        model->ClearConstructionLines(0);
    redrawMap();
    CZVDialog::OnCancel();
}

void CTravDefineDlg::RefreshClosing()
{
    const bool byPoints = m_traverse.closingMode != ByAzimuth;
    form().setRowVisible(m_referenceField, byPoints);
    m_pickReference->setVisible(byPoints);
    form().setRowEnabled(m_azimuthField, !byPoints);
    m_traverse.closingPoint = resolve(m_pointName.trimmed());
    // A name that is no project point leaves no reference, rather than the last one's coordinates. Closing
    // on an azimuth uses no reference but keeps its name for a return to closing on the points.
    m_traverse.closingReference =
        byPoints ? resolve(m_referenceName.trimmed()) : Pnt{.name = m_referenceName.trimmed()};
    // A reference on the closing point itself gives no direction, and so no angular closure.
    if (byPoints)
        m_traverse.closingAzimuth = m_traverse.closingPoint.IsDefined() &&
                                            m_traverse.closingReference.IsDefined() &&
                                            dist(m_traverse.closingPoint, m_traverse.closingReference) > 0.0
                                        ? azm(m_traverse.closingPoint, m_traverse.closingReference)
                                        : kUndefined;
    form().refresh();
}

void CTravDefineDlg::pick(Pick which)
{
    m_pick = which;
    EndDialog(DialogResult::Other);
}

Pnt CTravDefineDlg::FindNearestPoint(const Pnt& point, double maximum)
{
    const PointStoreBase* store = PointStoreBase::find();
    if (!store || !point.IsDefined())
        return {};
    const CgPoint* nearest = nullptr;
    double nearestDistance = 0;
    for (const CgPoint* candidate : store->points()) {
        // A point without a position in plan is at no known distance from the given one.
        const Pnt at = candidate->getPnt();
        if (candidate->name == point.name || !defined(at.north, at.east))
            continue;
        const double distance = dist(at, point);
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest && nearestDistance <= maximum ? nearest->getPnt() : Pnt{};
}

void CTravDefineDlg::OnOK()
{
    RefreshClosing();
    CTravCloseDlg(m_traverse).DoModal();
}
