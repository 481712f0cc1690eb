/*
 * Gathers the blocks and inserts of a DXF drawing, then links them into the scene. A block is kept
 * as one portion per layer, so that each layer's share can be shown or hidden by itself. After
 * reset(), begin() and end() enclose a block; inserts are only noted by addNested() and
 * addPlaced(), since they may name blocks that come later. resolve() runs last, links what it can
 * and returns messages about the rest.
 */
#include "view/dxf/DxfBlocks.h"

#include "platform/base/Strings.h"
#include "view/dxf/texts.h"

namespace {

const QString kLayerZero = u"0"_s;

using BlockGraph = QHash<QString, QStringList>;

/// The blocks from `from` to `to` through the inserts of `shows`, both ends included; empty when `to` cannot
/// be reached.
QStringList pathThrough(const BlockGraph& shows, const QString& from, const QString& to)
{
    // Doubles as the list of visited blocks, so no block waits twice. The start has an empty
    // predecessor, which ends the walk back.
    QHash<QString, QString> cameFrom{{from, QString()}};
    QStringList waiting{from};
    while (!waiting.isEmpty()) {
        const QString block = waiting.takeFirst();
        // Equal ends give a path of one block, which is how a block inserted into itself is found.
        if (block == to) {
            QStringList path{block};
            for (QString at = cameFrom.value(block); !at.isEmpty(); at = cameFrom.value(at))
                path.prepend(at);
            return path;
        }
        for (const QString& next : shows.value(block)) {
            if (!cameFrom.contains(next)) {
                cameFrom.insert(next, block);
                waiting.append(next);
            }
        }
    }
    return {};
}

/// One include of `block` for each placement, in new children of `into`, which are returned.
std::vector<SceneSegment> includeEach(const SceneSegment& into, const std::vector<SceneTransform>& placements,
                                      const SceneSegment& block, bool hidden)
{
    std::vector<SceneSegment> made;
    for (const SceneTransform& placement : placements) {
        // A transform belongs to a whole segment, so each placement needs a child of its own.
        made.push_back(into.child());
        made.back().setTransform(placement).setHidden(hidden).addInclude(block);
    }
    return made;
}

} // namespace

void DxfBlocks::reset(DxfDrawing& drawing)
{
    *this = {};
    // Only the address is kept: the drawing must exist until resolve() is done.
    m_drawing = &drawing;
}

void DxfBlocks::begin(const QString& block, const ScenePoint& base)
{
    m_current = block;
    // Must be known before the block's first portion is made, as portion() reads it only then.
    m_bases.insert(block, base);
}

void DxfBlocks::end()
{
    // A block counts as defined only once it has ended; inserts of other names are reported as
    // missing.
    m_defined.insert(m_current);
    m_current.clear();
}

// Finds or makes the block's segment for a layer. Making one also enters the layer in m_layers,
// which the later steps go through, so portions must not be made in another way.
SceneSegment DxfBlocks::portion(const QString& block, const QString& layer)
{
    const SceneSegment definition = m_drawing->blocks.child(block);
    if (SceneSegment found = definition.findChild(layer))
        return found;
    // Moved by the base point, so that every insert places that point.
    const SceneSegment made = definition.child(layer);
    // A base point of (10, 5) moves the content by (-10, -5).
    made.setTransform(SceneTransform::translation(ScenePoint{} - m_bases.value(block)));
    m_layers[block].append(layer);
    return made;
}

void DxfBlocks::addNested(const QString& layer, const QString& block, std::vector<SceneTransform> placements)
{
    // The enclosing block is the one begun last, so the call belongs between begin() and end().
    m_nested.push_back(
        {.within = m_current, .layer = layer, .block = block, .placements = std::move(placements)});
}

void DxfBlocks::addPlaced(std::size_t insert, const QString& layer, const QString& block,
                          std::vector<SceneTransform> placements, std::vector<SceneSegment> copies)
{
    // `insert` is an index into the drawing's inserts and must be valid when resolve() runs.
    m_placed.push_back({.insert = insert,
                        .layer = layer,
                        .block = block,
                        .placements = std::move(placements),
                        .copies = std::move(copies)});
}

// Content on layer "0" of a block inserted on "WALLS" goes to "WALLS"; content on "DOORS" stays
// there.
QString DxfBlocks::targetLayer(const QString& layer, const QString& insertLayer)
{
    return layer == kLayerZero ? insertLayer : layer;
}

