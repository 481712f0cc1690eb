/*
 * Brings an alignment's elements in order and tells the user about it; the turning happens even
 * without `showReport`, and an empty report shows no message.
 */
#include "roads/RoadCommands.h"

#include "roads/RoadTexts.h"
#include "roads/texts.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"

void CheckElements(AlignmentTY& alignment, bool showReport)
{
    const auto turned = alignment.MakeTangential(ProgramSettings::instance().staking.forceTangential);
    if (!showReport)
        return;
    if (const QString report = elementCheckReport(alignment, turned); !report.isEmpty())
        Prompt::message(Text::ElementCheckTitle, report);
}
