/*
 * Gives texts a compile-time constant each, made of a number and an English wording, so that code
 * refers to them by name, as the naming of road templates does through CLoadStr. The numbers rise
 * down the list and none occurs twice. Markers such as %1 are places for values that the calling
 * code fills in.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ElementCheckTitle{15837, "Alignment Check"};
inline constexpr TextId ElementsTurned{
    15838, "These elements of the alignment \"%1\" were turned to be tangential to the one before:"};
inline constexpr TextId TurnedLine{15839, "Line at %1"};
inline constexpr TextId TurnedCurve{15840, "Curve at %1"};
inline constexpr TextId TurnedSpiral{15841, "Spiral at %1"};
inline constexpr TextId StationNotOnAlignment{16148, "The station \"%1\" does not exist on this alignment."};
inline constexpr TextId LabelStationBack{16161, "Back %1"};
inline constexpr TextId LabelStationAhead{16162, "Ahead %1"};
inline constexpr TextId HudAlignment{27417, "Alignment: "};
inline constexpr TextId HudStationFrom{27418, "Station "};
inline constexpr TextId HudStationTo{27419, " to "};
inline constexpr TextId HudAlignmentLength{27420, "Length: "};
inline constexpr TextId HudCrossSection{27663, "Cross section at "};
inline constexpr TextId HudSectionSurface{27710, "Section surface: "};
inline constexpr TextId HudCurve{27732, "Curve"};
inline constexpr TextId DefaultProfileName{27849, "Profile"};
inline constexpr TextId DefaultProfAlignName{27850, "Vertical alignment"};
inline constexpr TextId DefaultProfSurfName{27851, "Ground profile"};
// The marker has to stay in the wording: the search for a free template name counts up through it
// and would otherwise try the same name forever.
inline constexpr TextId DefaultGradeSurfaceName{27855, "Template %1"};
inline constexpr TextId HudLine{27895, "Line, %1 long"};
inline constexpr TextId HudSpiral{27949, "Spiral"};
inline constexpr TextId HudVerticalAlignment{28024, "Vertical alignment: "};
inline constexpr TextId StationUnclear{43000, "Unclear location for station \"%1\""};
inline constexpr TextId HudForeignSpiral{43001, "Spiral (%1, computed as a clothoid)"};
// The alignment's name goes in first and the spiral type second. Adjacent literals are joined
// without a gap, hence the space that ends the first one.
inline constexpr TextId SpiralsComputedAsClothoids{
    43002,
    "The alignment \"%1\" has spirals of the type %2. They are computed as clothoids, so positions along "
    "them can differ from the design."};
} // namespace Text
