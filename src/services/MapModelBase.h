#pragma once

#include "platform/base/IconId.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/FigureNode.h"
#include "platform/scene/Scene.h"
#include "services/Service.h"

#include <functional>
#include <optional>

/// How a line of a sketch is drawn.
struct SketchPen {
    int colour = CadColour::Red;
    LinePattern pattern = LinePattern::Solid;
    double weight = 1.0;
    bool arrow = false; ///< an arrow head at its end
};

/// How a point of a sketch is drawn. The default is the red and yellow mark of a chosen point.
struct SketchMark {
    int colour = CadColour::Red;
    MarkerSymbol symbol = MarkerSymbol::FilledCircle;
    double size = 4.0;
    double contrastWidth = 1.0; ///< above 0, a marker that much smaller lies on top in `contrastColour`
    int contrastColour = CadColour::Yellow;
};

/// The texts beside a point symbol.
struct SymbolCaption {
    bool showName = false;
    QString title;
    double titleAzimuth = kUndefined; ///< the title runs along it; level when undefined
    double titleSize = kUndefined;    ///< design units, for a title along an azimuth
    bool leftSide = false;            ///< the title ends at the point instead of starting there
};

enum class ConstructionStyle { Solid, Dashed, Dotted, Heavy };

/// The map's drawing, and the ways to add to it. UI thread only.
///
/// The scene holds project coordinates as they are. A point without easting or northing draws nothing (and
/// gives no key); one without an elevation is drawn at the height of `origin()`. Nothing here repaints the
/// map: end a change with `redrawMap()` (services/MapViewBase.h).
class MapModelBase : public Service<MapModelBase> {
public:
    /// Point symbols come in groups 0 to 13, which are cleared separately.
    static constexpr int kSymbolGroups = 14;
    static constexpr int kAllSymbolGroups = -1;
    static constexpr int kAllConstructionLines = 0;

    virtual ~MapModelBase() = default;

    // The tree

    [[nodiscard]] virtual Scene& scene() = 0;
    /// Holds the project's drawing. Only what lies below it can be picked; see services/MapObject.h.
    [[nodiscard]] virtual SceneSegment modelSegment() const = 0;
    /// Holds the temporary graphics of tools, above the drawing. Take a child with the tool's name.
    [[nodiscard]] virtual SceneSegment workArea() const = 0;
    /// Holds what is only shown through includes, such as the blocks of drawings.
    [[nodiscard]] virtual SceneSegment includeLibrary() const = 0;

    /// Empties the model segment and forgets the origin, for another project. Feature styles stay.
    virtual void Reset() = 0;
    /// The first point drawn since the reset, with the first elevation drawn; zero before that.
    [[nodiscard]] virtual ScenePoint origin() const = 0;
    /// Where a point is drawn; nothing for one without a position.
    [[nodiscard]] virtual std::optional<ScenePoint> toScene(Coord3 point) = 0;
    void DeleteSegmentByKey(SceneKey key) { scene().remove(key); }

    // Feature codes

    /// The style of a code's points and lines: set marker symbol, size and colours on it, at any time. What
    /// it leaves unset comes from the style of the empty code.
    [[nodiscard]] virtual SceneSegment featureStyle(const QString& code) = 0;
    /// Takes every code back to the default look, before another code library is loaded.
    virtual void resetFeatureStyles() = 0;
    /// The child of `collection` that is drawn in the style of `code`.
    [[nodiscard]] virtual SceneSegment codeSegment(const SceneSegment& collection, const QString& code) = 0;
    /// Draws a project point in the style of its code, or `faded` as a staked one, in place of `previous`.
    virtual SceneKey InsertFeaturePointMarker(const SceneSegment& collection, Coord3 point,
                                              const QString& code, bool faded = false,
                                              SceneKey previous = {}) = 0;

    // Geometry, drawn into the given segment

