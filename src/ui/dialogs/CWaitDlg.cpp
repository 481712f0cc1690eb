/*
 * Links a worker thread to a modal box through a shared WaitReporter. The worker writes the state
 * under the reporter's mutex, and notifyBox queues takeUpdate onto the box's own thread, where the
 * state is copied and shown, so widgets are touched only there. The reporter can outlive the box,
 * whose destructor cuts the link by clearing m_box. DoModal returns after a close or a cancel, and
 * shows an error or result only after a close.
 */
#include "ui/dialogs/CWaitDlg.h"

#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kBarSteps = 10;
constexpr std::chrono::milliseconds kBarTick{500};

std::mutex g_currentMutex;
// Guarded by g_currentMutex. Boxes append in order of construction, so the last entry belongs to
// the newest.
QList<std::shared_ptr<WaitReporter>> g_reporters;

} // namespace

void WaitReporter::SetText(const QString& text)
{
    const std::scoped_lock lock(m_mutex);
    m_state.text = text;
    notifyBox();
}

void WaitReporter::SetErrorText(const QString& text)
{
    const std::scoped_lock lock(m_mutex);
    if (m_state.error.isEmpty())
        m_state.error = text;
}

void WaitReporter::SetResultText(const QString& text)
{
    const std::scoped_lock lock(m_mutex);
    if (m_state.result.isEmpty())
        m_state.result = text;
}

void WaitReporter::Close(const QString& errorText)
{
    // SetErrorText locks the mutex itself, so it has to finish before the lock below: a std::mutex
    // cannot be taken twice by one thread. An error set earlier outlives the one given here.
    SetErrorText(errorText);
    const std::scoped_lock lock(m_mutex);
    m_state.closed = true;
    notifyBox();
}

WaitReporter::State WaitReporter::state() const
{
    const std::scoped_lock lock(m_mutex);
    return m_state;
}

void WaitReporter::notifyBox() const
{
    // The caller holds the mutex, which keeps the box from being destroyed meanwhile.
    if (m_box)
        QMetaObject::invokeMethod(m_box, &CWaitDlg::takeUpdate, Qt::QueuedConnection);
}

CWaitDlg::CWaitDlg(const Caption& title, const Caption& text)
    : m_reporter(std::make_shared<WaitReporter>()), m_title(new CStaticEx(title, Theme::FontRole::Title)),
      m_text(new CStaticEx(text)), m_bar(new QProgressBar)
{
    m_title->wrapAnywhere();
    m_text->wrapAnywhere();
    m_bar->setTextVisible(false);
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);
    cardLayout().addWidget(m_title);
    cardLayout().addWidget(m_bar);
    cardLayout().addWidget(m_text);

    // These two lines need no lock, since no other thread can reach the reporter until it joins
    // g_reporters.
    m_reporter->m_state.text = text.text();
    m_reporter->m_box = this;
    const std::scoped_lock lock(g_currentMutex);
    g_reporters.append(m_reporter);
}

CWaitDlg::~CWaitDlg()
{
    // Takes both mutexes together without risk of deadlock. Holding m_mutex waits out a notifyBox
    // in progress, and later ones find m_box null.
    const std::scoped_lock lock(g_currentMutex, m_reporter->m_mutex);
    g_reporters.removeOne(m_reporter);
    m_reporter->m_box = nullptr;
}

std::shared_ptr<WaitReporter> CWaitDlg::currentReporter()
{
    const std::scoped_lock lock(g_currentMutex);
    return g_reporters.isEmpty() ? nullptr : g_reporters.last();
}

void CWaitDlg::SetTitle(const Caption& title)
{
    m_title->setText(title.text());
}

DialogResult CWaitDlg::DoModal()
{
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, &CWaitDlg::advanceBar);
    ticker.start(kBarTick);
    // The callback reads the whole state, so text or a Close that came before DoModal counts too.
    if (runModal([this] { takeUpdate(); }) != DialogResult::Ok) {
        // Only the worker's close ends the box with Ok: anything else is the user's.
        m_reporter->m_cancelled = true;
        return DialogResult::Cancel;
    }

    const WaitReporter::State outcome = m_reporter->state();
    const bool failed = !outcome.error.isEmpty();
    // An error hides a result: with both set, only the error is shown and Cancel is returned.
    if (failed || !outcome.result.isEmpty())
        Prompt::message(m_title->text(), failed ? outcome.error : outcome.result);
    return failed ? DialogResult::Cancel : DialogResult::Ok;
}

bool CWaitDlg::PreTranslateMessage(QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape)
        dismiss();
    // Every key is consumed, so none reaches the page behind the box.
    return true;
}

void CWaitDlg::takeUpdate()
{
    const WaitReporter::State state = m_reporter->state();
    m_text->setText(state.text);
    if (state.closed)
        closePage(DialogResult::Ok);
}

void CWaitDlg::advanceBar()
{
    // Shows life, not progress: from 9 it goes to 10, then 11 % 11 starts again at 0.
    m_bar->setValue((m_bar->value() + 1) % (kBarSteps + 1));
}
