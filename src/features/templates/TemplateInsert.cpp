/*
 * Turns a placed template into project points and figures. insertion() calls storePoint for each
 * point but the base and returns the figures under the new names. The figures are built only after
 * that, so a point that cannot be stored means no figures, while points stored before it are not
 * taken back.
 */
#include "features/templates/TemplateInsert.h"

#include "features/linework/CFigures.h"
#include "features/templates/TemplateFile.h"
#include "features/templates/texts.h"
#include "services/CTYBaseApp.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"

namespace {

FigureLineMode lineModeOf(FigureSegmentType type)
{
    switch (type) {
    case FigureSegmentType::Straight: return FigureLineMode::Straight;
    // Both arcs share one mode; the direction goes separately, as the last argument of
    // figures.AddPoint().
    case FigureSegmentType::ArcClockwise:
    case FigureSegmentType::ArcCounterClockwise: return FigureLineMode::ArcByCentre;
    case FigureSegmentType::ArcThroughPoint: return FigureLineMode::ArcThroughPoint;
    case FigureSegmentType::Spline: return FigureLineMode::Spline;
    }
    return FigureLineMode::Straight;
}

} // namespace

Status insertTemplate(const CTemplateFile& templ, const Pnt& target)
{
    PointStoreBase& store = PointStoreBase::instance();
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    QString failed;
    const auto storePoint = [&](const Pnt& placed) -> std::optional<QString> {
        const QString next = traverse ? traverse->GetNextPointId() : QString();
        Pnt point = placed;
        point.name = store.NextFreePointName(next.isEmpty() ? QStringLiteral("1") : next);
        point.link.clear();
        if (!store.StorePoint(point, {.role = SurveyRole::Entered})) {
            failed = point.name;
            return std::nullopt;
        }
        // The name just used starts the next search for a free one. Without a traverse each search
        // starts from 1.
        if (traverse)
            traverse->SetNextPointId(point.name);
        return point.name;
    };
    const std::optional<CTemplateFile::Insertion> made = templ.insertion(target, storePoint);
    if (!made)
        return Status::failure(CLoadStr(Text::TemplateNotInserted).arg(failed));
    CFigures& figures = CFigures::instance();
    const QString code = CTYBaseApp::instance().GetTopoCode();
    for (const auto& steps : made->figures) {
        // Starts at 0 for each figure, and each call's result is passed to the next, which ties
        // the nodes together.
        int figure = 0;
        for (const CTemplateFile::Insertion::Step& step : steps) {
            const CgPoint* stored = store.GetPoint(step.point.name);
            figure = figures.AddPoint(stored ? stored->getPnt() : step.point, lineModeOf(step.type), code,
                                      figure, step.type == FigureSegmentType::ArcCounterClockwise);
        }
    }
    return Status::ok();
}
