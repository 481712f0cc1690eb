#pragma once

#include "platform/landxml/CgPoint.h"
#include "services/FigureLineMode.h"

#include <QFlags>

#include <optional>

/// How a point name is matched.
enum class LookupMode {
    /// The exact spelling; then, while ids may hold letters and their case does not count, the name in upper
    /// and in lower case.
    Lenient,
    Exact,
    AnyCase,
};

/// Points stored while a spline or an arc is drawn lie on a curve.
[[nodiscard]] constexpr PointGeometry pointGeometryOf(FigureLineMode mode)
{
    const bool curved = mode == FigureLineMode::Spline || mode == FigureLineMode::ArcThroughPoint;
    return curved ? PointGeometry::Curve : PointGeometry::Point;
}

/// How a point is stored: `StorePoint(point, {.allowUpdate = true, .role = SurveyRole::Calculated})`.
struct StoreOptions {
    bool allowUpdate = false; ///< Otherwise an existing point of that name is left alone and the store fails.
    bool updateSurface = true;
    SurveyRole role = SurveyRole::None;    ///< None keeps an existing point's.
    DtmAttribute dtm = DtmAttribute::None; ///< Likewise.
    SurveyType surveyType = SurveyType::None;
    int zone = 0;                                   ///< 0 keeps an existing point's.
    FigureLineMode lineMode = FigureLineMode::None; ///< A spline or an arc marks the point as on a curve.
    bool rememberName = true;                       ///< Undo can take the point back.
    LookupMode lookup = LookupMode::Lenient;
    std::optional<PointGeodetic> geodetic; ///< Nothing keeps an existing point's.
    /// Nothing takes the geometry from `lineMode`.
    std::optional<PointGeometry> geometry;
    /// The role, DTM attribute and zone are stored as given, None and 0 included: what the user chose.
    bool attributesAsGiven = false;
};

/// What the store and edit point dialog offers.
enum class StoreFlag {
    Measured = 0x1,   ///< This and the next three give a new point its role; the first one set wins.
    Calculated = 0x2, ///< Also forced on an edited point.
    Entered = 0x4,    ///< The coordinates stay editable.
    StoredWhileStaking = 0x8,
    KeepNameAndCode = 0x10, ///< A new point is not given the next id and the current code.
    NoExtras = 0x20,        ///< No height, attributes, advanced, information and line buttons.
    FixedCoordinates = 0x40,
    ViewOnly = 0x80,
    FixedHeight = 0x100,
    NoNewCodeOffer = 0x200, ///< An unknown code is not offered to the library.
    SideshotOnly = 0x400,   ///< A shot cannot be stored as a traverse point.
    IgnoreShot = 0x800,     ///< Modes and buttons as if there were no shot.
    OfferExisting = 0x1000, ///< First offers a stored point within 1 mm instead.
    CallerStores = 0x2000,  ///< OK neither checks the name nor stores.
    NoCoordinates = 0x4000, ///< Only name, code and note are asked for; nothing is stored.
    FixedNameAndCode = 0x8000,
    OfferAveraging = 0x10000,
};
Q_DECLARE_FLAGS(StoreFlags, StoreFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(StoreFlags)
