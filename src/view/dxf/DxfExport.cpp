/*
 * Builds a complete DXF text in memory from the project's points, figures and contours, then puts
 * it in place of the file at the path. Writer appends the header, the layer table and the entities
 * in that order, each value on the line after its group code. Layers and colours come from the
 * feature library by the code of a point or figure, with a default layer where it names none. The
 * progress callback can stop the work at several points, and then the file is not touched.
 */
#include "view/dxf/DxfExport.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceModel.h"
#include "model/surfaces/SurfaceTY.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/FigureGeometry.h"
#include "platform/terrain/Contours.h"
#include "services/FiguresBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"
#include "view/dxf/DxfTexts.h"

#include <QSaveFile>
#include <QSet>
#include <QtMath>

#include <optional>
#include <ranges>

namespace DxfExport {

namespace {

/// The $INSUNITS code of a length unit; none for a unit that drawings do not name.
std::optional<int> drawingUnits(UnitLength unit)
{
    switch (unit) {
    case UnitLength::Inch: return 1;
    case UnitLength::Foot:
    case UnitLength::FootInch: return 2;
    case UnitLength::Millimetre: return 4;
    case UnitLength::Centimetre: return 5;
    case UnitLength::Metre: return 6;
    case UnitLength::UsFoot:
    case UnitLength::UsFootInch: return 21;
    // Not a length of its own, so the header goes without $INSUNITS.
    case UnitLength::Project: break;
    }
    return std::nullopt;
}

const QString kDefaultLayer = u"DEFAULT"_s;
constexpr double kLabelIndent = 0.25;
constexpr double kLabelSpacing = 1.25;
/// Chords to each span of a spline without the program's settings.
constexpr int kDefaultSplineSteps = 10;
/// An arc is written with a chord to each degree of its sweep, or less: a radius of 100 m strays under 4 mm.
constexpr double kArcStepDegrees = 1.0;

/// The figure as one polyline: arcs by the degree, splines in the steps that the map draws them in.
std::vector<Coord3> figureLine(std::span<const FigureNode> nodes)
{
    const ProgramSettings* settings = ProgramSettings::find();
    // Held to at least 1, since the setting could be zero or less.
    const int splineSteps = std::max(1, settings ? settings->viewRes : kDefaultSplineSteps);
    std::vector<Coord3> vertices;
    for (FigureStroke& stroke : figureStrokes(nodes, splineSteps)) {
        // Only a stroke that covers exactly one arc segment gets new chords; other strokes keep
        // the vertices they came with.
        if (const auto segment = figureSegmentAt(nodes, stroke.firstNode);
            segment && segment->lastNode == stroke.lastNode && segment->shape.isArc()) {
            // Length over radius is the sweep in radians. With radius 100 and length 50 that is
            // 0.5, or about 28.65 degrees, which gives 29 chords. A sweep below one degree still
            // gets one chord.
            const double sweep = qRadiansToDegrees(segment->shape.length() / segment->shape.radius());
            stroke.vertices = segment->shape.vertices(std::max(1, int(std::ceil(sweep / kArcStepDegrees))));
        }
        // Where a stroke begins at the last vertex written, its first vertex is left out, so the
        // polyline has no doubled point.
        const bool joined = !vertices.empty() && samePosition(vertices.back(), stroke.vertices.front());
        vertices.insert(vertices.end(), stroke.vertices.begin() + (joined ? 1 : 0), stroke.vertices.end());
    }
    return vertices;
}

/// A text as the file takes it: beyond ASCII escaped, and on one line.
QString fileText(QString text)
{
    // A line break would end the value, and the rest would be read as the next group code. The
    // pair \r\n is replaced first, so that it gives one space and not two.
    text.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    return Dxf::EscapeText(text);
}

QString fixed(double value)
{
    return formatFixed(value, 6);
}

// Null without a library or for an empty code; the callers below then fall back to the default
// layer or to colour 0.
const FeatureControl* featureOf(const QString& code)
{
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    return library && !code.isEmpty() ? library->FindFeatNotDefault(code) : nullptr;
}

QString LayerForDescription(const QString& code)
{
    const FeatureControl* feature = featureOf(code);
    const QString layer = feature ? Dxf::EscapeName(feature->lineLayer) : QString();
    return layer.isEmpty() ? kDefaultLayer : layer;
}

int FeaturePointColour(const QString& code)
{
    const FeatureControl* feature = featureOf(code);
    return feature ? feature->markerColour : 0;
}

int FeatureLineColour(const QString& code)
{
    const FeatureControl* feature = featureOf(code);
    return feature ? feature->lineColour : 0;
}

QString orDefault(const QString& layer, const char* fallback)
{
    return layer.isEmpty() ? QString::fromLatin1(fallback) : layer;
}

// Keeps references to the settings and the progress callback, so both must outlive it. An instance
// is good for one write, as the bytes and the listed layers are not cleared. The label layer names
// are escaped once here, so the table and the labels spell them alike.
class Writer {
public:
    Writer(const DxfExportSettings& settings, const Progress& progress)
        : m_settings(settings), m_progress(progress), m_height(formatExact(settings.textHeight)),
          m_nameLayer(fileText(orDefault(settings.idLayer, "PNT_ID"))),
          m_descLayer(fileText(orDefault(settings.descLayer, "PNT_DESC"))),
          m_noteLayer(fileText(orDefault(settings.noteLayer, "PNT_NOTE"))),
          m_elevLayer(fileText(orDefault(settings.elevLayer, "PNT_ELEV")))
    {
    }

