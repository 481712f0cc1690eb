/*
 * Slices every triangle at each multiple of the interval and files the resulting pieces by level,
 * then joins the pieces of one level into open or closed lines. A piece end is held as the mesh
 * edge it crosses, not as coordinates, so neighbouring triangles share exactly the same end and
 * joining needs no tolerance. Coordinates are worked out only once a line is complete.
 */
#include "platform/terrain/Contours.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

/// An edge crossing of one level: the two vertices, the lower number first.
struct Crossing {
    int a;
    int b;
    bool operator==(const Crossing&) const = default;
};

size_t qHash(Crossing c, size_t seed = 0)
{
    return qHashMulti(seed, c.a, c.b);
}

struct Piece {
    Crossing from;
    Crossing to;
    bool used = false;
};

/// Joins the pieces of one level into lines.
void chain(const Mesh& mesh, double level, std::vector<Piece>& pieces, std::vector<ContourLine>& out)
{
    // Each piece is listed under both ends, since its direction is arbitrary and a line may enter
    // it from either side.
    QMultiHash<Crossing, int> at;
    for (int i = 0; i < int(pieces.size()); ++i) {
        at.insert(pieces[i].from, i);
        at.insert(pieces[i].to, i);
    }
    // The division cannot meet zero: an edge is only recorded when one end is below the level and
    // the other is not. From 9 to 12 at level 10, t is 1/3.
    const auto position = [&](Crossing c) {
        const Coord3 p = mesh.world(c.a), q = mesh.world(c.b);
        const double t = (level - p.elev) / (q.elev - p.elev);
        return Coord3{p.north + t * (q.north - p.north), p.east + t * (q.east - p.east), level};
    };
    const auto next = [&](Crossing c, int except) {
        for (auto it = at.find(c); it != at.end() && it.key() == c; ++it)
            if (it.value() != except && !pieces[std::size_t(it.value())].used)
                return it.value();
        return -1;
    };
    for (int start = 0; start < int(pieces.size()); ++start) {
        if (pieces[std::size_t(start)].used)
            continue;
        pieces[std::size_t(start)].used = true;
        std::vector<Crossing> line{pieces[std::size_t(start)].from, pieces[std::size_t(start)].to};
        // Forward from the end, then backward from the start.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = start, j; (j = next(line.back(), i)) >= 0; i = j) {
                Piece& piece = pieces[std::size_t(j)];
                piece.used = true;
                line.push_back(piece.from == line.back() ? piece.to : piece.from);
            }
            // The first reversal puts the start of the line at its back, so that the second pass
            // extends it there; the second reversal restores the direction.
            std::ranges::reverse(line);
        }
        ContourLine contour{.level = level};
        // The smallest ring has three pieces and so four entries, the last repeating the first;
        // the repeat is dropped below.
        contour.closed = line.size() > 3 && line.front() == line.back();
        if (contour.closed)
            line.pop_back();
        for (const Crossing& c : line)
            contour.vertices.push_back(position(c));
        // A level that only touches a peak or a pit gives a line of no length.
        const bool hasLength = std::ranges::any_of(contour.vertices, [&](const Coord3& v) {
            return v.north != contour.vertices.front().north || v.east != contour.vertices.front().east;
        });
        if (hasLength)
            out.push_back(std::move(contour));
    }
}

} // namespace

std::vector<ContourLine> contours(const Mesh& mesh, double interval)
{
    std::vector<ContourLine> lines;
    if (!(interval > 0.0) || mesh.faces.empty())
        return lines;
    double low = INFINITY, high = -INFINITY;
    for (const auto& face : mesh.faces)
        for (int v : face) {
            low = std::min(low, mesh.vertices[v].z);
            high = std::max(high, mesh.vertices[v].z);
        }
    // Levels are whole multiples of the interval: heights 3 to 11 at interval 2 give first 2 and
    // last 5, so levels 4, 6, 8 and 10.
    const double first = std::ceil(low / interval), last = std::floor(high / interval);
    // Compared as doubles, before the cast, because a huge count would not fit an int.
    if (last - first + 1 > kMostContourLevels)
        return lines;
    const int levels = int(last - first) + 1;
    if (levels <= 0)
        return lines;

    // A vertex at a level counts as above it, so that a line through a vertex is drawn once.
    std::vector<std::vector<Piece>> byLevel(std::size_t(levels), std::vector<Piece>{});
    for (const auto& face : mesh.faces) {
        const double z0 = mesh.vertices[face[0]].z, z1 = mesh.vertices[face[1]].z,
                     z2 = mesh.vertices[face[2]].z;
        const double faceLow = std::min({z0, z1, z2}), faceHigh = std::max({z0, z1, z2});
        // These are indexes into byLevel. With first 2 and interval 2, a face from 5 to 9 gets 1
        // to 2, levels 6 and 8.
        const int from = std::max(0, int(std::ceil(faceLow / interval) - first));
        const int to = std::min(levels - 1, int(std::floor(faceHigh / interval) - first));
        for (int k = from; k <= to; ++k) {
            const double level = (first + k) * interval;
            Crossing found[2];
            int count = 0;
            for (int e = 0; e < 3; ++e) {
                const int a = face[e], b = face[(e + 1) % 3];
                // Three corners split by a level give two such edges, otherwise none; a face lying
                // flat at the level gives no piece.
                if ((mesh.vertices[a].z >= level) != (mesh.vertices[b].z >= level) && count < 2)
                    found[count++] = {std::min(a, b), std::max(a, b)};
            }
            if (count == 2)
                byLevel[std::size_t(k)].push_back({found[0], found[1]});
        }
    }
    for (int k = 0; k < levels; ++k)
        chain(mesh, (first + k) * interval, byLevel[std::size_t(k)], lines);
    return lines;
}

// Rounds a tenth of the range up to 1, 2, 5 or 10 times a power of ten: 37 gives 3.7 and so 5, 70
// gives 7 and so 10.
double roundContourInterval(double heightRange)
{
    if (!(heightRange > 0.0))
        return 1.0;
    const double rough = heightRange / 10.0;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0})
        if (rough <= step * decade)
            return step * decade;
    return 10.0 * decade;
}
