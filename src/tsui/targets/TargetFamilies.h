#pragma once

#include "instrument/models/TsModelTable.h"

/// The makers whose instruments share a convention for prism constants and the dialogs' help pages.
enum class FamilyGroup {
    Leica,  ///< families 1, 5 and 6: constants 34.4 mm above the absolute ones
    Hollin, ///< families 2, 3 and 4
    Other,
};

[[nodiscard]] constexpr FamilyGroup familyGroup(TargetFamily family)
{
    switch (family) {
    case TargetFamily::GeoCom:
    case TargetFamily::Tps1100:
    case TargetFamily::Gsi: return FamilyGroup::Leica;
    case TargetFamily::BriskoRobot:
    case TargetFamily::Brisko:
    case TargetFamily::Flinta: return FamilyGroup::Hollin;
    default: return FamilyGroup::Other;
    }
}
