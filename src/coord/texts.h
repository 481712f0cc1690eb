/*
 * Gives the coordinate code its messages and labels, under the ids 42000 to 42019. They cover
 * coordinate systems, geoids, ellipsoid parameters and failed RTCM steps. Markers such as %1 stand
 * for values that the caller fills in, so a changed wording has to keep the same markers with the
 * same meaning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId CoordEngineMissing{
    42000, "The catalogue of coordinate systems cannot be opened. Install the package proj-data."};
inline constexpr TextId CoordSysUnknown{
    42001, "The coordinate system \"%1\" is not known. Import it, or choose another."};
// Takes three values: the system, the missing grid and the place to copy it to. QString::arg fills
// the lowest marker left, so successive calls must pass them in that order.
inline constexpr TextId CoordSysNeedsGrid{
    42002,
    "The coordinate system \"%1\" needs the datum grid \"%2\", which is not installed. Copy it to \"%3\"."};
inline constexpr TextId CoordSysUnusable{42003,
                                         "Positions cannot be converted to the coordinate system \"%1\"."};
inline constexpr TextId OutsideCoordSys{42004, "The position lies outside the coordinate system \"%1\"."};
inline constexpr TextId GeoidUnreadable{42005,
                                        "The geoid \"%1\" is missing or is not a geoid grid (.gtx, .tif)."};
inline constexpr TextId OutsideGeoid{42006, "The position lies outside the geoid \"%1\"."};
inline constexpr TextId NoGeoid{42007, "No geoid"};
inline constexpr TextId UnknownGeoid{42008, "Unknown geoid"};
inline constexpr TextId NoDatumShiftKnown{42009, "None known: WGS84 positions are used unshifted"};
inline constexpr TextId NoDatumShiftNeeded{42010, "None needed"};
inline constexpr TextId NotACoordSysFile{42011, "\"%1\" is not a Tessaly coordinate system file."};
// %1 is the file and %2 the section within it, so that one bad entry among several can be found.
inline constexpr TextId BadUserCoordSys{
    42012,
    "\"%1\", section %2: the name must be new and without commas, and the definition a projected system."};
inline constexpr TextId SemiMajorAxis{42013, "Semi-major axis"};
inline constexpr TextId SemiMinorAxis{42014, "Semi-minor axis"};
inline constexpr TextId InverseFlattening{42015, "Inverse flattening"};
// This text and the next three differ only in the step that failed: datum, horizontal shift,
// projection or undulation.
inline constexpr TextId RtcmDatumFailed{
    42016, "Failed to apply the RTCM transformation parameters to calculate the coordinate transformation."};
inline constexpr TextId RtcmShiftFailed{
    42017, "Failed to apply the RTCM transformation parameters to calculate the horizontal shift."};
inline constexpr TextId RtcmProjectionFailed{
    42018, "Failed to apply the RTCM transformation parameters to calculate the map projection."};
inline constexpr TextId RtcmUndulationFailed{
    42019, "Failed to apply the RTCM transformation parameters to calculate the geoidal undulation."};
} // namespace Text
