#pragma once

#include "services/Tool.h"

/// Whether the tool has a row, here or among the exchange commands.
[[nodiscard]] bool hasTool(Tool tool);

/// See CTYBaseApp::RunTool. False for a tool without a row.
bool runTool(Tool tool, const ToolRequest& request);
