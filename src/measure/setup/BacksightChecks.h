#pragma once

#include "measure/setup/structSetupRec.h"

#include <optional>

struct TraverseState;

/// Fills the check values and the reciprocal comparison of `record` from its backsight shot. `occupied` and
/// `backsight` are the record's points as stored; `traverse` is the running traverse. `scale` turns a ground
/// distance into a grid one. Every value that cannot be formed is left undefined.
void ComputeBacksightChecks(structSetupRec& record, const std::optional<Pnt>& occupied,
                            const std::optional<Pnt>& backsight, const TraverseState& traverse, double scale);
