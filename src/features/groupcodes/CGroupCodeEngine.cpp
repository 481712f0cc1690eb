/*
 * Drives point coding from the current item: applyCurrentItem() pushes that item's figure and line
 * mode into CFigures and CTYBaseApp, while GetCurrentCode() hands out its code on request. Storing
 * a point closes the loop: the figure it extended is noted in m_pendingFigure, and AdvanceCode()
 * gives it to the item, moves on and applies the next one. m_before is both the on/off switch and
 * the memory of what to restore. Changes made while inactive still emit changed() but leave the
 * active figure and line mode alone.
 */
#include "features/groupcodes/CGroupCodeEngine.h"

#include "features/groupcodes/texts.h"
#include "features/linework/CFigures.h"
#include "features/linework/FigureTexts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CPrompt.h"

#include <utility>

namespace {

void saveProjectSettings()
{
    if (CTYBaseDoc* project = CTYBaseDoc::find())
        project->SaveProjectIni();
}

} // namespace

CGroupCodeEngine::CGroupCodeEngine(CGroupCodeCollect collection, CFigures& figures)
    : m_collection(std::move(collection)), m_figures(figures)
{
    // The collection handed in may name figures that have ended or cannot be found, so they are
    // let go before an item can select one.
    releaseEndedFigures();
    connect(&figures, &CFigures::figureDeleted, this, &CGroupCodeEngine::forgetFigure);
    // AdvanceCode() relies on this number, so the signal has to arrive before it for the same
    // point. Extensions made while inactive leave 0.
    connect(&figures, &CFigures::activeFigureExtended, this,
            [this](int figure) { m_pendingFigure = isActive() ? figure : 0; });
}

void CGroupCodeEngine::setCollection(CGroupCodeCollect collection)
{
    m_collection = std::move(collection);
    applyCurrentItem();
    saveProjectSettings();
}

const CGroupCodeGroup* CGroupCodeEngine::GetCurrentGroup() const
{
    const int index = m_collection.GetCurrentIndex();
    return index < 0 ? nullptr : &m_collection.groups()[index];
}

const CGroupCodeItem* CGroupCodeEngine::GetCurrentItem() const
{
    const CGroupCodeGroup* group = GetCurrentGroup();
    return group && group->count() > 0 ? &group->items()[group->GetCurrentIndex()] : nullptr;
}

int CGroupCodeEngine::GetCurrentFigureNumber() const
{
    const CGroupCodeItem* item = GetCurrentItem();
    return item ? item->figure : 0;
}

QString CGroupCodeEngine::GetFigureText(const CGroupCodeItem& item) const
{
    if (item.lineState == LineState::None)
        return CLoadStr(Text::GroupNoLine);
    const FigInfo* figure = m_figures.FindFigure(item.figure);
    return figure && !figure->ended ? GetFigureName(*figure) : CLoadStr(Text::GroupNewFigure);
}

void CGroupCodeEngine::setActive(bool active)
{
    if (active == isActive())
        return;
    CTYBaseApp& app = CTYBaseApp::instance();
    if (active) {
        const FigInfo* figure = m_figures.activeFigure();
        // Read before applyCurrentItem() overwrites the figure and line mode, and set first
        // because isActive() depends on it.
        m_before = TopoBefore{figure ? figure->number : 0, app.GetTopoCode(), app.GetLineMode()};
        applyCurrentItem();
        return;
    }
    const TopoBefore before = *std::exchange(m_before, std::nullopt);
    m_figures.SetActiveFigure(before.figure);
    app.SetLineMode(before.lineMode);
    app.SetTopoCode(before.code);
    saveProjectSettings();
    emit changed();
}

std::optional<QString> CGroupCodeEngine::GetCurrentCode() const
{
    // No value means that group coding is off. An active engine without an item still returns a
    // value, so a caller can tell the two apart.
    if (!isActive())
        return std::nullopt;
    const CGroupCodeItem* item = GetCurrentItem();
    return item ? item->code : QString();
}

