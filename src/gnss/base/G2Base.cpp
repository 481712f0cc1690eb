#include "gnss/base/G2Base.h"

#include "gnss/base/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/internet/G2Serial.h"
#include "gnss/texts.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Clock.h"
#include "platform/base/Strings.h"
#include "platform/base/ThreadHandover.h"
#include "services/JournalBase.h"
#include "services/ObservationStripBase.h"
#include "ui/dialogs/CWaitDlg.h"

#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <thread>

namespace {

constexpr auto kSendLockWait = 2000ms;
constexpr auto kDataLockWait = 100ms;
constexpr auto kInactivityInterval = 3s;
constexpr int kNoResponse = -1;
constexpr int kMaxPeriodicCommands = 8;
constexpr int kPeriodicTimeoutSeconds = 2;
/// The driver whose periodic commands the current thread sends, if any.
thread_local const G2Base* t_periodicOf = nullptr;
constexpr int kBaudRates[] = {115200, 57600, 38400, 19200, 9600, 4800};
/// How long a cancelled task is given to end before the screen comes back without it.
constexpr auto kCancelledTaskGrace = 250ms;

/// What the box of `task` says until the task tells its first stage.
TextId waitText(G2Task task, LinkOperation operation)
{
    switch (task) {
    case G2Task::Connect: return Text::GnssConnecting;
    case G2Task::StartLink: return Text::GnssStartingLink;
    case G2Task::StopLink: return Text::TaskStoppingLink;
    case G2Task::LinkOperation:
        switch (operation) {
        case LinkOperation::ReadRadio: return Text::LinkStageReadingRadio;
        case LinkOperation::ProgramRadio: return Text::LinkStageProgrammingRadio;
        default: return Text::GnssStartingLink;
        }
    case G2Task::SourceTable: return Text::TaskReadingSourceTable;
    case G2Task::Mountpoint: return Text::TaskConnectingMountpoint;
    case G2Task::FormatMemory: return Text::TaskFormattingMemory;
    case G2Task::SendLBandConfig: return Text::TaskSendingLBand;
    case G2Task::ReadLBandConfig: return Text::TaskReadingLBand;
    }
    return Text::GnssConnecting;
}

} // namespace

G2Base::G2Base(const G2ReceiverSettings& settings)
    : m_antennaHeight(settings.antennaHeightToPhaseCentre), m_settings(settings),
      m_internet(std::make_unique<G2Internet>()), m_relay(std::make_unique<G2Serial>())
{
    qRegisterMetaType<G2Data>();
    m_port.setInactivityInterval(kInactivityInterval);
    m_port.setConsumer([this](const LinkMessage& message) { onLinkMessage(message); });
    if (!settings.internet.password.isEmpty())
        m_port.addSecret(settings.internet.password.toUtf8());
    m_internet->setSink([this](QByteArrayView corrections) {
        m_transformationMessages.CollectRtcmFrame(corrections);
        WriteCorrections(corrections);
    });
    m_internet->setPositionSource([this]() -> std::optional<G2DataPosition> {
        G2Data data;
        return GetData(data) ? std::optional(data.position) : std::nullopt;
    });
    // The strip lives on the owner's thread; the parser reads what it last said.
    noteObservationMode();
    connect(this, &G2Base::epochReady, this, &G2Base::noteObservationMode);
}

G2Base::~G2Base()
{
    shutDown();
}

void G2Base::shutDown()
{
    // A task the user cancelled still works in this driver: its waits are stopped, so it ends soon.
    if (m_cancelledTask) {
        joinThread(*m_cancelledTask);
        m_cancelledTask.reset();
    }
    StopPeriodicCommands();
    // The links call back into the driver, so they end before it does.
    m_internet->Disconnect();
    m_relay->Close();
    m_port.setConsumer({});
    m_port.Close();
}

bool G2Base::StartLogging(const QString& file, int rate, int format)
{
    // The receiver's reason for a refusal, when it gives one, is this start's alone.
    m_lastError.clear();
    if (!StartRawLogging(file.toLatin1(), rate, format))
        return false;
    m_logging = LoggingState::On;
    m_loggingFile = file;
    if (JournalBase* journal = JournalBase::find())
        journal->WriteNote(
            u"GNSS Raw Data Logging Started: File=%1,Rate=%2mSec"_s.arg(file).arg(RateToMilliseconds(rate)));
    return true;
}

