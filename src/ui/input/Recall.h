#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/Caption.h"
#include "ui/units/CSurveyUtility.h"

#include <optional>

class CgPoint;

// Typed input and point names, read with a message to the user when that fails. An empty text fails without
// a message. The message is captioned `title`, or by what was being read when that is empty.

[[nodiscard]] std::optional<double> RecallDistance(const QString& text, DistanceInput input = {},
                                                   const Caption& title = {});
[[nodiscard]] std::optional<double> RecallDirection(const QString& text, AngleInput input = {},
                                                    const Caption& title = {});

/// Whether the user is told that the project has no such point.
enum class IfMissing { Warn, Silent };

/// The project's point of that name, or null. Do not keep the pointer.
[[nodiscard]] const CgPoint* GetPointByName(const QString& name, IfMissing ifMissing = IfMissing::Warn);
[[nodiscard]] bool PointExists(const QString& name, IfMissing ifMissing = IfMissing::Warn);
