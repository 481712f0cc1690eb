#pragma once

#include "platform/base/IconId.h"

struct CgPoint;

/// The picture beside a point in a list: its part in the station setup, else its role. Empty for neither.
[[nodiscard]] IconId pointIcon(const CgPoint& point);
