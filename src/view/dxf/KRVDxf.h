#pragma once

#include "services/UnitSettings.h"

#include "platform/base/Status.h"
#include "platform/scene/SceneTransform.h"
#include "view/dxf/DxfBlocks.h"
#include "view/dxf/DxfDrawing.h"
#include "view/dxf/DxfEntity.h"

#include <QFile>

#include <functional>

/// Reads an ASCII DXF drawing into the map: each layer becomes a segment, each supported entity geometry in
/// double precision, each block a segment of the include library and each insert an include of it.
///
/// Drawn are LINE, POINT, CIRCLE, ARC, TEXT, LWPOLYLINE, POLYLINE (a polyface mesh by its edges), INSERT
/// (with its grid of copies), and 3DFACE and TRACE by their outlines; MTEXT, HATCH, SOLID, DIMENSION,
/// SHAPE, polygon meshes and the like are counted in `DxfDrawing::skippedTypes`. Lines under 0.01 and arcs
/// of radius 0.4 or less are left out; text height, rotation and line types are not applied. Binary drawings
/// are refused.
class KRVDxf {
public:
    /// The segments that hold the pieces of one polyline with arcs, in order, begin their names with this:
    /// tapped, any piece stands for the whole polyline.
    static constexpr QStringView kPolylineGroup = u"polyline of arcs ";

    /// Characters read so far of `total`; false when the user cancelled.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    /// Draws the file into `drawing.segment` and `drawing.blocks`, which must be given. A failure, a cancel
    /// included, says where the file went wrong; the caller takes the drawing out of the map again.
    Status ReadFile(const QString& path, DxfDrawing& drawing, const Progress& progress = {});

    /// "Not drawn:" and one line for each skipped type with its count; empty when nothing was skipped.
    [[nodiscard]] static QString SkippedTypesReport(const DxfDrawing& drawing);
    /// Says that the drawing names a unit other than `projectUnit` and is drawn unscaled, a drawing unit to a
    /// project unit; empty when the units agree or the drawing names none.
    [[nodiscard]] static QString UnitsReport(const DxfDrawing& drawing, UnitLength projectUnit);

private:
    enum class Mode { Layers, Block };
    enum class Ending { Failed, Section, Block };

    bool ReadLine();
    bool ReadPair();
    [[nodiscard]] QString value() const;
    [[nodiscard]] double realValue() const;
    [[nodiscard]] int intValue() const;
    [[nodiscard]] bool isZero(const char* keyword) const;

    bool ReadSection();
    bool SkipSection();
    bool ReadHeader();
    bool ReadTables();
    bool ReadTable();
    bool ReadLayerTable();
    bool ReadBlocks();
    bool ReadBlock();
    Ending ReadEntities(Mode mode);

    void takeGroup(DxfEntity& entity);
    void drawEntity(DxfEntity& entity, Mode mode);
    SceneSegment layerSegment(const QString& name);
    SceneSegment targetOf(const DxfEntity& entity, Mode mode);
    /// Draws vertices in an object coordinate system: straight runs as polylines, bulges as arcs, all of one
    /// polyline with arcs in a segment of its own.
    void drawPolyline(const SceneSegment& into, const std::vector<DxfEntity::Vertex>& vertices,
                      const SceneTransform& toWorld);
    void drawInsert(const DxfEntity& entity, Mode mode);
    static void drawFaceEdges(const SceneSegment& into, const DxfPolyline& polyface);
    void countSkipped(const QString& type);
    void resolveInserts();
    [[nodiscard]] Status failure() const;

    QFile m_file;
    QByteArray m_buffer;   ///< the file's bytes from the line being read on
    qsizetype m_at = 0;    ///< where the next line begins in `m_buffer`
    QByteArrayView m_line; ///< the line read last, without its line end
    qint64 m_lineNumber = 0;
    qint64 m_read = 0;
    qint64 m_size = 0;
    qint64 m_nextProgress = 0;
    Progress m_progress;
    bool m_cancelled = false;
    bool m_pastEnd = false;

    int m_code = -1;
    QByteArray m_value;

    DxfDrawing* m_drawing = nullptr;
    DxfBlocks m_blocks;
    QSet<QString> m_frozenLayers;
    DxfPolyline m_polyline;
    int m_polylineGroups = 0;
};
