/*
 * Keeps the current code and line mode in step with the active figure, and emits changed() when
 * they are updated. SetCode() alone leaves the line mode alone unless a figure is active, while
 * chooseCode() also derives it from the code.
 */
#include "app/frame/TopoState.h"

#include "model/automap/AutomapCollectionTY.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"

namespace {

const FigInfo* activeFigure()
{
    const FiguresBase* figures = FiguresBase::find();
    return figures ? figures->activeFigure() : nullptr;
}

FigureLineMode lineModeOfCode(const QString& code)
{
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    // Connecting is tested first, so a code marked as a spline that does not connect still gives
    // no line.
    if (!library || !library->FindFeat(code).connect)
        return FigureLineMode::None;
    return library->FindFeat(code).spline ? FigureLineMode::Spline : FigureLineMode::Straight;
}

} // namespace

void TopoState::SetCode(const QString& code)
{
    // Blank text is stored as an empty code; any other code keeps its surrounding spaces.
    m_code = code.trimmed().isEmpty() || AutomapCollectionTY::isNoCodeText(code) ? QString() : code;
    UpdateLineMode();
}

void TopoState::chooseCode(const QString& code)
{
    SetCode(code);
    UpdateLineModeForCode();
}

void TopoState::SetLineMode(FigureLineMode mode)
{
    // An arc by its centre is treated as no line, so it also ends the active figure below.
    m_lineMode = mode == FigureLineMode::ArcByCentre ? FigureLineMode::None : mode;
    if (m_lineMode == FigureLineMode::None) {
        if (FiguresBase* figures = FiguresBase::find())
            figures->SetActiveFigure(0);
        CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
        if (frame && frame->GetToolbarMode() == ToolbarMode::LineCommands)
            frame->CloseStrip(ToolbarMode::LineCommands);
    }
    emit changed();
}

bool TopoState::canStartArc() const
{
    const FigInfo* figure = activeFigure();
    return !figure || figure->nodes.empty() || !isArcMiddle(figure->nodes.back().type);
}

void TopoState::SelectFigure(int number)
{
    FiguresBase& figures = FiguresBase::instance();
    // An ended figure, a closed one above all, takes no more points until it is reopened: choosing it takes
    // its code, whose line then starts a figure of its own.
    if (const FigInfo* figure = figures.FindFigure(number); figure && figure->ended) {
        // The code is copied before the active figure is cleared. Clearing comes before
        // chooseCode(), because the code decides the line mode only while no figure is active.
        const QString code = figure->code;
        figures.SetActiveFigure(0);
        chooseCode(code);
        return;
    }
    figures.SetActiveFigure(number);
    SyncWithActiveFigure();
}

void TopoState::SyncWithActiveFigure()
{
    const FigInfo* figure = activeFigure();
    chooseCode(figure ? figure->code : QString());
}

void TopoState::UpdateLineMode()
{
    // An active figure needs a line, so None becomes Straight; a spline or arc mode is kept.
    if (m_lineMode == FigureLineMode::None && activeFigure())
        m_lineMode = FigureLineMode::Straight;
    emit changed();
}

void TopoState::UpdateLineModeForCode()
{
    if (!activeFigure())
        m_lineMode = lineModeOfCode(m_code);
    UpdateLineMode();
}
