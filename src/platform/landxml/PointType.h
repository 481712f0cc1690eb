#pragma once

#include "platform/base/RareText.h"
#include "platform/geometry/Pnt.h"
#include "platform/landxml/Enumerations.h"

#include <QString>

#include <functional>

class XmlAttributes;
class XmlWriter;
struct CgPoint;
struct XmlElement;

/// Finds a point by name: null when there is none. The pointer is used at once and not kept.
using PointLookup = std::function<const CgPoint*(const QString& name)>;

/// Any LandXML element that stands for a position ("Start", "Center", ...): coordinates, northing first, or a
/// reference to a named point. An empty text is an attribute without a value.
struct PointType {
    double north = kUndefined;
    double east = kUndefined;
    double elev = kUndefined;
    QString name;
    QString desc;
    QString code;
    RareText pntRef;   ///< Name of the point that this one stands for.
    QString timeStamp; ///< Local time, as 2024-03-05T14:07:09.
    StateType state = StateType::None;
    PointGeometry pointGeometry = PointGeometry::None;
    DtmAttribute dtmAttribute = DtmAttribute::None;
    SurveyRole role = SurveyRole::None;

    [[nodiscard]] Coord2 plan() const { return {north, east}; }
    [[nodiscard]] Coord3 coords() const { return {north, east, elev}; }
    void SetCoords(Coord3 position);
    /// True when there is nothing to write: neither a position nor a reference.
    [[nodiscard]] bool isEmpty() const { return !plan().IsDefined() && pntRef.isEmpty(); }

    /// Takes the coordinates of the point that `pntRef` names, unless the element brought its own.
    void resolve(const PointLookup& findPoint);

    [[nodiscard]] bool IsPointStaked() const;
    /// True for a point that still waits to be staked; with `listedOnly`, only for one on the staking list.
    [[nodiscard]] bool IsPointStakable(bool listedOnly) const;

    void OnStartElement(const XmlAttributes& attributes);
    /// Reads two or three coordinates; fewer change nothing.
    void OnEndElement(const QString& text);
    /// Both hooks for the first child of that name, when `parent` has one.
    void readChild(const XmlElement& parent, const char* elementName);
    /// Writes nothing for an empty point.
    void toXml(XmlWriter& out, const char* elementName) const;

protected:
    void writePointAttributes(XmlWriter& out) const;
};

/// "northing easting elevation", without an undefined elevation; empty for an undefined position.
[[nodiscard]] QString coordinateText(Coord3 position);

/// The reverse; an undefined position when the text has fewer than two numbers.
[[nodiscard]] Coord3 parseCoordinateText(const QString& text);
