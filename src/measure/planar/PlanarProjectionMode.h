#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

/// The vertical plane mode, for the mode table: sights measured by angles alone are projected onto a
/// vertical plane through two project points and stored there.
namespace PlanarProjectionMode {

/// Asks for the plane; false when none was given, and the strip goes back to the user's mode.
bool start(TraverseCtrl& traverse);
bool storeProjected(TraverseCtrl& traverse, const Shot& shot);

} // namespace PlanarProjectionMode
