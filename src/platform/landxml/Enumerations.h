#pragma once

// The numbers of these enumerations are stored in the point database; `xmlNames` gives their LandXML
// spelling.

#include <cstdint>
#include <span>

/// Whether an object is there, planned or gone.
enum class StateType : std::uint8_t { None, Abandoned, Destroyed, Existing, Proposed };

/// How a point came about, or what it is for.
enum class SurveyRole : std::uint8_t {
    None,
    Measured,
    ToStake,
    Staked,
    Calculated,
    Assistance,
    Entered, ///< Keyed in; its coordinates stay editable.
    Control,
    StoredWhileStaking,
};

/// What a point means for a terrain surface. `None` is no value at all, and leaves the point to its feature
/// code as `ByFeature` does; `Null` is the value none, given on purpose, which puts a point in a surface
/// whatever its code. Tables keep the numbers, so a new value goes last.
enum class DtmAttribute : std::uint8_t {
    None,
    ByFeature, ///< The point's feature code decides.
    Excluded,
    Spot,
    SpotAndBreak,
    Void,
    DrapeVoid,
    BreakVoid,
    Island,
    Boundary,
    Contour,
    Feature,
    Ground,
    CrossSection,
    User,
    Null,
};

/// How firm a point's coordinates are. Replaying the journal marks the points that it computes or adjusts.
enum class SurveyType : std::uint8_t { None, Monument, Adjusted, Computed };

/// Whether a point is a corner of linework or lies inside an arc or a spline.
enum class PointGeometry : std::uint8_t { None, Point, Curve };

[[nodiscard]] std::span<const char* const> xmlNames(StateType);
[[nodiscard]] std::span<const char* const> xmlNames(SurveyRole);
[[nodiscard]] std::span<const char* const> xmlNames(DtmAttribute);
[[nodiscard]] std::span<const char* const> xmlNames(SurveyType);
[[nodiscard]] std::span<const char* const> xmlNames(PointGeometry);
