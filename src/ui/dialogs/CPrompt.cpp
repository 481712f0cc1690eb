/*
 * Builds one box from a symbol, a message, an input field and a check box, the last two hidden
 * until a variant needs them. The variants set buttons and captions first and then end in Show,
 * which picks the symbol from the buttons, plays the sound and blocks in DoModal until there is an
 * answer. The check state and the typed text stay in the widgets, so they can be read after the
 * call returns, as long as the prompt object exists. The functions of namespace Prompt wrap this
 * in a short-lived object.
 */
#include "ui/dialogs/CPrompt.h"

#include "platform/base/Status.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/icons.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/theme/IconLoader.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSymbolSize = 24;
constexpr int kSideMargin = 8;

} // namespace

CPrompt::CPrompt(const Caption& caption, AppSound sound, std::chrono::milliseconds autoClose)
    : CZVDialog(caption), m_sound(sound), m_autoClose(autoClose)
{
    setHeaderIcon(HeaderIcon::Keypad, false);
    appendContent(buildMessageArea());
    // Added after the message area and outside its scroller, so a long message cannot scroll the
    // check box out of view.
    m_check = addContent<CheckBox>();
    m_check->hide();
}

QWidget* CPrompt::buildMessageArea()
{
    m_symbol = new CStaticEx;
    m_message = new CStaticEx({}, Theme::FontRole::Large);
    m_message->wrapAnywhere();
    m_input = new CEditEx;
    m_input->hide();

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    const int margin = CHiDpi::ScaleX(kSideMargin);
    column->setContentsMargins(margin, Theme::gap(), margin, Theme::gap());
    column->setSpacing(margin);
    auto* line = new QHBoxLayout;
    line->setSpacing(margin);
    line->addWidget(m_symbol, 0, Qt::AlignTop);
    line->addWidget(m_message, 1);
    // Spare height is split 2 to 3, which puts a short message a little above the middle: of 100
    // spare pixels about 40 go above it and 60 below.
    column->addStretch(2);
    column->addLayout(line);
    column->addWidget(m_input);
    column->addStretch(3);

    m_scroller = new QScrollArea;
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidget(body);
    return m_scroller;
}

DialogResult CPrompt::Show(const Caption& message, Focus focus, const Caption& checkText)
{
    // Asks isHidden, which tells whether the layout took a button away. isVisible would be false
    // for both, since the dialog is not open yet.
    const bool isQuestion = !okButton().isHidden() && !cancelButton().isHidden();
    m_symbol->setPixmap(iconPixmap(isQuestion ? Icon::PromptQuestion : Icon::PromptMessage,
                                   CHiDpi::ScaleX(kSymbolSize), Theme::kAccent));
    m_message->setText(message.text());
    m_focus = focus;
    if (!checkText.isEmpty()) {
        m_check->setText(checkText.text());
        m_check->show();
    }

    if (auto* app = CTYBaseApp::find())
        app->PlayAppSound(m_sound);
    // Being local, the timer ends with DoModal and cannot dismiss a later showing. With a zero
    // m_autoClose it is never started.
    QTimer closer;
    if (m_autoClose.count() > 0) {
        connect(&closer, &QTimer::timeout, this, &CPrompt::dismiss);
        closer.start(m_autoClose);
    }
    return DoModal();
}

bool CPrompt::ShowOkCancel(const Caption& message, Focus focus, const Caption& checkText)
{
    return Show(message, focus, checkText) == DialogResult::Ok;
}

DialogResult CPrompt::ShowThreeButtons(const Caption& message, Focus focus, const Caption& checkText)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    return Show(message, focus, checkText);
}

bool CPrompt::ShowYesNo(const Caption& message, Focus focus, const Caption& checkText, const Caption& yes,
                        const Caption& no)
{
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(yes.isEmpty() ? Text::Yes : yes, Icon::Ok);
    SetCancelButton(no.isEmpty() ? Text::No : no, Icon::Cancel);
    return ShowOkCancel(message, focus, checkText);
}

