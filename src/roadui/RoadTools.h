#pragma once

// The road tools that the menus start.

/// The alignment list, until the user closes it; then the menu comes back, unless staking was started from
/// the road settings.
bool ShowAlignmentDlg();

/// The curve calculator, until the user closes it.
bool ShowCurveCalculator();
