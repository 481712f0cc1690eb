#pragma once

#include "ui/dialogs/CZVDialog.h"

class CheckBox;

/// Asks what to do about an instrument link that is gone.
class CDlgReconnect : public CZVDialog {
public:
    enum class Choice { CarryOn, Reconnect, ChooseInstrument };

    /// `instrument` describes the current one, for the reconnect button.
    explicit CDlgReconnect(const QString& instrument);

    [[nodiscard]] Choice ask();

protected:
    void OnOK() override { finish(Choice::CarryOn); }

private:
    void addChoice(const Caption& caption, IconId icon, Choice choice);
    void finish(Choice choice);

    CheckBox* m_automatic;
    Choice m_choice = Choice::CarryOn;
};
