#pragma once

// Where a pick goes: to the tool that waits for it, or else into the tool for the picked thing.

#include "services/MapObject.h"

#include <QPointF>

class KRVView;

/// `object` is of kind None for a tap on empty map.
void deliverTap(KRVView& view, const MapObject& object, const QPointF& pixel);
/// A tap on a tool's own sketch: the tool gets the place as a nameless point.
void deliverPosition(const SceneHit& hit);
/// The points and lines of an area selection, then its end.
void deliverArea(const std::vector<MapObject>& objects);
