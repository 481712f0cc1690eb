#include "app/frame/StripTable.h"

#include "app/frame/CTopoToolbar1.h"
#include "app/frame/CTopoToolbar2.h"
#include "app/frame/CViewControlDlg.h"
#include "cogo/surfaces/CSurfaceToolbar.h"

namespace {

template <class Strip>
CZVToolbar* make()
{
    return new Strip;
}

// A mode without a row cannot be opened. What opening and closing a mode does is in ModeRules.cpp; a strip's
// closeRequested signal closes its mode.
constexpr StripRow kStrips[] = {
    {.create = make<CViewControlDlg>, .place = StripPlace::ViewControl},
    {.create = make<CTopoToolbar1>, .mode = ToolbarMode::Topo},
    {.create = make<CTopoToolbar2>, .mode = ToolbarMode::MiniTopo},

    // PENDING(view): the map strips
    {.create = make<CSurfaceToolbar>, .mode = ToolbarMode::Surfaces},

    // PENDING(tsui): CT2DialogBar with .place = StripPlace::Instrument

    // PENDING(measure): CObservationToolbar with .place = StripPlace::Observation; CResectionToolbar

    // PENDING(features): the line command, partition, template and group code strips
};

} // namespace

std::span<const StripRow> stripTable()
{
    return kStrips;
}
