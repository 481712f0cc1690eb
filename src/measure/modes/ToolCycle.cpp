#include "measure/modes/ToolCycle.h"

#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"

#include <QTimer>

bool afterToolDialog(DialogResult result)
{
    ObservationStripBase* strip = ObservationStripBase::find();
    if (result == DialogResult::Cancel) {
        if (strip)
            strip->RestoreMeasureMode();
        return false;
    }
    // The strip is still ending the measurement that opened the dialog: measure once it has.
    if (result == DialogResult::Ok && ProgramSettings::instance().quickMeasureMode && strip)
        QTimer::singleShot(0, [] {
            if (ObservationStripBase* now = ObservationStripBase::find())
                now->Measure();
        });
    return true;
}
