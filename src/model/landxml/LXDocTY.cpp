/*
 * Looks up points by name, draws a LandXML data set into its own segment of the map, and writes it
 * back to disk. CreateViewSegments has to run before draw, which does nothing while the document
 * has no segment. Save chooses the target, keeps a copy where content could be lost, and replaces
 * the file with what toXml has built in memory. toXml fills the header, then runs the writers in a
 * fixed order, most of them switched by the content flags. The project's points, figures and
 * transform come from services that may be absent, so they are looked up at each use and tested
 * for null.
 */
#include "model/landxml/LXDocTY.h"

#include "coord/CGPSPosition.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/localisation/CTransform.h"
#include "model/landxml/texts.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/landxml/XmlWriter.h"
#include "roads/drawing/RoadMap.h"
#include "services/CTYBaseDoc.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapObject.h"
#include "services/MapViewBase.h"
#include "services/Product.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

#include <QDir>
#include <QFileInfo>

#include <ranges>

namespace {

using Layer = LXDocTY::Layer;

constexpr double kMarkerSize = 0.5;
constexpr int kSurfaceFaceColour = 62;
constexpr int kSourceDataColour = 64;
constexpr int kParcelColour = 68;
constexpr int kRoadColour = 92;
constexpr SceneParts kOutlines = ScenePart::Edges | ScenePart::Lines;

// Shared by the grade model and roadway rows of kLayers, so that both look alike.
void styleRoad(const SceneSegment& segment)
{
    segment.setColour(kOutlines, kRoadColour).setColour(ScenePart::Markers, CadColour::Green);
}

// The name is also the key of the layer's child segment: CreateViewSegments makes the child under
// it and segment(Layer) finds it by the same text.
struct LayerStyle {
    Layer layer;
    const char* name;
    void (*apply)(const SceneSegment&);
};

// Every Layer value needs a row, because segment(Layer) uses the search result without testing it.
// The order of the rows is free, as the search goes by the layer and not by its index. The
// function is called untested too, hence the empty one for figures.
constexpr LayerStyle kLayers[] = {
    {Layer::PointGroups, "CgPoints Collection",
     [](const SceneSegment& s) { s.setMarkerSymbol(MarkerSymbol::Plus); }},
    {Layer::Surfaces, "Surface Collection",
     [](const SceneSegment& s) {
         s.setColour(ScenePart::Lines, CadColour::Red)
             .setColour(ScenePart::Edges, CadColour::Grey)
             .setColour(ScenePart::Faces, kSurfaceFaceColour);
     }},
    {Layer::Alignments, "Alignment Collection",
     [](const SceneSegment& s) {
         s.setMarkerSymbol(MarkerSymbol::SmallCross).setColour(CadColour::Foreground);
     }},
    {Layer::Parcels, "Parcel Collections",
     [](const SceneSegment& s) { s.setColour(kOutlines | ScenePart::Faces, kParcelColour); }},
    {Layer::GradeModels, "GradeModel Collection", styleRoad},
    {Layer::Roadways, "Roadway Collection", styleRoad},
    {Layer::Dxf, "DXF layers",
     [](const SceneSegment& s) {
         s.setFont({.size = 1, .unit = SceneFont::Unit::World})
             .setMarkerSymbol(MarkerSymbol::Plus)
             .child(u"0"_s);
     }},
    {Layer::Figures, "Figure Collections", [](const SceneSegment&) {}},
};

// A length unit whose base is none of these three gives no value, and the document's units then
// stay unset.
std::optional<Units> projectUnits()
{
    switch (SurveyUnits::GetUnitLenBase(GetUtility().project.length)) {
    case UnitLength::Metre: return Units::metres();
    case UnitLength::Foot: return Units::internationalFeet();
    case UnitLength::UsFoot: return Units::usSurveyFeet();
    default: return std::nullopt;
    }
}

/// LandXML has no element for linework through points but the source data of a surface. Without figures
/// there is no such surface: an empty one would read as a surface of the project.
void writeFigures(XmlWriter& out)
{
    const FiguresBase* figures = FiguresBase::find();
    if (!figures || figures->figures().empty())
        return;
    const CSvPnts* store = CSvPnts::find();
    out.start("Surfaces");
    out.start("Surface");
    // Without a point store the surface is still written, with an empty name.
    out.attribute("name", store ? store->pointSet().name : QString());
    out.attribute("desc", CLoadStr(Text::LandXmlFiguresDescription));
    out.start("SourceData");
    for (const FigInfo* figure : figures->figures())
        figures->WriteChainXml(out, *figure);
    out.end();
    out.end();
    out.end();
}

/// Names the coordinate system whose grid the coordinates are, in the project's unit. A plane localisation or
/// a scale to the ground leaves coordinates that are no system's grid, and a file that named one would put
/// them in the wrong place: it names none. The EPSG code stands only for the system in its own unit.
void writeCoordinateSystem(XmlWriter& out)
{
    const CTransform* transform = CTransform::find();
    const std::optional<CGeoCoordSys::LinearUnit> unit =
        CGeoCoordSys::linearUnitOf(GetUtility().project.length);
    if (!transform || !transform->onProjectionGrid() || !unit)
        return;
    const CGeoCoordSys system(CGPSPosition::jobCoordSysName());
    // A system that is not projected has angles and no plane grid, so it cannot describe the
    // coordinates in the file.
    if (!system.Exists() || !system.isProjected())
        return;
    out.start("CoordinateSystem");
    out.attribute("name", system.name());
    if (!system.description().isEmpty())
        out.attribute("desc", system.description());
    // With a system that counts in metres and a project in feet, the code is left out, while the
    // name and the WKT, which is asked for in the project's unit, are still written.
    if (const int code = CGeoCoordSys::codeOfName(system.name()); code > 0 && system.countsIn(*unit))
        out.attribute("epsgCode", QString::number(code));
    out.attribute("ogcWktCode", system.ogcWkt(unit));
    out.attribute("horizontalDatum", system.datumName());
    out.attribute("ellipsoidName", system.ellipsoidName());
    out.end();
}

// Serves any map whose values have a toXml that takes the writer alone. Surface groups also need
// the source data, so toXml loops over those itself.
template <class Groups>
void writeGroups(XmlWriter& out, const Groups& groups)
{
    for (const auto& group : groups | std::views::values)
        group.toXml(out);
}

bool isSameFile(const QString& a, const QString& b)
{
    // An empty name matches nothing, not even another empty one. Otherwise a document that was
    // never read from a file would pass for the user file of a project that has none.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(resolvePath(a));
    const QFileInfo second(resolvePath(b));
    // Files that are not there have no canonical path, so two of them would compare equal: their paths
    // tell them apart.
    if (!first.exists() || !second.exists())
        return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
    return first == second;
}

// The copy is made once and never renewed: "road.xml.original" holds what was there before the
// first replacement, however often Save runs later. A failed copy is reported, so that Save stops
// before it touches the file.
Status keepOriginal(const QString& path)
{
    const QString copy = path + u".original"_s;
    return fileExists(copy) ? Status::ok() : copyFile(path, copy);
}

} // namespace

