#pragma once

// Operations on roads that follow the program's settings, store into the project or speak to the user.

class AlignmentTY;
class CoordGeomTY;

/// Prepares an alignment that was read or edited: `MakeTangential`, forced when the staking settings say so.
/// With `showReport`, a message tells what was turned and which spirals are not computed as their file says.
void CheckElements(AlignmentTY& alignment, bool showReport = true);

/// Stores the corners and curve centres as project points under the next point ids, and with `asFigure` joins
/// them into a new, ended figure. False when a point could not be stored (the user has been told) or no
/// project is open.
bool StoreVertices(const CoordGeomTY& geometry, bool asFigure);
