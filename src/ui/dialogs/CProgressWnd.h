#pragma once

#include "ui/Caption.h"
#include "ui/pages/CardPage.h"

#include <chrono>

class CBtn;
class CStaticEx;
class QProgressBar;

/// Shows that the UI thread is working, and blocks all input but its Cancel button.
///
///     CProgressWnd progress(Text::Importing, rows.size());
///     for (const Row& row : rows) {
///         if (!progress.step())
///             break;
///         ...
class CProgressWnd : public CardPage {
    Q_OBJECT

public:
    /// Stays hidden until Show.
    CProgressWnd();
    /// Shows at once. With no `steps` the bar runs without end.
    explicit CProgressWnd(const Caption& title, qint64 steps = 0);

    /// Brings the window up. Coming from hidden, it forgets an earlier Cancel.
    void Show();
    void Hide();

    void SetTitle(const Caption& title);
    /// Returns the former text.
    QString SetText(const Caption& text);
    /// An empty range makes the bar run without end.
    void SetRange(qint64 lower, qint64 upper, qint64 step = 1);
    void SetPos(qint64 position);
    void StepIt();
    void ShowCancelBtn(bool show);

    /// Lets the screen repaint and Cancel act. Returns false once the user has cancelled.
    bool PeekAndPump();
    /// Moves on a step and, a few times a second, shows where it stands and pumps (PeekAndPump): cheap enough
    /// to call for every record.
    bool step();

    [[nodiscard]] bool Cancelled() const { return m_cancelled; }
    void resetCancelled();

    [[nodiscard]] bool isBusyIndicator() const override { return true; }
    bool PreTranslateMessage(QKeyEvent& key) override;
    void dismiss() override;

signals:
    void cancelRequested();

private:
    void cancel();

    CStaticEx* m_title;
    CStaticEx* m_text;
    QProgressBar* m_bar;
    CBtn* m_cancel;
    qint64 m_lower = 0;
    qint64 m_upper = 0;
    qint64 m_step = 1;
    qint64 m_position = 0;
    bool m_cancelled = false;
    std::chrono::steady_clock::time_point m_lastPump;
};
