#pragma once

#include "platform/scene/SceneTypes.h"

#include <bit>
#include <optional>

inline constexpr int kScenePartCount = 6;

/// The attributes in force at one place of the tree.
struct SceneLook {
    std::array<qint16, kScenePartCount> colours{CadColour::Foreground, CadColour::Foreground,
                                                CadColour::Foreground, CadColour::Foreground,
                                                CadColour::Foreground, CadColour::Foreground};
    std::optional<qint16> lockedColour;
    SceneParts visible = ScenePart::Geometry;
    SceneParts selectable;
    bool fillCircles = false;
    bool arrowHeads = false;
    LinePattern pattern = LinePattern::Solid;
    MarkerSymbol symbol = MarkerSymbol::Plus;
    float lineWeight = 1.0F;
    float markerSize = 0.5F;
    SceneFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom;
    ScenePoint textDirection; ///< zero for level text

    /// The colour of one class; `own` is a colour of the item itself, negative for none.
    [[nodiscard]] int colour(ScenePart part, int own = -1) const
    {
        if (lockedColour)
            return *lockedColour;
        return own >= 0 ? own : colours[std::countr_zero(static_cast<unsigned>(part))];
    }
};

/// The attributes that one segment sets itself.
struct SceneAttributes {
    /// Classes switched on or off; the others are inherited.
    struct Switches {
        SceneParts on;
        SceneParts off;

        void set(SceneParts parts, bool value);
        [[nodiscard]] SceneParts over(SceneParts inherited) const { return (inherited | on) & ~off; }
    };

    std::array<std::optional<qint16>, kScenePartCount> colours;
    std::optional<qint16> lockedColour;
    Switches visible;
    Switches selectable;
    std::optional<bool> fillCircles;
    std::optional<bool> arrowHeads;
    std::optional<LinePattern> pattern;
    std::optional<MarkerSymbol> symbol;
    std::optional<float> lineWeight;
    std::optional<float> markerSize;
    std::optional<SceneFont> font;
    std::optional<Qt::Alignment> alignment;
    std::optional<ScenePoint> textDirection;

    void applyTo(SceneLook& look) const;
};
