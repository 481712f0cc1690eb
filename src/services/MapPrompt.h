#pragma once

#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"

/// Clears the prompt over the map and stops waiting for a pick. A map tool calls it when one of its commands
/// starts, after it has taken a pick, and when it closes.
inline void ResetMapPrompt()
{
    setMapPrompt({});
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ClearPick();
}
