/*
 * Controls an instrument link from the caller's side, while a worker on a thread of its own
 * handles the device. Calls either change the settings in the shared LinkShared or post a step to
 * the worker, and posted steps run in order, so a write follows the open before it. Opening,
 * reconfiguring and closing wait for their result, with the Bluetooth and TCP opens keeping the
 * screen alive meanwhile. Writes and breaks do not wait for the worker. The link's state is read
 * from LinkShared without going through the queue.
 */
#include "instrument/link/CGPSSerial.h"

#include "instrument/link/LinkWorker.h"
#include "instrument/link/texts.h"
#include "platform/base/ThreadHandover.h"
#include "ui/dialogs/CWaitDlg.h"

#include <future>

namespace {

constexpr qsizetype kMostTerminators = 4;

/// Connecting can take many seconds of real time, during which the screen must stay alive.
template <typename Result>
Result awaitWithEvents(std::future<Result> result)
{
    Clock realTime;
    // A minute without a result only starts another round, so the attempt itself decides how long
    // this takes.
    while (
        !realTime.waitUntil([&result] { return result.wait_for(0s) == std::future_status::ready; }, 1min)) {
        // A worker whose waits were stopped has no screen to keep alive: it waits here for the link's
        // thread, which ends the attempt in its own time.
        if (Clock::stopped())
            result.wait();
    }
    return result.get();
}

} // namespace

/// Runs `step` on the link's thread, after everything posted before it.
template <typename Step>
auto CGPSSerial::post(Step step)
{
    // A packaged_task can only be moved; the shared pointer makes the lambda copyable and keeps
    // the task alive until it has run. Dropping the returned future does not block, which lets
    // Write() and SetBreak() ignore it.
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Step>()>>(std::move(step));
    auto result = task->get_future();
    postTask(m_worker, [task] { (*task)(); });
    return result;
}

CGPSSerial::CGPSSerial() : m_shared(std::make_unique<LinkShared>()), m_worker(new LinkWorker(*m_shared))
{
    m_worker->moveToThread(&m_thread);
    // Qt carries out this deferred deletion as the thread finishes, so the worker is gone before
    // wait() returns in the destructor.
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName("instrument link");
    m_thread.start();
}

CGPSSerial::~CGPSSerial()
{
    // The order matters: Close() needs a running thread to carry out its step, quit() then ends
    // the event loop, and wait() keeps m_shared, which the worker refers to, alive until the
    // thread is done.
    Close();
    m_thread.quit();
    m_thread.wait();
}

CGPSSerial::OpenResult CGPSSerial::Open(const COMSetting& setting)
{
    // Capturing by reference works only because get() blocks until the step has run. Called on the
    // link's own thread, this would wait for a step that cannot start.
    return post([&] { return m_worker->OpenComPort(setting); }).get();
}

CGPSSerial::BluetoothResult CGPSSerial::OpenBluetooth(const COMSetting& setting)
{
    if (const auto waitBox = CWaitDlg::currentReporter())
        waitBox->SetText(CLoadStr(Text::BluetoothPortOpening));
    return awaitWithEvents(post([this, setting] { return m_worker->openBluetooth(setting); }));
}

bool CGPSSerial::OpenSocket(const QString& address, int port)
{
    return awaitWithEvents(post([this, address, port] { return m_worker->openSocket(address, port); }));
}

bool CGPSSerial::OpenPlayback(const QString& path)
{
    return post([&] { return m_worker->openPlayback(path); }).get();
}

CGPSSerial::OpenResult CGPSSerial::Reconfigure(int baud, int dataBits, int stopBits, int parity)
{
    const COMSetting line{.Baud = baud, .DataBits = dataBits, .StopBits = stopBits, .Parity = parity};
    return post([&] { return m_worker->reconfigure(line); }).get();
}