void CGroupCodeEngine::AdvanceCode()
{
    CGroupCodeGroup* group = m_collection.GetCurrentGroup();
    // Taken before the checks, so a point stored without a usable item leaves no number behind for
    // a later one.
    const int figure = std::exchange(m_pendingFigure, 0);
    if (!isActive() || !group || group->count() == 0)
        return;

    CGroupCodeItem& item = *group->GetCurrentItem();
    // With item.figure 0 and a pending 7, the item takes 7 and the settings are saved below. Its
    // next point finds 7 already there, so it causes no save.
    const bool startedFigure =
        figure != 0 && figure != item.figure && group->SetFigureNumber(group->GetCurrentIndex(), figure);
    if (item.lineState == LineState::ArcPoint)
        item.lineState = LineState::Line; // the next point ends the arc
    group->AdvanceIndex();
    applyCurrentItem();
    if (startedFigure)
        saveProjectSettings();
    emit advanced();
}

void CGroupCodeEngine::AssignPickedFigure(FigureNodeRef picked)
{
    const FigInfo* figure = m_figures.FindFigure(picked.figure);
    if (!figure || figure->ended || !GetCurrentItem() || GetCurrentFigureNumber() == picked.figure)
        return;
    if (Prompt::yesNo(Text::GroupCodesTitle, CLoadStr(Text::GroupContinueFigure).arg(GetFigureName(*figure))))
        continueFigure(picked.figure);
}

void CGroupCodeEngine::SelectItem(int index)
{
    CGroupCodeGroup* group = m_collection.GetCurrentGroup();
    if (!group || !group->GetItemAt(index))
        return;
    if (index != group->GetCurrentIndex())
        group->SetCurrentIndex(index);
    else if (const int figure = m_figures.PickFigureFromList(false).value_or(0); figure != 0)
        continueFigure(figure);
    // Runs even if the list gave no figure, so changed() is emitted and the buttons are redrawn
    // after every tap on a valid item.
    applyCurrentItem();
}

void CGroupCodeEngine::toggleLineState(LineState state)
{
    if (GetCurrentItem())
        m_collection.GetCurrentGroup()->GetCurrentItem()->toggle(state);
    applyCurrentItem();
}

// Needs a current item, which the callers check first. The group can still refuse a figure that
// another of its items holds; nothing is applied or saved then.
void CGroupCodeEngine::continueFigure(int figure)
{
    CGroupCodeGroup& group = *m_collection.GetCurrentGroup();
    if (!Prompt::succeeded(group.SetFigureNumber(group.GetCurrentIndex(), figure), Text::GroupCodeErrorTitle))
        return;
    applyCurrentItem();
    saveProjectSettings();
}

void CGroupCodeEngine::forgetFigure(int figure)
{
    // Keeps setActive(false) from selecting a figure that has been deleted.
    if (m_before && m_before->figure == figure)
        m_before->figure = 0;
    if (!m_collection.releaseFigure(figure))
        return;
    applyCurrentItem();
    saveProjectSettings();
}

void CGroupCodeEngine::releaseEndedFigures()
{
    for (const CGroupCodeGroup& group : m_collection.groups()) {
        for (const CGroupCodeItem& item : group.items()) {
            const FigInfo* figure = m_figures.FindFigure(item.figure);
            if (item.figure != 0 && (!figure || figure->ended))
                m_collection.releaseFigure(item.figure);
        }
    }
}

void CGroupCodeEngine::applyCurrentItem()
{
    m_pendingFigure = 0;
    releaseEndedFigures();
    if (isActive()) {
        m_figures.SetActiveFigure(GetCurrentFigureNumber());
        if (const CGroupCodeItem* item = GetCurrentItem())
            CTYBaseApp::instance().SetLineMode(lineModeOf(item->lineState));
    }
    emit changed();
}