    virtual SceneKey InsertMarkerAtPnt(const SceneSegment& into, Coord3 point) = 0;
    virtual SceneKey InsertText(const SceneSegment& into, Coord3 point, const QString& text) = 0;
    /// An icon with the point's name beside it.
    virtual SceneKey InsertPointImage(const SceneSegment& into, const Pnt& point, IconId icon) = 0;
    virtual SceneKey InsertLineBetweenPoints(const SceneSegment& into, Coord3 from, Coord3 to) = 0;
    /// Sets the segment's colour and pattern too.
    virtual SceneKey InsertStyledLine(const SceneSegment& into, Coord3 from, Coord3 to, int colour,
                                      ConstructionStyle style) = 0;
    /// A vertex within 0.001 of the one before is left out.
    virtual SceneKey InsertPolyline(const SceneSegment& into, std::span<const Coord3> vertices) = 0;
    /// The arc that is circular in plan; points in line give a polyline.
    virtual SceneKey InsertArcThroughPnts(const SceneSegment& into, Coord3 start, Coord3 middle,
                                          Coord3 end) = 0;
    /// The arc about a centre.
    virtual SceneKey InsertArcAbout(const SceneSegment& into, Coord3 start, Coord2 centre, Coord3 end,
                                    Turn turn) = 0;
    virtual SceneKey InsertShell(const SceneSegment& into, SceneShell shell) = 0;

    /// One line, arc or spline run of a figure in the map.
    struct FigurePiece {
        int firstNode;
        int lastNode;
        SceneKey key;
    };
    /// Draws a figure, or only the piece that leaves `onlyNode`. With `arrow` the last piece shows the
    /// direction.
    virtual std::vector<FigurePiece> DrawFigure(const SceneSegment& into, std::span<const FigureNode> nodes,
                                                bool arrow = false, std::optional<int> onlyNode = {}) = 0;
    /// The same pieces as break lines of a surface: curves as polylines, without the vertices that have no
    /// elevation.
    [[nodiscard]] virtual std::vector<std::vector<Coord3>>
    breakLines(std::span<const FigureNode> nodes) const = 0;

    // The work area

    /// Without an icon the symbol is a ring. A group outside 0..13 draws nothing.
    virtual void InsertPointSymbol(const Pnt& point, IconId icon, int group,
                                   const SymbolCaption& caption = {}) = 0;
    /// A group outside 0..13 clears them all.
    virtual void ClearPointSymbols(int group) = 0;

    /// `id` groups lines for clearing; 0 is no group.
    virtual SceneKey DrawConstructionLine(Coord3 from, Coord3 to, int colour, ConstructionStyle style,
                                          int id = 0) = 0;
    virtual SceneKey DrawConstructionCurve(Coord3 start, Coord2 centre, Coord3 end, Turn turn, int colour,
                                           ConstructionStyle style, int id = 0) = 0;
    virtual SceneKey DrawConstructionArc3Pt(Coord3 start, Coord3 onArc, Coord3 end, int colour,
                                            ConstructionStyle style, int id = 0) = 0;
    virtual void ClearConstructionLines(int id = kAllConstructionLines) = 0;

    /// The sketch of that name, created or emptied.
    virtual SceneSegment ResetSketch(const QString& name) = 0;
    /// "*" deletes every sketch.
    virtual void DeleteSketch(const QString& name) = 0;
    /// A new unnamed child of `parent` that draws with `pen`.
    virtual SceneSegment CreateStyledSubSegment(const SceneSegment& parent, const SketchPen& pen) = 0;
    virtual SceneKey InsertSketchMarker(const SceneSegment& sketch, Coord3 point,
                                        const SketchMark& mark = {}) = 0;
    virtual SceneKey InsertSketchArrowLine(const SceneSegment& sketch, Coord3 from, Coord3 to,
                                           const SketchPen& pen) = 0;
    virtual SceneKey InsertSketchCircle(const SceneSegment& sketch, Coord3 centre, double radius,
                                        const SketchPen& pen, std::optional<int> fillColour = {}) = 0;
    virtual SceneKey InsertSketchArc(const SceneSegment& sketch, Coord3 start, Coord3 end, Coord2 centre,
                                     Turn turn, const SketchPen& pen) = 0;
    virtual SceneKey InsertSketchArc3(const SceneSegment& sketch, Coord3 first, Coord3 last, Coord3 middle,
                                      const SketchPen& pen) = 0;
};