std::vector<const DxfBlocks::Nested*> DxfBlocks::acceptNested(std::vector<QString>& notShown) const
{
    // A block that shows itself has no end: the insert that would close the circle is refused.
    BlockGraph shows;
    std::vector<const Nested*> accepted;
    for (const Nested& nested : m_nested) {
        if (!m_defined.contains(nested.block)) {
            notShown.push_back(CLoadStr(Text::DxfMissingBlock).arg(nested.block));
            continue;
        }
        // Once A shows B, an insert of A within B finds the path A, B and is reported as "B > A >
        // B".
        const QStringList back = pathThrough(shows, nested.block, nested.within);
        if (!back.isEmpty()) {
            notShown.push_back(
                CLoadStr(Text::DxfBlockCycle).arg((QStringList{nested.within} + back).join(u" > "_s)));
            continue;
        }
        // Entered only after the test, so the graph stays free of circles. The order of the
        // inserts decides which one is refused.
        shows[nested.within].append(nested.block);
        // Points into m_nested, which must not grow while the result is in use.
        accepted.push_back(&nested);
    }
    return accepted;
}

void DxfBlocks::spreadLayers(const std::vector<const Nested*>& accepted)
{
    // A block has a portion for every layer that its inserted blocks bring, until nothing more comes.
    for (bool grown = true; grown;) {
        // One pass may not be enough: if A shows B and B shows C, and A is handled first, C's
        // layers reach A only in the next pass. It ends because no new layer names arise.
        grown = false;
        for (const Nested* nested : accepted) {
            // Goes through a copy, as portion() adds to m_layers inside the loop.
            for (const QString& layer : QStringList(m_layers.value(nested->block))) {
                const QString target = targetLayer(layer, nested->layer);
                if (!m_layers.value(nested->within).contains(target)) {
                    portion(nested->within, target);
                    grown = true;
                }
            }
        }
    }
}

std::vector<QString> DxfBlocks::resolve(const LayerSegment& layerSegment, const QSet<QString>& frozen)
{
    std::vector<QString> notShown;
    const std::vector<const Nested*> accepted = acceptNested(notShown);
    // Comes before the includes, so that the loops below meet complete lists of layers and
    // portion() finds what it is asked for.
    spreadLayers(accepted);
    for (const Nested* nested : accepted) {
        for (const QString& layer : m_layers.value(nested->block)) {
            // An insert on a frozen layer hides the whole block, an off one only what takes its layer.
            const bool hidden = layer != kLayerZero && frozen.contains(nested->layer);
            const std::vector<SceneSegment> copies =
                includeEach(portion(nested->within, targetLayer(layer, nested->layer)), nested->placements,
                            portion(nested->block, layer), hidden);
            if (hidden)
                hideWith(nested->layer, copies);
        }
    }
    for (const Placed& placed : m_placed) {
        if (!m_defined.contains(placed.block)) {
            notShown.push_back(CLoadStr(Text::DxfMissingBlock).arg(placed.block));
            continue;
        }
        DxfInsert& insert = m_drawing->inserts[placed.insert];
        for (const QString& layer : m_layers.value(placed.block)) {
            const SceneSegment block = portion(placed.block, layer);
            // This content takes the insert's layer and goes into the copies handed to
            // addPlaced(), so no placement is applied here.
            if (layer == kLayerZero) {
                for (const SceneSegment& copy : placed.copies)
                    copy.addInclude(block);
                continue;
            }
            // A child of its own lets this insert's share be hidden without the rest of the layer.
            const SceneSegment part = layerSegment(layer).child();
            part.setHidden(frozen.contains(placed.layer));
            if (frozen.contains(placed.layer))
                hideWith(placed.layer, {part});
            // Not hidden one by one, since `part` already carries the state for them all.
            includeEach(part, placed.placements, block, false);
            insert.parts.push_back(part);
        }
    }
    return notShown;
}

void DxfBlocks::hideWith(const QString& layer, const std::vector<SceneSegment>& segments)
{
    // A layer that the user switches on shows its inserts whole again.
    if (DxfDrawing::Layer* owner = m_drawing->findLayer(layer))
        owner->alsoHides.insert(owner->alsoHides.end(), segments.begin(), segments.end());
}
