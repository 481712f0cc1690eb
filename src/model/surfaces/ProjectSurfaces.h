#pragma once

#include "model/surfaces/SurfaceTY.h"
#include "services/Service.h"

#include <QObject>

#include <functional>

class CgPoint;
class CSvPnts;
class LXDocTY;

/// The open project's surfaces: the surface of its own points ("Point Database" in "User Surfaces"), which
/// grows as points are stored and is built again when they change; the surface files it shows; and the
/// current surface, which staking and volumes start from. UI thread only.
class ProjectSurfaces : public QObject, public Service<ProjectSurfaces> {
    Q_OBJECT

public:
    ProjectSurfaces(LXDocTY& document, CSvPnts& store);

    /// A surface set as the surface manager lists it.
    struct SetEntry {
        QString name;
        SurfacesTY* set = nullptr;
        LXDocTY* document = nullptr;
    };
    /// Gives every surface of the project without a place in the map one; once the document has its own.
    void placeInMap();
    /// The project's own sets in the order of their names, then those of the background files. Surfaces that
    /// have no place in the map yet are given one.
    [[nodiscard]] std::vector<SetEntry> sets();
    /// Every built surface, in the order of `sets`.
    [[nodiscard]] std::vector<SurfaceTY*> builtSurfaces();
    [[nodiscard]] SurfaceTY& pointDatabase() { return *m_pointDatabase; }
    [[nodiscard]] SurfacesTY& userSurfaces() { return *m_userSurfaces; }

    /// The LandXML documents of the background files, whose surface sets follow the project's. Unset while
    /// there are none.
    std::function<std::vector<LXDocTY*>()> backgroundDocuments;

    /// Null when there is none, or when it has gone with its background file.
    [[nodiscard]] SurfaceTY* GetSurface();
    void SetSurface(SurfaceTY* surface) { m_current = surface; }

    /// Reads a surface file into the project's set named after the file, made when there is none, and gives
    /// the set `configuration`, the file's display configuration in the project settings. A failure names
    /// the file, and a set made for it is removed again.
    Result<SurfacesTY*> AddFile(const QString& path, const QString& configuration = QStringLiteral("0"));
    /// Removes every set of the project that holds a surface from that source, with its drawing; clears the
    /// current surface when it was one of them.
    void RemoveBySourceKind(SurfaceSource source);
    /// Removes `set` with its drawing when it is one of the project's sets that a surface file gave; clears
    /// the current surface when it was one of its surfaces. False, and nothing removed, for any other set.
    bool RemoveFileSet(const SurfacesTY* set);
    /// Whether a surface file gave a surface of `set`.
    [[nodiscard]] static bool holdsFileSurface(const SurfacesTY& set);
    /// The path of each surface file shown, once each.
    [[nodiscard]] QStringList files() const;
    /// The display configuration given with the surface file at `path`; empty for a file not shown.
    [[nodiscard]] QString configurationOf(const QString& path) const;

    /// A stored point went to the end of a figure: its new straight piece becomes a break line at once, a
    /// curve builds the surface again.
    void figureExtended(int number);
    /// A figure went, and with it its break lines.
    void figureDeleted(int number);
    /// A figure was drawn, edited or recoded: the surface is built again with its break lines as they are.
    void figureReshaped(int number);

private:
    NameMap<SurfacesTY>::iterator removeSet(NameMap<SurfacesTY>::iterator set);
    void pointAdded(const CgPoint& point);
    void pointsChanged();

    LXDocTY& m_document;
    SurfacesTY* m_userSurfaces;
    SurfaceTY* m_pointDatabase;
    SurfaceTY* m_current = nullptr;
};
