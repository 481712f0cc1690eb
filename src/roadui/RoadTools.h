#pragma once

// The road tools that the menus start.

#include "roads/AlignmentTY.h"

/// The alignment list, until the user closes it; then the menu comes back, unless staking was started from
/// the road settings.
bool ShowAlignmentDlg();

/// Stakes the road as its settings say: against its reference line when that mode is on and a line was
/// picked, else along the road.
bool stakeRoad(const AlignmentTY& road);

/// The curve calculator, until the user closes it.
bool ShowCurveCalculator();
