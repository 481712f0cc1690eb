#pragma once

#include "instrument/targets/CTarget.h"

#include <vector>

/// The built-in targets of all families, with which every target list begins.
[[nodiscard]] std::vector<CTarget> defaultTargets();
