/*
 * Puts the choice between two candidates as a two-button question, Ok for the first and Cancel for
 * the second, with a sketch of the points as its content.
 */
#include "cogo/traverse/SolutionPrompt.h"

#include "cogo/traverse/SolutionSketch.h"
#include "cogo/traverse/icons.h"
#include "cogo/traverse/texts.h"

SolutionPrompt::SolutionPrompt(std::vector<Pnt> known, std::vector<Pnt> candidates)
    : CPrompt(Text::TravChoiceTitle)
{
    SetOkButton(Text::TravChoiceFirst, Icon::SolutionOne);
    SetCancelButton(Text::TravChoiceSecond, Icon::SolutionTwo);
    appendContent(new SolutionSketch(std::move(known), std::move(candidates)));
}
