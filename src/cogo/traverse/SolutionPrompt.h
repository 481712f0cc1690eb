#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/dialogs/CPrompt.h"

#include <vector>

/// Asks which of an intersection's two candidates to keep. The question covers the map, so it carries its
/// own sketch of the known points and the candidates. Show it with `Show(message)`: Ok is the first
/// candidate.
class SolutionPrompt : public CPrompt {
    Q_OBJECT

public:
    SolutionPrompt(std::vector<Pnt> known, std::vector<Pnt> candidates);
};
