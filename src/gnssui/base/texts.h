/*
 * Pairs catalogue numbers with English texts for the two ways of setting up a base, on a known
 * position and on an averaged one. Both blocks reopen the same namespace, so a name may occur only
 * once across them. Texts with %1 or %2 are completed at run time, and a changed wording has to
 * keep these markers.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The base on a known position
inline constexpr TextId BaseKnownTitle{26967, "Base on a Known Position"};
inline constexpr TextId BaseKnownStart{26968, "Start Base"};
// Shown as a note in the form for as long as the entered position fails to convert, with the start
// button disabled meanwhile.
inline constexpr TextId BaseNoConversion{
    26969, "The position cannot be converted with the job's coordinate system."};
// Prompt of the point chooser while the dialog has stepped aside for the map.
inline constexpr TextId BasePickPoint{26975, "Choose the point the base stands on"};
// Told when a chosen point has no stored geodetic position and its coordinates cannot be
// converted; the entries then stay unchanged.
inline constexpr TextId BasePickNoConversion{
    26976,
    "The point's coordinates cannot be converted to a geodetic position with the job's coordinate system."};
// %1 takes the distance in kilometres with three decimals, so 2500 m reads as 2.500.
inline constexpr TextId BaseTooFar{
    26977,
    "The position lies %1 km from where the receiver finds itself. Check the position and the point it "
    "stands on."};
// Question and window title go together into the offer to store a typed position; a picked point
// does not bring them up.
inline constexpr TextId BaseKnownStoreQuestion{26978, "Store the base position as a point?"};
inline constexpr TextId BaseKnownStoreTitle{26979, "Store the Base Point"};
// The two entry forms are radio buttons with the values 0 and 1, in this order.
inline constexpr TextId BaseGeodeticEntry{39420, "Latitude and longitude"};
inline constexpr TextId BaseGridEntry{39421, "Grid coordinates"};
inline constexpr TextId BaseLatitude{39422, "Latitude"};
inline constexpr TextId BaseLongitude{39423, "Longitude"};
inline constexpr TextId BaseHeight{39424, "Ellipsoid height"};
inline constexpr TextId BasePointButton{39425, "Project point"};
} // namespace Text

namespace Text {
// The base on an averaged position
inline constexpr TextId BaseAutoTitle{26926, "Base on an Averaged Position"};
inline constexpr TextId BaseAutoAccept{26927, "Start Base"};
inline constexpr TextId BaseAutoRestart{26928, "Restart"};
inline constexpr TextId BaseAutoLocalised{
    26929, "A localisation is in use. Setting up the base on a new position will not suit it. Go on?"};
// %1 is the number of positions and %2 the minutes; the numbers, not their place in the sentence,
// decide which value goes where.
inline constexpr TextId BaseAutoAveraging{26932, "%1 positions averaged in %2 min"};
// Ends in a colon and a blank so that the reason can follow directly.
inline constexpr TextId BaseAutoRefused{26933, "Position refused: "};
inline constexpr TextId BaseAutoStoreQuestion{26935, "Store the averaged base position as a point?"};
inline constexpr TextId BaseAutoStarted{26938, "The base position is set."};
inline constexpr TextId BaseAutoStoreOnPoint{26940, "Store the averaged position as a point too?"};
inline constexpr TextId BaseAutoNoPoint{26944, "Enter the name of the point the base stands on."};
// The two line breaks in a row set the note apart from the question itself.
inline constexpr TextId BaseAutoScaleQuestion{
    39426, "Calculate and apply the elevation factor and grid factor for scale?\r\n\r\nNote: It is not "
           "recommended to apply these combined scale factors if successive control points will be added for "
           "the determination of the similarity transformation parameters."};
inline constexpr TextId BaseAutoPoint{39427, "Base point"};
inline constexpr TextId BaseAutoStatus{39428, "Status"};
inline constexpr TextId BaseNoGrid{39429,
                                   "The averaged position cannot be converted to grid coordinates: %1"};
} // namespace Text
