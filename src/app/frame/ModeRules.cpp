/*
 * Holds a row of rules for each toolbar mode and remembers which mode led to which. modeRule()
 * finds a row, ModeMemory::open() records the mode being left, and close() goes back to it unless
 * the row names a fixed mode in returnsTo. Apart from returnsTo, the rules are not acted on here;
 * callers read them and carry them out.
 */
#include "app/frame/ModeRules.h"

#include <algorithm>

namespace {

using enum ToolbarMode;
using enum ModePicks;

// clang-format off
constexpr ModeRule kRules[] = {
    {.mode = Topo, .help = "Topo_Toolbar.htm", .withInstrument = true},
    {.mode = MiniTopo, .help = "Mini_Toolbar_Control.htm", .withInstrument = true, .returnsTo = Topo},
    {.mode = PointTool, .help = "Point_Toolbar.htm", .picks = Own},
    {.mode = LineCommands, .help = "Line_Toolbar.htm", .picks = Own},
    {.mode = Staking, .help = "Point_Staking_Toolbar.htm", .withInstrument = true, .picks = Off, .dimsMap = true},
    {.mode = TraverseIntersect, .help = "Traverse_Intersect.htm", .picks = Off, .resumesMenu = true},
    {.mode = PointChooser, .help = "Point_Chooser.htm", .picks = Own, .resumesMenu = true},
    {.mode = LineChooser, .help = "Select_Line_Toolbar.htm", .picks = Own},
    {.mode = OffsetIntersection, .help = "Offset_Intersection.htm", .picks = Off},
    {.mode = OffsetTool, .help = "Offset_Tool.htm", .picks = Off, .resumesMenu = true},
    {.mode = Control3D, .help = "3D_View_Toolbar.htm"},
    {.mode = Invert, .help = "Add_Invert.htm", .picks = Off},
    {.mode = NoStrip},
    {.mode = Drawing, .help = "Draw_Tool.htm", .resumesMenu = true},
    {.mode = Patterns, .help = "Point_Patterns.htm", .resumesMenu = true},
    {.mode = Inverse, .help = "Inverse.htm", .resumesMenu = true},
    {.mode = MapSelection, .help = "Map_Select_Toolbar.htm", .withInstrument = true, .picks = Own},
    {.mode = Parcels},
    {.mode = MapView, .returnsTo = Topo},
    {.mode = SectionView, .help = "Alignment_Slope_Staking.htm", .withInstrument = true, .returnsTo = Staking},
    {.mode = Area, .help = "Area.htm"},
    {.mode = Baseline, .help = "Baseline_Offset.htm"},
    {.mode = Surfaces, .help = "Volume_Calculation.htm"},
    {.mode = Resection, .help = "measurement-mode-reference-point.htm", .withInstrument = true},
    {.mode = LinePartition, .help = "partition.htm"},
    {.mode = TemplateSave, .help = "template-export.htm", .resumesMenu = true},
    {.mode = TemplateInsert, .help = "template-import.htm", .resumesMenu = true},
    {.mode = Roads, .picks = Own},
    {.mode = StakeSelectedArea, .picks = Own},
    {.mode = GroupCodes, .help = "group_codes.htm", .withInstrument = true, .picks = Lines},
};
// clang-format on

static_assert(std::size(kRules) == static_cast<int>(GroupCodes) - static_cast<int>(Topo) + 1);

} // namespace

const ModeRule& modeRule(ToolbarMode mode)
{
    // The result of the search is used without comparing it with the end, so every mode that is
    // passed in needs a row. When a mode is added, add its row too, and keep the range in the
    // assertion above in step.
    return *std::ranges::find(kRules, mode, &ModeRule::mode);
}

bool ModeMemory::open(ToolbarMode mode)
{
    // A tapped line must not pull the user out of another tool.
    if (mode == LineCommands && m_current != Topo && m_current != PointTool && m_current != LineCommands)
        return false;
    // Opening the current mode again records Topo, since recording the mode itself would make
    // close() return to the mode just closed. A refused open leaves both the record and the
    // current mode untouched.
    m_openedFrom[mode] = m_current == mode ? Topo : m_current;
    m_current = mode;
    return true;
}

void ModeMemory::close(ToolbarMode mode)
{
    const auto from = m_openedFrom.find(mode);
    // A fixed return mode wins over the record: SectionView closes to Staking wherever it was
    // opened from. A mode that was never opened falls back to Topo. The current mode is replaced
    // even when `mode` is not the current one.
    m_current = modeRule(mode).returnsTo.value_or(from == m_openedFrom.end() ? Topo : from->second);
}
