/*
 * Keeps the list of backgrounds under the map: the project's own codes, drawings, images and
 * LandXML files. Each add method refuses a file already listed, reads it, builds a Layer around
 * its scene segments and lists it only once reading has succeeded. The switches in layers and
 * parts are the state: applyVisibility carries them over to the scene and works out a layer's
 * `shown` from its parts, after which redraw updates the view. configurationOf and storedFileOf
 * turn a layer into the two strings that restore takes back.
 */
#include "view/background/BackgroundLayers.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/landxml/LXDocTY.h"
#include "model/landxml/LandXML.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "roads/RoadCommands.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"
#include "view/background/WorldFile.h"
#include "view/background/texts.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

/// Tight enough to tell the international foot from the US survey foot, 2 ppm apart.
constexpr double kUnitTolerance = 1e-9;
/// The stored name of the project's own features; the same in every language.
const QString kDatabase = u"Database"_s;
/// The stored name of the style of points whose code the library does not define.
const QString kDefaultFeature = u"Default feature"_s;
// Limit for one decoded image in Qt's reader, in megabytes. Qt's default is lower, and reading a
// larger image fails.
constexpr int kImageMegabytes = 2048;
/// A background file is not loaded with less memory free than this.
constexpr double kLowMemoryKB = 10240.0;

/// False, once the user has been warned, when too little memory is free to load a file.
bool enoughMemory()
{
    // Without an application object nothing is checked and loading goes ahead.
    CTYBaseApp* app = CTYBaseApp::find();
    return !app || app->CheckLowMemory(kLowMemoryKB, true);
}

struct LandXmlPart {
    const char* name;
    LXDocTY::Layer layer;
};
// The names go into the stored configuration and are compared on loading, so renaming one would
// show parts again that a saved project had hidden. The order here is the order of the layer's
// parts.
constexpr LandXmlPart kLandXmlParts[] = {
    {"Points", LXDocTY::Layer::PointGroups},
    {"Chains", LXDocTY::Layer::Figures},
    {"Alignments", LXDocTY::Layer::Alignments},
    {"Parcels", LXDocTY::Layer::Parcels},
};

// An empty configuration gives one empty field, not an empty list; it matches no named part.
QStringList fieldsOf(const QString& configuration)
{
    return configuration.split(u',');
}

/// Field `index` as an integer; nothing when it is missing or not a number.
std::optional<int> intField(const QString& configuration, int index)
{
    // From "1,80", index 1 gives 80 and index 2 gives nothing.
    const QStringList fields = fieldsOf(configuration);
    return index < fields.size() ? parseInt(fields[index].trimmed()) : std::nullopt;
}

QString projectFolder()
{
    const CTYBaseDoc* document = CTYBaseDoc::find();
    return document ? document->GetProjectFolder() : QString();
}

// Both paths are made absolute before comparing, and case is ignored, so "Site.dxf" and "SITE.DXF"
// in one folder are the same background.
bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

/// Clears the project's current alignment when it is one of this document's.
void releaseCurrentAlignment(LXDocTY& document)
{
    ProjectModel* project = ProjectModel::find();
    const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr;
    // The address is compared as well as the name: another document may hold an alignment of the
    // same name, and that one must stay current.
    if (current && document.FindAlignment(current->name) == current)
        project->SetCurrentAlignment(nullptr);
}

/// Clears the current surface when it is one of this document's: it goes with the document.
void releaseCurrentSurface(LXDocTY& document)
{
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    const SurfaceTY* current = surfaces ? surfaces->GetSurface() : nullptr;
    if (!current)
        return;
    // Searches for the very object by address, since surfaces of different documents can share a
    // name.
    for (const SurfacesTY& set : document.surfaceGroups | std::views::values)
        for (const SurfaceTY& surface : set.surfaces | std::views::values)
            if (&surface == current)
                return surfaces->SetSurface(nullptr);
}

