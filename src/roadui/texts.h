/*
 * Pairs each caption, question and message of the road screens with its number and English
 * wording. Controls take the constants directly, while CLoadStr() turns one into a string that the
 * caller fills or extends. The placeholders %1 and %2 are filled in that order by arg(), so a
 * changed wording must keep the ones its caller fills.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Alignment list
inline constexpr TextId RoadListTitle{46900, "Roads"};
inline constexpr TextId NewAlignment{46901, "New"};
inline constexpr TextId RoadSettingsButton{46902, "Road Settings"};
inline constexpr TextId DeleteAlignment{46903, "Delete"};
// The number is the group's count of alignments plus one: with three in the group, "Alignment 4"
// is suggested.
inline constexpr TextId NumberedAlignment{46904, "Alignment %1"};
// %1 is the name of the group that receives the alignment.
inline constexpr TextId NewAlignmentCaption{46905, "Name of the new alignment in %1:"};
// Ends in a space because the caller appends the name and a full stop.
inline constexpr TextId AlignmentExists{46906, "There is an alignment of that name already: "};
inline constexpr TextId DeleteAlignmentTitle{46907, "Delete Alignment"};
inline constexpr TextId DeleteAlignmentQuestion{46908, "Delete the alignment \"%1\"?"};
// Quotes the caption of NewAlignment, so the two wordings have to change together.
inline constexpr TextId NoAlignments{46909, "No alignments: tap New."};
// %1 is the file and %2 the reason given by the failed save.
inline constexpr TextId RoadSaveFailed{46910, "The roads could not be saved to %1: %2"};

// Road settings
inline constexpr TextId RoadSettingsTitle{46920, "Road Settings: "};
inline constexpr TextId RoadStartStation{46921, "Start station"};
inline constexpr TextId RoadLength{46922, "Length"};
inline constexpr TextId VerticalAlignment{46923, "Vertical alignment"};
inline constexpr TextId RoadTemplate{46924, "Template"};
inline constexpr TextId RoadCrossSections{46925, "Cross sections"};
// The numbers do not follow the order of the list: 46947 stands between 46925 and 46926. Look
// through the whole list before taking a number for a new text.
inline constexpr TextId RoadSurface{46947, "Surface"};
inline constexpr TextId UseCrossSections{46926, "Elevations from cross sections"};
inline constexpr TextId UseTemplate{46927, "Elevations from the template"};
inline constexpr TextId UseSurface{46928, "Elevations from a surface"};
inline constexpr TextId UseRefLine{46929, "Stake against a reference line"};
inline constexpr TextId StartPointButton{46930, "Start Point"};
inline constexpr TextId EditAlignment{46931, "Edit Alignment"};
inline constexpr TextId NewProfile{46932, "New Vertical"};
inline constexpr TextId EditProfile{46933, "Edit Vertical"};
inline constexpr TextId NewTemplate{46934, "New Template"};
inline constexpr TextId EditTemplate{46935, "Edit Template"};
inline constexpr TextId StakeRoad{46936, "Stake"};
// Names the button captioned by EditAlignment, so a new caption there has to be repeated here.
inline constexpr TextId StakeRoadEmpty{
    64805, "This road has no horizontal alignment to stake yet: add its elements under Edit Alignment."};
inline constexpr TextId NumberedProfile{46937, "Vertical %1"};
inline constexpr TextId NumberedTemplate{46938, "Template %1"};
inline constexpr TextId NewProfileCaption{46939, "Name of the new vertical alignment:"};
inline constexpr TextId NewTemplateCaption{46940, "Name of the new template:"};
inline constexpr TextId ProfileExists{46941, "There is a vertical alignment of that name already: "};
inline constexpr TextId TemplateExists{46942, "There is a template of that name already: "};
inline constexpr TextId UnnamedProfile{46943, "Unnamed vertical alignment"};
inline constexpr TextId UnnamedTemplate{46944, "Unnamed template"};

// Start point
inline constexpr TextId StartPointTitle{46950, "Start Point"};
inline constexpr TextId StartPointId{46951, "Point"};
} // namespace Text

namespace Text {
// Road strip
inline constexpr TextId RoadToolManager{46955, "Road Manager"};
inline constexpr TextId RoadToolManage{46956, "Manage Road"};
inline constexpr TextId RoadToolPrevious{46957, "Select Previous Road"};
inline constexpr TextId RoadToolNext{46958, "Select Next Road"};
inline constexpr TextId RoadToolOptions{46959, "Roading Options"};
inline constexpr TextId RoadToolClose{46945, "Close Roading Tool"};
// Stands in the strip in place of a road's name while there is no current road.
inline constexpr TextId RoadToolNone{46946, "No road chosen"};
inline constexpr TextId PickRoadStartPoint{48840, "Tap the road's start point"};
inline constexpr TextId RoadListMap{48841, "Map"};
inline constexpr TextId NoRefLine{48842, "Reference Line: none"};
inline constexpr TextId RefLineCaption{48843, "Reference Line: %1"};
inline constexpr TextId RefLineFigure{48844, "line %1"};
inline constexpr TextId RefLineDrawing{48845, "drawing line"};
inline constexpr TextId SurfacesButton{48846, "Surfaces"};
} // namespace Text
