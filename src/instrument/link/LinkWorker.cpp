/*
 * Runs one link at a time: a serial port, a Bluetooth or TCP socket, or a recording played back. A
 * device that opens successfully goes to adopt, which takes ownership, connects readyRead and
 * marks the link open; release undoes this, called by close or, when the device fails, by lose.
 * Incoming bytes pass from bytesArrived through readBytes and the framer to DeliverMessage, where
 * playback joins the same path. Settings are read afresh from the shared struct, so the owner's
 * changes take effect while the link is open.
 */
#include "instrument/link/LinkWorker.h"

#include "instrument/link/PortTable.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/base/ThreadHandover.h"

#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>

#include <termios.h>

namespace {

constexpr auto kWatchInterval = 250ms;
constexpr int kConnectTimeoutMs = 10'000;
constexpr int kDrainTimeoutMs = 1000;
constexpr auto kBluetoothTimeout = 30s;

QSerialPort::Parity parityOf(int parity)
{
    switch (parity) {
    case kOddParity: return QSerialPort::OddParity;
    case kEvenParity: return QSerialPort::EvenParity;
    case kMarkParity: return QSerialPort::MarkParity;
    case kSpaceParity: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

bool applyLine(QSerialPort& port, const COMSetting& line)
{
    // The range check comes first because the value is then cast to the enum. The chain stops at
    // the first refusal, with the earlier settings already applied.
    const bool applied = line.DataBits >= QSerialPort::Data5 && line.DataBits <= QSerialPort::Data8 &&
                         port.setBaudRate(line.Baud) &&
                         port.setDataBits(static_cast<QSerialPort::DataBits>(line.DataBits)) &&
                         port.setParity(parityOf(line.Parity)) &&
                         port.setStopBits(line.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    // A pseudo-terminal has no line to set up, and refuses some of this.
    const QString device = QFileInfo(u"/proc/self/fd/%1"_s.arg(port.handle())).symLinkTarget();
    // The link under /proc names what the open descriptor really refers to, so a port opened
    // through a symbolic link is recognised too. A target such as /dev/pts/3 passes even if a
    // setting was refused.
    return applied || device.startsWith(u"/dev/pts/");
}

QString describeLine(const COMSetting& line)
{
    const char parity = line.Parity == kOddParity ? 'O' : line.Parity == kEvenParity ? 'E' : 'N';
    return QString::asprintf("COM%d-%d-%d-%c-%d", line.Port, line.Baud, line.DataBits, parity, line.StopBits);
}

/// The system's pairing agent asks for the PIN; a device that needs none connects without.
void pairWith(const QBluetoothAddress& address)
{
    QBluetoothLocalDevice adapter;
    if (!adapter.isValid() || adapter.pairingStatus(address) != QBluetoothLocalDevice::Unpaired)
        return;
    bool ended = false;
    QObject::connect(&adapter, &QBluetoothLocalDevice::pairingFinished, [&ended] { ended = true; });
    QObject::connect(&adapter, &QBluetoothLocalDevice::errorOccurred, [&ended] { ended = true; });
    adapter.requestPairing(address, QBluetoothLocalDevice::Paired);
    // The outcome is not passed on: after a refusal or a timeout openBluetooth still tries to
    // connect, and that attempt decides.
    Clock::instance().waitUntil([&ended] { return ended; }, kBluetoothTimeout);
}

} // namespace

LinkWorker::LinkWorker(LinkShared& shared) : m_shared(shared)
{
    m_readDelay.setSingleShot(true);
    // Playback is single-shot because playEpoch works out a new wait each time it runs.
    m_playback.setSingleShot(true);
    m_playback.setTimerType(Qt::PreciseTimer);
    connect(&m_readDelay, &QTimer::timeout, this, &LinkWorker::readBytes);
    connect(&m_watch, &QTimer::timeout, this, &LinkWorker::CheckInactivity);
    connect(&m_playback, &QTimer::timeout, this, &LinkWorker::playEpoch);
}

CGPSSerial::OpenResult LinkWorker::OpenComPort(const COMSetting& setting)
{
    // A link that is already up counts as done if its device is not a serial port. An open serial
    // port, or a playback, which has no device, gives Busy.
    if (m_shared.state != LinkShared::State::Closed)
        return m_device && !serialPort() ? CGPSSerial::OpenResult::Done : CGPSSerial::OpenResult::Busy;

    const QString path = PortTable::devicePath(setting.Port);
    auto port = std::make_unique<QSerialPort>(path);
    // The port belongs to the unique_ptr until adopt, so the early returns below close it again.
    if (path.isEmpty() || !port->open(QIODevice::ReadWrite))
        return CGPSSerial::OpenResult::Busy;
    if (!applyLine(*port, setting))
        return CGPSSerial::OpenResult::ConfigurationFailed;
    // Some cables draw their power from these lines; a port without them works all the same.
    port->setDataTerminalReady(true);
    port->setRequestToSend(true);
    // Bytes buffered before the line was set up are dropped here, before the framer can see them.
    port->clear();

    // Other errors do not end the link; a timeout while drain waits is one of them.
    connect(port.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
            error == QSerialPort::WriteError)
            lose();
    });
    adopt(std::move(port), describeLine(setting));
    return CGPSSerial::OpenResult::Done;
}

CGPSSerial::OpenResult LinkWorker::reconfigure(const COMSetting& setting)
{
    // Bytes already queued must leave under the old line settings.
    drain();
    // A link without a serial line has nothing to change and succeeds; without a device the call
    // fails.
    const bool done = serialPort() ? applyLine(*serialPort(), setting) : m_device != nullptr;
    return done ? CGPSSerial::OpenResult::Done : CGPSSerial::OpenResult::ConfigurationFailed;
}

CGPSSerial::BluetoothResult LinkWorker::openBluetooth(const COMSetting& setting)
{
    using Result = CGPSSerial::BluetoothResult;
    using SocketError = QBluetoothSocket::SocketError;
    using SocketState = QBluetoothSocket::SocketState;
    bool hexadecimal = false;
    // The flag turns false unless the whole text is a base-16 number, so an address with colons is
    // rejected.
    const QBluetoothAddress address(setting.BluetoothAddress.toULongLong(&hexadecimal, 16));
    if (!hexadecimal)
        return Result::BadAddress;
    if (m_shared.state != LinkShared::State::Closed || QBluetoothLocalDevice::allDevices().isEmpty())
        return Result::Failed;
    if (!setting.BluetoothPIN.isEmpty())
        pairWith(address);

    auto socket = std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol);
    socket->connectToService(address, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    const auto connected = [&socket] { return socket->state() == SocketState::ConnectedState; };
    // connectToService returns before the connection stands, so this waits for success, an error
    // or the time limit.
    const bool ended = Clock::instance().waitUntil(
        [&] { return connected() || socket->error() != SocketError::NoSocketError; }, kBluetoothTimeout);
    if (!connected()) {
        const SocketError error = socket->error();
        const bool away = !ended || error == SocketError::HostNotFoundError ||
                          error == SocketError::ServiceNotFoundError || error == SocketError::NetworkError;
        return away ? Result::Unreachable : Result::Failed;
    }
    // Connected only now, so that a failed attempt is reported by the return value and not through
    // lose. One broken link may raise both signals; lose ignores the second.
    connect(socket.get(), &QBluetoothSocket::disconnected, this, &LinkWorker::lose);
    connect(socket.get(), &QBluetoothSocket::errorOccurred, this, &LinkWorker::lose);
    adopt(std::move(socket), u"Bluetooth"_s);
    return Result::Done;
}

bool LinkWorker::openSocket(const QString& address, int port)
{
    // The range check keeps the cast below from wrapping: 65537 would become port 1.
    if (m_shared.state != LinkShared::State::Closed || !std::in_range<quint16>(port))
        return false;
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(address, static_cast<quint16>(port));
    // This blocks the link's thread for up to ten seconds.
    if (!socket->waitForConnected(kConnectTimeoutMs))
        return false;
    // Turns off Nagle's algorithm, so that short commands are not held back to be joined with
    // later ones.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket.get(), &QTcpSocket::disconnected, this, &LinkWorker::lose);
    adopt(std::move(socket), u"Bluetooth Socket"_s);
    return true;
}

bool LinkWorker::openPlayback(const QString& path)
{
    const auto recording = readFile(path);
    if (m_shared.state != LinkShared::State::Closed || !recording)
        return false;
    m_epochs = splitRecording(*recording);
    m_nextEpoch = 0;
    m_nextEpochDue = Clock::instance().elapsed();
    m_shared.state = LinkShared::State::PlayingBack;
    // A recording without epochs still opens but never starts the timer; playEpoch would otherwise
    // index an empty vector and divide by zero.
    if (!m_epochs.empty())
        m_playback.start(0);
    return true;
}

void LinkWorker::close()
{
    // Disconnected before draining, so that an error raised meanwhile cannot enter lose.
    if (m_device)
        m_device->disconnect(this);
    drain();
    release();
    m_playback.stop();
    m_epochs.clear();
    // The trace ends here and not in release, so that lose can still record its last message.
    m_shared.trace.end();
}

void LinkWorker::write(const QByteArray& bytes)
{
    if (!m_device)
        return;
    // Traced before the device write, so an attempt that fails is on record too.
    m_shared.trace.write(LinkTrace::Direction::Sent, bytes);
    if (m_device->write(bytes) < 0)
        lose();
}

void LinkWorker::setBreak(bool on)
{
    if (QSerialPort* port = serialPort())
        port->setBreakEnabled(on);
}

void LinkWorker::restartWatch()
{
    m_lastFrame = Clock::instance().elapsed();
    m_reportedSilence = {};
    // Playback has no device and so is never watched. Switching the check off is noticed by
    // CheckInactivity itself, but switching it on needs a call to this method.
    if (m_device && m_shared.snapshot().inactivityCheck)
        m_watch.start(kWatchInterval);
    else
        m_watch.stop();
}

void LinkWorker::adopt(std::unique_ptr<QIODevice> device, const QString& description)
{
    // Ownership passes from the unique_ptr to the QObject parent; release later deletes the
    // device.
    m_device = device.release();
    m_device->setParent(this);
    connect(m_device, &QIODevice::readyRead, this, &LinkWorker::bytesArrived);
    // The remains of an earlier link must not become the start of this one's first frame.
    m_framer.clear();
    m_shared.trace.begin(description);
    m_shared.state = LinkShared::State::Open;
    restartWatch();
}

void LinkWorker::release()
{
    m_shared.state = LinkShared::State::Closed;
    m_watch.stop();
    m_readDelay.stop();
    // This may run inside one of the device's own signals.
    if (QIODevice* device = std::exchange(m_device, nullptr)) {
        // The member is already null here, so a nested call finds no device. Disconnecting before
        // close keeps the closing itself from being taken for a lost link.
        device->disconnect(this);
        device->close();
        device->deleteLater();
    }
}

void LinkWorker::drain()
{
    // The timeout applies to each round and not to the whole: a long output continues as long as
    // some bytes leave within each second.
    while (m_device && m_device->bytesToWrite() > 0 && m_device->waitForBytesWritten(kDrainTimeoutMs)) {
    }
    // Qt's count covers its own buffer only; tcdrain also waits for what the kernel still has to
    // send.
    if (QSerialPort* port = serialPort())
        ::tcdrain(port->handle());
}

void LinkWorker::bytesArrived()
{
    const LinkSettings settings = m_shared.snapshot();
    // The delay matters in raw mode alone, where a chunk is a message and a pause lets a burst
    // gather into one. A running timer is not restarted, so a steady stream cannot postpone the
    // read: with a delay of 50 ms, bytes arriving at 0, 20 and 40 ms are all read at 50.
    if (settings.mode != FramingMode::Raw || settings.readDelay == 0ms)
        readBytes();
    else if (!m_readDelay.isActive())
        m_readDelay.start(settings.readDelay);
}

void LinkWorker::readBytes()
{
    while (m_device && m_device->bytesAvailable() > 0) {
        // One less than the frame limit, so a raw message stays below the size that counts as an
        // overrun.
        const QByteArray chunk = m_device->read(MessageFramer::kFrameLimit - 1);
        const LinkSettings settings = m_shared.snapshot();
        // The settings are applied per chunk, so a new mode starts with the next chunk and drops
        // any half-built frame.
        m_framer.setMode(settings.mode);
        m_framer.setTerminators(settings.terminators);
        if (settings.mode == FramingMode::Raw) {
            DeliverFrame(chunk);
            continue;
        }
        // A chunk may complete several frames or none; an unfinished one stays in the framer for
        // the next chunk.
        for (const char byte : chunk) {
            const MessageFramer::Result result = m_framer.FrameByte(byte);
            if (result == MessageFramer::Result::Complete)
                DeliverFrame(m_framer.takeFrame());
            else if (result == MessageFramer::Result::Overrun)
                DeliverOverrun();
        }
    }
}

void LinkWorker::DeliverFrame(const QByteArray& frame)
{
    // The time is noted before the frame is handed on, so that whoever reads it sees the link as heard.
    noteFrame();
    // A lone terminator gives an empty frame: it proves that the peer is alive but carries nothing
    // to deliver.
    if (!frame.isEmpty())
        DeliverMessage({LinkMessage::Kind::Data, frame});
}

/// A frame too long to keep still shows that the peer is there.
void LinkWorker::DeliverOverrun()
{
    noteFrame();
    // The framer has already dropped the bytes, so a fixed text is delivered instead.
    DeliverMessage({LinkMessage::Kind::Overrun, "COM_OVERRUN_MESSAGE"});
}

void LinkWorker::noteFrame()
{
    m_lastFrame = Clock::instance().elapsed();
    // Without this, the next silence would have to outlast the previous one by a whole interval
    // before it was reported.
    m_reportedSilence = {};
}

void LinkWorker::DeliverMessage(const LinkMessage& message)
{
    // This also records the link's own notices, such as COM_DEAD, as received.
    m_shared.trace.write(LinkTrace::Direction::Received, message.bytes);
    std::unique_lock lock(m_shared.mutex);
    const LinkSettings& settings = m_shared.settings;
    if (settings.window) {
        // Posted under the lock: the window may be destroyed as soon as it has withdrawn.
        postTask(settings.window, [consumer = settings.windowConsumer, message] { consumer(message); });
        return;
    }
    // Copied under the lock but called after it is released: a consumer that touched the settings
    // would otherwise deadlock on this mutex. It runs on the worker's thread.
    const LinkConsumer consumer = settings.consumer;
    lock.unlock();
    if (consumer)
        consumer(message);
}

void LinkWorker::CheckInactivity()
{
    const LinkSettings settings = m_shared.snapshot();
    const Clock::Duration silence = Clock::instance().elapsed() - m_lastFrame;
    // Compares with the silence last reported, so notices repeat once per interval. With 4 s, a
    // silence of 4.1 s gives "COM_INACTIVE 4", and the next notice waits until 8.1 s.
    if (!settings.inactivityCheck || silence - m_reportedSilence < settings.inactivityInterval)
        return;
    m_reportedSilence = silence;
    // A half frame from before the silence must not be joined to what the peer sends later.
    m_framer.clear();
    DeliverMessage({LinkMessage::Kind::Inactive, "COM_INACTIVE " + QByteArray::number(qint64{silence / 1s})});
}

void LinkWorker::lose()
{
    // A failing device may report more than once; after the first time there is no device left.
    if (!m_device)
        return;
    // Disconnected first, so that an error while reading the rest cannot come back here.
    m_device->disconnect(this);
    // What had already arrived is delivered ahead of the notice of the loss.
    readBytes();
    // Released before the notice, so that its receiver finds the state closed.
    release();
    DeliverMessage({LinkMessage::Kind::Dead, "COM_DEAD"});
}

void LinkWorker::playEpoch()
{
    // The recording keeps the program's time, which a clock moved ahead may pass at once: the timer looks
    // often enough to follow it, and what the clock passed over follows one epoch after another, never so
    // fast that it keeps a processor busy.
    using std::chrono::milliseconds;
    constexpr milliseconds kCatchingUp{10};
    constexpr milliseconds kLooksEvery{250};
    const auto untilDue = [this] {
        return std::chrono::duration_cast<milliseconds>(m_nextEpochDue - Clock::instance().elapsed());
    };
    if (const milliseconds wait = untilDue(); wait > milliseconds::zero()) {
        m_playback.start(std::min(wait, kLooksEvery));
        return;
    }
    // A copy, because a consumer called below might close the link, which clears the vector.
    const RecordedEpoch epoch = m_epochs[m_nextEpoch];
    // After the last epoch the recording starts over.
    m_nextEpoch = (m_nextEpoch + 1) % m_epochs.size();
    // Counted from the previous due time and not from now, so that late timers do not add up.
    m_nextEpochDue += epoch.duration;
    // Started before the lines are delivered, so that a close during delivery stops it for good.
    // An epoch of 1 s is looked at after 250 ms; if the clock has jumped an hour ahead, the wait
    // is 10 ms per epoch until playback has caught up.
    m_playback.start(std::clamp(untilDue(), kCatchingUp, kLooksEvery));
    for (const QByteArray& line : epoch.lines)
        DeliverMessage({LinkMessage::Kind::Data, line});
}

QSerialPort* LinkWorker::serialPort() const
{
    // Null both without a device and for any other kind, so callers use it as their test for a
    // serial link.
    return qobject_cast<QSerialPort*>(m_device);
}