    bool write()
    {
        header();
        layers();
        out(" 0\nSECTION\n 2\nENTITIES\n");
        // False comes only from the progress callback; having nothing to write counts as success.
        if ((m_settings.points && !points()) || (m_settings.lines && !figures()))
            return false;
        if (m_settings.contours && !contourLines())
            return false;
        out(" 0\nENDSEC\n 0\nEOF");
        return true;
    }

    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }

private:
    void out(const char* text) { m_bytes += text; }
    // Latin-1 has no place for most characters, and those would be lost here, so free text has to
    // pass through fileText first.
    void out(const QString& text) { m_bytes += text.toLatin1(); }

    void header()
    {
        out(" 0\nSECTION\n 2\nHEADER\n 9\n$PDMODE\n 70\n    3\n 9\n$PDSIZE\n 40\n" + m_height + "\n");
        // The drawing's unit, so that a CAD program inserts it at its true size.
        if (const std::optional<int> units = drawingUnits(GetUtility().project.length))
            out(" 9\n$INSUNITS\n 70\n" + QString::number(*units) + u'\n');
        out(" 0\nENDSEC\n");
    }

    /// One entry a layer: programs that check the table refuse a name listed twice, in any letter case.
    void layer(const QString& name)
    {
        // The upper-case key is only for comparing; the file gets the spelling met first. "Road"
        // followed by "ROAD" leaves the single entry "Road".
        const QString key = name.toUpper();
        if (m_listedLayers.contains(key))
            return;
        m_listedLayers.insert(key);
        out(" 0\nLAYER\n 2\n" + name + "\n 70\n0\n 62\n7\n 6\nCONTINUOUS\n");
    }

