/*
 * Compares free memory with a caller's threshold and can warn the user.
 */
#include "app/support/MemoryWatch.h"

#include "app/support/texts.h"
#include "platform/base/Memory.h"
#include "platform/base/NumberText.h"
#include "ui/dialogs/CPrompt.h"

bool MemoryWatch::check(double thresholdKB, bool warn)
{
    if (!m_enabled)
        return true;
    const std::optional<double> free = availableMemoryKB();
    // When free memory cannot be measured, it counts as enough.
    if (!free || *free >= thresholdKB)
        return true;
    if (warn) {
        CPrompt prompt(Text::LowMemoryTitle);
        prompt.setChecked(true);
        prompt.ShowMessage(CLoadStr(Text::LowMemoryWarning).arg(formatFixed(thresholdKB, 0)),
                           Text::LowMemoryKeepWarning);
        // Once the box is cleared, later calls on this object return true without measuring.
        m_enabled = prompt.isChecked();
    }
    return false;
}