/// The document whose parts a LandXML layer shows: its own, or the project's for the project's user file.
LXDocTY* documentOf(const BackgroundLayers::Layer& layer)
{
    if (layer.document)
        return layer.document.get();
    // A LandXML layer without a document of its own stands for the project's user file. Drawings,
    // images and the code layer give null.
    ProjectModel* project = ProjectModel::find();
    return layer.kind == BackgroundLayers::Kind::LandXml && project ? &project->document : nullptr;
}

} // namespace

QString BackgroundLayers::Layer::name() const
{
    return fileNameOf(file);
}

bool BackgroundLayers::Layer::isPartlyShown() const
{
    // With three parts, one or two shown give true; none or all three give false, as does a layer
    // without parts.
    const auto shownParts = std::ranges::count(parts, true, &Part::shown);
    return shownParts > 0 && shownParts < static_cast<qsizetype>(parts.size());
}

// Constructor and destructor are defined here because the header only declares LXDocTY, and
// destroying a Layer's document needs the complete type.
BackgroundLayers::BackgroundLayers() = default;

BackgroundLayers::~BackgroundLayers()
{
    // Besides emptying the list, this sets the code styles back to shown.
    clear();
}

const BackgroundLayers::Layer* BackgroundLayers::findFile(const QString& file) const
{
    const auto found =
        std::ranges::find_if(m_layers, [&](const auto& layer) { return sameFile(layer->file, file); });
    return found == m_layers.end() ? nullptr : found->get();
}

// Finds the listed layer by address instead of casting const away. Null means the reference is to
// no layer in the list, and callers then change nothing.
BackgroundLayers::Layer* BackgroundLayers::mutableLayer(const Layer& layer)
{
    const auto found = std::ranges::find(m_layers, &layer, &std::unique_ptr<Layer>::get);
    return found == m_layers.end() ? nullptr : found->get();
}

// Keeps the code layer at the front of the list, creating it when missing, as on first use or
// after clear().
BackgroundLayers::Layer& BackgroundLayers::projectItem()
{
    if (m_layers.empty() || m_layers.front()->kind != Kind::Project)
        m_layers.insert(m_layers.begin(),
                        std::make_unique<Layer>(Layer{.kind = Kind::Project, .file = kDatabase}));
    return *m_layers.front();
}