bool G2Base::StopLogging()
{
    // A receiver that goes on recording is not journalled as stopped.
    if (!StopRawLogging())
        return false;
    if (JournalBase* journal = JournalBase::find())
        journal->WriteNote(u"GNSS Raw Data Logging Stopped: File=%1"_s.arg(m_loggingFile));
    m_logging = LoggingState::Off;
    return true;
}

void G2Base::moveToPoleTip(G2DataPosition& position)
{
    position.tilt.tiltApplied = false;
    const auto& bubble = m_settings.profile.ElectronicBubble;
    if (HasTiltSensor() && bubble.Enable && !IsObservationMode36())
        position.ApplyTiltCorrection(bubble.TiltCompensated && HasElectronicBubble());
}

bool G2Base::IsRawLogging()
{
    // A query's waits run the asking thread's events, and the screens ask on every epoch: an ask made
    // while one is under way answers from what is known instead of sending its own command.
    if (m_logging == LoggingState::Unknown && !m_loggingQuery.exchange(true)) {
        QString file;
        if (GetLoggingStatus(file)) {
            m_logging = file.isEmpty() ? LoggingState::Off : LoggingState::On;
            m_loggingFile = file;
        }
        m_loggingQuery = false;
    }
    return m_logging == LoggingState::On;
}

void G2Base::SetWaitText(const QString& text)
{
    m_port.TraceBytes(text.toUtf8());
    const std::lock_guard lock(m_waitMutex);
    if (m_wait)
        m_wait->SetText(text);
}

void G2Base::SetWaitResultText(const QString& text)
{
    const std::lock_guard lock(m_waitMutex);
    if (m_wait)
        m_wait->SetResultText(text);
}

void G2Base::noteObservationMode()
{
    const ObservationStripBase* strip = ObservationStripBase::find();
    m_observationMode36 = strip && strip->GetMeasureMode() == MeasureMode::GnssTilt;
}

bool G2Base::PowerOff(int mode)
{
    return mode != 1 || StopOutput();
}

bool G2Base::SetAntenna(QString*)
{
    return false;
}

bool G2Base::SetOutputMode(int rateCode)
{
    m_outputRate = rateCode;
    return false;
}

bool G2Base::SharedSetOutputMode(int rateCode)
{
    m_outputRate = rateCode;
    StopOutput();
    StartOutput();
    return true;
}

bool G2Base::SharedGetSourceTable()
{
    if (m_settings.correctionMode != CorrectionLink::Internet)
        return true;
    return G2Internet::FetchSourceTable(m_settings.internet.address, m_settings.internet.port, m_sourceTable,
                                        &m_lastError);
}

bool G2Base::SharedConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        m_lastError = CLoadStr(Text::CasterBadMountpoint);
        return false;
    }
    m_settings.internet.mountpoint = mountpoint;
    m_settings.internet.sendPosition = sendPosition;
    m_settings.correctionFormat = format;
    StopLink();
    return StartRoverLink(LinkOperation::Rover);
}

QString G2Base::ExtractBufferText(QByteArrayView buffer, qsizetype offset, qsizetype count)
{
    if (offset < 0 || count <= 0 || offset >= buffer.size())
        return {};
    QByteArrayView range = buffer.sliced(offset, std::min(count, buffer.size() - offset));
    if (const qsizetype zero = range.indexOf('\0'); zero >= 0)
        range = range.first(zero);
    return QString::fromLatin1(range);
}

QByteArray G2Base::pendingCommand() const
{
    std::lock_guard lock(m_pendingMutex);
    // A copy of its own: a shared one would be let go on the two threads, ordered only by the share count
    // inside Qt, which the thread sanitizer cannot see.
    return QByteArray(m_pending.constData(), m_pending.size());
}

