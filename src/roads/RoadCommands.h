#pragma once

// Operations on roads that follow the program's settings, store into the project or speak to the user.

class AlignmentTY;

/// Prepares an alignment that was read or edited: `MakeTangential`, forced when the staking settings say so.
/// With `showReport`, a message tells what was turned and which spirals are not computed as their file says.
void CheckElements(AlignmentTY& alignment, bool showReport = true);
