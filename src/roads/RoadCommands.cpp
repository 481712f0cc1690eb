#include "roads/RoadCommands.h"

#include "roads/RoadTexts.h"
#include "roads/texts.h"
#include "services/FiguresBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"

namespace {

void storeFigure(FiguresBase& figures, const FigureNodes& nodes)
{
    int figure = 0;
    for (const FigureNode& node : nodes) {
        const auto mode = isArcCentre(node.type) ? FigureLineMode::ArcByCentre : FigureLineMode::Straight;
        figure = figures.AddPoint(node.point, mode, node.point.desc, figure,
                                  node.type == FigureSegmentType::ArcCounterClockwise);
    }
    if (figure != 0)
        figures.SetFigureOpen(figure, false);
}

} // namespace

void CheckElements(AlignmentTY& alignment, bool showReport)
{
    const auto turned = alignment.MakeTangential(ProgramSettings::instance().staking.forceTangential);
    if (!showReport)
        return;
    if (const QString report = elementCheckReport(alignment, turned); !report.isEmpty())
        Prompt::message(Text::ElementCheckTitle, report);
}

bool StoreVertices(const CoordGeomTY& geometry, bool asFigure)
{
    PointStoreBase* store = PointStoreBase::find();
    if (!store)
        return false;
    const PointBatch batch;
    FigureNodes nodes = geometry.toFigure();
    for (FigureNode& node : nodes) {
        if (!store->StorePickedPoint(node.point))
            return false;
    }
    if (FiguresBase* figures = FiguresBase::find(); figures && asFigure)
        storeFigure(*figures, nodes);
    return true;
}
