#pragma once

#include "instrument/link/COMSetting.h"
#include "instrument/link/LinkMessage.h"
#include "instrument/link/MessageFramer.h"

#include <QThread>

#include <chrono>
#include <memory>

class LinkWorker;
struct LinkShared;

/// The byte transport to an instrument: a serial port, a Bluetooth serial link, a TCP connection or the
/// replay of a recorded NMEA file.
///
/// The device lives on a thread of its own, which sleeps until bytes arrive, frames them and calls the
/// consumer with one message at a time. The setters and `Write` may be called from any thread, the
/// consumer included; opening, reconfiguring and closing belong to one owner at a time and never to the
/// consumer.
class CGPSSerial {
public:
    enum class OpenResult { Done, Busy, ConfigurationFailed };
    enum class BluetoothResult { Done, BadAddress, Unreachable, Failed };

    CGPSSerial();
    ~CGPSSerial();
    Q_DISABLE_COPY_MOVE(CGPSSerial)

    /// Opens the device that the port table gives for `setting.Port`. `Busy` also stands for a missing
    /// device. A Bluetooth or TCP link that is already open is kept and counts as done.
    [[nodiscard]] OpenResult Open(const COMSetting& setting);
    /// Pairs when the setting has a PIN, and connects to the device's serial-port service.
    [[nodiscard]] BluetoothResult OpenBluetooth(const COMSetting& setting);
    [[nodiscard]] bool OpenSocket(const QString& address, int port);
    /// Plays the file over and over, one line to a message, at the pace of its ZDA sentences.
    [[nodiscard]] bool OpenPlayback(const QString& path);
    /// Changes the line of the open serial port, after what was written so far has gone out.
    OpenResult Reconfigure(int baud, int dataBits, int stopBits, int parity);
    /// Sends what is still queued and closes. The consumer is not called after this returns. The
    /// terminators go back to CR.
    void Close();

    /// True for an open serial, Bluetooth or TCP link that has not died.
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool isPlayingBack() const;

    /// Queues the bytes, which may hold NULs, and then waits out the post-write pause, if any. False when
    /// no link is open; a failure on the way arrives as a `Dead` message.
    bool Write(const QByteArray& bytes);
    void SetBreak(bool on);
    void setPostWritePause(std::chrono::milliseconds pause);

    /// `consumer` runs on the link's thread; the link reads on when it returns.
    void setConsumer(LinkConsumer consumer);
    /// Diverts the messages to `consumer`, run on the thread of `window`, until this is called with null
    /// (which must happen before `window` is destroyed).
    void setConsumerWindow(QObject* window, LinkConsumer consumer = {});

    /// `readDelay` lets bytes gather before each read in the raw mode.
    void SetMessageMode(FramingMode mode, std::chrono::milliseconds readDelay = {});
    [[nodiscard]] FramingMode messageMode() const;
    /// At most four bytes are kept.
    void SetTerminators(const QByteArray& terminators);
    [[nodiscard]] QByteArray GetTerminators() const;

    /// While on (the default), every `interval` without a message gives an `Inactive` notice.
    void setInactivityCheck(bool on);
    [[nodiscard]] bool inactivityCheck() const;
    void setInactivityInterval(std::chrono::seconds interval);

    /// Where the trace goes while tracing is on, and the instrument its header names.
    void SetTraceFile(const QString& path, const QString& instrument);
    /// Switches the traces of all links.
    static void setTracing(bool on);
    [[nodiscard]] static bool isTracing();
    /// Adds a line of the program's own ("US") to the trace.
    void TraceBytes(const QByteArray& bytes);
    /// The trace shows asterisks wherever this password or PIN passes.
    void addSecret(const QByteArray& secret);

private:
    template <typename Step>
    auto post(Step step);

    std::unique_ptr<LinkShared> m_shared;
    QThread m_thread;
    LinkWorker* m_worker; ///< lives on the thread, and is deleted when it ends
};
