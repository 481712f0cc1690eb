/*
 * Compares the triangles stored with a surface to a triangulation of the same points and collects
 * the stored edges that the triangulation lacks. Sorted coordinates link the two numberings, so
 * that the edges of both sides can be compared by stored point id. The edges refer to points owned
 * by m_points, whose addresses stay the same when the sort moves the owning pointers.
 */
#include "model/surfaces/CSurfaceXmlLogic.h"

#include "platform/landxml/Definition.h"
#include "ui/dialogs/CProgressWnd.h"

#include <algorithm>
#include <tuple>

namespace {

bool PointLess(const std::unique_ptr<CPointDouble>& p, const std::unique_ptr<CPointDouble>& q)
{
    return std::tie(p->x, p->y, p->z) < std::tie(q->x, q->y, q->z);
}

bool cancelled(CProgressWnd* progress)
{
    // Without a progress window the work cannot be cancelled.
    return progress && !progress->PeekAndPump();
}

} // namespace

void CLinePtrCollection::Add(CLinePtr edge)
{
    // The bucket is chosen by the lower id, and Contains takes the lower of its two ids as well,
    // so the direction of an edge does not matter.
    if (edge.b->id < edge.a->id)
        std::swap(edge.a, edge.b);
    // The size before the push is the index of the new edge, so this line has to come first. Ids 5
    // and 65541 share bucket 5, and Joins tells them apart by the full ids.
    m_buckets[quint16(edge.a->id & 0xFFFF)].push_back(int(m_edges.size()));
    m_edges.push_back(edge);
}

bool CLinePtrCollection::Contains(qint64 first, qint64 second) const
{
    const auto bucket = m_buckets.find(quint16(std::min(first, second) & 0xFFFF));
    if (bucket == m_buckets.end())
        return false;
    return std::ranges::any_of(bucket->second,
                               [&](int i) { return m_edges[std::size_t(i)].Joins(first, second); });
}

void CLinePtrCollection::AddTriangle(const CPointDouble* a, const CPointDouble* b, const CPointDouble* c)
{
    for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, a}})
        if (p && q && !Contains(p->id, q->id))
            Add({p, q});
}

void CSurfaceXmlLogic::AddPoint(qint64 id, double x, double y, double z)
{
    m_points.push_back(std::make_unique<CPointDouble>(CPointDouble{id, -1, x, y, z}));
}

bool CSurfaceXmlLogic::AddPoints(int count, const double* x, const double* y, const double* z)
{
    if (count != int(m_points.size()))
        return false;
    std::vector<std::unique_ptr<CPointDouble>> vertices;
    vertices.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        vertices.push_back(std::make_unique<CPointDouble>(CPointDouble{i, i, x[i], y[i], z[i]}));
    // After sorting, the i-th point and the i-th vertex are taken as the same without a
    // comparison, so both sides need exactly equal coordinates. If id 10 and vertex 0 lie at x =
    // 5, and id 11 and vertex 1 at x = 2, position 0 pairs id 11 with vertex 1. The maps hold
    // positions in the sorted list, so they are filled only now.
    std::ranges::sort(m_points, PointLess);
    std::ranges::sort(vertices, PointLess);
    for (int i = 0; i < count; ++i) {
        m_byId[m_points[std::size_t(i)]->id] = i;
        m_byIndex[vertices[std::size_t(i)]->index] = i;
        m_points[std::size_t(i)]->index = vertices[std::size_t(i)]->index;
    }
    return true;
}

bool CSurfaceXmlLogic::AddBreaklines(int vertexCount, const quint32* neighbours, const quint32* ends,
                                     CProgressWnd* progress)
{
    for (int v = 0; v < vertexCount; ++v) {
        // The neighbours of all vertices lie in one array, and ends[v] is one past the last of
        // vertex v. With ends 3 and 7, vertex 0 has entries 0 to 2 and vertex 1 entries 3 to 6.
        // Fewer than two neighbours give no triangle.
        const quint32 start = v == 0 ? 0 : ends[v - 1];
        for (quint32 k = start + 1; k < ends[v]; ++k) {
            if (cancelled(progress))
                return false;
            m_libraryEdges.AddTriangle(PointByLibraryIndex(v), PointByLibraryIndex(int(neighbours[k - 1])),
                                       PointByLibraryIndex(int(neighbours[k])));
        }
    }
    return true;
}

std::optional<int> CSurfaceXmlLogic::ExtractBoundary(const Definition& definition, CProgressWnd* progress)
{
    if (definition.faceSets.empty())
        return 0;
    int count = 0;
    for (const LXF& face : definition.faceSets.front().faces) {
        if (cancelled(progress))
            return std::nullopt;
        std::array<const CPointDouble*, 4> corners{};
        for (int i = 0; i < face.count; ++i)
            corners[std::size_t(i)] = PointById(face.ids[std::size_t(i)]);
        // Looks only at the corners in use: a triangle leaves the fourth entry null and would
        // otherwise be skipped.
        if (std::any_of(corners.begin(), corners.begin() + face.count, [](auto* p) { return !p; }))
            continue;
        for (int i = 0; i < face.count; ++i) {
            const CPointDouble* a = corners[std::size_t(i)];
            // The remainder closes the ring: three corners give the edges 0-1, 1-2 and 2-0.
            const CPointDouble* b = corners[std::size_t((i + 1) % face.count)];
            // An edge shared by two faces is met twice, and the check of m_missing counts it once.
            if (!m_libraryEdges.Contains(a->id, b->id) && !m_missing.Contains(a->id, b->id)) {
                m_missing.Add({a, b});
                ++count;
            }
        }
    }
    return count;
}

const CPointDouble* CSurfaceXmlLogic::PointById(qint64 id) const
{
    // The map is filled by AddPoints, so before that call no id is found.
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : m_points[std::size_t(found->second)].get();
}

const CPointDouble* CSurfaceXmlLogic::PointByLibraryIndex(int index) const
{
    const auto found = m_byIndex.find(index);
    return found == m_byIndex.end() ? nullptr : m_points[std::size_t(found->second)].get();
}
