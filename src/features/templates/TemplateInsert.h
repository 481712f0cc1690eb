#pragma once

#include "platform/base/Status.h"

class CTemplateFile;
struct Pnt;

/// Stores the template's points, all but its base point, as new entered points with the next free ids, and
/// builds its figures through them and `target`, with the current code. No point of the project is replaced.
Status insertTemplate(const CTemplateFile& templ, const Pnt& target);
