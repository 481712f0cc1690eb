#include "bench/Figure.h"
#include "platform/terrain/TinSurface.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <random>

FIGURE(tin_100k)
{
    constexpr int kPoints = 100'000;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> spread(0, 1000);
    std::vector<Coord3> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back({5'400'000 + spread(random), 500'000 + spread(random), 100 + spread(random) / 50});

    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;
    std::vector<Kernel::Point_2> bare;
    for (const Coord3& p : points)
        bare.emplace_back(p.east, p.north);
    // The median of rounds by turns: the best of either side may come from a spell of the machine that the
    // other never had.
    const auto [ours, reference] = medianRoundByTurns(
        41,
        [&] {
            return bestSeconds(1, [&] {
                // A surface ready for drawing, lookups and volumes: triangulated, and its triangles listed.
                const TinSurface surface = TinSurface::build(points, {}, {});
                benchmark::DoNotOptimize(surface.mesh().faces.size());
            });
        },
        [&] {
            return bestSeconds(1, [&] {
                Cdt cdt;
                cdt.insert(bare.begin(), bare.end());
                benchmark::DoNotOptimize(cdt.number_of_faces());
            });
        });
    return Figure::ratio(ours, reference, 1.05);
}
