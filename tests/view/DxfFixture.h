#pragma once

// Drawings made in a test, and a reader that draws them into a scene of its own.

#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "support/TempHome.h"
#include "view/dxf/KRVDxf.h"

#include <gtest/gtest.h>

/// Builds a drawing from group codes and values.
struct DxfText {
    QByteArray bytes;

    DxfText& operator()(int code, const QByteArray& value)
    {
        bytes += QByteArray::number(code) + "\r\n" + value + "\r\n";
        return *this;
    }
    DxfText& entity(const char* type, const char* layer = "0") { return (*this)(0, type)(8, layer); }
    DxfText& point(int code, double x, double y, double z = 0)
    {
        return (*this)(code, QByteArray::number(x, 'g', 17))(code + 10, QByteArray::number(y, 'g', 17))(
            code + 20, QByteArray::number(z, 'g', 17));
    }
    DxfText& section(const char* name) { return (*this)(0, "SECTION")(2, name); }
    DxfText& end() { return (*this)(0, "ENDSEC"); }
};

struct DxfRead : testing::Test {
    DxfRead()
    {
        drawing.segment = scene.root().child(u"layers"_s);
        drawing.blocks = scene.root().child(u"blocks"_s);
    }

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
        std::vector<SceneKey> keys;
        const DxfDrawing::Layer* found = drawing.findLayer(layer);
        if (!found)
            return keys;
        const auto collect = [&](const auto& self, const SceneSegment& segment) -> void {
            for (SceneKey key : segment.items())
                keys.push_back(key);
            for (const SceneSegment& child : segment.children())
                self(self, child);
        };
        collect(collect, found->segment);
        return keys;
    }
    std::vector<ScenePoint> only(const QString& layer, SceneType type) const
    {
        const std::vector<SceneKey> keys = itemsOf(layer);
        EXPECT_EQ(keys.size(), 1u);
        if (keys.size() != 1)
            return {};
        EXPECT_EQ(scene.typeOf(keys[0]), type);
        return scene.pointsOf(keys[0]);
    }

    TempHome home;
    Scene scene;
    DxfDrawing drawing;
    KRVDxf reader;
};