CommandResult G2Base::SendCommand(QByteArrayView command, int timeoutSeconds, int attempts, int pauseMs)
{
    // A wait runs the thread's events, and a screen may ask the receiver again from one of them: the
    // thread that holds the line would wait on itself, and each wait would let the next ask nest deeper.
    if (m_sendingThread == std::this_thread::get_id() || m_lineHolder == std::this_thread::get_id())
        return CommandResult::NoReply;
    std::unique_lock lock(m_sendMutex, std::defer_lock);
    if (attempts <= 0 || !lock.try_lock_for(kSendLockWait))
        return CommandResult::NoReply;
    m_sendingThread = std::this_thread::get_id();
    takeLine();
    const auto released = qScopeGuard([this] {
        freeLine(true);
        m_sendingThread = std::thread::id();
    });
    if (timeoutSeconds < 0)
        timeoutSeconds = kDefaultTimeoutSeconds;
    const auto timeout = std::chrono::seconds(timeoutSeconds);
    // A long wait must not count as a silent receiver.
    const bool watching = m_port.inactivityCheck();
    if (timeout > kInactivityInterval)
        m_port.setInactivityCheck(false);
    CommandResult result = CommandResult::NoReply;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            Clock::instance().pause(std::chrono::milliseconds(pauseMs));
        {
            std::lock_guard pending(m_pendingMutex);
            m_pending = command.toByteArray();
        }
        m_response = kNoResponse;
        writeHeld();
        m_port.Write(command.toByteArray());
        if (timeoutSeconds > 0)
            Clock::instance().waitUntil([this] { return m_response != kNoResponse || periodicStopped(); },
                                        timeout);
        const int response = m_response;
        result = response == kNoResponse ? CommandResult::NoReply : CommandResult(response);
        {
            std::lock_guard pending(m_pendingMutex);
            m_pending.clear();
        }
        if (result == CommandResult::Pass)
            break;
    }
    m_port.setInactivityCheck(watching);
    return result;
}

CommandResult G2Base::SendCommandLine(QByteArrayView command, int timeoutSeconds, int attempts, int pauseMs)
{
    return SendCommand(command.toByteArray() + "\r\n", timeoutSeconds, attempts, pauseMs);
}

void G2Base::SetPeriodicCommands(const QList<QByteArray>& commands)
{
    StopPeriodicCommands();
    m_periodic = commands.mid(0, kMaxPeriodicCommands);
}

void G2Base::StartPeriodicCommands(std::chrono::milliseconds period, int timeoutSeconds)
{
    StopPeriodicCommands();
    if (m_periodic.isEmpty())
        return;
    const int timeout = timeoutSeconds < 0 ? kPeriodicTimeoutSeconds : timeoutSeconds;
    m_periodicStop = false;
    m_periodicThread = createThread([this, period, timeout, commands = m_periodic] {
        t_periodicOf = this;
        while (!m_periodicStop) {
            for (const QByteArray& command : commands)
                if (!m_periodicStop)
                    SendCommand(command, timeout);
            Clock::instance().pause(period, [this] { return bool(m_periodicStop); });
        }
    });
    m_periodicThread->start();
}

void G2Base::StopPeriodicCommands()
{
    if (!m_periodicThread)
        return;
    // The thread's command gives up its wait when asked to stop, so the thread ends within the send lock's
    // wait; it must have ended before it is destroyed.
    m_periodicStop = true;
    joinThread(*m_periodicThread);
    m_periodicThread.reset();
}

bool G2Base::periodicStopped() const
{
    return t_periodicOf == this && m_periodicStop;
}

bool G2Base::WritePort(QByteArrayView bytes)
{
    if (!m_port.IsOpen())
        return false;
    {
        std::lock_guard lock(m_lineMutex);
        if (m_lineTaken) {
            // The holder writes it, between its commands or when it lets the line go: waiting here could
            // block the screen's thread, and giving up would lose corrections.
            if (m_heldBytes + bytes.size() > kHeldBytesLimit)
                return false;
            m_held.push_back(bytes.toByteArray());
            m_heldBytes += bytes.size();
            return true;
        }
        m_lineTaken = true;
        m_lineHolder = std::this_thread::get_id();
    }
    const bool written = m_port.Write(bytes.toByteArray());
    freeLine(false);
    return written;
}

void G2Base::takeLine()
{
    std::unique_lock lock(m_lineMutex);
    // A correction writer holds the line only for its own writes, and yields to a waiting command.
    ++m_commandsWaiting;
    m_lineFree.wait(lock, [this] { return !m_lineTaken; });
    --m_commandsWaiting;
    m_lineTaken = true;
    m_lineHolder = std::this_thread::get_id();
}

