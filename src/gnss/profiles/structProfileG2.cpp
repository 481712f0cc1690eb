/*
 * Gives a new profile matching port settings and picks its active tolerance mode.
 */
#include "gnss/profiles/structProfileG2.h"

structProfileG2::structProfileG2()
{
    // Copied once; later changes to Port do not reach these two.
    Correction.Port = Port;
    SerialRTK = Port;
}

const structToleranceG2& structProfileG2::activeTolerance() const
{
    const int index = Tolerances.Selected_Tolerance;
    // A selection of -1 or 3 gives Modes[0].
    return Tolerances.Modes[index >= 0 && index < 3 ? index : 0];
}
