#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <chrono>

class CEditEx;
class CheckBox;
class CStaticEx;
class QScrollArea;

/// The program's one message, question and text-input box. A long message scrolls.
/// For the plain cases use the functions of namespace Prompt below.
class CPrompt : public CZVDialog {
    Q_OBJECT

public:
    /// Which button has the focus when the prompt opens.
    enum class Focus { First, Second };

    /// `sound` is the application sound played on opening. With `autoClose` the prompt ends by itself, as
    /// if cancelled.
    explicit CPrompt(const Caption& caption = {}, AppSound sound = AppSound::Prompt,
                     std::chrono::milliseconds autoClose = {});

    // A `checkText` adds a check box under the message. Captions set with SetOkButton, SetCancelButton and
    // SetExtraButton hold, unless the variant names its own. A bool result is true for the first button.
    DialogResult Show(const Caption& message, Focus focus = Focus::First, const Caption& checkText = {});
    bool ShowOkCancel(const Caption& message, Focus focus = Focus::First, const Caption& checkText = {});
    DialogResult ShowThreeButtons(const Caption& message, Focus focus = Focus::First,
                                  const Caption& checkText = {});
    bool ShowYesNo(const Caption& message, Focus focus = Focus::First, const Caption& checkText = {},
                   const Caption& yes = {}, const Caption& no = {});
    /// "Continue" or Cancel.
    bool ShowConfirm(const Caption& message, const Caption& checkText = {});
    /// One button, "OK".
    void ShowMessage(const Caption& message, const Caption& checkText = {}, const Caption& button = {});
    /// One button, "Continue".
    void ShowInfo(const Caption& message, const Caption& checkText = {}, const Caption& button = {});
    /// Asks for a line of at most `limit` characters (0: any length); read it with inputText.
    bool ShowInput(const Caption& message, const QString& defaultText = {}, int limit = 0);

    void setChecked(bool checked);
    [[nodiscard]] bool isChecked() const;
    [[nodiscard]] QString inputText() const;
    /// The input field, to mask it or give it a kind before ShowInput.
    [[nodiscard]] CEditEx& inputField() const { return *m_input; }

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void focusFirstControl() override;

private:
    QWidget* buildMessageArea();
    void showOneButton(const Caption& message, const Caption& checkText, const Caption& button);

    QScrollArea* m_scroller = nullptr;
    CStaticEx* m_symbol = nullptr;
    CStaticEx* m_message = nullptr;
    CEditEx* m_input = nullptr;
    CheckBox* m_check = nullptr;
    AppSound m_sound;
    std::chrono::milliseconds m_autoClose;
    Focus m_focus = Focus::First;
};

/// One-line prompts. An empty title stands for the product's name.
namespace Prompt {

void message(const Caption& title, const Caption& text);
void info(const Caption& title, const Caption& text);
[[nodiscard]] bool yesNo(const Caption& title, const Caption& question,
                         CPrompt::Focus focus = CPrompt::Focus::First);
[[nodiscard]] bool okCancel(const Caption& title, const Caption& question);
/// The typed line, or nothing when cancelled.
[[nodiscard]] std::optional<QString> input(const Caption& title, const Caption& question,
                                           const QString& defaultText = {}, int limit = 0);
/// Shows the message of a failed `status`. Returns whether it succeeded.
bool succeeded(const Status& status, const Caption& title = {});

} // namespace Prompt