LXDocTY::~LXDocTY()
{
    // What was drawn would otherwise stay in the map after the objects behind it are gone.
    m_segment.remove();
}

const CgPoint* LXDocTY::FindPoint(const QString& name) const
{
    const CSvPnts* store = CSvPnts::find();
    if (const CgPoint* point = store ? store->pointSet().Lookup(name) : nullptr)
        return point;
    return findOwnPoint(name);
}

const CgPoint* LXDocTY::findOwnPoint(const QString& name) const
{
    for (const CgPointsTY& group : pointGroups | std::views::values) {
        // A point without a plan position is passed over, so that a later group can supply it: if
        // the first group has point 12 only by reference and the second has its coordinates, the
        // second one is returned.
        if (const CgPoint* point = group.Lookup(name); point && point->plan().IsDefined())
            return point;
    }
    return nullptr;
}

void LXDocTY::resolvePoints()
{
    // A name in a file means that file's point, whatever the project calls by the same name.
    const PointLookup findPoint = [this](const QString& name) {
        const CgPoint* own = findOwnPoint(name);
        // The fallback serves names that the file uses but does not define, which may be points of
        // the project.
        return own ? own : FindPoint(name);
    };
    // Point groups come first. findOwnPoint skips points without a position, so those that refer
    // to another point need theirs before roads, parcels, features and chains ask for them.
    for (CgPointsTY& group : pointGroups | std::views::values)
        group.resolveReferences(findPoint);
    roads.resolvePoints(findPoint);
    for (ParcelsTY& group : parcelGroups | std::views::values) {
        for (ParcelTY& parcel : group.parcels | std::views::values)
            parcel.resolvePoints(findPoint);
    }
    for (PlanFeaturesTY& group : planFeatureGroups | std::views::values) {
        for (PlanFeatureTY& feature : group.planFeatures | std::views::values) {
            for (CoordGeomTY& geometry : feature.geometry)
                geometry.resolvePoints(findPoint);
        }
    }
    for (SourceDataTY& source : sourceData | std::views::values) {
        for (ChainTY& chain : source.chains | std::views::values)
            chain.resolvePoints(findPoint);
    }
}

