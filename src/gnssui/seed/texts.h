/*
 * Names the texts of the seed position dialog as compile-time constants, each pairing a numeric id
 * with its English wording; the Seed prefix keeps them apart from other headers' names in the
 * shared namespace Text.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The seed position
inline constexpr TextId SeedTitle{26496, "Seed Position"};
inline constexpr TextId SeedAccept{26497, "Seed"};
inline constexpr TextId SeedPickPoint{26498, "Project point"};
inline constexpr TextId SeedLatitude{26499, "Latitude"};
inline constexpr TextId SeedLongitude{26500, "Longitude"};
inline constexpr TextId SeedHeight{26501, "Ellipsoid height"};
inline constexpr TextId SeedSigmaLatitude{39530, "SD latitude"};
inline constexpr TextId SeedSigmaLongitude{39531, "SD longitude"};
inline constexpr TextId SeedSigmaHeight{39532, "SD height"};
// %1 takes a coordinate's label, once for each grid axis: the label N gives "SD N".
inline constexpr TextId SeedSigmaGrid{26505, "SD %1"};
inline constexpr TextId SeedNoConversion{
    26506,
    "The grid coordinates cannot be converted to a geodetic position with the job's coordinate system."};
inline constexpr TextId SeedForm{39533, "Entered as"};
inline constexpr TextId SeedGeodetic{39534, "Geodetic"};
inline constexpr TextId SeedCartesian{39535, "Cartesian"};
inline constexpr TextId SeedRefused{39536, "The receiver does not take a seed position."};
} // namespace Text