void G2Base::writeHeld()
{
    for (;;) {
        QByteArray bytes;
        {
            std::lock_guard lock(m_lineMutex);
            if (m_held.empty())
                return;
            bytes = std::move(m_held.front());
            m_held.pop_front();
            m_heldBytes -= bytes.size();
        }
        m_port.Write(bytes);
    }
}

void G2Base::freeLine(bool command)
{
    for (;;) {
        QByteArray bytes;
        {
            std::lock_guard lock(m_lineMutex);
            if (m_held.empty() || (!command && m_commandsWaiting > 0)) {
                m_lineTaken = false;
                m_lineHolder = std::thread::id();
                m_lineFree.notify_all();
                return;
            }
            bytes = std::move(m_held.front());
            m_held.pop_front();
            m_heldBytes -= bytes.size();
        }
        m_port.Write(bytes);
    }
}

void G2Base::UpdateData(bool newPosition, bool notify)
{
    G2Data copy;
    {
        std::unique_lock lock(m_dataMutex, std::defer_lock);
        if (!lock.try_lock_for(kDataLockWait))
            return;
        m_working.present = true;
        if (newPosition) {
            m_published = m_working;
        } else {
            const G2DataPosition kept = m_published.position;
            m_published = m_working;
            m_published.position = kept;
        }
        copy = m_published;
    }
    if (newPosition || notify)
        announce(std::move(copy), newPosition);
}

void G2Base::publishNews()
{
    G2Data copy;
    if (GetData(copy))
        announce(std::move(copy), false);
}

void G2Base::announce(G2Data data, bool newPosition)
{
    if (QThread::currentThread() == thread()) {
        emit epochReady(data, newPosition);
        return;
    }
    postTask(this, [this, data = std::move(data), newPosition] { emit epochReady(data, newPosition); });
}

G2DataHardware G2Base::hardware() const
{
    const std::lock_guard lock(m_parserMutex);
    return m_hardware;
}

bool G2Base::GetData(G2Data& data) const
{
    std::unique_lock lock(m_dataMutex, std::defer_lock);
    if (!lock.try_lock_for(kDataLockWait))
        return false;
    data = m_published;
    return true;
}

void G2Base::onLinkMessage(const LinkMessage& message)
{
    switch (message.kind) {
    case LinkMessage::Kind::Data: {
        setDataFlow(true);
        {
            std::lock_guard talk(m_externalRadio.mutex);
            // The radio answers in text; a block the receiver still sends is not its answer.
            const auto text = [](const QByteArray& bytes) {
                return std::ranges::all_of(bytes,
                                           [](char c) { return uchar(c) >= 0x20 || c == '\r' || c == '\n'; });
            };
            if (m_externalRadio.active && text(message.bytes)) {
                m_externalRadio.reply = message.bytes;
                m_response = int(message.bytes.contains("ERROR") ? CommandResult::Fail : CommandResult::Pass);
                break;
            }
        }
        CommandResult result = CommandResult::NoReply;
        bool parsed = false;
        {
            const std::lock_guard parsing(m_parserMutex);
            parsed = ParseMessage(message.bytes, result);
        }
        if (parsed && result != CommandResult::NoReply)
            m_response = int(result);
        break;
    }
    case LinkMessage::Kind::Inactive:
    case LinkMessage::Kind::Dead:
        StreamInterrupted();
        setDataFlow(false);
        break;
    case LinkMessage::Kind::Overrun: break;
    }
}

void G2Base::setDataFlow(bool flowing)
{
    if (m_dataFlow.exchange(flowing) != flowing)
        emit dataFlowChanged(flowing);
}

bool G2Base::openPort(int baud)
{
    if (!m_settings.playbackFile.isEmpty())
        return m_port.OpenPlayback(m_settings.playbackFile);
    COMSetting setting = m_settings.port;
    setting.Baud = baud;
    if (setting.Port == kBluetoothPort)
        return m_port.OpenBluetooth(setting) == CGPSSerial::BluetoothResult::Done;
    return m_port.Open(setting) == CGPSSerial::OpenResult::Done;
}

