/*
 * Reads parcels and plan features from a parsed XML tree into maps keyed by name, and writes and
 * draws the parcels. Points that a centre or boundary refers to are looked up in a separate pass,
 * resolvePoints, after the reading. Elements of a group that share a name share one entry, so a
 * later one adds its linework to the earlier one's.
 */
#include "model/landxml/ParcelTY.h"

#include "model/landxml/texts.h"
#include "platform/base/Strings.h"
#include "roads/drawing/PlanDrawing.h"
#include "roads/drawing/RoadMap.h"
#include "services/MapModelBase.h"

namespace {

/// The member that an element names, made when it is missing.
template <class Member>
Member& memberFor(NameMap<Member>& members, const XmlElement& element, TextId unnamed)
{
    // The name is also the key, so all elements of one group without a name attribute end up in
    // the single member called by the text of `unnamed`.
    const QString name = element.attributes.value("name", CLoadStr(unnamed));
    Member& member = members[name];
    member.name = name;
    return member;
}

} // namespace

void ParcelTY::read(const XmlElement& element)
{
    OnStartElement(element.attributes);
    features.keep(element);
    center.readChild(element, "Center");
    // A boundary given in several parts is one list, in the order of the parts.
    for (const XmlElement& child : element.children) {
        if (!child.is("CoordGeom"))
            continue;
        // The first part makes the geometry and later ones extend it. This holds across calls too:
        // a second Parcel of the same name adds to the boundary read before.
        if (geometry)
            geometry->readElements(child);
        else
            geometry = CoordGeomTY::read(child);
    }
}

void ParcelTY::resolvePoints(const PointLookup& findPoint)
{
    center.resolve(findPoint);
    if (geometry)
        geometry->resolvePoints(findPoint);
}

void ParcelTY::toXml(XmlWriter& out) const
{
    writeStart(out);
    if (geometry)
        geometry->toXml(out);
    writeEnd(out);
}

void ParcelTY::draw(const SceneSegment& into) const
{
    if (geometry)
        DrawElements(into, *geometry, mapStyleFor(*geometry));
    MapModelBase::instance().InsertText(
        into, withElevation(center.plan(), defined(center.elev) ? center.elev : 0.0), name);
}

QString ParcelTY::getHUDInfo() const
{
    // Both values go in at once, so a name that itself holds "%2" is shown as it is.
    return CLoadStr(Text::ParcelInfo) + u"%1  %2\n"_s.arg(name, desc);
}

void ParcelsTY::read(const XmlElement& element)
{
    readCommon(element);
    readParcels(element);
}

void ParcelsTY::readParcels(const XmlElement& parent)
{
    for (const XmlElement& child : parent.children) {
        if (child.is("Parcel"))
            memberFor(parcels, child, Text::UnnamedParcel).read(child);
        // A nested parcel lands in the same flat map as its parent. A nested Parcels element is
        // only walked through; its own name is not read.
        if (child.is("Parcel") || child.is("Parcels"))
            readParcels(child);
    }
}

void ParcelsTY::toXml(XmlWriter& out) const
{
    writeStart(out, "Parcels");
    for (const auto& [key, parcel] : parcels)
        parcel.toXml(out);
    writeEnd(out);
}

void PlanFeaturesTY::read(const XmlElement& element)
{
    readCommon(element);
    for (const XmlElement& child : element.children) {
        if (!child.is("PlanFeature"))
            continue;
        PlanFeatureTY& feature = memberFor(planFeatures, child, Text::UnnamedPlanFeature);
        feature.readCommon(child);
        for (const XmlElement& part : child.children) {
            // Unlike a parcel's, each part stays a list of its own.
            if (part.is("CoordGeom"))
                feature.geometry.push_back(CoordGeomTY::read(part));
        }
    }
}
