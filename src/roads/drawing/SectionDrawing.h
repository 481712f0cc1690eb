#pragma once

// Side views for the road editors and for stakeout: x is the station or the offset, y the elevation times a
// vertical exaggeration. These functions only add to the segment they are given.

#include "platform/scene/SceneSegment.h"
#include "roads/sections/GradeSurfaceTY.h"
#include "roads/vertical/ProfAlignTY.h"

/// The profile, and in the child "axis" the left and lower edge of its extents.
void DrawProfile(const SceneSegment& into, const ProfAlignTY& profile, double verticalScale);

/// Each side of a template from the centre line outward, with a marker on each zone's outer edge.
void DrawSectionProfiles(const SceneSegment& into, const GradeSurfaceTY& surface, double station,
                         ZoneValues values, double verticalScale);
