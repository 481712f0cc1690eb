#pragma once

#include "platform/landxml/Parcel.h"
#include "roads/NameMap.h"
#include "roads/horizontal/CoordGeomTY.h"

class SceneSegment;

/// A parcel with its boundary.
struct ParcelTY : Parcel {
    std::optional<CoordGeomTY> geometry;

    /// Takes over what a "Parcel" element holds. Call resolvePoints once the file's points are all there.
    void read(const XmlElement& element);
    void resolvePoints(const PointLookup& findPoint);
    void toXml(XmlWriter& out) const;

    /// Draws the boundary, and the name at the centre when there is one.
    void draw(const SceneSegment& into) const;
    /// The line that the map shows for a picked parcel.
    [[nodiscard]] QString getHUDInfo() const;
};

/// A named group of parcels.
struct ParcelsTY : NamedElement {
    NameMap<ParcelTY> parcels;
    bool hidden = false; ///< put away from the map by the user; kept while the map is drawn again

    /// Adds the parcels of a "Parcels" element, also those nested in other parcels.
    void read(const XmlElement& element);
    void toXml(XmlWriter& out) const;

private:
    void readParcels(const XmlElement& parent);
};

/// Linework of a design file that is neither a road nor a parcel. It is read but never written.
struct PlanFeatureTY : NamedElement {
    std::vector<CoordGeomTY> geometry;
};

struct PlanFeaturesTY : NamedElement {
    NameMap<PlanFeatureTY> planFeatures;

    /// Adds the features of a "PlanFeatures" element.
    void read(const XmlElement& element);
};