bool G2Base::findReceiver(WaitReporter* wait)
{
    const QString portName = m_settings.playbackFile.isEmpty() ? PortTable::displayName(m_settings.port.Port)
                                                               : m_settings.playbackFile;
    const auto fail = [&](TextId text) {
        m_lastError = CLoadStr(text).arg(portName);
        if (wait)
            wait->SetErrorText(m_lastError);
        return false;
    };
    if (!m_settings.autoBaud || !m_settings.playbackFile.isEmpty() ||
        m_settings.port.Port == kBluetoothPort) {
        if (!openPort(m_settings.port.Baud))
            return fail(m_settings.playbackFile.isEmpty() ? Text::GnssPortBusy : Text::GnssDemoTrackMissing);
        if (Open())
            return true;
        m_port.Close();
        return fail(Text::GnssNoAnswer);
    }
    for (const int baud : kBaudRates) {
        if (wait && wait->Cancelled())
            break;
        if (wait)
            wait->SetText(CLoadStr(Text::GnssTryingBaud).arg(baud));
        if (!openPort(baud))
            return fail(Text::GnssPortBusy);
        if (Open()) {
            m_settings.port.Baud = baud;
            return switchBaud(wait) || fail(Text::GnssNoAnswer);
        }
        m_port.Close();
    }
    return fail(Text::GnssNoAnswer);
}

bool G2Base::switchBaud(WaitReporter* wait)
{
    const int preferred = m_settings.preferredBaud;
    if (preferred <= 0 || preferred == m_settings.port.Baud)
        return true;
    if (wait)
        wait->SetText(CLoadStr(Text::GnssSwitchingBaud).arg(preferred));
    if (!SetBaudRate(preferred)) {
        // The receiver stays at the rate it was found at.
        return true;
    }
    m_port.Close();
    if (openPort(preferred) && Open()) {
        m_settings.port.Baud = preferred;
        return true;
    }
    m_port.Close();
    return false;
}

bool G2Base::ConnectReceiver(WaitReporter* wait)
{
    m_lastError.clear();
    if (wait)
        wait->SetText(CLoadStr(Text::GnssConnecting));
    if (!findReceiver(wait))
        return false;
    if (wait && wait->Cancelled()) {
        // Found after the user gave up waiting: it is not taken.
        m_port.Close();
        return false;
    }
    m_port.setInactivityCheck(true);
    if (!Configure()) {
        m_port.Close();
        m_lastError = CLoadStr(Text::GnssConfigureFailed).arg(PortTable::displayName(m_settings.port.Port));
        if (wait)
            wait->SetErrorText(m_lastError);
        return false;
    }
    if (m_settings.rover)
        SetRoverInputFormat(-1);
    StartOutput();
    return true;
}

bool G2Base::runTaskHere(G2Task task, WaitReporter* wait)
{
    // The parser may still report a stage when the task has ended: it then finds no box.
    {
        const std::lock_guard lock(m_waitMutex);
        m_wait = wait;
    }
    const auto endWait = qScopeGuard([this] {
        const std::lock_guard lock(m_waitMutex);
        m_wait = nullptr;
    });
    switch (task) {
    case G2Task::Connect: return ConnectReceiver(wait);
    case G2Task::StartLink:
        withParser([this] { m_working.correction.Clear(); });
        m_lastError.clear();
        if (StartRoverLink(m_settings.rover ? LinkOperation::Rover : LinkOperation::Base))
            return true;
        // The caller reports it, with lastError().
        StopLink();
        return false;
    case G2Task::StopLink: SetRoverInputFormat(-1); return StopLink();
    case G2Task::SourceTable:
        m_lastError.clear();
        if (GetSourceTable())
            return true;
        if (wait && !m_lastError.isEmpty())
            wait->SetErrorText(m_lastError);
        return false;
    case G2Task::Mountpoint:
        m_lastError.clear();
        // The caller reports a failure, with lastError().
        return ConnectMountpoint(m_settings.internet.mountpoint, m_settings.correctionFormat,
                                 m_settings.internet.sendPosition);
    case G2Task::FormatMemory:
        if (FormatMemory())
            return true;
        if (wait)
            wait->SetErrorText(CLoadStr(Text::FormatMemoryFailed));
        return false;
    case G2Task::ReadLBandConfig:
    case G2Task::SendLBandConfig:
        if (task == G2Task::ReadLBandConfig ? GetLBandConfig() : SetLBandConfig())
            return true;
        if (wait)
            wait->SetErrorText(CLoadStr(Text::LBandConfigurationProblem));
        return false;
    case G2Task::LinkOperation:
        m_lastError.clear();
        if (StartRoverLink(m_linkOperation))
            return true;
        // What the operation set up of the link is taken down again.
        StopLink();
        if (wait)
            wait->SetErrorText(m_lastError.isEmpty() ? CLoadStr(Text::RadioNotAnswered) : m_lastError);
        return false;
    default: return false;
    }
}

