#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class PageHost;
class QKeyEvent;

/// How a modal page ended.
enum class DialogResult {
    Cancel, ///< the second button, or the page was closed from outside
    Ok,     ///< the first button
    Extra,  ///< the middle button
    Other,  ///< an ending of the dialog's own, which it explains through its accessors
};

/// Something that covers the program's window and takes all input while it is on top: a dialog, a popup menu
/// or a progress window. A page has no Qt parent: keep it on the stack or in a `std::unique_ptr`.
class Page : public QWidget {
    Q_OBJECT

public:
    Page();
    ~Page() override;

    /// How many modal pages are waiting for their answer or returning it.
    [[nodiscard]] static int modalDepth();
    /// Whether the innermost modal page is still waiting for its answer.
    [[nodiscard]] static bool isAwaitingAnswer();

    /// Whether the page is up, on top or under other pages.
    [[nodiscard]] bool isOpen() const { return m_host != nullptr; }
    [[nodiscard]] bool isModal() const { return m_run != nullptr; }
    /// Whether the page only shows that the program is working.
    [[nodiscard]] virtual bool isBusyIndicator() const { return false; }

    /// Sees each key before the focused control does. Returns true to consume it.
    virtual bool PreTranslateMessage(QKeyEvent& key);

    /// Takes the page down without asking anything, as when the program ends.
    virtual void dismiss();

protected:
    /// Puts the page on top of the window. Returns false when there is no window.
    bool openPage();
    /// Opens the page and returns when closePage has been called, which `prepare` may already do.
    DialogResult runModal(const std::function<void()>& prepare = {});
    void closePage(DialogResult result = DialogResult::Cancel);

    /// Called when the page has come up or been uncovered and none of its controls has the focus.
    virtual void focusFirstControl();

    /// The controls that can take the focus, in reading order.
    [[nodiscard]] virtual QList<QWidget*> tabStops() const;

    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    friend class PageHost;
    struct ModalRun;

    static QList<ModalRun*>& runs();
    void takeFocus(QWidget* wanted);

    PageHost* m_host = nullptr;
    ModalRun* m_run = nullptr;
    QPointer<QWidget> m_focusBeneath;
};
