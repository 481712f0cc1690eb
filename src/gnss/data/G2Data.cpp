#include "gnss/data/G2Data.h"

void G2Data::SetNoSolution()
{
    position.solution = Solution::None;
    position.hasDeviations = false;
    position.grid.reset();
}

void G2Data::ApplyCorrectionAgeLimit(int required, double ageLimit, bool allowLBand, bool allowModelClasses)
{
    const int current = position.solution;
    if (!correction.age || *correction.age <= ageLimit || current == Solution::None ||
        !Solution::usesReferenceStation(required))
        return;
    const bool lBand = current == Solution::LBand || current == Solution::LBandDifferential ||
                       current == Solution::LBandPrecise;
    const bool modelClass = current == Solution::ModelFloat1 || current == Solution::ModelFloat2 ||
                            current == Solution::ModelFloat3 || current == Solution::ModelFixed1 ||
                            current == Solution::ModelFixed2 || current == Solution::ModelFixed3;
    if ((lBand && allowLBand) || (modelClass && allowModelClasses))
        return;
    position.solution = Solution::OldCorrections;
}
