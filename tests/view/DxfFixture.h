/*
 * Chained calls on DxfText build the bytes of a drawing, DxfRead writes them to a file and has
 * KRVDxf read it into a scene, and its helpers ask the scene for what arrived. Layers and blocks
 * go under two separate children of that scene's root, so a test can look at either alone. Drawn
 * goes the other way: it starts at a finished segment, follows its includes and gathers geometry
 * in world coordinates.
 */
#pragma once

// Drawings made in a test, and a reader that draws them into a scene of its own.

#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/detail/SceneNode.h"
#include "support/TempHome.h"
#include "view/dxf/KRVDxf.h"

#include <gtest/gtest.h>

/// Builds a drawing from group codes and values.
struct DxfText {
    QByteArray bytes;

    // Writes one pair, the code on one line and the value on the next: (8, "0") appends
    // "8\r\n0\r\n". The value goes in as it is, so a line break inside it would shift the pairs
    // after it.
    DxfText& operator()(int code, const QByteArray& value)
    {
        bytes += QByteArray::number(code) + "\r\n" + value + "\r\n";
        return *this;
    }
    DxfText& entity(const char* type, const char* layer = "0") { return (*this)(0, type)(8, layer); }
    // The y and z codes lie 10 and 20 above the x code, so point(11, 5, 0) writes codes 11, 21 and
    // 31. Seventeen significant digits bring a double back unchanged, which the exact comparisons
    // in the tests rely on.
    DxfText& point(int code, double x, double y, double z = 0)
    {
        return (*this)(code, QByteArray::number(x, 'g', 17))(code + 10, QByteArray::number(y, 'g', 17))(
            code + 20, QByteArray::number(z, 'g', 17));
    }
    DxfText& section(const char* name) { return (*this)(0, "SECTION")(2, name); }
    // Closes the section only; a test that wants the end-of-file pair adds (0, "EOF") itself.
    DxfText& end() { return (*this)(0, "ENDSEC"); }
};

/// What a segment shows, in world coordinates through every include and transform, as another program that
/// reads the same drawing gives its features. Hidden segments are left out.
struct Drawn {
    std::vector<std::vector<ScenePoint>> polylines;
    std::vector<ScenePoint> markers;
    std::vector<SceneArc> arcs; ///< circles included, with a sweep of a whole turn
    SceneBox box;

    explicit Drawn(const SceneSegment& segment)
    {
        if (segment.node())
            walk(*segment.node(), SceneTransform{});
    }

private:
    void walk(const SceneNode& node, const SceneTransform& above)
    {
        // Stops the whole branch, so children and included blocks below a hidden node are left out
        // too.
        if (node.hidden)
            return;
        // The node's own transform applies first and those above it after; the other way round, an
        // insert's offset would be turned and scaled with its block.
        const SceneTransform toWorld = node.transform ? node.transform->then(above) : above;
        for (const SceneItem& item : node.items()) {
            switch (item.type) {
            case SceneType::Include:
                if (const SceneNode* included = item.included())
                    walk(*included, toWorld);
                break;
            case SceneType::Marker:
                markers.push_back(toWorld.map(item.points[0]));
                box.add(markers.back());
                break;
            case SceneType::Polyline: {
                std::vector<ScenePoint> line;
                for (const ScenePoint& at : item.points)
                    line.push_back(toWorld.map(at));
                for (const ScenePoint& at : line)
                    box.add(at);
                polylines.push_back(std::move(line));
                break;
            }
            case SceneType::Arc:
            case SceneType::Circle: {
                const SceneArc& arc = item.as<SceneArc>();
                // u and v are directions from the centre, so they must not take the shift that a
                // point gets. The sweep stays as it is, because a mirror or scale already shows in
                // the mapped axes.
                arcs.push_back({toWorld.map(arc.centre), toWorld.mapDirection(arc.u),
                                toWorld.mapDirection(arc.v), arc.sweep});
                box.add(arcs.back().bounds());
                break;
            }
            default: break;
            }
        }
        for (const auto& child : node.children())
            walk(*child, toWorld);
    }
};

struct DxfRead : testing::Test {
    DxfRead()
    {
        drawing.segment = scene.root().child(u"layers"_s);
        drawing.blocks = scene.root().child(u"blocks"_s);
    }

    // The file name is the same on each call, so a later read replaces the file, and the last one
    // stays on disk to be opened again.
    Status read(const QByteArray& content, const KRVDxf::Progress& progress = {})
    {
        return reader.ReadFile(TempHome::write(u"drawing.dxf"_s, content), drawing, progress);
    }
    Status readFile(const QString& path) { return reader.ReadFile(path, drawing); }
    Status readEntities(const DxfText& entities)
    {
        return read(DxfText().section("ENTITIES").bytes + entities.bytes + DxfText().end()(0, "EOF").bytes);
    }

    /// The items of a layer and of its colour children, in order.
    std::vector<SceneKey> itemsOf(const QString& layer) const
    {
        // An unknown layer and a layer without items both give an empty list.
        std::vector<SceneKey> keys;
        const DxfDrawing::Layer* found = drawing.findLayer(layer);
        if (!found)
            return keys;
        // A lambda cannot name itself, so it is handed in as self to go down the tree.
        const auto collect = [&](const auto& self, const SceneSegment& segment) -> void {
            for (SceneKey key : segment.items())
                keys.push_back(key);
            for (const SceneSegment& child : segment.children())
                self(self, child);
        };
        collect(collect, found->segment);
        return keys;
    }
    // Gives the points of the layer's single item, or none when the count is not one. It uses
    // EXPECT because gtest's ASSERT macros need a function that returns void, so a caller checks
    // the size before it indexes.
    std::vector<ScenePoint> only(const QString& layer, SceneType type) const
    {
        const std::vector<SceneKey> keys = itemsOf(layer);
        EXPECT_EQ(keys.size(), 1u);
        if (keys.size() != 1)
            return {};
        EXPECT_EQ(scene.typeOf(keys[0]), type);
        return scene.pointsOf(keys[0]);
    }

    // Declared first, so it is made before the scene, drawing and reader and destroyed after them.
    TempHome home;
    Scene scene;
    DxfDrawing drawing;
    KRVDxf reader;
};