void LXDocTY::CreateViewSegments(int number)
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    const bool isProject = number == kProjectNumber;
    if (isProject) {
        // This empties the whole map, so the project's document has to be placed before the
        // background documents, or their segments are lost.
        map->Reset();
        map->modelSegment().setSelectable(ScenePart::Geometry, true).setHidden(false);
    }
    // The number keeps the documents apart: the project draws into "lxdoc0", the first background
    // file into "lxdoc1".
    m_segment = map->modelSegment().child(u"lxdoc%1"_s.arg(number));
    m_segment.setMarkerSize(kMarkerSize).setColour(ScenePart::Text, CadColour::Foreground);
    for (const LayerStyle& style : kLayers) {
        if (isProject || style.layer != Layer::Dxf)
            style.apply(m_segment.child(QString::fromLatin1(style.name)));
    }
}

// Only looks for the child and makes none, so asking a background document for the DXF layer finds
// nothing.
SceneSegment LXDocTY::segment(Layer layer) const
{
    return m_segment.findChild(
        QString::fromLatin1(std::ranges::find(kLayers, layer, &LayerStyle::layer)->name));
}

void LXDocTY::draw()
{
    // The reader calls draw after every load, also for a document that has no place in the map.
    if (!m_segment)
        return;
    for (CgPointsTY& group : pointGroups | std::views::values) {
        // A group that already has a segment keeps it, so draw can be repeated without making a
        // second one.
        if (!group.segment())
            group.CreateSegment(segment(Layer::PointGroups));
    }
    drawAlignments(segment(Layer::Alignments), roads);
    drawParcels();
    drawSourceData();
    redrawMap();
}

void LXDocTY::drawParcels() const
{
    for (const auto& [groupName, group] : parcelGroups) {
        const SceneSegment groupSegment = segment(Layer::Parcels).child(groupName);
        // Emptied first, so that parcels erased since the last drawing disappear. The hidden state
        // is set again afterwards from the group.
        groupSegment.clear();
        groupSegment.setHidden(group.hidden);
        for (const auto& [name, parcel] : group.parcels) {
            const SceneSegment into = groupSegment.child(name);
            const MapObject object{.kind = MapObject::Kind::Parcel,
                                   .name = name,
                                   .group = groupName,
                                   .file = GetLXDocFileName()};
            // The names are captured by value, so a later click on the map can identify the parcel
            // without holding a pointer to it.
            setMapIdentifier(into, [object](const SceneHit&) { return object; });
            parcel.draw(into);
        }
    }
}