// Only adds parts and never drops one, so codes already listed keep their switches when this runs
// again.
void BackgroundLayers::RefreshProjectItems()
{
    Layer& project = projectItem();
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    MapModelBase* map = MapModelBase::find();
    if (!library || !map)
        return;
    // First comes the style of the points whose code the library does not define.
    if (project.parts.empty() || project.parts.front().name != kDefaultFeature)
        project.parts.insert(project.parts.begin(), {.name = kDefaultFeature,
                                                     .segment = map->featureStyle({}),
                                                     .label = CLoadStr(Text::BackgroundDefaultFeature)});
    // Codes are compared without regard to case: with "Tree" listed, "TREE" adds no second part.
    for (const QString& code : library->codes()) {
        if (std::ranges::none_of(project.parts, [&](const Part& part) {
                return part.name.compare(code, Qt::CaseInsensitive) == 0;
            }))
            project.parts.push_back({.name = code, .segment = map->featureStyle(code)});
    }
    // The default feature is in first place by now, so begin() + 1 is valid and the sort leaves
    // that part at the front.
    std::ranges::sort(project.parts.begin() + 1, project.parts.end(), [](const Part& a, const Part& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    applyVisibility(project);
}

// Only hides: a code that the configuration does not name keeps its present switch, and a name
// that matches no part is ignored.
void BackgroundLayers::ApplyProjectConf(const QString& configuration)
{
    // The parts must exist before names can be matched to them.
    RefreshProjectItems();
    if (configuration.isEmpty())
        return;
    const QStringList hidden = fieldsOf(configuration);
    Layer& project = projectItem();
    for (Part& part : project.parts) {
        if (hidden.contains(part.name))
            part.shown = false;
    }
    applyVisibility(project);
    redraw();
}

Status BackgroundLayers::restore(const QString& file, const QString& configuration)
{
    // Tested before any path handling, as the name would otherwise be joined to the project folder
    // like a relative file.
    if (file == kDatabase) {
        ApplyProjectConf(configuration);
        return {};
    }
    // Files in the project folder are stored by their name, or a path below it; both resolve against the
    // folder where the project lies now.
    QString path = withForwardSlashes(file);
    // "maps/site.dxf" is joined to the project folder; an absolute path stays as it is.
    if (QFileInfo(path).isRelative())
        path = joinPath(projectFolder(), path);
    path = resolvePath(path);
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"dxf")
        return addDrawing(path, configuration);
    if (extension == u"jpg" || extension == u"jpeg" || extension == u"tif" || extension == u"tiff")
        return addImage(path, configuration);
    if (extension == u"xml")
        return addLandXml(path, configuration);
    // An unknown extension counts as success with nothing added.
    return {};
}

// Drawings

Status BackgroundLayers::addDrawing(const QString& path, const QString& configuration, QString* notice,
                                    const KRVDxf::Progress& progress)
{
    if (findFile(path))
        return Status::failure(CLoadStr(Text::BackgroundAlreadyLoaded).arg(fileNameOf(path)));
    // The failure carries no message because the user has already been warned.
    if (!enoughMemory())
        return Status::failure({});
    // The collection keeps the drawing; the layer holds only its segments and finds it again by
    // `file`, so both must use the same path.
    const Result<const DxfDrawing*> drawing = m_drawings.AddDrawing(path, progress);
    if (!drawing)
        return drawing.status();
    auto layer = std::make_unique<Layer>(Layer{.kind = Kind::Drawing, .file = path});
    // Layers frozen in the file start hidden. This holds only for a new drawing, as a stored
    // configuration below replaces these switches.
    for (const DxfDrawing::Layer& part : (*drawing)->layers)
        layer->parts.push_back(
            {.name = part.name, .segment = part.segment, .shown = !part.frozen, .alsoHides = part.alsoHides});
    // Listed by name, so that a layer is found among many whatever order the drawing gives them in.
    std::ranges::stable_sort(layer->parts, [](const Part& a, const Part& b) {
        // Names that differ only in case count as equal here and keep the drawing's order, which
        // is why the sort is stable.
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    if (!configuration.isEmpty()) {
        // Only a readable 0 switches the drawing off; a missing or unreadable field counts as on.
        // "0,WALLS" gives a drawing that is off with WALLS hidden.
        layer->drawFlag = intField(configuration, 0) != 0;
        // Field 0 is the draw flag, never a layer name. The stored configuration names every layer the user
        // left hidden, so a layer frozen in the file that the user showed is shown again.
        const QStringList hidden = fieldsOf(configuration).mid(1);
        for (Part& part : layer->parts)
            part.shown = !hidden.contains(part.name);
    }
    // Written even when there is nothing to report, so the caller's string is then emptied. Two
    // reports are set apart by a blank line.
    if (notice) {
        QStringList notices;
        for (const QString& said : {KRVDxf::UnitsReport(**drawing, GetUtility().project.length),
                                    KRVDxf::SkippedTypesReport(**drawing)})
            if (!said.isEmpty())
                notices << said;
        *notice = notices.join(u"\n\n"_s);
    }
    // Works before the layer is listed, because the drawing itself is already in m_drawings, where
    // applyVisibility looks it up.
    applyVisibility(*layer);
    m_layers.push_back(std::move(layer));
    redraw();
    return {};
}

// Images

Status BackgroundLayers::addImage(const QString& path, const QString& configuration)
{
    if (findFile(path))
        return Status::failure(CLoadStr(Text::BackgroundAlreadyLoaded).arg(fileNameOf(path)));
    // A stored image always has a configuration such as "1,100", so an empty one means a new
    // image. The limit of one image applies only then; restoring a project can bring back several.
    const bool byUser = configuration.isEmpty();
    if (byUser && std::ranges::any_of(m_layers, [](const auto& layer) { return layer->kind == Kind::Image; }))
        return Status::failure(CLoadStr(Text::OneImageOnly));
    if (!enoughMemory())
        return Status::failure({});
    CProgressWnd progress(Text::ImageLoading);
    // The read below is a single blocking call that cannot be broken off, so no cancel button is
    // offered.
    progress.ShowCancelBtn(false);
    progress.PeekAndPump();
    // Read before the pixels, so that an image without a usable world file fails before the costly
    // decoding.
    const Result<WorldFile> world = WorldFile::readFor(path);
    if (!world)
        return world.status();

    progress.SetText(fileNameOf(path) + CLoadStr(Text::ImageReading));
    progress.PeekAndPump();
    // This setting is global in Qt and holds for later image reads elsewhere in the program too.
    QImageReader::setAllocationLimit(kImageMegabytes);
    QImageReader reader(resolvePath(path));
    const QImage image = reader.read();
    if (image.isNull())
        return Status::failure(
            CLoadStr(Text::ImageUnreadable).arg(QDir::toNativeSeparators(path), reader.errorString()));
    progress.SetText(fileNameOf(path) + CLoadStr(Text::ImagePlacing));
    progress.PeekAndPump();

    auto layer = std::make_unique<Layer>(Layer{.kind = Kind::Image, .file = path});
    layer->pixels = image.size();
    // Edges, not pixel centres: for 4000 by 3000 pixels the far corner is taken at (4000, 3000),
    // although the last pixel has the index (3999, 2999).
    const ScenePoint upperLeft = world->atEdge(0, 0);
    const ScenePoint lowerRight = world->atEdge(image.width(), image.height());
    // Scene points hold x and y, while these corners are filled with y first.
    layer->upperLeft = {upperLeft.y, upperLeft.x};
    layer->lowerRight = {lowerRight.y, lowerRight.x};
    const SceneSegment orthophoto = MapModelBase::instance().modelSegment().child(u"orthophoto"_s);
    // The number only goes up, so a removed image's segment name is not used again by this object.
    layer->picture = orthophoto.child(u"shell%1"_s.arg(++m_imageNumber));
    layer->picture.addPicture(world->corners(image.width(), image.height()), image);
    if (!byUser) {
        // "0,80" restores a hidden image at 80 percent. A missing percent or -1 gives 100, while
        // other values are clamped: 250 becomes 100 and -5 becomes 0.
        layer->shown = intField(configuration, 0) != 0;
        // -1 is what the settings gave for a missing percent.
        const std::optional<int> percent = intField(configuration, 1);
        layer->percent = percent && *percent != -1 ? std::clamp(*percent, 0, 100) : 100;
    }
    applyVisibility(*layer);
    m_layers.push_back(std::move(layer));
    redraw();
    return {};
}

// LandXML files

namespace {

/// Stores a file's HeXML points in the project, each under the next automatic point id, and journals them.
Status ImportHexPoints(const std::vector<CHexPoint>& points)
{
    // Having no points, no point store or no traverse counts as success, not as an error.
    PointStoreBase* store = PointStoreBase::find();
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    if (points.empty() || !store || !traverse)
        return {};
    // Both batches last until the function returns, also when it leaves early on a failed store.
    const PointBatch pointBatch;
    const JournalBatch journalBatch;
    JournalBase* journal = JournalBase::find();
    for (const CHexPoint& hex : points) {
        // A coordinate that cannot be parsed becomes kUndefined rather than 0, which would be a
        // real position.
        Pnt point{.north = parseDouble(hex.northing).value_or(kUndefined),
                  .east = parseDouble(hex.easting).value_or(kUndefined),
                  .elev = parseDouble(hex.hghthO).value_or(kUndefined),
                  .name = store->NextFreePointName(traverse->GetNextPointId()),
                  .desc = hex.code};
        if (!point.IsDefined())
            continue;
        // The first point that cannot be stored ends the import; those after it are not tried.
        if (!store->StorePoint(point, {.allowUpdate = true, .updateSurface = false}))
            return Status::failure(CLoadStr(Text::LandXmlPointsNotStored));
        if (journal)
            journal->WriteStorePoint(point);
        // The id moves on only after a point is stored, so a skipped point uses none up.
        traverse->SetNextPointId(point.name);
    }
    return {};
}

} // namespace

Status BackgroundLayers::addLandXml(const QString& path, const QString& configuration, bool importPoints)
{
    if (findFile(path))
        return Status::failure(CLoadStr(Text::BackgroundAlreadyLoaded).arg(fileNameOf(path)));
    if (!enoughMemory())
        return Status::failure({});
    // The project already holds this file's content, so the layer refers to the project's document
    // and leaves its own null. `importPoints` has no effect here.
    if (const CTYBaseDoc* project = CTYBaseDoc::find();
        project && ProjectModel::find() && sameFile(path, project->GetUserXmlPath())) {
        addPartsOf(ProjectModel::instance().document, path, configuration, true);
        return {};
    }
    auto document = std::make_unique<LXDocTY>();
    // The segments exist before the file is read and the document is not listed yet, so the
    // failure exits below must remove them themselves.
    document->CreateViewSegments(++m_documentNumber);
    // The project's length unit is handed over in metres, for instance 0.3048 for the
    // international foot.
    if (const Status read = LandXML::Load(resolvePath(path), *document, GetUtility().toMetres(1.0)); !read) {
        document->segment().remove();
        // A reader that gives no reason is given a general message, because an empty one would
        // leave the user uninformed.
        return read.message().isEmpty() ? Status::failure(CLoadStr(Text::LandXmlUnreadable)) : read;
    }
    if (document->units) {
        const double project = GetUtility().toMetres(1.0);
        const std::optional<double> file = document->units->metresPerUnit();
        // A US survey foot of about 0.3048006 m differs from 0.3048 by some 6e-7, far above the
        // tolerance, so the question is asked. Without units, a known factor or a confirmUnits
        // callback, the file is shown without asking.
        if (file && std::abs(*file - project) >= kUnitTolerance && confirmUnits &&
            !confirmUnits(
                CLoadStr(Text::LandXmlOtherUnits)
                    .arg(document->units->linearUnit, SurveyUnits::symbol(GetUtility().project.length)))) {
            // The user has just declined, so the failure needs no message.
            document->segment().remove();
            return Status::failure({});
        }
    }
    // Its roads are checked as they are on being read into the project: each element on from the end of the
    // one before, with its stations renewed. The check takes the file's first group of alignments.
    if (!document->roads.alignmentGroups.empty()) {
        for (AlignmentTY& road :
             document->roads.alignmentGroups.begin()->second.alignments | std::views::values)
            CheckElements(road, false);
        // Drawn after the check, as that can change elements and stations.
        document->draw();
    }
    // The layer is shown even when its points could not all be stored; the message says so.
    const Status imported = importPoints ? ImportHexPoints(document->hexPoints) : Status();
    // std::move is only a cast here: addPartsOf still reads the document through the local
    // pointer, and ownership passes when the assignment runs. The document keeps its address, so
    // references to it stay valid.
    addPartsOf(*document, path, configuration, false).document = std::move(document);
    // A failure here concerns the points alone; the layer is already listed.
    return imported;
}

BackgroundLayers::Layer& BackgroundLayers::addPartsOf(const LXDocTY& document, const QString& path,
                                                      const QString& configuration, bool first)
{
    auto layer = std::make_unique<Layer>(Layer{.kind = Kind::LandXml, .file = path});
    // Names of hidden parts only; an empty configuration therefore shows all four.
    const QStringList hidden = fieldsOf(configuration);
    for (const LandXmlPart& part : kLandXmlParts) {
        const QString name = QString::fromLatin1(part.name);
        layer->parts.push_back(
            {.name = name, .segment = document.segment(part.layer), .shown = !hidden.contains(name)});
    }
    applyVisibility(*layer);
    // The project's own file comes first after the project's codes.
    const auto at =
        first ? std::ranges::find_if(m_layers, [](const auto& l) { return l->kind != Kind::Project; })
              : m_layers.end();
    // With the code layer and a drawing listed, the project's file goes between them and any other
    // file goes last. The list holds pointers, so the returned reference survives later
    // insertions.
    Layer& added = **m_layers.insert(at, std::move(layer));
    redraw();
    return added;
}

// Changes

bool BackgroundLayers::remove(const Layer& layer)
{
    const auto found = std::ranges::find(m_layers, &layer, &std::unique_ptr<Layer>::get);
    if (found == m_layers.end())
        return false;
    Layer& gone = **found;
    // The code layer cannot be removed, only its parts hidden.
    if (gone.kind == Kind::Project)
        return false;
    switch (gone.kind) {
    case Kind::Drawing: m_drawings.RemoveDrawing(gone.file); break;
    case Kind::Project: break;
    case Kind::Image: gone.picture.remove(); break;
    case Kind::LandXml:
        // The current alignment and surface may point into this document, which the erase below
        // destroys, so they are released first. The project's own parts are shown again instead,
        // since no switch for them remains in the list.
        if (gone.document) {
            releaseCurrentAlignment(*gone.document);
            releaseCurrentSurface(*gone.document);
            gone.document->segment().remove();
        } else {
            // The project's own document stays; it is only no longer listed.
            for (const Part& part : gone.parts)
                part.segment.setHidden(false);
        }
        break;
    }
    // Destroys the layer, so from here on neither `gone` nor the caller's reference may be used.
    m_layers.erase(found);
    redraw();
    return true;
}

void BackgroundLayers::clear()
{
    for (const auto& layer : m_layers) {
        // The code styles outlive the project: the next one starts with every code shown.
        if (layer->kind == Kind::Project) {
            for (const Part& part : layer->parts)
                part.segment.setVisible(ScenePart::Markers | ScenePart::Lines | ScenePart::Text, true);
        }
        // Drawings have no branch here: they are released together by CacheUnload below. A LandXML
        // layer without its own document is left alone, as its segment belongs to the project.
        if (layer->kind == Kind::Image)
            layer->picture.remove();
        else if (layer->kind == Kind::LandXml && layer->document)
            layer->document->segment().remove();
    }
    // Unlike remove, this does not redraw the view.
    m_layers.clear();
    m_drawings.CacheUnload();
}

void BackgroundLayers::setShown(const Layer& layer, bool shown)
{
    Layer* target = mutableLayer(layer);
    if (!target)
        return;
    // Hiding a LandXML layer also ends the use of its alignment as the project's current one.
    if (LXDocTY* document = documentOf(*target); !shown && document)
        releaseCurrentAlignment(*document);
    // This value lasts only for an image; for the other kinds applyVisibility works it out again
    // from the parts set below.
    target->shown = shown;
    for (Part& part : target->parts)
        part.shown = shown;
    applyVisibility(*target);
    redraw();
}

void BackgroundLayers::setPartShown(const Layer& layer, int part, bool shown)
{
    // A layer that is not listed or an index outside the parts changes nothing and causes no
    // redraw.
    Layer* target = mutableLayer(layer);
    if (!target || part < 0 || part >= static_cast<int>(target->parts.size()))
        return;
    target->parts[part].shown = shown;
    // A hidden part can hold no current alignment.
    if (LXDocTY* document = documentOf(*target); !shown && document)
        releaseCurrentAlignment(*document);
    applyVisibility(*target);
    redraw();
}

void BackgroundLayers::setDrawFlag(const Layer& layer, bool draw)
{
    if (Layer* target = mutableLayer(layer)) {
        // The parts keep their own switches, so turning the drawing on again brings back the same
        // selection.
        target->drawFlag = draw;
        applyVisibility(*target);
        redraw();
    }
}

void BackgroundLayers::setPercent(const Layer& layer, int percent)
{
    // Only the value is kept, held between 0 and 100; neither the scene nor the view is updated
    // here.
    if (Layer* target = mutableLayer(layer))
        target->percent = std::clamp(percent, 0, 100);
}

// Must run after each change of a switch, as the flags alone do not reach the scene. It also
// writes `shown` back into the layer, except for images.
void BackgroundLayers::applyVisibility(Layer& layer)
{
    if (layer.kind == Kind::Project) {
        // A code's style carries the switch, so that its points and lines everywhere follow it.
        for (const Part& part : layer.parts)
            part.segment.setVisible(ScenePart::Markers | ScenePart::Lines | ScenePart::Text, part.shown);
        layer.shown = layer.parts.empty() || std::ranges::any_of(layer.parts, &Part::shown);
        return;
    }
    // An image has one segment and no parts, so its own flag decides.
    if (layer.kind == Kind::Image) {
        layer.picture.setHidden(!layer.shown);
        return;
    }
    // Segments elsewhere in the map that belong to a part follow the same switch, or they would
    // stay visible after the part is hidden.
    for (const Part& part : layer.parts) {
        part.segment.setHidden(!part.shown);
        for (const SceneSegment& segment : part.alsoHides)
            segment.setHidden(!part.shown);
    }
    // One part shown is enough. A layer without parts counts as shown, though any_of alone would
    // give false.
    layer.shown = layer.parts.empty() || std::ranges::any_of(layer.parts, &Part::shown);
    if (layer.kind == Kind::Drawing) {
        // The drawing's overall segment is switched separately from those of its parts.
        if (const DxfDrawing* drawing = m_drawings.findDrawing(layer.file))
            drawing->segment.setHidden(!layer.drawFlag);
    }
}

void BackgroundLayers::redraw()
{
    // Without a view there is nothing to update, and the flags are kept all the same.
    if (MapViewBase* view = MapViewBase::find())
        view->UpdateDisplay();
}

// Storing

QString BackgroundLayers::configurationOf(const Layer& layer)
{
    // A LandXML file with Points and Parcels hidden gives "Points,Parcels"; with everything shown
    // it gives an empty string, which restores as all shown.
    QStringList fields;
    switch (layer.kind) {
    // The flag is written even when nothing is hidden. "1" is therefore not mistaken for a new
    // drawing, whose frozen layers would start hidden.
    case Kind::Drawing: fields << QString::number(layer.drawFlag ? 1 : 0); break;
    // Returns at once, as an image has no parts to list.
    case Kind::Image: return u"%1,%2"_s.arg(layer.shown ? 1 : 0).arg(layer.percent);
    case Kind::LandXml:
    case Kind::Project: break;
    }
    for (const Part& part : layer.parts) {
        if (!part.shown)
            fields << part.name;
    }
    return fields.join(u',');
}

QString BackgroundLayers::storedFileOf(const Layer& layer)
{
    if (layer.kind == Kind::Project)
        return kDatabase;
    const QString folder = withForwardSlashes(projectFolder());
    const QString file = withForwardSlashes(layer.file);
    // With the folder "C:/jobs/a/", "C:/jobs/a/maps/x.dxf" is stored as "maps/x.dxf". Both sides
    // have forward slashes by now, so the comparison does not fail on separators.
    if (!folder.isEmpty() && file.startsWith(folder, Qt::CaseInsensitive))
        return file.sliced(folder.size());
    // A file outside the folder, or any file when no folder is known, keeps its full path.
    return layer.file;
}

SceneBox BackgroundLayers::extents() const
{
    SceneBox box;
    for (const auto& layer : m_layers) {
        // The project's own features do not count towards the extent of the backgrounds.
        if (layer->kind == Kind::Project)
            continue;
        if (layer->kind == Kind::Image) {
            if (layer->shown)
                box.add(layer->picture.bounds());
            continue;
        }
        // Hidden parts are left out, so they do not widen the box.
        for (const Part& part : layer->parts) {
            if (part.shown)
                box.add(part.segment.bounds());
        }
    }
    return box;
}
