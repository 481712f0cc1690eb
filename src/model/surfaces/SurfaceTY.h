#pragma once

#include "platform/base/Status.h"
#include "platform/landxml/Surface.h"
#include "platform/scene/SceneSegment.h"
#include "platform/terrain/TinSurface.h"
#include "roads/NameMap.h"
#include "roads/horizontal/ChainTY.h"

#include <memory>

class CProgressWnd;
class MapModelBase;
struct FigInfo;

/// Where a surface's points come from.
enum class SurfaceSource {
    LandXml = 0,       ///< the definition that a LandXML file gave
    File = 1,          ///< a ".tkb" surface file, whose triangles it holds as they were
    ProjectPoints = 2, ///< the project's points and linework figures
};

/// The display switches of a surface, in the values that the project settings file and the manager use.
namespace SurfaceDisplay {
inline constexpr int Edges = 0x200;
inline constexpr int Faces = 0x1000;
inline constexpr int Contours = 0x2000;
inline constexpr int All = Edges | Faces | Contours;
} // namespace SurfaceDisplay

/// A terrain surface of a LandXML document, with its triangles once built and its drawing in the map.
/// A surface is built while at least one display switch is on. UI thread only.
struct SourceDataTY;

struct SurfaceTY : Surface {
    SurfaceTY() = default;
    SurfaceTY(SurfaceTY&&) noexcept = default;
    SurfaceTY& operator=(SurfaceTY&&) noexcept = default;
    ~SurfaceTY();

    SurfaceSource source = SurfaceSource::LandXml;
    int display = 0; ///< SurfaceDisplay bits
    bool built = false;

    [[nodiscard]] bool isDisplayed() const { return (display & SurfaceDisplay::All) != 0; }
    /// The triangles while built; a surface read from a file keeps them also while switched off.
    [[nodiscard]] const TinSurface* tin() const { return m_tin.get(); }
    [[nodiscard]] TinSurface* tin() { return m_tin.get(); }
    void setTin(TinSurface tin) { m_tin = std::make_unique<TinSurface>(std::move(tin)); }

    /// Gives the surface its place in the map, below `parent`, with every display switch off.
    void CreateSegment(const SceneSegment& parent);
    [[nodiscard]] const SceneSegment& segment() const { return m_segment; }

    /// Builds the surface when a switch is on and it is not built yet (or always, with `force`), clears it
    /// when none is on, and draws it. False when a build failed or was cancelled; the caller says so.
    [[nodiscard]] bool UpdateSurface(bool force);
    /// Replaces the drawing of the surface by its triangles and contours as the switches ask.
    void DrawSurface();
    /// Takes a point measured into the project's surface without building it again; false when the point
    /// was left out or the surface is not built.
    bool addLivePoint(Coord3 point);

    /// The statistics report; empty while not built.
    [[nodiscard]] QString GetStatsText() const;
    /// One figure's lines as two-point break lines.
    static void AddFigureBreaklines(const MapModelBase& map, const FigInfo& figure,
                                    std::vector<std::array<Coord3, 2>>& breaklines);
    /// Why the surface has no triangles, for a message; empty when it has some.
    [[nodiscard]] QString problemText() const;

    /// Writes a surface that a LandXML file gave, with its break lines (`source`, may be null), vertices and
    /// faces; one of a surface file or of the project's points is written by neither.
    void toXml(XmlWriter& out, const SourceDataTY* source) const;

private:
    [[nodiscard]] bool BuildFromDefinition(bool preserve);
    [[nodiscard]] bool BuildFromProjectPoints();
    void forceStoredFaces(const Definition& definition, TinSurface& tin, CProgressWnd& progress) const;
    void clear();
    bool drawShell(MapModelBase& map, const Mesh& mesh);

    std::unique_ptr<TinSurface> m_tin;
    SceneSegment m_segment;
    SceneKey m_shellKey;
    SceneSegment m_contours;
};

/// A named group of surfaces.
struct SurfacesTY : NamedElement {
    NameMap<SurfaceTY> surfaces;
    QString filePath; ///< the surface file the group was read from; empty for others
    /// The file's display configuration as the project settings give it, written back unchanged.
    QString configuration;

    /// Adds the surfaces of a surface file, named as in the file, all switched off. A failure names the file
    /// and adds nothing.
    Status ReadTkbFile(const QString& path, const SceneSegment& parent);

    /// True when the group holds a surface that a LandXML file gave, which `toXml` writes.
    [[nodiscard]] bool hasLandXmlSurface() const;
    /// Writes the group with its LandXML surfaces; `sourceData` holds the break lines by surface name.
    void toXml(XmlWriter& out, const NameMap<SourceDataTY>& sourceData) const;
};

/// The break lines that a file lists for a surface. The project's figures are exported in this form.
struct SourceDataTY {
    NameMap<ChainTY> chains;

    void toXml(XmlWriter& out) const;
};
