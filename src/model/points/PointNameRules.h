#pragma once

#include <QString>

/// Why a text cannot name a point.
enum class PointNameFault { None, Empty, NotWholeNumber, TooLong, NotAscii };

/// The first rule that the name breaks. Names must be whole numbers while alphanumeric ids are switched off.
[[nodiscard]] PointNameFault checkPointName(const QString& name);

/// What to tell the user about a refused name; empty for a valid and for an empty one.
[[nodiscard]] QString pointNameMessage(const QString& name);
