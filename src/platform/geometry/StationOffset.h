#pragma once

#include "platform/base/Defined.h"

/// A position relative to a line of any shape: how far along it, and how far to its right (negative: left).
struct StationOffset {
    double station = kUndefined;
    double offset = kUndefined;
};
