/*
 * Offers several ways to turn the instrument, each sent as one driver command. Turn To and the
 * face change give absolute angles, while Turn By and the quarter turns give amounts to add. The
 * two typed fields are tied to m_horizontal and m_zenith, which the button handlers read at the
 * tap. All of them end in turn(), which closes the progress window and reports a failure; the face
 * change needs an angle reading first.
 */
#include "tsui/motion/CT2SetAngleDlg.h"

#include "instrument/ts/T2.h"
#include "tsui/motion/icons.h"
#include "tsui/motion/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/texts.h"

namespace {

constexpr double kLevelZenith = 90;
constexpr double kQuarterTurn = 90;
constexpr double kHalfTurn = 180;
constexpr double kFullTurn = 360;

T2& driver()
{
    return T2::instance();
}

double orZero(double value)
{
    return defined(value) ? value : 0;
}

} // namespace

CT2SetAngleDlg::CT2SetAngleDlg() : CZVDialog(Text::SetAngleTitle, "set_angle.htm")
{
    useCloseButtonOnly();
    // Read once as the dialog is built; the fields and the turn buttons take their enabled state
    // from it. CanTurn is asked only over a working link.
    const bool usable = driver().CheckLink() && driver().CanTurn();
    ValueField* horizontal = form().addAngle(Text::SetAngleHorizontal, m_horizontal);
    ValueField* zenith = form().addAngle(Text::SetAngleZenith, m_zenith);
    for (ValueField* field : {horizontal, zenith}) {
        field->setOptional();
        field->setEnabled(usable);
    }
    ButtonRow* turns = form().addButtons();
    turns->add(Text::SetAngleTurnTo, Icon::TurnTo, [this] {
        turn(Text::SetAngleTurningTo, [this] {
            // With 45 typed and the zenith left empty this turns to 45 and 90; the same input
            // makes Turn By add 45 and 0.
            return driver().TurnToAngles(orZero(m_horizontal), defined(m_zenith) ? m_zenith : kLevelZenith,
                                         true, driver().ShowProgress(Text::SetAngleTurningTo, {}));
        });
    });
    turns->add(Text::SetAngleTurnBy, Icon::TurnBy, [this] {
        turn(Text::SetAngleTurningBy, [this] {
            return driver().TurnRelative(orZero(m_horizontal), orZero(m_zenith), true,
                                         driver().ShowProgress(Text::SetAngleTurningBy, {}));
        });
    });
    ButtonRow* quick = form().addButtons();
    quick->add(Text::SetAngleQuarterLeft, Icon::QuarterLeft, [this] {
        turn(Text::SetAngleTurningLeft, [] {
            return driver().TurnRelative(-kQuarterTurn, 0, true,
                                         driver().ShowProgress(Text::SetAngleTurningLeft, {}));
        });
    });
    quick->add(Text::SetAngleQuarterRight, Icon::QuarterRight, [this] {
        turn(Text::SetAngleTurningRight, [] {
            return driver().TurnRelative(kQuarterTurn, 0, true,
                                         driver().ShowProgress(Text::SetAngleTurningRight, {}));
        });
    });
    quick->add(Text::SetAngleChangeFace, Icon::ChangeFace, [this] { changeFace(); });
    // The parent test picks the buttons of the two rows only, so that the dialog's other buttons
    // keep their state.
    for (QWidget* button : findChildren<CBtn*>())
        if (button->parentWidget() == turns || button->parentWidget() == quick)
            button->setEnabled(usable);
}

void CT2SetAngleDlg::turn(const Caption&, const std::function<bool()>& command)
{
    const bool turned = command();
    // Hidden after success and failure alike, and before the error message opens.
    driver().HideProgress();
    if (!turned)
        driver().ShowOperationError(CLoadStr(Text::SetAngleFailed));
}

void CT2SetAngleDlg::changeFace()
{
    CProgressWnd* progress = driver().ShowProgress(Text::SetAngleChangingFace, {});
    const std::optional<Shot> reading = driver().Measure(MeasureKind::Angles, progress);
    if (!reading) {
        // A failed reading turns nothing, and says nothing.
        driver().HideProgress();
        driver().SetLastStatus({});
        return;
    }
    // A reading of 30 and 85 turns to 210 and 275, the same sight in the other face. Turning back
    // from 210 and 275 asks for 390 and 85, as the sum is not reduced here.
    turn(Text::SetAngleChangingFace, [&] {
        return driver().TurnToAngles(reading->horizontal + kHalfTurn, kFullTurn - reading->zenith, true,
                                     progress);
    });
}