void LXDocTY::drawSourceData() const
{
    for (const auto& [surfaceName, source] : sourceData) {
        const SceneSegment into = segment(Layer::Figures).child(u"source data of "_s + surfaceName);
        into.clear();
        into.setColour(kSourceDataColour);
        for (const ChainTY& chain : source.chains | std::views::values)
            MapModelBase::instance().DrawFigure(into, chain.nodes());
    }
}

Status LXDocTY::Save(const QString& path, LandXmlContent content)
{
    const CTYBaseDoc* openProject = CTYBaseDoc::find();
    const QString userFile = openProject ? openProject->GetUserXmlPath() : QString();
    const QString target = resolvePath(path.isEmpty() ? userFile : path);
    // Asked before the write, because afterwards the file exists in any case and userFileCreated
    // could not tell a new file from a replaced one.
    const bool existed = fileExists(target);
    // A caller may also name the user file outright, and it is then treated just as with an empty
    // path.
    const bool isUserFile = path.isEmpty() || isSameFile(target, userFile);
    const bool wasRead = isSameFile(target, GetLXDocFileName());

    // An imported file loses what is never written; a user file that was not read would lose everything.
    if (existed && (isUserFile ? !wasRead : wasRead)) {
        // The other two cases need no copy: a user file that was read has its content in this
        // document, and a different file that was not read is simply the target of an export.
        if (Status kept = keepOriginal(target); !kept)
            return kept;
    }
    if (Status written = replaceFile(target, toXml(content)); !written)
        return written;

    // Done only after a successful write, so that the next Save finds the file already read and
    // makes no copy. An export to another path leaves the name alone, since the document still
    // belongs to the file it came from.
    if (isUserFile)
        SetLXDocFileName(target);
    if (isUserFile && !existed)
        emit userFileCreated(target);
    return Status::ok();
}

QByteArray LXDocTY::toXml(LandXmlContent content)
{
    CProgressWnd progress(Text::LandXmlWriting);
    progress.ShowCancelBtn(false);
    // Lets the progress window appear before the writing starts.
    progress.PeekAndPump();

    XmlWriter out;
    // Has to come before writeStart, which writes the header.
    fillHeader();
    writeStart(out);
    if (content.coordinateSystem)
        writeCoordinateSystem(out);
    if (content.pointGroups)
        writeGroups(out, pointGroups);
    if (const CSvPnts* store = CSvPnts::find(); store && content.projectPoints)
        store->pointSet().toXml(out);
    if (content.alignments)
        roads.writeAlignments(out);
    if (content.gradeModels)
        roads.writeGradeModels(out);
    if (content.parcels)
        writeGroups(out, parcelGroups);
    if (content.surfaces) {
        for (const SurfacesTY& group : surfaceGroups | std::views::values) {
            // Groups without a surface from a LandXML file are left out entirely, so no empty
            // element appears for them.
            if (group.hasLandXmlSurface())
                group.toXml(out, sourceData);
        }
    }
    // No content flag governs the survey or the scan section below: both depend only on whether
    // there are scans.
    if (hexSurvey.hasScans())
        hexSurvey.toXml(out);
    if (content.figures)
        writeFigures(out);
    if (hexSurvey.hasScans())
        hexSurvey.WriteHeXMLSection(out);
    out.end();
    return out.data();
}

void LXDocTY::fillHeader()
{
    // The clock is read once for both fields. Two readings around midnight could join the old date
    // to the new time.
    const QDateTime now = Clock::instance().now();
    date = now.toString(u"yyyy-MM-dd");
    time = now.toString(u"HH:mm:ss");
    // Units read from a file are kept, and only a document without any takes the project's.
    if (!units)
        units = projectUnits();
    application = ApplicationRecord{.name = GetProductName(),
                                    .manufacturer = u"Vantrel Software, Inc."_s,
                                    // Readers take the version as it stands, so it has no blank before it.
                                    .version = GetVersionText().trimmed(),
                                    .manufacturerURL = u"https://www.vantrel.example"_s};
}
