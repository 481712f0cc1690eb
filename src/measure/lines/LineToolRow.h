#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"

/// One measured point of a line tool: the shot, the point it reaches from the setup in force, and the
/// instrument height it was taken with (project unit).
struct LineToolRow {
    Shot shot;
    Pnt pnt;
    double instrumentHeight = 0;

    /// Forgets the observation; the target and instrument heights stay.
    void clear()
    {
        shot.horizontal = shot.zenith = shot.slope = kUndefined;
        pnt = {};
    }
    [[nodiscard]] bool hasDistance() const { return defined(shot.slope); }
};
