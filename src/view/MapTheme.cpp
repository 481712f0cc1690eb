/*
 * Builds the map's theme afresh on each call, light when no settings exist.
 */
#include "view/MapTheme.h"

#include "services/ProgramSettings.h"
#include "ui/theme/CHiDpi.h"

SceneTheme currentMapTheme()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return {.dark = settings && settings->mapColour == MapColour::Dark, .scale = CHiDpi::factor()};
}