    void layers()
    {
        out(" 0\nSECTION\n 2\nTABLES\n 0\nTABLE\n 2\nLAYER\n");
        // Listed in every file, because points and figures without a layer of their own go there.
        layer(kDefaultLayer);
        if (m_settings.points) {
            if (m_settings.id)
                layer(m_nameLayer);
            if (m_settings.elev)
                layer(m_elevLayer);
            if (m_settings.note)
                layer(m_noteLayer);
            if (m_settings.desc)
                layer(m_descLayer);
        }
        // Layers come from the whole library, whether or not a point or figure in this export uses
        // them.
        if (const AutomapCollectionTY* library = AutomapCollectionTY::find()) {
            for (const AutomapObjectTY& row : library->rows()) {
                const QString name = Dxf::EscapeName(row.feature().lineLayer);
                if (!name.isEmpty() && !name.contains(u' ') && !name.contains(u'.'))
                    layer(fileText(name));
            }
        }
        if (m_settings.contours)
            layer(u"CONTOUR"_s);
        out(" 0\nENDTAB\n 0\nENDSEC\n");
    }

    /// The contours of every surface that shows them, as the map draws them.
    bool contourLines()
    {
        // Contours count as a single step, so the callback is asked only before the first surface
        // and after the last.
        if (!tell(Stage::Contours, 0, 1))
            return false;
        // The project's live point surface and those of its document that have their triangles.
        std::vector<const SurfaceTY*> candidates;
        // The point surface goes in first, and the search by address below keeps it from being
        // written twice if the document holds it too.
        if (ProjectSurfaces* surfaces = ProjectSurfaces::find())
            candidates.push_back(&surfaces->pointDatabase());
        if (const ProjectModel* project = ProjectModel::find())
            for (const SurfacesTY& set : project->document.surfaceGroups | std::views::values)
                for (const SurfaceTY& surface : set.surfaces | std::views::values)
                    if (std::ranges::find(candidates, &surface) == candidates.end())
                        candidates.push_back(&surface);
        for (const SurfaceTY* surface : candidates) {
            if (!(surface->display & SurfaceDisplay::Contours) || !surface->tin())
                continue;
            for (ContourLine& line :
                 contours(surface->tin()->mesh(), contourIntervalFor(surface->tin()->mesh()))) {
                // The polyline is written with flag 0, as an open one, so a closed contour has to
                // repeat its first vertex: A, B, C becomes A, B, C, A.
                if (line.closed)
                    line.vertices.push_back(line.vertices.front());
                out(" 0\nPOLYLINE\n 8\nCONTOUR\n 10\n0.0\n 20\n0.0\n 30\n" + fixed(line.level) +
                    "\n 66\n1\n 70\n0\n");
                for (const Coord3& vertex : line.vertices)
                    out(" 0\nVERTEX\n 8\nCONTOUR\n 10\n" + fixed(vertex.east) + "\n 20\n" +
                        fixed(vertex.north) + "\n 30\n" + fixed(vertex.elev) + "\n 70\n0\n");
                out(" 0\nSEQEND\n 8\nCONTOUR\n");
            }
        }
        return tell(Stage::Contours, 1, 1);
    }

    bool tell(Stage stage, int done, int total) const
    {
        // Without a callback the work goes on to the end.
        return !m_progress || m_progress(stage, done, total);
    }

    /// Name labels have always been written with the code 10 unpadded; readers take it either way.
    void label(const QString& text, const QString& layer, double x, double& y, double z, bool name = false)
    {
        out(" 0\nTEXT\n 1\n" + text + "\n 8\n" + layer + (name ? "\n10\n" : "\n 10\n") + fixed(x) +
            "\n 20\n" + fixed(y) + "\n 30\n" + fixed(z) + "\n 40\n " + m_height + "\n");
        // `y` belongs to the caller and moves down after each label, so the labels of a point
        // stack without overlapping. At text height 2 each one drops it by 2.5, and a label that
        // is left out leaves no gap.
        y -= kLabelSpacing * m_settings.textHeight;
    }

