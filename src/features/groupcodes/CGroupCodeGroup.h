#pragma once

#include "platform/base/Status.h"
#include "services/FigureLineMode.h"

#include <QString>

#include <vector>

/// What linework the points of a code get. The numbers are stored in files.
enum class LineState { None = 0, Line = 1, ArcPoint = 2, Spline = 3 };

/// Any number that names no state gives None.
[[nodiscard]] LineState lineStateOf(int stored);
[[nodiscard]] FigureLineMode lineModeOf(LineState state);

/// How the current code moves after each stored point. The numbers are stored in files.
enum class CodePattern {
    Stay = 0,
    BounceForward = 1, ///< Turns into BounceBackward at the last code, which is used twice: a zigzag.
    BounceBackward = 2,
    WrapForward = 3,
    WrapBackward = 4,
};

/// One code of a group, and the line that it is drawing.
struct CGroupCodeItem {
    QString code;
    LineState lineState = LineState::None;
    int figure = 0; ///< The figure that the code continues; 0 starts a new one.

    /// Switches to `state`, or from it to no line, which lets go of the figure.
    void toggle(LineState state);
    /// None, line, arc point, spline, and round again.
    void CycleLineState();

    bool operator==(const CGroupCodeItem&) const = default;
};

/// A sequence of codes that are measured in turn, such as those of a road's cross-section.
class CGroupCodeGroup {
public:
    static constexpr int kLongestText = 25; ///< Of a group's name and of a code.
    static constexpr int kNoIndex = -1;

    QString name;
    CodePattern pattern = CodePattern::BounceForward;
    bool showPanel = false;

    [[nodiscard]] const std::vector<CGroupCodeItem>& items() const { return m_items; }
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    /// Null outside the list.
    [[nodiscard]] CGroupCodeItem* GetItemAt(int index);

    /// kNoIndex only while the group is empty.
    [[nodiscard]] int GetCurrentIndex() const { return m_items.empty() ? kNoIndex : m_current; }
    [[nodiscard]] CGroupCodeItem* GetCurrentItem() { return GetItemAt(m_current); }
    /// kNoIndex stands for the first item; any other index outside the list is ignored.
    void SetCurrentIndex(int index);
    /// Moves on by the pattern.
    void AdvanceIndex();

    /// Appends a code, without the blanks around it, and makes the first code current.
    Status AddItem(const QString& code, LineState lineState);
    void RemoveItem(int index);
    /// The current item changes places with its neighbour, if it has one, and stays current.
    void MoveItemUp() { swapCurrentWith(m_current - 1); }
    void MoveItemDown() { swapCurrentWith(m_current + 1); }

    /// Lets an item continue a figure that no other item of the group has. 0 ends its line.
    Status SetFigureNumber(int index, int figure);
    /// The item that continued this figure starts a new one with its next point. Returns whether there was
    /// one.
    bool releaseFigure(int figure);
    /// The same for every item.
    void releaseFigures();

    bool operator==(const CGroupCodeGroup&) const = default;

private:
    void swapCurrentWith(int index);

    std::vector<CGroupCodeItem> m_items;
    int m_current = 0;
};
