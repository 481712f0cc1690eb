/*
 * Finds a drawing's layers by name and its inserts by segment, and empties the drawing. The
 * pointers handed out lead into its vectors and end when remove clears them.
 */
#include "view/dxf/DxfDrawing.h"

#include <algorithm>

const DxfDrawing::Layer* DxfDrawing::findLayer(const QString& name) const
{
    const auto found = std::ranges::find(layers, name, &Layer::name);
    return found == layers.end() ? nullptr : &*found;
}

DxfDrawing::Layer* DxfDrawing::findLayer(const QString& name)
{
    return const_cast<Layer*>(std::as_const(*this).findLayer(name));
}

const DxfInsert* DxfDrawing::findInsert(const SceneSegment& insert) const
{
    // A copy of a grid of copies lies below its insert.
    for (SceneSegment at = insert; at && at != segment; at = at.parent()) {
        // Tried at each level upwards, so a segment deep inside an insert still finds it.
        const auto found = std::ranges::find_if(inserts, [&](const DxfInsert& placed) {
            return placed.segment == at || std::ranges::find(placed.parts, at) != placed.parts.end();
        });
        if (found != inserts.end())
            return &*found;
    }
    return nullptr;
}

void DxfDrawing::remove()
{
    segment.remove();
    blocks.remove();
    layers.clear();
    inserts.clear();
}
