#pragma once

#include "ui/Caption.h"
#include "ui/pages/CardPage.h"

#include <atomic>
#include <memory>
#include <mutex>

class CStaticEx;
class CWaitDlg;
class QProgressBar;

/// A worker thread's end of a wait box. Every call is safe from any thread at any time: before the box
/// shows, while it shows and after it has gone.
class WaitReporter {
public:
    void SetText(const QString& text);
    /// Shown when the box closes, which then counts as failed. The first error wins.
    void SetErrorText(const QString& text);
    /// Shown when the box closes without an error. The first result wins.
    void SetResultText(const QString& text);
    /// The work has ended, with an error unless `errorText` is empty.
    void Close(const QString& errorText = {});
    /// The user gave the screen back (Escape) before the work ended: the work is to stop at once, and what
    /// it still finds is not used. Hand cancelFlag() to Clock::StopWhen on the worker's thread, so that its
    /// waits end too.
    [[nodiscard]] bool Cancelled() const { return m_cancelled; }
    [[nodiscard]] const std::atomic<bool>& cancelFlag() const { return m_cancelled; }

private:
    friend class CWaitDlg;

    struct State {
        QString text;
        QString error;
        QString result;
        bool closed = false;
    };

    [[nodiscard]] State state() const;
    void notifyBox() const;

    mutable std::mutex m_mutex;
    State m_state;
    CWaitDlg* m_box = nullptr;
    std::atomic<bool> m_cancelled = false;
};

/// The modal box shown while a worker thread does something of unknown length.
/// Construct it, hand reporter() to the worker, then call DoModal.
class CWaitDlg : public CardPage {
    Q_OBJECT

public:
    explicit CWaitDlg(const Caption& title = {}, const Caption& text = {});
    ~CWaitDlg() override;

    [[nodiscard]] std::shared_ptr<WaitReporter> reporter() const { return m_reporter; }
    /// The reporter of the newest box, or null when none exists. May be called from any thread.
    [[nodiscard]] static std::shared_ptr<WaitReporter> currentReporter();

    void SetTitle(const Caption& title);

    /// Returns Ok when the worker closed the box without an error; Cancel after an error, which it has
    /// shown, or after Escape, which marks the reporter cancelled.
    DialogResult DoModal();

    [[nodiscard]] bool isBusyIndicator() const override { return true; }
    bool PreTranslateMessage(QKeyEvent& key) override;

private:
    friend class WaitReporter;

    void takeUpdate();
    void advanceBar();

    std::shared_ptr<WaitReporter> m_reporter;
    CStaticEx* m_title;
    CStaticEx* m_text;
    QProgressBar* m_bar;
};
