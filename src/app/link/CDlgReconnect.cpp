/*
 * Asks how to go on with an instrument connection, offering two large buttons besides the OK
 * button. Both buttons end in finish(), which stores the answer and closes the dialog, and ask()
 * turns the outcome into a Choice.
 */
#include "app/link/CDlgReconnect.h"

#include "app/link/icons.h"
#include "app/link/texts.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CheckBox.h"

#include <QBoxLayout>

CDlgReconnect::CDlgReconnect(const QString& instrument) : CZVDialog(Text::ReconnectTitle)
{
    SetButtonLayout(ButtonLayout::OkOnly);
    SetOkButton(Text::ReconnectCarryOn, Icon::ReconnectNot);
    addChoice(CLoadStr(Text::ReconnectTitle) + u' ' + instrument, Icon::ReconnectNow, Choice::Reconnect);
    addChoice(Text::ReconnectChooseOther, Icon::ReconnectOther, Choice::ChooseInstrument);
    m_automatic = addContent<CheckBox>(Text::ReconnectAutomatically);
    m_automatic->setChecked(ProgramSettings::instance().autoReconnect);
}

CDlgReconnect::Choice CDlgReconnect::ask()
{
    // Leaving the dialog without confirming counts as carrying on, whatever m_choice holds.
    return confirmed() ? m_choice : Choice::CarryOn;
}

void CDlgReconnect::addChoice(const Caption& caption, IconId icon, Choice choice)
{
    auto* button = new CBtn(caption, icon);
    button->EnableLargeFont();
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    content().addWidget(button->onTap([this, choice] { finish(choice); }), 1);
}

void CDlgReconnect::finish(Choice choice)
{
    // The check box and the choice are stored before OnOK(), so both are in place once ask()
    // resumes.
    ProgramSettings::instance().autoReconnect = m_automatic->isChecked();
    m_choice = choice;
    CZVDialog::OnOK();
}
