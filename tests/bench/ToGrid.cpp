/*
 * Times ConvertToGrid on 100,000 positions around 49 N 117 W against bare PROJ calls on the same
 * positions, the two by turns, and allows it 1.05 times PROJ's time.
 */
#include "bench/Figure.h"
#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"

#include <proj.h>

FIGURE(to_grid)
{
    constexpr int kPositions = 100'000;
    const auto positionAt = [](int i) { return GeoPos{49 + i * 1e-6, -117 + i * 1e-6, 500}; };

    ProgramSettings settings;
    settings.jobCoordSys = "UTM84-11N";
    const CTransform transform;
    CGPSPosition position;
    const Proj::Object bare =
        Proj::own(proj_create_crs_to_crs(Proj::context(), "EPSG:4326", "EPSG:32611", nullptr));
    const auto [ours, reference] = bestSecondsByTurns(
        31,
        [&] {
            for (int i = 0; i < kPositions; ++i)
                benchmark::DoNotOptimize(position.ConvertToGrid(positionAt(i))->north);
        },
        [&] {
            for (int i = 0; i < kPositions; ++i) {
                const GeoPos at = positionAt(i);
                // EPSG:4326 takes latitude before longitude, in degrees, and nothing here
                // normalises the axes, so this order must stay. HUGE_VAL marks a coordinate
                // without a time.
                benchmark::DoNotOptimize(proj_trans(
                    bare.get(), PJ_FWD, proj_coord(at.latitude, at.longitude, at.height, HUGE_VAL)));
            }
        });
    return Figure::ratio(ours, reference, 1.05);
}
