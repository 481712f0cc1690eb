#pragma once

#include <optional>

/// The memory that programs can still get without swapping; nothing when the system does not tell.
[[nodiscard]] std::optional<double> availableMemoryKB();
