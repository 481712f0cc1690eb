#pragma once

#include "instrument/link/CGPSSerial.h"
#include "instrument/link/LinkTrace.h"
#include "instrument/link/NmeaRecording.h"

#include <QTimer>

class QIODevice;
class QSerialPort;

/// What the owner of a link sets and its thread reads.
struct LinkSettings {
    FramingMode mode = FramingMode::PrintableLine;
    QByteArray terminators = "\r";
    std::chrono::milliseconds readDelay{};
    std::chrono::milliseconds postWritePause{};
    bool inactivityCheck = true;
    std::chrono::seconds inactivityInterval{4};
    LinkConsumer consumer;
    QObject* window = nullptr;
    LinkConsumer windowConsumer;
};

struct LinkShared {
    enum class State { Closed, Open, PlayingBack };

    std::atomic<State> state = State::Closed;
    LinkTrace trace;
    mutable std::mutex mutex; ///< guards `settings`
    LinkSettings settings;

    [[nodiscard]] LinkSettings snapshot() const
    {
        const std::scoped_lock lock(mutex);
        return settings;
    }

    template <typename Change>
    void change(Change apply)
    {
        const std::scoped_lock lock(mutex);
        apply(settings);
    }
};

/// The half of CGPSSerial that lives on the link's thread and owns the device.
class LinkWorker : public QObject {
public:
    explicit LinkWorker(LinkShared& shared);

    CGPSSerial::OpenResult OpenComPort(const COMSetting& setting);
    CGPSSerial::OpenResult reconfigure(const COMSetting& setting);
    CGPSSerial::BluetoothResult openBluetooth(const COMSetting& setting);
    bool openSocket(const QString& address, int port);
    bool openPlayback(const QString& path);
    void close();

    void write(const QByteArray& bytes);
    void setBreak(bool on);
    /// Counts the silence from now, if the check is on.
    void restartWatch();

private:
    void adopt(std::unique_ptr<QIODevice> device, const QString& description);
    void release();
    void drain();
    void bytesArrived();
    void readBytes();
    void DeliverFrame(const QByteArray& frame);
    void DeliverOverrun();
    void noteFrame();
    void DeliverMessage(const LinkMessage& message);
    void CheckInactivity();
    void lose();
    void playEpoch();
    [[nodiscard]] QSerialPort* serialPort() const;

    LinkShared& m_shared;
    QIODevice* m_device = nullptr;
    MessageFramer m_framer;
    QTimer m_readDelay{this};
    QTimer m_watch{this};
    Clock::Duration m_lastFrame{};
    Clock::Duration m_reportedSilence{};
    std::vector<RecordedEpoch> m_epochs;
    size_t m_nextEpoch = 0;
    Clock::Duration m_nextEpochDue{}; ///< when the next epoch of a recording is to be played
    QTimer m_playback{this};
};
