#pragma once

#include "services/MapModelBase.h"

#include <QHash>
#include <QImage>

/// The one scene of the map and the operations that draw into it; see MapModelBase.
///
///     styles / <code>
///     includes
///     drawing / model        the project
///             / xygrid, vertgrid
///     workarea / markers / <group>, constructionlines / <id>, sketch / <name>, ...
class KRVModel : public MapModelBase {
public:
    KRVModel();

    /// The model segment and the reference grids: what changes seldom, and is painted into a kept picture.
    [[nodiscard]] SceneSegment drawing() const { return m_drawing; }
    [[nodiscard]] bool hasOrigin() const { return m_origin.IsDefined(); }
    /// Empties the work area and gives it its default look.
    void resetWorkArea();

    Scene& scene() override { return m_scene; }
    SceneSegment modelSegment() const override { return m_model; }
    SceneSegment workArea() const override { return m_workArea; }
    SceneSegment includeLibrary() const override { return m_includes; }
    void Reset() override;
    ScenePoint origin() const override;
    std::optional<ScenePoint> toScene(Coord3 point) override;

    SceneSegment featureStyle(const QString& code) override;
    void resetFeatureStyles() override;
    SceneSegment codeSegment(const SceneSegment& collection, const QString& code) override;
    SceneKey InsertFeaturePointMarker(const SceneSegment& collection, Coord3 point, const QString& code,
                                      bool faded = false, SceneKey previous = {}) override;

    SceneKey InsertMarkerAtPnt(const SceneSegment& into, Coord3 point) override;
    SceneKey InsertText(const SceneSegment& into, Coord3 point, const QString& text) override;
    SceneKey InsertPointImage(const SceneSegment& into, const Pnt& point, IconId icon) override;
    SceneKey InsertLineBetweenPoints(const SceneSegment& into, Coord3 from, Coord3 to) override;
    SceneKey InsertStyledLine(const SceneSegment& into, Coord3 from, Coord3 to, int colour,
                              ConstructionStyle style) override;
    SceneKey InsertPolyline(const SceneSegment& into, std::span<const Coord3> vertices) override;
    SceneKey InsertArcThroughPnts(const SceneSegment& into, Coord3 start, Coord3 middle, Coord3 end) override;
    SceneKey InsertArcAbout(const SceneSegment& into, Coord3 start, Coord2 centre, Coord3 end,
                            Turn turn) override;
    SceneKey InsertShell(const SceneSegment& into, SceneShell shell) override;
    std::vector<FigurePiece> DrawFigure(const SceneSegment& into, std::span<const FigureNode> nodes,
                                        bool arrow = false, std::optional<int> onlyNode = {}) override;
    std::vector<std::vector<Coord3>> breakLines(std::span<const FigureNode> nodes) const override;

    void InsertPointSymbol(const Pnt& point, IconId icon, int group,
                           const SymbolCaption& caption = {}) override;
    void ClearPointSymbols(int group) override;
    SceneKey DrawConstructionLine(Coord3 from, Coord3 to, int colour, ConstructionStyle style,
                                  int id = 0) override;
    SceneKey DrawConstructionCurve(Coord3 start, Coord2 centre, Coord3 end, Turn turn, int colour,
                                   ConstructionStyle style, int id = 0) override;
    SceneKey DrawConstructionArc3Pt(Coord3 start, Coord3 onArc, Coord3 end, int colour,
                                    ConstructionStyle style, int id = 0) override;
    void ClearConstructionLines(int id = kAllConstructionLines) override;

    SceneSegment ResetSketch(const QString& name) override;
    void DeleteSketch(const QString& name) override;
    SceneSegment CreateStyledSubSegment(const SceneSegment& parent, const SketchPen& pen) override;
    SceneKey InsertSketchMarker(const SceneSegment& sketch, Coord3 point,
                                const SketchMark& mark = {}) override;
    SceneKey InsertSketchArrowLine(const SceneSegment& sketch, Coord3 from, Coord3 to,
                                   const SketchPen& pen) override;
    SceneKey InsertSketchCircle(const SceneSegment& sketch, Coord3 centre, double radius,
                                const SketchPen& pen, std::optional<int> fillColour = {}) override;
    SceneKey InsertSketchArc(const SceneSegment& sketch, Coord3 start, Coord3 end, Coord2 centre, Turn turn,
                             const SketchPen& pen) override;
    SceneKey InsertSketchArc3(const SceneSegment& sketch, Coord3 first, Coord3 last, Coord3 middle,
                              const SketchPen& pen) override;

private:
    SceneKey insertSymbol(const SceneSegment& into, const ScenePoint& at, IconId icon);
    [[nodiscard]] SceneSegment constructionGroup(int id) const;
    /// A new segment for one construction line, so that the lines of a group keep their own looks.
    [[nodiscard]] SceneSegment constructionSegment(int id, int colour, ConstructionStyle style) const;

    Scene m_scene;
    SceneSegment m_styles;
    /// The segment the last point went into: a load or an import puts one code after another in one place.
    struct LastCode {
        SceneSegment collection;
        QString code;
        SceneSegment segment;
    } m_lastCode;
    SceneSegment m_includes;
    SceneSegment m_drawing;
    SceneSegment m_model;
    SceneSegment m_workArea;
    Coord3 m_origin;
    QHash<QString, QImage> m_icons; ///< by file stem
};
