#pragma once

#include "roads/horizontal/CoordGeomTY.h"
#include "roads/horizontal/StaEquationCollection.h"
#include "roads/sections/CrossSectsTY.h"
#include "roads/vertical/Profile.h"

#include <variant>

/// Whether a station or a position off the ends of an alignment is answered.
enum class StationReach { Extended, WithinOnly };

/// Where a road's design elevations across it come from.
enum class RoadMode { None, UseCrossSects, UseTemplate, UseSurface, UseRefLine };

/// What the user chose to stake a road with. It lasts until the project is closed.
struct RoadChoices {
    QString ProfileName;   ///< Key of the current vertical alignment.
    QString ProfileGroup;  ///< Key of the profile that holds it; empty: the first that holds one of the name.
    QString CrossSectName; ///< Label of the cross-section surface.
    QString TemplateName;  ///< Key of the grade surface.
    QString SurfaceName;
    RoadMode mode = RoadMode::None;
    /// The line to stake against in `RoadMode::UseRefLine`, as it was picked on the map; empty while none
    /// was.
    std::vector<Coord3> refLine;
    QString refLineName;
};

/// An element or a station equation, with the internal stations it runs between.
struct StationItem {
    std::variant<const CoordGeomType*, const StaEquation*> item;
    double startStation;
    double endStation;
};

/// An element that `MakeTangential` turned.
struct TangentCorrection {
    GeometryKind kind;
    double station; ///< Of its start, internal.
    double angle;   ///< Degrees clockwise.
};

/// A road's centre line with its stationing, its profiles and its cross sections.
///
/// Every station here is internal, the start station plus the distance along the elements, unless it is
/// called a display station. Offsets are positive to the right.
class AlignmentTY : public NamedElement {
public:
    double staStart = kUndefined; ///< Counts as 0 while undefined.
    QString oID;
    PointType start; ///< May be empty: files often leave the start to the first element.
    CoordGeomTY geometry;
    StaEquationCollection staequation;
    NameMap<Profile> profiles;
    CrossSectsTY crossSects;
    RoadChoices choices;

    // Stations

    [[nodiscard]] double startStation() const { return defined(staStart) ? staStart : 0.0; }
    [[nodiscard]] double endStation() const { return startStation() + getCoordGeomLength(); }
    [[nodiscard]] double getCoordGeomLength() const { return geometry.getLength(); }
    [[nodiscard]] double StationToDistance(double station) const;
    [[nodiscard]] double DistanceToStation(double distance) const;

    [[nodiscard]] double InternalToDisplayStation(double station,
                                                  StationSide side = StationSide::Ahead) const;
    /// Every station at which a display station occurs, also beyond the ends.
    [[nodiscard]] std::vector<double> FindInternalStations(double displayStation) const;
    [[nodiscard]] std::vector<EquationSegment> BuildEquationSegments() const;

    /// The element that holds a station (the earlier one at a joint, the first before the start); nothing
    /// beyond the end.
    [[nodiscard]] std::optional<std::size_t> GetElementIndexAtStation(double station) const;
    /// Elements and equations in order along the road; an equation goes before an element that starts with
    /// it.
    [[nodiscard]] std::vector<StationItem> BuildStationItems() const;

    // Plan geometry

    /// At a joint the earlier element answers. The elevation is the element's own; see `GetDesignPoint`.
    [[nodiscard]] std::optional<Coord3>
    getPntAtStationOffset(double station, double offset, StationReach reach = StationReach::Extended) const;
    /// The perpendicular foot with the smallest offset, the earliest of equals. Only a line at an end is
    /// extended. With `hintStation` (the previous answer while following a rod), a later foot must also lie
    /// no further from that station than the one it would replace.
    [[nodiscard]] std::optional<StationOffset>
    getStationOffsetAtPnt(Coord2 position, StationReach reach = StationReach::Extended,
                          double hintStation = kUndefined) const;
    /// The direction of positive offsets; undefined where there is no position.
    [[nodiscard]] double GetOffsetAzimuthAtStation(double station) const;
    /// The crossings of the infinite line through `point` that lie nearest to it: at most two, the nearer
    /// first.
    [[nodiscard]] std::vector<Coord2> IntersectWithBearing(Coord2 point, double azimuth) const;

    // Elevations

    /// The vertical alignment that `choices.ProfileName` names in the profile `choices.ProfileGroup`, or in
    /// the first profile that has one of the name; null when none has.
    [[nodiscard]] const ProfAlignTY* CurrentProfAlign() const;
    /// Makes the first vertical alignment the current one; false when there is none.
    bool SelectFirstProfAlign();
    /// Makes the vertical alignment of that key in the profile of that key the current one.
    void SelectProfAlign(const QString& profile, const QString& name);
    /// The current vertical alignment's elevation at a distance from the start.
    [[nodiscard]] std::optional<double> getElevAtDistance(double distance) const;
    /// The position with the centre line's design elevation: 0 without a vertical alignment, the last PVI's
    /// beyond its end. Nothing off the ends of the road, before the first PVI, or where the profile is
    /// faulty.
    [[nodiscard]] std::optional<Coord3> GetDesignPoint(double station, double offset) const;
    /// Where a vertex of the section at a station lies; nothing off the ends of the road. `outwardOffset`
    /// moves it away from the centre line.
    [[nodiscard]] std::optional<Coord3> GetOffsetElevAtStation(double station, SectionVertex vertex,
                                                               double outwardOffset = 0.0) const;

    // Editing

    /// True when the start station and the start's position are known.
    [[nodiscard]] bool HasUsableStart() const { return defined(staStart) && start.plan().IsDefined(); }
    /// Turns the elements from `index` on by `angle` degrees and joins each to the end of the one before.
    bool RotateElementsFrom(std::size_t index, double angle);
    /// Puts the first element on the start point and renews the elements' stations. With `force`, also turns
    /// every element that leaves the one before at an angle, except at a corner between two lines.
    std::vector<TangentCorrection> MakeTangential(bool force);
    /// Moves the road to a start position and shifts every station in it; false, and nothing done, for an
    /// undefined value. `RoadDesign::MoveStart` also shifts the templates.
    bool MoveStart(double newStartStation, Coord2 position);

    // LandXML

    /// Call `resolvePoints` once the file's points are all there.
    [[nodiscard]] static AlignmentTY read(const XmlElement& element);
    /// Adds a further element of this alignment's name: its attributes, geometry, profiles and sections.
    void readMore(const XmlElement& element);
    void resolvePoints(const PointLookup& findPoint);
    void toXml(XmlWriter& out) const;

private:
    void readElement(const XmlElement& element, bool again);
    [[nodiscard]] bool isOnRoad(double station) const;
    void shiftStations(double delta);

    // Carried from file to file.
    std::vector<CoordGeomTY> m_furtherGeometry;
    FeatureCollection m_superelevation;
};
