/*
 * Lists the strips of the main window as constant data, each row giving a function that makes the
 * strip and the mode or place that governs when it shows. StripDock::createStrips() walks the rows
 * in order and calls each function, and isStripShown() later reads the mode and place. Order
 * matters, because strips that share an area are stacked in table order: the section view's strip
 * comes before the staking strip, so it sits above it when both show. A row with a mode and no
 * place goes to the bottom.
 */
#include "app/frame/StripTable.h"

#include "app/frame/CTopoToolbar1.h"
#include "app/frame/CTopoToolbar2.h"
#include "app/frame/CViewControlDlg.h"
#include "cogo/area/CAreaToolbar.h"
#include "cogo/draw/CDrawToolbar.h"
#include "cogo/inverse/CInverseToolbar.h"
#include "cogo/offset/CBaselineToolbar.h"
#include "cogo/offset/CInvertTool.h"
#include "cogo/pattern/CPatternToolbar.h"
#include "cogo/surfaces/CSurfaceToolbar.h"
#include "cogo/traverse/CTravIntersect.h"
#include "features/groupcodes/CGroupCodeToolbar.h"
#include "features/linework/CLineCmdBar.h"
#include "features/linework/CLinePartitionToolbar.h"
#include "features/templates/CTemplateOpenToolbar.h"
#include "features/templates/CTemplateSaveToolbar.h"
#include "measure/offsettool/COffsetToolbar.h"
#include "measure/offsetx/COffsetX.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/resection/CResectionToolbar.h"
#include "roadui/CRoadTool.h"
#include "stake/CSTKSelectedAreaToolbar.h"
#include "stake/CStakeBar.h"
#include "tsui/strip/CT2DialogBar.h"
#include "view/strips/C3DCtrlBar.h"
#include "view/strips/CKRVSectionViewbar.h"
#include "view/strips/CMapToolbar.h"
#include "view/strips/CMapViewBar.h"
#include "view/strips/CParcelTool.h"
#include "view/strips/CPointTool.h"
#include "view/strips/CSelectLineToolbar.h"
#include "view/strips/CSelectPointToolbar.h"

namespace {

// Gives every strip class a function of the same signature, so that its address can stand in a
// constexpr table. The class must derive from CZVToolbar and be constructible without arguments.
// Nothing is built when the table is set up; a strip comes into being when its row's function is
// called.
template <class Strip>
CZVToolbar* make()
{
    // The strip is made without a parent, so the caller has to take it over. In createStrips() the
    // insertion into a column's layout gives it that column as its parent widget.
    return new Strip;
}

// A mode without a row cannot be opened. What opening and closing a mode does is in ModeRules.cpp; a strip's
// closeRequested signal closes its mode.
constexpr StripRow kStrips[] = {
    {.create = make<CViewControlDlg>, .place = StripPlace::ViewControl},
    {.create = make<CTopoToolbar1>, .mode = ToolbarMode::Topo},
    {.create = make<CTopoToolbar2>, .mode = ToolbarMode::MiniTopo},

    {.create = make<CPointTool>, .mode = ToolbarMode::PointTool},
    {.create = make<CSelectPointToolbar>, .mode = ToolbarMode::PointChooser},
    {.create = make<CSelectLineToolbar>, .mode = ToolbarMode::LineChooser},
    {.create = make<CMapToolbar>, .mode = ToolbarMode::MapSelection},
    {.create = make<C3DCtrlBar>, .mode = ToolbarMode::Control3D},
    {.create = make<CParcelTool>, .mode = ToolbarMode::Parcels},
    {.create = make<CMapViewBar>, .mode = ToolbarMode::MapView},
    {.create = make<CKRVSectionViewbar>, .mode = ToolbarMode::SectionView},
    {.create = make<CSurfaceToolbar>, .mode = ToolbarMode::Surfaces},
    {.create = make<CInverseToolbar>, .mode = ToolbarMode::Inverse},
    {.create = make<CTravIntersect>, .mode = ToolbarMode::TraverseIntersect},
    {.create = make<CAreaToolbar>, .mode = ToolbarMode::Area},
    {.create = make<CPatternToolbar>, .mode = ToolbarMode::Patterns},
    {.create = make<CInvertTool>, .mode = ToolbarMode::Invert},
    {.create = make<CBaselineToolbar>, .mode = ToolbarMode::Baseline},
    {.create = make<CDrawToolbar>, .mode = ToolbarMode::Drawing},
    {.create = make<CStakeBar>, .mode = ToolbarMode::Staking},
    {.create = make<CSTKSelectedAreaToolbar>, .mode = ToolbarMode::StakeSelectedArea},
    {.create = make<CRoadTool>, .mode = ToolbarMode::Roads},

    {.create = make<CT2DialogBar>, .place = StripPlace::Instrument},

    {.create = make<CObservationToolbar>, .place = StripPlace::Observation},
    {.create = make<COffsetX>, .mode = ToolbarMode::OffsetIntersection},
    {.create = make<COffsetToolbar>, .mode = ToolbarMode::OffsetTool},
    {.create = make<CResectionToolbar>, .mode = ToolbarMode::Resection},

    {.create = make<CGroupCodeToolbar>, .mode = ToolbarMode::GroupCodes},
    {.create = make<CTemplateSaveToolbar>, .mode = ToolbarMode::TemplateSave},
    {.create = make<CTemplateOpenToolbar>, .mode = ToolbarMode::TemplateInsert},
    {.create = make<CLineCmdBar>, .mode = ToolbarMode::LineCommands},
    {.create = make<CLinePartitionToolbar>, .mode = ToolbarMode::LinePartition},
};

} // namespace

// The span refers to the static array and copies nothing, so the address of a row stays valid as
// long as the program runs. StripDock depends on this, since it keeps a pointer to the row of
// every strip; a table built afresh on each call would leave those pointers dangling.
std::span<const StripRow> stripTable()
{
    return kStrips;
}
