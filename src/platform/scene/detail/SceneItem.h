#pragma once

#include "platform/scene/SceneTypes.h"
#include "platform/scene/detail/ItemPoints.h"
#include "platform/scene/detail/SceneArc.h"

#include <QImage>
#include <QSharedData>
#include <QSize>
#include <QString>

#include <memory>
#include <variant>

struct SceneNode;

/// One thing drawn. Markers and single lines, which come by the hundred thousand, need no allocation.
struct SceneItem {
    /// By type: text; icon or picture; a grid's columns and rows; shell; arc or circle; include.
    using Detail = std::variant<QString, QImage, QSize, SceneShell, SceneArc, std::weak_ptr<SceneNode>>;

    struct SharedDetail : QSharedData {
        explicit SharedDetail(Detail value) : value(std::move(value)) {}
        const Detail value;
    };

    /// And the detail. The type and the serial take the room that these leave in their last word.
    [[no_unique_address]] ItemPoints<SharedDetail> points;
    SceneType type = SceneType::Invalid;
    quint32 serial = 0;
    /// The scene's clock when the item was added; later items have later times.
    quint64 added = 0;

    template <class T>
    [[nodiscard]] const T& as() const
    {
        return std::get<T>(points.detail()->value);
    }
    /// The segment that an include shows; null once that is gone.
    [[nodiscard]] SceneNode* included() const { return as<std::weak_ptr<SceneNode>>().lock().get(); }
    [[nodiscard]] SceneBox bounds() const
    {
        // Markers, texts and icons, which come by the hundred thousand: arcs and circles have three points,
        // shells and includes none.
        return points.size() == 1 ? SceneBox{points.front(), points.front()} : shapeBounds();
    }
    /// The classes that the item is drawn with.
    [[nodiscard]] SceneParts parts() const;

private:
    [[nodiscard]] SceneBox shapeBounds() const;
};

// A large project holds one for every point it shows.
static_assert(sizeof(SceneItem) <= 64);
