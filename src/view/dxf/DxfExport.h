#pragma once

#include "platform/base/Status.h"
#include "services/ProgramSettings.h"

#include <functional>

/// Writes the project's points, with their labels, and its linework figures into an ASCII DXF drawing.
/// Layers and colours follow the code library; a code without a definition goes to layer "DEFAULT" in colour
/// 0. An earlier file of that name stays intact when writing fails.
namespace DxfExport {

/// What is being written.
enum class Stage { Points, Figures, Contours };

/// Steps done of `total` in that stage; false when the user cancelled.
using Progress = std::function<bool(Stage stage, int done, int total)>;

Status ExportPointsToDxf(const QString& path, const DxfExportSettings& settings,
                         const Progress& progress = {});

} // namespace DxfExport
