/*
 * Overlays the settings of one segment on the look handed down to it, leaving what is not set as
 * it was.
 */
#include "platform/scene/detail/SceneLook.h"

// A class put into one set leaves the other, so the last call wins.
void SceneAttributes::Switches::set(SceneParts parts, bool value)
{
    (value ? on : off) |= parts;
    (value ? off : on) &= ~parts;
}

void SceneAttributes::applyTo(SceneLook& look) const
{
    const auto take = [](auto& value, const auto& setting) { value = setting.value_or(value); };
    for (size_t part = 0; part < colours.size(); ++part)
        take(look.colours[part], colours[part]);
    // The first lock laid down stays, so one higher in the tree beats those below.
    if (!look.lockedColour)
        look.lockedColour = lockedColour;
    look.visible = visible.over(look.visible);
    look.selectable = selectable.over(look.selectable);
    take(look.fillCircles, fillCircles);
    take(look.arrowHeads, arrowHeads);
    take(look.pattern, pattern);
    take(look.symbol, symbol);
    take(look.lineWeight, lineWeight);
    take(look.markerSize, markerSize);
    take(look.font, font);
    take(look.alignment, alignment);
    take(look.textDirection, textDirection);
}