bool G2Base::RunTask(G2Task task, const QString& caption)
{
    joinCancelledTask();
    CWaitDlg box(Caption(caption), Caption(CLoadStr(waitText(task, m_linkOperation))));
    const std::shared_ptr<WaitReporter> reporter = box.reporter();
    // Shared with the worker, which may outlive this call when the user cancels.
    const auto ok = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<QThread> thread = createThread([this, task, reporter, ok] {
        const Clock::StopWhen cancelled(reporter->cancelFlag());
        *ok = runTaskHere(task, reporter.get());
        reporter->Close();
    });
    thread->start();
    const bool answered = box.DoModal() == DialogResult::Ok;
    m_taskCancelled = reporter->Cancelled();
    if (!m_taskCancelled) {
        // The worker closed the box as its last step.
        joinThread(*thread);
        return answered && *ok;
    }
    // The user gave the screen back: the worker's waits end now, so it ends soon; one held up outside
    // them is waited for before the next task or the end of this driver, not here.
    if (joinThread(*thread, QDeadlineTimer(kCancelledTaskGrace)))
        m_lastError.clear();
    else
        m_cancelledTask = std::move(thread);
    return false;
}

void G2Base::joinCancelledTask()
{
    if (!m_cancelledTask)
        return;
    joinThread(*m_cancelledTask);
    m_cancelledTask.reset();
}

bool G2Base::RunLinkOperation(LinkOperation operation, const QString& caption)
{
    m_linkOperation = operation;
    return RunTask(G2Task::LinkOperation, caption);
}

bool G2Base::startInternetLink(QString* error, const std::optional<COMSetting>& serverOutput)
{
    QString failure;
    // A base's receiver puts its corrections out on the internet data port; the server uploads them.
    const bool server = m_settings.internetMode == InternetLink::NtripServer;
    const COMSetting output =
        server ? serverOutput.value_or(m_settings.correctionOutput) : COMSetting{.Port = kNoPort};
    m_internet->SetOutputPort(output);
    if (server && output.Port == kNoPort) {
        // Without a data port the caster would be told of a base that never sends it a byte.
        failure = CLoadStr(Text::RelayPortBusy).arg(PortTable::displayName(output.Port));
    } else if (m_internet->Connect(m_settings.internetMode, m_settings.internet, &failure)) {
        return true;
    }
    m_lastError = failure;
    if (error)
        *error = failure;
    return false;
}

bool G2Base::connectInternetMountpoint(const QString& mountpoint, bool sendPosition)
{
    if (!G2Internet::IsValidMountpoint(mountpoint)) {
        m_lastError = CLoadStr(Text::CasterBadMountpoint);
        return false;
    }
    m_settings.internet.mountpoint = mountpoint;
    m_settings.internet.sendPosition = sendPosition;
    stopCorrectionLinks();
    return startInternetLink();
}

bool G2Base::startRelay(QString* error)
{
    if (m_relay->Open(m_settings.relayPort, [this](QByteArrayView bytes) { WriteCorrections(bytes); }))
        return true;
    m_lastError = CLoadStr(Text::RelayPortBusy).arg(PortTable::displayName(m_settings.relayPort.Port));
    if (error)
        *error = m_lastError;
    return false;
}

void G2Base::stopCorrectionLinks()
{
    m_internet->Disconnect();
    m_relay->Close();
}

std::vector<G2MobileDevice> G2Base::mobileDevices() const
{
    const std::lock_guard lock(m_mobileMutex);
    return m_mobileDevices;
}

void G2Base::setMobileDevices(std::vector<G2MobileDevice> devices)
{
    const std::lock_guard lock(m_mobileMutex);
    m_mobileDevices = std::move(devices);
}

void G2Base::SelectMobileDevice(int index)
{
    const std::lock_guard lock(m_mobileMutex);
    if (index < 0 || index >= std::ssize(m_mobileDevices))
        return;
    for (int entry = 0; entry < std::ssize(m_mobileDevices); ++entry)
        m_mobileDevices[size_t(entry)].selected = entry == index;
}
