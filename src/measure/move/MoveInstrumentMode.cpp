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
    // Steps 2 and 3 of the move, once the next station is in the project as `to`.
    const auto moveTo = [&traverse, from](const QString& to) {
        if (!ask(Text::MoveNow) || !ask(Text::MoveReconnect))
            return;
        if (reconnect() && ask(Text::MoveSetUp))
            traverse.ObserveBacksight(SetupStep::Open, nullptr, nullptr, to, from);
    };
    Pnt stored;
    if (traverse.StoreShot(shot, MeasureCode::Plain, {}, &stored)) {
        End();
        moveTo(stored.name);
        return true;
    }
    // A shot to be averaged into a point the surveyor picks after the store dialog: the move goes on with
    // that point once it is averaged, and ends without one.
    traverse.whenStoreSettled([&traverse, moveTo] {
        End();
        if (const std::optional<QString> into = traverse.averagedInto())
            moveTo(*into);
    });
    return false;
}

} // namespace MoveInstrumentMode
