#pragma once

/// Which tool strip the main window shows. One mode is current; closing a tool returns to the mode from
/// which it was opened.
enum class ToolbarMode {
    Topo = 3,
    MiniTopo,
    PointTool,
    LineCommands,
    Staking,
    TraverseIntersect,
    PointChooser,
    LineChooser,
    OffsetIntersection,
    OffsetTool,
    Control3D,
    Invert,
    NoStrip,
    Drawing,
    Patterns,
    Inverse,
    MapSelection,
    Parcels,
    MapView,
    SectionView,
    Area,
    Baseline,
    Surfaces,
    Resection,
    LinePartition,
    TemplateSave,
    TemplateInsert,
    Roads,
    StakeSelectedArea,
    GroupCodes,
};

/// The everyday measuring modes, in which hardware keys may start other tools.
[[nodiscard]] constexpr bool IsTopoMode(ToolbarMode mode)
{
    return mode == ToolbarMode::Topo || mode == ToolbarMode::MiniTopo || mode == ToolbarMode::Resection;
}
