#pragma once

#include "model/landxml/HeXml.h"
#include "model/landxml/ParcelTY.h"
#include "model/points/CgPointsTY.h"
#include "model/surfaces/SurfaceTY.h"
#include "platform/landxml/LXDoc.h"
#include "roads/RoadDesign.h"

#include <QObject>

/// What a saved LandXML file holds. Plan features are never written, nor surfaces other than those that a
/// LandXML file gave.
struct LandXmlContent {
    bool projectPoints = false;
    bool figures = false;
    bool pointGroups = false;
    bool surfaces = false;
    bool alignments = false;
    bool gradeModels = false;
    bool parcels = false;
    /// The project's coordinate system, when its coordinates are that system's grid.
    bool coordinateSystem = false;

    /// The export of the surveyor's own work.
    static constexpr LandXmlContent survey()
    {
        return {.projectPoints = true, .figures = true, .coordinateSystem = true};
    }
    /// What the road editors save.
    static constexpr LandXmlContent design()
    {
        return {
            .pointGroups = true, .surfaces = true, .alignments = true, .gradeModels = true, .parcels = true};
    }
};

/// The design and survey objects of one LandXML data set: the project's own, or those of a background file.
/// Pointers to them stay good until they are erased.
class LXDocTY : public QObject, public LXDoc {
    Q_OBJECT

public:
    /// The children of the document's segment in the map; each carries the look of what is drawn in it.
    enum class Layer { PointGroups, Surfaces, Alignments, Parcels, GradeModels, Roadways, Dxf, Figures };
    /// The project's document has this number; background documents count from 1.
    static constexpr int kProjectNumber = 0;

    ~LXDocTY() override;

    RoadDesign roads;
    NameMap<SurfacesTY> surfaceGroups;
    NameMap<SourceDataTY> sourceData; ///< By the name of the surface.
    NameMap<PlanFeaturesTY> planFeatureGroups;
    NameMap<ParcelsTY> parcelGroups;
    NameMap<CgPointsTY> pointGroups;
    std::vector<CHexPoint> hexPoints;
    CHexSurvey hexSurvey;

    /// The project's point of that name, else the first in this document's groups.
    [[nodiscard]] const CgPoint* FindPoint(const QString& name) const override;
    [[nodiscard]] AlignmentTY* FindAlignment(const QString& name) { return roads.FindAlignment(name); }
    void RecreateHexSurvey() { hexSurvey = {}; }
    /// Gives everything that refers to a point by name its position. The reader does this at the end of a
    /// file.
    void resolvePoints();

    /// Gives the document its place in the map. For the project's document it first empties the map, and adds
    /// the layer for DXF drawings.
    void CreateViewSegments(int number);
    /// Null handles while the document is not in a map.
    [[nodiscard]] const SceneSegment& segment() const { return m_segment; }
    [[nodiscard]] SceneSegment segment(Layer layer) const;
    /// Draws the point groups, roads, parcels and source data afresh.
    void draw();

    /// Writes `path`, or the project's user file when that is empty. The first time this replaces a file
    /// whose content may not all be written back, a copy is kept as "<name>.original".
    Status Save(const QString& path, LandXmlContent content);
    /// After the header: point groups, the project's points, alignments, grade models, parcels, surfaces,
    /// the survey, the figures and the scans, each as `content` asks.
    [[nodiscard]] QByteArray toXml(LandXmlContent content);

signals:
    /// Save has made the project's user file, which is to be listed among the project's background layers.
    void userFileCreated(const QString& path);

private:
    [[nodiscard]] const CgPoint* findOwnPoint(const QString& name) const;
    void fillHeader();
    void drawParcels() const;
    void drawSourceData() const;

    SceneSegment m_segment;
};
