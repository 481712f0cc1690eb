/*
 * Holds the rules of a code sequence: what a code may contain, which item is current, and which
 * figure each item continues. Two invariants run through the methods: m_current stays a valid
 * index, or 0 when the list is empty, and SetFigureNumber() lets no two items share a nonzero
 * figure. Indexes from outside are checked through GetItemAt() or against count(), so a bad one
 * changes nothing.
 */
#include "features/groupcodes/CGroupCodeGroup.h"

#include "features/automap/texts.h"
#include "features/groupcodes/texts.h"

#include <algorithm>

LineState lineStateOf(int stored)
{
    // Spline has to stay the highest state: this range check depends on it, and so does
    // CycleLineState(), where 3 + 1 = 4 falls back to None.
    const bool known = stored >= 0 && stored <= static_cast<int>(LineState::Spline);
    return known ? static_cast<LineState>(stored) : LineState::None;
}

FigureLineMode lineModeOf(LineState state)
{
    switch (state) {
    case LineState::Line: return FigureLineMode::Straight;
    case LineState::ArcPoint: return FigureLineMode::ArcThroughPoint;
    case LineState::Spline: return FigureLineMode::Spline;
    case LineState::None: break;
    }
    return FigureLineMode::None;
}

void CGroupCodeItem::toggle(LineState state)
{
    lineState = lineState == state ? LineState::None : state;
    if (lineState == LineState::None)
        figure = 0;
}

void CGroupCodeItem::CycleLineState()
{
    lineState = lineStateOf(static_cast<int>(lineState) + 1);
}

CGroupCodeItem* CGroupCodeGroup::GetItemAt(int index)
{
    return index >= 0 && index < count() ? &m_items[index] : nullptr;
}

void CGroupCodeGroup::SetCurrentIndex(int index)
{
    if (index >= kNoIndex && index < count())
        m_current = std::max(index, 0);
}

void CGroupCodeGroup::AdvanceIndex()
{
    if (m_items.empty())
        return;
    // With three codes, BounceForward visits 0, 1, 2, 2, 1, 0, 0, 1: at either end a step flips
    // the pattern instead of the index. WrapForward visits 0, 1, 2, 0.
    switch (pattern) {
    case CodePattern::Stay: return;
    case CodePattern::BounceForward:
        if (m_current + 1 < count())
            ++m_current;
        else
            pattern = CodePattern::BounceBackward;
        return;
    case CodePattern::BounceBackward:
        if (m_current > 0)
            --m_current;
        else
            pattern = CodePattern::BounceForward;
        return;
    case CodePattern::WrapForward: m_current = (m_current + 1) % count(); return;
    // Adding count() first keeps the operand from going negative: from 0 of 3 codes, (0 + 3 - 1) %
    // 3 = 2.
    case CodePattern::WrapBackward: m_current = (m_current + count() - 1) % count(); return;
    }
    m_current = 0; // a file named a pattern that there is not
}

Status CGroupCodeGroup::AddItem(const QString& code, LineState lineState)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return Status::failure(CLoadStr(Text::GroupCodeEmpty));
    if (trimmed.size() > kLongestText)
        return Status::failure(CLoadStr(Text::GroupCodeTooLong).arg(kLongestText));
    if (trimmed.contains(u',') || trimmed.contains(u'"'))
        return Status::failure(CLoadStr(Text::FeatureCodeRefused));
    m_items.push_back({trimmed, lineState});
    m_current = 0;
    return Status::ok();
}

void CGroupCodeGroup::RemoveItem(int index)
{
    if (!GetItemAt(index))
        return;
    m_items.erase(m_items.begin() + index);
    // Removing item 0 while 2 is current gives 1, the same code as before. Removing the current
    // last item, 3 of 0 to 3, gives 2. Removing the current item elsewhere makes its successor
    // current.
    if (m_current > 0 && (index < m_current || m_current == count()))
        --m_current;
}

Status CGroupCodeGroup::SetFigureNumber(int index, int figure)
{
    CGroupCodeItem* item = GetItemAt(index);
    if (!item || item->figure == figure)
        return Status::ok();
    // The item itself does not hold this figure, as that case returned above, so a match is
    // another item.
    if (figure != 0 && std::ranges::count(m_items, figure, &CGroupCodeItem::figure) > 0)
        return Status::failure(CLoadStr(Text::GroupFigureTaken));
    item->figure = figure;
    if (figure == 0)
        item->lineState = LineState::None;
    else if (item->lineState == LineState::None)
        item->lineState = LineState::Line;
    return Status::ok();
}

bool CGroupCodeGroup::releaseFigure(int figure)
{
    const auto holder = std::ranges::find(m_items, figure, &CGroupCodeItem::figure);
    if (holder == m_items.end())
        return false;
    // The line state stays, so the code goes on drawing the same kind of line in a new figure.
    holder->figure = 0;
    return true;
}

void CGroupCodeGroup::releaseFigures()
{
    for (CGroupCodeItem& item : m_items)
        item.figure = 0;
}

void CGroupCodeGroup::swapCurrentWith(int index)
{
    // This is what stops a move past either end: moving up from 0 asks for -1.
    if (!GetItemAt(index))
        return;
    std::swap(m_items[m_current], m_items[index]);
    m_current = index;
}
