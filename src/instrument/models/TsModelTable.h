#pragma once

#include "instrument/models/TsModelRows.h"

#include <QString>

#include <optional>
#include <vector>

/// The list of targets that suits a model; the numbers are stored with every target.
enum class TargetFamily {
    Generic = 0, ///< any other model; also the family of the targets a user creates
    GeoCom = 1,
    BriskoRobot = 2,
    Brisko = 3,
    Flinta = 4,
    Tps1100 = 5,
    Gsi = 6,
    Pellam = 7,
};

/// Look-ups in the built-in tables of total stations and 3D distance meters.
namespace TsModelTable {

/// The total-station row of that code, or null.
[[nodiscard]] const ModelEntry* find(ModelCode code);
/// Empty for a code in neither table.
[[nodiscard]] QString modelName(ModelCode code);
/// Empty for an unknown make.
[[nodiscard]] QString makeName(ModelCode make);
/// The models of a make in ascending order of their codes.
[[nodiscard]] std::vector<ModelCode> modelsOf(ModelCode make);
[[nodiscard]] TargetFamily targetFamily(ModelCode code);
/// The search a new profile of the model starts with.
[[nodiscard]] SearchMode defaultSearchMode(ModelCode code);

} // namespace TsModelTable
