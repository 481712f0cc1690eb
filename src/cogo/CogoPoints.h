#pragma once

#include "platform/geometry/Pnt.h"

#include <optional>

class CEditEx;
class Caption;

/// The project point of exactly that name, with its name; nothing for an empty name or none.
[[nodiscard]] std::optional<Pnt> projectPoint(const QString& name);
/// The point whose name the user committed in `field`. A name that names no point is refused with a message
/// under `title` and the field is emptied.
[[nodiscard]] std::optional<Pnt> takePointField(CEditEx& field, const Caption& title);