bool CPrompt::ShowConfirm(const Caption& message, const Caption& checkText)
{
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(Text::Continue, Icon::Ok);
    return ShowOkCancel(message, Focus::First, checkText);
}

void CPrompt::ShowMessage(const Caption& message, const Caption& checkText, const Caption& button)
{
    showOneButton(message, checkText, button.isEmpty() ? Text::Ok : button);
}

void CPrompt::ShowInfo(const Caption& message, const Caption& checkText, const Caption& button)
{
    showOneButton(message, checkText, button.isEmpty() ? Text::Continue : button);
}

void CPrompt::showOneButton(const Caption& message, const Caption& checkText, const Caption& button)
{
    // The one button is the cancel button in the look of the primary one. It ends the dialog with
    // Cancel, so the result says nothing and is dropped.
    SetButtonLayout(ButtonLayout::CancelOnly);
    SetCancelButton(button, Icon::Ok);
    cancelButton().setLook(CBtn::Look::Primary);
    Show(message, Focus::Second, checkText);
}

bool CPrompt::ShowInput(const Caption& message, const QString& defaultText, int limit)
{
    setHeaderIcon(HeaderIcon::Keypad, true);
    m_symbol->hide();
    // Zero or less leaves the field's own limit as it is.
    if (limit > 0)
        m_input->setMaxLength(limit);
    m_input->setText(defaultText);
    m_input->setAccessibleName(message.text());
    m_input->show();
    return ShowOkCancel(message);
}

void CPrompt::setChecked(bool checked)
{
    m_check->setChecked(checked);
}

bool CPrompt::isChecked() const
{
    return m_check->isChecked();
}

QString CPrompt::inputText() const
{
    return m_input->text();
}

bool CPrompt::PreTranslateMessage(QKeyEvent& key)
{
    QScrollBar* bar = m_scroller->verticalScrollBar();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in an input prompt accepts the line unless Cancel has the focus. Without a field,
        // or on Cancel, the base class handles the key and triggers the focused button.
        if (m_input->isHidden() || focusWidget() == &cancelButton())
            break;
        okButton().trigger();
        return true;
    case Qt::Key_Down: bar->triggerAction(QScrollBar::SliderSingleStepAdd); return true;
    case Qt::Key_Up: bar->triggerAction(QScrollBar::SliderSingleStepSub); return true;
    default: break;
    }
    return CZVDialog::PreTranslateMessage(key);
}

// A visible input field wins over m_focus. Otherwise OK takes the focus when Cancel is hidden, or
// when First was asked for and OK is there; Cancel takes it in the remaining cases, so a prompt
// with one button always focuses that one.
void CPrompt::focusFirstControl()
{
    if (!m_input->isHidden())
        m_input->setFocus(Qt::TabFocusReason);
    else if (cancelButton().isHidden() || (m_focus == Focus::First && !okButton().isHidden()))
        okButton().setFocus();
    else
        cancelButton().setFocus();
}

void Prompt::message(const Caption& title, const Caption& text)
{
    CPrompt{title}.ShowMessage(text);
}

void Prompt::info(const Caption& title, const Caption& text)
{
    CPrompt{title}.ShowInfo(text);
}

bool Prompt::yesNo(const Caption& title, const Caption& question, CPrompt::Focus focus)
{
    return CPrompt{title}.ShowYesNo(question, focus);
}

bool Prompt::okCancel(const Caption& title, const Caption& question)
{
    return CPrompt{title}.ShowOkCancel(question);
}

std::optional<QString> Prompt::input(const Caption& title, const Caption& question,
                                     const QString& defaultText, int limit)
{
    // The prompt needs a name here because its field is read after the dialog has closed. An empty
    // line that was accepted comes back as an empty string, which differs from nothing.
    CPrompt prompt(title);
    if (!prompt.ShowInput(question, defaultText, limit))
        return std::nullopt;
    return prompt.inputText();
}

bool Prompt::succeeded(const Status& status, const Caption& title)
{
    // Only a failure opens a prompt, so callers can pass every status through here and branch on
    // the result.
    if (!status)
        message(title, status.message());
    return static_cast<bool>(status);
}
