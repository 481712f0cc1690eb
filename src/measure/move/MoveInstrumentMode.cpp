#include "measure/move/MoveInstrumentMode.h"

#include "instrument/ts/T2.h"
#include "measure/move/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "ui/dialogs/CPrompt.h"

namespace MoveInstrumentMode {

namespace {

/// Asks with the first button to go on, or Yes and No.
bool ask(TextId text, bool yesNo = false)
{
    CPrompt question(Text::MoveTitle);
    question.SetHelpPage(QStringLiteral("Move_Instrument.htm"));
    return yesNo ? question.ShowYesNo(text) : question.ShowConfirm(text);
}

/// Reconnects until the instrument answers or the surveyor gives up.
bool reconnect()
{
    T2& driver = T2::instance();
    for (;;) {
        driver.Disconnect();
        if (driver.Connect())
            return true;
        if (!ask(Text::MoveRetry, true))
            return false;
    }
}

} // namespace

void End()
{
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    ResetMapPrompt();
}

bool Start(TraverseCtrl&)
{
    ResetMapPrompt();
    if (!ask(Text::MoveMeasureNext))
        return false;
    setMapPrompt(CLoadStr(Text::MoveSightNext));
    return true;
}

bool TakeShot(TraverseCtrl& traverse, const Shot& shot)
{
    const QString from = traverse.GetSetup().occupiedName;
    Pnt stored;
    const bool kept = traverse.StoreShot(shot, MeasureCode::Plain, {}, &stored);
    End();
    if (!kept || !ask(Text::MoveNow) || !ask(Text::MoveReconnect))
        return kept;
    if (reconnect() && ask(Text::MoveSetUp))
        traverse.ObserveBacksight(SetupStep::Open, nullptr, nullptr, stored.name, from);
    return true;
}

} // namespace MoveInstrumentMode