    bool points()
    {
        const PointStoreBase* store = PointStoreBase::find();
        if (!store)
            return true;
        const auto all = store->points();
        const int total = static_cast<int>(all.size());
        if (!tell(Stage::Points, 0, total))
            return false;
        for (int done = 0; const CgPoint* point : all) {
            // The description stands in for a missing code, both for the feature lookup and for
            // the label. With both empty, the point goes to the default layer and has no such
            // label.
            const QString& code = point->code.isEmpty() ? point->desc : point->code;
            // A point without an elevation keeps the program's mark for none, -99999999, which this program
            // reads back as none (0 would be an elevation that no reader could tell from a real one), and has
            // no elevation label.
            const bool hasElevation = defined(point->elev);
            const double z = hasElevation ? point->elev : kUndefined;
            out(" 0\nPOINT\n 8\n" + fileText(LayerForDescription(code)) + "\n 10\n" + fixed(point->east) +
                "\n 20\n" + fixed(point->north) + "\n 30\n" + fixed(z) + "\n 62\n" +
                QString::number(FeaturePointColour(code)) + "\n");
            // Labels start to the right of the point, level with it: at text height 2, 0.5 east of
            // it.
            const double x = point->east + kLabelIndent * m_settings.textHeight;
            double y = point->north;
            if (m_settings.id)
                label(fileText(point->name), m_nameLayer, x, y, z, true);
            if (m_settings.desc && !code.isEmpty())
                label(fileText(code), m_descLayer, x, y, z);
            if (m_settings.elev && hasElevation)
                label(formatFixed(point->elev, 3), m_elevLayer, x, y, z);
            if (m_settings.note && !point->note.isEmpty())
                label(fileText(point->note), m_noteLayer, x, y, z);
            // Asked after each point, so a long export can be stopped midway; the last call
            // reports the full total.
            if (!tell(Stage::Points, ++done, total))
                return false;
        }
        return true;
    }

    bool figures()
    {
        const FiguresBase* figures = FiguresBase::find();
        if (!figures)
            return true;
        const auto all = figures->figures();
        const int total = static_cast<int>(all.size());
        if (!tell(Stage::Figures, 0, total))
            return false;
        for (int done = 0; const FigInfo* figure : all) {
            // A single node makes no line. Such a figure is still counted below, so that the
            // progress reaches its total.
            if (figure->nodes.size() > 1) {
                const QString layer = fileText(LayerForDescription(figure->code));
                const QString colour = QString::number(FeatureLineColour(figure->code));
                // Flag 8 makes this a 3D polyline and 32 marks its vertices, so that each keeps
                // its own elevation, unlike a contour, which lies on one level. Code 66 announces
                // the vertices, and SEQEND has to close them.
                out(" 0\nPOLYLINE\n 8\n" + layer + "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 62\n" + colour +
                    "\n 66\n1\n 70\n8\n");
                // A vertex without an elevation keeps the mark for none, as its point does.
                for (const Coord3& vertex : figureLine(figure->nodes)) {
                    out(" 0\nVERTEX\n 8\n" + layer + "\n 10\n" + fixed(vertex.east) + "\n 20\n" +
                        fixed(vertex.north) + "\n 30\n" +
                        fixed(defined(vertex.elev) ? vertex.elev : kUndefined) + "\n 62\n" + colour +
                        "\n 70\n32\n");
                }
                out(" 0\nSEQEND\n 8\n" + layer + "\n 62\n" + colour + "\n");
            }
            if (!tell(Stage::Figures, ++done, total))
                return false;
        }
        return true;
    }

    const DxfExportSettings& m_settings;
    const Progress& m_progress;
    QString m_height;
    QString m_nameLayer, m_descLayer, m_noteLayer, m_elevLayer;
    QSet<QString> m_listedLayers;
    QByteArray m_bytes;
};

} // namespace

Status ExportPointsToDxf(const QString& path, const DxfExportSettings& settings, const Progress& progress)
{
    Writer writer(settings, progress);
    // The bytes are incomplete when the callback stopped the work, so they are dropped and an
    // earlier file at the path stays as it was.
    if (!writer.write())
        return Status::failure({});
    return replaceFile(path, writer.bytes());
}

} // namespace DxfExport