void CGPSSerial::Close()
{
    post([this] { m_worker->close(); }).get();
    // This resets only the terminators; the mode, the consumer and the pauses are not touched
    // here.
    SetTerminators(LinkSettings().terminators);
}

bool CGPSSerial::IsOpen() const
{
    return m_shared->state == LinkShared::State::Open;
}

bool CGPSSerial::isPlayingBack() const
{
    return m_shared->state == LinkShared::State::PlayingBack;
}

bool CGPSSerial::Write(const QByteArray& bytes)
{
    // During playback the state is PlayingBack and not Open, so writes are refused then too.
    if (!IsOpen())
        return false;
    post([this, bytes] { m_worker->write(bytes); });
    const auto pause = m_shared->snapshot().postWritePause;
    // A consumer that writes is running on the link's thread, and pausing there would hold up the
    // very thread that has to send and read.
    if (pause > 0ms && QThread::currentThread() != &m_thread)
        Clock::instance().pause(pause);
    return true;
}

void CGPSSerial::SetBreak(bool on)
{
    post([this, on] { m_worker->setBreak(on); });
}

void CGPSSerial::setPostWritePause(std::chrono::milliseconds pause)
{
    m_shared->change([&](LinkSettings& settings) { settings.postWritePause = pause; });
}

void CGPSSerial::setConsumer(LinkConsumer consumer)
{
    m_shared->change([&](LinkSettings& settings) { settings.consumer = std::move(consumer); });
}

void CGPSSerial::setConsumerWindow(QObject* window, LinkConsumer consumer)
{
    m_shared->change([&](LinkSettings& settings) {
        // The test must come before the move on the next line, after which consumer may no longer
        // hold anything. An empty consumer clears the window too.
        settings.window = consumer ? window : nullptr;
        settings.windowConsumer = std::move(consumer);
    });
}

void CGPSSerial::SetMessageMode(FramingMode mode, std::chrono::milliseconds readDelay)
{
    m_shared->change([&](LinkSettings& settings) {
        settings.mode = mode;
        settings.readDelay = readDelay;
    });
}

FramingMode CGPSSerial::messageMode() const
{
    return m_shared->snapshot().mode;
}

void CGPSSerial::SetTerminators(const QByteArray& terminators)
{
    // Longer input is cut without notice: of six bytes the first four are kept, and
    // GetTerminators() returns just those.
    m_shared->change(
        [&](LinkSettings& settings) { settings.terminators = terminators.left(kMostTerminators); });
}

QByteArray CGPSSerial::GetTerminators() const
{
    return m_shared->snapshot().terminators;
}

void CGPSSerial::setInactivityCheck(bool on)
{
    bool changed = false;
    // exchange() gives back the old value, so the watch is restarted only on a real change;
    // switching on what is already on posts nothing.
    m_shared->change(
        [&](LinkSettings& settings) { changed = std::exchange(settings.inactivityCheck, on) != on; });
    if (changed)
        post([this] { m_worker->restartWatch(); });
}

bool CGPSSerial::inactivityCheck() const
{
    return m_shared->snapshot().inactivityCheck;
}

void CGPSSerial::setInactivityInterval(std::chrono::seconds interval)
{
    // Unlike setInactivityCheck(), this posts nothing to the worker, so it does not itself restart
    // a watch that is already running.
    m_shared->change([&](LinkSettings& settings) { settings.inactivityInterval = interval; });
}

void CGPSSerial::SetTraceFile(const QString& path, const QString& instrument)
{
    m_shared->trace.setFile(path, instrument);
}

void CGPSSerial::setTracing(bool on)
{
    LinkTrace::enabled = on;
}

bool CGPSSerial::isTracing()
{
    return LinkTrace::enabled;
}

void CGPSSerial::TraceBytes(const QByteArray& bytes)
{
    m_shared->trace.write(LinkTrace::Direction::Program, bytes);
}

void CGPSSerial::addSecret(const QByteArray& secret)
{
    m_shared->trace.addSecret(secret);
}
