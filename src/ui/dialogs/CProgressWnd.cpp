/*
 * Shows the progress of work that runs on the UI thread itself, so nothing repaints and no tap
 * arrives unless the working loop pumps events. The loop calls step for each record; it moves the
 * position and now and then passes it to the bar and pumps. A tap on Cancel is handled inside such
 * a pump and only sets m_cancelled, which the next return value reports. Stopping is left to the
 * loop.
 */
#include "ui/dialogs/CProgressWnd.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/icons.h"
#include "ui/keymap/KeyMap.h"
#include "ui/texts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBarSteps = 100;
constexpr std::chrono::milliseconds kPumpInterval{50};

} // namespace

CProgressWnd::CProgressWnd()
    : m_title(new CStaticEx(Text::PleaseWait, Theme::FontRole::Title)), m_text(new CStaticEx),
      m_bar(new QProgressBar), m_cancel(new CBtn(Text::Cancel, Icon::Cancel))
{
    m_title->wrapAnywhere();
    m_text->wrapAnywhere();
    m_bar->setTextVisible(false);
    // A range of 0 to 0 puts QProgressBar in its busy state, which runs without end.
    m_bar->setRange(0, 0);
    m_cancel->setCommitsField(false);
    m_cancel->onTap([this] { cancel(); });
    for (QWidget* widget : std::initializer_list<QWidget*>{m_title, m_text, m_bar, m_cancel})
        cardLayout().addWidget(widget);
    m_text->hide();
}

CProgressWnd::CProgressWnd(const Caption& title, qint64 steps) : CProgressWnd()
{
    SetTitle(title);
    SetRange(0, steps);
    Show();
}

void CProgressWnd::Show()
{
    // Calling Show on an open window must not wipe out a Cancel the loop has yet to see.
    if (!isOpen())
        resetCancelled();
    openPage();
}

void CProgressWnd::Hide()
{
    closePage();
}

void CProgressWnd::SetTitle(const Caption& title)
{
    m_title->setText(title.text());
}

QString CProgressWnd::SetText(const Caption& text)
{
    const QString former = m_text->text();
    m_text->setText(text.text());
    m_text->setVisible(!text.isEmpty());
    return former;
}

void CProgressWnd::SetRange(qint64 lower, qint64 upper, qint64 step)
{
    m_lower = lower;
    // An upper end below the lower one becomes an empty range, so the clamps in SetPos and step
    // stay valid.
    m_upper = std::max(lower, upper);
    m_step = step;
    m_bar->setMaximum(m_upper > m_lower ? kBarSteps : 0);
    SetPos(lower);
}

void CProgressWnd::SetPos(qint64 position)
{
    m_position = std::clamp(position, m_lower, m_upper);
    // Scales to 0..100 and skips an empty range, which would divide by zero. Position 100 in
    // 0..250 gives 100 * 100 / 250 = 40.
    if (m_upper > m_lower)
        m_bar->setValue(static_cast<int>((m_position - m_lower) * kBarSteps / (m_upper - m_lower)));
}

void CProgressWnd::StepIt()
{
    SetPos(m_position + m_step);
}

void CProgressWnd::ShowCancelBtn(bool show)
{
    m_cancel->setVisible(show);
}

bool CProgressWnd::PeekAndPump()
{
    // Without the window nothing shields the program from taps that would start other work.
    QCoreApplication::processEvents(isOpen() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_lastPump = std::chrono::steady_clock::now();
    return !m_cancelled;
}

// The bar repaints itself whenever its value shows a change: between pumps, which are what the user sees,
// only the position moves.
bool CProgressWnd::step()
{
    m_position = std::clamp(m_position + m_step, m_lower, m_upper);
    // At most about twenty pumps a second; in between, a Cancel already noted is still reported.
    if (std::chrono::steady_clock::now() - m_lastPump < kPumpInterval)
        return !m_cancelled;
    SetPos(m_position);
    return PeekAndPump();
}

void CProgressWnd::resetCancelled()
{
    m_cancelled = false;
    m_cancel->setEnabled(true);
}

void CProgressWnd::cancel()
{
    m_cancelled = true;
    m_cancel->setEnabled(false);
    emit cancelRequested();
}

bool CProgressWnd::PreTranslateMessage(QKeyEvent& key)
{
    const bool asksToCancel = key.key() == Qt::Key_Escape ||
                              KeyMap::IsKeyForCommand(KeyCommand::Negative, KeyMap::virtualKeyOf(key));
    // isHidden is true only when ShowCancelBtn took the button away; the key is then consumed
    // without cancelling.
    if (asksToCancel && !m_cancel->isHidden())
        m_cancel->trigger();
    return asksToCancel;
}

void CProgressWnd::dismiss()
{
    // The window goes first, but the flag stays set so that the loop stops at its next check.
    Hide();
    cancel();
}
