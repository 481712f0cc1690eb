#include "view/dxf/DxfDrawing.h"

#include <algorithm>

const DxfDrawing::Layer* DxfDrawing::findLayer(const QString& name) const
{
    const auto found = std::ranges::find(layers, name, &Layer::name);
    return found == layers.end() ? nullptr : &*found;
}

const DxfInsert* DxfDrawing::findInsert(const SceneSegment& insert) const
{
    const auto found = std::ranges::find(inserts, insert, &DxfInsert::segment);
    return found == inserts.end() ? nullptr : &*found;
}

void DxfDrawing::remove()
{
    segment.remove();
    blocks.remove();
    layers.clear();
    inserts.clear();
}
