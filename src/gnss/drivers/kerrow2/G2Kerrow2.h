#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/kerrow/KerrowReplies.h"
#include "gnss/drivers/kerrow/VrxBlocks.h"

/// The second generation of the make: the same text commands and binary blocks as the first, spoken over
/// the receiver's own port (Bluetooth "BT01" or a cable), whose name it tells in its prompt. Commands for
/// the GNSS board behind it go with "fwd,Gnss_receiver,". Corrections come from a radio on its COM1 or the
/// controller's internet link through the same port; a base sends on COM1. Its cellular modem is not
/// driven here.
class G2Kerrow2 : public G2Base {
public:
    explicit G2Kerrow2(const G2ReceiverSettings& settings);
    ~G2Kerrow2() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Kerrow2)

    static constexpr std::chrono::seconds kStartUpTime{20};
    static constexpr std::chrono::milliseconds kWakeTime{250};
    static constexpr int kTrackingMaskLimit = 5;

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetAntenna(QString* warning = nullptr) override;
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    bool SetConstellations(int constellations) override;
    bool SetSeedPosition(const G2DataPosGeod& position, bool use) override;
    bool GetSourceTable() override { return SharedGetSourceTable(); }
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override
    {
        return SharedConnectMountpoint(mountpoint, format, sendPosition);
    }
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    /// Sends `command` with CR LF, waking the port first while the internet link shares it.
    CommandResult SendLine(QByteArrayView command, int timeoutSeconds = -1);
    /// The same for the GNSS board behind the receiver's own controller.
    CommandResult SendForwarded(QByteArrayView command, int timeoutSeconds = -1);
    bool SetElevationMaskValue(int degrees);
    bool SetRoverModes(QByteArrayView add, QByteArrayView remove);
    bool SetSatelliteUsage();
    bool ResetRTKEngine();
    /// The receiver port the controller talks to, as its prompt named it ("BT01"); empty before.
    [[nodiscard]] QByteArray portName() const;

private:
    bool parseText(QByteArrayView text, CommandResult& result);
    void parseBattery(QByteArrayView block);
    /// Sends each, returning the number that did not pass.
    int sendAll(std::initializer_list<QByteArray> commands);
    int forwardAll(std::initializer_list<QByteArray> commands);
    /// The base's output commands for the format on `port`; the number that failed, 1 for no format.
    int startBaseOutput(const QByteArray& port, QByteArray& input);

    VrxBlocks m_blocks;
    std::atomic<int> m_replyStatus = int(CommandResult::NoReply);
    std::atomic<quint32> m_upTime = 0;
    mutable std::mutex m_fieldsMutex;
    QByteArray m_portName;
    KerrowReplies m_replies;
};
