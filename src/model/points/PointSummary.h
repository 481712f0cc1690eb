#pragma once

#include <QString>

#include <span>

struct CgPoint;

/// How many points there are, their extents, the runs of numbers that name them and the numbers still free.
/// Only a name that is exactly a whole number counts as one: not 007, not 12A.
[[nodiscard]] QString GetSummaryText(std::span<const CgPoint* const> points);
