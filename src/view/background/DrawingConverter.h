#pragma once

#include "platform/base/Status.h"

#include <functional>

/// Turns DWG and DGN drawings into DXF and back through an external converter program in the program
/// folder, started as `tessaly-drawing-converter SOURCE TARGET`, whose exit code 0 means success, 3 that it
/// could not read the source and 4 that it could not write the target. None is shipped; without one every
/// conversion fails with a message that says so.
namespace DrawingConverter {

[[nodiscard]] QString programPath();

/// Writes `target` only after the converter has succeeded; an earlier file of that name is kept otherwise.
/// `keepGoing` is asked while the converter runs; false ends it and deletes what it wrote.
/// `program` replaces the converter of the program folder.
Status convert(const QString& source, const QString& target, const std::function<bool()>& keepGoing = {},
               const QString& program = {});

} // namespace DrawingConverter
