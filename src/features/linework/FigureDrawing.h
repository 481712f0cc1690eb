#pragma once

#include "platform/scene/SceneSegment.h"
#include "services/FigInfo.h"

// Figures on the map. Without a map these do nothing; the caller repaints.

/// Draws the figure below `collection` in the style of its code, so that a tap finds it, and gives the
/// segment that holds it.
[[nodiscard]] SceneSegment drawFigure(const SceneSegment& collection, const FigInfo& figure);

/// Highlights a figure, with a mark on each node and the segment that leaves `currentNode` in a colour of its
/// own. The last node of the `active` figure is marked as the one that the next point follows.
void drawFigureOverlay(const FigInfo& figure, int currentNode, bool active);
void clearFigureOverlay();
