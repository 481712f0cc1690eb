#pragma once

#include "platform/base/Boxed.h"
#include "platform/landxml/PointType.h"

#include <optional>

/// Where a GNSS receiver measured a point: degrees, and metres for the ellipsoidal height and the deviations.
struct PointGeodetic {
    double latitude = kUndefined;
    double longitude = kUndefined;
    double height = kUndefined;
    double latitudeStdDev = kUndefined;
    double longitudeStdDev = kUndefined;
    double heightStdDev = kUndefined;

    bool operator==(const PointGeodetic&) const = default;
};

enum class DistanceMode { Horizontal, Spatial };

/// A named point of a project or of a LandXML file. A plain value without virtual functions: a project holds
/// a hundred thousand of them. The note, the stake order and the geodetic values have no place in LandXML and
/// live in the point database only.
struct CgPoint : PointType {
    SurveyType pntSurv = SurveyType::None;
    int zoneNumber = 0; ///< 0 is none.
    int stakeOrder = 0; ///< Place on the staking list, from 1; 0 when not listed.
    // Most points have none of these: held apart, an empty one costs a point the room of a pointer.
    RareText note;
    RareText oID;
    RareText surveyOrder;
    /// Few points have them: apart, they cost a point the room of a pointer.
    Boxed<PointGeodetic> geodetic;

    /// Takes name, coordinates and note, and the description as both code and description. All else stays:
    /// the attributes, the stake order, the time stamp and the geodetic values.
    void Init(const Pnt& point);
    /// The point as a value that is linked to it. Its description is the code, or `desc` when there is no
    /// code.
    [[nodiscard]] Pnt getPnt() const;

    [[nodiscard]] bool HasGeodetic() const { return geodetic.has_value(); }

    /// The spatial distance is the horizontal one when either elevation is undefined.
    [[nodiscard]] double Distance(Coord3 to, DistanceMode mode) const;

    void OnStartElement(const XmlAttributes& attributes);
    void toXml(XmlWriter& out) const;
};
