#pragma once

#include <QtGlobal>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CProgressWnd;
class Definition;

/// A vertex of a stored surface: its LandXML id, the number of the vertex of the triangulation that is the
/// same point (-1 until matched), and its coordinates in the order the triangulation was given them.
struct CPointDouble {
    qint64 id = 0;
    int index = -1;
    double x = 0.0, y = 0.0, z = 0.0;
};

/// An edge between two vertices, the one with the lower id first. It does not own them.
struct CLinePtr {
    const CPointDouble* a = nullptr;
    const CPointDouble* b = nullptr;

    [[nodiscard]] bool Joins(qint64 first, qint64 second) const
    {
        return (a->id == first && b->id == second) || (a->id == second && b->id == first);
    }
};

/// A set of edges without repeats, in the order they were added, found through the low 16 bits of the lower
/// id.
class CLinePtrCollection {
public:
    void Add(CLinePtr edge);
    [[nodiscard]] bool Contains(qint64 first, qint64 second) const;
    /// Adds those of the triangle's three edges that are not there yet; an edge with a null end is skipped.
    void AddTriangle(const CPointDouble* a, const CPointDouble* b, const CPointDouble* c);
    [[nodiscard]] int size() const { return int(m_edges.size()); }
    [[nodiscard]] const CLinePtr& at(int i) const { return m_edges[std::size_t(i)]; }

private:
    std::vector<CLinePtr> m_edges;
    std::unordered_map<quint16, std::vector<int>> m_buckets;
};

/// Finds the edges of a LandXML surface's stored triangles that the triangulation of its points lacks, so
/// that they can be forced in as break lines. Lives for one surface build. Call, in order: AddPoint for every
/// point, AddPoints, AddBreaklines, ExtractBoundary, then GetPoint.
class CSurfaceXmlLogic {
public:
    void AddPoint(qint64 id, double x, double y, double z);
    /// Matches the triangulation's vertices to the points by sorting both by coordinates. False when their
    /// numbers differ (the triangulation merged points), and nothing is matched.
    [[nodiscard]] bool AddPoints(int count, const double* x, const double* y, const double* z);
    /// Records every edge of the triangulation from each vertex's neighbour list. False when cancelled.
    [[nodiscard]] bool AddBreaklines(int vertexCount, const quint32* neighbours, const quint32* ends,
                                     CProgressWnd* progress);
    /// Collects the edges of the definition's first set of faces that the triangulation lacks and returns how
    /// many; nothing when cancelled. A face with a corner id that no point has is skipped.
    [[nodiscard]] std::optional<int> ExtractBoundary(const Definition& definition, CProgressWnd* progress);
    /// The i-th missing edge, i below the count that ExtractBoundary gave.
    [[nodiscard]] const CLinePtr* GetPoint(int i) const { return &m_missing.at(i); }

    /// Null for an id, or a triangulation vertex, that no point has.
    [[nodiscard]] const CPointDouble* PointById(qint64 id) const;
    [[nodiscard]] const CPointDouble* PointByLibraryIndex(int index) const;

private:
    std::vector<std::unique_ptr<CPointDouble>> m_points;
    std::unordered_map<qint64, int> m_byId;
    std::unordered_map<int, int> m_byIndex;
    CLinePtrCollection m_libraryEdges;
    CLinePtrCollection m_missing;
};
