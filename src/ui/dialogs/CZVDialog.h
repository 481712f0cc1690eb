#pragma once

#include "platform/base/IconId.h"
#include "ui/Caption.h"
#include "ui/dialogs/CZVHeader.h"
#include "ui/pages/Page.h"

#include <optional>

class CBtn;
class Form;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;
class Status;

/// The buttons along the bottom of a dialog.
enum class ButtonLayout {
    None = 0,
    OkCancel = 1,
    CancelOnly = 2, ///< the second button across the row; usually captioned Text::Close
    OkExtraCancel = 3,
    OkNarrowExtraCancel = 4,
    OkOnly = 5,
    BackOnly = 6, ///< the second button across the row, reading "Back"
};

/// The base of every dialog: a page with a title bar, a content area and up to three bottom buttons.
/// Escape never closes it; Enter moves to the next control, except on OK and Cancel.
///
///     AntennaDlg::AntennaDlg(Antenna antenna) : CZVDialog(Text::Antenna, "Antenna.htm"), m_antenna(antenna)
///     {
///         form().addText(Text::Name, m_antenna.name);
///         form().addLength(Text::Height, m_antenna.height);
///     }
///
///     void AntennaDlg::OnOK()
///     {
///         if (m_antenna.name.isEmpty())
///             return showMessage(Text::NameMissing);
///         CZVDialog::OnOK();
///     }
class CZVDialog : public Page {
    Q_OBJECT

public:
    /// Without a title the dialog carries the product's name.
    explicit CZVDialog(const Caption& title = {}, const QString& helpPage = {});
    CZVDialog(const Caption& title, const char* helpPage);

    /// Shows the dialog and returns when it has ended.
    virtual DialogResult DoModal();
    /// DoModal for callers that only care whether it ended with OK.
    [[nodiscard]] bool confirmed() { return DoModal() == DialogResult::Ok; }

    /// Initialises the dialog on first use and, with `show`, brings it to the top. Returns at once.
    virtual void ShowModeless(bool show = true);
    /// Hides a modeless dialog; ShowModeless brings it back as it was.
    void EndModeless();
    /// Hides a modeless dialog; the next ShowModeless initialises it again.
    void CloseModeless();
    /// Ends the dialog, modal or modeless.
    void EndDialog(DialogResult result);

    void SetTitle(const Caption& title);
    [[nodiscard]] const QString& title() const { return m_title; }
    /// `page` is a file of the help folder. The help button shows only when it exists.
    void SetHelpPage(const QString& page);
    /// Offers or withholds a button of the title bar. All are offered to begin with.
    void setHeaderIcon(HeaderIcon icon, bool offered);

    // The buttons change at once. An empty caption or an omitted icon keeps the present one.
    void SetButtonLayout(ButtonLayout layout);
    void SetOkButton(const Caption& caption, std::optional<IconId> icon = {});
    void SetCancelButton(const Caption& caption, std::optional<IconId> icon = {});
    void SetExtraButton(const Caption& caption, std::optional<IconId> icon = {});
    void SetExtraButtonTip(const Caption& tip);
    /// Gives the first button two thirds of the row in the OkCancel layout.
    void setWideOkButton(bool wide);
    /// One button across the row, reading "Close".
    void useCloseButtonOnly();

    [[nodiscard]] CBtn& okButton() const { return *m_ok; }
    [[nodiscard]] CBtn& cancelButton() const { return *m_cancel; }
    [[nodiscard]] CBtn& extraButton() const { return *m_extra; }

    bool PreTranslateMessage(QKeyEvent& key) override;
    void dismiss() override;

signals:
    /// The dialog has left the screen.
    void finished(DialogResult result);

protected:
    /// The column between title bar and buttons.
    [[nodiscard]] QVBoxLayout& content() const { return *m_content; }
    /// The dialog's form, added to the content on first use.
    Form& form();
    /// Creates a widget at the end of the content. Lists and pictures take the spare height.
    template <class Widget, class... Args>
    Widget* addContent(Args&&... args)
    {
        auto* widget = new Widget(std::forward<Args>(args)...);
        appendContent(widget);
        return widget;
    }
    void appendContent(QWidget* widget);

    /// Runs before each modal showing and before the first modeless one: fill the controls here.
    virtual void OnInitDialog() {}
    /// The first button, after the focused field was committed. Ends the dialog with Ok.
    virtual void OnOK();
    /// The second button. Ends the dialog with Cancel.
    virtual void OnCancel();
    /// The middle button. Ends the dialog with Extra.
    virtual void OnExtra();
    /// Runs when the dialog first gets its size and whenever the screen is turned.
    virtual void OnOrientationChanged(bool /*landscape*/) {}

    // Prompts under this dialog's title.
    void showMessage(const Caption& message) const;
    [[nodiscard]] bool askYesNo(const Caption& question) const;
    /// Shows `message`, then puts the focus on `field` with its text selected.
    void refuse(QWidget* field, const Caption& message) const;
    /// Shows the message of a failed `status`. Returns whether it succeeded.
    bool succeeded(const Status& status) const;

    void ToggleKeypad();
    void OpenHelpPage() const;
    void ShowBatteryStatus() const;

    [[nodiscard]] QList<QWidget*> tabStops() const override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildButtonBar();
    void UpdateButtons();
    void updateHeaderIcons();
    void refreshBattery();
    void runHeaderAction(HeaderIcon icon);
    bool handleEnter();
    bool handleMappedKey(const QKeyEvent& key);

    CZVHeader* m_header;
    QVBoxLayout* m_content = nullptr;
    Form* m_form = nullptr;
    QWidget* m_buttonBar = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    CBtn* m_ok = nullptr;
    CBtn* m_extra = nullptr;
    CBtn* m_cancel = nullptr;
    QTimer* m_batteryTimer;

    QString m_title;
    QString m_helpPath;
    HeaderIconFlags m_offeredIcons =
        HeaderIcon::Battery | HeaderIcon::Keypad | HeaderIcon::Calculator | HeaderIcon::Help;
    ButtonLayout m_buttonLayout = ButtonLayout::OkCancel;
    bool m_wideOk = false;
    bool m_modelessInitialised = false;
    std::optional<bool> m_landscape;
};
